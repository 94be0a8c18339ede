// SPDX-License-Identifier: GPL-3.0-or-later
#include "connectfour/connectfoursolver.h"

#include <algorithm>

namespace Melvara::ConnectFour {

using Bits::Mask;
using Bits::Position;

namespace {
constexpr std::uint64_t KeyMask = (std::uint64_t(1) << 49) - 1;

// Keys spread by a multiplicative hash, then scaled onto the buckets: no
// division on the hot path.
inline std::size_t bucketOf(std::uint64_t key, std::size_t count)
{
    const std::uint64_t h = key * 0x9E3779B97F4A7C15ull;
    return std::size_t((static_cast<unsigned __int128>(h) * count) >> 64);
}
} // namespace

SolverTable::Bound SolverTable::get(std::uint64_t key, int &value) const
{
    if (!m_slots)
        return None;
    const std::uint64_t *bucket = &m_slots[bucketOf(key, m_bucketCount) * 2];
    for (int i = 0; i < 2; ++i) {
        const std::uint64_t e = bucket[i];
        if (e != 0 && ((e >> 8) & KeyMask) == key) {
            value = int(e & 127) - 64;
            return (e & 128) ? Lower : Upper;
        }
    }
    return None;
}

void SolverTable::put(std::uint64_t key, Bound bound, int value, int empty)
{
    if (!m_slots) {
        // Fewer buckets when memory is short; none at worst, and the search
        // goes on without a table.
        m_bucketCount = m_wantedBuckets;
        m_slots.reset(static_cast<std::uint64_t *>(
            Search::zeroedMemory(m_bucketCount, 2 * sizeof(std::uint64_t))));
        if (!m_slots)
            return;
    }
    std::uint64_t *bucket = &m_slots[bucketOf(key, m_bucketCount) * 2];
    const std::uint64_t e = (std::uint64_t(empty) << 57) | (key << 8) | (bound == Lower ? 128u : 0u)
                            | std::uint64_t(value + 64);
    // The same position, or a costlier one than the kept entry, goes first;
    // the kept entry then moves down unless it was this very position.
    const std::uint64_t kept = bucket[0];
    if (kept == 0 || ((kept >> 8) & KeyMask) == key || int(kept >> 57) <= empty) {
        if (kept != 0 && ((kept >> 8) & KeyMask) != key)
            bucket[1] = kept;
        bucket[0] = e;
    } else {
        bucket[1] = e;
    }
}

void SolverTable::prefetch(std::uint64_t key) const
{
    if (m_slots)
        __builtin_prefetch(&m_slots[bucketOf(key, m_bucketCount) * 2]);
}

void SolverTable::clear()
{
    m_slots.reset();
}

namespace {

constexpr int Order[ColumnCount] = {3, 2, 4, 1, 5, 0, 6};

// Moves sorted by the threats they make; ties keep the centre-first order.
struct MoveList
{
    Mask moves[ColumnCount];
    int scores[ColumnCount];
    int size = 0;

    void add(Mask move, int score)
    {
        int i = size++;
        for (; i > 0 && scores[i - 1] < score; --i) {
            moves[i] = moves[i - 1];
            scores[i] = scores[i - 1];
        }
        moves[i] = move;
        scores[i] = score;
    }
};

} // namespace

int ConnectFourSolver::negamax(const Position &pos, int alpha, int beta, Search::Budget &budget)
{
    if (budget.tick())
        return alpha;
    const Mask next = pos.nonLosingMoves();
    if (next == 0)
        return -(CellCount - pos.moves()) / 2; // the opponent wins next move
    if (pos.moves() >= CellCount - 2)
        return 0; // nobody can win in the last two moves any more

    // The children's entries are probed below: start fetching them now, so
    // that their cache misses overlap.
    Mask childMoves[ColumnCount];
    std::uint64_t childKeys[ColumnCount];
    int childCount = 0;
    for (int c : Order) {
        if (const Mask move = next & Bits::columnOf(c)) {
            Position child = pos;
            child.playMask(move);
            childMoves[childCount] = move;
            childKeys[childCount++] = child.key();
            m_table.prefetch(child.key());
        }
    }

    // The opponent cannot win next move, and we cannot win now (the caller
    // made sure), so the score lies between these two.
    int lo = -(CellCount - 2 - pos.moves()) / 2;
    int hi = (CellCount - 1 - pos.moves()) / 2;
    int stored = 0;
    switch (m_table.get(pos.key(), stored)) {
    case SolverTable::Lower:
        lo = std::max(lo, stored);
        break;
    case SolverTable::Upper:
        hi = std::min(hi, stored);
        break;
    case SolverTable::None:
        break;
    }
    if (alpha < lo) {
        alpha = lo;
        if (alpha >= beta)
            return alpha;
    }
    if (beta > hi) {
        beta = hi;
        if (alpha >= beta)
            return beta;
    }

    MoveList list;
    for (int i = 0; i < childCount; ++i) {
        const Mask move = childMoves[i];
        // A child already known bad enough for the opponent cuts at once.
        int childValue = 0;
        const SolverTable::Bound bound = m_table.get(childKeys[i], childValue);
        if (bound == SolverTable::Upper && -childValue >= beta)
            return -childValue;
        // A child known to be no better than alpha for us needs no search.
        if (bound == SolverTable::Lower && -childValue <= alpha)
            continue;
        // Playing under one of our own winning cells lets the opponent
        // block it: such moves go after their equals.
        const Mask threats = Bits::winningCells(pos.own() | move, pos.occupied());
        list.add(move, 2 * Bits::count(threats) - ((threats & (move << 1)) ? 1 : 0));
    }
    for (int i = 0; i < list.size; ++i) {
        Position child = pos;
        child.playMask(list.moves[i]);
        const int score = -negamax(child, -beta, -alpha, budget);
        if (budget.stopped())
            return alpha;
        if (score >= beta) {
            m_table.put(pos.key(), SolverTable::Lower, score, CellCount - pos.moves());
            return score;
        }
        if (score > alpha)
            alpha = score;
    }
    m_table.put(pos.key(), SolverTable::Upper, alpha, CellCount - pos.moves());
    return alpha;
}

bool ConnectFourSolver::atLeast(const Position &pos, int bound, Search::Budget &budget, bool &ok)
{
    ok = true;
    if (pos.canWinNext())
        return (CellCount + 1 - pos.moves()) / 2 >= bound;
    const int r = negamax(pos, bound - 1, bound, budget);
    ok = !budget.stopped();
    return r >= bound;
}

int ConnectFourSolver::solve(const Position &pos, Search::Budget &budget, bool &ok)
{
    ok = true;
    if (pos.canWinNext())
        return (CellCount + 1 - pos.moves()) / 2;
    int lo = -(CellCount - pos.moves()) / 2;
    int hi = (CellCount + 1 - pos.moves()) / 2;
    // Null-window probes, nearer zero first: most positions are decided by
    // whether they win at all, which small windows settle fastest.
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        if (mid <= 0 && lo / 2 < mid)
            mid = lo / 2;
        else if (mid >= 0 && hi / 2 > mid)
            mid = hi / 2;
        const int r = negamax(pos, mid, mid + 1, budget);
        if (budget.stopped()) {
            ok = false;
            return 0;
        }
        if (r <= mid)
            hi = r;
        else
            lo = r;
    }
    return lo;
}

int ConnectFourSolver::bestColumn(const Position &pos, Search::Budget &budget, int &score, bool &ok)
{
    ok = true;
    int first = -1;
    for (int c : Order) {
        if (!pos.canPlay(c))
            continue;
        if (first < 0)
            first = c;
        if (pos.isWinningMove(c)) {
            score = (CellCount + 1 - pos.moves()) / 2;
            return c;
        }
    }
    if (first < 0)
        return -1;
    score = solve(pos, budget, ok);
    if (!ok)
        return -1;
    // The first column whose reply keeps that score.
    for (int c : Order) {
        if (!pos.canPlay(c))
            continue;
        Position child = pos;
        child.play(c);
        if (child.moves() == CellCount) {
            if (score <= 0)
                return c; // the last cell: a draw
            continue;
        }
        const bool worse = atLeast(child, 1 - score, budget, ok);
        if (!ok)
            return -1;
        if (!worse)
            return c;
    }
    return first; // not reached: some column always keeps the score
}

int ConnectFourSolver::safeColumn(const Position &pos, Search::Budget &budget, int &outcome, bool &ok)
{
    ok = true;
    int first = -1;
    for (int c : Order) {
        if (!pos.canPlay(c))
            continue;
        if (first < 0)
            first = c;
        if (pos.isWinningMove(c)) {
            outcome = 1;
            return c;
        }
    }
    if (first < 0)
        return -1;
    const Mask safe = pos.nonLosingMoves();
    if (!safe) {
        outcome = -1; // whatever we play, the opponent wins next move
        return first;
    }
    // Only moves that do not lose at once, centre first. A win: a reply
    // after which the opponent scores below 0; a draw: at most 0.
    for (int wanted = 1; wanted >= 0; --wanted) {
        for (int c : Order) {
            if (!(safe & Bits::columnOf(c)))
                continue;
            Position child = pos;
            child.play(c);
            const bool kept = child.moves() == CellCount
                                  ? wanted == 0
                                  : !atLeast(child, 1 - wanted, budget, ok);
            if (!ok)
                return -1;
            if (kept) {
                outcome = wanted;
                return c;
            }
        }
    }
    outcome = -1;
    for (int c : Order) {
        if (safe & Bits::columnOf(c))
            return c;
    }
    return first;
}

} // namespace Melvara::ConnectFour
