// SPDX-License-Identifier: GPL-3.0-or-later
#include "dotsandboxes/dotsandboxesmaster.h"

#include "dotsandboxes/dotsandboxeschains.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>

namespace Melvara::DotsAndBoxes {

using namespace Fast;

namespace {

constexpr std::size_t TableSize = std::size_t(1) << 21; // 32 MB
enum Bound : std::uint8_t { Exact = 1, Lower = 2, Upper = 3 };
// Most free lines the exact search is ever tried on: beyond, it would not
// finish in a second on any machine.
constexpr int ExactTry = 26;

std::size_t slotOf(Lines drawn)
{
    std::uint64_t h = drawn * 0x9E3779B97F4A7C15ull;
    return std::size_t(h >> 40) & (TableSize - 1);
}

} // namespace

// What every free line does, read off the boxes' side counts in one pass.
struct DotsAndBoxesMaster::LineClasses
{
    Lines free = 0;
    Lines closes = 0;      // closes a box
    Lines closesTwo = 0;   // closes two
    Lines gives = 0;       // gives some box its third side
    Lines givesTwo = 0;    // gives two boxes their third side
    int open = 0;          // boxes not yet closed
};

DotsAndBoxesMaster::LineClasses DotsAndBoxesMaster::classify(Lines drawn)
{
    const Tables &t = tables();
    LineClasses c;
    c.free = AllLines & ~drawn;
    for (Lines box : t.boxLines) {
        const Lines left = box & ~drawn;
        switch (popcount(left)) {
        case 1:
            c.closesTwo |= c.closes & left;
            c.closes |= left;
            ++c.open;
            break;
        case 2:
            c.givesTwo |= c.gives & left;
            c.gives |= left;
            ++c.open;
            break;
        case 0:
            break;
        default:
            ++c.open;
        }
    }
    return c;
}

int DotsAndBoxesMaster::evaluate(Lines drawn, bool countRuns)
{
    const LineClasses c = classify(drawn);
    if (countRuns) {
        // The second player draws the last line, and once no line is safe
        // each loop and each chain of odd length tend to bring that player
        // a box (fitted on positions solved exactly).
        const Chains::Runs r = Chains::runsOf(drawn, Chains::sidesOf(drawn));
        const int loops = r.loops, odd = r.oddChains;
        const bool secondToMove = popcount(c.free) & 1;
        int v = (secondToMove ? 1 : -1) * (2 * loops + odd) * (BoxValue * 3 / 4);
        if (c.closes)
            v += BoxValue / 2 + BoxValue / 4;
        return v;
    }
    // A box with three sides is the mover's to take now; with none, the
    // mover has to draw a line, and the parity of the safe lines left says
    // who will first have to give boxes away.
    const int safe = popcount(c.free & ~c.gives & ~c.closes);
    int v = 0;
    if (c.closes)
        v += BoxValue / 2 + BoxValue / 4;
    else if (safe)
        v += (safe & 1) ? 2 : -2;
    else
        v -= BoxValue / 2;
    return v;
}

int DotsAndBoxesMaster::orderMoves(Lines drawn, const LineClasses &c, int ttMove, int *moves) const
{
    (void)drawn;
    int n = 0;
    if (ttMove >= 0 && (c.free >> ttMove & 1))
        moves[n++] = ttMove;
    // Two boxes; one box for nothing; one box that gives one; nothing given
    // away; one box given; two given.
    const Lines order[6] = {
        c.closesTwo,
        c.closes & ~c.closesTwo & ~c.gives,
        c.closes & ~c.closesTwo & c.gives,
        c.free & ~c.closes & ~c.gives,
        c.free & ~c.closes & c.gives & ~c.givesTwo,
        c.free & ~c.closes & c.givesTwo,
    };
    const Lines tt = ttMove >= 0 ? Lines(1) << ttMove : 0;
    for (Lines m : order) {
        if (m_rootOrder && ply0()) {
            for (int i = 0; i < LineCount; ++i) {
                const int line = m_rootOrderList[i];
                if ((m & ~tt) >> line & 1)
                    moves[n++] = line;
            }
            continue;
        }
        for (Lines k = m & ~tt; k; k &= k - 1)
            moves[n++] = __builtin_ctzll(k);
    }
    return n;
}

int DotsAndBoxesMaster::negamax(Lines drawn, int depth, int alpha, int beta, int ply)
{
    if (m_budget->tick())
        return 0;
    const LineClasses c = classify(drawn);
    if (!c.free)
        return 0;
    // Nothing outside what is left to win.
    const int hi = c.open * BoxValue;
    if (hi <= alpha)
        return hi;
    if (-hi >= beta)
        return -hi;
    if (depth == 0)
        return std::clamp(evaluate(drawn, m_countRuns), -hi, hi);

    const int free = popcount(c.free);
    const int reach = std::min(depth, free);
    Entry &e = m_table[slotOf(drawn)];
    int ttMove = -1;
    if (e.key == drawn && e.generation == m_generation) {
        ttMove = e.move;
        if (e.depth >= reach && ply > 0) {
            if (e.bound == Exact)
                return e.value;
            if (e.bound == Lower && e.value >= beta)
                return e.value;
            if (e.bound == Upper && e.value <= alpha)
                return e.value;
        }
    }

    int moves[LineCount];
    m_ply = ply;
    const int n = orderMoves(drawn, c, ttMove, moves);
    const int alpha0 = alpha;
    int best = -hi - 1;
    int bestMove = moves[0];
    for (int i = 0; i < n; ++i) {
        const int line = moves[i];
        const Lines bit = Lines(1) << line;
        const int g = ((c.closes & bit) ? ((c.closesTwo & bit) ? 2 : 1) : 0) * BoxValue;
        int v;
        if (i == 0) {
            v = g - negamax(drawn | bit, depth - 1, g - beta, g - alpha, ply + 1);
        } else {
            v = g - negamax(drawn | bit, depth - 1, g - alpha - 1, g - alpha, ply + 1);
            if (v > alpha && v < beta && !m_budget->stopped())
                v = g - negamax(drawn | bit, depth - 1, g - beta, g - alpha, ply + 1);
        }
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

    if (ply == 0)
        m_rootBest = bestMove;
    e.key = drawn;
    e.generation = m_generation;
    e.value = std::int16_t(best);
    e.depth = std::uint8_t(reach);
    e.move = std::int8_t(bestMove);
    e.bound = best <= alpha0 ? Upper : best >= beta ? Lower : Exact;
    return best;
}

int DotsAndBoxesMaster::keepers(Lines drawn, int value, const int *moves, int n, int chosen, int *out)
{
    // The lines whose exact value is `value`, the chosen one first; a
    // stopped search ends the list where it got to.
    const LineClasses root = classify(drawn);
    int k = 0;
    out[k++] = chosen;
    for (int i = 0; i < n && !m_budget->stopped(); ++i) {
        const int line = moves[i];
        if (line == chosen)
            continue;
        const Lines bit = Lines(1) << line;
        const int gain = (root.closes & bit) ? ((root.closesTwo & bit) ? 2 : 1) : 0;
        const int w = gain * BoxValue - value; // the reply's exact value if the line keeps ours
        if (negamax(drawn | bit, LineCount, w, w + 1, 1) > w || m_budget->stopped())
            continue;
        out[k++] = line;
    }
    return k;
}

int DotsAndBoxesMaster::trap(Lines drawn, int value, const int *moves, int n, int chosen)
{
    // Among the lines that keep the exact value, the one where a player
    // going by the rule of thumb (take a box when you can, else draw a line
    // that gives nothing away, else any line) most often goes wrong.
    auto gainOf = [](const LineClasses &c, int line) {
        const Lines bit = Lines(1) << line;
        return ((c.closes & bit) ? ((c.closesTwo & bit) ? 2 : 1) : 0) * BoxValue;
    };
    const LineClasses root = classify(drawn);
    int best = chosen;
    double bestShare = -1;
    int order[LineCount];
    const int k = keepers(drawn, value, moves, n, chosen, order);
    for (int i = 0; i < k; ++i) {
        const int line = order[i];
        const Lines child = drawn | Lines(1) << line;
        const int w = gainOf(root, line) - value; // the reply's exact value
        const LineClasses c = classify(child);
        if (m_budget->stopped() || !c.free)
            break;
        const Lines safe = c.free & ~c.gives & ~c.closes;
        const Lines likely = c.closesTwo ? c.closesTwo : c.closes ? c.closes : safe ? safe : c.free;
        int wrong = 0;
        for (Lines m = likely; m; m &= m - 1) {
            const int reply = __builtin_ctzll(m);
            const int g = gainOf(c, reply);
            // The reply falls short when what is left is worth more to us than g - w.
            wrong += negamax(child | Lines(1) << reply, LineCount, g - w, g - w + 1, 2) > g - w;
        }
        if (m_budget->stopped())
            break;
        const double share = double(wrong) / popcount(likely);
        if (share > bestShare) {
            bestShare = share;
            best = line;
        }
    }
    return best;
}

float DotsAndBoxesMaster::expected(Lines drawn, int margin, float alpha)
{
    // Our chance of winning (a draw counts half) when we play our best and
    // the other side plays by the rule of thumb: the first line that closes
    // two boxes, else the first that closes one, else any line that gives
    // nothing away, else any line at all, each of these equally likely.
    // Above alpha the value is exact; at or below it, only a bound from
    // above (a sampling node is cut once its rest cannot lift it over alpha).
    if (m_budget->tick())
        return 0;
    const LineClasses c = classify(drawn);
    if (margin > c.open)
        return 1;
    if (margin < -c.open)
        return 0;
    if (!c.free)
        return 0.5f;
    const std::uint64_t key = drawn | std::uint64_t(margin + 32) << 40 | std::uint64_t(m_generation) << 48;
    OddsEntry &e = m_odds[slotOf(key)];
    if (e.key == key && (e.exact || e.value <= alpha))
        return e.value;
    auto gainOf = [&c](Lines bit) { return (c.closes & bit) ? ((c.closesTwo & bit) ? 2 : 1) : 0; };
    float v = 0;
    if ((popcount(drawn) & 1) == m_ourParity) {
        const Lines safe = c.free & ~c.closes & ~c.gives;
        const Lines order[3] = {c.closes, safe, c.free & ~c.closes & ~safe};
        for (Lines m : order) {
            for (; m && v < 1; m &= m - 1) {
                const Lines bit = m & (0 - m);
                const float x = expected(drawn | bit, margin + gainOf(bit), std::max(alpha, v));
                if (m_budget->stopped())
                    return 0;
                v = std::max(v, x);
            }
        }
    } else if (c.closes) {
        const Lines from = c.closesTwo ? c.closesTwo : c.closes;
        const Lines bit = from & (0 - from);
        v = expected(drawn | bit, margin - gainOf(bit), alpha);
    } else {
        const Lines safe = c.free & ~c.gives;
        const Lines from = safe ? safe : c.free;
        const int n = popcount(from);
        float sum = 0;
        int left = n;
        for (Lines m = from; m; m &= m - 1) {
            --left;
            // What this line must be worth for the average to pass alpha.
            const float need = alpha * float(n) - sum - float(left);
            if (need >= 1) {
                sum += float(left + 1);
                break;
            }
            sum += expected(drawn | (m & (0 - m)), margin, need);
            if (m_budget->stopped())
                return 0;
        }
        v = sum / float(n);
    }
    e.key = key;
    e.value = v;
    e.exact = v > alpha;
    return v;
}

int DotsAndBoxesMaster::swindle(Lines drawn, int margin, int value, const int *moves, int n, int chosen)
{
    // The line with the best chance against a rule-of-thumb player: a lost
    // or drawn game is often saved by the other side's slip. A drawn game
    // keeps to the lines that keep the draw. A lost one is lost whatever we
    // draw, so every line may try; ties go to the line of the best value.
    const LineClasses root = classify(drawn);
    int best = chosen;
    float bestOdds = -1;
    int order[LineCount];
    int k = 0;
    if (margin * BoxValue + value < 0) {
        order[k++] = chosen;
        for (int i = 0; i < n; ++i) {
            if (moves[i] != chosen)
                order[k++] = moves[i];
        }
    } else {
        k = keepers(drawn, value, moves, n, chosen, order);
    }
    for (int i = 0; i < k; ++i) {
        const int line = order[i];
        const Lines bit = Lines(1) << line;
        const int gain = (root.closes & bit) ? ((root.closesTwo & bit) ? 2 : 1) : 0;
        const float odds = expected(drawn | bit, margin + gain, bestOdds);
        if (m_budget->stopped())
            break;
        if (odds > bestOdds) {
            bestOdds = odds;
            best = line;
        }
    }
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
    return search(game.board(), game.rules(), limits, stop);
}

Search::Result<DotsAndBoxesMaster::Move> DotsAndBoxesMaster::search(const DotsAndBoxesBoard &board, Rules rules,
                                                                    const Search::Limits &limits,
                                                                    const std::atomic<bool> *stop)
{
    if (rules == Rules::NoExtraTurn)
        return search(board, limits, stop);
    if (!m_extraTurn)
        m_extraTurn = std::make_unique<ExtraTurnSearch>();
    return m_extraTurn->search(board, limits, stop);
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

    // Zeroed pages come from the system as they are first touched, so the
    // first search does not stall on clearing the table; an all-zero entry
    // has generation 0, which no search uses.
    m_table.allocate(TableSize);
    // A new generation hides the last search's entries; on wrap-around the
    // table is wiped so no entry 256 searches old comes back to life.
    if (++m_generation == 0) {
        m_table.clear();
        m_odds.clear();
        m_generation = 1;
    }
    m_budget = &budget;
    // As second player, steer towards loops and odd chains. As first player
    // steering away from them mostly trades the other side's slips for a
    // draw, so the first player's search leaves them out.
    m_countRuns = popcount(drawn) & 1;

    // The seed orders the root's lines within each class, so games vary.
    {
        std::mt19937_64 rng(limits.seed);
        for (int i = 0; i < LineCount; ++i)
            m_rootOrderList[i] = i;
        for (int i = LineCount - 1; i > 0; --i) {
            std::uniform_int_distribution<int> pick(0, i);
            std::swap(m_rootOrderList[i], m_rootOrderList[pick(rng)]);
        }
        m_rootOrder = true;
    }

    const LineClasses c = classify(drawn);
    int moves[LineCount];
    m_ply = 0;
    const int n = orderMoves(drawn, c, -1, moves);
    int bestLine = moves[0];
    int bestValue = 0;
    const int inf = c.open * BoxValue + 1;
    // Whether the exact search should finish in what is left of the budget:
    // it costs about 800 thousand nodes at 20 free lines, twice as much for
    // each line more (measured over positions from play).
    auto exactFits = [&](int lines) {
        if (lines > ExactTry)
            return false;
        const double cost = 800000.0 * std::pow(2.0, lines - 20);
        double left = 1e18;
        if (limits.nodes)
            left = double(limits.nodes) - double(budget.nodes());
        if (limits.millis > 0) {
            const double elapsed = std::max<double>(1.0, double(budget.elapsedMillis()));
            const double rate = double(budget.nodes()) / elapsed; // per millisecond
            left = std::min(left, rate * double(limits.millis - budget.elapsedMillis()));
        }
        return cost <= left;
    };
    // Share of the budget spent, by the clock or by the node limit.
    auto spent = [&] {
        double share = budget.clockShare();
        if (limits.nodes)
            share = std::max(share, double(budget.nodes()) / double(limits.nodes));
        return share;
    };
    // Cancelled before it began: the first line in order is the answer.
    for (int depth = 1; depth <= free && !budget.exhausted(); ++depth) {
        int v;
        m_rootBest = -1;
        if (depth < free) {
            // Aspiration around the last value; the evaluation moves little.
            int lo = r.depth ? bestValue - BoxValue : -inf;
            int hi = r.depth ? bestValue + BoxValue : inf;
            for (;;) {
                v = negamax(drawn, depth, lo, hi, 0);
                if (budget.stopped() || (v > lo && v < hi))
                    break;
                if (v <= lo)
                    lo = -inf;
                else
                    hi = inf;
            }
        } else {
            // Exact: null-window tests close in on the value (whole boxes).
            int g = (bestValue / BoxValue) * BoxValue;
            int lower = -inf;
            int upper = inf;
            v = g;
            while (lower < upper) {
                const int beta = v == lower ? v + BoxValue : v;
                v = negamax(drawn, depth, beta - 1, beta, 0);
                if (budget.stopped())
                    break;
                if (v < beta)
                    upper = v;
                else
                    lower = v;
            }
            // The last test may have failed low; the table's best line stands
            // for the value found, and one full-window pass settles it.
            if (!budget.stopped())
                v = negamax(drawn, depth, v - 1, v + 1, 0);
        }
        if (budget.stopped()) {
            // A cut iteration's move is kept only when it has a value of its own.
            break;
        }
        if (m_rootBest >= 0)
            bestLine = m_rootBest;
        bestValue = v;
        r.depth = depth;
        if (depth == free || budget.exhausted())
            break;
        // The exact search costs far less than deepening to it step by step
        // (no evaluation to mislead the ordering, whole-box windows), so once
        // the heuristic line is known, try it outright.
        if (depth >= 4 && exactFits(free))
            depth = free - 1;
        else if (limits.millis > 0 && budget.clockShare() > 0.3)
            break;
    }
    m_rootOrder = false;
    if (r.depth == free) {
        const int mover = (popcount(drawn) & 1) ? 2 : 1;
        const int margin = board.score(mover) - board.score(opponent(mover));
        if (margin * BoxValue + bestValue > 0) {
            if (spent() < 0.3)
                bestLine = trap(drawn, bestValue, moves, n, bestLine);
        } else {
            m_odds.allocate(TableSize);
            m_ourParity = popcount(drawn) & 1;
            bestLine = swindle(drawn, margin, bestValue, moves, n, bestLine);
        }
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
