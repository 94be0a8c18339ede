// Speed of the Connect Four and Reversi Master searches: each runs its fixed
// bench set (the node count a test pins) and reports nodes per second.
#include <benchmark/benchmark.h>

#include "connectfour/connectfourbench.h"
#include "reversi/reversibench.h"

namespace {

template <std::uint64_t (*Bench)()>
void nodesPerSecond(benchmark::State &state)
{
    std::uint64_t nodes = 0;
    for (auto _ : state)
        nodes += Bench();
    state.counters["nodes"] = double(nodes) / double(state.iterations());
    state.counters["nodes/s"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(nodesPerSecond<Melvara::ConnectFour::connectFourBenchNodes>)
    ->Name("ConnectFourMaster/solverBench")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(nodesPerSecond<Melvara::Reversi::reversiBenchNodes>)
    ->Name("ReversiMaster/searchBench")
    ->Unit(benchmark::kMillisecond);
