#include <QtTest>

#include <atomic>
#include <random>
#include <thread>

#include "connectfour/connectfourbench.h"
#include "connectfour/connectfourbits.h"
#include "connectfour/connectfourmaster.h"
#include "connectfour/connectfoursolver.h"

using namespace Melvara;
using namespace Melvara::ConnectFour;

namespace {

const char *const DrawGame = "331650114266141231434452363064260555520200";

// Plays `count` random columns from the empty board, never one that ends the
// game; fewer when every column would.
ConnectFourGame randomGame(std::mt19937 &rng, int count)
{
    ConnectFourGame game;
    game.reset(0, 2);
    for (int i = 0; i < count; ++i) {
        QList<int> safe;
        for (int c : game.board().validColumns()) {
            ConnectFourBoard b = game.board();
            b.dropPiece(c, game.currentPlayer());
            if (!b.hasWon(game.currentPlayer()) && !b.isFull())
                safe.append(c);
        }
        if (safe.isEmpty())
            break;
        game.makeMove(safe[std::uniform_int_distribution<int>(0, int(safe.size()) - 1)(rng)]);
    }
    return game;
}

// Plain negamax over the rules engine's board, on the solver's scale: a win
// with the mover's n-th stone scores 22 - n.
int bruteForce(ConnectFourBoard &b, int player, int alpha, int beta)
{
    const QList<int> columns = b.validColumns();
    if (columns.isEmpty())
        return 0;
    for (int c : columns) {
        const int row = b.dropPiece(c, player);
        const bool won = b.hasWon(player);
        b.removePiece(row, c);
        if (won)
            return (CellCount + 1 - b.pieceCount) / 2;
    }
    int best = -CellCount;
    for (int c : columns) {
        const int row = b.dropPiece(c, player);
        const int v = -bruteForce(b, opponentOf(player), -beta, -alpha);
        b.removePiece(row, c);
        best = std::max(best, v);
        alpha = std::max(alpha, v);
        if (alpha >= beta)
            break;
    }
    return best;
}

int solved(const ConnectFourBoard &board, int player)
{
    static ConnectFourSolver solver(1048573);
    Search::Limits none{0, 0, 1};
    Search::Budget budget(none, nullptr);
    bool ok = false;
    const int v = solver.solve(Bits::Position::fromBoard(board, player), budget, ok);
    return ok ? v : -1000;
}

} // namespace

class TestConnectFourMaster : public QObject
{
    Q_OBJECT

private slots:
    void positionAgreesWithBoardInRandomGames();
    void solverMatchesBruteForce();
    void masterKeepsTheValue();
    void openingBookAnswersTheEmptyBoard();
    void nodeLimitedSearchRepeats();
    void stopFlagReturnsAtOnce();
    void finishedGameHasNoMove();
    void benchSignature();
};

// Every legal column, every immediate win and the key agree with the rules
// engine's board, move by move, in random games played to the end.
void TestConnectFourMaster::positionAgreesWithBoardInRandomGames()
{
    std::mt19937 rng(7);
    for (int g = 0; g < 200; ++g) {
        ConnectFourGame game;
        game.reset(0, 2);
        Bits::Position pos;
        while (!game.isOver()) {
            const ConnectFourBoard &board = game.board();
            const int player = game.currentPlayer();
            const Bits::Position rebuilt = Bits::Position::fromBoard(board, player);
            QCOMPARE(rebuilt.key(), pos.key());
            QCOMPARE(pos.moves(), board.pieceCount);
            bool anyWin = false;
            for (int c = 0; c < ColumnCount; ++c) {
                QCOMPARE(pos.canPlay(c), !board.isColumnFull(c));
                if (!pos.canPlay(c))
                    continue;
                ConnectFourBoard b = board;
                b.dropPiece(c, player);
                QCOMPARE(pos.isWinningMove(c), b.hasWon(player));
                anyWin = anyWin || b.hasWon(player);
                // A move outside the non-losing set hands the opponent a win.
                if (!pos.canWinNext() && pos.nonLosingMoves() && !(pos.nonLosingMoves() & Bits::columnOf(c))) {
                    bool opponentWins = false;
                    for (int d : b.validColumns()) {
                        ConnectFourBoard b2 = b;
                        b2.dropPiece(d, opponentOf(player));
                        opponentWins = opponentWins || b2.hasWon(opponentOf(player));
                    }
                    QVERIFY(opponentWins);
                }
            }
            QCOMPARE(pos.canWinNext(), anyWin);
            const QList<int> columns = board.validColumns();
            const int c = columns[std::uniform_int_distribution<int>(0, int(columns.size()) - 1)(rng)];
            pos.play(c);
            game.makeMove(c);
        }
    }
}

// Late positions from random games, solved against a plain search.
void TestConnectFourMaster::solverMatchesBruteForce()
{
    std::mt19937 rng(11);
    int decided = 0;
    for (int i = 0; i < 40; ++i) {
        const ConnectFourGame game = randomGame(rng, 30 + i % 4);
        if (game.isOver())
            continue;
        ConnectFourBoard b = game.board();
        const int expected = bruteForce(b, game.currentPlayer(), -CellCount, CellCount);
        QCOMPARE(solved(game.board(), game.currentPlayer()), expected);
        decided += expected != 0;
    }
    QVERIFY(decided > 5); // the sample holds wins and losses, not only draws
}

// Master's move in late positions keeps the brute-force value: a win stays
// a win no later, a draw a draw, a loss no sooner.
void TestConnectFourMaster::masterKeepsTheValue()
{
    std::mt19937 rng(13);
    ConnectFourMaster master;
    for (int i = 0; i < 30; ++i) {
        ConnectFourGame game = randomGame(rng, 28 + i % 6);
        if (game.isOver())
            continue;
        ConnectFourBoard b = game.board();
        const int mover = game.currentPlayer();
        const int value = bruteForce(b, mover, -CellCount, CellCount);
        const auto r = master.search(game, Search::Limits{0, 2'000'000, 1});
        QVERIFY(r.found);
        QCOMPARE(r.value, value);
        QVERIFY(game.makeMove(r.move));
        if (game.isOver()) {
            QCOMPARE(game.result(), game.board().isFull() && !game.board().hasWon(mover) ? int(Draw) : mover);
            continue;
        }
        ConnectFourBoard after = game.board();
        QCOMPARE(-bruteForce(after, game.currentPlayer(), -CellCount, CellCount), value);
    }
}

// Follows the book from the empty board, Master first, through every reply:
// each position it can reach has an answer that is legal and keeps the win.
static int walkBook(const Bits::Position &pos)
{
    if (pos.moves() > ConnectFourMaster::BookLastPly)
        return 0;
    int outcome = 0;
    const int column = ConnectFourMaster::bookMove(pos, &outcome);
    if (column < 0 || !pos.canPlay(column) || outcome <= 0)
        return -1;
    if (pos.isWinningMove(column))
        return 1;
    Bits::Position after = pos;
    after.play(column);
    int visited = 1;
    for (int reply = 0; reply < ColumnCount; ++reply) {
        if (!after.canPlay(reply))
            continue;
        if (after.isWinningMove(reply))
            return -1; // the book's move let the opponent win at once
        Bits::Position next = after;
        next.play(reply);
        const int n = walkBook(next);
        if (n < 0)
            return -1;
        visited += n;
    }
    return visited;
}

void TestConnectFourMaster::openingBookAnswersTheEmptyBoard()
{
    ConnectFourGame game;
    game.reset(0, 2);
    ConnectFourMaster master;
    // Too few nodes to solve anything: the answer can only come from the book.
    const auto r = master.search(game, Search::Limits{0, 100, 1});
    QVERIFY(r.found);
    QCOMPARE(r.move, 3);
    QCOMPARE(r.value, 1); // the first player wins
    QVERIFY(walkBook(Bits::Position()) > 0);
}

void TestConnectFourMaster::nodeLimitedSearchRepeats()
{
    std::mt19937 rng(3);
    for (int i = 0; i < 4; ++i) {
        const ConnectFourGame game = randomGame(rng, 10 + 2 * i);
        const Search::Limits limits{0, 30'000, 5};
        ConnectFourMaster a, b;
        const auto ra = a.search(game, limits);
        const auto rb = b.search(game, limits);
        QVERIFY(ra.found);
        QCOMPARE(ra.move, rb.move);
        QCOMPARE(ra.nodes, rb.nodes);
        QVERIFY(!game.board().isColumnFull(ra.move));
    }
}

void TestConnectFourMaster::stopFlagReturnsAtOnce()
{
    std::mt19937 rng(5);
    const ConnectFourGame game = randomGame(rng, 9);
    ConnectFourMaster master;
    std::atomic<bool> stop{true};
    const auto r = master.search(game, Search::Limits{0, 0, 1}, &stop);
    QVERIFY(r.found);
    QVERIFY(!game.board().isColumnFull(r.move));
    QVERIFY(r.nodes < 20'000);

    // Stopped from another thread while it works on an unlimited search.
    std::atomic<bool> later{false};
    std::thread stopper([&later] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        later = true;
    });
    QElapsedTimer timer;
    timer.start();
    const ConnectFourGame early = randomGame(rng, 3);
    const auto r2 = master.search(early, Search::Limits{0, 0, 1}, &later);
    const qint64 ms = timer.elapsed();
    stopper.join();
    QVERIFY(r2.found);
    QVERIFY(!early.board().isColumnFull(r2.move));
    QVERIFY2(ms < 50 + 200, qPrintable(QString::number(ms)));
}

void TestConnectFourMaster::finishedGameHasNoMove()
{
    ConnectFourGame game;
    game.reset(0, 2);
    for (const char *m = DrawGame; *m; ++m)
        game.makeMove(*m - '0');
    QCOMPARE(game.result(), int(Draw));
    ConnectFourMaster master;
    QVERIFY(!master.search(game, Search::Limits{0, 1000, 1}).found);
}

// Changes only when the solver's search changes; update it with the commit
// that does, and say so there.
void TestConnectFourMaster::benchSignature()
{
    QCOMPARE(connectFourBenchNodes(), std::uint64_t(47199));
}

QTEST_GUILESS_MAIN(TestConnectFourMaster)
#include "tst_connectfour_master.moc"
