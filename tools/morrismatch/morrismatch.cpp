// SPDX-License-Identifier: GPL-3.0-or-later
// Master against Expert in one process, until the shared match tool exists:
// game pairs from the same random opening with colours swapped, the draw
// rules applied here (a position for the third time, 100 plies without a
// capture), a 300-ply cap counted as a draw.
//
//   melvara_morris_match [games=100] [millis=1000] [seed=1] [openingPlies=4]

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>

#include "morris/morrisai.h"
#include "morris/morrisgame.h"
#include "morris/morrismaster.h"

using namespace Melvara;
using namespace Melvara::Morris;

namespace {

// Plays a series of games between two Morris engines and prints the score with a confidence
// interval. main() gives each pair of games one opening seed and swaps the sides; play() makes the
// random opening turns, then alternates the engines and applies the draw rules itself after each
// turn. The three turn functions all carry out a complete turn, including the capture it may earn,
// and report whether the game accepted it. Timing and depth of the Master searches are summed
// across all games.
enum class End { MasterWins, ExpertWins, Repetition, NoCapture, Cap };

// Returns false when there is no move to choose from. While pieces remain to be placed, a move is
// written as (-1, point) so that both phases share one list.
bool applyRandomTurn(MorrisGame &g, std::mt19937 &rng)
{
    const int me = g.currentPlayer();
    const bool placing = g.piecesToPlace(me) > 0;
    std::vector<MorrisMove> moves;
    if (placing) {
        for (int p : emptyPoints(g.board()))
            moves.emplace_back(-1, p);
    } else {
        moves = legalMoves(g.board(), me, g.phase(me) == Flying);
    }
    if (moves.empty())
        return false;
    const MorrisMove m = moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(rng)];
    const bool ok = placing ? g.placePiece(m.second) : g.movePiece(m.first, m.second);
    if (ok && g.mustRemove()) {
        const std::vector<int> k = removablePieces(g.board(), opponentOf(me));
        g.capturePiece(k[std::uniform_int_distribution<std::size_t>(0, k.size() - 1)(rng)]);
    }
    return ok;
}

// The expert is asked in up to two steps: first where to place or move, then what to capture, with
// the board already showing the first step.
bool applyExpertTurn(MorrisGame &g, MorrisAI &ai)
{
    const int me = g.currentPlayer();
    bool ok;
    if (g.piecesToPlace(me) > 0) {
        ok = g.placePiece(ai.choosePlacement(g.board(), me));
    } else {
        const MorrisMove m = ai.chooseMove(g.board(), me, g.phase(me) == Flying);
        ok = g.movePiece(m.first, m.second);
    }
    if (ok && g.mustRemove())
        ok = g.capturePiece(ai.chooseCapture(g.board(), me));
    return ok;
}

// A turn carries its capture along. A negative `from` means a placement; a negative `to` skips the
// move and leaves only a capture that is still due.
bool applyMasterTurn(MorrisGame &g, const MorrisTurn &t)
{
    bool ok = true;
    if (t.to >= 0)
        ok = t.from < 0 ? g.placePiece(t.to) : g.movePiece(t.from, t.to);
    if (ok && g.mustRemove())
        ok = g.capturePiece(t.capture);
    return ok;
}

struct Stats
{
    long long maxMillis = 0;
    long long totalMillis = 0;
    long long moves = 0;
    long long depthSum = 0;
};

// Set once in main() before the first game, and read by play() to print each turn after the
// opening.
bool verbose = false;

void show(const MorrisGame &g, int ply, const char *who, const char *what)
{
    // Room for 24 points, the two bars between groups of eight, and the closing zero: 24 + 2 + 1 =
    // 27.
    char text[27];
    int n = 0;
    for (int p = 0; p < PointCount; ++p) {
        if (p && p % 8 == 0)
            text[n++] = '|';
        text[n++] = g.pieceAt(p) == 1 ? 'W' : g.pieceAt(p) == 2 ? 'B' : '.';
    }
    text[n] = 0;
    std::printf("  %3d %-6s %-16s %s\n", ply, who, what, text);
}

End play(int masterPlayer, unsigned openingSeed, int openingPlies, const Search::Limits &limits,
         Stats &stats)
{
    MorrisGame g;
    g.reset(0, 2);
    // The opening depends only on this seed, so the two games of a pair begin with the same turns.
    std::mt19937 rng(openingSeed);
    MorrisAI expert;
    expert.difficulty = 2;
    expert.useOwnGenerators();
    MorrisMaster master;
    MorrisRecord record;
    // How often each position has occurred, by the key the record gives it; the starting position
    // is counted before the loop.
    std::map<std::uint64_t, int> seen;
    record.add(g, false);
    record.pliesWithoutCapture = 0;
    seen[record.keys.back()] = 1;
    for (int ply = 0; ply < 300; ++ply) {
        if (g.isOver())
            return g.winner() == masterPlayer ? End::MasterWins : End::ExpertWins;
        const int before = g.countPieces(1) + g.countPieces(2);
        bool ok;
        if (ply < openingPlies) {
            ok = applyRandomTurn(g, rng);
        } else if (g.currentPlayer() == masterPlayer) {
            // As the program asks: the search reads the past from the game.
            const Search::Result<MorrisTurn> r = master.search(g, limits);
            if (verbose) {
                char what[64];
                std::snprintf(what, sizeof what, "%d-%d x%d v%d d%d", r.move.from, r.move.to,
                              r.move.capture, r.value, r.depth);
                // The turn is tried on a copy so that the board after it can be shown; the real
                // game gets it further down.
                MorrisGame after = g;
                applyMasterTurn(after, r.move);
                show(after, ply, "master", what);
            }
            stats.maxMillis = std::max<long long>(stats.maxMillis, r.millis);
            stats.totalMillis += r.millis;
            stats.depthSum += r.depth;
            ++stats.moves;
            // A search that found nothing counts as a refused turn, and its move is not applied.
            ok = r.found && applyMasterTurn(g, r.move);
        } else {
            ok = applyExpertTurn(g, expert);
            if (verbose)
                show(g, ply, "expert", "");
        }
        if (!ok) {
            std::fprintf(stderr, "refused turn at ply %d\n", ply);
            std::exit(2);
        }
        const bool captured = g.countPieces(1) + g.countPieces(2) < before;
        record.add(g, captured);
        // A finished game goes back to the top of the loop, where the winner is named, so a
        // decisive turn is not also tested for a draw.
        if (g.isOver())
            continue;
        if (++seen[record.keys.back()] >= 3)
            return End::Repetition;
        if (record.pliesWithoutCapture >= 100)
            return End::NoCapture;
    }
    // Catches a game decided by the very last turn allowed, for which the loop does not start
    // again.
    if (g.isOver())
        return g.winner() == masterPlayer ? End::MasterWins : End::ExpertWins;
    return End::Cap;
}

} // namespace

int main(int argc, char **argv)
{
    const int games = argc > 1 ? std::atoi(argv[1]) : 100;
    Search::Limits limits;
    limits.millis = argc > 2 ? std::atoll(argv[2]) : 1000;
    const unsigned seed = argc > 3 ? unsigned(std::atoi(argv[3])) : 1u;
    const int openingPlies = argc > 4 ? std::atoi(argv[4]) : 4;

    // MORRIS_MATCH_GAME=n replays game n alone, turn by turn.
    const int only = std::atoi(std::getenv("MORRIS_MATCH_GAME") ? std::getenv("MORRIS_MATCH_GAME") : "0");
    verbose = only > 0;
    int wins = 0, losses = 0, draws = 0;
    Stats stats;
    // With a replay number n only index n - 1 is run: 7 plays index 6 and nothing else, with the
    // same sides and opening seed as in the full match.
    for (int i = only > 0 ? only - 1 : 0; i < (only > 0 ? only : games); ++i) {
        const int masterPlayer = i % 2 == 0 ? 1 : 2;
        // Games 5 and 6 have indices 4 and 5, so with seed 1 both get 1000 + 2 = 1002. Different
        // seeds share no openings' seeds until a match passes 2000 games.
        const End e = play(masterPlayer, seed * 1000 + unsigned(i / 2), openingPlies, limits, stats);
        const char *name = "";
        switch (e) {
        case End::MasterWins: ++wins; name = "master wins"; break;
        case End::ExpertWins: ++losses; name = "EXPERT WINS"; break;
        case End::Repetition: ++draws; name = "draw (repetition)"; break;
        case End::NoCapture: ++draws; name = "draw (100 plies)"; break;
        case End::Cap: ++draws; name = "draw (300-ply cap)"; break;
        }
        std::printf("game %3d master %s: %s\n", i + 1, masterPlayer == 1 ? "White" : "Black", name);
        std::fflush(stdout);
    }
    const int n = wins + losses + draws;
    const double score = n ? (wins + 0.5 * draws) / n : 0.0;
    // Normal approximation over the per-game scores.
    double var = 0;
    if (n) {
        // The mean squared distance of each game's score (1, 0.5 or 0) from the average. Two wins,
        // a draw and a loss average 0.625 with a variance of 0.172, which makes the half width
        // 0.41; the upper end is then cut to 100%.
        var = (wins * std::pow(1.0 - score, 2) + draws * std::pow(0.5 - score, 2)
               + losses * std::pow(score, 2)) / n;
    }
    const double half = n > 1 ? 1.96 * std::sqrt(var / n) : 0.0;
    std::printf("master +%d -%d =%d of %d: %.1f%% (95%% interval %.1f%% to %.1f%%)\n", wins, losses,
                draws, n, 100 * score, 100 * std::max(0.0, score - half),
                100 * std::min(1.0, score + half));
    std::printf("master moves %lld, mean %.0f ms, longest %lld ms, mean depth %.1f\n", stats.moves,
                stats.moves ? double(stats.totalMillis) / stats.moves : 0.0, stats.maxMillis,
                stats.moves ? double(stats.depthSum) / stats.moves : 0.0);
    return 0;
}
