// SPDX-License-Identifier: GPL-3.0-or-later
#include "morris/morrissearch.h"

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <thread>

#include "morris/morrisendgame.h"
#include "morris/morriseval.h"

namespace Melvara::Morris {

namespace {

// Lower means the true value is at least the stored one, Upper that it is at most that. A node
// that failed high stores Lower, one where no turn beat alpha stores Upper.
enum Bound : std::uint8_t { Exact = 1, Lower = 2, Upper = 3 };
// One above WinScore, so it lies outside every forced result and can be negated to give the
// opposite end of a window.
constexpr int Infinity = WinScore + 1;
// After this many captures in a row quiesce() settles for the static evaluation.
constexpr int MaxQuiescencePlies = 8;

// Takes only a decided outcome; None would come out as a loss. Subtracting the ply makes quicker
// wins score higher and later losses less badly: a win played at ply 3 gives 30000 - 4 = 29996.
int scoreOutcome(Outcome o, int ply)
{
    // From the mover's view, found one ply below the node.
    return o == Outcome::MoverWins ? WinScore - (ply + 1) : -(WinScore - (ply + 1));
}

// Scores from the view of the side to move in pos, so a caller that has just played into pos
// negates it. At ply 5 with a win 7 plies away the result is 30000 - 12 = 29988, on the same scale
// as scoreOutcome().
int endgameScore(const Position &pos, int ply)
{
    const Endgame::Value v = Endgame::probe(pos);
    if (v.draw())
        return 0;
    const int s = WinScore - (ply + v.plies);
    return v.win() ? s : -s;
}

} // namespace

// Only the size is noted here; the table is allocated by the first run() that gets as far as
// searching.
MorrisSearcher::MorrisSearcher(int tableMegabytes) : m_tableMegabytes(tableMegabytes) {}

MorrisSearcher::~MorrisSearcher() = default;

MorrisSearcher::Entry *MorrisSearcher::probe(std::uint64_t key)
{
    // Entries from earlier runs carry another age and count as empty, so a new run need not wipe
    // the table.
    Entry *e = &m_table[key];
    return e->age == m_age && e->key == key ? e : nullptr;
}

void MorrisSearcher::store(std::uint64_t key, int value, int depth, int bound, Turn turn, int ply)
{
    // A deeper result of this run for another position keeps its slot. The same position, or an
    // entry left by an earlier run, is overwritten whatever its depth.
    Entry *e = &m_table[key];
    if (e->age == m_age && e->key != key && e->depth > depth)
        return;
    // Forced results are stored as distances from this node, not the root.
    if (value >= WinBound)
        value += ply;
    else if (value <= -WinBound)
        value -= ply;
    e->key = key;
    // A score of 29993 found at ply 4 is a win 7 plies from the root; it is kept as 29997, 3 plies
    // from this node. The adjusted score never passes WinScore, so it fits 16 bits.
    e->value = std::int16_t(value);
    e->turn = turn.pack();
    e->depth = std::int8_t(std::min(depth, 127));
    e->bound = std::uint8_t(bound);
    e->age = m_age;
}

bool MorrisSearcher::repeated(std::uint64_t key, int noProgress) const
{
    // Only positions since the last capture can come back, and only with the
    // same side to move: every second entry. Within the search one return
    // counts as the draw (the side that could avoid it will have chosen to);
    // a position from the game before the root must have stood there twice.
    const int last = int(m_path.size()) - 1;
    // The caller has already pushed key, so it is the last entry itself. With last at 10 and
    // noProgress 4 the loop looks at entries 8 and 6; straight after a capture it looks at none.
    const int oldest = std::max(0, last - noProgress);
    int earlier = 0;
    for (int i = last - 2; i >= oldest; i -= 2) {
        if (m_path[std::size_t(i)] != key)
            continue;
        // The root counts as part of the search, so a single return to it is already a draw.
        if (i >= m_rootIndex || ++earlier == 2)
            return true;
    }
    return false;
}

// The weights are spaced so that the classes do not mix: a capture outranks every quiet turn, and
// a block (1 << 20) outranks a killer with full history (1 << 19 plus 1 << 18). The table's turn
// goes before them all.
void MorrisSearcher::order(const Position &pos, TurnList &list, int scores[], Turn ttTurn,
                           int ply) const
{
    const MorrisMasks &mm = morrisMasks();
    const int them = pos.side ^ 1;
    const Mask free = pos.empty();
    // Points where the opponent could close a mill: stepping there blocks it.
    Mask theirHoles = 0;
    Mask theirPairs = 0;
    for (Mask mill : mm.mills) {
        const Mask theirs = pos.pieces[them] & mill;
        // With two of their pieces on the mill, free & mill can only be the one remaining point.
        if (popCount(theirs) == 2 && (free & mill)) {
            theirHoles |= free & mill;
            theirPairs |= theirs;
        }
    }
    for (int i = 0; i < list.size; ++i) {
        const Turn t = list.turns[i];
        int s = 0;
        if (t == ttTurn) {
            s = 1 << 30;
        } else {
            if (t.capture >= 0) {
                s += 1 << 24;
                // Taking one of such a pair also removes the threat to close that mill.
                if (theirPairs & bit(t.capture))
                    s += 1 << 12;
                // Among captures, a piece with more free neighbours is worth more, as it is the
                // more mobile one.
                s += popCount(mm.adjacent[t.capture] & free) << 8;
            }
            if (t.to >= 0 && (theirHoles & bit(t.to)))
                s += 1 << 20;
            if (ply < MaxPly && (t == m_killers[ply][0] || t == m_killers[ply][1]))
                s += 1 << 19;
            if (t.to >= 0)
                s += m_history[t.from + 1][t.to];
        }
        scores[i] = s;
    }
}

// One step of a selection sort. Turns are picked as they are needed, so a cutoff early in the list
// saves ordering the rest. Scores are swapped along with the turns to stay matched by index.
static void pickBest(TurnList &list, int scores[], int from)
{
    int best = from;
    for (int i = from + 1; i < list.size; ++i) {
        if (scores[i] > scores[best])
            best = i;
    }
    std::swap(list.turns[from], list.turns[best]);
    std::swap(scores[from], scores[best]);
}

bool MorrisSearcher::tick()
{
    if (m_budget->tick())
        return true;
    // The outside flag is read more often than the budget reads its clock, so
    // a cancelled search returns within a few hundred nodes.
    if ((m_budget->nodes() & 255) == 0 && m_budget->cancelled())
        m_cancelled = true;
    // The flag stays set until the next run(), so once a search is cancelled stopped() is true at
    // every level on the way up.
    return m_cancelled;
}

// On false the callers score the position 0 rather than search a position the table covers.
bool MorrisSearcher::endgameReady()
{
    // Waiting for the table's solve still answers the stop flag and the clock.
    while (!Endgame::ready()) {
        if (Endgame::failed() || stopped() || m_budget->exhausted())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

int MorrisSearcher::quiesce(const Position &pos, int alpha, int beta, int ply, int qply)
{
    if (tick())
        return 0;
    // The side to move need not capture, so the static evaluation serves as a floor for the
    // result.
    const int standPat = evaluate(pos);
    if (standPat >= beta || qply >= MaxQuiescencePlies || ply >= MaxPly)
        return standPat;
    alpha = std::max(alpha, standPat);
    TurnList list;
    pos.generate(list);
    // Only the turns that close a mill: the fight over material.
    int kept = 0;
    for (int i = 0; i < list.size; ++i) {
        // kept never runs ahead of i, so packing the list in place overwrites no turn still to be
        // read.
        if (list.turns[i].capture >= 0)
            list.turns[kept++] = list.turns[i];
    }
    list.size = kept;
    if (!kept)
        return standPat;
    int scores[MaxTurns];
    // Passing MaxPly switches off the killer lookup, and the default Turn stands for having no
    // table turn.
    order(pos, list, scores, Turn{}, MaxPly);
    int best = standPat;
    for (int i = 0; i < list.size; ++i) {
        pickBest(list, scores, i);
        // Each turn here takes a piece, so no earlier position can come back; that is why m_path
        // and the draw tests are left out.
        Position child = pos;
        const Outcome o = child.play(list.turns[i]);
        int v;
        if (o != Outcome::None)
            v = scoreOutcome(o, ply);
        else if (Endgame::covers(child))
            v = endgameReady() ? -endgameScore(child, ply + 1) : 0;
        else
            v = -quiesce(child, -beta, -alpha, ply + 1, qply + 1);
        // The 0 handed up by an interrupted child is no score and must not reach best.
        if (stopped())
            return 0;
        if (v > best) {
            best = v;
            if (v > alpha) {
                alpha = v;
                if (v >= beta)
                    break;
            }
        }
    }
    return best;
}

// A negamax search that may return a value outside alpha and beta. The last entry of m_path must
// be the key of pos, and the result means nothing once stopped() is true.
int MorrisSearcher::search(const Position &pos, int depth, int alpha, int beta, int ply,
                           int noProgress)
{
    if (depth <= 0)
        return quiesce(pos, alpha, beta, ply, 0);
    if (tick())
        return 0;
    if (ply >= MaxPly)
        return evaluate(pos);

    const int alphaIn = alpha;
    Turn ttTurn;
    // The stored turn helps the ordering even when the entry is too shallow to use its score. The
    // score is turned back into a distance from the root, undoing the shift made in store().
    if (const Entry *e = probe(pos.key)) {
        ttTurn = Turn::unpack(e->turn);
        int v = e->value;
        if (v >= WinBound)
            v -= ply;
        else if (v <= -WinBound)
            v += ply;
        // Scores are reused only in null windows; wider windows are searched out. With a window of
        // 99 to 100, a Lower entry of 120 returns at once, while an Upper entry of 120 proves
        // nothing.
        if (e->depth >= depth && beta - alpha == 1) {
            if (e->bound == Exact || (e->bound == Lower && v >= beta)
                || (e->bound == Upper && v <= alpha))
                return v;
        }
    }

    TurnList list;
    pos.generate(list);
    if (list.size == 0)
        return -(WinScore - ply); // cannot happen under the rules; a loss keeps it safe
    int scores[MaxTurns];
    order(pos, list, scores, ttTurn, ply);

    int best = -Infinity;
    Turn bestTurn = list.turns[0];
    for (int i = 0; i < list.size; ++i) {
        pickBest(list, scores, i);
        const Turn t = list.turns[i];
        Position child = pos;
        const Outcome o = child.play(t);
        int v;
        if (o != Outcome::None) {
            v = scoreOutcome(o, ply);
        } else {
            const int childProgress = t.capture >= 0 ? 0 : noProgress + 1;
            // repeated() expects the child's key as the last entry. Both draw tests come before
            // the endgame table, which is asked about the position without its history.
            m_path.push_back(child.key);
            if (childProgress >= NoProgressPlyLimit || repeated(child.key, childProgress)) {
                v = 0;
            } else if (Endgame::covers(child)) {
                v = endgameReady() ? -endgameScore(child, ply + 1) : 0;
            } else if (i == 0) {
                v = -search(child, depth - 1, -beta, -alpha, ply + 1, childProgress);
            } else {
                // Later turns only have to be shown no better than alpha. With alpha 20 and beta
                // 80 the window is 20 to 21; a result of 35 calls for the full search below, while
                // 95 is a cutoff as it stands.
                v = -search(child, depth - 1, -alpha - 1, -alpha, ply + 1, childProgress);
                if (v > alpha && v < beta && !stopped())
                    v = -search(child, depth - 1, -beta, -alpha, ply + 1, childProgress);
            }
            m_path.pop_back();
        }
        // Tested after the pop, so m_path is balanced again however the search ends.
        if (stopped())
            return 0;
        if (v > best) {
            best = v;
            bestTurn = t;
            if (v > alpha) {
                alpha = v;
                if (v >= beta) {
                    // Captures already stand ahead of quiet turns in order(), so only quiet turns
                    // are remembered. The newest killer takes the first slot, and the test keeps
                    // both slots from holding the same turn.
                    if (t.capture < 0 && ply < MaxPly) {
                        if (!(t == m_killers[ply][0])) {
                            m_killers[ply][1] = m_killers[ply][0];
                            m_killers[ply][0] = t;
                        }
                        if (t.to >= 0) {
                            int &h = m_history[t.from + 1][t.to];
                            // Deeper cutoffs count for more: depth 6 adds 36. The cap keeps
                            // history below the killer bonus.
                            h = std::min(h + depth * depth, 1 << 18);
                        }
                    }
                    break;
                }
            }
        }
    }
    // Compared with the alpha the node was entered with, since alpha itself has risen to best by
    // now.
    const int bound = best >= beta ? Lower : best > alphaIn ? Exact : Upper;
    store(pos.key, best, depth, bound, bestTurn, ply);
    return best;
}

Search::Result<Turn> MorrisSearcher::run(const Position &root,
                                         const std::vector<std::uint64_t> &earlier,
                                         int noProgress, const Search::Limits &limits,
                                         const std::atomic<bool> *stop, int maxDepth)
{
    Search::Budget budget(limits, stop);
    m_budget = &budget;
    m_cancelled = false;
    Search::Result<Turn> result;

    TurnList list;
    root.generate(list);
    if (list.size == 0)
        return result;
    int scores[MaxTurns];
    // Bytes of 0xff read as -1 in each field, which is the empty Turn.
    std::memset(m_killers, 0xff, sizeof m_killers);
    std::memset(m_history, 0, sizeof m_history);
    order(root, list, scores, Turn{}, 0);
    // The root list is sorted in full because the loops below walk it by index.
    for (int i = 0; i < list.size; ++i)
        pickBest(list, scores, i);
    // A playable turn is in place before any searching, so a budget that is already spent still
    // yields a move.
    result.move = list.turns[0];
    result.found = true;
    if (budget.exhausted()) {
        result.nodes = budget.nodes();
        result.millis = budget.elapsedMillis();
        m_budget = nullptr;
        return result;
    }

    if (!m_table.allocated()) {
        // The largest power of two that fits: 64 megabytes of 16-byte entries give 4194304.
        std::size_t entries = 1;
        while (entries * 2 * sizeof(Entry) <= std::size_t(m_tableMegabytes) << 20)
            entries *= 2;
        m_table.allocate(entries);
    }
    // Age 0 marks empty slots. When the counter wraps the table is cleared, or entries written 255
    // runs ago would pass for current ones.
    if (++m_age == 0) {
        m_table.clear();
        m_age = 1;
    }
    // Few pieces left: the three-against-three table may soon be needed.
    if (root.count(0) + root.inHand[0] + root.count(1) + root.inHand[1] <= 11)
        Endgame::prepare();
    m_path.assign(earlier.begin(), earlier.end());
    m_rootIndex = int(m_path.size());
    m_path.push_back(root.key);

    // Scores of the root turns from the last finished iteration, for ordering.
    std::vector<int> rootScores(std::size_t(list.size), 0);
    // Keeps the nominal depth below MaxPly, the size of the killer table.
    const int lastDepth = maxDepth > 0 ? std::min(maxDepth, MaxPly - 1) : MaxPly - 1;
    for (int depth = 1; depth <= lastDepth; ++depth) {
        int alpha = -Infinity;
        int best = -Infinity;
        int bestIndex = -1;
        for (int i = 0; i < list.size; ++i) {
            const Turn t = list.turns[i];
            Position child = root;
            const Outcome o = child.play(t);
            int v;
            if (o != Outcome::None) {
                v = scoreOutcome(o, 0);
            } else {
                const int childProgress = t.capture >= 0 ? 0 : noProgress + 1;
                m_path.push_back(child.key);
                if (childProgress >= NoProgressPlyLimit || repeated(child.key, childProgress)) {
                    v = 0;
                } else if (Endgame::covers(child)) {
                    v = endgameReady() ? -endgameScore(child, 1) : 0;
                } else if (i == 0) {
                    v = -search(child, depth - 1, -Infinity, -alpha, 1, childProgress);
                } else {
                    v = -search(child, depth - 1, -alpha - 1, -alpha, 1, childProgress);
                    // The root has no upper limit, so each turn that beats alpha is searched again
                    // for its exact score.
                    if (v > alpha && !stopped())
                        v = -search(child, depth - 1, -Infinity, -alpha, 1, childProgress);
                }
                m_path.pop_back();
            }
            if (stopped())
                break;
            rootScores[std::size_t(i)] = v;
            if (v > best) {
                best = v;
                bestIndex = i;
                alpha = std::max(alpha, v);
            }
        }
        // A turn that beat the last iteration's choice before the budget ran
        // out is kept; otherwise the last finished iteration stands.
        if (bestIndex >= 0 && (!stopped() || bestIndex > 0)) {
            result.move = list.turns[bestIndex];
            result.value = best;
        }
        if (stopped())
            break;
        // Counts finished iterations only, even if a partly searched one supplied the move.
        result.depth = depth;
        // Best first, the rest by their scores, for the next iteration.
        std::vector<int> idx(std::size_t(list.size));
        for (int i = 0; i < list.size; ++i)
            idx[std::size_t(i)] = i;
        // Scores of turns that failed their null window are only upper bounds, good enough for
        // ordering but not for comparing turns exactly.
        std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) {
            if (a == bestIndex || b == bestIndex)
                return a == bestIndex && b != bestIndex;
            return rootScores[std::size_t(a)] > rootScores[std::size_t(b)];
        });
        TurnList sorted;
        for (int i : idx)
            sorted.push(list.turns[i]);
        list = sorted;
        // A forced result, or a root with a single turn, ends the deepening.
        if (std::abs(best) >= WinBound || list.size == 1)
            break;
        // The next depth usually costs more than the last, so none is started once over 0.4 of the
        // clock is gone.
        if (budget.exhausted() || budget.clockShare() > 0.4)
            break;
    }
    result.nodes = budget.nodes();
    result.millis = budget.elapsedMillis();
    m_budget = nullptr;
    return result;
}

} // namespace Melvara::Morris
