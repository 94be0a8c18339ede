#include <benchmark/benchmark.h>

#include <iterator>

#include "go/goai.h"

using namespace Melvara::Go;

namespace {

// One game's moves: the opening is its first stone, the middle game its first
// 40 moves, the late position its first 70 (a board two thirds full with
// long groups and several captures made).
const Point GameMoves[] = {
    {0, 6}, {4, 4}, {3, 5}, {2, 7}, {3, 6}, {3, 4}, {6, 6}, {2, 4}, {6, 5}, {2, 6},
    {5, 5}, {2, 5}, {4, 7}, {4, 3}, {4, 5}, {3, 8}, {4, 6}, {4, 2}, {5, 1}, {3, 2},
    {5, 6}, {8, 1}, {7, 5}, {2, 2}, {3, 0}, {5, 3}, {6, 4}, {6, 7}, {6, 3}, {1, 2},
    {8, 4}, {3, 3}, {6, 2}, {2, 0}, {6, 1}, {2, 3}, {8, 5}, {3, 1}, {5, 4}, {7, 3},
    {4, 1}, {5, 2}, {8, 7}, {1, 1}, {8, 6}, {0, 7}, {5, 7}, {1, 7}, {8, 2}, {1, 3},
    {7, 1}, {2, 8}, {5, 8}, {1, 4}, {7, 4}, {0, 4}, {7, 2}, {0, 5}, {6, 8}, {1, 6},
    {0, 3}, {4, 0}, {7, 7}, {4, 8}, {5, 0}, {1, 0}, {6, 0}, {1, 5}, {8, 0}, {0, 6},
};

const int PositionLengths[] = {1, 40, 70};

// Position 0, 1 or 2; White (the computer) to move in each. False, with the
// benchmark marked as failed, when a listed move is refused.
bool buildPosition(int index, GoGame &game, benchmark::State &state)
{
    game.reset(1, 1, 9);
    const int length = PositionLengths[index];
    for (int i = 0; i < length && i < int(std::size(GameMoves)); ++i) {
        if (!game.playMove(GameMoves[i])) {
            state.SkipWithError("move list refused");
            return false;
        }
    }
    if (game.currentPlayer() == Black)
        game.pass();
    return true;
}

void BM_Go_AIDecision(benchmark::State &state)
{
    GoGame game;
    if (!buildPosition(int(state.range(1)), game, state))
        return;
    GoAI ai;
    ai.reseed(1);
    ai.difficulty = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(ai.bestMove(game, White, game.koPoint()));
}
// Args: difficulty (0 Easy, 1 Medium, 2 Expert), position (0 opening, 1 middle, 2 late).
BENCHMARK(BM_Go_AIDecision)
    ->ArgNames({"level", "position"})
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);

void BM_Go_LegalPoints(benchmark::State &state)
{
    GoGame game;
    if (!buildPosition(int(state.range(0)), game, state))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(GoAI::candidates(game.board(), White, game.koPoint()));
}
BENCHMARK(BM_Go_LegalPoints)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_Go_RankMoves(benchmark::State &state)
{
    GoGame game;
    if (!buildPosition(int(state.range(0)), game, state))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(GoAI::rankMoves(game.board(), White, game.koPoint()));
}
BENCHMARK(BM_Go_RankMoves)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_Go_GroupAt(benchmark::State &state)
{
    GoGame game;
    if (!buildPosition(2, game, state))
        return;
    for (auto _ : state) {
        for (int row = 0; row < 9; ++row) {
            for (int col = 0; col < 9; ++col)
                benchmark::DoNotOptimize(game.board().groupAt(Point{row, col}));
        }
    }
}
BENCHMARK(BM_Go_GroupAt)->Unit(benchmark::kMicrosecond);

void BM_Go_CountTerritory(benchmark::State &state)
{
    GoGame game;
    if (!buildPosition(int(state.range(0)), game, state))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(game.board().countTerritory());
}
BENCHMARK(BM_Go_CountTerritory)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_Go_PlayAndUndo(benchmark::State &state)
{
    // Two-player mode, so an undo takes back exactly the stone just played.
    GoGame game;
    game.reset(0, 1, 9);
    for (int i = 0; i < PositionLengths[1]; ++i) {
        if (!game.playMove(GameMoves[i])) {
            state.SkipWithError("move list refused");
            return;
        }
    }
    const QList<Point> legal = GoAI::candidates(game.board(), game.currentPlayer(), game.koPoint());
    int next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.playMove(legal.at(next)));
        benchmark::DoNotOptimize(game.undo());
        next = (next + 1) % int(legal.size());
    }
}
BENCHMARK(BM_Go_PlayAndUndo)->Unit(benchmark::kMicrosecond);

} // namespace
