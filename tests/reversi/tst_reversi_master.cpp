#include <QtTest>

#include <atomic>
#include <random>
#include <thread>

#include "reversi/reversibench.h"
#include "reversi/reversifastboard.h"
#include "reversi/reversimaster.h"
#include "reversi/reversisearch.h"
#include "reversitestutil.h"

using namespace Melvara;
using namespace Melvara::Reversi;

namespace {

// Plays random moves from the start until `empties` squares are left (or the
// game ends first).
ReversiGame randomGame(std::mt19937 &rng, int empties)
{
    ReversiGame game;
    game.reset(0, 2);
    while (!game.isOver() && 64 - blackCount(game.board()) - whiteCount(game.board()) > empties) {
        const MoveList moves = legalMoves(game.board(), game.currentPlayer());
        const Position m = moves[std::uniform_int_distribution<int>(0, int(moves.size()) - 1)(rng)];
        game.makeMove(m.row, m.column);
    }
    return game;
}

// Exact disc difference for `player` by plain alpha-beta over the rules
// engine's board.
int bruteForce(const ReversiBoard &board, int player, int alpha, int beta, bool passed = false)
{
    const MoveList moves = legalMoves(board, player);
    if (moves.empty()) {
        const int own = player == 1 ? blackCount(board) : whiteCount(board);
        const int other = player == 1 ? whiteCount(board) : blackCount(board);
        if (passed)
            return own - other;
        return -bruteForce(board, opponentOf(player), -beta, -alpha, true);
    }
    int best = -65;
    for (const Position &m : moves) {
        ReversiBoard b = board;
        applyMove(b, m.row, m.column, player);
        best = std::max(best, -bruteForce(b, opponentOf(player), -beta, -alpha));
        alpha = std::max(alpha, best);
        if (alpha >= beta)
            break;
    }
    return best;
}

// The same on the fast board, without any of the solver's table or ordering.
int plainSolve(Fast::Mask own, Fast::Mask other, int alpha, int beta, bool passed = false)
{
    Fast::Mask moves = Fast::moves(own, other);
    if (!moves) {
        if (passed)
            return Fast::count(own) - Fast::count(other);
        return -plainSolve(other, own, -beta, -alpha, true);
    }
    int best = -65;
    while (moves) {
        const int sq = __builtin_ctzll(moves);
        moves &= moves - 1;
        const Fast::Mask f = Fast::flips(own, other, sq);
        best = std::max(best, -plainSolve(other ^ f, own ^ f ^ (Fast::Mask(1) << sq), -beta, -alpha));
        alpha = std::max(alpha, best);
        if (alpha >= beta)
            break;
    }
    return best;
}

int discDiffOf(int value)
{
    return value > ReversiSearch::Win / 2 ? value - ReversiSearch::Win
                                         : (value < -ReversiSearch::Win / 2 ? value + ReversiSearch::Win : value);
}

std::uint64_t perftParts(const ReversiBoard &board, int player, int depth, bool passed = false)
{
    if (depth == 0)
        return 1;
    const MoveList moves = legalMoves(board, player);
    if (moves.empty())
        return passed ? 1 : perftParts(board, opponentOf(player), depth - 1, true);
    std::uint64_t n = 0;
    for (const Position &m : moves) {
        ReversiBoard b = board;
        applyMove(b, m.row, m.column, player);
        n += perftParts(b, opponentOf(player), depth - 1);
    }
    return n;
}

std::uint64_t perftFast(const Fast::Board &b, int depth, bool passed = false)
{
    if (depth == 0)
        return 1;
    Fast::Mask moves = b.legal();
    if (!moves)
        return passed ? 1 : perftFast(b.passed(), depth - 1, true);
    std::uint64_t n = 0;
    while (moves) {
        const int sq = __builtin_ctzll(moves);
        moves &= moves - 1;
        n += perftFast(b.after(sq, Fast::flips(b.own, b.other, sq)), depth - 1);
    }
    return n;
}

} // namespace

class TestReversiMaster : public QObject
{
    Q_OBJECT

private slots:
    void perftAgreesWithBoard();
    void fastBoardAgreesInRandomGames();
    void endgameMatchesBruteForce_data();
    void endgameMatchesBruteForce();
    void masterSolvesLateEndgames();
    void nodeLimitedSearchRepeats();
    void stopFlagReturnsAtOnce();
    void noMoveMeansPass();
    void benchSignature();
};

void TestReversiMaster::perftAgreesWithBoard()
{
    const ReversiBoard start = startingBoard();
    // Known counts from the start: 4, 12, 56, 244, 1396.
    QCOMPARE(perftFast(Fast::Board::fromBoard(start, 1), 5), std::uint64_t(1396));
    QCOMPARE(perftParts(start, 1, 5), std::uint64_t(1396));
    // And from a crowded middle game, where passes and edges come into play.
    std::mt19937 rng(17);
    for (int i = 0; i < 3; ++i) {
        const ReversiGame game = randomGame(rng, 20 - 4 * i);
        QCOMPARE(perftFast(Fast::Board::fromBoard(game.board(), game.currentPlayer()), 4),
                 perftParts(game.board(), game.currentPlayer(), 4));
    }
}

// Every legal move list and every move's result agree with the rules
// engine, move by move, in random games played to the end.
void TestReversiMaster::fastBoardAgreesInRandomGames()
{
    std::mt19937 rng(19);
    for (int g = 0; g < 100; ++g) {
        ReversiGame game;
        game.reset(0, 2);
        while (!game.isOver()) {
            const int player = game.currentPlayer();
            const Fast::Board fast = Fast::Board::fromBoard(game.board(), player);
            const MoveList moves = legalMoves(game.board(), player);
            Fast::Mask expected = 0;
            for (const Position &m : moves)
                expected |= Fast::Mask(1) << (m.row * 8 + m.column);
            QCOMPARE(fast.legal(), expected);
            const Position m = moves[std::uniform_int_distribution<int>(0, int(moves.size()) - 1)(rng)];
            const int sq = m.row * 8 + m.column;
            const Fast::Board next = fast.after(sq, Fast::flips(fast.own, fast.other, sq));
            game.makeMove(m.row, m.column);
            // `next` has the opponent to move: compare it from the mover's side.
            QCOMPARE(next.other, Fast::Board::fromBoard(game.board(), player).own);
            QCOMPARE(next.own, Fast::Board::fromBoard(game.board(), player).other);
        }
    }
}

void TestReversiMaster::endgameMatchesBruteForce_data()
{
    QTest::addColumn<int>("seed");
    QTest::addColumn<int>("empties");
    for (int seed = 1; seed <= 4; ++seed)
        QTest::newRow(qPrintable(QString("seed %1, 10 empties").arg(seed))) << seed << 10;
    for (int seed = 7; seed <= 9; ++seed)
        QTest::newRow(qPrintable(QString("seed %1, 12 empties").arg(seed))) << seed << 12;
}

// Exact values of the solver and the move Master picks, against plain
// searches: the rules engine's board for the small ones, the fast board for
// the rest.
void TestReversiMaster::endgameMatchesBruteForce()
{
    QFETCH(int, seed);
    QFETCH(int, empties);
    std::mt19937 rng(seed);
    ReversiGame game = randomGame(rng, empties);
    QVERIFY(!game.isOver());
    const int player = game.currentPlayer();
    const Fast::Board b = Fast::Board::fromBoard(game.board(), player);
    const int expected = empties <= 10 ? bruteForce(game.board(), player, -64, 64)
                                       : plainSolve(b.own, b.other, -64, 64);

    ReversiMaster master;
    const auto r = master.search(game, Search::Limits{0, 5'000'000, 1});
    QVERIFY(r.found);
    QCOMPARE(r.depth, b.empties());
    QCOMPARE(discDiffOf(r.value), expected);
    // The move itself reaches that value.
    const Fast::Board after = b.after(r.move.row * 8 + r.move.column,
                                      Fast::flips(b.own, b.other, r.move.row * 8 + r.move.column));
    QCOMPARE(-plainSolve(after.own, after.other, -64, 64), expected);
}

// The exact disc difference of `b` for its side to move, by the solver,
// passing when the side has no move.
static int solvedValue(const Fast::Board &b)
{
    const Fast::Board mover = b.legal() ? b : b.passed();
    if (!mover.legal())
        return Fast::count(b.own) - Fast::count(b.other);
    ReversiSearch search;
    Search::Limits none{0, 0, 1};
    Search::Budget budget(none, nullptr);
    const int v = discDiffOf(search.solve(mover, budget).value);
    return mover.own == b.own ? v : -v;
}

// 14 and 15 empties: Master decides them exactly, and the move it plays
// keeps the value it reports.
void TestReversiMaster::masterSolvesLateEndgames()
{
    std::mt19937 rng(23);
    for (int empties = 14; empties <= 15; ++empties) {
        ReversiGame game = randomGame(rng, empties);
        QVERIFY(!game.isOver());
        const Fast::Board b = Fast::Board::fromBoard(game.board(), game.currentPlayer());
        ReversiMaster master;
        const auto r = master.search(game, Search::Limits{0, 50'000'000, 1});
        QVERIFY(r.found);
        QCOMPARE(r.depth, b.empties());
        const int sq = r.move.row * 8 + r.move.column;
        QCOMPARE(-solvedValue(b.after(sq, Fast::flips(b.own, b.other, sq))), discDiffOf(r.value));
    }
}

void TestReversiMaster::nodeLimitedSearchRepeats()
{
    std::mt19937 rng(29);
    for (int i = 0; i < 4; ++i) {
        const ReversiGame game = randomGame(rng, 50 - 8 * i);
        const Search::Limits limits{0, 40'000, 7};
        ReversiMaster a;
        const auto ra = a.search(game, limits);
        const auto rb = a.search(game, limits); // the same object, a second time
        QVERIFY(ra.found);
        QCOMPARE(ra.move.row, rb.move.row);
        QCOMPARE(ra.move.column, rb.move.column);
        QCOMPARE(ra.nodes, rb.nodes);
        QVERIFY(isLegalMove(game.board(), ra.move.row, ra.move.column, game.currentPlayer()));
    }
}

void TestReversiMaster::stopFlagReturnsAtOnce()
{
    std::mt19937 rng(31);
    const ReversiGame game = randomGame(rng, 40);
    ReversiMaster master;
    std::atomic<bool> stop{true};
    const auto r = master.search(game, Search::Limits{0, 0, 1}, &stop);
    QVERIFY(r.found);
    QVERIFY(isLegalMove(game.board(), r.move.row, r.move.column, game.currentPlayer()));
    QVERIFY(r.nodes < 20'000);

    // Stopped from another thread in the middle of an unlimited search.
    std::atomic<bool> later{false};
    std::thread stopper([&later] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        later = true;
    });
    QElapsedTimer timer;
    timer.start();
    const auto r2 = master.search(game, Search::Limits{0, 0, 1}, &later);
    const qint64 ms = timer.elapsed();
    stopper.join();
    QVERIFY(r2.found);
    QVERIFY(isLegalMove(game.board(), r2.move.row, r2.move.column, game.currentPlayer()));
    QVERIFY2(ms < 50 + 200, qPrintable(QString::number(ms)));
}

void TestReversiMaster::noMoveMeansPass()
{
    // Over: nobody can move, so there is nothing to answer.
    ReversiGame over;
    QVERIFY(over.setPosition(ReversiTest::boardFrom({"BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB",
                                                     "BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBB."}),
                             2));
    QVERIFY(over.isOver());
    ReversiMaster master;
    QVERIFY(!master.search(over, Search::Limits{0, 1000, 1}).found);

    // One move only: Master plays it (here it turns White's last disc).
    ReversiGame game;
    QVERIFY(game.setPosition(ReversiTest::boardFrom(ReversiTest::PassFixture), 1));
    const auto r = master.search(game, Search::Limits{0, 1000, 1});
    QVERIFY(r.found);
    QVERIFY(isLegalMove(game.board(), r.move.row, r.move.column, 1));
}

// Changes only when the search changes; update it with the commit that
// does, and say so there.
void TestReversiMaster::benchSignature()
{
    QCOMPARE(reversiBenchNodes(), std::uint64_t(293160));
}

QTEST_GUILESS_MAIN(TestReversiMaster)
#include "tst_reversi_master.moc"
