#include <QtTest>

#include "quoridor/quoridorgame.h"
#include "quoridortesthelpers.h"

using namespace Melvara::Quoridor;
using QuoridorTest::boardWith;
using QuoridorTest::boxedPlayerOne;
using QuoridorTest::State;
using QuoridorTest::stateOf;

namespace {

// Both pawns step aside and forward so that neither blocks the other.
bool play(QuoridorGame &g, const QList<Position> &moves)
{
    for (const Position &p : moves) {
        if (!g.movePawn(p))
            return false;
    }
    return true;
}

} // namespace

class TestQuoridorEngine : public QObject
{
    Q_OBJECT

private slots:
    void resetRefusesUnknownModeOrLevel();
    void newGame();
    void pawnMoves_data();
    void pawnMoves();
    void wallBlocksItsTwoPairsOnly();
    void wallSlots_data();
    void wallSlots();
    void wallClosingLastPathRefused_data();
    void wallClosingLastPathRefused();
    void wallLengtheningPathAccepted();
    void canPlaceWallLeavesBoardUnchanged();
    void firstPlaceableWall_data();
    void firstPlaceableWall();
    void refusedPawnMovesChangeNothing_data();
    void refusedPawnMovesChangeNothing();
    void wallsInHandRunOut();
    void winEndsGame();
    void undoTwoPlayers();
    void undoAgainstComputer();
    void boxedPlayerPassesAutomatically();
    void boxedHumanPassesAgainstComputer();
    void offBoardPawnIsHarmless();
};

void TestQuoridorEngine::newGame()
{
    QuoridorGame g;
    QVERIFY(g.movePawn({7, 4}));
    QVERIFY(g.placeWall({3, 3, 0}));
    g.reset(1, 2);
    QCOMPARE(g.board().pawn(1), (Position{8, 4}));
    QCOMPARE(g.board().pawn(2), (Position{0, 4}));
    QVERIFY(g.board().walls().isEmpty());
    QCOMPARE(g.currentPlayer(), 1);
    QCOMPARE(g.wallsLeft(1), 10);
    QCOMPARE(g.wallsLeft(2), 10);
    QCOMPARE(g.winner(), 0);
    QCOMPARE(g.vsComputer(), 1);
    QCOMPARE(g.difficulty(), 2);
    QCOMPARE(g.historySize(), 0);
    QCOMPARE(g.board().shortestPath(1), 8);
    QCOMPARE(g.board().shortestPath(2), 8);
}

void TestQuoridorEngine::pawnMoves_data()
{
    QTest::addColumn<Position>("p1");
    QTest::addColumn<Position>("p2");
    QTest::addColumn<QList<Wall>>("walls");
    QTest::addColumn<int>("player");
    QTest::addColumn<QList<Position>>("expected");

    QTest::newRow("opening: down leaves the board")
        << Position{8, 4} << Position{0, 4} << QList<Wall>{} << 1
        << QList<Position>{{7, 4}, {8, 3}, {8, 5}};
    QTest::newRow("face to face: straight jump")
        << Position{4, 4} << Position{3, 4} << QList<Wall>{} << 1
        << QList<Position>{{2, 4}, {5, 4}, {4, 3}, {4, 5}};
    QTest::newRow("jump walled off: side steps where the jump stood")
        << Position{4, 4} << Position{3, 4} << QList<Wall>{{2, 4, 0}} << 1
        << QList<Position>{{3, 3}, {3, 5}, {5, 4}, {4, 3}, {4, 5}};
    QTest::newRow("jump off the board: side steps on row 0")
        << Position{1, 4} << Position{0, 4} << QList<Wall>{} << 1
        << QList<Position>{{0, 3}, {0, 5}, {2, 4}, {1, 3}, {1, 5}};
    QTest::newRow("one side step walled off")
        << Position{4, 4} << Position{3, 4} << QList<Wall>{{2, 4, 0}, {2, 3, 1}} << 1
        << QList<Position>{{3, 5}, {5, 4}, {4, 3}, {4, 5}};
    QTest::newRow("player 2 jumps down")
        << Position{3, 4} << Position{2, 4} << QList<Wall>{} << 2
        << QList<Position>{{1, 4}, {4, 4}, {2, 3}, {2, 5}};
    QTest::newRow("sideways jump walled off: vertical side steps")
        << Position{4, 4} << Position{4, 5} << QList<Wall>{{4, 5, 1}} << 1
        << QList<Position>{{3, 4}, {5, 4}, {4, 3}, {3, 5}, {5, 5}};
    QTest::newRow("corner: sideways jump off the board, one side off too")
        << Position{0, 7} << Position{0, 8} << QList<Wall>{} << 1
        << QList<Position>{{1, 7}, {0, 6}, {1, 8}};
    QTest::newRow("wall between the pawns: no jump")
        << Position{4, 4} << Position{3, 4} << QList<Wall>{{3, 4, 0}} << 1
        << QList<Position>{{5, 4}, {4, 3}, {4, 5}};
}

void TestQuoridorEngine::pawnMoves()
{
    QFETCH(Position, p1);
    QFETCH(Position, p2);
    QFETCH(QList<Wall>, walls);
    QFETCH(int, player);
    QFETCH(QList<Position>, expected);

    const QuoridorBoard b = boardWith(p1, p2, walls);
    QCOMPARE(b.legalPawnMoves(player), expected);
    for (const Position &p : expected)
        QVERIFY(b.isLegalPawnMove(player, p));
    QVERIFY(!b.isLegalPawnMove(player, b.pawn(player)));
    QVERIFY(!b.isLegalPawnMove(player, b.pawn(player == 1 ? 2 : 1)));
}

void TestQuoridorEngine::wallBlocksItsTwoPairsOnly()
{
    QuoridorBoard h;
    QVERIFY(h.placeWall({3, 3, 0}));
    QVERIFY(h.isBlocked(3, 3, 4, 3));
    QVERIFY(h.isBlocked(4, 3, 3, 3));
    QVERIFY(h.isBlocked(3, 4, 4, 4));
    QVERIFY(!h.isBlocked(3, 5, 4, 5));
    QVERIFY(!h.isBlocked(3, 2, 4, 2));
    QVERIFY(!h.isBlocked(2, 3, 3, 3));
    QVERIFY(!h.isBlocked(3, 3, 3, 4)); // runs along the wall, not across it

    QuoridorBoard v;
    QVERIFY(v.placeWall({3, 3, 1}));
    QVERIFY(v.isBlocked(3, 3, 3, 4));
    QVERIFY(v.isBlocked(4, 4, 4, 3));
    QVERIFY(!v.isBlocked(5, 3, 5, 4));
    QVERIFY(!v.isBlocked(2, 3, 2, 4));
    QVERIFY(!v.isBlocked(3, 2, 3, 3));
    QVERIFY(!v.isBlocked(3, 3, 4, 3));
}

void TestQuoridorEngine::wallSlots_data()
{
    QTest::addColumn<Wall>("wall");
    QTest::addColumn<bool>("accepted");

    // Against a horizontal wall at (3, 3).
    QTest::newRow("same slot") << Wall{3, 3, 0} << false;
    QTest::newRow("overlap left") << Wall{3, 2, 0} << false;
    QTest::newRow("overlap right") << Wall{3, 4, 0} << false;
    QTest::newRow("touching ends") << Wall{3, 5, 0} << true;
    QTest::newRow("touching ends left") << Wall{3, 1, 0} << true;
    QTest::newRow("crossing") << Wall{3, 3, 1} << false;
    QTest::newRow("T on the left end") << Wall{3, 2, 1} << true;
    QTest::newRow("T on the right end") << Wall{3, 4, 1} << true;
    QTest::newRow("T from above") << Wall{2, 3, 1} << true;
    QTest::newRow("parallel row above") << Wall{2, 3, 0} << true;
    QTest::newRow("row 8") << Wall{8, 0, 0} << false;
    QTest::newRow("col 8") << Wall{0, 8, 1} << false;
    QTest::newRow("row -1") << Wall{-1, 0, 1} << false;
    QTest::newRow("col -1") << Wall{0, -1, 0} << false;
    QTest::newRow("far corner") << Wall{7, 7, 1} << true;
    QTest::newRow("orientation 2") << Wall{6, 6, 2} << false;
    QTest::newRow("orientation -1") << Wall{6, 6, -1} << false;
}

void TestQuoridorEngine::wallSlots()
{
    QFETCH(Wall, wall);
    QFETCH(bool, accepted);

    QuoridorBoard b;
    QVERIFY(b.placeWall({3, 3, 0}));
    const QuoridorBoard before = b;
    QCOMPARE(b.canPlaceWall(wall), accepted);
    QCOMPARE(b, before);
    QCOMPARE(b.placeWall(wall), accepted);
    QCOMPARE(b.walls().size(), accepted ? 2 : 1);

    // Vertical overlaps run along the column.
    QuoridorBoard v;
    QVERIFY(v.placeWall({3, 3, 1}));
    QVERIFY(!v.canPlaceWall({2, 3, 1}));
    QVERIFY(!v.canPlaceWall({4, 3, 1}));
    QVERIFY(v.canPlaceWall({5, 3, 1}));
    QVERIFY(v.canPlaceWall({3, 4, 1}));
}

void TestQuoridorEngine::wallClosingLastPathRefused_data()
{
    QTest::addColumn<Position>("p1");
    QTest::addColumn<Position>("p2");
    QTest::addColumn<int>("trappedPlayer");
    QTest::addColumn<Wall>("placed");
    QTest::addColumn<Wall>("closing");

    // Two walls that close a two-square pocket in a corner away from the
    // pawn's goal row.
    QTest::newRow("only player 2's path")
        << Position{8, 4} << Position{0, 0} << 2 << Wall{0, 0, 1} << Wall{1, 0, 0};
    QTest::newRow("only player 1's path")
        << Position{7, 0} << Position{0, 4} << 1 << Wall{7, 0, 1} << Wall{6, 0, 0};
}

void TestQuoridorEngine::wallClosingLastPathRefused()
{
    QFETCH(Position, p1);
    QFETCH(Position, p2);
    QFETCH(int, trappedPlayer);
    QFETCH(Wall, placed);
    QFETCH(Wall, closing);

    QuoridorBoard b = boardWith(p1, p2, {placed});
    const int other = trappedPlayer == 1 ? 2 : 1;
    QVERIFY(!b.canPlaceWall(closing));
    QVERIFY(!b.placeWall(closing));
    QCOMPARE(b.walls().size(), 1);
    QVERIFY(b.shortestPath(trappedPlayer) > 0);
    QVERIFY(b.shortestPath(other) > 0);

    // With the pawn elsewhere the same wall is fine.
    b.setPawn(trappedPlayer, {4, 4});
    QVERIFY(b.canPlaceWall(closing));
}

void TestQuoridorEngine::wallLengtheningPathAccepted()
{
    QuoridorGame g;
    QVERIFY(g.placeWall({7, 3, 0})); // right above player 1's pawn
    QCOMPARE(g.board().shortestPath(1), 9);
    QCOMPARE(g.board().shortestPath(2), 9); // both pawns use column 4

    // A whole line across the board but one gap, then the gap closed: refused.
    QuoridorBoard b;
    for (int c : {0, 2, 4, 6})
        QVERIFY(b.placeWall({3, c, 0}));
    QVERIFY(b.placeWall({3, 7, 1}));
    QCOMPARE(b.shortestPath(1), 12); // over to column 8 and through the gap
    QCOMPARE(b.shortestPath(2), 12);
    QVERIFY(!b.canPlaceWall({4, 7, 0}));
    QVERIFY(!b.canPlaceWall({2, 7, 0}));
    QVERIFY(b.canPlaceWall({5, 7, 0}));
}

void TestQuoridorEngine::canPlaceWallLeavesBoardUnchanged()
{
    QuoridorBoard b = boardWith({8, 4}, {0, 4}, {{3, 3, 0}, {5, 1, 1}});
    const QuoridorBoard before = b;
    for (int r = -1; r <= 8; ++r) {
        for (int c = -1; c <= 8; ++c) {
            for (int o = 0; o <= 1; ++o)
                b.canPlaceWall({r, c, o});
        }
    }
    QCOMPARE(b, before);
}

void TestQuoridorEngine::firstPlaceableWall_data()
{
    QTest::addColumn<Position>("p2");
    QTest::addColumn<QList<Wall>>("placed");
    QTest::addColumn<Wall>("first");

    const QList<Wall> topRow{{0, 0, 0}, {0, 2, 0}, {0, 4, 0}, {0, 6, 0}};
    QTest::newRow("empty board") << Position{0, 4} << QList<Wall>{} << Wall{0, 0, 0};
    // (0,0) is taken both ways and (0,1) horizontal overlaps: the vertical
    // slot at (0,1) comes before anything on row 1.
    QTest::newRow("corner walled") << Position{0, 4} << QList<Wall>{{0, 0, 0}} << Wall{0, 1, 1};
    // Player 2 in the top-left corner leaves row 0 only through column 8:
    // every free vertical slot on row 0 would shut it in.
    QTest::newRow("row 0 slots close the last path") << Position{0, 0} << topRow << Wall{1, 0, 0};
    QTest::newRow("same walls, pawn outside") << Position{0, 8} << topRow << Wall{0, 1, 1};
}

void TestQuoridorEngine::firstPlaceableWall()
{
    QFETCH(Position, p2);
    QFETCH(QList<Wall>, placed);
    QFETCH(Wall, first);

    const QuoridorBoard b = boardWith({8, 4}, p2, placed);
    const std::optional<Wall> found = b.firstPlaceableWall();
    QVERIFY(found.has_value());
    QCOMPARE(*found, first);
    QVERIFY(b.canPlaceWall(*found));
}

void TestQuoridorEngine::refusedPawnMovesChangeNothing_data()
{
    QTest::addColumn<Position>("target");
    QTest::newRow("own square") << Position{8, 4};
    QTest::newRow("two steps") << Position{6, 4};
    QTest::newRow("diagonal") << Position{7, 3};
    QTest::newRow("opponent's square") << Position{0, 4};
    QTest::newRow("off the bottom") << Position{9, 4};
    QTest::newRow("negative") << Position{-1, 4};
    QTest::newRow("no square") << Position{-1, -1};
    QTest::newRow("far away") << Position{100000, -100000};
}

void TestQuoridorEngine::refusedPawnMovesChangeNothing()
{
    QFETCH(Position, target);
    QuoridorGame g;
    QVERIFY(g.placeWall({7, 4, 1})); // walls off (8, 5) from player 1
    QVERIFY(g.movePawn({1, 4}));
    const State before = stateOf(g);
    QVERIFY(!g.movePawn(target));
    QVERIFY(!g.movePawn({8, 6}));
    QVERIFY(!g.movePawn({8, 5})); // behind the vertical wall
    QVERIFY(stateOf(g) == before);
}

void TestQuoridorEngine::wallsInHandRunOut()
{
    QuoridorGame g;
    // Player 1 walls along the left columns, player 2 steps back and forth.
    int placed = 0;
    for (int r = 0; placed < 10; r += 2) {
        for (int c : {0, 4}) {
            if (placed == 10)
                break;
            QVERIFY(g.placeWall({r % 8, c + (r / 8) * 2, 1}));
            ++placed;
            QVERIFY(g.movePawn(placed % 2 ? Position{0, 3} : Position{0, 4}));
        }
    }
    QCOMPARE(g.wallsLeft(1), 0);
    QCOMPARE(g.wallsLeft(2), 10);
    QCOMPARE(g.currentPlayer(), 1);
    const Wall free{6, 6, 0};
    QVERIFY(g.board().canPlaceWall(free));
    const State before = stateOf(g);
    QVERIFY(!g.placeWall(free));
    QVERIFY(stateOf(g) == before);
    // Player 2 still has all ten.
    QVERIFY(g.movePawn({7, 4}));
    QVERIFY(g.placeWall(free));
    QCOMPARE(g.wallsLeft(2), 9);
}

void TestQuoridorEngine::winEndsGame()
{
    QuoridorGame g;
    // Player 1 walks straight up, player 2 along its own row and out of the way.
    QVERIFY(play(g, {{7, 4}, {0, 5}, {6, 4}, {0, 6}, {5, 4}, {0, 7}, {4, 4}, {1, 7},
                     {3, 4}, {2, 7}, {2, 4}, {3, 7}, {1, 4}, {4, 7}}));
    QCOMPARE(g.currentPlayer(), 1);
    QVERIFY(g.movePawn({0, 4}));
    QCOMPARE(g.winner(), 1);
    QCOMPARE(g.currentPlayer(), 1);
    QVERIFY(g.isGameOver());

    const State over = stateOf(g);
    QVERIFY(!g.movePawn({0, 3}));
    QVERIFY(!g.movePawn({1, 4}));
    QVERIFY(!g.placeWall({5, 5, 0}));
    QVERIFY(stateOf(g) == over);

    g.undo();
    QCOMPARE(g.winner(), 0);
    QCOMPARE(g.currentPlayer(), 1);
    QCOMPARE(g.board().pawn(1), (Position{1, 4}));
    QVERIFY(g.movePawn({1, 3}));
    QCOMPARE(g.currentPlayer(), 2);

    // Player 2 wins on row 8 too.
    QuoridorGame h;
    QVERIFY(play(h, {{8, 3}, {1, 4}, {8, 2}, {2, 4}, {8, 1}, {3, 4}, {8, 0}, {4, 4}, {7, 0},
                     {5, 4}, {6, 0}, {6, 4}, {5, 0}, {7, 4}, {4, 0}, {8, 4}}));
    QCOMPARE(h.winner(), 2);
    QCOMPARE(h.currentPlayer(), 2);
}

void TestQuoridorEngine::undoTwoPlayers()
{
    QuoridorGame g;
    g.reset(0, 1);
    g.undo(); // empty history: nothing
    QCOMPARE(g.historySize(), 0);
    QCOMPARE(g.currentPlayer(), 1);

    QVERIFY(g.movePawn({7, 4}));
    const State afterPawn = stateOf(g);
    QVERIFY(g.placeWall({5, 4, 0}));
    QCOMPARE(g.wallsLeft(2), 9);
    QVERIFY(g.placeWall({2, 2, 1}));
    QCOMPARE(g.wallsLeft(1), 9);
    QCOMPARE(g.historySize(), 3);

    g.undo();
    QCOMPARE(g.wallsLeft(1), 10);
    QCOMPARE(g.currentPlayer(), 1);
    QCOMPARE(g.board().walls().size(), 1);
    g.undo();
    QVERIFY(stateOf(g) == afterPawn);
    QCOMPARE(g.wallsLeft(2), 10);
    g.undo();
    QCOMPARE(g.board().pawn(1), (Position{8, 4}));
    QCOMPARE(g.historySize(), 0);
}

void TestQuoridorEngine::undoAgainstComputer()
{
    QuoridorGame g;
    g.reset(1, 1);
    QVERIFY(g.movePawn({7, 4}));
    g.undo(); // one snapshot: one move back
    QCOMPARE(g.historySize(), 0);
    QCOMPARE(g.board().pawn(1), (Position{8, 4}));

    QVERIFY(g.movePawn({7, 4}));
    QVERIFY(g.placeWall({6, 3, 0}));
    const State humanToMove = stateOf(g);
    QVERIFY(g.placeWall({1, 1, 1}));
    QVERIFY(g.movePawn({1, 4}));
    QCOMPARE(g.wallsLeft(1), 9);
    QCOMPARE(g.wallsLeft(2), 9);
    g.undo(); // takes back the computer's step and the human's wall
    QVERIFY(stateOf(g) == humanToMove);
    QCOMPARE(g.currentPlayer(), 1);
    QCOMPARE(g.wallsLeft(1), 10);
    QCOMPARE(g.wallsLeft(2), 9);
    g.undo();
    QVERIFY(g.currentPlayer() == 1 && g.historySize() == 0);
    QCOMPARE(g.board(), QuoridorBoard());
    QCOMPARE(g.wallsLeft(2), 10);
}

// A boxed-in pawn's stalled turn must not freeze the game.
void TestQuoridorEngine::boxedPlayerPassesAutomatically()
{
    QuoridorGame g;
    g.reset(0, 1);
    QuoridorGameTestAccess::setPosition(g, boxedPlayerOne(), 2);
    QVERIFY(g.board().legalPawnMoves(1).isEmpty());
    QVERIFY(!g.canAct(1));
    QVERIFY(g.canAct(2));

    QVERIFY(g.movePawn({0, 3}));
    // Player 1 cannot act: the turn comes straight back to player 2.
    QCOMPARE(g.currentPlayer(), 2);
    QCOMPARE(g.historySize(), 2);
    QVERIFY(g.history().last().automaticPass);
    QCOMPARE(g.history().last().currentPlayer, 1);
    // No wall can go down while a pawn has no path at all.
    QVERIFY(!g.placeWall({7, 0, 0}));
    QVERIFY(g.movePawn({1, 3}));
    QCOMPARE(g.currentPlayer(), 2);
    QCOMPARE(g.historySize(), 4);

    // Undo takes back the forced pass with the move that caused it.
    g.undo();
    QCOMPARE(g.currentPlayer(), 2);
    QCOMPARE(g.historySize(), 2);
    QCOMPARE(g.board().pawn(2), (Position{0, 3}));
    g.undo();
    QCOMPARE(g.historySize(), 0);
    QCOMPARE(g.currentPlayer(), 2);
    QCOMPARE(g.board(), boxedPlayerOne());
}

void TestQuoridorEngine::boxedHumanPassesAgainstComputer()
{
    QuoridorGame g;
    g.reset(1, 1);
    QuoridorGameTestAccess::setPosition(g, boxedPlayerOne(), 2);
    QVERIFY(g.movePawn({1, 4}));
    QCOMPARE(g.currentPlayer(), 2);
    QVERIFY(g.movePawn({2, 4}));
    QCOMPARE(g.currentPlayer(), 2);
    QCOMPARE(g.historySize(), 4);
    // The human's forced pass counts as the human's move: one undo takes it
    // back with the computer's move before it.
    g.undo();
    QCOMPARE(g.currentPlayer(), 2);
    QCOMPARE(g.board().pawn(2), (Position{1, 4}));
    QCOMPARE(g.historySize(), 2);
    g.undo();
    QCOMPARE(g.currentPlayer(), 2);
    QCOMPARE(g.board().pawn(2), (Position{0, 4}));
    QCOMPARE(g.historySize(), 0);
}

void TestQuoridorEngine::offBoardPawnIsHarmless()
{
    QuoridorBoard b;
    b.setPawn(1, {-3, 12});
    QCOMPARE(b.shortestPath(1), -1);
    QVERIFY(b.legalPawnMoves(1).isEmpty());
    QVERIFY(!b.canPlaceWall({3, 3, 0}));
    QCOMPARE(b.shortestPath(2), 8);
    QVERIFY(!b.hasWon(1));
}

// A new game with an unknown mode or level is refused and the game in
// progress goes on untouched.
void TestQuoridorEngine::resetRefusesUnknownModeOrLevel()
{
    QuoridorGame game;
    game.reset(1, 2);
    QVERIFY(game.movePawn(game.board().legalPawnMoves(1).first()));
    for (auto [vs, level] : {std::pair{2, 1}, {-1, 1}, {0, 3}, {1, -1}}) {
        game.reset(vs, level);
        QCOMPARE(game.vsComputer(), 1);
        QCOMPARE(game.difficulty(), 2);
        QCOMPARE(game.historySize(), 1);
    }
}

QTEST_GUILESS_MAIN(TestQuoridorEngine)
#include "tst_quoridor_engine.moc"
