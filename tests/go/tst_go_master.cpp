#include <QtTest>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "go/gofastboard.h"
#include "go/gomaster.h"
#include "go/gopolicy.h"
#include "gofixtures.h"

using namespace Melvara;
using namespace Melvara::Go;

namespace {

// A game holding the drawn position with `toMove` to play: the other side's
// stones go down last, so no pass is pending. With opponentPassed the side
// not to move has just passed instead.
GoGame gameFrom(const QStringList &rows, int toMove, bool opponentPassed = false)
{
    const GoBoard board = GoFixtures::boardFrom(rows);
    QList<Point> stones[3];
    for (int r = 0; r < board.size(); ++r)
        for (int c = 0; c < board.size(); ++c)
            stones[board.cell(r, c)].append(Point{r, c});
    GoGame game(board.size());
    const int lastToPlace = opponentPassed ? toMove : opponent(toMove);
    for (int color : {opponent(lastToPlace), lastToPlace}) {
        for (const Point &p : stones[color]) {
            if (game.currentPlayer() != color)
                game.pass();
            if (!game.playMove(p))
                qFatal("fixture stone refused");
        }
    }
    if (game.currentPlayer() != toMove)
        game.pass();
    return game;
}

Search::Limits nodes(std::uint64_t n, std::uint64_t seed = 7)
{
    Search::Limits limits;
    limits.millis = 0;
    limits.nodes = n;
    limits.seed = seed;
    return limits;
}

} // namespace

class TestGoMaster : public QObject
{
    Q_OBJECT

private slots:
    void fastBoardAgreesWithTheRules_data();
    void fastBoardAgreesWithTheRules();
    void eyes_data();
    void eyes();
    void playoutNeverFillsItsOwnEyes();
    void playoutDoesNotRunIntoALadder_data();
    void playoutDoesNotRunIntoALadder();
    void ladders_data();
    void ladders();
    void tactics_data();
    void tactics();
    void doesNotSelfAtariALargeGroup();
    void endOfGame_data();
    void endOfGame();
    void seededSearchRepeats();
    void stopFlagReturnsAtOnce();
    void keptTreeStillAnswersLegally();
};

// Random games in which the search's board and the rules engine must agree
// on every legal point, every capture, the ko and the final count.
void TestGoMaster::fastBoardAgreesWithTheRules_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("games");
    QTest::newRow("5x5, crowded: many captures and kos") << 5 << 40;
    QTest::newRow("9x9") << 9 << 8;
}

void TestGoMaster::fastBoardAgreesWithTheRules()
{
    QFETCH(int, size);
    QFETCH(int, games);
    std::mt19937 rng(12345);
    int kos = 0;
    int captured = 0;
    for (int g = 0; g < games; ++g) {
        GoGame game(size);
        FastBoard fast;
        fast.setup(game);
        for (int ply = 0; ply < 6 * size * size && !game.gameOver(); ++ply) {
            QList<Point> legal;
            for (int r = 0; r < size; ++r) {
                for (int c = 0; c < size; ++c) {
                    const Point p{r, c};
                    QCOMPARE(fast.isLegal(fast.point(p)), game.isLegalMove(p));
                    QCOMPARE(int(fast.at(fast.point(p))), game.board().cell(p));
                    if (game.isLegalMove(p))
                        legal.append(p);
                    // One look per group, at its head stone.
                    if (game.board().cell(p) != Empty && fast.group(fast.point(p)) == fast.point(p)) {
                        const GoGroup group = game.board().groupAt(p);
                        const int fg = fast.group(fast.point(p));
                        QCOMPARE(fast.inAtari(fg), group.liberties.size() == 1);
                        QCOMPARE(fast.liberties(fg, 1000), int(group.liberties.size()));
                        QCOMPARE(fast.groupSize(fg), int(group.stones.size()));
                        if (group.liberties.size() == 1)
                            QCOMPARE(fast.toPoint(fast.atariLiberty(fg)), *group.liberties.begin());
                    }
                }
            }
            const bool pass = legal.isEmpty() || rng() % 40 == 0;
            if (pass) {
                game.pass();
                fast.play(FastBoard::Pass);
            } else {
                const Point p = legal.at(int(rng() % legal.size()));
                const int before = game.blackCaptures() + game.whiteCaptures();
                QVERIFY(game.playMove(p));
                fast.play(fast.point(p));
                captured += game.blackCaptures() + game.whiteCaptures() - before;
            }
            if (!game.gameOver())
                QCOMPARE(fast.toMove(), game.currentPlayer());
            // A board set up from the game, as the search's root is, knows
            // the last two moves the playouts answer.
            FastBoard fresh;
            fresh.setup(game);
            QCOMPARE(fresh.lastMove() > 0, fast.lastMove() > 0);
            if (game.lastMove())
                QCOMPARE(fresh.toPoint(fresh.lastMove()), *game.lastMove());
            QCOMPARE(fresh.previousMove() > 0, fast.previousMove() > 0);
            if (fast.previousMove() > 0)
                QCOMPARE(fresh.previousMove(), fast.previousMove());
            QCOMPARE(fast.captures(Black), game.blackCaptures());
            QCOMPARE(fast.captures(White), game.whiteCaptures());
            QCOMPARE(fast.ko() >= 0, game.koPoint().has_value());
            if (game.koPoint()) {
                QCOMPARE(fast.toPoint(fast.ko()), *game.koPoint());
                ++kos;
            }
            QCOMPARE(fast.gameOver(), bool(game.gameOver()));
            QCOMPARE(fast.ruleScore(game.komi()), game.blackScore() - game.whiteScore());
        }
    }
    QVERIFY(captured > 0);
    if (size == 5)
        QVERIFY(kos > 0);
}

void TestGoMaster::eyes_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<bool>("blackEye");
    QTest::newRow("centre, clean diagonals") << QStringList{".....", ".XXX.", ".X.X.", ".XXX.", "....."} << 2 << 2 << true;
    QTest::newRow("centre, one enemy diagonal") << QStringList{".....", ".OXX.", ".X.X.", ".XXX.", "....."} << 2 << 2 << true;
    QTest::newRow("centre, two enemy diagonals: false") << QStringList{".....", ".OXX.", ".X.X.", ".XXO.", "....."} << 2 << 2 << false;
    QTest::newRow("edge, one enemy diagonal: false") << QStringList{"X.X..", "OX...", ".....", ".....", "....."} << 0 << 1 << false;
    QTest::newRow("edge, clean") << QStringList{"X.X..", "XXX..", ".....", ".....", "....."} << 0 << 1 << true;
    QTest::newRow("corner") << QStringList{".X...", "XX...", ".....", ".....", "....."} << 0 << 0 << true;
    QTest::newRow("a side open") << QStringList{".....", ".XXX.", ".X...", ".XXX.", "....."} << 2 << 2 << false;
}

void TestGoMaster::eyes()
{
    QFETCH(QStringList, rows);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(bool, blackEye);
    FastBoard b;
    b.setup(GoFixtures::boardFrom(rows), Black, std::nullopt, 0, 0, 0);
    QCOMPARE(b.isEye(b.point(row, col), Black), blackEye);
    QVERIFY(!b.isEye(b.point(row, col), White));
}

// Black's only empty points are its two eyes, and White's two eyes are
// suicide for Black: Black must pass, whatever the seed.
void TestGoMaster::playoutNeverFillsItsOwnEyes()
{
    const QStringList rows{"X.XO.", "XXXOO", ".XXOO", "XXXO.", "XXXOO"};
    FastBoard b;
    b.setup(GoFixtures::boardFrom(rows), Black, std::nullopt, 0, 0, 0);
    Playout playout;
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        playout.reseed(seed);
        QCOMPARE(playout.choose(b), int(FastBoard::Pass));
    }
    // A point that is no eye is still played.
    const QStringList open{"X.XO.", "XX.OO", ".XXOO", "XXXO.", "XXXOO"};
    b.setup(GoFixtures::boardFrom(open), Black, std::nullopt, 0, 0, 0);
    playout.reseed(3);
    QCOMPARE(playout.choose(b), b.point(1, 2));
}

// White has just put Black's stone at (2,2) in atari. Running out at (3,2)
// leaves two liberties and a ladder on the open board, so the playout must
// not make it its urgent answer (a random move may still land there); with
// a Black stone beside the escape it always runs.
void TestGoMaster::playoutDoesNotRunIntoALadder_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("runs");
    QTest::newRow("open board: ladder")
        << QStringList{".........", "..O......", ".OX......", "...O.....", ".........",
                       ".........", ".........", ".........", "........."} << false;
    QTest::newRow("friend beside the escape: free")
        << QStringList{".........", "..O......", ".OX......", ".X.O.....", ".........",
                       ".........", ".........", ".........", "........."} << true;
}

void TestGoMaster::playoutDoesNotRunIntoALadder()
{
    QFETCH(QStringList, rows);
    QFETCH(bool, runs);
    FastBoard b;
    b.setup(GoFixtures::boardFrom(rows), White, std::nullopt, 0, 0, 0);
    b.play(b.point(2, 3));
    const int escape = b.point(3, 2);
    QVERIFY(b.inAtari(b.group(b.point(2, 2))));
    Playout playout;
    int ran = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        playout.reseed(seed);
        ran += playout.choose(b) == escape;
    }
    if (runs)
        QCOMPARE(ran, 200);
    else
        QVERIFY2(ran < 20, qPrintable(QString::number(ran) + " runs of 200"));
}

// Black's stone at (2,2) has two liberties and White to move: on an open
// board the ladder runs to the edge; Black stones beside both escape
// points give it room at once.
void TestGoMaster::ladders_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("captured");
    QTest::newRow("open board: caught")
        << QStringList{".........", "..O......", ".OX......", "...O.....", ".........",
                       ".........", ".........", ".........", "........."} << true;
    QTest::newRow("friends beside the escape points: free")
        << QStringList{".........", "..OX.....", ".OX......", ".X.O.....", ".........",
                       ".........", ".........", ".........", "........."} << false;
}

void TestGoMaster::ladders()
{
    QFETCH(QStringList, rows);
    QFETCH(bool, captured);
    FastBoard b;
    b.setup(GoFixtures::boardFrom(rows), White, std::nullopt, 0, 0, 0);
    const FastBoard before = b;
    QCOMPARE(b.ladderCaptures(b.point(2, 2)), captured);
    for (int i = 0; i < 81; ++i)
        QCOMPARE(b.at(b.point(i / 9, i % 9)), before.at(before.point(i / 9, i % 9)));
}

void TestGoMaster::tactics_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("toMove");
    QTest::addColumn<Point>("answer");
    // Black's wall on column 4 keeps 36 points against White's 27 + 5.5,
    // unless the two White stones in atari escape to White's wall and cut in.
    const QStringList cutting{"....XO...", "....XO...", "....XO...", "..XXXO...", ".XOO.O...",
                              "..XXXO...", "....XO...", "....XO...", "....XO..."};
    QTest::newRow("capture the group in atari") << cutting << int(Black) << Point{4, 4};
    QTest::newRow("escape from atari") << cutting << int(White) << Point{4, 4};
    // Black's corner group has a straight three for eye space: alive it
    // wins the game, dead it loses it.
    const QStringList threeSpace{"X...XO...", "XXXXXO...", "OOOOOO...", ".........", "OOOOOOOOO",
                                 "XXXXXXXXX", ".........", ".........", "........."};
    QTest::newRow("make the second eye") << threeSpace << int(Black) << Point{0, 2};
    QTest::newRow("kill at the vital point") << threeSpace << int(White) << Point{0, 2};
}

void TestGoMaster::tactics()
{
    QFETCH(QStringList, rows);
    QFETCH(int, toMove);
    QFETCH(Point, answer);
    const GoGame game = gameFrom(rows, toMove);
    GoMaster master;
    const auto r = master.search(game, nodes(2500));
    QVERIFY(r.found);
    QVERIFY(r.move.has_value());
    QCOMPARE(*r.move, answer);
    QCOMPARE(r.nodes, std::uint64_t(2500));
}

// Black's corner group has two liberties, and filling either puts all five
// stones in atari: the search must play elsewhere.
void TestGoMaster::doesNotSelfAtariALargeGroup()
{
    const QStringList rows{".X.O.....", "XXXO.....", "XOOO.....", "OO.......", ".........",
                           ".....XXX.", ".....X...", ".....X...", "........."};
    const GoGame game = gameFrom(rows, Black);
    for (std::uint64_t seed : {1, 2, 3}) {
        GoMaster master;
        const auto r = master.search(game, nodes(2000, seed));
        QVERIFY(r.move.has_value());
        QVERIFY2(*r.move != (Point{0, 0}) && *r.move != (Point{0, 2}), "self-atari of five stones");
    }
}

// Finished positions: Black walls off columns 0-2 against White's 5-8 (White
// wins by 36 + 5.5 to 27) or 0-3 against 6-8 (Black wins 36 to 27 + 5.5).
void TestGoMaster::endOfGame_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("toMove");
    QTest::addColumn<bool>("opponentPassed");
    QTest::addColumn<QList<Point>>("answers");   // empty: pass
    const QStringList whiteAhead{"...XO....", "...XO....", "...XO....", "...XO....", "...XO....",
                                 "...XO....", "...XO....", "...XO....", "...XO...."};
    const QStringList blackAhead{"....XO...", "....XO...", "....XO...", "....XO...", "....XO...",
                                 "....XO...", "....XO...", "....XO...", "....XO..."};
    QStringList blackAheadDeadStone = blackAhead;
    blackAheadDeadStone[4] = ".O..XO...";
    // Black walls off 18 points; White's 40 are split in two by row 4, and
    // a dead Black stone spoils the upper half, yet White still wins.
    const QStringList whiteWinsDeadStone{"..XO.....", "..XO.....", "..XO...X.", "..XO.....", "..XOOOOOO",
                                         "..XO.....", "..XO.....", "..XO.....", "..XO....."};
    QTest::newRow("White ahead, Black passed: pass") << whiteAhead << int(White) << true << QList<Point>{};
    QTest::newRow("Black ahead, White passed: pass") << blackAhead << int(Black) << true << QList<Point>{};
    QTest::newRow("Black ahead, nobody passed: pass, no filling") << blackAhead << int(Black) << false << QList<Point>{};
    // A column of neutral points between the walls: filling one costs
    // nothing and leaves the count beyond doubt.
    const QStringList blackAheadOpen{"....X.O..", "....X.O..", "....X.O..", "....X.O..", "....X.O..",
                                     "....X.O..", "....X.O..", "....X.O..", "....X.O.."};
    QList<Point> neutral;
    for (int r = 0; r < 9; ++r)
        neutral.append(Point{r, 5});
    QTest::newRow("Black ahead, White passed, neutral points left: fill one")
        << blackAheadOpen << int(Black) << true << neutral;
    // The count takes dead stones off: taking them would only cost points.
    QTest::newRow("dead stone in Black's area, White passed: pass")
        << blackAheadDeadStone << int(Black) << true << QList<Point>{};
    QTest::newRow("dead stone in White's area, Black passed, White wins anyway: pass")
        << whiteWinsDeadStone << int(White) << true << QList<Point>{};
}

void TestGoMaster::endOfGame()
{
    QFETCH(QStringList, rows);
    QFETCH(int, toMove);
    QFETCH(bool, opponentPassed);
    QFETCH(QList<Point>, answers);
    const GoGame game = gameFrom(rows, toMove, opponentPassed);
    QCOMPARE(game.consecutivePasses(), opponentPassed ? 1 : 0);
    GoMaster master;
    const auto r = master.search(game, nodes(1500));
    QVERIFY(r.found);
    const QByteArray played = r.move ? QByteArray::number(r.move->row) + ',' + QByteArray::number(r.move->col)
                                     : QByteArray("pass");
    if (answers.isEmpty())
        QVERIFY2(!r.move.has_value(), "should pass, played " + played);
    else
        QVERIFY2(r.move && answers.contains(*r.move), "should play one of the listed points, played " + played);
}

void TestGoMaster::seededSearchRepeats()
{
    GoGame game;
    GoFixtures::play(game, {"4,4", "2,6", "6,3"});
    GoMaster a;
    GoMaster b;
    const auto ra = a.search(game, nodes(1000, 99));
    const auto rb = b.search(game, nodes(1000, 99));
    QVERIFY(ra.move.has_value());
    QCOMPARE(ra.move, rb.move);
    QCOMPARE(ra.value, rb.value);
    QCOMPARE(ra.nodes, rb.nodes);
}

void TestGoMaster::stopFlagReturnsAtOnce()
{
    GoGame game;
    GoFixtures::play(game, {"4,4", "2,6"});
    GoMaster master;
    // Already set: nothing is searched, yet a legal move comes back.
    std::atomic<bool> stop{true};
    Search::Limits unlimited;
    unlimited.millis = 0;
    const auto r = master.search(game, unlimited, &stop);
    QVERIFY(r.found);
    QVERIFY(!r.move || game.isLegalMove(*r.move));
    QVERIFY(r.millis < 200);

    // Set while an unlimited search runs.
    std::atomic<bool> later{false};
    std::chrono::steady_clock::time_point setAt;
    std::thread setter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        setAt = std::chrono::steady_clock::now();
        later = true;
    });
    const auto r2 = master.search(game, unlimited, &later);
    const auto returned = std::chrono::steady_clock::now();
    setter.join();
    QVERIFY(r2.found);
    QVERIFY(r2.move && game.isLegalMove(*r2.move));
    QVERIFY(r2.nodes > 0);
    QVERIFY(std::chrono::duration_cast<std::chrono::milliseconds>(returned - setAt).count() < 100);
}

// A game played on by one Master object, which keeps its tree between moves:
// every answer stays legal, and replies keep coming from the kept tree.
void TestGoMaster::keptTreeStillAnswersLegally()
{
    GoGame game;
    GoMaster master;
    std::mt19937 rng(5);
    for (int ply = 0; ply < 16 && !game.gameOver(); ++ply) {
        const auto r = master.search(game, nodes(300, std::uint64_t(ply + 1)));
        QVERIFY(r.found);
        if (r.move) {
            QVERIFY(game.playMove(*r.move));
        } else {
            game.pass();
        }
        // The other side answers at random among legal points.
        QList<Point> legal;
        for (int i = 0; i < 81; ++i)
            if (game.isLegalMove(Point{i / 9, i % 9}))
                legal.append(Point{i / 9, i % 9});
        if (!game.gameOver() && !legal.isEmpty())
            QVERIFY(game.playMove(legal.at(int(rng() % legal.size()))));
    }
}

QTEST_GUILESS_MAIN(TestGoMaster)
#include "tst_go_master.moc"
