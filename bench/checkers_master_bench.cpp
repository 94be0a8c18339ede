// Speed of the Checkers Master search: its fixed-depth signature, nodes per
// second on three positions (the opening, a crowded middle game, a king
// ending) each searched to a fixed node count, and the raw generator.
#include <benchmark/benchmark.h>

#include "checkers/checkersmaster.h"
#include "checkers/checkersmasterbench.h"
#include "checkers/checkersposition.h"

using namespace Melvara;
using namespace Melvara::Checkers;

namespace {

CheckersBoard picture(const char *const rows[8])
{
    CheckersBoard b;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const char ch = rows[r][c];
            if (ch != '.')
                b.cells[r][c] = Piece{ch == 'w' || ch == 'W' ? 1 : 2, ch == 'W' || ch == 'B' ? 1 : 0};
        }
    return b;
}

CheckersGame masterPosition(int which)
{
    static const char *const middle[8] = {".b.b.b.b", "b.b...b.", ".b.b.b.b", "..b.....",
                                          "...w.w..", "....w.w.", ".w.w.w.w", "w.w.w.w."};
    static const char *const ending[8] = {"........", "..b.....", "...B....", "........",
                                          ".....W..", "..w.....", "...W....", "........"};
    CheckersGame g;
    if (which == 1)
        g.setPosition(picture(middle), 2);
    else if (which == 2)
        g.setPosition(picture(ending), 1);
    return g;
}

const char *masterPositionName(int which)
{
    return which == 0 ? "opening" : which == 1 ? "middle" : "ending";
}

void BM_CheckersMaster_Search(benchmark::State &state)
{
    const CheckersGame g = masterPosition(int(state.range(0)));
    Search::Limits limits;
    limits.millis = 0;
    limits.nodes = 300000;
    CheckersMaster master;
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        const auto r = master.search(g, limits);
        nodes += r.nodes;
        benchmark::DoNotOptimize(r.move);
    }
    state.counters["nodes/s"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
    state.SetLabel(masterPositionName(int(state.range(0))));
}

void BM_CheckersMaster_Generate(benchmark::State &state)
{
    const CheckersGame g = masterPosition(int(state.range(0)));
    const BitPosition pos = BitPosition::fromBoard(g.board(), g.currentPlayer());
    BitMoveList list;
    for (auto _ : state) {
        generateMoves(pos, list);
        benchmark::DoNotOptimize(list.size);
    }
    state.SetLabel(masterPositionName(int(state.range(0))));
}

// The fixed-depth fingerprint of the search: its node total (pinned by a
// test) and its speed.
void BM_CheckersMaster_Signature(benchmark::State &state)
{
    std::uint64_t nodes = 0;
    MasterBench bench;
    for (auto _ : state) {
        bench = runMasterBench();
        nodes += bench.nodes;
    }
    state.counters["signature"] = double(bench.nodes);
    state.counters["nodes/s"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_CheckersMaster_Signature)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckersMaster_Search)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckersMaster_Generate)->DenseRange(0, 2);
