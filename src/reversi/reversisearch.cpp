// SPDX-License-Identifier: GPL-3.0-or-later
#include "reversi/reversisearch.h"

#include <algorithm>
#include <new>

namespace Melvara::Reversi {

using Fast::count;
using Fast::Mask;

namespace {

constexpr int Infinity = 30000;
// Exact entries share the table with depth-limited ones; a different key
// keeps their disc-difference values apart from evaluation values.
constexpr std::uint64_t ExactSalt = 0xA5A5A5A55A5A5A5AULL;

constexpr Mask Corners = 0x8100000000000081ULL;
constexpr Mask NotLeft = 0xFEFEFEFEFEFEFEFEULL;
constexpr Mask NotRight = 0x7F7F7F7F7F7F7F7FULL;
constexpr Mask Edges = 0xFF818181818181FFULL;

// The evaluation's weights, in one place.
namespace Weight {
constexpr int Corner = 60;
constexpr int XSquare = 25;  // diagonal neighbour of an empty corner
constexpr int CSquare = 8;   // edge neighbour of an empty corner
constexpr int Mobility = 9;  // per legal move more than the opponent
constexpr int Frontier = 3;  // per disc next to an empty square
constexpr int Stable = 10;   // per disc that can never turn
constexpr int Edge = 2;      // per edge disc
constexpr int LateDisc = 1;  // per disc, once few squares are left
} // namespace Weight

// A fixed preference for move ordering: corners first, the squares next to
// them last.
constexpr int SquareValue[64] = {
    100, -20, 10, 5,  5,  10, -20, 100, //
    -20, -50, -2, -2, -2, -2, -50, -20, //
    10,  -2,  1,  1,  1,  1,  -2,  10,  //
    5,   -2,  1,  0,  0,  1,  -2,  5,   //
    5,   -2,  1,  0,  0,  1,  -2,  5,   //
    10,  -2,  1,  1,  1,  1,  -2,  10,  //
    -20, -50, -2, -2, -2, -2, -50, -20, //
    100, -20, 10, 5,  5,  10, -20, 100,
};

struct Lines
{
    Mask rows[8], columns[8], diagonals[15], antidiagonals[15];
    Lines() : rows{}, columns{}, diagonals{}, antidiagonals{}
    {
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 8; ++c) {
                const Mask bit = Mask(1) << (r * 8 + c);
                rows[r] |= bit;
                columns[c] |= bit;
                diagonals[r - c + 7] |= bit;
                antidiagonals[r + c] |= bit;
            }
        }
    }
};
const Lines lines;

// Discs on lines with no empty square: nothing can turn them along that line.
struct FullLines
{
    Mask h = 0, v = 0, d = 0, a = 0;
    explicit FullLines(Mask filled)
    {
        for (int i = 0; i < 8; ++i) {
            if ((filled & lines.rows[i]) == lines.rows[i])
                h |= lines.rows[i];
            if ((filled & lines.columns[i]) == lines.columns[i])
                v |= lines.columns[i];
        }
        for (int i = 0; i < 15; ++i) {
            if ((filled & lines.diagonals[i]) == lines.diagonals[i])
                d |= lines.diagonals[i];
            if ((filled & lines.antidiagonals[i]) == lines.antidiagonals[i])
                a |= lines.antidiagonals[i];
        }
    }
};

// Discs of `own` that can never be turned: along each of the four lines
// through it, the line is full or a neighbour is the board's edge or another
// such disc. Grown from the corners until nothing changes.
Mask stableDiscs(Mask own, const FullLines &full)
{
    const Mask h0 = full.h | ~NotLeft | ~NotRight;
    const Mask v0 = full.v | 0xFF000000000000FFULL;
    const Mask d0 = full.d | Edges;
    const Mask a0 = full.a | Edges;
    Mask s = 0;
    for (;;) {
        const Mask h = h0 | ((s << 1) & NotLeft) | ((s >> 1) & NotRight);
        const Mask v = v0 | (s << 8) | (s >> 8);
        const Mask d = d0 | ((s << 9) & NotLeft) | ((s >> 9) & NotRight);
        const Mask a = a0 | ((s << 7) & NotRight) | ((s >> 7) & NotLeft);
        const Mask next = own & h & v & d & a;
        if (next == s)
            return s;
        s = next;
    }
}

Mask neighbours(Mask m)
{
    const Mask sideways = ((m << 1) & NotLeft) | ((m >> 1) & NotRight) | m;
    return sideways | (sideways << 8) | (sideways >> 8);
}

int finalValue(Mask own, Mask other)
{
    const int diff = count(own) - count(other);
    return diff > 0 ? ReversiSearch::Win + diff : (diff < 0 ? -ReversiSearch::Win + diff : 0);
}

struct SearchMoves
{
    int squares[32];
    Mask flipped[32];
    int keys[32];
    int size = 0;

    void add(int square, Mask f, int key)
    {
        int i = size++;
        for (; i > 0 && keys[i - 1] < key; --i) {
            squares[i] = squares[i - 1];
            flipped[i] = flipped[i - 1];
            keys[i] = keys[i - 1];
        }
        squares[i] = square;
        flipped[i] = f;
        keys[i] = key;
    }
};

// Ordering for the depth-limited search: the table's move, then moves that
// leave the opponent few replies, then the square's own worth.
void orderMoves(const Fast::Board &b, Mask legal, int ttSquare, bool deep, SearchMoves &list)
{
    while (legal) {
        const int sq = __builtin_ctzll(legal);
        legal &= legal - 1;
        const Mask f = Fast::flips(b.own, b.other, sq);
        int key = SquareValue[sq];
        if (sq == ttSquare)
            key += 1 << 20;
        else if (deep) {
            const Fast::Board child = b.after(sq, f);
            key -= 16 * count(child.legal());
        }
        list.add(sq, f, key);
    }
}

// Ordering for the exact search: fewest replies first (a corner breaks ties).
void orderFastest(const Fast::Board &b, Mask legal, int ttSquare, SearchMoves &list)
{
    while (legal) {
        const int sq = __builtin_ctzll(legal);
        legal &= legal - 1;
        const Mask f = Fast::flips(b.own, b.other, sq);
        const Fast::Board child = b.after(sq, f);
        int key = -64 * count(child.legal()) + ((Corners >> sq) & 1) * 32 + SquareValue[sq] / 8;
        if (sq == ttSquare)
            key += 1 << 20;
        list.add(sq, f, key);
    }
}

} // namespace

int ReversiSearch::evaluate(const Fast::Board &b)
{
    const Mask own = b.own;
    const Mask other = b.other;
    const Mask empty = b.empty();
    const int empties = count(empty);

    int score = 0;
    const int mobility = count(Fast::moves(own, other)) - count(Fast::moves(other, own));
    // Mobility matters most in the middle game; it counts half towards the end.
    score += Weight::Mobility * mobility * (empties > 20 ? 2 : 1) / 2;

    score += Weight::Corner * (count(own & Corners) - count(other & Corners));

    // X- and C-squares count against their owner only while the corner is empty.
    constexpr int corner[4] = {0, 7, 56, 63};
    constexpr int xsq[4] = {9, 14, 49, 54};
    constexpr Mask csq[4] = {(Mask(1) << 1) | (Mask(1) << 8), (Mask(1) << 6) | (Mask(1) << 15),
                             (Mask(1) << 48) | (Mask(1) << 57), (Mask(1) << 55) | (Mask(1) << 62)};
    for (int i = 0; i < 4; ++i) {
        if (!((empty >> corner[i]) & 1))
            continue;
        score -= Weight::XSquare * (int((own >> xsq[i]) & 1) - int((other >> xsq[i]) & 1));
        score -= Weight::CSquare * (count(own & csq[i]) - count(other & csq[i]));
    }

    const Mask nearEmpty = neighbours(empty);
    score -= Weight::Frontier * (count(own & nearEmpty) - count(other & nearEmpty));
    score += Weight::Edge * (count(own & Edges & ~Corners) - count(other & Edges & ~Corners));

    if ((own | other) & Corners) {
        const FullLines full(own | other);
        score += Weight::Stable * (count(stableDiscs(own, full)) - count(stableDiscs(other, full)));
    }
    if (empties < 20)
        score += Weight::LateDisc * (count(own) - count(other));
    return score;
}

ReversiSearch::Entry *ReversiSearch::probe(std::uint64_t key)
{
    Entry &e = m_table[key];
    return (e.key == key && e.generation == m_generation && e.bound) ? &e : nullptr;
}

void ReversiSearch::store(std::uint64_t key, int value, int depth, int square, int alpha, int beta)
{
    Entry &e = m_table[key];
    if (e.generation == m_generation && e.key != key && e.depth > depth + 2)
        return; // keep the deeper result of this search
    e.key = key;
    e.value = std::int16_t(value);
    e.depth = std::int8_t(std::min(depth, 127));
    e.square = std::int8_t(square);
    e.bound = value <= alpha ? Upper : (value >= beta ? Lower : Exact);
    e.generation = m_generation;
}

void ReversiSearch::newSearch()
{
    m_table.allocate(TableSize);
    // Entries of earlier searches are ignored, so each search plays the same
    // move from the same position whatever came before it.
    if (++m_generation == 0) {
        m_table.clear();
        m_generation = 1;
    }
}

int ReversiSearch::pvs(const Fast::Board &b, int depth, int alpha, int beta, bool passed)
{
    if (m_budget->tick())
        return 0;
    const Mask legal = b.legal();
    if (!legal) {
        if (passed)
            return finalValue(b.own, b.other);
        return -pvs(b.passed(), depth, -beta, -alpha, true);
    }
    if (depth <= 0)
        return evaluate(b);

    const std::uint64_t key = b.hash();
    int ttSquare = NoSquare;
    if (const Entry *e = probe(key)) {
        ttSquare = e->square;
        if (e->depth >= depth) {
            if (e->bound == Exact)
                return e->value;
            if (e->bound == Lower && e->value >= beta)
                return e->value;
            if (e->bound == Upper && e->value <= alpha)
                return e->value;
        }
    }

    SearchMoves list;
    orderMoves(b, legal, ttSquare, depth >= 3, list);
    const int alpha0 = alpha;
    int best = -Infinity;
    int bestSquare = list.squares[0];
    for (int i = 0; i < list.size; ++i) {
        const Fast::Board child = b.after(list.squares[i], list.flipped[i]);
        int v;
        if (i == 0) {
            v = -pvs(child, depth - 1, -beta, -alpha, false);
        } else {
            v = -pvs(child, depth - 1, -alpha - 1, -alpha, false);
            if (v > alpha && v < beta && !m_budget->stopped())
                v = -pvs(child, depth - 1, -beta, -alpha, false);
        }
        if (m_budget->stopped())
            return 0;
        if (v > best) {
            best = v;
            bestSquare = list.squares[i];
            if (v > alpha) {
                alpha = v;
                if (alpha >= beta)
                    break;
            }
        }
    }
    store(key, best, depth, bestSquare, alpha0, beta);
    return best;
}

// The last few empties: no table, no sorting; the last square is counted
// directly.
int ReversiSearch::exactShallow(Mask own, Mask other, int alpha, int beta, bool passed)
{
    if (m_budget->tick())
        return 0;
    const Mask empty = ~(own | other);
    if ((empty & (empty - 1)) == 0 && empty) {
        const int sq = __builtin_ctzll(empty);
        const int diff = count(own) - count(other);
        if (const Mask f = Fast::flips(own, other, sq))
            return diff + 1 + 2 * count(f);
        if (const Mask f = Fast::flips(other, own, sq))
            return diff - 1 - 2 * count(f);
        return diff;
    }
    Mask legal = Fast::moves(own, other);
    if (!legal) {
        if (passed || !empty)
            return count(own) - count(other);
        return -exactShallow(other, own, -beta, -alpha, true);
    }
    int best = -Infinity;
    // Corners first, then the rest: a cheap and good enough order here.
    Mask ordered[2] = {legal & Corners, legal & ~Corners};
    for (Mask group : ordered) {
        while (group) {
            const int sq = __builtin_ctzll(group);
            group &= group - 1;
            const Mask f = Fast::flips(own, other, sq);
            const int v = -exactShallow(other ^ f, own ^ f ^ (Mask(1) << sq), -beta, -alpha, false);
            if (m_budget->stopped())
                return 0;
            if (v > best) {
                best = v;
                if (v > alpha) {
                    alpha = v;
                    if (alpha >= beta)
                        return best;
                }
            }
        }
    }
    return best;
}

int ReversiSearch::exact(const Fast::Board &b, int alpha, int beta, bool passed)
{
    const int empties = b.empties();
    if (empties <= 6)
        return exactShallow(b.own, b.other, alpha, beta, passed);
    if (m_budget->tick())
        return 0;
    const Mask legal = b.legal();
    if (!legal) {
        if (passed)
            return count(b.own) - count(b.other);
        return -exact(b.passed(), -beta, -alpha, true);
    }
    const std::uint64_t key = b.hash() ^ ExactSalt;
    int ttSquare = NoSquare;
    if (const Entry *e = probe(key)) {
        ttSquare = e->square;
        if (e->bound == Exact)
            return e->value;
        if (e->bound == Lower && e->value >= beta)
            return e->value;
        if (e->bound == Upper && e->value <= alpha)
            return e->value;
        if (e->bound == Lower)
            alpha = std::max(alpha, int(e->value));
        else
            beta = std::min(beta, int(e->value));
    }
    SearchMoves list;
    orderFastest(b, legal, ttSquare, list);
    const int alpha0 = alpha;
    int best = -Infinity;
    int bestSquare = list.squares[0];
    for (int i = 0; i < list.size; ++i) {
        const Fast::Board child = b.after(list.squares[i], list.flipped[i]);
        int v;
        if (i == 0) {
            v = -exact(child, -beta, -alpha, false);
        } else {
            v = -exact(child, -alpha - 1, -alpha, false);
            if (v > alpha && v < beta && !m_budget->stopped())
                v = -exact(child, -beta, -alpha, false);
        }
        if (m_budget->stopped())
            return 0;
        if (v > best) {
            best = v;
            bestSquare = list.squares[i];
            if (v > alpha) {
                alpha = v;
                if (alpha >= beta)
                    break;
            }
        }
    }
    store(key, best, 64, bestSquare, alpha0, beta);
    return best;
}

ReversiSearch::Outcome ReversiSearch::iterate(const Fast::Board &b, Search::Budget &budget,
                                              int maxDepth, double softShare)
{
    newSearch();
    m_budget = &budget;
    Outcome out;
    const Mask legal = b.legal();
    if (!legal)
        return out;
    SearchMoves list;
    orderMoves(b, legal, NoSquare, true, list);
    out.square = list.squares[0];
    for (int depth = 1; depth <= maxDepth; ++depth) {
        int alpha = -Infinity;
        int best = -1;
        for (int i = 0; i < list.size; ++i) {
            const Fast::Board child = b.after(list.squares[i], list.flipped[i]);
            int v;
            if (i == 0) {
                v = -pvs(child, depth - 1, -Infinity, Infinity, false);
            } else {
                v = -pvs(child, depth - 1, -alpha - 1, -alpha, false);
                if (v > alpha && !budget.stopped())
                    v = -pvs(child, depth - 1, -Infinity, -alpha, false);
            }
            if (budget.stopped())
                break;
            if (v > alpha) {
                alpha = v;
                best = i;
            }
        }
        // A move that finished this iteration as the best so far is at
        // least as good as the last iteration's choice, even if cut short.
        if (best >= 0 && !(budget.stopped() && best == 0)) {
            out.square = list.squares[best];
            out.value = alpha;
            if (!budget.stopped())
                out.depth = depth;
            std::rotate(list.squares, list.squares + best, list.squares + best + 1);
            std::rotate(list.flipped, list.flipped + best, list.flipped + best + 1);
        }
        if (budget.stopped() || depth >= b.empties())
            break;
        if (budget.exhausted() || budget.clockShare() > softShare)
            break;
    }
    m_budget = nullptr;
    return out;
}

ReversiSearch::Outcome ReversiSearch::solve(const Fast::Board &b, Search::Budget &budget)
{
    newSearch();
    m_budget = &budget;
    Outcome out;
    const Mask legal = b.legal();
    if (!legal)
        return out;
    SearchMoves list;
    orderFastest(b, legal, NoSquare, list);
    int alpha = -Infinity;
    int best = -1;
    for (int i = 0; i < list.size; ++i) {
        const Fast::Board child = b.after(list.squares[i], list.flipped[i]);
        int v;
        if (i == 0) {
            v = -exact(child, -64, 64, false);
        } else {
            v = -exact(child, -alpha - 1, -alpha, false);
            if (v > alpha && !budget.stopped())
                v = -exact(child, -64, -alpha, false);
        }
        if (budget.stopped())
            break;
        if (v > alpha) {
            alpha = v;
            best = i;
        }
    }
    m_budget = nullptr;
    if (budget.stopped())
        return out;
    out.square = list.squares[best];
    out.value = alpha > 0 ? Win + alpha : (alpha < 0 ? -Win + alpha : 0);
    out.depth = b.empties();
    out.exact = true;
    return out;
}

} // namespace Melvara::Reversi
