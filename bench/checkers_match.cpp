// Checkers Master against Expert, in process: each opening (a few random
// plies from a seed) is played twice, colours swapped. The referee is the
// game engine, with the tournament draws applied here: a position repeated
// three times, 80 plies without a capture or a man's move, and the ply cap.
// Openings that a deep search calls lost for one side are skipped.
//
//   melvara_checkers_match [games=100] [millis=1000] [randomPlies=4] [cap=300] [firstSeed=1]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>

#include "checkers/checkersai.h"
#include "checkers/checkersmaster.h"
#include "checkers/checkersposition.h"

using namespace Melvara;
using namespace Melvara::Checkers;

namespace {

struct Tally
{
    int wins = 0, draws = 0, losses = 0;
    int capped = 0, repetitions = 0, noProgress = 0;
    std::uint64_t nodes = 0;
    std::int64_t millis = 0;
    std::int64_t slowest = 0;
    int moves = 0;
    long depthSum = 0;
    int illegal = 0;
};

enum class End { Win, Loss, Repetition, NoProgress, Cap };

End play(const CheckersGame &opening, int masterSide, const Search::Limits &limits, int cap, quint32 seed,
         Tally &t, int &plies, CheckersGame &g)
{
    g = opening;
    CheckersMaster master;
    CheckersAI expert;
    expert.setDifficulty(2);
    expert.seed(seed);
    std::map<std::uint64_t, int> seen;
    int sinceProgress = 0;
    seen[BitPosition::fromBoard(g.board(), g.currentPlayer()).key] = 1;
    for (plies = int(g.history().size()); plies < cap; ++plies) {
        if (g.isOver())
            return g.result() == masterSide ? End::Win : End::Loss;
        const int me = g.currentPlayer();
        const CheckersBoard before = g.board();
        Move m;
        if (me == masterSide) {
            const auto r = master.search(g, limits);
            m = r.move;
            if (std::getenv("MATCH_TRACE"))
                std::printf("  ply %d master %d,%d-%d,%d value %d depth %d nodes %llu\n", plies, m.from.row,
                            m.from.col, m.to.row, m.to.col, r.value, r.depth,
                            static_cast<unsigned long long>(r.nodes));
            t.nodes += r.nodes;
            t.millis += r.millis;
            t.slowest = std::max(t.slowest, r.millis);
            t.depthSum += r.depth;
            ++t.moves;
        } else {
            m = expert.bestMove(g.board(), me);
        }
        if (!g.makeMove(m)) {
            ++t.illegal;
            return me == masterSide ? End::Loss : End::Win;
        }
        const bool kingStep = m.captured.isEmpty() && before.at(m.from).king;
        sinceProgress = kingStep ? sinceProgress + 1 : 0;
        if (!kingStep)
            seen.clear();
        if (g.isOver())
            continue;
        if (++seen[BitPosition::fromBoard(g.board(), g.currentPlayer()).key] >= 3)
            return End::Repetition;
        if (sinceProgress >= 80)
            return End::NoProgress;
    }
    if (g.isOver())
        return g.result() == masterSide ? End::Win : End::Loss;
    return End::Cap;
}

} // namespace

int main(int argc, char **argv)
{
    const int games = argc > 1 ? std::atoi(argv[1]) : 100;
    Search::Limits limits;
    limits.millis = argc > 2 ? std::atoll(argv[2]) : 1000;
    // A negative budget is a node count: a match that repeats move for move.
    if (limits.millis < 0) {
        limits.nodes = std::uint64_t(-limits.millis);
        limits.millis = 0;
    }
    const int randomPlies = argc > 3 ? std::atoi(argv[3]) : 4;
    const int cap = argc > 4 ? std::atoi(argv[4]) : 300;
    const int firstSeed = argc > 5 ? std::atoi(argv[5]) : 1;

    Tally t;
    int played = 0;
    for (int k = 0; played < games; ++k) {
        std::mt19937 rng(quint32(firstSeed + k));
        CheckersGame opening;
        for (int i = 0; i < randomPlies && !opening.isOver(); ++i) {
            const QList<Move> moves = legalMoves(opening.board(), opening.currentPlayer());
            opening.makeMove(moves.at(int(rng() % quint32(moves.size()))));
        }
        // Forced replies belong to the opening: the probe below needs a choice.
        while (!opening.isOver() && legalMoves(opening.board(), opening.currentPlayer()).size() == 1)
            opening.makeMove(legalMoves(opening.board(), opening.currentPlayer()).first());
        if (opening.isOver())
            continue;
        // An opening that already loses a man for one side says nothing of
        // the players: keep only those a deep look calls level.
        {
            Search::Limits probe;
            probe.millis = 0;
            probe.nodes = 400000;
            const auto r = CheckersMaster().search(opening, probe);
            if (std::abs(r.value) > 60) {
                std::printf("opening %d skipped: %+d\n", firstSeed + k, r.value);
                continue;
            }
        }
        for (int masterSide : {1, 2}) {
            if (played == games)
                break;
            int plies = 0;
            CheckersGame g;
            const End e = play(opening, masterSide, limits, cap, quint32(firstSeed + k), t, plies, g);
            const char *what = "";
            switch (e) {
            case End::Win: ++t.wins; what = "win"; break;
            case End::Loss: ++t.losses; what = "LOSS"; break;
            case End::Repetition: ++t.draws; ++t.repetitions; what = "draw (repetition)"; break;
            case End::NoProgress: ++t.draws; ++t.noProgress; what = "draw (80 plies)"; break;
            case End::Cap: ++t.draws; ++t.capped; what = "draw (cap)"; break;
            }
            ++played;
            std::printf("game %3d opening %d master %s: %s after %d plies\n", played, firstSeed + k,
                        masterSide == 1 ? "White" : "Black", what, plies);
            // A drawn end shows its board: which side had what.
            if (e != End::Win && e != End::Loss)
                for (int r = 0; r < 8; ++r) {
                    char row[9] = {};
                    for (int c = 0; c < 8; ++c) {
                        const Piece p = g.board().at(r, c);
                        row[c] = p.color == 0 ? '.' : p.color == 1 ? (p.king ? 'W' : 'w') : (p.king ? 'B' : 'b');
                    }
                    std::printf("    %s\n", row);
                }
            std::fflush(stdout);
        }
    }

    const double n = double(played);
    const double score = (t.wins + 0.5 * t.draws) / n;
    // Per-game scores are 0, 1/2 or 1: their spread gives the interval.
    const double mean2 = (t.wins + 0.25 * t.draws) / n;
    const double sd = std::sqrt(std::max(0.0, mean2 - score * score));
    const double half = 1.96 * sd / std::sqrt(n);
    std::printf("\nMaster vs Expert, %d games, %lld ms per move, %d random plies, cap %d\n", played,
                static_cast<long long>(limits.millis), randomPlies, cap);
    std::printf("+%d =%d -%d  score %.1f%% (95%% interval %.1f-%.1f%%)\n", t.wins, t.draws, t.losses,
                100 * score, 100 * std::max(0.0, score - half), 100 * std::min(1.0, score + half));
    std::printf("draws: %d repetition, %d no progress, %d cap; illegal moves %d\n", t.repetitions, t.noProgress,
                t.capped, t.illegal);
    if (t.moves)
        std::printf("Master moves %d: mean %.0f ms, slowest %lld ms, mean depth %.1f, %.0f nodes/s\n", t.moves,
                    double(t.millis) / t.moves, static_cast<long long>(t.slowest), double(t.depthSum) / t.moves,
                    t.millis ? 1000.0 * double(t.nodes) / double(t.millis) : 0.0);
    return t.losses == 0 && t.illegal == 0 ? 0 : 1;
}
