// Timings of the Reversi computer player and of the engine's hot operations.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <utility>

#include "reversi/reversiai.h"
#include "reversi/reversigame.h"

namespace {

using namespace Melvara::Reversi;

using MoveSeq = std::initializer_list<std::pair<int, int>>;

// Early: ten plies in, Black to move.
const MoveSeq Opening = {{4, 5}, {5, 5}, {5, 4}, {3, 5}, {3, 6}, {5, 3}, {4, 2}, {5, 2}, {6, 3},
                         {4, 6}};

// Busy middle game: 25 plies in, White to move with many replies.
const MoveSeq Middle = {{5, 4}, {3, 5}, {2, 5}, {5, 3}, {3, 6}, {5, 5}, {3, 2}, {2, 3}, {5, 2},
                        {3, 1}, {4, 5}, {2, 6}, {5, 6}, {6, 6}, {1, 6}, {6, 3}, {4, 2}, {1, 7},
                        {7, 7}, {4, 1}, {7, 3}, {0, 7}, {2, 4}, {6, 5}, {1, 4}};

// Late: 43 plies in, White to move.
const MoveSeq Late = {{2, 3}, {2, 4}, {1, 5}, {4, 2}, {5, 4}, {4, 5}, {5, 1}, {1, 4}, {3, 2},
                      {2, 2}, {3, 5}, {1, 6}, {5, 5}, {5, 2}, {5, 3}, {5, 6}, {2, 5}, {4, 6},
                      {0, 7}, {2, 6}, {0, 5}, {3, 6}, {0, 4}, {6, 2}, {6, 3}, {6, 5}, {7, 5},
                      {4, 0}, {2, 1}, {1, 2}, {1, 1}, {3, 0}, {4, 1}, {7, 4}, {7, 2}, {6, 4},
                      {2, 0}, {0, 0}, {0, 2}, {7, 6}, {4, 7}, {7, 1}, {7, 3}};

// Replays the moves; false, with the benchmark marked as failed, when one of
// them is refused.
bool replay(const MoveSeq &moves, ReversiGame &game, benchmark::State &state)
{
    game.reset(0, 1);
    for (const auto &m : moves) {
        if (!game.makeMove(m.first, m.second)) {
            state.SkipWithError("move list refused");
            return false;
        }
    }
    return true;
}

void BM_Reversi_ComputerMove(benchmark::State &state, int difficulty, const MoveSeq &moves)
{
    ReversiGame game;
    if (!replay(moves, game, state))
        return;
    ReversiAI ai;
    ai.difficulty = difficulty;
    for (auto _ : state) {
        ReversiMoveChoice choice = ai.bestMove(game.board(), game.currentPlayer());
        benchmark::DoNotOptimize(choice);
    }
}

BENCHMARK_CAPTURE(BM_Reversi_ComputerMove, easy_opening, 0, Opening)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Reversi_ComputerMove, easy_middle, 0, Middle)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Reversi_ComputerMove, easy_late, 0, Late)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Reversi_ComputerMove, medium_opening, 1, Opening)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Reversi_ComputerMove, medium_middle, 1, Middle)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Reversi_ComputerMove, medium_late, 1, Late)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Reversi_ComputerMove, expert_opening, 2, Opening)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Reversi_ComputerMove, expert_middle, 2, Middle)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Reversi_ComputerMove, expert_late, 2, Late)->Unit(benchmark::kMicrosecond);

void BM_Reversi_LegalMoves(benchmark::State &state)
{
    ReversiGame game;
    if (!replay(Middle, game, state))
        return;
    for (auto _ : state) {
        MoveList moves = legalMoves(game.board(), game.currentPlayer());
        benchmark::DoNotOptimize(moves);
    }
}
BENCHMARK(BM_Reversi_LegalMoves);

void BM_Reversi_IsLegalMoveAllSquares(benchmark::State &state)
{
    ReversiGame game;
    if (!replay(Middle, game, state))
        return;
    for (auto _ : state) {
        int legal = 0;
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                legal += isLegalMove(game.board(), r, c, game.currentPlayer());
        benchmark::DoNotOptimize(legal);
    }
}
BENCHMARK(BM_Reversi_IsLegalMoveAllSquares);

void BM_Reversi_ApplyMove(benchmark::State &state)
{
    ReversiGame game;
    if (!replay(Middle, game, state))
        return;
    const Position m = legalMoves(game.board(), game.currentPlayer()).front();
    for (auto _ : state) {
        ReversiBoard copy = game.board();
        benchmark::DoNotOptimize(applyMove(copy, m.row, m.column, game.currentPlayer()));
    }
}
BENCHMARK(BM_Reversi_ApplyMove);

void BM_Reversi_IsGameOver(benchmark::State &state)
{
    ReversiGame game;
    if (!replay(Late, game, state))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(isGameOver(game.board()));
}
BENCHMARK(BM_Reversi_IsGameOver);

void BM_Reversi_Evaluate(benchmark::State &state)
{
    ReversiGame game;
    if (!replay(Middle, game, state))
        return;
    ReversiAI ai;
    for (auto _ : state)
        benchmark::DoNotOptimize(ai.evaluate(game.board(), 2));
}
BENCHMARK(BM_Reversi_Evaluate);

// One applied move and its undo through the game object, snapshot included.
void BM_Reversi_MakeMoveAndUndo(benchmark::State &state)
{
    ReversiGame game;
    if (!replay(Middle, game, state))
        return;
    const Position m = legalMoves(game.board(), game.currentPlayer()).front();
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.makeMove(m.row, m.column));
        game.undo();
    }
}
BENCHMARK(BM_Reversi_MakeMoveAndUndo);

} // namespace
