// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/checkersmaster.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "checkers/checkerseval.h"
#include "checkers/checkersposition.h"
#include "checkers/checkerstt.h"

namespace Melvara::Checkers {

namespace {

constexpr int MaxPly = 128;
constexpr int MaxDepth = 64;
constexpr int Infinity = CheckersMaster::WinScore + 1;
constexpr int WinScore = CheckersMaster::WinScore;
constexpr int WinThreshold = CheckersMaster::WinThreshold;
constexpr int Used = -(1 << 30) - 1; // below every ordering score

// Wins are stored relative to the node, so a table hit at another ply still
// counts the distance from the root right.
int toTable(int v, int ply) { return v > WinThreshold ? v + ply : v < -WinThreshold ? v - ply : v; }
int fromTable(int v, int ply) { return v > WinThreshold ? v - ply : v < -WinThreshold ? v + ply : v; }

// Whether the move between two consecutive positions was a king's step
// without capture, the only kind that lets a position come back.
bool reversible(const BitPosition &a, const BitPosition &b)
{
    return __builtin_popcount(a.occupied()) == __builtin_popcount(b.occupied()) && a.men(0) == b.men(0)
        && a.men(1) == b.men(1);
}

struct Searcher
{
    Search::Budget &budget;
    CheckersTT *tt;
    const std::atomic<bool> *stop = nullptr;
    // Keys of the game's positions since its last capture or man's move,
    // then of the search path; `base` is the root's index.
    std::vector<std::uint64_t> keys;
    int base = 0;
    int noProgress[MaxPly + 2] = {};
    std::vector<BitMoveList> lists = std::vector<BitMoveList>(MaxPly + 1);
    std::vector<int> order = std::vector<int>((MaxPly + 1) * BitMoveList::Capacity);
    std::uint16_t killers[MaxPly + 1][2] = {};
    int history[2][32][32] = {};
    bool aborted = false;

    Searcher(Search::Budget &b, CheckersTT *t) : budget(b), tt(t) {}

    static std::uint16_t quietId(const BitMove &m) { return std::uint16_t(m.from << 8 | m.to | 0x8000); }

    // Scores the moves of one node for ordering, the table's move first.
    void scoreMoves(const BitPosition &pos, const BitMoveList &list, int ply, int ttMove, int *score)
    {
        for (int i = 0; i < list.size; ++i) {
            const BitMove &m = list.moves[i];
            int s;
            if (i == ttMove) {
                s = 1 << 30;
            } else if (m.jumps) {
                s = 1000 * m.jumps + 100 * __builtin_popcount(m.captured & pos.kings);
            } else {
                const bool man = !(pos.kings & (1u << m.from));
                const int toRow = squareRow(m.to);
                if (man && (toRow == 0 || toRow == 7))
                    s = 1 << 28;
                else if (quietId(m) == killers[ply][0])
                    s = 1 << 27;
                else if (quietId(m) == killers[ply][1])
                    s = (1 << 27) - 1;
                else
                    s = history[pos.side][m.from][m.to];
            }
            score[i] = s;
        }
    }

    bool repeated(std::uint64_t key, int ply) const
    {
        const int at = base + ply;
        for (int i = at - 2; i >= at - noProgress[ply] && i >= 0; i -= 2)
            if (keys[i] == key)
                return true;
        return false;
    }

    int pvs(const BitPosition &pos, int depth, int alpha, int beta, int ply)
    {
        // The budget reads the stop flag every few thousand nodes; a
        // cancelled search looks more often, so a slow build still answers
        // within milliseconds.
        if (budget.tick() || ((budget.nodes() & 255) == 0 && stop && stop->load(std::memory_order_relaxed))) {
            aborted = true;
            return 0;
        }
        keys[base + ply] = pos.key;
        // A position seen before, in the game or on this path, is a draw:
        // the side that is ahead must find something else.
        if (ply > 0 && repeated(pos.key, ply))
            return 0;

        BitMoveList &list = lists[ply];
        const bool captures = generateMoves(pos, list);
        if (list.size == 0)
            return -(WinScore - ply);
        if (ply > 0 && noProgress[ply] >= NoProgressPlyLimit)
            return 0;
        if (ply >= MaxPly)
            return evaluate(pos, noProgress[ply]);
        // No line from here can beat a quicker win already in hand.
        alpha = std::max(alpha, -(WinScore - ply));
        beta = std::min(beta, WinScore - ply - 1);
        if (alpha >= beta)
            return alpha;
        // Quiet at the horizon: the static score stands. Captures are
        // compulsory, so they are always played out.
        if (depth <= 0 && !captures)
            return evaluate(pos, noProgress[ply]);

        const bool pvNode = beta - alpha > 1;
        int ttMove = -1;
        if (tt) {
            if (const CheckersTT::Entry *e = tt->probe(pos.key)) {
                ttMove = e->move < list.size ? e->move : -1;
                if (!pvNode && e->depth >= depth) {
                    const int v = fromTable(e->value, ply);
                    if (e->bound == CheckersTT::Exact || (e->bound == CheckersTT::Lower && v >= beta)
                        || (e->bound == CheckersTT::Upper && v <= alpha))
                        return v;
                }
            }
        }

        // A forced reply costs no depth: tactics run through it.
        const int childDepth = (list.size == 1 && depth > 0 && ply < MaxPly / 2) ? depth : depth - 1;
        int *score = &order[std::size_t(ply) * BitMoveList::Capacity];
        scoreMoves(pos, list, ply, ttMove, score);

        const int alphaIn = alpha;
        int best = -Infinity;
        int bestIndex = -1;
        for (int n = 0; n < list.size; ++n) {
            // Best remaining move first; the list keeps the generator's
            // order, so the table can store the move by its index.
            int pick = 0;
            for (int j = 1; j < list.size; ++j)
                if (score[j] > score[pick])
                    pick = j;
            score[pick] = Used;
            const BitMove &m = list.moves[pick];

            const BitPosition child = playMove(pos, m);
            noProgress[ply + 1] = isProgress(pos, m) ? 0 : noProgress[ply] + 1;
            int v;
            if (n == 0) {
                v = -pvs(child, childDepth, -beta, -alpha, ply + 1);
            } else {
                v = -pvs(child, childDepth, -alpha - 1, -alpha, ply + 1);
                if (!aborted && v > alpha && v < beta)
                    v = -pvs(child, childDepth, -beta, -alpha, ply + 1);
            }
            if (aborted)
                return 0;
            if (v > best) {
                best = v;
                bestIndex = pick;
                if (v > alpha) {
                    alpha = v;
                    if (alpha >= beta) {
                        if (!m.jumps) {
                            if (killers[ply][0] != quietId(m)) {
                                killers[ply][1] = killers[ply][0];
                                killers[ply][0] = quietId(m);
                            }
                            int &h = history[pos.side][m.from][m.to];
                            h = std::min(h + depth * depth, 1 << 20);
                        }
                        break;
                    }
                }
            }
        }
        if (tt) {
            const CheckersTT::Bound bound = best <= alphaIn ? CheckersTT::Upper
                : best >= beta                              ? CheckersTT::Lower
                                                            : CheckersTT::Exact;
            tt->store(pos.key, toTable(best, ply), depth, bound, bestIndex);
        }
        return best;
    }
};

} // namespace

CheckersMaster::CheckersMaster() = default;
CheckersMaster::~CheckersMaster() = default;
CheckersMaster::CheckersMaster(CheckersMaster &&) noexcept = default;
CheckersMaster &CheckersMaster::operator=(CheckersMaster &&) noexcept = default;

Search::Result<CheckersMaster::Move> CheckersMaster::search(const CheckersGame &game, const Search::Limits &limits,
                                                            const std::atomic<bool> *stop)
{
    Search::Budget budget(limits, stop);
    Search::Result<Move> result;
    if (game.isOver())
        return result;
    const QList<Move> legal = legalMoves(game.board(), game.currentPlayer());
    if (legal.isEmpty())
        return result;
    result.move = legal.first();
    result.found = true;
    auto finish = [&] {
        result.nodes = budget.nodes();
        result.millis = budget.elapsedMillis();
        return result;
    };
    // A forced move needs no thought; a cancelled search wants any legal move.
    if (legal.size() == 1 || budget.exhausted())
        return finish();

    if (!m_tt)
        m_tt = std::make_unique<CheckersTT>();
    m_tt->newSearch();
    Searcher s(budget, m_tt.get());
    s.stop = stop;

    // The game's positions since its last capture or man's move: the only
    // ones that can come back, and the count the no-progress rule watches.
    const BitPosition root = BitPosition::fromBoard(game.board(), game.currentPlayer());
    const QList<CheckersSnapshot> &history = game.history();
    std::vector<BitPosition> past;
    BitPosition later = root;
    for (qsizetype i = history.size() - 1; i >= 0; --i) {
        const BitPosition p = BitPosition::fromBoard(history.at(i).board, history.at(i).currentPlayer);
        if (!reversible(p, later))
            break;
        past.push_back(p);
        later = p;
    }
    s.base = int(past.size());
    s.keys.resize(past.size() + MaxPly + 2);
    for (std::size_t i = 0; i < past.size(); ++i)
        s.keys[past.size() - 1 - i] = past[i].key;
    // The game's own count: it also holds plies played before a position
    // was set up, which left no history behind.
    s.noProgress[0] = std::max(int(past.size()), game.pliesWithoutProgress());

    // Root moves in the generator's order; each iteration puts the best first.
    BitMoveList rootList;
    generateMoves(root, rootList);
    std::vector<BitMove> moves(rootList.moves, rootList.moves + rootList.size);
    BitMove bestMove = moves.front();
    bool haveBest = false;
    int bestValue = 0;

    const int depthCap = m_maxDepth > 0 ? std::min(m_maxDepth, MaxDepth) : MaxDepth;
    for (int depth = 1; depth <= depthCap; ++depth) {
        int alpha = -Infinity;
        const int beta = Infinity;
        int iterBest = -1;
        for (std::size_t n = 0; n < moves.size(); ++n) {
            const BitMove &m = moves[n];
            const BitPosition child = playMove(root, m);
            s.keys[s.base] = root.key;
            s.noProgress[1] = isProgress(root, m) ? 0 : s.noProgress[0] + 1;
            int v;
            if (n == 0) {
                v = -s.pvs(child, depth - 1, -beta, -alpha, 1);
            } else {
                v = -s.pvs(child, depth - 1, -alpha - 1, -alpha, 1);
                if (!s.aborted && v > alpha)
                    v = -s.pvs(child, depth - 1, -beta, -alpha, 1);
            }
            if (s.aborted)
                break;
            if (v > alpha) {
                alpha = v;
                iterBest = int(n);
                // A move that proved better, even in an unfinished
                // iteration, was searched to the full depth.
                bestMove = m;
                bestValue = v;
                haveBest = true;
            }
        }
        if (s.aborted)
            break;
        if (iterBest > 0)
            std::rotate(moves.begin(), moves.begin() + iterBest, moves.begin() + iterBest + 1);
        result.depth = depth;
        // A win or loss the search has seen to its end will not change.
        if (std::abs(bestValue) > WinThreshold && WinScore - std::abs(bestValue) < depth)
            break;
        // The next iteration costs more than all before it together.
        if (limits.millis > 0 && budget.elapsedMillis() * 5 >= limits.millis * 2)
            break;
        if (budget.exhausted())
            break;
    }

    if (haveBest) {
        const Move chosen = toMove(bestMove, root);
        for (const Move &m : legal)
            if (m.from == chosen.from && m.to == chosen.to && m.captured == chosen.captured) {
                result.move = m;
                break;
            }
        result.value = bestValue;
    }
    return finish();
}

} // namespace Melvara::Checkers
