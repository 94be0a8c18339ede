// SPDX-License-Identifier: GPL-3.0-or-later
#include "quoridor/quoridormaster.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>

namespace Melvara::Quoridor {

using namespace Fast;

namespace {

constexpr std::size_t TableSize = std::size_t(1) << 20; // 16 MB
enum Bound : std::uint8_t { Exact = 1, Lower = 2, Upper = 3 };
constexpr int Infinity = 32000;
constexpr int MaxMoves = 8 + 128;

// Evaluation weights, in steps of the race (Step = 100).
constexpr int WallInHand = 170;      // each wall held: a wall must gain two steps
constexpr int LastWalls = 80;        // more for each of the last two: the end needs them
constexpr int Tempo = 50;            // the side to move is half a step ahead
constexpr int SureRace = 5000;       // no wall left that could change the race

bool onGoal(int who, int square)
{
    return who == 0 ? square < Side : square >= SquareCount - Side;
}

int toTable(int v, int ply)
{
    return v > QuoridorMaster::Win - 500 ? v + ply : v < -QuoridorMaster::Win + 500 ? v - ply : v;
}

int fromTable(int v, int ply)
{
    return v > QuoridorMaster::Win - 500 ? v - ply : v < -QuoridorMaster::Win + 500 ? v + ply : v;
}

} // namespace

int QuoridorMaster::evaluate(const Board &b, const int dist[2])
{
    const int me = b.side;
    const int op = 1 - me;
    const int dm = dist[me];
    const int dop = dist[op];
    const int wm = b.wallsLeft[me];
    const int wo = b.wallsLeft[op];
    const int race = Step * (dop - dm);
    // With no wall left on the other side, my path is fixed: if I am not
    // behind (I move first), the race is won; with no walls at all, it is
    // decided either way.
    if (wo == 0 && dm <= dop)
        return SureRace + race;
    if (wm == 0 && wo == 0)
        return race + Tempo > 0 ? SureRace + race : -SureRace + race;
    if (wm == 0 && dop < dm)
        return -SureRace + race;
    auto held = [](int w) { return w * WallInHand + std::min(w, 2) * LastWalls; };
    return race + Tempo + held(wm) - held(wo);
}

void QuoridorMaster::make(Action m)
{
    Board &b = m_board;
    const Keys &k = keys();
    const int me = b.side;
    if (isWall(m)) {
        b.addWall(wallOrientation(m), wallAnchor(m));
        b.key ^= k.walls[me][b.wallsLeft[me]] ^ k.walls[me][b.wallsLeft[me] - 1];
        --b.wallsLeft[me];
    } else {
        b.key ^= k.pawn[me][b.pawn[me]] ^ k.pawn[me][m];
        b.pawn[me] = m;
    }
    b.side = 1 - me;
    b.key ^= k.side;
}

void QuoridorMaster::unmake(Action m, int from)
{
    Board &b = m_board;
    const Keys &k = keys();
    b.side = 1 - b.side;
    b.key ^= k.side;
    const int me = b.side;
    if (isWall(m)) {
        b.key ^= k.walls[me][b.wallsLeft[me]] ^ k.walls[me][b.wallsLeft[me] + 1];
        ++b.wallsLeft[me];
        b.removeWall(wallOrientation(m), wallAnchor(m));
    } else {
        b.key ^= k.pawn[me][b.pawn[me]] ^ k.pawn[me][from];
        b.pawn[me] = from;
    }
}

int QuoridorMaster::children(bool root, const int dist[2], Action ttMove, Scored *out)
{
    Board &b = m_board;
    const int me = b.side;
    const int op = 1 - me;
    int n = 0;
    auto score = [&](Scored &s) {
        s.order = -evaluate(b, s.dist) * 64 + std::min(m_history[s.move], 63);
        if (s.move == ttMove)
            s.order = Infinity * 64 + 64;
    };

    int targets[8];
    const int from = b.pawn[me];
    const int k = b.pawnMoves(me, targets);
    for (int i = 0; i < k; ++i) {
        if (onGoal(me, targets[i])) {
            out[0] = Scored{Action(targets[i]), Infinity * 64, {0, 0}};
            return 1;
        }
    }
    for (int i = 0; i < k; ++i) {
        Scored &s = out[n++];
        s.move = Action(targets[i]);
        make(s.move);
        s.dist[me] = b.distance(me);
        s.dist[op] = dist[op];
        score(s);
        unmake(s.move, from);
    }

    if (b.wallsLeft[me] > 0) {
        std::uint64_t mine[2] = {0, 0};
        std::uint64_t theirs[2] = {0, 0};
        b.pathWalls(me, mine);
        b.pathWalls(op, theirs);
        std::uint64_t cand[2] = {theirs[0], theirs[1]};
        if (root && k == 0) {
            // Boxed in by walls and the other pawn: any wall will do to play on.
            cand[0] = cand[1] = ~std::uint64_t(0);
        } else if (root) {
            cand[0] |= mine[0];
            cand[1] |= mine[1];
            // The slots around both pawns.
            for (int who = 0; who < 2; ++who) {
                const int r = b.pawn[who] / Side;
                const int c = b.pawn[who] % Side;
                for (int wr = std::max(0, r - 1); wr <= std::min(7, r); ++wr)
                    for (int wc = std::max(0, c - 1); wc <= std::min(7, c); ++wc)
                        cand[0] |= cand[1] |= std::uint64_t(1) << (wr * 8 + wc);
            }
        }
        for (int o = 0; o < 2; ++o) {
            for (std::uint64_t w = cand[o]; w; w &= w - 1) {
                const int a = __builtin_ctzll(w);
                if (!b.slotFree(o, a))
                    continue;
                Scored &s = out[n];
                s.move = wallMove(o, a);
                make(s.move);
                // A wall off every shortest path of a player leaves that path as it was.
                s.dist[op] = theirs[o] >> a & 1 ? b.distance(op) : dist[op];
                s.dist[me] = mine[o] >> a & 1 ? b.distance(me) : dist[me];
                if (s.dist[op] >= 0 && s.dist[me] >= 0) {
                    score(s);
                    ++n;
                }
                unmake(s.move, 0);
            }
        }
    }
    std::stable_sort(out, out + n, [](const Scored &x, const Scored &y) { return x.order > y.order; });
    return n;
}

int QuoridorMaster::negamax(int depth, int ply, int alpha, int beta, const int dist[2])
{
    if (m_budget->tick())
        return 0;
    Board &b = m_board;
    if (depth <= 0)
        return evaluate(b, dist);

    Entry &e = m_table[b.key];
    Action ttMove = NoMove;
    if (e.key == b.key && e.generation == m_generation) {
        ttMove = e.move;
        if (e.depth >= depth) {
            const int v = fromTable(e.value, ply);
            if (e.bound == Exact || (e.bound == Lower && v >= beta) || (e.bound == Upper && v <= alpha))
                return v;
        }
    }

    Scored moves[MaxMoves];
    const int n = children(false, dist, ttMove, moves);
    if (n == 0) {
        // Nothing to play: the turn passes.
        b.side = 1 - b.side;
        b.key ^= keys().side;
        const int v = -negamax(depth - 1, ply + 1, -beta, -alpha, dist);
        b.side = 1 - b.side;
        b.key ^= keys().side;
        return v;
    }
    const int me = b.side;
    if (!isWall(moves[0].move) && onGoal(me, moves[0].move))
        return Win - ply - 1;

    const int alpha0 = alpha;
    int best = -Infinity;
    Action bestMove = moves[0].move;
    const int from = b.pawn[me];
    for (int i = 0; i < n; ++i) {
        const Scored &s = moves[i];
        make(s.move);
        int v;
        if (i == 0) {
            v = -negamax(depth - 1, ply + 1, -beta, -alpha, s.dist);
        } else {
            v = -negamax(depth - 1, ply + 1, -alpha - 1, -alpha, s.dist);
            if (v > alpha && v < beta && !m_budget->stopped())
                v = -negamax(depth - 1, ply + 1, -beta, -alpha, s.dist);
        }
        unmake(s.move, from);
        if (m_budget->stopped())
            return 0;
        if (v > best) {
            best = v;
            bestMove = s.move;
            if (v > alpha) {
                alpha = v;
                if (alpha >= beta) {
                    m_history[s.move] += depth * depth;
                    break;
                }
            }
        }
    }
    e.key = b.key;
    e.generation = m_generation;
    e.value = std::int16_t(toTable(best, ply));
    e.move = bestMove;
    e.depth = std::int8_t(depth);
    e.bound = best <= alpha0 ? Upper : best >= beta ? Lower : Exact;
    return best;
}

Search::Result<QuoridorMaster::Move> QuoridorMaster::search(const QuoridorGame &game,
                                                            const Search::Limits &limits,
                                                            const std::atomic<bool> *stop)
{
    if (game.isGameOver()) {
        Search::Result<Move> r;
        r.move.kind = QuoridorAIMove::None;
        return r;
    }
    return search(game.board(), game.currentPlayer(), game.wallsLeft(1), game.wallsLeft(2), limits,
                  stop);
}

Search::Result<QuoridorMaster::Move> QuoridorMaster::search(const QuoridorBoard &board, int player,
                                                            int wallsLeft1, int wallsLeft2,
                                                            const Search::Limits &limits,
                                                            const std::atomic<bool> *stop)
{
    Search::Budget budget(limits, stop);
    Search::Result<Move> r;
    r.move.kind = QuoridorAIMove::None;
    m_board = Board::from(board, wallsLeft1, wallsLeft2, player);
    const int dist[2] = {m_board.distance(0), m_board.distance(1)};
    if (dist[0] <= 0 || dist[1] <= 0)
        return r; // over already, or not a position of the game

    // An all-zero entry has generation 0, which no search uses.
    m_table.allocate(TableSize);
    if (++m_generation == 0) {
        m_table.clear();
        m_generation = 1;
    }
    m_history.assign(256, 0);
    m_budget = &budget;

    // Cancelled before it began: the first pawn step is the answer.
    int targets[8];
    if (budget.exhausted() && m_board.pawnMoves(m_board.side, targets) > 0) {
        r.move = toAIMove(Action(targets[0]));
        r.found = true;
        r.millis = budget.elapsedMillis();
        m_budget = nullptr;
        return r;
    }

    Scored moves[MaxMoves];
    int n = children(true, dist, NoMove, moves);
    if (n == 0) {
        m_budget = nullptr;
        return r;
    }
    // The seed picks among moves the ordering ranks alike, so games vary.
    {
        std::mt19937_64 rng(limits.seed);
        for (int i = n - 1; i > 0; --i) {
            std::uniform_int_distribution<int> pick(0, i);
            std::swap(moves[i], moves[pick(rng)]);
        }
        std::stable_sort(moves, moves + n, [](const Scored &x, const Scored &y) { return x.order > y.order; });
    }

    const int me = m_board.side;
    Action bestMove = moves[0].move;
    int bestValue = Win - 1;
    if (!(n == 1 && !isWall(bestMove) && onGoal(me, bestMove))) {
        const int from = m_board.pawn[me];
        // Cancelled before it began: the first move in order is the answer.
        for (int depth = 1; depth < 64 && !budget.exhausted(); ++depth) {
            int alpha = -Infinity;
            int iterBest = -1;
            int iterValue = -Infinity;
            for (int i = 0; i < n; ++i) {
                const Scored &s = moves[i];
                make(s.move);
                int v;
                if (i == 0) {
                    v = -negamax(depth - 1, 1, -Infinity, -alpha, s.dist);
                } else {
                    v = -negamax(depth - 1, 1, -alpha - 1, -alpha, s.dist);
                    if (v > alpha && !budget.stopped())
                        v = -negamax(depth - 1, 1, -Infinity, -alpha, s.dist);
                }
                unmake(s.move, from);
                if (budget.stopped())
                    break;
                if (v > iterValue) {
                    iterValue = v;
                    iterBest = i;
                    alpha = std::max(alpha, v);
                }
            }
            if (budget.stopped()) {
                // A cut iteration still counts once the last best move, searched
                // first, is done: whatever beat it since is better at this depth.
                if (iterBest >= 0 && (r.depth == 0 || moves[iterBest].move != bestMove)) {
                    bestMove = moves[iterBest].move;
                    bestValue = iterValue;
                }
                break;
            }
            bestMove = moves[iterBest].move;
            bestValue = iterValue;
            r.depth = depth;
            std::rotate(moves, moves + iterBest, moves + iterBest + 1);
            if (std::abs(bestValue) > QuoridorMaster::Win - 500 || budget.exhausted())
                break;
            if (limits.millis > 0 && budget.clockShare() > 0.3)
                break;
        }
    }

    r.move = toAIMove(bestMove);
    r.found = true;
    r.value = bestValue;
    r.nodes = budget.nodes();
    r.millis = budget.elapsedMillis();
    m_budget = nullptr;
    return r;
}

} // namespace Melvara::Quoridor
