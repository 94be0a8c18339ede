// SPDX-License-Identifier: GPL-3.0-or-later
#include "dotsandboxes/dotsandboxesmaster.h"

#include <algorithm>
#include <random>

namespace Melvara::DotsAndBoxes {

using namespace Fast;

namespace {

constexpr std::size_t TableSize = std::size_t(1) << 20; // 16 MB
enum Bound : std::uint8_t { Exact = 1, Lower = 2, Upper = 3 };

std::size_t slotOf(Lines drawn)
{
    std::uint64_t h = drawn * 0x9E3779B97F4A7C15ull;
    return std::size_t(h >> 44) & (TableSize - 1);
}

} // namespace

int DotsAndBoxesMaster::evaluate(Lines drawn)
{
    const Tables &t = tables();
    // A box with three sides is the mover's to take now; with none, the
    // mover has to draw a line, and the parity of the safe lines left says
    // who will first have to give boxes away.
    int capturable = 0;
    int safe = 0;
    for (int line = 0; line < LineCount; ++line) {
        if (drawn >> line & 1)
            continue;
        if (gain(t, drawn, line))
            ++capturable;
        else if (!givesThird(t, drawn, line))
            ++safe;
    }
    int v = 0;
    if (capturable)
        v += BoxValue / 2 + BoxValue / 4;
    else if (safe)
        v += (safe & 1) ? 2 : -2;
    else
        v -= BoxValue / 2;
    return v;
}

int DotsAndBoxesMaster::orderMoves(Lines drawn, int ttMove, int *moves) const
{
    const Tables &t = tables();
    int n = 0;
    if (ttMove >= 0 && !(drawn >> ttMove & 1))
        moves[n++] = ttMove;
    // Two boxes, one box, nothing given away, a box given away.
    int buckets[4][LineCount];
    int sizes[4] = {0, 0, 0, 0};
    for (int line = 0; line < LineCount; ++line) {
        if ((drawn >> line & 1) || line == ttMove)
            continue;
        const int g = gain(t, drawn, line);
        const int k = g == 2 ? 0 : g == 1 ? 1 : givesThird(t, drawn, line) ? 3 : 2;
        buckets[k][sizes[k]++] = line;
    }
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < sizes[k]; ++i)
            moves[n++] = buckets[k][i];
    return n;
}

int DotsAndBoxesMaster::negamax(Lines drawn, int depth, int alpha, int beta)
{
    if (m_budget->tick())
        return 0;
    const int free = LineCount - popcount(drawn);
    if (free == 0)
        return 0;
    const Tables &t = tables();
    const int open = openBoxes(t, drawn);
    // Nothing outside what is left to win.
    const int hi = open * BoxValue;
    if (hi <= alpha)
        return hi;
    if (-hi >= beta)
        return -hi;
    if (depth == 0)
        return std::clamp(evaluate(drawn), -hi, hi);

    const int reach = std::min(depth, free);
    Entry &e = m_table[slotOf(drawn)];
    int ttMove = -1;
    if (e.key == drawn && e.generation == m_generation) {
        ttMove = e.move;
        if (e.depth >= reach) {
            if (e.bound == Exact)
                return e.value;
            if (e.bound == Lower && e.value >= beta)
                return e.value;
            if (e.bound == Upper && e.value <= alpha)
                return e.value;
        }
    }

    int moves[LineCount];
    const int n = orderMoves(drawn, ttMove, moves);
    const int alpha0 = alpha;
    int best = -hi - 1;
    int bestMove = moves[0];
    for (int i = 0; i < n; ++i) {
        const int line = moves[i];
        const int g = gain(t, drawn, line) * BoxValue;
        const int v = g - negamax(drawn | Lines(1) << line, depth - 1, g - beta, g - alpha);
        if (m_budget->stopped())
            return 0;
        if (v > best) {
            best = v;
            bestMove = line;
            if (v > alpha) {
                alpha = v;
                if (alpha >= beta)
                    break;
            }
        }
    }

    e.key = drawn;
    e.generation = m_generation;
    e.value = std::int16_t(best);
    e.depth = std::uint8_t(reach);
    e.move = std::int8_t(bestMove);
    e.bound = best <= alpha0 ? Upper : best >= beta ? Lower : Exact;
    return best;
}

Search::Result<DotsAndBoxesMaster::Move> DotsAndBoxesMaster::search(const DotsAndBoxesGame &game,
                                                                    const Search::Limits &limits,
                                                                    const std::atomic<bool> *stop)
{
    if (game.isGameOver()) {
        Search::Result<Move> r;
        return r;
    }
    return search(game.board(), limits, stop);
}

Search::Result<DotsAndBoxesMaster::Move> DotsAndBoxesMaster::search(const DotsAndBoxesBoard &board,
                                                                    const Search::Limits &limits,
                                                                    const std::atomic<bool> *stop)
{
    Search::Budget budget(limits, stop);
    Search::Result<Move> r;
    const Lines drawn = linesOf(board);
    const int free = LineCount - popcount(drawn);
    if (free == 0)
        return r;

    if (m_table.empty())
        m_table.resize(TableSize);
    // A new generation hides the last search's entries; on wrap-around the
    // table is wiped so no entry 256 searches old comes back to life.
    if (++m_generation == 0) {
        std::fill(m_table.begin(), m_table.end(), Entry{});
        m_generation = 1;
    }
    m_budget = &budget;

    const Tables &t = tables();
    int moves[LineCount];
    int n = orderMoves(drawn, -1, moves);
    // The seed picks among lines the ordering ranks alike, so games vary.
    {
        std::mt19937_64 rng(limits.seed);
        auto rank = [&](int line) {
            const int g = gain(t, drawn, line);
            return g == 2 ? 0 : g == 1 ? 1 : givesThird(t, drawn, line) ? 3 : 2;
        };
        for (int i = n - 1; i > 0; --i) {
            std::uniform_int_distribution<int> pick(0, i);
            std::swap(moves[i], moves[pick(rng)]);
        }
        std::stable_sort(moves, moves + n, [&](int a, int b) { return rank(a) < rank(b); });
    }

    int bestLine = moves[0];
    int bestValue = 0;
    const int open = openBoxes(t, drawn);
    const int inf = open * BoxValue + 1;
    for (int depth = 1; depth <= free; ++depth) {
        int alpha = -inf;
        int iterBest = -1;
        int iterValue = -inf;
        for (int i = 0; i < n; ++i) {
            const int line = moves[i];
            const int g = gain(t, drawn, line) * BoxValue;
            const int v = g - negamax(drawn | Lines(1) << line, depth - 1, g - inf, g - alpha);
            if (budget.stopped())
                break;
            if (v > iterValue) {
                iterValue = v;
                iterBest = line;
                alpha = std::max(alpha, v);
            }
        }
        if (budget.stopped()) {
            // A cut iteration still counts once the last best line, searched
            // first, is done: whatever beat it since is better at this depth.
            if (iterBest >= 0 && (r.depth == 0 || iterBest != bestLine)) {
                bestLine = iterBest;
                bestValue = iterValue;
            }
            break;
        }
        bestLine = iterBest;
        bestValue = iterValue;
        r.depth = depth;
        // The best line first in the next iteration.
        std::rotate(moves, std::find(moves, moves + n, bestLine), std::find(moves, moves + n, bestLine) + 1);
        // Without a clock the next iteration is searched until the node limit; with one, stop
        // when the next one would hardly finish.
        if (depth == free || budget.exhausted())
            break;
        if (limits.millis > 0 && budget.clockShare() > 0.4)
            break;
    }

    r.move.edge = edgeOf(bestLine);
    r.move.found = true;
    r.found = true;
    r.value = bestValue;
    r.nodes = budget.nodes();
    r.millis = budget.elapsedMillis();
    m_budget = nullptr;
    return r;
}

} // namespace Melvara::DotsAndBoxes
