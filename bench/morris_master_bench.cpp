// Speed of the Morris Master search: nodes per second on a few positions at
// a fixed node budget, and the endgame table's solve.
#include <benchmark/benchmark.h>

#include "morris/morrisendgame.h"
#include "morris/morrisgame.h"
#include "morris/morrismaster.h"

using namespace Melvara;
using namespace Melvara::Morris;

namespace {

MorrisBoard boardOf(const char *text)
{
    MorrisBoard b{};
    int i = 0;
    for (const char *c = text; *c && i < PointCount; ++c) {
        if (*c == '|')
            continue;
        b[static_cast<std::size_t>(i++)] = *c == 'W' ? 1 : *c == 'B' ? 2 : 0;
    }
    return b;
}

struct Case
{
    const char *board;
    int player;
    int whiteInHand;
    int blackInHand;
};

// Opening, placing with threats about, moving with nine a side, late moving.
constexpr Case cases[] = {
    {"........|........|........", 1, 9, 9},
    {"W...W.B.|.B.W.B..|..W.....", 2, 5, 5},
    {"WBWBW.B.|BW.WB.WB|.BW.BW.W", 1, 0, 0},
    {"WB.W.BB.|....W..B|..W.B...", 2, 0, 0},
};

void searchCase(benchmark::State &state)
{
    const Case &c = cases[state.range(0)];
    MorrisGame g;
    g.setPosition(boardOf(c.board), c.player, c.whiteInHand, c.blackInHand);
    MorrisMaster master(16);
    Search::Limits limits;
    limits.millis = 0;
    limits.nodes = 200000;
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        const Search::Result<MorrisTurn> r = master.search(g, limits);
        nodes += r.nodes;
        benchmark::DoNotOptimize(r.move);
    }
    state.counters["nodes/s"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
}

} // namespace

// First, and once per process: the table is kept for the run, so the
// searches below find it ready.
static void BM_MorrisMaster_EndgameTable(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Endgame::probe(Mask(7), Mask(7 << 8)));
}
BENCHMARK(BM_MorrisMaster_EndgameTable)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_MorrisMaster_Search(benchmark::State &state)
{
    searchCase(state);
}
BENCHMARK(BM_MorrisMaster_Search)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
