// Search speed of the Quoridor and Dots and Boxes Masters, in nodes per
// second (items/s), on fixed positions and a fixed node budget.
#include <benchmark/benchmark.h>

#include <random>

#include "dotsandboxes/dotsandboxeschains.h"
#include "dotsandboxes/dotsandboxesmaster.h"
#include "quoridor/quoridormaster.h"

namespace {

Melvara::Search::Limits nodeLimit(std::uint64_t n)
{
    Melvara::Search::Limits l;
    l.millis = 0;
    l.nodes = n;
    return l;
}

// Seeded play: pawn steps with a wall one move in three.
Melvara::Quoridor::QuoridorGame quoridorPosition(int plies)
{
    using namespace Melvara::Quoridor;
    std::mt19937 rng(7);
    QuoridorGame g;
    g.reset(0, 2);
    for (int i = 0; i < plies && !g.isGameOver(); ++i) {
        if (rng() % 3 == 0 && g.placeWall({int(rng() % 8), int(rng() % 8), int(rng() % 2)}))
            continue;
        const QList<Position> moves = g.board().legalPawnMoves(g.currentPlayer());
        g.movePawn(moves.at(int(rng() % moves.size())));
    }
    return g;
}

Melvara::DotsAndBoxes::DotsAndBoxesGame dotsPosition(int free, bool extraTurn = false, unsigned seed = 7)
{
    using namespace Melvara::DotsAndBoxes;
    std::mt19937 rng(seed);
    DotsAndBoxesGame g;
    g.reset(0, 2);
    if (extraTurn)
        g.setRules(Rules::ExtraTurn);
    while (g.board().freeEdges().size() > free) {
        QVector<Edge> safe;
        for (const Edge &e : g.board().freeEdges())
            if (!g.board().givesThirdSide(e))
                safe << e;
        const QVector<Edge> from = safe.isEmpty() ? g.board().freeEdges() : safe;
        g.makeMove(from.at(int(rng() % from.size())));
    }
    return g;
}

void BM_Quoridor_Master(benchmark::State &state)
{
    const auto g = quoridorPosition(int(state.range(0)));
    Melvara::Quoridor::QuoridorMaster master;
    std::uint64_t nodes = 0;
    for (auto _ : state)
        nodes += master.search(g, nodeLimit(200000)).nodes;
    state.SetItemsProcessed(std::int64_t(nodes));
}
BENCHMARK(BM_Quoridor_Master)->Arg(4)->Arg(20)->Arg(36)->Unit(benchmark::kMillisecond);

void BM_DotsAndBoxes_Master(benchmark::State &state)
{
    const auto g = dotsPosition(int(state.range(0)));
    Melvara::DotsAndBoxes::DotsAndBoxesMaster master;
    std::uint64_t nodes = 0;
    for (auto _ : state)
        nodes += master.search(g, nodeLimit(400000)).nodes;
    state.SetItemsProcessed(std::int64_t(nodes));
}
BENCHMARK(BM_DotsAndBoxes_Master)->Arg(36)->Arg(26)->Arg(18)->Unit(benchmark::kMillisecond);

// The exact search with the extra turn: whole solves of positions from play
// with this many free lines, five seeds each, no node limit.
void BM_DotsAndBoxes_ExtraTurnSolve(benchmark::State &state)
{
    using namespace Melvara::DotsAndBoxes;
    std::vector<Fast::Lines> positions;
    for (unsigned seed = 1; seed <= 5; ++seed)
        positions.push_back(Fast::linesOf(dotsPosition(int(state.range(0)), true, seed).board()));
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        for (Fast::Lines p : positions) {
            ExtraTurnSearch search; // a fresh table: nothing known beforehand
            std::uint64_t n = 0;
            int boxes = 0;
            search.solve(p, nodeLimit(0), boxes, &n);
            benchmark::DoNotOptimize(boxes);
            nodes += n;
        }
    }
    state.SetItemsProcessed(std::int64_t(nodes));
}
BENCHMARK(BM_DotsAndBoxes_ExtraTurnSolve)->DenseRange(16, 32, 2)->Unit(benchmark::kMillisecond);

} // namespace
