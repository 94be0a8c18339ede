// SPDX-License-Identifier: GPL-3.0-or-later
#include "dotsandboxes/dotsandboxesextraturn.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

#include "dotsandboxes/dotsandboxeschains.h"

namespace Melvara::DotsAndBoxes {

using namespace Fast;

namespace {

constexpr std::size_t TableSize = std::size_t(1) << 21; // 32 MB
constexpr int Deep = 64;                                 // more than any free line count
// Most free lines the exact search is tried on: about 20 seconds' work,
// for callers with a long budget.
constexpr int ExactTry = 32;

std::size_t slotOf(Lines key)
{
    return std::size_t((key * 0x9E3779B97F4A7C15ull) >> 40);
}

Lines bit(int line)
{
    return Lines(1) << line;
}

} // namespace

int ExtraTurnSearch::evaluate(Lines drawn)
{
    // The long-chain rule: whoever draws the last line of the game takes the
    // last chain, and with control the other long chains bring that player
    // all but two boxes each. From here the turns left number
    // free - open + double-crosses + 1, and declining every long chain but
    // the last makes long chains - 1 double-crosses, so the mover has the
    // last turn when long chains + free + open is odd.
    const Chains::Sides s = Chains::sidesOf(drawn);
    const Chains::Runs r = Chains::runsOf(drawn, s);
    const int free = popcount(AllLines & ~drawn);
    const bool ours = (r.longChains + free + s.open) & 1;
    const int stake = 2 * BoxValue + r.longBoxes;
    return ours ? stake : -stake;
}

int ExtraTurnSearch::negamax(Lines drawn, int depth, int alpha, int beta, bool root)
{
    if (m_budget->tick())
        return 0;
    const Lines free = AllLines & ~drawn;
    if (!free)
        return 0;
    const Chains::Sides s = Chains::sidesOf(drawn);
    int capture[2];
    const int nc = Chains::captureLines(drawn, s, capture);
    if (nc == 1 && !root) {
        // A forced capture keeps the turn and costs no depth.
        const int g = Chains::boxesClosedBy(drawn, capture[0]) * BoxValue;
        return g + negamax(drawn | bit(capture[0]), depth, alpha - g, beta - g);
    }
    const int hi = s.open * BoxValue;
    if (hi <= alpha)
        return hi;
    if (-hi >= beta)
        return -hi;
    if (depth <= 0 && nc == 0)
        return std::clamp(evaluate(drawn), -hi, hi);

    const int freeCount = popcount(free);
    const std::uint8_t reach = depth >= freeCount ? Full : std::uint8_t(std::max(depth, 0));
    int symmetry = 0;
    const Lines key = Chains::canonical(drawn, symmetry);
    Entry &e = m_table[slotOf(key)];
    int ttMove = -1;
    const bool hit = e.key == key && (e.depth == Full || e.generation == m_generation);
    if (hit) {
        if (e.move >= 0)
            ttMove = Chains::unmapLine(symmetry, e.move);
        if (!root && (e.depth == Full || (reach != Full && e.depth >= reach))) {
            if (e.lower >= beta)
                return e.lower;
            if (e.upper <= alpha)
                return e.upper;
            if (e.lower == e.upper)
                return e.lower;
            alpha = std::max(alpha, int(e.lower));
            beta = std::min(beta, int(e.upper));
        }
    }

    // Captures and the declining line; otherwise the tabled line, the lines
    // that give nothing away, then those that give one box a third side, then two.
    int moves[LineCount];
    int n = 0;
    if (nc == 2) {
        moves[n++] = capture[0];
        moves[n++] = capture[1];
        if (ttMove == capture[1])
            std::swap(moves[0], moves[1]);
    } else {
        Lines gives = 0, givesTwo = 0;
        for (int b = 0; b < BoxTotal; ++b) {
            if (s.left[b] == 2) {
                const Lines sides = tables().boxLines[b] & ~drawn;
                givesTwo |= gives & sides;
                gives |= sides;
            }
        }
        if (ttMove >= 0 && (free >> ttMove & 1))
            moves[n++] = ttMove;
        const Lines tt = ttMove >= 0 ? bit(ttMove) : 0;
        const Lines order[3] = {free & ~gives & ~tt, gives & ~givesTwo & ~tt, givesTwo & ~tt};
        for (Lines m : order) {
            if (root) {
                for (int line : m_rootOrder)
                    if (m >> line & 1)
                        moves[n++] = line;
            } else {
                for (; m; m &= m - 1)
                    moves[n++] = __builtin_ctzll(m);
            }
        }
    }

    const int alpha0 = alpha;
    int best = -hi - 1;
    int bestMove = moves[0];
    for (int i = 0; i < n; ++i) {
        const Lines child = drawn | bit(moves[i]);
        const int g = Chains::boxesClosedBy(drawn, moves[i]) * BoxValue;
        auto probe = [&](int a, int b) {
            return g ? g + negamax(child, depth, a - g, b - g) : -negamax(child, depth - 1, -b, -a);
        };
        int v;
        if (i == 0) {
            v = probe(alpha, beta);
        } else {
            v = probe(alpha, alpha + 1);
            if (v > alpha && v < beta && !m_budget->stopped())
                v = probe(alpha, beta);
        }
        if (m_budget->stopped())
            return 0;
        if (v > best) {
            best = v;
            bestMove = moves[i];
            if (v > alpha) {
                alpha = v;
                if (alpha >= beta)
                    break;
            }
        }
    }
    if (root)
        m_rootBest = bestMove;

    // Exact bounds of a position add to those already known of it.
    const int lower = best >= beta ? best : best > alpha0 ? best : -hi;
    const int upper = best <= alpha0 ? best : best < beta ? best : hi;
    const bool known = e.key == key && e.depth == Full;
    if (known && reach == Full) {
        e.lower = std::int8_t(std::max(int(e.lower), lower));
        e.upper = std::int8_t(std::min(int(e.upper), upper));
    } else if (!known) {
        e.key = key;
        e.lower = std::int8_t(lower);
        e.upper = std::int8_t(upper);
        e.depth = reach;
    }
    if (e.key == key) {
        e.generation = m_generation;
        e.move = std::int8_t(Chains::mapLine(symmetry, bestMove));
    }
    return best;
}

int ExtraTurnSearch::exact(Lines drawn, int guess)
{
    // Null-window tests close in on the value (whole boxes), then one pass
    // with a narrow window names a line that keeps it.
    const int inf = BoxTotal * BoxValue + 1;
    int g = guess / BoxValue * BoxValue;
    int lower = -inf, upper = inf;
    while (lower < upper) {
        const int beta = g == lower ? g + BoxValue : g;
        g = negamax(drawn, Deep, beta - 1, beta, true);
        if (m_budget->stopped())
            return 0;
        if (g < beta)
            upper = g;
        else
            lower = g;
    }
    return negamax(drawn, Deep, g - 1, g + 1, true);
}

void ExtraTurnSearch::prepare(Search::Budget &budget)
{
    // Zeroed pages come from the system as they are first touched. Exact
    // entries stay true in any search; the others are hidden by a new
    // generation, and on wrap-around the table is wiped.
    // Smaller, or a single entry, where memory is short.
    m_table.allocate(TableSize);
    if (++m_generation == 0) {
        m_table.clear();
        m_generation = 1;
    }
    m_budget = &budget;
}

bool ExtraTurnSearch::solve(Lines drawn, const Search::Limits &limits, int &boxes, std::uint64_t *nodes)
{
    Search::Budget budget(limits, nullptr);
    prepare(budget);
    for (int i = 0; i < LineCount; ++i)
        m_rootOrder[i] = i;
    const int v = exact(drawn, 0);
    if (nodes)
        *nodes = budget.nodes();
    m_budget = nullptr;
    if (budget.stopped())
        return false;
    boxes = v / BoxValue;
    return true;
}

Search::Result<DotsAndBoxesMoveChoice> ExtraTurnSearch::search(const DotsAndBoxesBoard &board,
                                                               const Search::Limits &limits,
                                                               const std::atomic<bool> *stop)
{
    Search::Budget budget(limits, stop);
    Search::Result<DotsAndBoxesMoveChoice> r;
    const Lines drawn = linesOf(board);
    const int free = LineCount - popcount(drawn);
    if (free == 0)
        return r;
    auto answer = [&](int line) {
        r.move = {edgeOf(line), true};
        r.found = true;
        r.nodes = budget.nodes();
        r.millis = budget.elapsedMillis();
        m_budget = nullptr;
        return r;
    };

    prepare(budget);
    const Chains::Sides s = Chains::sidesOf(drawn);
    int capture[2];
    if (Chains::captureLines(drawn, s, capture) == 1) {
        r.value = Chains::boxesClosedBy(drawn, capture[0]) * BoxValue;
        return answer(capture[0]); // nothing to weigh
    }

    // The seed orders the root's lines within each class, so games vary.
    std::mt19937_64 rng(limits.seed);
    for (int i = 0; i < LineCount; ++i)
        m_rootOrder[i] = i;
    std::shuffle(m_rootOrder, m_rootOrder + LineCount, rng);

    // Whether the exact search should finish in what is left of the budget:
    // about 180 thousand nodes at 26 free lines, 2.7 times as many for each
    // line more (measured over positions from play). A try that runs out
    // costs only time: the last heuristic line stands.
    auto exactFits = [&] {
        if (free > ExactTry)
            return false;
        const double cost = 180000.0 * std::pow(2.7, free - 26);
        double left = 1e18;
        if (limits.nodes)
            left = double(limits.nodes) - double(budget.nodes());
        if (limits.millis > 0) {
            const double elapsed = std::max<double>(1.0, double(budget.elapsedMillis()));
            const double rate = double(budget.nodes()) / elapsed;
            left = std::min(left, rate * double(limits.millis - budget.elapsedMillis()));
        }
        return cost <= left;
    };

    const int inf = BoxTotal * BoxValue + 1;
    int bestLine = -1;
    for (int depth = 1; depth <= free && !budget.exhausted(); ++depth) {
        m_rootBest = -1;
        const bool full = depth == free || (depth >= 3 && exactFits());
        const int v = full ? exact(drawn, r.value) : negamax(drawn, depth, -inf, inf, true);
        if (budget.stopped())
            break; // a cut iteration's line has no value of its own
        bestLine = m_rootBest;
        r.value = v;
        r.depth = full ? free : depth;
        if (full || (limits.millis > 0 && budget.clockShare() > 0.3))
            break;
    }
    if (bestLine < 0) {
        // Cancelled before the first iteration ended: take the box if there
        // is one, else a line that gives nothing away if there is one.
        const Lines freeLines = AllLines & ~drawn;
        const Lines safe = freeLines & ~Chains::thirdSideLines(drawn, s);
        bestLine = Chains::closingLines(drawn, s) ? capture[0] : __builtin_ctzll(safe ? safe : freeLines);
    }
    return answer(bestLine);
}

} // namespace Melvara::DotsAndBoxes
