// SPDX-License-Identifier: GPL-3.0-or-later
#include "go/gomaster.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Melvara::Go {

namespace {

// Tree nodes per pool; two pools, so a kept subtree can be copied across.
// Fewer when memory is short.
constexpr std::int32_t PoolCapacity = 1 << 20;
// A leaf grows its children on this many playouts through it.
constexpr std::uint32_t ExpandAfter = 4;
// Playouts at which the all-moves-as-first value and the real one weigh the same.
constexpr float RaveEquivalence = 3000.0f;
constexpr float Exploration = 0.05f;
// Share of a playout's value given by its margin, so that a decided game
// still prefers more points (and a pass to filling its own area).
constexpr double MarginShare = 0.06;
// Ownership balance (see own()) above which an enemy stone in our area is dead.
constexpr double Dead = 0.7;
constexpr std::uint32_t MinPlayoutsForOwnership = 64;
constexpr int MaxMoves = 4 * GoBoard::MaxSize * GoBoard::MaxSize + 64;

// Value of a result for `color`: a win is worth most, the margin breaks ties.
double valueFor(double blackScore, int color, int cells)
{
    const double margin = color == Black ? blackScore : -blackScore;
    const double share = std::clamp(0.5 + margin / (2.0 * cells), 0.0, 1.0);
    return (margin > 0 ? 1.0 - MarginShare : 0.0) + MarginShare * share;
}

} // namespace

GoMaster::GoMaster() = default;
GoMaster::~GoMaster() = default;

void GoMaster::allocatePools()
{
    // Both pools the same size, as a kept subtree moves from one to the
    // other; when the system grants not even the least, the small pools
    // inside the object serve, and the tree stays shallow.
    std::size_t first = std::size_t(PoolCapacity);
    m_memory[0].reset(static_cast<Node *>(Search::zeroedMemory(first, sizeof(Node), SparePool)));
    std::size_t second = first;
    if (m_memory[0])
        m_memory[1].reset(static_cast<Node *>(Search::zeroedMemory(second, sizeof(Node), SparePool)));
    if (m_memory[0] && m_memory[1]) {
        m_capacity = std::int32_t(std::min(first, second));
        m_pool[0] = m_memory[0].get();
        m_pool[1] = m_memory[1].get();
    } else {
        m_memory[0].reset();
        m_memory[1].reset();
        m_capacity = SparePool;
        m_pool[0] = m_spare[0];
        m_pool[1] = m_spare[1];
    }
}

void GoMaster::clear()
{
    m_haveTree = false;
    m_used = 0;
}

double GoMaster::own(int p, int color) const
{
    if (m_playouts == 0 || m_ownerSum.empty())
        return 0.0;
    const double balance = double(m_ownerSum[std::size_t(p)]) / double(m_playouts);
    return color == Black ? balance : -balance;
}

void GoMaster::newTree()
{
    m_used = 1;
    m_pool[m_active][0] = makeNode(FastBoard::Pass, 0.0f, 0.0f);
    m_haveTree = true;
}

bool GoMaster::reuseTree(const GoGame &game)
{
    if (!m_haveTree || m_used == 0)
        return false;
    const QList<GoSnapshot> &history = game.history();
    const int h = int(history.size());
    auto stateAt = [&](int index) {
        RootState s;
        if (index == h) {
            s.board = game.board();
            s.toMove = game.currentPlayer();
            s.ko = game.koPoint();
            s.blackCaptures = game.blackCaptures();
            s.whiteCaptures = game.whiteCaptures();
            s.passes = game.consecutivePasses();
        } else {
            const GoSnapshot &snap = history.at(index);
            s.board = snap.board;
            s.toMove = snap.currentPlayer;
            s.ko = snap.koPoint;
            s.blackCaptures = snap.blackCaptures;
            s.whiteCaptures = snap.whiteCaptures;
            s.passes = snap.consecutivePasses;
        }
        return s;
    };
    auto lastMoveAt = [&](int index) {
        return index == h ? game.lastMove() : history.at(index).lastMove;
    };

    for (int k = 0; k <= 2 && k <= h; ++k) {
        if (!(stateAt(h - k) == m_rootState))
            continue;
        Node *src = m_pool[m_active];
        std::int32_t node = 0;
        for (int j = h - k; j < h; ++j) {
            const OptionalPoint mv = lastMoveAt(j + 1);
            const int want = mv ? m_root.point(*mv) : FastBoard::Pass;
            const Node &nd = src[std::size_t(node)];
            std::int32_t found = -1;
            for (int c = 0; c < nd.numChildren; ++c) {
                if (src[std::size_t(nd.firstChild + c)].move == want) {
                    found = nd.firstChild + c;
                    break;
                }
            }
            if (nd.firstChild < 0 || found < 0)
                return false;
            node = found;
        }
        if (node == 0)
            return true;
        // Copy the kept subtree breadth first into the other pool.
        Node *dst = m_pool[1 - m_active];
        dst[0] = src[std::size_t(node)];
        std::int32_t used = 1;
        for (std::int32_t i = 0; i < used; ++i) {
            Node &d = dst[std::size_t(i)];
            if (d.firstChild < 0)
                continue;
            if (used + d.numChildren > m_capacity) {
                d.firstChild = -1;
                d.numChildren = 0;
                continue;
            }
            std::copy(src + d.firstChild, src + d.firstChild + d.numChildren, dst + used);
            d.firstChild = used;
            used += d.numChildren;
        }
        m_active = 1 - m_active;
        m_used = used;
        return true;
    }
    return false;
}

double GoMaster::rootCount()
{
    if (!m_haveRootCount) {
        m_rootCounting = GoCounting::proposed(m_rootState.board, m_rootState.blackCaptures,
                                              m_rootState.whiteCaptures, m_komi);
        m_rootCount = m_rootCounting.margin();
        m_haveRootCount = true;
    }
    return m_rootCount;
}

bool GoMaster::expand(std::int32_t index, const FastBoard &b, bool atRootBoard)
{
    const int color = b.toMove();
    const int need = b.emptyCount() + 1;
    if (m_used + need > m_capacity)
        return false;
    Node *pool = m_pool[m_active];
    const std::int32_t first = m_used;
    int count = 0;
    const int size = b.size();
    const int last = b.lastMove();
    for (int i = 0; i < b.emptyCount(); ++i) {
        const int p = b.emptyAt(i);
        if (!b.isLegal(p, color) || b.isEye(p, color))
            continue;
        float pv = 10.0f;
        float pw = 5.0f;
        const int selfAtari = b.selfAtariSize(p, color);
        bool capture = false;
        bool saves = false;
        bool ataris = false;
        for (int d = 0; d < 4; ++d) {
            const int n = p + b.delta(d);
            const int v = b.at(n);
            if (v == 3 - color) {
                const int g = b.group(n);
                if (b.inAtari(g))
                    capture = true;
                else if (b.liberties(g, 3) == 2)
                    ataris = true;
            } else if (v == color && b.inAtari(b.group(n))) {
                saves = true;
            }
        }
        // Ladders: running from atari into one is lost, an atari that starts
        // one that works wins the stones.
        bool ladderEscape = false;
        bool ladderAtari = false;
        if ((saves && selfAtari == 0 && !capture) || ataris) {
            FastBoard &after = m_ladder;
            after = b;
            after.play(p);
            const int g = after.group(p);
            if (saves && !capture && after.liberties(g, 3) == 2 && after.ladderCaptures(p))
                ladderEscape = true;
            if (ataris && selfAtari == 0) {
                for (int d = 0; d < 4 && !ladderAtari; ++d) {
                    const int n = p + b.delta(d);
                    if (after.at(n) != 3 - color || !after.inAtari(after.group(n)))
                        continue;
                    const int escape = after.atariLiberty(after.group(n));
                    if (!after.isLegal(escape, 3 - color)) {
                        ladderAtari = true;
                        continue;
                    }
                    FastBoard &run = m_ladderRun;
                    run = after;
                    run.play(escape);
                    const int libs = run.liberties(run.group(n), 3);
                    ladderAtari = libs <= 1 || (libs == 2 && run.ladderCaptures(n));
                }
            }
        }
        if (capture) {
            pv += 20.0f;
            pw += 20.0f;
        } else if (ladderEscape) {
            pv += 20.0f;
        } else if (saves && selfAtari == 0) {
            pv += 20.0f;
            pw += 20.0f;
        }
        if (ladderAtari) {
            pv += 15.0f;
            pw += 15.0f;
        }
        if (selfAtari >= 2) {
            pv += 30.0f;
        } else if (selfAtari == 1 && !capture) {
            pv += 10.0f;
        } else if (ataris) {
            pv += 5.0f;
            pw += 5.0f;
        }
        const std::uint8_t shape = Shape::of(b.neighbourhood(p, color));
        if (shape & Shape::Good) {
            pv += 10.0f;
            pw += 10.0f;
        } else if (shape & Shape::Bad) {
            pv += 10.0f;
        }
        // Distance to the edge matters most where nothing stands near.
        const Point pt = b.toPoint(p);
        const int line = std::min(std::min(pt.row, pt.col),
                                  std::min(size - 1 - pt.row, size - 1 - pt.col));
        bool nearStones = false;
        for (int dr = -2; dr <= 2 && !nearStones; ++dr) {
            for (int dc = -2; dc <= 2; ++dc) {
                const int r = pt.row + dr;
                const int c = pt.col + dc;
                if (std::abs(dr) + std::abs(dc) > 2 || r < 0 || c < 0 || r >= size || c >= size)
                    continue;
                const int v = b.at(b.point(r, c));
                if (v == Black || v == White) {
                    nearStones = true;
                    break;
                }
            }
        }
        if (!nearStones) {
            if (line == 0) {
                pv += 20.0f;
            } else if (line == 1) {
                pv += 10.0f;
                pw += 2.0f;
            } else if (line <= 3) {
                pv += 10.0f;
                pw += 8.0f;
            }
        } else if (line == 0) {
            pv += 5.0f;
            pw += 1.0f;
        }
        if (last > 0 && !capture && !saves) {
            const Point lp = b.toPoint(last);
            if (std::abs(lp.row - pt.row) <= 1 && std::abs(lp.col - pt.col) <= 1) {
                pv += 4.0f;
                pw += 3.0f;
            }
        }
        pool[first + count] = makeNode(p, pv, pw);
        ++count;
    }
    // Passing: a poor idea while the board is open; once it is closed (or
    // the pass ends the game) worth what the count says now.
    if (b.passes() == 1 || b.openPoints() <= std::max(2, b.cells() / 20))
        pool[first + count] = makeNode(
            FastBoard::Pass, 10.0f,
            float(10.0 * valueFor(atRootBoard && b.passes() == 1 ? rootCount() : b.ruleScore(m_komi),
                                  color, b.cells())));
    else
        pool[first + count] = makeNode(FastBoard::Pass, 20.0f, 0.0f);
    ++count;
    m_used += count;
    Node &parent = pool[std::size_t(index)];
    parent.firstChild = first;
    parent.numChildren = std::uint16_t(count);
    return true;
}

std::int32_t GoMaster::select(const Node &node) const
{
    const Node *pool = m_pool[m_active];
    const float logParent = std::log(node.v + 1.0f);
    std::int32_t best = node.firstChild;
    float bestValue = -1e9f;
    for (int i = 0; i < node.numChildren; ++i) {
        const Node &c = pool[std::size_t(node.firstChild + i)];
        float q = c.w / c.v;
        if (c.av > 0.0f) {
            const float beta = c.av / (c.av + c.v + c.av * c.v / RaveEquivalence);
            q = (1.0f - beta) * q + beta * (c.aw / c.av);
        }
        const float value = q + Exploration * std::sqrt(logParent / (c.v + 1.0f));
        if (value > bestValue) {
            bestValue = value;
            best = node.firstChild + i;
        }
    }
    return best;
}

void GoMaster::countOwners()
{
    ++m_playouts;
    for (int i = 0; i < m_root.size(); ++i) {
        for (int j = 0; j < m_root.size(); ++j) {
            const int p = m_root.point(i, j);
            const int o = m_owner[std::size_t(p)];
            m_ownerSum[std::size_t(p)] += o == Black ? 1 : o == White ? -1 : 0;
        }
    }
}

void GoMaster::ownershipPlayout()
{
    m_work = m_root;
    int count = 0;
    m_playout.run(m_work, m_moves.data(), count, MaxMoves);
    m_work.areaDifference(m_owner.data());
    countOwners();
}

void GoMaster::iterate()
{
    Node *pool = m_pool[m_active];
    FastBoard &b = m_work;
    b = m_root;
    m_path.clear();
    m_path.push_back(0);
    int count = 0;
    std::int32_t node = 0;
    bool terminal = false;
    bool onlyPasses = true;   // so the board is still the root's
    for (;;) {
        if (b.gameOver()) {
            terminal = true;
            break;
        }
        if (pool[std::size_t(node)].firstChild < 0) {
            if (node == 0 || pool[std::size_t(node)].n >= ExpandAfter)
                expand(node, b, onlyPasses);
            if (pool[std::size_t(node)].firstChild < 0)
                break;
        }
        const std::int32_t child = select(pool[std::size_t(node)]);
        const int move = pool[std::size_t(child)].move;
        m_moves[std::size_t(count++)] = std::int16_t(move);
        onlyPasses = onlyPasses && move == FastBoard::Pass;
        b.play(move);
        m_path.push_back(child);
        node = child;
    }

    double blackScore;
    if (terminal) {
        // Passed out where the search began: the game's own count, dead
        // stones off. Deeper down the raw count stands in for it.
        blackScore = onlyPasses ? rootCount() : b.ruleScore(m_komi);
    } else {
        // The playout fills the board, so count area and take off the stones
        // each side placed before it: what the rules' count would give had
        // both sides stopped where the position is settled.
        const int placed = b.stones(Black) + b.captures(White) - b.stones(White) - b.captures(Black);
        m_playout.run(b, m_moves.data(), count, MaxMoves);
        blackScore = double(b.areaDifference(m_owner.data()) - placed) - m_komi;
        countOwners();
    }

    const int cells = m_root.cells();
    const int first = m_root.toMove();
    const double value[3] = {0.0, valueFor(blackScore, Black, cells),
                             valueFor(blackScore, White, cells)};
    auto colorAt = [first](int ply) { return (ply & 1) ? 3 - first : first; };

    // First ply at which each colour played each point.
    std::int32_t *firstPly = m_firstPly.data();
    std::fill(m_firstPly.begin(), m_firstPly.end(), INT_MAX);
    for (int i = count - 1; i >= 0; --i) {
        const int m = m_moves[std::size_t(i)];
        if (m > 0)
            firstPly[(colorAt(i) - 1) * FastBoard::MaxCells + m] = i;
    }

    for (std::size_t k = 0; k < m_path.size(); ++k) {
        Node &nd = pool[std::size_t(m_path[k])];
        const int mover = k == 0 ? 3 - first : colorAt(int(k) - 1);
        nd.n += 1;
        nd.v += 1.0f;
        nd.w += float(value[mover]);
        if (nd.firstChild < 0)
            continue;
        const int c = colorAt(int(k));
        const std::int32_t *fp = firstPly + (c - 1) * FastBoard::MaxCells;
        const float val = float(value[c]);
        for (int i = 0; i < nd.numChildren; ++i) {
            Node &ch = pool[std::size_t(nd.firstChild + i)];
            if (ch.move > 0 && fp[ch.move] >= int(k) && fp[ch.move] != INT_MAX) {
                ch.av += 1.0f;
                ch.aw += val;
            }
        }
    }
}

int GoMaster::bestChild() const
{
    const Node *pool = m_pool[m_active];
    const Node &root = pool[0];
    int best = -1;
    for (int i = 0; i < root.numChildren; ++i) {
        const int c = root.firstChild + i;
        if (best < 0)
            best = c;
        const Node &a = pool[std::size_t(c)];
        const Node &b = pool[std::size_t(best)];
        if (a.n > b.n || (a.n == b.n && a.w / a.v > b.w / b.v))
            best = c;
    }
    return best;
}

GoMaster::Enclosure GoMaster::enclose(const FastBoard &b, int start, int color, bool emptyOnly) const
{
    // Flood from start through points that are not `color` stones (only
    // empty points when asked), so the walls are color's stones and the edge.
    Enclosure e;
    bool seen[FastBoard::MaxCells] = {};
    std::int16_t stack[FastBoard::MaxCells];
    int top = 0;
    stack[top++] = std::int16_t(start);
    seen[start] = true;
    const int enemy = 3 - color;
    while (top > 0) {
        const int q = stack[--top];
        ++e.size;
        e.ownSum += own(q, color);
        if (b.at(q) == Empty) {
            ++e.empties;
            if (b.isEyeish(q, enemy))
                e.enemyEye = true;
        } else {
            ++e.enemyStones;
        }
        for (int d = 0; d < 4; ++d) {
            const int n = q + b.delta(d);
            const int v = b.at(n);
            if (seen[n] || v == FastBoard::Edge || v == color)
                continue;
            if (v == enemy && emptyOnly) {
                e.touchesEnemy = true;
                continue;
            }
            seen[n] = true;
            stack[top++] = std::int16_t(n);
        }
    }
    return e;
}

bool GoMaster::fillsOwnArea(const FastBoard &b, int p, int color) const
{
    // A stone inside a region the count already gives us, too big to be an
    // eye space and next to no short group, only costs a point.
    if (p <= 0 || b.at(p) != Empty || own(p, color) < 0.5 || b.captures(p, color))
        return false;
    for (int d = 0; d < 4; ++d) {
        const int n = p + b.delta(d);
        if (b.at(n) == color && b.liberties(b.group(n), 4) <= 3)
            return false;
    }
    const Enclosure e = enclose(b, p, color, true);
    return !e.touchesEnemy && e.size >= 6;
}

int GoMaster::deadStoneMove(const FastBoard &b, int color, std::vector<bool> &liberty) const
{
    liberty.assign(FastBoard::MaxCells, false);
    if (m_playouts < MinPlayoutsForOwnership)
        return FastBoard::NoPoint;
    int best = FastBoard::NoPoint;
    int bestRank = INT_MAX;
    for (int r = 0; r < b.size(); ++r) {
        for (int c = 0; c < b.size(); ++c) {
            const int p = b.point(r, c);
            if (b.at(p) != 3 - color)
                continue;
            if (own(p, color) < Dead) {
                // Also dead: enemy stones shut in our walls with no eye and
                // more room around them than stones, where we own the most.
                const Enclosure e = enclose(b, p, color, false);
                if (e.enemyEye || e.enemyStones >= e.empties || e.ownSum < 0.3 * e.size)
                    continue;
            }
            const int g = b.group(p);
            int libs[FastBoard::MaxCells];
            const int k = b.liberties(g, FastBoard::MaxCells, libs);
            for (int i = 0; i < k; ++i) {
                const int l = libs[i];
                liberty[std::size_t(l)] = true;
                if (!b.isLegal(l, color) || b.isEye(l, color) || b.selfAtariSize(l, color) > 0)
                    continue;
                // Take first, then shorten the group with the fewest liberties.
                const int rank = b.captures(l, color) ? 0 : k;
                if (rank < bestRank) {
                    bestRank = rank;
                    best = l;
                }
            }
        }
    }
    return best;
}

int GoMaster::neutralMove(const FastBoard &b, int color) const
{
    for (int r = 0; r < b.size(); ++r) {
        for (int c = 0; c < b.size(); ++c) {
            const int p = b.point(r, c);
            if (b.at(p) != Empty)
                continue;
            bool mine = false;
            bool theirs = false;
            for (int d = 0; d < 4; ++d) {
                const int v = b.at(p + b.delta(d));
                mine = mine || v == color;
                theirs = theirs || v == 3 - color;
            }
            if (!mine || !theirs || !b.isLegal(p, color) || b.selfAtariSize(p, color) > 0)
                continue;
            // Not inside an area the count gives to either side.
            if (m_haveRootCount && m_rootCounting.territoryOwner(b.toPoint(p)) != Empty)
                continue;
            // Not when it leaves one of our groups short of liberties.
            FastBoard &after = m_ladder;
            after = b;
            after.play(p);
            if (after.liberties(after.group(p), 2) < 2)
                continue;
            return p;
        }
    }
    return FastBoard::Pass;
}

Search::Result<GoMaster::Move> GoMaster::search(const GoGame &game, const Search::Limits &limits,
                                                const std::atomic<bool> *stop)
{
    Search::Budget budget(limits, stop);
    Search::Result<Move> result;
    if (game.gameOver()) {
        result.millis = budget.elapsedMillis();
        return result;
    }
    if (!m_pool[0]) {
        // The pools last: should the scratch throw, the next search tries again.
        m_ownerSum.resize(FastBoard::MaxCells);
        m_owner.resize(FastBoard::MaxCells);
        m_moves.resize(std::size_t(MaxMoves) + 16);
        m_path.reserve(std::size_t(MaxMoves));
        m_firstPly.resize(2 * FastBoard::MaxCells);
        allocatePools();
    }
    m_komi = game.komi();
    m_root.setup(game);
    if (!reuseTree(game))
        newTree();
    m_rootState.board = game.board();
    m_rootState.toMove = game.currentPlayer();
    m_rootState.ko = game.koPoint();
    m_rootState.blackCaptures = game.blackCaptures();
    m_rootState.whiteCaptures = game.whiteCaptures();
    m_rootState.passes = game.consecutivePasses();
    m_haveRootCount = false;
    m_playout.reseed(limits.seed);
    std::fill(m_ownerSum.begin(), m_ownerSum.end(), 0);
    m_playouts = 0;

    if (m_pool[m_active][0].firstChild < 0)
        expand(0, m_root, true);
    // Leave a little of the clock for the answer and the process around us.
    while (!budget.exhausted() && budget.clockShare() < 0.94) {
        iterate();
        if (budget.tick())
            break;
    }

    // The end-of-game rules read ownership; a tree that went all into a
    // game-ending pass has made none, so play a few playouts from the root.
    if (!budget.cancelled()) {
        for (int extra = 0; m_playouts < 4 * MinPlayoutsForOwnership && extra < 512; ++extra)
            ownershipPlayout();
    }

    const Node *pool = m_pool[m_active];
    const int color = m_root.toMove();
    const int bestIndex = bestChild();
    int move = bestIndex >= 0 ? pool[std::size_t(bestIndex)].move : FastBoard::Pass;
    const double q = bestIndex >= 0 ? pool[std::size_t(bestIndex)].w / pool[std::size_t(bestIndex)].v : 0.0;

    // The end of the game, counted as the game counts it: the stones the
    // estimate calls dead come off, so there is no need to take them, and
    // filling our own area only costs points. A pass that ends the game is
    // made only when that count says we win.
    std::vector<bool> deadLiberty;
    const int dead = deadStoneMove(m_root, color, deadLiberty);
    const double sign = color == Black ? 1.0 : -1.0;
    rootCount();
    if (m_root.passes() == 1) {
        if (sign * rootCount() > 0) {
            // Neutral points cost nothing to fill and leave the count
            // beyond doubt; then end the game.
            move = neutralMove(m_root, color);
        } else if (move == FastBoard::Pass) {
            // Passing loses: make sure of the stones the count takes off,
            // else play on while anything has a chance.
            int alt = -1;
            const Node &root = pool[0];
            for (int i = 0; i < root.numChildren; ++i) {
                const Node &c = pool[root.firstChild + i];
                if (c.move != FastBoard::Pass && (alt < 0 || c.n > pool[alt].n))
                    alt = root.firstChild + i;
            }
            // The margin alone is worth up to MarginShare: ask for a real
            // chance of winning on top of it.
            if (dead != FastBoard::NoPoint)
                move = dead;
            else if (alt >= 0 && pool[alt].w / pool[alt].v > MarginShare + 0.05)
                move = pool[alt].move;
        }
    } else {
        if (move != FastBoard::Pass && fillsOwnArea(m_root, move, color))
            move = FastBoard::Pass;
        if (move == FastBoard::Pass && dead != FastBoard::NoPoint && sign * rootCount() <= 0)
            move = dead;
        // Close the borders before passing: a neutral point costs nothing to
        // fill, and a closed board leaves no doubt about the count.
        if (move == FastBoard::Pass)
            move = neutralMove(m_root, color);
    }
    if (move != FastBoard::Pass && !m_root.isLegal(move, color))
        move = FastBoard::Pass;   // cannot happen; a pass is always legal

    if (move != FastBoard::Pass)
        result.move = m_root.toPoint(move);
    result.found = true;
    result.value = int(std::lround((q - 0.5) * 200.0));
    result.nodes = budget.nodes();
    result.depth = int(m_playouts / 10);
    result.millis = budget.elapsedMillis();
    return result;
}

} // namespace Melvara::Go
