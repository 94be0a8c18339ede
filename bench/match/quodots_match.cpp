// Master against Expert, in process, for Quoridor and Dots and Boxes: pairs of
// games from the same random opening with the colours swapped.
// "dots-extra" plays Dots and Boxes with the extra turn for a completed box.
//   melvara_quodots_match quoridor|dots|dots-extra [pairs=10] [millis=1000] [plies=4] [seed=1]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "dotsandboxes/dotsandboxesai.h"
#include "dotsandboxes/dotsandboxesmaster.h"
#include "quoridor/quoridorai.h"
#include "quoridor/quoridormaster.h"

namespace {

using Rng = std::mt19937;
using Clock = std::chrono::steady_clock;

struct Tally
{
    int wins = 0, draws = 0, losses = 0;
    long long moves = 0;
    long long slowest = 0;
    long long over = 0; // Master moves past the budget plus 10%
};

void note(Tally &t, long long ms, long long budget)
{
    ++t.moves;
    t.slowest = std::max(t.slowest, ms);
    if (ms > budget + budget / 10)
        ++t.over;
}

// 1 Master won, 0 draw (only at the ply cap), -1 lost.
int playQuoridor(int masterPlayer, std::uint64_t seed, int plies, long long millis, Tally &t)
{
    using namespace Melvara::Quoridor;
    QuoridorGame g;
    g.reset(0, 2);
    Rng rng{std::uint32_t(seed)};
    for (int i = 0; i < plies && !g.isGameOver(); ++i) {
        const QList<Position> moves = g.board().legalPawnMoves(g.currentPlayer());
        if (moves.isEmpty())
            break;
        g.movePawn(moves.at(int(rng() % std::uint32_t(moves.size()))));
    }
    QuoridorMaster master;
    QuoridorAI expert = QuoridorAI::withOwnGenerator(std::uint32_t(seed * 7 + 3));
    expert.difficulty = 2;
    for (int ply = 0; ply < 400 && !g.isGameOver(); ++ply) {
        QuoridorAIMove m;
        if (g.currentPlayer() == masterPlayer) {
            Melvara::Search::Limits lim;
            lim.millis = millis;
            lim.seed = seed + std::uint64_t(ply);
            // A node budget in place of the clock, so a loaded machine plays as an idle one.
            if (const char *n = std::getenv("MATCH_NODES")) {
                lim.millis = 0;
                lim.nodes = std::strtoull(n, nullptr, 10);
            }
            const auto t0 = Clock::now();
            const auto r = master.search(g, lim);
            note(t, std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count(), millis);
            m = r.move;
            if (std::getenv("MATCH_VERBOSE"))
                std::printf("  depth %d value %d nodes %llu ms %lld kind %d\n", r.depth, r.value,
                            (unsigned long long)r.nodes, (long long)r.millis, int(m.kind));
            if (!r.found)
                m.kind = QuoridorAIMove::None;
        } else {
            m = expert.bestMove(g.board(), g.currentPlayer(), g.wallsLeft(g.currentPlayer()));
        }
        if (std::getenv("MATCH_VERBOSE"))
            std::printf("  %s %s (%d,%d,%d) d1 %d d2 %d walls %d %d\n",
                        g.currentPlayer() == masterPlayer ? "M" : "E",
                        m.kind == QuoridorAIMove::WallMove ? "wall" : "pawn",
                        m.kind == QuoridorAIMove::WallMove ? m.wall.row : m.pawn.row,
                        m.kind == QuoridorAIMove::WallMove ? m.wall.col : m.pawn.col,
                        m.kind == QuoridorAIMove::WallMove ? m.wall.orientation : -1,
                        g.board().shortestPath(1), g.board().shortestPath(2), g.wallsLeft(1),
                        g.wallsLeft(2));
        bool ok = false;
        if (m.kind == QuoridorAIMove::PawnMove)
            ok = g.movePawn(m.pawn);
        else if (m.kind == QuoridorAIMove::WallMove)
            ok = g.placeWall(m.wall);
        if (!ok) {
            std::fprintf(stderr, "illegal move by %s\n", g.currentPlayer() == masterPlayer ? "Master" : "Expert");
            return g.currentPlayer() == masterPlayer ? -1 : 1;
        }
    }
    if (!g.isGameOver())
        return 0;
    return g.winner() == masterPlayer ? 1 : -1;
}

int playDots(int masterPlayer, std::uint64_t seed, int plies, long long millis, Tally &t,
             Melvara::DotsAndBoxes::Rules rules)
{
    using namespace Melvara::DotsAndBoxes;
    DotsAndBoxesGame g;
    g.reset(0, 2);
    g.setRules(rules);
    Rng rng{std::uint32_t(seed)};
    for (int i = 0; i < plies; ++i) {
        const QVector<Edge> free = g.board().freeEdges();
        g.makeMove(free.at(int(rng() % std::uint32_t(free.size()))));
    }
    DotsAndBoxesMaster master;
    DotsAndBoxesAI expert;
    expert.difficulty = 2;
    int ply = 0;
    while (!g.isGameOver()) {
        Edge e;
        if (g.currentPlayer() == masterPlayer) {
            Melvara::Search::Limits lim;
            lim.millis = millis;
            lim.seed = seed + std::uint64_t(ply);
            // A node budget in place of the clock, so a loaded machine plays as an idle one.
            if (const char *n = std::getenv("MATCH_NODES")) {
                lim.millis = 0;
                lim.nodes = std::strtoull(n, nullptr, 10);
            }
            const auto t0 = Clock::now();
            const auto r = master.search(g, lim);
            note(t, std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count(), millis);
            e = r.move.edge;
            const QVector<Edge> fr = g.board().freeEdges();
            if (std::getenv("MATCH_VERBOSE"))
                std::printf("  free %d safe %d score %d-%d depth %d value %d nodes %llu ms %lld\n",
                            int(g.board().freeEdges().size()),
                            int(std::count_if(fr.begin(), fr.end(),
                                              [&](const Edge &x) { return !g.board().givesThirdSide(x) && !g.board().boxesCompletedBy(x); })),
                            g.score(masterPlayer), g.score(3 - masterPlayer), r.depth, r.value,
                            (unsigned long long)r.nodes, (long long)r.millis);
        } else {
            e = expert.bestMove(g.board(), g.currentPlayer()).edge;
        }
        if (!g.makeMove(e)) {
            std::fprintf(stderr, "illegal line\n");
            return g.currentPlayer() == masterPlayer ? -1 : 1;
        }
        ++ply;
    }
    const int mine = g.score(masterPlayer);
    return mine > 8 ? 1 : mine == 8 ? 0 : -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2 || (std::strcmp(argv[1], "quoridor") && std::strcmp(argv[1], "dots") && std::strcmp(argv[1], "dots-extra"))) {
        std::fprintf(stderr, "usage: %s quoridor|dots|dots-extra [pairs] [millis] [plies] [seed]\n", argv[0]);
        return 2;
    }
    const bool quoridor = !std::strcmp(argv[1], "quoridor");
    const auto rules = std::strcmp(argv[1], "dots-extra") ? Melvara::DotsAndBoxes::Rules::NoExtraTurn
                                                          : Melvara::DotsAndBoxes::Rules::ExtraTurn;
    const int pairs = argc > 2 ? std::atoi(argv[2]) : 10;
    const long long millis = argc > 3 ? std::atoll(argv[3]) : 1000;
    const int plies = argc > 4 ? std::atoi(argv[4]) : 4;
    const std::uint64_t seed = argc > 5 ? std::strtoull(argv[5], nullptr, 10) : 1;

    Tally t;
    for (int p = 0; p < pairs; ++p) {
        for (int masterPlayer = 1; masterPlayer <= 2; ++masterPlayer) {
            if (const char *colour = std::getenv("MATCH_COLOUR"); colour && std::atoi(colour) != masterPlayer)
                continue;
            if (const char *only = std::getenv("MATCH_ONLY")) { // "pair,colour"
                if (std::atoi(only) != p || std::atoi(std::strchr(only, ',') + 1) != masterPlayer)
                    continue;
            }
            const std::uint64_t s = seed * 1000 + std::uint64_t(p);
            const int res = quoridor ? playQuoridor(masterPlayer, s, plies, millis, t)
                                     : playDots(masterPlayer, s, plies, millis, t, rules);
            (res > 0 ? t.wins : res == 0 ? t.draws : t.losses)++;
            std::printf("pair %d master as %d: %s\n", p, masterPlayer,
                        res > 0 ? "win" : res == 0 ? "draw" : "loss");
            std::fflush(stdout);
        }
    }
    const int n = std::max(1, t.wins + t.draws + t.losses);
    const double score = (t.wins + 0.5 * t.draws) / n;
    const double half = 1.96 * std::sqrt(score * (1 - score) / n);
    std::printf("%s: Master %d wins, %d draws, %d losses of %d: %.1f%% +- %.1f\n", argv[1], t.wins,
                t.draws, t.losses, n, 100 * score, 100 * half);
    std::printf("Master moves %lld, slowest %lld ms, over budget+10%% %lld\n", t.moves, t.slowest, t.over);
    return 0;
}
