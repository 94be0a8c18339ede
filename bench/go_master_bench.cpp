#include <benchmark/benchmark.h>

#include "go/gofastboard.h"
#include "go/gomaster.h"
#include "go/gopolicy.h"

using namespace Melvara;
using namespace Melvara::Go;

namespace {

// The empty board and a middle game reached by these moves.
const Point MiddleGame[] = {
    {4, 4}, {2, 6}, {6, 3}, {6, 6}, {2, 3}, {3, 6}, {5, 6}, {5, 7}, {4, 6}, {4, 7},
    {6, 5}, {7, 6}, {3, 5}, {2, 5}, {7, 5}, {8, 6}, {2, 2}, {1, 4}, {1, 3}, {3, 4},
};

GoGame position(int index)
{
    GoGame game;
    if (index == 1) {
        for (const Point &p : MiddleGame)
            game.playMove(p);
    }
    return game;
}

// Whole playouts (policy moves to two passes, then the area count) from a
// copy of the position: the figure the search's speed rests on.
void BM_Go_Playouts(benchmark::State &state)
{
    const GoGame game = position(int(state.range(0)));
    FastBoard root;
    root.setup(game);
    Playout playout(1);
    std::int16_t moves[Playout::MaxLength + 8];
    FastBoard board;
    for (auto _ : state) {
        board = root;
        int count = 0;
        playout.run(board, moves, count, Playout::MaxLength);
        benchmark::DoNotOptimize(board.areaDifference());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Go_Playouts)->ArgName("position")->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// A whole search of a fixed number of playouts (tree, priors, RAVE updates
// included); items per second are playouts per second.
void BM_Go_MasterSearch(benchmark::State &state)
{
    const GoGame game = position(int(state.range(0)));
    Search::Limits limits;
    limits.millis = 0;
    limits.nodes = 5000;
    limits.seed = 3;
    std::uint64_t playouts = 0;
    for (auto _ : state) {
        GoMaster master;
        const auto r = master.search(game, limits);
        playouts += r.nodes;
        benchmark::DoNotOptimize(r.move);
    }
    state.SetItemsProcessed(std::int64_t(playouts));
}
BENCHMARK(BM_Go_MasterSearch)->ArgName("position")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

} // namespace
