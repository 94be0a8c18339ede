// The Master level: its bit-mask generator proved move for move against the
// game engine, a pinned node count, tactics, a won king ending carried home,
// the draw rules seen from the game's history, repeatable and cancellable
// searches.
#include <atomic>
#include <chrono>
#include <random>
#include <set>
#include <thread>

#include <QTest>

#include "checkers/checkerseval.h"
#include "checkers/checkersmaster.h"
#include "checkers/checkersmasterbench.h"
#include "checkers/checkersposition.h"
#include "checkers/checkerstt.h"
#include "checkersfixtures.h"

using namespace Melvara;
using namespace Melvara::Checkers;
using namespace CheckersFixtures;

namespace {

Search::Limits nodeLimit(std::uint64_t nodes, std::uint64_t seed = 1)
{
    Search::Limits l;
    l.millis = 0;
    l.nodes = nodes;
    l.seed = seed;
    return l;
}

CheckersGame gameAt(const CheckersBoard &board, int player)
{
    CheckersGame g;
    if (!g.setPosition(board, player))
        qFatal("fixture on a light square");
    return g;
}

// Walks the tree to `depth`, checking at every node that both generators give
// the same list in the same order and reach the same positions; returns the
// number of leaves.
quint64 dualPerft(const CheckersBoard &board, int player, const BitPosition &pos, int depth, QString &fault)
{
    if (!fault.isEmpty())
        return 0;
    const QList<Move> expected = legalMoves(board, player);
    BitMoveList list;
    generateMoves(pos, list);
    QList<Move> got;
    for (int i = 0; i < list.size; ++i)
        got.append(toMove(list.moves[i], pos));
    if (got != expected) {
        fault = QStringLiteral("moves differ: engine %1, bits %2")
                    .arg(movesText(expected).join(' '), movesText(got).join(' '));
        return 0;
    }
    if (pos.key != pos.computeKey() || pos.toBoard() != board) {
        fault = QStringLiteral("position or key differs");
        return 0;
    }
    if (depth == 0)
        return 1;
    quint64 leaves = 0;
    for (int i = 0; i < list.size; ++i) {
        CheckersBoard next = board;
        applyMove(next, expected.at(i));
        leaves += dualPerft(next, 3 - player, playMove(pos, list.moves[i]), depth - 1, fault);
    }
    return leaves;
}

// White's one king against Black's two: lost for White, given time.
CheckersBoard oneKingAgainstTwo()
{
    return boardFrom({"........",
                      "........",
                      ".....B..",
                      "........",
                      "...W....",
                      "........",
                      ".....B..",
                      "........"});
}

} // namespace

class TestCheckersMaster : public QObject
{
    Q_OBJECT

private slots:
    void generatorMatchesEngine_data();
    void generatorMatchesEngine();
    void generatorMatchesEngineInRandomGames();
    void nodeSignature();
    void tactics_data();
    void tactics();
    void convertsKingEnding_data();
    void convertsKingEnding();
    void seeksRepetitionWhenBehind();
    void progressBeforeTheDrawCount();
    void drawCountGivenWithThePosition();
    void tableWipedWhenGenerationWraps();
    void seededSearchRepeats();
    void stopReturnsAtOnce();
    void finishedGameHasNoMove();
};

void TestCheckersMaster::generatorMatchesEngine_data()
{
    QTest::addColumn<CheckersBoard>("board");
    QTest::addColumn<int>("player");
    QTest::addColumn<int>("depth");
    QTest::addColumn<quint64>("leaves");

    QTest::newRow("start") << CheckersBoard::initial() << 1 << 6 << quint64(37986);
    // A king ringed by men: chains branch, cross their own start and end on
    // the same square by different paths.
    QTest::newRow("king ring") << boardFrom({"........",
                                             "........",
                                             ".b.b.b..",
                                             "..W.....",
                                             ".b.b.b..",
                                             "........",
                                             "........",
                                             "w......."})
                               << 1 << 4 << quint64(476);
    // Men capture backwards and go on jumping across the crowning row.
    QTest::newRow("men both ways") << boardFrom({"........",
                                                 "..b.b...",
                                                 ".w......",
                                                 "..b.b.b.",
                                                 ".....w..",
                                                 "..b.b...",
                                                 ".w.w....",
                                                 "B......."})
                                   << 1 << 5 << quint64(1285);
    QTest::newRow("kings late") << boardFrom({".B......",
                                              "........",
                                              ".....W..",
                                              "..w.....",
                                              ".b...b..",
                                              "B.....W.",
                                              "...w....",
                                              "..W....."})
                                << 2 << 6 << quint64(2029);
}

void TestCheckersMaster::generatorMatchesEngine()
{
    QFETCH(CheckersBoard, board);
    QFETCH(int, player);
    QFETCH(int, depth);
    QFETCH(quint64, leaves);
    QString fault;
    const quint64 n = dualPerft(board, player, BitPosition::fromBoard(board, player), depth, fault);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    qInfo("perft %d: %llu", depth, n);
    QCOMPARE(n, leaves);
}

void TestCheckersMaster::generatorMatchesEngineInRandomGames()
{
    std::mt19937 rng(7);
    int plies = 0;
    for (int game = 0; game < 120; ++game) {
        CheckersGame g;
        BitPosition pos = BitPosition::fromBoard(g.board(), 1);
        for (int ply = 0; ply < 250 && !g.isOver(); ++ply, ++plies) {
            const QList<Move> expected = legalMoves(g.board(), g.currentPlayer());
            BitMoveList list;
            generateMoves(pos, list);
            QCOMPARE(list.size, int(expected.size()));
            for (int i = 0; i < list.size; ++i)
                QCOMPARE(moveText(toMove(list.moves[i], pos)), moveText(expected.at(i)));
            const int pick = int(rng() % quint32(list.size));
            QVERIFY(g.makeMove(expected.at(pick)));
            pos = playMove(pos, list.moves[pick]);
            QCOMPARE(pos.key, BitPosition::fromBoard(g.board(), g.currentPlayer()).key);
            QVERIFY(pos.toBoard() == g.board());
        }
    }
    QVERIFY(plies > 5000);
}

// The search's fingerprint: nodes to a fixed depth over a few positions. A
// change that should leave the search alone must leave this number alone.
void TestCheckersMaster::nodeSignature()
{
    const MasterBench bench = runMasterBench();
    qInfo("signature: %llu nodes", static_cast<unsigned long long>(bench.nodes));
    QCOMPARE(bench.positions, 4);
    QCOMPARE(bench.nodes, quint64(249035));
}

void TestCheckersMaster::tactics_data()
{
    QTest::addColumn<CheckersBoard>("board");
    QTest::addColumn<QString>("best");

    // Give one man at (3,4); the forced capture lands where a triple jump
    // takes every black man on the board but one.
    QTest::newRow("shot") << boardFrom({".....b..",
                                        "........",
                                        ".b.b.b..",
                                        "........",
                                        "...w.w..",
                                        "..w.....",
                                        ".w......",
                                        "........"})
                          << "(4,3)-(3,4)";
    // Give one, take two: the capture from (2,3) lands next to (5,4), whose
    // double jump takes it and (2,5).
    QTest::newRow("two for one") << boardFrom({".b......",
                                               "........",
                                               "...b.b..",
                                               "........",
                                               "...w.w..",
                                               "....w...",
                                               "...w....",
                                               "w......."})
                                 << "(4,5)-(3,4)";
}

void TestCheckersMaster::tactics()
{
    QFETCH(CheckersBoard, board);
    QFETCH(QString, best);
    CheckersMaster master;
    const auto r = master.search(gameAt(board, 1), nodeLimit(200000));
    QVERIFY(r.found);
    QCOMPARE(moveText(r.move), best);
    QVERIFY2(r.value >= 100, qPrintable(QString::number(r.value)));
}

void TestCheckersMaster::convertsKingEnding_data()
{
    QTest::addColumn<CheckersBoard>("board");
    QTest::addColumn<int>("plyLimit");

    // The lone king sits in a double corner, its only refuge.
    QTest::newRow("three kings against one") << boardFrom({".B......",
                                                           "........",
                                                           "........",
                                                           "........",
                                                           "........",
                                                           "........",
                                                           "...W.W..",
                                                           "W......."})
                                             << 40;
    QTest::newRow("two kings against one") << boardFrom({"........",
                                                         "........",
                                                         ".W......",
                                                         "..W.....",
                                                         "........",
                                                         "........",
                                                         "........",
                                                         "......B."})
                                           << 60;
}

// Master plays both sides; the stronger must win well before the
// no-progress draw, without repeating a position.
void TestCheckersMaster::convertsKingEnding()
{
    QFETCH(CheckersBoard, board);
    QFETCH(int, plyLimit);
    CheckersGame g = gameAt(board, 1);
    CheckersMaster white, black;
    std::set<std::pair<std::uint64_t, int>> seen;
    int ply = 0;
    for (; ply < plyLimit && !g.isOver(); ++ply) {
        const BitPosition pos = BitPosition::fromBoard(g.board(), g.currentPlayer());
        if (g.currentPlayer() == 1)
            QVERIFY2(seen.insert({pos.key, 1}).second, "White repeated a position");
        const auto r = (g.currentPlayer() == 1 ? white : black).search(g, nodeLimit(60000));
        QVERIFY(r.found);
        QVERIFY(g.makeMove(r.move));
    }
    QCOMPARE(g.result(), int(WhiteWon));
    qInfo("won in %d plies", ply);
}

// Behind by a king, White can step back into a position already played:
// Master takes the draw and says so.
void TestCheckersMaster::seeksRepetitionWhenBehind()
{
    CheckersGame g = gameAt(oneKingAgainstTwo(), 1);
    for (const Move &m : {step(4, 3, 3, 2), step(2, 5, 1, 4), step(3, 2, 4, 3), step(1, 4, 2, 5)})
        QVERIFY(g.makeMove(m));
    CheckersMaster master;
    const auto r = master.search(g, nodeLimit(100000));
    QCOMPARE(moveText(r.move), QStringLiteral("(4,3)-(3,2)"));
    QCOMPARE(r.value, 0);
    // From the same position without that history, the lead shows.
    const auto fresh = CheckersMaster().search(gameAt(g.board(), 1), nodeLimit(100000));
    QVERIFY2(fresh.value < -20, qPrintable(QString::number(fresh.value)));
}

// 79 plies of king moves, then White, ahead, must move its man or capture:
// any king move would draw.
void TestCheckersMaster::progressBeforeTheDrawCount()
{
    const CheckersBoard start = boardFrom({"........",
                                           "........",
                                           "........",
                                           "B.......",
                                           "........",
                                           "....W...",
                                           "........",
                                           "w.W....."});
    // A seeded walk of the kings that never repeats a position nor offers a
    // capture; a walk that runs into a corner is tried again with the next seed.
    auto walk = [&start](quint32 seed, CheckersGame &g) {
        g = gameAt(start, 1);
        std::set<std::uint64_t> seen{BitPosition::fromBoard(start, 1).key};
        std::mt19937 rng(seed);
        for (int ply = 0; ply < 79; ++ply) {
            QList<Move> options;
            for (const Move &m : legalMoves(g.board(), g.currentPlayer())) {
                CheckersBoard b = g.board();
                applyMove(b, m);
                const int next = 3 - g.currentPlayer();
                if (m.captured.isEmpty() && g.board().at(m.from).king
                    && !seen.count(BitPosition::fromBoard(b, next).key) && hasLegalMove(b, next)
                    && legalMoves(b, next).first().captured.isEmpty())
                    options.append(m);
            }
            if (options.isEmpty())
                return false;
            g.makeMove(options.at(int(rng() % quint32(options.size()))));
            seen.insert(BitPosition::fromBoard(g.board(), g.currentPlayer()).key);
        }
        // The man must be free to step at White's last turn.
        return g.history().last().board.at(6, 1).color == 0;
    };
    CheckersGame g;
    quint32 seed = 1;
    while (!walk(seed, g))
        QVERIFY(++seed < 100);
    QCOMPARE(g.history().size(), 79);
    QCOMPARE(g.currentPlayer(), 2);
    // Black's 80th ply: a king move now draws, so the behind side takes it
    // and the search says so.
    CheckersMaster master;
    const auto behind = master.search(g, nodeLimit(50000));
    QVERIFY(behind.found);
    QCOMPARE(behind.value, 0);
    // One ply earlier, White (ahead) to move: every king move keeps the
    // count going to the draw; only the man resets it.
    g.undo();
    QCOMPARE(g.currentPlayer(), 1);
    const auto ahead = master.search(g, nodeLimit(50000));
    QCOMPARE(ahead.move.from, (Square{7, 0}));
    QVERIFY2(ahead.value > 100, qPrintable(QString::number(ahead.value)));
}

// A position set up with 79 plies already without progress and no history
// behind it: the behind side's king move ends the game drawn, and Master
// must see it from the count alone.
void TestCheckersMaster::drawCountGivenWithThePosition()
{
    const CheckersBoard board = oneKingAgainstTwo();
    CheckersGame g;
    QVERIFY(g.setPosition(board, 1, NoProgressPlyLimit - 1));
    QVERIFY(g.history().isEmpty());
    const auto r = CheckersMaster().search(g, nodeLimit(50000));
    QVERIFY(r.found);
    QCOMPARE(r.value, 0);
    // The same position fresh: one king against two is lost.
    const auto fresh = CheckersMaster().search(gameAt(board, 1), nodeLimit(50000));
    QVERIFY2(fresh.value < -20, qPrintable(QString::number(fresh.value)));
}

// 65,536 searches on, the generation comes round again: an entry of the
// search that had it then must not answer.
void TestCheckersMaster::tableWipedWhenGenerationWraps()
{
    CheckersTT tt;
    tt.newSearch();
    const std::uint16_t first = tt.generation();
    tt.store(0x1234567, 55, 6, CheckersTT::Exact, 2);
    QVERIFY(tt.probe(0x1234567));
    tt.setGeneration(0xFFFF);
    tt.newSearch();
    QCOMPARE(tt.generation(), first);
    QVERIFY(!tt.probe(0x1234567));
    // An ordinary new search only hides the entry.
    tt.store(0x1234567, 55, 6, CheckersTT::Exact, 2);
    tt.newSearch();
    QVERIFY(!tt.probe(0x1234567));
    tt.setGeneration(first);
    QVERIFY(tt.probe(0x1234567));
}

void TestCheckersMaster::seededSearchRepeats()
{
    const CheckersBoard board = boardFrom({".b.b.b.b", "b.b...b.", ".b.b.b.b", "..b.....", "...w.w..", "....w.w.",
                                           ".w.w.w.w", "w.w.w.w."});
    const CheckersGame g = gameAt(board, 2);
    CheckersMaster master;
    const auto first = master.search(g, nodeLimit(30000, 5));
    const auto second = master.search(g, nodeLimit(30000, 5));
    const auto fresh = CheckersMaster().search(g, nodeLimit(30000, 5));
    QVERIFY(first.found);
    QCOMPARE(moveText(second.move), moveText(first.move));
    QCOMPARE(moveText(fresh.move), moveText(first.move));
    QCOMPARE(second.value, first.value);
    QCOMPARE(second.nodes, first.nodes);
}

void TestCheckersMaster::stopReturnsAtOnce()
{
    const CheckersGame g;
    const QList<Move> legal = legalMoves(g.board(), 1);
    CheckersMaster master;
    Search::Limits unlimited;
    unlimited.millis = 0;

    std::atomic<bool> stop{true};
    auto t0 = std::chrono::steady_clock::now();
    auto r = master.search(g, unlimited, &stop);
    QVERIFY(r.found);
    QVERIFY(legal.contains(r.move));
    QVERIFY(std::chrono::steady_clock::now() - t0 < std::chrono::milliseconds(250));

    // Stopped from another thread in the middle of a search without limits.
    stop = false;
    std::chrono::steady_clock::time_point stoppedAt;
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        stoppedAt = std::chrono::steady_clock::now();
        stop = true;
    });
    r = master.search(g, unlimited, &stop);
    const auto returned = std::chrono::steady_clock::now();
    canceller.join();
    QVERIFY(r.found);
    QVERIFY(legal.contains(r.move));
    QVERIFY2(returned - stoppedAt < std::chrono::milliseconds(250),
             qPrintable(QString::number(std::chrono::duration<double, std::milli>(returned - stoppedAt).count())));
}

void TestCheckersMaster::finishedGameHasNoMove()
{
    // White to move with nothing that can move: the game is over.
    const CheckersGame g = gameAt(boardFrom({"........", "........", "........", "........", "........",
                                             "..b.....", ".b......", "w......."}),
                                  1);
    QVERIFY(g.isOver());
    QVERIFY(!CheckersMaster().search(g, nodeLimit(1000)).found);
}

QTEST_GUILESS_MAIN(TestCheckersMaster)
#include "tst_checkers_master.moc"
