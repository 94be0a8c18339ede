#include <QtTest>

#include "go/gocounting.h"
#include "go/gomaster.h"
#include "gofixtures.h"

using namespace Melvara;
using namespace Melvara::Go;

namespace {

// Black walls off columns A to C, White G to J; White's stone at B5 is dead.
const QStringList b5Rows{"...X.O...", "...X.O...", "...X.O...", "...X.O...", ".O.X.O...",
                         "...X.O...", "...X.O...", "...X.O...", "...X.O..."};

// A finished game between Master and GNU Go: at the top right Black's eleven
// stones and White's H8 share G8 and J8, which neither can fill (seki); two
// Black groups of five stones are dead inside White's area, and C9 too.
const QStringList sekiRows{".OX.OXXXX", "..OOOX.O.", ".OO.OXXXX", "OO.O.OXOO", ".....OOO.",
                           "OOO.OXXO.", "OXOOOOXOO", "XXXOOXXO.", "X........"};

Point at(const char *vertex)
{
    return Point{9 - (vertex[1] - '0'), int(QByteArray("ABCDEFGHJ").indexOf(vertex[0]))};
}

std::set<Point> points(const QList<const char *> &vertices)
{
    std::set<Point> out;
    for (const char *v : vertices)
        out.insert(at(v));
    return out;
}

std::set<Point> groupOf(const GoBoard &board, const char *vertex)
{
    return board.groupAt(at(vertex)).stones;
}

} // namespace

class TestGoCounting : public QObject
{
    Q_OBJECT

private slots:
    void b5IsProposedDeadAndCounted();
    void b5ThroughTheGame();
    void seki();
    void deadGroupsOfSeveralStones();
    void twoSmallEyesLive();
    void togglingTurnsTheWholeGroup();
    void settleWithTheComputer_data();
    void settleWithTheComputer();
    void estimateRepeats();
    void gameKomiHandicapAndTurn();
    void masterPlaysByTheGamesKomi_data();
    void masterPlaysByTheGamesKomi();
};

void TestGoCounting::b5IsProposedDeadAndCounted()
{
    const GoCounting c = GoCounting::proposed(GoFixtures::boardFrom(b5Rows), 0, 0, 5.5);
    QCOMPARE(c.dead(), points({"B5"}));
    QCOMPARE(c.territory(Black), 27);
    QCOMPARE(c.territory(White), 27);
    QCOMPARE(c.prisoners(Black), 1);
    QCOMPARE(c.prisoners(White), 0);
    QCOMPARE(c.score(Black), 28.0);
    QCOMPARE(c.score(White), 32.5);
    QCOMPARE(c.winner(), White);
    QCOMPARE(c.margin(), -4.5);
    // The dead stone's point is Black's territory; the column between the
    // walls is nobody's.
    QCOMPARE(c.territoryOwner(at("B5")), Black);
    QCOMPARE(c.territoryOwner(at("E5")), Empty);
    QCOMPARE(c.territoryOwner(at("D5")), Empty);
    QCOMPARE(c.territoryPoints(White).size(), 27);
}

// The game of the report, played out: the rules engine's raw count stays as
// it was, the counting takes B5 off.
void TestGoCounting::b5ThroughTheGame()
{
    GoGame game;
    QStringList moves;
    for (int r = 8; r >= 0; --r)
        moves << QStringLiteral("%1,3").arg(r) << QStringLiteral("%1,5").arg(r);
    moves << "pass" << "4,1" << "pass" << "pass";
    QVERIFY(GoFixtures::play(game, moves));
    QVERIFY(game.gameOver());
    QCOMPARE(game.blackScore(), 0.0);
    QCOMPARE(game.whiteScore(), 32.5);
    const GoCounting c = GoCounting::proposed(game);
    QCOMPARE(c.dead(), points({"B5"}));
    QCOMPARE(c.score(Black), 28.0);
    QCOMPARE(c.score(White), 32.5);

    // Resume: White passed last, so Black is to move, and one pass no
    // longer ends the game.
    GoGame resumed = game;
    QVERIFY(resumed.resume());
    QVERIFY(!resumed.resume());
    QVERIFY(!resumed.gameOver());
    QCOMPARE(resumed.currentPlayer(), Black);
    resumed.pass();
    QVERIFY(!resumed.gameOver());
    QCOMPARE(resumed.currentPlayer(), White);
    // Undo from the count: the position before the last pass, White to move.
    QVERIFY(game.undoStep());
    QVERIFY(!game.gameOver());
    QCOMPARE(game.currentPlayer(), White);
    QCOMPARE(game.consecutivePasses(), 1);
}

void TestGoCounting::seki()
{
    const GoBoard board = GoFixtures::boardFrom(sekiRows);
    const GoCounting c = GoCounting::proposed(board, 5, 17, 5.5);
    for (const char *v : {"F9", "J9", "F7", "J7", "G6", "H8"}) {
        QVERIFY2(!c.isDead(at(v)), v);
        QVERIFY2(c.isSeki(at(v)), v);
    }
    // The shared liberties are nobody's.
    QCOMPARE(c.territoryOwner(at("G8")), Empty);
    QCOMPARE(c.territoryOwner(at("J8")), Empty);
    // Living groups elsewhere are not in seki.
    QVERIFY(!c.isSeki(at("E4")));
}

void TestGoCounting::deadGroupsOfSeveralStones()
{
    const GoBoard board = GoFixtures::boardFrom(sekiRows);
    const GoCounting c = GoCounting::proposed(board, 5, 17, 5.5);
    std::set<Point> want = groupOf(board, "F4");
    const std::set<Point> second = groupOf(board, "A1");
    want.insert(second.begin(), second.end());
    want.insert(at("C9"));
    QCOMPARE(want.size(), std::size_t(11));
    QCOMPARE(c.dead(), want);
    QCOMPARE(c.deadStones(Black), 11);
    QCOMPARE(c.prisoners(White), 17 + 11);
    // Their points are White's: F4 and the corner lie in White's area.
    QCOMPARE(c.territoryOwner(at("F4")), White);
    QCOMPARE(c.territoryOwner(at("B1")), White);
}

// Six Black stones deep in White's side, but with two one-point eyes.
void TestGoCounting::twoSmallEyesLive()
{
    const QStringList rows{".X.XO....", "XXXXO....", "OOOOO....", ".........", "....O....",
                           ".........", ".........", ".........", "........."};
    const GoCounting c = GoCounting::proposed(GoFixtures::boardFrom(rows), 0, 0, 5.5);
    QVERIFY(c.dead().empty());
    QCOMPARE(c.territory(Black), 2);
    QVERIFY(!c.isSeki(at("A8")));
}

void TestGoCounting::togglingTurnsTheWholeGroup()
{
    GoCounting c = GoCounting::proposed(GoFixtures::boardFrom(b5Rows), 0, 0, 5.5);
    QVERIFY(!c.toggle(at("A1")));   // empty: nothing
    QCOMPARE(c.dead(), points({"B5"}));
    // B5 alive: the left side touches both colours and is nobody's.
    QVERIFY(c.toggle(at("B5")));
    QVERIFY(c.dead().empty());
    QCOMPARE(c.territory(Black), 0);
    QCOMPARE(c.score(Black), 0.0);
    // One stone of the wall takes the whole column with it.
    QVERIFY(c.toggle(at("D5")));
    QCOMPARE(c.dead().size(), std::size_t(9));
    QCOMPARE(c.deadStones(Black), 9);
    QCOMPARE(c.prisoners(White), 9);
    QVERIFY(c.toggle(at("D1")));
    QVERIFY(c.toggle(at("B5")));
    QCOMPARE(c.score(Black), 28.0);
}

void TestGoCounting::settleWithTheComputer_data()
{
    // The person plays Black, the computer White and proposes.
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QList<QByteArray>>("toggled");
    QTest::addColumn<bool>("agreed");
    QTest::newRow("the proposal itself") << b5Rows << QList<QByteArray>{} << true;
    QTest::newRow("the computer's dead stone kept alive") << b5Rows << QList<QByteArray>{"B5"} << true;
    QTest::newRow("the computer's living wall marked dead") << b5Rows << QList<QByteArray>{"F5"} << false;
    QTest::newRow("the person's own living wall marked dead") << b5Rows << QList<QByteArray>{"D5"} << false;
    QTest::newRow("the person's dead group brought back") << sekiRows << QList<QByteArray>{"F4"} << false;
    QTest::newRow("the computer's seki stone marked dead") << sekiRows << QList<QByteArray>{"H8"} << false;
}

void TestGoCounting::settleWithTheComputer()
{
    QFETCH(QStringList, rows);
    QFETCH(QList<QByteArray>, toggled);
    QFETCH(bool, agreed);
    const GoCounting proposal = GoCounting::proposed(GoFixtures::boardFrom(rows), 0, 0, 5.5);
    GoCounting change = proposal;
    for (const QByteArray &v : toggled)
        QVERIFY(change.toggle(at(v.constData())));
    QCOMPARE(change.agreesWith(proposal, White), agreed);
    // Toggled back, it is the proposal again.
    for (const QByteArray &v : toggled)
        change.toggle(at(v.constData()));
    QVERIFY(change.agreesWith(proposal, White));
}

void TestGoCounting::estimateRepeats()
{
    const GoBoard board = GoFixtures::boardFrom(sekiRows);
    DeadStoneOptions other;
    other.seed = 99;
    QCOMPARE(estimateDeadStones(board), estimateDeadStones(board));
    QCOMPARE(estimateDeadStones(board, other), estimateDeadStones(board));
    QVERIFY(estimateDeadStones(GoBoard(9)).empty());
}

void TestGoCounting::gameKomiHandicapAndTurn()
{
    GoGame game;
    QVERIFY(!game.setKomi(1e9));
    QCOMPARE(game.komi(), 5.5);
    QVERIFY(game.setKomi(7.5));
    game.reset(0, 1);
    QCOMPARE(game.komi(), 7.5);   // a setting, kept by a new game

    // Handicap only on an empty board, two or more distinct points.
    QVERIFY(!game.placeHandicap({Point{2, 2}}));
    QVERIFY(!game.placeHandicap({Point{2, 2}, Point{2, 2}}));
    QVERIFY(!game.placeHandicap({Point{2, 2}, Point{9, 2}}));
    QVERIFY(game.placeHandicap({Point{2, 2}, Point{6, 6}}));
    QCOMPARE(game.currentPlayer(), White);
    QCOMPARE(game.board().stoneCount(Black), 2);
    QVERIFY(!game.placeHandicap({Point{2, 6}, Point{6, 2}}));

    // Black takes a ko; White would be banned from retaking, but handing
    // the turn back to Black lifts the ban, and an undo comes back to Black.
    GoGame ko;
    QVERIFY(GoFixtures::play(ko, {"0,1", "0,2", "1,0", "1,3", "2,1", "2,2", "8,8", "1,1", "1,2"}));
    QVERIFY(ko.koPoint().has_value());
    const GoBoard before = ko.board();
    QVERIFY(ko.letMove(Black));
    QVERIFY(!ko.letMove(3));
    QCOMPARE(ko.currentPlayer(), Black);
    QVERIFY(!ko.koPoint().has_value());
    QVERIFY(ko.playMove(Point{7, 7}));
    QVERIFY(ko.undoStep());
    QCOMPARE(ko.currentPlayer(), Black);
    QCOMPARE(ko.board(), before);
}

void TestGoCounting::masterPlaysByTheGamesKomi_data()
{
    QTest::addColumn<double>("komi");
    QTest::addColumn<bool>("passes");
    // Black 36 points, White 27: Black wins below 9 komi.
    QTest::newRow("komi 8.5: Black wins by passing") << 8.5 << true;
    QTest::newRow("komi 9.5: passing would lose") << 9.5 << false;
}

// White has passed; Black's pass would end the game.
void TestGoCounting::masterPlaysByTheGamesKomi()
{
    QFETCH(double, komi);
    QFETCH(bool, passes);
    GoGame game;
    QVERIFY(game.setKomi(komi));
    QStringList moves;
    for (int r = 0; r < 9; ++r)
        moves << QStringLiteral("%1,4").arg(r) << QStringLiteral("%1,5").arg(r);
    QVERIFY(GoFixtures::play(game, moves));
    QVERIFY(game.letMove(White));
    game.pass();
    QCOMPARE(game.currentPlayer(), Black);
    QCOMPARE(game.consecutivePasses(), 1);
    GoMaster master;
    Search::Limits limits;
    limits.millis = 0;
    limits.nodes = 1500;
    limits.seed = 3;
    const auto r = master.search(game, limits);
    QVERIFY(r.found);
    QCOMPARE(!r.move.has_value(), passes);
}

QTEST_GUILESS_MAIN(TestGoCounting)
#include "tst_go_counting.moc"
