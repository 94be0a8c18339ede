// SPDX-License-Identifier: GPL-3.0-or-later
#include "go/gocounting.h"

#include <algorithm>
#include <memory>

#include "go/gofastboard.h"
#include "go/gopolicy.h"

namespace Melvara::Go {

namespace {

// The test is a strict less-than, so 14 connected points keep their zone and 13 lose it. On a 3x3
// board no zone can survive, and settle then treats the whole board as open.
constexpr int MinZone = 14;

// Bouzy's 5/21 zones: dilations spread each side's influence from its
// stones, erosions wear it down where it meets the other's. Positive is
// Black's zone, negative White's.
std::vector<int> zones(const GoBoard &board)
{
    const int size = board.size();
    const int cells = size * size;
    // The grid is row-major, and each step reads v, writes next, then swaps. Updating v in place
    // would let influence run along the scan order within a single step.
    std::vector<int> v(std::size_t(cells), 0);
    std::vector<int> next(std::size_t(cells), 0);
    for (int i = 0; i < cells; ++i) {
        const int c = board.cell(i / size, i % size);
        v[std::size_t(i)] = c == Black ? 128 : c == White ? -128 : 0;
    }
    auto neighbours = [&](int i, auto &&visit) {
        const int r = i / size, c = i % size;
        if (r > 0) visit(i - size);
        if (r + 1 < size) visit(i + size);
        if (c > 0) visit(i - 1);
        if (c + 1 < size) visit(i + 1);
    };
    // A point changes only if no neighbour belongs to the other side, and it then gains one per
    // neighbour of its own side. A lone Black stone in open space stays at 128 in the first step
    // while its four neighbours become 1, so the second step lifts it to 132. An empty point
    // touched by both sides stays 0.
    for (int step = 0; step < 5; ++step) {
        for (int i = 0; i < cells; ++i) {
            int pos = 0, neg = 0;
            neighbours(i, [&](int n) {
                pos += v[std::size_t(n)] > 0;
                neg += v[std::size_t(n)] < 0;
            });
            const int x = v[std::size_t(i)];
            next[std::size_t(i)] = x;
            if (x >= 0 && neg == 0)
                next[std::size_t(i)] = x + pos;
            else if (x <= 0 && pos == 0)
                next[std::size_t(i)] = x - neg;
        }
        v.swap(next);
    }
    // Neutral neighbours count against a point as well as hostile ones, but the board edge does
    // not, so zones along the edge wear down more slowly. Clamping at 0 stops a point from
    // changing sides: 3 with four neighbours against it becomes 0, not -1.
    for (int step = 0; step < 21; ++step) {
        for (int i = 0; i < cells; ++i) {
            const int x = v[std::size_t(i)];
            int against = 0;
            neighbours(i, [&](int n) {
                against += x > 0 ? v[std::size_t(n)] <= 0 : v[std::size_t(n)] >= 0;
            });
            next[std::size_t(i)] = x > 0 ? std::max(0, x - against)
                                 : x < 0 ? std::min(0, x + against)
                                         : 0;
        }
        v.swap(next);
    }
    // A zone too small to make two eyes in claims nothing: a stray stone
    // deep in the other side's area keeps a little zone of its own.
    std::vector<int> seen(std::size_t(cells), 0);
    for (int i = 0; i < cells; ++i) {
        if (v[std::size_t(i)] == 0 || seen[std::size_t(i)])
            continue;
        const bool positive = v[std::size_t(i)] > 0;
        std::vector<int> part{i};
        seen[std::size_t(i)] = 1;
        // Flood fill that uses part as its own queue. The loop goes by index because push_back may
        // reallocate the vector, which would invalidate iterators.
        for (std::size_t k = 0; k < part.size(); ++k) {
            neighbours(part[k], [&](int n) {
                if (!seen[std::size_t(n)] && v[std::size_t(n)] != 0 && (v[std::size_t(n)] > 0) == positive) {
                    seen[std::size_t(n)] = 1;
                    part.push_back(n);
                }
            });
        }
        if (int(part.size()) < MinZone)
            for (int q : part)
                v[std::size_t(q)] = 0;
    }
    return v;
}

// A playout that settles a finished position: each side fills its own zone
// and the open points, never its own eyes nor into atari, and goes into the
// other side's zone only when it has nothing else to play, or to capture.
void settle(FastBoard &b, const std::vector<int> &zone, FastRandom &rng)
{
    const int size = b.size();
    auto zoneOf = [&](int p) {
        const Point pt = b.toPoint(p);
        // zone is row-major while p is a FastBoard index, so the lookup has to go through toPoint.
        const int z = zone[std::size_t(pt.row * size + pt.col)];
        return z > 0 ? Black : z < 0 ? White : Empty;
    };
    auto touchesEnemy = [&](int p, int color) {
        for (int d = 0; d < 4; ++d)
            if (b.at(p + b.delta(d)) == opponent(color))
                return true;
        return false;
    };
    // Captures can keep reopening points, so the number of moves is bounded. A playout cut off
    // here is still scored by the caller as it stands.
    const int cap = 3 * b.cells();
    for (int moves = 0; moves < cap && !b.gameOver(); ++moves) {
        const int color = b.toMove();
        const int n = b.emptyCount();
        // The scan starts at a random slot and wraps, trying each empty point at most once: with n
        // = 5 and start = 3 the order is 3, 4, 0, 1, 2. With no empty points, below is not called
        // and the move is a pass.
        const int start = n > 0 ? rng.below(n) : 0;
        int chosen = FastBoard::Pass;
        int invasion = FastBoard::Pass;
        for (int k = 0; k < n; ++k) {
            const int p = b.emptyAt((start + k) % n);
            if (!b.isLegal(p, color) || b.isEye(p, color))
                continue;
            // Into atari only a single stone thrown into the other's zone,
            // as when killing an eye.
            const int selfAtari = b.selfAtariSize(p, color);
            if (selfAtari > 1 || (selfAtari == 1 && zoneOf(p) != opponent(color)))
                continue;
            // Besides captures, a point in the other side's zone that touches an enemy stone is
            // taken at once one time in four. The random draw comes last and happens only when the
            // earlier tests fail, so reordering them changes the random sequence and the result
            // for a given seed.
            if (zoneOf(p) != opponent(color) || b.captures(p, color)
                || (touchesEnemy(p, color) && rng.below(4) == 0)) {
                chosen = p;
                break;
            }
            // Remembers the first rejected invasion while the scan goes on looking for a better
            // move. If there is none either, it still equals Pass and the side passes.
            if (invasion == FastBoard::Pass)
                invasion = p;
        }
        b.play(chosen != FastBoard::Pass ? chosen : invasion);
    }
}

} // namespace

std::set<Point> estimateDeadStones(const GoBoard &board, const DeadStoneOptions &options)
{
    std::set<Point> dead;
    const int size = board.size();
    // Returning early for zero playouts also keeps the division that computes share below from
    // dividing by zero.
    if (options.playouts <= 0 || board.stoneCount(Black) + board.stoneCount(White) == 0)
        return dead;

    const std::vector<int> zone = zones(board);
    // Boards of a few kilobytes each: kept off the caller's stack.
    auto root = std::make_unique<FastBoard>();
    auto work = std::make_unique<FastBoard>();
    // One generator runs through all the playouts. Seeding it anew inside the loop would make
    // those with the same side to move identical.
    FastRandom rng(options.seed);
    // Indexed by FastBoard points, hence MaxCells, whereas taken is row-major over the board's own
    // size.
    std::vector<std::uint8_t> owner(FastBoard::MaxCells);
    std::vector<int> taken(std::size_t(size * size), 0);

    for (int i = 0; i < options.playouts; ++i) {
        // Either side to move in turn, so that the answer does not depend on
        // who passed last.
        root->setup(board, i % 2 == 0 ? Black : White, std::nullopt, 0, 0, 0);
        *work = *root;
        settle(*work, zone, rng);
        work->areaDifference(owner.data());
        for (int r = 0; r < size; ++r) {
            for (int c = 0; c < size; ++c) {
                const int v = board.cell(r, c);
                // Only points that held a stone at the start are tallied, and the colour compared
                // is the original one, whatever stands there after the playout.
                if (v != Empty && owner[std::size_t(work->point(r, c))] == opponent(v))
                    ++taken[std::size_t(r * size + c)];
            }
        }
    }

    std::set<Point> seen;
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c) {
            const Point p{r, c};
            if (board.cell(p) == Empty || seen.count(p))
                continue;
            const GoGroup g = board.groupAt(p);
            long sum = 0;
            for (const Point &s : g.stones) {
                seen.insert(s);
                sum += taken[std::size_t(s.row * size + s.col)];
            }
            // The average runs over stones and playouts together, so a group lives or dies as a
            // whole. For 3 stones and 400 playouts the divisor is 1200: a sum of 720 gives 0.6 and
            // the group is dead, 719 leaves it alive.
            const double share = double(sum) / (double(g.stones.size()) * options.playouts);
            if (share >= DeadStoneOptions::DeadShare)
                dead.insert(g.stones.begin(), g.stones.end());
        }
    }
    return dead;
}

GoCounting::GoCounting(const GoBoard &board, int blackCaptures, int whiteCaptures, double komi,
                       const std::set<Point> &dead)
    : m_board(board)
    , m_komi(komi)
{
    m_captures[Black] = blackCaptures;
    m_captures[White] = whiteCaptures;
    // Expanding each point to its group establishes the rule that m_dead holds whole groups only.
    // toggle and recount rely on it when they let one stone answer for its group.
    for (const Point &p : dead) {
        if (m_board.cell(p) == Empty || m_dead.count(p))
            continue;
        const GoGroup g = m_board.groupAt(p);
        m_dead.insert(g.stones.begin(), g.stones.end());
    }
    recount();
}

GoCounting::GoCounting(const GoGame &game, const std::set<Point> &dead)
    : GoCounting(game.board(), game.blackCaptures(), game.whiteCaptures(), game.komi(), dead)
{
}

// The playouts run inside this call, so it returns only when all of them are done.
GoCounting GoCounting::proposed(const GoGame &game, const DeadStoneOptions &options)
{
    return GoCounting(game, estimateDeadStones(game.board(), options));
}

GoCounting GoCounting::proposed(const GoBoard &board, int blackCaptures, int whiteCaptures,
                                double komi, const DeadStoneOptions &options)
{
    return GoCounting(board, blackCaptures, whiteCaptures, komi,
                      estimateDeadStones(board, options));
}

bool GoCounting::toggle(const Point &p)
{
    if (m_board.cell(p) == Empty)
        return false;
    const GoGroup g = m_board.groupAt(p);
    // Read once before the loop, because the loop changes m_dead. Asking again for p after its own
    // stone was flipped would turn the remaining stones the wrong way.
    const bool wasDead = isDead(p);
    for (const Point &s : g.stones) {
        if (wasDead)
            m_dead.erase(s);
        else
            m_dead.insert(s);
    }
    recount();
    return true;
}

// Rebuilds seki, owners and territory from m_board and m_dead, so it must follow each change to
// m_dead. The passes depend on their order: strings are numbered first, regions record the strings
// around them, seki needs the eyes those regions give, and ownership needs seki.
void GoCounting::recount()
{
    const int size = m_board.size();
    const int cells = size * size;
    auto at = [size](const Point &p) { return std::size_t(p.row * size + p.col); };
    // A dead stone reads as Empty, so regions flow through it. Its point can then be territory
    // while the stone is also a prisoner, which makes it worth two points to the other side.
    auto living = [this](const Point &p) {
        const int v = m_board.cell(p);
        return v != Empty && !isDead(p) ? v : Empty;
    };

    // Living strings, numbered from 0.
    std::vector<int> string(std::size_t(cells), -1);
    std::vector<int> stringColor;
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c) {
            const Point p{r, c};
            if (living(p) == Empty || string[at(p)] >= 0)
                continue;
            const int id = int(stringColor.size());
            stringColor.push_back(living(p));
            for (const Point &s : m_board.groupAt(p).stones)
                string[at(s)] = id;
        }
    }

    // Regions of points without a living stone, with the colours and the
    // strings that wall them in.
    std::vector<int> region(std::size_t(cells), -1);
    struct Region
    {
        int size = 0;
        int colors = 0;   // Black | White bits
        std::set<int> strings;
    };
    std::vector<Region> regions;
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c) {
            const Point start{r, c};
            if (living(start) != Empty || region[at(start)] >= 0)
                continue;
            const int id = int(regions.size());
            regions.emplace_back();
            // The reference stays valid because regions does not grow again until this flood has
            // ended.
            Region &reg = regions.back();
            QList<Point> stack{start};
            // Points are marked when pushed, not when popped, so none enters the stack twice and
            // reg.size is exact.
            region[at(start)] = id;
            while (!stack.isEmpty()) {
                const Point q = stack.takeLast();
                ++reg.size;
                for (const Point &n : m_board.neighbors(q)) {
                    const int v = living(n);
                    if (v != Empty) {
                        reg.colors |= v;
                        reg.strings.insert(string[at(n)]);
                    } else if (region[at(n)] < 0) {
                        region[at(n)] = id;
                        stack.append(n);
                    }
                }
            }
        }
    }

    // Seki: a string with at most one small eye that shares a liberty with
    // an enemy string in the same state; neither side can fill the shared
    // points, so both live without owning their eyes.
    const int strings = int(stringColor.size());
    // Each region walled by one colour gives every string on its border 1 if it has one or two
    // points, and 2 if it has three or more. Two small eyes or one large one thus reach 2, which
    // rules a string out of seki below.
    std::vector<int> eyes(std::size_t(strings), 0);
    for (const Region &reg : regions) {
        if (reg.colors != Black && reg.colors != White)
            continue;
        for (int s : reg.strings)
            eyes[std::size_t(s)] += reg.size >= 3 ? 2 : 1;
    }
    std::vector<bool> inSeki(std::size_t(strings), false);
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c) {
            const Point p{r, c};
            if (living(p) != Empty)
                continue;
            // Only strings with an eye count of 0 or 1 are collected. If a Black string with 1 and
            // a White one with 0 meet at p, both are in seki; if Black's count is 2, only White is
            // collected and p marks nobody.
            std::set<int> around;
            for (const Point &n : m_board.neighbors(p))
                if (living(n) != Empty && eyes[std::size_t(string[at(n)])] <= 1)
                    around.insert(string[at(n)]);
            int colors = 0;
            for (int s : around)
                colors |= stringColor[std::size_t(s)];
            if (colors == (Black | White))
                for (int s : around)
                    inSeki[std::size_t(s)] = true;
        }
    }
    m_seki.clear();
    for (int i = 0; i < cells; ++i)
        if (string[std::size_t(i)] >= 0 && inSeki[std::size_t(string[std::size_t(i)])])
            m_seki.insert(Point{i / size, i % size});

    m_owner.assign(std::size_t(cells), Empty);
    m_territory[Black] = m_territory[White] = 0;
    std::vector<int> regionOwner(regions.size(), Empty);
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const Region &reg = regions[i];
        if (reg.colors != Black && reg.colors != White)
            continue;
        // A single bordering string outside seki is enough for the region to count as territory.
        // The string set cannot be empty here, since a region with a wall colour has at least one
        // string.
        const bool sekiEye = std::all_of(reg.strings.begin(), reg.strings.end(),
                                         [&](int s) { return bool(inSeki[std::size_t(s)]); });
        if (!sekiEye)
            regionOwner[i] = reg.colors;
    }
    for (int i = 0; i < cells; ++i) {
        const int reg = region[std::size_t(i)];
        if (reg < 0)
            continue;
        const int o = regionOwner[std::size_t(reg)];
        m_owner[std::size_t(i)] = std::uint8_t(o);
        if (o != Empty)
            ++m_territory[o];
    }
}

int GoCounting::territoryOwner(const Point &p) const
{
    // A default-constructed count has not run recount, so m_owner is empty and must not be
    // indexed.
    if (!m_board.contains(p) || m_owner.empty())
        return Empty;
    return m_owner[std::size_t(p.row * m_board.size() + p.col)];
}

QList<Point> GoCounting::territoryPoints(int color) const
{
    QList<Point> out;
    for (int r = 0; r < m_board.size(); ++r)
        for (int c = 0; c < m_board.size(); ++c)
            if (color != Empty && territoryOwner(Point{r, c}) == color)
                out.append(Point{r, c});
    return out;
}

int GoCounting::territory(int color) const
{
    // The check keeps other values from indexing the array, and they simply count 0.
    return color == Black || color == White ? m_territory[color] : 0;
}

int GoCounting::captures(int color) const
{
    return color == Black || color == White ? m_captures[color] : 0;
}

int GoCounting::deadStones(int color) const
{
    return int(std::count_if(m_dead.begin(), m_dead.end(),
                             [&](const Point &p) { return m_board.cell(p) == color; }));
}

int GoCounting::prisoners(int color) const
{
    // With 3 stones captured in play and 2 enemy stones marked dead, the result is 5.
    return captures(color) + deadStones(opponent(color));
}

double GoCounting::score(int color) const
{
    if (color != Black && color != White)
        return 0.0;
    // With 30 territory and 5 prisoners Black has 35; with 28, 2 and a komi of 6.5 White has 36.5.
    // margin is then -1.5 and winner gives White.
    return territory(color) + prisoners(color) + (color == White ? m_komi : 0.0);
}

int GoCounting::winner() const
{
    const double d = margin();
    return d > 0 ? Black : d < 0 ? White : Empty;
}

// Compares boards and dead marks only, not captures or komi. Without a proposer, a marking with
// fewer dead stones than the proposal still agrees.
bool GoCounting::agreesWith(const GoCounting &proposal, int proposer) const
{
    if (m_board != proposal.m_board)
        return false;
    for (const Point &p : m_dead)
        if (!proposal.isDead(p))
            return false;
    // This check is one-sided. If Black proposed, reviving a White group the proposal calls dead
    // is refused, while reviving one of Black's own is accepted, since that can only concede in
    // the proposer's favour.
    if (proposer == Black || proposer == White) {
        for (const Point &p : proposal.m_dead)
            if (m_board.cell(p) == opponent(proposer) && !isDead(p))
                return false;
    }
    return true;
}

} // namespace Melvara::Go
