// SPDX-License-Identifier: GPL-3.0-or-later
// In-process matches for the Master levels of Connect Four and Reversi, until
// the GTP match tool can drive them. One second per Master move unless told
// otherwise; prints results, time per move and nodes per second.
//
//   melvara_mastermatch c4first <games> [millis]
//       Connect Four, Master moves first from the empty board against
//       Expert, Medium and Easy in turn: it must win every game.
//   melvara_mastermatch c4expert <games> [millis]
//       Connect Four against Expert from random openings, colours
//       alternating; every Master move is checked against the solver: it
//       must never turn a won or drawn position into a worse one.
//   melvara_mastermatch revexpert <games> [millis]
//       Reversi against Expert from random four-ply openings, each opening
//       played with both colours.
//   melvara_mastermatch revrhino <games> <level> [millis]
//       Reversi against gtp-rhino at the given level, as above.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "connectfour/connectfourai.h"
#include "connectfour/connectfourmaster.h"
#include "reversi/reversiai.h"
#include "reversi/reversimaster.h"

using namespace Melvara;

namespace {

// Plays whole matches in one process between the Master engines and weaker opponents, and reports
// scores and speed. main() picks a mode; the two Connect Four modes also ask a solver for the
// outcome before and after Master's moves, while the Reversi modes share one loop that plays
// either the built-in Expert or an external engine over pipes. Each mode keeps one statistics
// object for its whole run, adds every Master search to it, and prints it after the score.
// Openings come from generators with fixed seeds, so a run can be repeated with the same ones.
struct MoveStats
{
    int moves = 0;
    std::int64_t totalMillis = 0;
    std::int64_t maxMillis = 0;
    std::uint64_t nodes = 0;
    std::int64_t searchMillis = 0; // of searches that took at least 50 ms
    // Reversi: Master moves with few empties, and how many were solved exactly.
    int endgameMoves[2] = {0, 0}; // up to 14 empties, 15 to 20
    int endgameExact[2] = {0, 0};

    // Works for any search result with millis and nodes. The caller's wall time feeds the mean and
    // the maximum, the search's own time feeds the node rate.
    template <class R>
    void add(const R &r, std::int64_t wallMillis)
    {
        ++moves;
        totalMillis += wallMillis;
        maxMillis = std::max(maxMillis, wallMillis);
        // Times are whole milliseconds, so in a very short search the rounding error would weigh
        // heavily on the rate.
        if (r.millis >= 50) {
            nodes += r.nodes;
            searchMillis += r.millis;
        }
    }
    void print() const
    {
        // Nodes per millisecond divided by 1000 are millions per second: 5,000,000 nodes in 1000
        // ms print as 5.00. The conditions avoid a division by zero when nothing was recorded.
        std::printf("Master moves: %d, mean %.0f ms, max %lld ms, %.2f M nodes/s (searches over 50 ms)\n",
                    moves, moves ? double(totalMillis) / moves : 0.0, (long long)maxMillis,
                    searchMillis ? double(nodes) / double(searchMillis) / 1000.0 : 0.0);
        if (endgameMoves[0] + endgameMoves[1])
            std::printf("Solved exactly: %d of %d moves with at most 14 empties, %d of %d with 15 to 20\n",
                        endgameExact[0], endgameMoves[0], endgameExact[1], endgameMoves[1]);
    }
};

// Uses the steady clock, which does not jump when the system time is set. Only the difference
// between two calls means anything.
std::int64_t nowMillis()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Counts a draw as half a point and uses the binomial standard error; 196 is 1.96 times 100 for
// percent. With 60 wins and 40 losses p is 0.6, the error 0.049, and the line shows 60.0% (+-
// 9.6%). No games give zeros.
void printScore(const char *what, int wins, int draws, int losses)
{
    const int n = wins + draws + losses;
    const double p = n ? (wins + 0.5 * draws) / n : 0.0;
    const double se = n ? std::sqrt(p * (1 - p) / n) : 0.0;
    std::printf("%s: %d games, +%d =%d -%d, score %.1f%% (+- %.1f%% at 95%%)\n", what, n, wins, draws,
                losses, 100 * p, 196 * se);
}

// ---- Connect Four ---------------------------------------------------------

// Win (1), draw (0) or loss (-1) for the side to move, by the solver.
int outcomeOf(ConnectFour::ConnectFourSolver &solver, const ConnectFour::ConnectFourGame &game)
{
    const auto pos = ConnectFour::Bits::Position::fromBoard(game.board(), game.currentPlayer());
    Search::Limits none{0, 0, 1};
    Search::Budget budget(none, nullptr);
    int outcome = 0;
    bool ok = false;
    // Called for the outcome it writes through its reference argument; the value it returns is not
    // used.
    solver.safeColumn(pos, budget, outcome, ok);
    return outcome;
}

// Returns 0 only if Master won every game and no checked move made the outcome worse; a single
// draw is enough for 1.
int connectFourFirst(int games, std::int64_t millis)
{
    using namespace ConnectFour;
    MoveStats stats;
    // The solver lives through all the games, while both players are made anew for each one.
    ConnectFourSolver checker;
    int wins = 0, draws = 0, losses = 0, slips = 0;
    for (int g = 0; g < games; ++g) {
        ConnectFourMaster master;
        ConnectFourAI opponent;
        // Games 1, 2 and 3 meet levels 2, 1 and 0, then it starts again, so a number of games
        // divisible by three treats the levels equally.
        opponent.setDifficulty(2 - g % 3);
        ConnectFourGame game;
        game.reset(0, 2);
        while (!game.isOver()) {
            if (game.currentPlayer() == 1) {
                // Book moves were proved when the book was made; the solver
                // checks the others.
                const bool fromBook = ConnectFourMaster::bookMove(Bits::Position::fromBoard(game.board(), 1)) >= 0;
                // For a book move the solver is not run, and the value set here is not compared
                // with anything, because the loop goes on before the check.
                const int before = fromBook ? 1 : outcomeOf(checker, game);
                const std::int64_t t0 = nowMillis();
                const auto r = master.search(game, Search::Limits{millis, 0, 1});
                stats.add(r, nowMillis() - t0);
                game.makeMove(r.move);
                if (fromBook)
                    continue;
                // A game that ends on Master's own move is a draw or a win for Master. Otherwise
                // the solver answers for the opponent, who is now to move, so the sign is turned:
                // the opponent's -1 is Master's 1.
                const int after = game.isOver() ? (game.result() == Draw ? 0 : 1)
                                                : -outcomeOf(checker, game);
                // Outcomes are ordered -1, 0, 1, so a smaller value afterwards means the move gave
                // away a win or a draw.
                if (after < before) {
                    ++slips;
                    std::printf("  slip in game %d at ply %d: outcome %d became %d\n", g + 1,
                                game.board().pieceCount, before, after);
                }
            } else {
                game.makeMove(opponent.bestMove(game.board(), 2));
            }
        }
        // Master is player 1 throughout this mode, so red's wins are Master's and yellow's are
        // losses.
        wins += game.result() == RedWon;
        draws += game.result() == Draw;
        losses += game.result() == YellowWon;
        std::printf("game %d against level %d: %s in %d plies\n", g + 1, 2 - g % 3,
                    game.result() == RedWon ? "won" : (game.result() == Draw ? "drawn" : "LOST"),
                    game.board().pieceCount);
        std::fflush(stdout);
    }
    printScore("Connect Four, Master first from the empty board", wins, draws, losses);
    std::printf("Master moves that let the outcome slip: %d\n", slips);
    stats.print();
    // The three counts are added, so any one of them above zero makes the exit status 1.
    return losses + draws + slips ? 1 : 0;
}

// Only slips make this return 1. A random opening may already be lost for Master, so lost games
// are reported but do not fail the run.
int connectFourExpert(int games, std::int64_t millis)
{
    using namespace ConnectFour;
    MoveStats stats;
    ConnectFourSolver checker;
    // The fixed seed gives the same openings in each run, which keeps two runs comparable.
    std::mt19937 rng(2026);
    int wins = 0, draws = 0, losses = 0, slips = 0, checked = 0;
    // Declared outside the loop because the second game of a pair replays the opening drawn for
    // the first.
    std::string opening;
    for (int g = 0; g < games; ++g) {
        const int masterPlayer = 1 + g % 2;
        ConnectFourMaster master;
        ConnectFourAI expert;
        expert.setDifficulty(2);
        ConnectFourGame game;
        game.reset(0, 2);
        // A new random opening every other game, played with both colours:
        // eight plies that leave nobody a win on the next move.
        if (g % 2 == 0) {
            opening.clear();
            Bits::Position pos;
            while (opening.size() < 8) {
                const int c = std::uniform_int_distribution<int>(0, ColumnCount - 1)(rng);
                // Draws again when the column is full or the move would end the game inside the
                // opening.
                if (!pos.canPlay(c) || pos.isWinningMove(c))
                    continue;
                Bits::Position next = pos;
                next.play(c);
                // After play() the other side is to move, so this rejects a move that leaves them
                // an immediate win. pos is still unchanged, and the loop simply draws another
                // column.
                if (next.canWinNext())
                    continue;
                pos = next;
                // Each column is kept as one digit, so the string can be replayed below and also
                // printed as it is.
                opening += char('0' + c);
            }
        }
        for (char c : opening)
            game.makeMove(c - '0');
        while (!game.isOver()) {
            if (game.currentPlayer() == masterPlayer) {
                const int before = outcomeOf(checker, game);
                const std::int64_t t0 = nowMillis();
                const auto r = master.search(game, Search::Limits{millis, 0, 1});
                stats.add(r, nowMillis() - t0);
                game.makeMove(r.move);
                // Seen from Master's side as before the move: a finished game is a draw or
                // Master's win, and otherwise the solver's answer for the opponent is negated.
                const int after = game.isOver() ? (game.result() == Draw ? 0 : 1)
                                                : -outcomeOf(checker, game);
                ++checked;
                if (after < before) {
                    ++slips;
                    std::printf("  slip in game %d at ply %d: outcome %d became %d\n", g + 1,
                                game.board().pieceCount, before, after);
                }
            } else {
                game.makeMove(expert.bestMove(game.board(), game.currentPlayer()));
            }
        }
        // Relies on the result of a won game having the same value as the winner's player number.
        const bool won = game.result() == masterPlayer;
        const bool drawn = game.result() == Draw;
        wins += won;
        draws += drawn;
        losses += !won && !drawn;
        std::printf("game %d (opening %s, Master %s): %s\n", g + 1, opening.c_str(),
                    masterPlayer == 1 ? "first" : "second", won ? "won" : (drawn ? "drawn" : "lost"));
        std::fflush(stdout);
    }
    printScore("Connect Four, Master against Expert from random openings", wins, draws, losses);
    std::printf("Master moves checked against the solver: %d, slips: %d\n", checked, slips);
    stats.print();
    return slips ? 1 : 0;
}

// ---- Reversi ---------------------------------------------------------------

// A GTP engine on two pipes.
class GtpEngine
{
public:
    // Starts the program argv[0] with its standard input and output joined to two pipes. The path
    // is used as given, since execv() does not search PATH.
    explicit GtpEngine(const std::vector<std::string> &argv)
    {
        // `in` carries commands to the engine and `out` carries its answers back; index 0 is the
        // reading end, index 1 the writing end.
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0)
            std::exit(1);
        m_pid = fork();
        if (m_pid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            // The child must not keep the writing end of its own input open, or it would never see
            // the end of that input when the parent closes it.
            close(in[1]);
            close(out[0]);
            // execv() wants an array of pointers ended by a null one. The pointers refer to the
            // strings in argv, which stay alive until the call.
            std::vector<char *> args;
            for (const std::string &a : argv)
                args.push_back(const_cast<char *>(a.c_str()));
            args.push_back(nullptr);
            execv(args[0], args.data());
            // Reached only if execv() failed. _exit() leaves without flushing stdio buffers copied
            // from the parent, which could otherwise be printed twice.
            _exit(127);
        }
        // Once the parent has dropped the child's ends, the engine's exit shows up as end of file
        // in send() instead of an endless wait.
        close(in[0]);
        close(out[1]);
        m_to = fdopen(in[1], "w");
        m_from = fdopen(out[0], "r");
    }
    ~GtpEngine()
    {
        // Closing the pipes before waiting lets an engine that reads to the end of its input
        // finish too; waitpid() then collects the process.
        send("quit");
        std::fclose(m_to);
        std::fclose(m_from);
        waitpid(m_pid, nullptr, 0);
    }
    // The answer without its "= " or "? " mark; `ok` false for an error.
    std::string send(const std::string &command, bool *ok = nullptr)
    {
        std::fprintf(m_to, "%s\n", command.c_str());
        // Without the flush the command could stay in the buffer while both sides wait for each
        // other.
        std::fflush(m_to);
        std::string answer;
        char line[4096];
        bool first = true;
        while (std::fgets(line, sizeof line, m_from)) {
            // In GTP an empty line ends the answer. Empty lines before the first text are skipped,
            // so one left over does not count as an answer.
            if (line[0] == '\n' && !first)
                break;
            if (line[0] == '\n')
                continue;
            if (first) {
                if (ok)
                    *ok = line[0] == '=';
                // Drops the mark and the space after it: "= d3" becomes "d3". If the engine closes
                // its output before answering, the result is empty and `ok` keeps the caller's
                // value.
                answer = line + 2;
                first = false;
            } else {
                answer += line;
            }
        }
        while (!answer.empty() && (answer.back() == '\n' || answer.back() == ' '))
            answer.pop_back();
        return answer;
    }

private:
    pid_t m_pid = -1;
    FILE *m_to = nullptr;
    FILE *m_from = nullptr;
};

// Turns zero-based indices into GTP form, column letter first: row 2, column 3 gives "d3".
std::string coordinate(int row, int column)
{
    return std::string(1, char('a' + column)) + std::to_string(row + 1);
}

const char *colourName(int player)
{
    return player == 1 ? "black" : "white";
}

// One game; `rhino` null means Expert. Returns the result (Reversi::ReversiResult).
int reversiGame(const std::vector<std::pair<int, int>> &opening, int masterPlayer,
                GtpEngine *rhino, std::int64_t millis, MoveStats &stats)
{
    using namespace Reversi;
    ReversiMaster master;
    ReversiAI expert;
    expert.difficulty = 2;
    ReversiGame game;
    game.reset(0, 2);
    // The engine process is kept from game to game, so its board has to be emptied each time.
    if (rhino)
        rhino->send("clear_board");
    // Plays a move on our board and on the engine's, so that the two stay in step.
    const auto apply = [&](int row, int column) {
        // Read before makeMove(), which hands the turn on; afterwards it tells whether the other
        // side was passed over.
        const int mover = game.currentPlayer();
        game.makeMove(row, column);
        if (rhino) {
            rhino->send(std::string("play ") + colourName(mover) + " " + coordinate(row, column));
            // The game passes a side without a move over; tell the engine.
            if (!game.isOver() && game.currentPlayer() == mover)
                rhino->send(std::string("play ") + colourName(opponentOf(mover)) + " pass");
        }
    };
    for (const auto &[row, column] : opening)
        apply(row, column);
    while (!game.isOver()) {
        const int player = game.currentPlayer();
        if (player == masterPlayer) {
            // Counted before the search, so it is the number of squares still to be filled from
            // this position.
            const int empties = 64 - blackCount(game.board()) - whiteCount(game.board());
            const std::int64_t t0 = nowMillis();
            const auto r = master.search(game, Search::Limits{millis, 0, 1});
            stats.add(r, nowMillis() - t0);
            // Positions with a single legal move are left out, as there is no choice for the
            // search to solve.
            if (empties <= 20 && legalMoves(game.board(), player).size() > 1) {
                const int band = empties <= 14 ? 0 : 1;
                ++stats.endgameMoves[band];
                // A search as deep as the number of empty squares has reached the end of the game,
                // so it counts as exact.
                stats.endgameExact[band] += r.depth == empties;
            }
            if (!r.found) {
                std::printf("Master found no move in a live position\n");
                std::exit(1);
            }
            apply(r.move.row, r.move.column);
        } else if (rhino) {
            // genmove makes the engine play its move on its own board as well, so the move is not
            // sent back below.
            const std::string answer = rhino->send(std::string("genmove ") + colourName(player));
            // Our game passes a blocked side over by itself, so whoever is asked here has a legal
            // move and a pass means that the boards disagree.
            if (answer.size() < 2 || answer == "PASS" || answer == "pass") {
                std::printf("gtp-rhino answered '%s' with a legal move to play\n", answer.c_str());
                std::exit(1);
            }
            // The reverse of coordinate(): "d3" gives column 3 and row 2. The letter may be in
            // either case.
            const int column = std::tolower(answer[0]) - 'a';
            const int row = std::atoi(answer.c_str() + 1) - 1;
            if (!isLegalMove(game.board(), row, column, player)) {
                std::printf("gtp-rhino played an illegal move %s\n", answer.c_str());
                std::exit(1);
            }
            const int mover = player;
            // Not through apply(), which would send the engine a move it has already made.
            game.makeMove(row, column);
            if (!game.isOver() && game.currentPlayer() == mover)
                rhino->send(std::string("play ") + colourName(opponentOf(mover)) + " pass");
        } else {
            const ReversiMoveChoice c = expert.bestMove(game.board(), player);
            apply(c.row, c.column);
        }
    }
    return game.result();
}

// A level of 0 or less plays the built-in Expert, anything above it starts gtp-rhino at that
// level. The function returns 0 whatever the score.
int reversiMatch(int games, int level, std::int64_t millis)
{
    using namespace Reversi;
    MoveStats stats;
    // The level is part of the seed, so each level gets its own series of openings, the same in
    // each run.
    std::mt19937 rng(2026 + level);
    // One engine serves all the games; its destructor ends the process when the match is over.
    // Null selects Expert in reversiGame().
    std::unique_ptr<GtpEngine> rhino;
    if (level > 0)
        rhino = std::make_unique<GtpEngine>(
            std::vector<std::string>{"/usr/games/gtp-rhino", "-l", std::to_string(level)});
    int wins = 0, draws = 0, losses = 0;
    std::vector<std::pair<int, int>> opening;
    for (int g = 0; g < games; ++g) {
        // Games with an even index draw a new opening on a scratch board, and the next game
        // replays it with the colours swapped.
        if (g % 2 == 0) {
            opening.clear();
            ReversiGame probe;
            probe.reset(0, 2);
            for (int i = 0; i < 4; ++i) {
                const MoveList moves = legalMoves(probe.board(), probe.currentPlayer());
                const Position m = moves[std::uniform_int_distribution<int>(0, int(moves.size()) - 1)(rng)];
                probe.makeMove(m.row, m.column);
                opening.emplace_back(m.row, m.column);
            }
        }
        const int masterPlayer = 1 + g % 2;
        const int result = reversiGame(opening, masterPlayer, rhino.get(), millis, stats);
        const bool won = result == masterPlayer;
        const bool drawn = result == Draw;
        wins += won;
        draws += drawn;
        losses += !won && !drawn;
        std::printf("game %d (Master %s): %s\n", g + 1, colourName(masterPlayer),
                    won ? "won" : (drawn ? "drawn" : "lost"));
        std::fflush(stdout);
    }
    const std::string what = level > 0 ? "Reversi, Master against gtp-rhino level " + std::to_string(level)
                                       : std::string("Reversi, Master against Expert");
    printScore(what.c_str(), wins, draws, losses);
    stats.print();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s c4first|c4expert|revexpert <games> [millis]\n"
                             "       %s revrhino <games> <level> [millis]\n",
                     argv[0], argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    const int games = std::atoi(argv[2]);
    // This mode takes the level as its third argument and the time as its fourth, so it is handled
    // before argv[3] is read as the time.
    if (mode == "revrhino") {
        if (argc < 4)
            return 2;
        return reversiMatch(games, std::atoi(argv[3]), argc > 4 ? std::atoll(argv[4]) : 1000);
    }
    // atoi() and atoll() give 0 for text that is no number; only a missing argument gets the
    // default of one second.
    const std::int64_t millis = argc > 3 ? std::atoll(argv[3]) : 1000;
    if (mode == "c4first")
        return connectFourFirst(games, millis);
    if (mode == "c4expert")
        return connectFourExpert(games, millis);
    if (mode == "revexpert")
        return reversiMatch(games, 0, millis);
    return 2;
}
