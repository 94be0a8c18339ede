/*
 * Checks the Morris rules engine without a window: the geometry tables, the free functions that
 * work on a bare board, and the MorrisGame object that applies moves, captures, draws and undo.
 * Positions are written as strings, with W for player 1, B for player 2 and a dot for an empty
 * point; the three groups hold points 0-7, 8-15 and 16-23. gameAt turns such a string into a game
 * with a side to move and pieces in hand. Refusals are checked by comparing stateOf before and
 * after the call. The tests share no members, so their order does not matter.
 */
#include <QTest>

#include <climits>
#include <set>

#include "morristesthelpers.h"

using namespace Melvara::Morris;
using namespace MorrisTest;

// QTest keeps table columns in QVariant, so both types must be registered before addColumn can use
// them. The macro has to stand outside any namespace or class.
Q_DECLARE_METATYPE(std::vector<int>)
Q_DECLARE_METATYPE(Melvara::Morris::DrawReason)

class TestMorrisEngine : public QObject
{
    Q_OBJECT

private slots:
    // A slot whose name ends in _data is not a test: Qt Test calls it to fill the rows for the
    // function named without the suffix, which then runs once per row.
    void resetRefusesUnknownModeOrLevel();
    void newGame();
    void neighbourTable();
    void millTableLinesFollowTheBoard();
    void formsMill_data();
    void formsMill();
    void removablePieces_data();
    void removablePieces();
    void destinationsAndLegalMoves();
    void millByPlacementWaitsForCapture();
    void refusedCapturesKeepRemovalPending_data();
    void refusedCapturesKeepRemovalPending();
    void allInMillsMayBeTaken();
    void noMovingWhilePiecesInHand();
    void slidingVersusFlying();
    void placingPhaseEndsInTurn();
    void captureToTwoPiecesEndsGame();
    void blockedPlayerLosesWhenHandedTheTurn();
    void lastPlacementWithTooFewPiecesLoses();
    void millWithNothingToCapturePassesTurn();
    void millByMoveWithCapture();
    void undoTwoPlayers();
    void undoAgainstComputer();
    void undoAfterWinBringsGameBack();
    void badInputRefused_data();
    void badInputRefused();
    void setPositionValidates();
    void threefoldRepetitionDraws();
    void noProgressCount_data();
    void noProgressCount();
};

void TestMorrisEngine::newGame()
{
    MorrisGame g;
    // A piece goes down first, so that reset has a board, a hand, a last move and a history to
    // clear.
    g.placePiece(3);
    g.reset(1, 2);
    QCOMPARE(g.board(), MorrisBoard{});
    QCOMPARE(g.currentPlayer(), 1);
    QCOMPARE(g.piecesToPlace(1), 9);
    QCOMPARE(g.piecesToPlace(2), 9);
    QCOMPARE(g.phase(1), Placing);
    QCOMPARE(g.phase(2), Placing);
    QVERIFY(!g.mustRemove());
    QCOMPARE(g.winner(), 0);
    QVERIFY(!g.hasLastMove());
    QVERIFY(g.historyEmpty());
    QCOMPARE(g.vsComputer(), 1);
    QCOMPARE(g.difficulty(), 2);
}

void TestMorrisEngine::neighbourTable()
{
    // Exact orders matter to the computer's tie-breaks.
    QCOMPARE(neighbours(0), (std::vector<int>{1, 7}));
    // The order is previous point on the ring, next point, then the linked midpoints, outer square
    // before inner. The ring wraps, so 7 is followed by 0 and 15 by 8.
    QCOMPARE(neighbours(7), (std::vector<int>{6, 0, 15}));
    QCOMPARE(neighbours(9), (std::vector<int>{8, 10, 1, 17}));
    QCOMPARE(neighbours(15), (std::vector<int>{14, 8, 7, 23}));
    QCOMPARE(neighbours(23), (std::vector<int>{22, 16, 15}));
    // An off-board point gives an empty list rather than an out-of-range read, so loops over the
    // result simply do nothing.
    QVERIFY(neighbours(-1).empty());
    QVERIFY(neighbours(24).empty());

    int links = 0;
    for (int a = 0; a < PointCount; ++a) {
        for (int b : neighbours(a)) {
            QVERIFY2(b != a, qPrintable(QString::number(a)));
            const auto &back = neighbours(b);
            // A link must be listed from both ends. If 0 named 7 but 7 did not name 0, a piece
            // could slide one way and never back.
            QVERIFY2(std::find(back.begin(), back.end(), a) != back.end(),
                     qPrintable(QStringLiteral("%1-%2").arg(a).arg(b)));
            ++links;
        }
        // Corners have two neighbours; midpoints three, or four on the middle square.
        const int expected = a % 2 == 0 ? 2 : (a / 8 == 1 ? 4 : 3);
        QCOMPARE(int(neighbours(a).size()), expected);
    }
    // The three squares have 8 links each and the four midpoint spokes 2 each: 24 + 8 = 32. The
    // loop meets a link once from either end, hence 64.
    QCOMPARE(links, 2 * 32);
}

void TestMorrisEngine::millTableLinesFollowTheBoard()
{
    std::set<int> covered;
    for (const Mill &m : millTable) {
        // A mill is a straight run of three: consecutive points are joined.
        for (int i = 0; i < 2; ++i) {
            // This relies on a mill being stored in walking order, with its middle point second.
            // Sorting the three numbers would break the check where a line passes the end of a
            // ring.
            const auto &n = neighbours(m[i]);
            QVERIFY(std::find(n.begin(), n.end(), m[i + 1]) != n.end());
        }
        covered.insert(m.begin(), m.end());
    }
    QCOMPARE(int(covered.size()), 24);
    QCOMPARE(millTable[0], (Mill{0, 1, 2}));
    // The last side of the middle square wraps: 14, 15, then back to 8, not 8, 14, 15.
    QCOMPARE(millTable[7], (Mill{14, 15, 8}));
    QCOMPARE(millTable[12], (Mill{1, 9, 17}));
    QCOMPARE(millTable[15], (Mill{7, 15, 23}));
}

void TestMorrisEngine::formsMill_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("player");
    QTest::addColumn<bool>("mill");

    // A from of -1 stands for a placement. The board is the one before the move, so the target is
    // still empty and formsMill must count it as filled.
    QTest::newRow("placement completes") << "WW......|........|........" << -1 << 2 << 1 << true;
    QTest::newRow("placement, other colour") << "WW......|........|........" << -1 << 2 << 2 << false;
    QTest::newRow("cross line") << ".W......|.W......|........" << -1 << 17 << 1 << true;
    // Just the lines through the target matter: 0-1-2 stands complete, but 8 lies on other lines.
    QTest::newRow("mill elsewhere does not count") << "WWW.....|........|........" << -1 << 8 << 1 << false;
    QTest::newRow("slide into mill") << "WW.W....|........|........" << 3 << 2 << 1 << true;
    // The origin must count as empty. Moving 1 to 2 leaves 0-1-2 without its middle, although all
    // three points would look white if the old place were still counted.
    QTest::newRow("slide along own line") << "WW.W....|........|........" << 1 << 2 << 1 << false;
    QTest::newRow("leaving a mill does not count") << "WWWW....|........|........" << 2 << 9 << 1 << false;
    // The origin 9 is not on 0-1-2, so vacating it does no harm. 9 and 2 are not linked either:
    // formsMill does not judge whether the move itself is legal.
    QTest::newRow("from the cross line") << "WW......|.W......|........" << 9 << 2 << 1 << true;
    QTest::newRow("back into the mill, line full") << "WW.W....|........|........" << 3 << 2 << 1 << true;
    QTest::newRow("flying in") << "WW......|........|.......W" << 23 << 2 << 1 << true;
    QTest::newRow("target off board") << "WW......|........|........" << -1 << 24 << 1 << false;
}

void TestMorrisEngine::formsMill()
{
    QFETCH(QString, board);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, player);
    QFETCH(bool, mill);
    const MorrisBoard b = parseBoard(qPrintable(board));
    // The test method has the same name and hides the free function inside the class, so the call
    // has to be qualified.
    QCOMPARE(Melvara::Morris::formsMill(b, from, to, player), mill);
}

void TestMorrisEngine::removablePieces_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("player");
    QTest::addColumn<std::vector<int>>("expected");

    // Player is the side whose pieces may be taken. While 20 stands outside a mill, the pieces on
    // 8-9-10 are protected; the next row removes 20 and all three become free.
    QTest::newRow("mill protects") << "........|BBB.....|....B..." << 2 << std::vector<int>{20};
    QTest::newRow("all in mills") << "........|BBB.....|........" << 2 << std::vector<int>{8, 9, 10};
    QTest::newRow("two in a line are free") << "BB......|........|........" << 2 << std::vector<int>{0, 1};
    // Point 2 belongs to both 0-1-2 and 2-3-4, so all five pieces are protected and 23 is left.
    QTest::newRow("shared corner") << "WWWWW...|........|.......W" << 1 << std::vector<int>{23};
    QTest::newRow("none on board") << "WWW.....|........|........" << 2 << std::vector<int>{};
}

void TestMorrisEngine::removablePieces()
{
    QFETCH(QString, board);
    QFETCH(int, player);
    QFETCH(std::vector<int>, expected);
    QCOMPARE(Melvara::Morris::removablePieces(parseBoard(qPrintable(board)), player), expected);
}

void TestMorrisEngine::destinationsAndLegalMoves()
{
    const MorrisBoard b = parseBoard("W.......|.W......|........");
    QCOMPARE(destinations(b, 9, false), (std::vector<int>{8, 10, 1, 17}));
    QCOMPARE(destinations(b, 0, false), (std::vector<int>{1, 7}));
    // The start point need not hold a piece: from the empty point 1, neighbours 0 and 9 are
    // occupied and 2 remains.
    QCOMPARE(destinations(b, 1, false), (std::vector<int>{2}));
    // Flying reaches any empty point, 24 less the two pieces on the board.
    QCOMPARE(int(destinations(b, 0, true).size()), 22);
    QVERIFY(destinations(b, -1, false).empty());
    QVERIFY(destinations(b, 24, true).empty());

    // Moves are grouped by origin in rising order, and follow the neighbour order within a group,
    // so the list is compared as a sequence.
    QCOMPARE(legalMoves(b, 1, false),
             (std::vector<MorrisMove>{{0, 1}, {0, 7}, {9, 8}, {9, 10}, {9, 1}, {9, 17}}));
    QCOMPARE(int(legalMoves(b, 1, true).size()), 2 * 22);
    QVERIFY(legalMoves(b, 2, false).empty());

    // A crowded board: count slides for both sides.
    const MorrisBoard busy = parseBoard("WBWBW.B.|BWBW.W.B|W.B.W...");
    // White's 13 are one each from 0, 4 and 9, two each from 11, 16 and 20, and four from 13,
    // while 2 is shut in. Black's 7 are two each from 6 and 18 and three from 15.
    QCOMPARE(int(legalMoves(busy, 1, false).size()), 13);
    QCOMPARE(int(legalMoves(busy, 2, false).size()), 7);
    QCOMPARE(emptyPoints(busy), (std::vector<int>{5, 7, 12, 14, 17, 19, 21, 22, 23}));
}

void TestMorrisEngine::millByPlacementWaitsForCapture()
{
    MorrisGame g;
    // Players alternate, so White gets 0 and 1 and Black 8 and 16, leaving 0-1-2 one short.
    for (int p : {0, 8, 1, 16})
        QVERIFY(g.placePiece(p));
    QVERIFY(g.placePiece(2));
    QVERIFY(g.mustRemove());
    QCOMPARE(g.currentPlayer(), 1);
    QCOMPARE(g.piecesToPlace(1), 6);
    // A placement is recorded as a move from -1.
    QCOMPARE(g.lastMove(), MorrisMove(-1, 2));

    const State pending = stateOf(g);
    // Until the capture is made, neither a placement nor a move is accepted, and the refused calls
    // must leave no trace.
    QVERIFY(!g.placePiece(5));
    QVERIFY(!g.movePiece(2, 3));
    QCOMPARE(stateOf(g), pending);

    QVERIFY(g.capturePiece(16));
    QVERIFY(!g.mustRemove());
    QCOMPARE(g.currentPlayer(), 2);
    QCOMPARE(g.pieceAt(16), 0);
    // The capture belongs to the same turn as the placement: five placements give five history
    // entries, and the last move still names the placement.
    QCOMPARE(g.historySize(), 5);
    QCOMPARE(g.lastMove(), MorrisMove(-1, 2));
    QCOMPARE(g.piecesToPlace(2), 7);
}

void TestMorrisEngine::refusedCapturesKeepRemovalPending_data()
{
    QTest::addColumn<int>("point");
    QTest::newRow("empty") << 5;
    QTest::newRow("own piece") << 0;
    QTest::newRow("protected") << 9;
    QTest::newRow("off board") << 24;
    QTest::newRow("negative") << -1;
}

void TestMorrisEngine::refusedCapturesKeepRemovalPending()
{
    QFETCH(int, point);
    // Black holds mill 8-9-10 and a loose piece on 20; White closes 0-1-2.
    MorrisGame g = gameAt("WW......|BBB.....|....B...", 1, 5, 5);
    QVERIFY(g.placePiece(2));
    QVERIFY(g.mustRemove());
    const State before = stateOf(g);
    QVERIFY(!g.capturePiece(point));
    QCOMPARE(stateOf(g), before);
    // The refusal did not use up the capture: the one unprotected piece can still be taken.
    QVERIFY(g.capturePiece(20));
}

void TestMorrisEngine::allInMillsMayBeTaken()
{
    MorrisGame g = gameAt("WW......|BBB.....|........", 1, 5, 5);
    QVERIFY(g.placePiece(2));
    // With no loose black piece on the board the mill's protection lapses, so even the middle of
    // 8-9-10 may go.
    QVERIFY(g.capturePiece(9));
    QCOMPARE(g.board(), parseBoard("WWW.....|B.B.....|........"));
}

void TestMorrisEngine::noMovingWhilePiecesInHand()
{
    // Black still holds a piece although White has placed all of its own.
    MorrisGame g = gameAt("WBWBWBWB|WBWBWBWB|W.......", 2, 0, 1);
    const State before = stateOf(g);
    // 15 to 23 is an ordinary slide and 1 to 17 would be a flight. Both are refused because
    // Black's hand is not empty, whatever White's holds.
    QVERIFY(!g.movePiece(15, 23));
    QVERIFY(!g.movePiece(1, 17));
    QCOMPARE(stateOf(g), before);
    QVERIFY(g.placePiece(17));
}

void TestMorrisEngine::slidingVersusFlying()
{
    {
        // Three pieces fly anywhere.
        MorrisGame g = gameAt("W..B.B..|........|W...W.B.", 1, 0, 0);
        QCOMPARE(g.phase(1), Flying);
        QVERIFY(g.movePiece(0, 23));
        QCOMPARE(g.lastMove(), MorrisMove(0, 23));
        QCOMPARE(g.currentPlayer(), 2);
    }
    {
        // Four only slide along the lines.
        MorrisGame g = gameAt("W..B.B..|..W.....|W...W.B.", 1, 0, 0);
        QCOMPARE(g.phase(1), Moving);
        // 18 is across the board, and 2 lies on the same side but two steps away, so neither is a
        // slide; 7 is linked to 0.
        QVERIFY(!g.movePiece(0, 18));
        QVERIFY(!g.movePiece(0, 2));
        QVERIFY(g.movePiece(0, 7));
    }
}

void TestMorrisEngine::placingPhaseEndsInTurn()
{
    MorrisGame g;
    // Spread the pieces so no mill forms.
    const int order[18] = {0, 1, 3, 2, 4, 5, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14, 16, 17};
    for (int i = 0; i < 18; ++i) {
        QVERIFY2(g.placePiece(order[i]), qPrintable(QString::number(i)));
        QVERIFY(!g.mustRemove());
        // The seventeenth placement is White's ninth, so White's phase changes one ply before
        // Black's: phases are kept per player.
        if (i == 16) {
            QCOMPARE(g.phase(1), Moving);
            QCOMPARE(g.phase(2), Placing);
        }
    }
    QCOMPARE(g.piecesToPlace(1), 0);
    QCOMPARE(g.piecesToPlace(2), 0);
    QCOMPARE(g.currentPlayer(), 1);
    QCOMPARE(g.phase(1), Moving);
    QCOMPARE(g.winner(), 0);
    QVERIFY(!g.placePiece(20));
    QVERIFY(g.movePiece(16, 23));
}

void TestMorrisEngine::captureToTwoPiecesEndsGame()
{
    MorrisGame g = gameAt("WW.W....|.B.B....|....B..W", 1, 0, 0);
    QVERIFY(g.movePiece(3, 2));
    QVERIFY(g.mustRemove());
    // Black has 9, 11 and 20 and nothing in hand; losing one leaves two, too few to form a mill,
    // and White wins at once.
    QVERIFY(g.capturePiece(11));
    QCOMPARE(g.winner(), 1);
    QCOMPARE(g.countPieces(2), 2);
    const State over = stateOf(g);
    QVERIFY(!g.movePiece(23, 22));
    QCOMPARE(stateOf(g), over);
}

void TestMorrisEngine::blockedPlayerLosesWhenHandedTheTurn()
{
    // Black's corners are hemmed in once White fills 7.
    MorrisGame g = gameAt("BWBWBWB.|.......W|........", 1, 0, 0);
    QCOMPARE(g.winner(), 0);
    // After 15 to 7 the corners 0, 2, 4 and 6 have only white neighbours. Black has four pieces
    // and cannot fly, so it loses as the turn reaches it.
    QVERIFY(g.movePiece(15, 7));
    QCOMPARE(g.currentPlayer(), 2);
    QCOMPARE(g.winner(), 1);

    // The same position with Black still placing: not tested for mobility.
    MorrisGame h = gameAt("BWBWBWB.|.......W|........", 1, 0, 1);
    QVERIFY(h.movePiece(15, 7));
    QCOMPARE(h.winner(), 0);
    // A piece in hand is itself a way to move, so the shut-in corners do not matter yet.
    QVERIFY(h.placePiece(20));
}

void TestMorrisEngine::lastPlacementWithTooFewPiecesLoses()
{
    // White lost pieces while placing: its last placement leaves it with two.
    MorrisGame g = gameAt("W.......|BB......|B.......", 1, 1, 3);
    // The piece count is judged once the hand is empty. White has 0 and 20 and nothing to add, so
    // it loses by its own placement.
    QVERIFY(g.placePiece(20));
    QCOMPARE(g.winner(), 2);
    // With three after the last placement the game goes on.
    MorrisGame h = gameAt("W......W|BB......|B.......", 1, 1, 3);
    QVERIFY(h.placePiece(20));
    QCOMPARE(h.winner(), 0);
    QCOMPARE(h.phase(1), Flying);
}

void TestMorrisEngine::millWithNothingToCapturePassesTurn()
{
    // Black has placed nothing that is still standing: White's mill takes nothing.
    MorrisGame g = gameAt("WW......|........|........", 1, 7, 6);
    QVERIFY(g.placePiece(2));
    // With no black piece to take, a pending removal could never be met and the game would stall,
    // so the turn passes instead.
    QVERIFY(!g.mustRemove());
    QCOMPARE(g.currentPlayer(), 2);
    QCOMPARE(g.winner(), 0);
    QVERIFY(g.placePiece(10));
    g.undo();
    g.undo();
    QCOMPARE(g.board(), parseBoard("WW......|........|........"));
    QCOMPARE(g.currentPlayer(), 1);
}

void TestMorrisEngine::millByMoveWithCapture()
{
    MorrisGame g = gameAt("WW.W....|BB.B....|B......W", 1, 0, 0);
    QVERIFY(g.movePiece(3, 2));
    QVERIFY(g.mustRemove());
    QCOMPARE(g.currentPlayer(), 1);
    // Taking 8 leaves Black 9, 11 and 16. With an empty hand that means flying, which 9 to 20 then
    // confirms, as those points are not linked.
    QVERIFY(g.capturePiece(8));
    QCOMPARE(g.currentPlayer(), 2);
    QCOMPARE(g.winner(), 0);
    QCOMPARE(g.phase(2), Flying);
    QVERIFY(g.movePiece(9, 20));
}

void TestMorrisEngine::undoTwoPlayers()
{
    MorrisGame g;
    for (int p : {0, 8, 1, 16})
        QVERIFY(g.placePiece(p));
    const State beforeMill = stateOf(g);
    QVERIFY(g.placePiece(2));
    QVERIFY(g.capturePiece(8));
    // One undo reverses the placement and its capture together, so 8 is back and White is to move
    // with 2 empty.
    g.undo();
    QCOMPARE(stateOf(g), beforeMill);
    QCOMPARE(g.pieceAt(8), 2);
    QVERIFY(!g.mustRemove());

    // Undo while the capture is pending takes back the mill-forming placement.
    QVERIFY(g.placePiece(2));
    g.undo();
    QCOMPARE(stateOf(g), beforeMill);

    for (int i = 0; i < 4; ++i)
        g.undo();
    QVERIFY(g.historyEmpty());
    QCOMPARE(g.board(), MorrisBoard{});
    // Undo on an empty history changes nothing.
    g.undo();
    QVERIFY(g.historyEmpty());
    QCOMPARE(g.currentPlayer(), 1);
}

void TestMorrisEngine::undoAgainstComputer()
{
    MorrisGame g;
    g.reset(1, 1);
    QVERIFY(g.placePiece(0));
    g.undo(); // only one snapshot: one step back
    QVERIFY(g.historyEmpty());

    for (int p : {0, 8, 1, 16})
        QVERIFY(g.placePiece(p));
    const State afterTwoTurns = stateOf(g);
    QVERIFY(g.placePiece(2));
    QVERIFY(g.capturePiece(8));
    QVERIFY(g.placePiece(9)); // Black's reply
    // Against the computer undo drops two entries, the reply on 9 and the mill turn with its
    // capture, so White is to move again.
    g.undo();
    QCOMPARE(stateOf(g), afterTwoTurns);

    // A pending capture: two back lands before Black's previous placement.
    QVERIFY(g.placePiece(2));
    // The engine counts entries, not turns. Of the five, it drops 2 and then Black's 16, which
    // leaves Black to move. The window's Undo button behaves differently here.
    g.undo();
    QCOMPARE(g.currentPlayer(), 2);
    QCOMPARE(g.board(), parseBoard("WW......|B.......|........"));
    QCOMPARE(g.historySize(), 3);
}

void TestMorrisEngine::undoAfterWinBringsGameBack()
{
    MorrisGame g = gameAt("WW.W....|.B.B....|....B..W", 1, 0, 0);
    const State before = stateOf(g);
    QVERIFY(g.movePiece(3, 2));
    QVERIFY(g.capturePiece(11));
    QCOMPARE(g.winner(), 1);
    g.undo();
    QCOMPARE(stateOf(g), before);
    QCOMPARE(g.winner(), 0);
}

void TestMorrisEngine::badInputRefused_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("player");
    QTest::addColumn<int>("whiteInHand");
    QTest::addColumn<int>("action"); // 0 place, 1 move, 2 capture
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");

    // The same number of pieces in hand is given to both sides. For placements and captures the
    // column b is unused and set to 0.
    const QString placing = "W.......|B.......|........";
    QTest::newRow("place -1") << placing << 1 << 5 << 0 << -1 << 0;
    QTest::newRow("place 24") << placing << 1 << 5 << 0 << 24 << 0;
    QTest::newRow("place INT_MIN") << placing << 1 << 5 << 0 << INT_MIN << 0;
    QTest::newRow("place occupied own") << placing << 1 << 5 << 0 << 0 << 0;
    QTest::newRow("place occupied other") << placing << 1 << 5 << 0 << 8 << 0;
    QTest::newRow("move while placing") << placing << 1 << 5 << 1 << 0 << 1;
    QTest::newRow("capture without mill") << placing << 1 << 5 << 2 << 8 << 0;

    // White has five pieces and an empty hand, so it must slide; apart from the fault each row
    // names, a move is otherwise well formed.
    const QString moving = "W.W.....|BWB.....|..B.W..W";
    QTest::newRow("place with empty hand") << moving << 1 << 0 << 0 << 3 << 0;
    QTest::newRow("move from -1") << moving << 1 << 0 << 1 << -1 << 1;
    QTest::newRow("move to 24") << moving << 1 << 0 << 1 << 23 << 24;
    QTest::newRow("move to INT_MAX") << moving << 1 << 0 << 1 << 23 << INT_MAX;
    QTest::newRow("move from empty") << moving << 1 << 0 << 1 << 1 << 3;
    QTest::newRow("move opponent piece") << moving << 1 << 0 << 1 << 8 << 15;
    QTest::newRow("move onto occupied") << moving << 1 << 0 << 1 << 9 << 8;
    QTest::newRow("move not adjacent") << moving << 1 << 0 << 1 << 0 << 5;
    QTest::newRow("move to itself") << moving << 1 << 0 << 1 << 0 << 0;
    QTest::newRow("capture without mill, moving") << moving << 1 << 0 << 2 << 8 << 0;
}

void TestMorrisEngine::badInputRefused()
{
    QFETCH(QString, board);
    QFETCH(int, player);
    QFETCH(int, whiteInHand);
    QFETCH(int, action);
    QFETCH(int, a);
    QFETCH(int, b);
    MorrisGame g = gameAt(qPrintable(board), player, whiteInHand, whiteInHand);
    QCOMPARE(g.winner(), 0);
    const State before = stateOf(g);
    const bool done = action == 0 ? g.placePiece(a) : action == 1 ? g.movePiece(a, b) : g.capturePiece(a);
    QVERIFY(!done);
    QCOMPARE(stateOf(g), before);
    // pieceAt answers 0 for a point off the board, which is why the expected value must test
    // isPoint before indexing.
    QCOMPARE(g.pieceAt(a), isPoint(a) ? g.board()[static_cast<std::size_t>(a)] : 0);
}

void TestMorrisEngine::setPositionValidates()
{
    MorrisGame g;
    const State fresh = stateOf(g);
    MorrisBoard bad{};
    bad[3] = 3;
    // The refusals cover an unknown piece value, an unknown player, a hand above nine or below
    // zero, and a total above nine: five white pieces on the board plus five in hand make ten.
    QVERIFY(!g.setPosition(bad, 1, 9, 9));
    QVERIFY(!g.setPosition(MorrisBoard{}, 0, 9, 9));
    QVERIFY(!g.setPosition(MorrisBoard{}, 1, 10, 9));
    QVERIFY(!g.setPosition(MorrisBoard{}, 1, 9, -1));
    QVERIFY(!g.setPosition(parseBoard("WWWWW...|........|........"), 1, 5, 9));
    QCOMPARE(stateOf(g), fresh);
    QCOMPARE(g.countPieces(1), 0);
    QCOMPARE(g.pieceAt(-5), 0);
    QCOMPARE(g.piecesToPlace(0), 0);
    QCOMPARE(g.piecesToPlace(3), 0);
}

// A new game with an unknown mode or level is refused and the game in
// progress goes on untouched.
void TestMorrisEngine::resetRefusesUnknownModeOrLevel()
{
    MorrisGame game;
    game.reset(1, 2);
    QVERIFY(game.placePiece(0));
    // Each pair has a single bad value, so mode and level are shown to be checked separately. The
    // old mode, level and one-entry history must survive.
    for (auto [vs, level] : {std::pair{2, 1}, {-1, 1}, {0, 3}, {1, -1}}) {
        game.reset(vs, level);
        QCOMPARE(game.vsComputer(), 1);
        QCOMPARE(game.difficulty(), 2);
        QCOMPARE(game.historySize(), 1);
    }
}

// White shuffles 16-17 and Black 20-21, closing no mill: the start comes back
// after 4 plies and a third time after 8.
void TestMorrisEngine::threefoldRepetitionDraws()
{
    MorrisGame g = gameAt("W.B.W.B.|..W.B...|W...B...", 1, 0, 0, 0, 10);
    const MorrisMove cycle[4] = {{16, 17}, {20, 21}, {17, 16}, {21, 20}};
    // The starting position counts as its first occurrence. It returns on the fourth ply (2); the
    // next three plies repeat earlier positions (2 each), and the eighth brings it back again (3).
    const int counts[8] = {1, 1, 1, 2, 2, 2, 2, 3};
    State beforeLast{};
    for (int ply = 0; ply < 8; ++ply) {
        QVERIFY(!g.isOver());
        beforeLast = stateOf(g);
        QVERIFY(g.movePiece(cycle[ply % 4].first, cycle[ply % 4].second));
        QCOMPARE(g.repetitionCount(), counts[ply]);
        // The count starts from the 10 quiet plies given to gameAt, so it ends at 18, far from the
        // no-progress limit: repetition alone causes the draw.
        QCOMPARE(g.pliesWithoutProgress(), 11 + ply);
    }
    QCOMPARE(g.drawReason(), DrawReason::Repetition);
    QVERIFY(g.isOver());
    QVERIFY(g.isDrawn());
    QCOMPARE(g.winner(), 0);
    const State over = stateOf(g);
    QVERIFY(!g.movePiece(16, 17));
    QCOMPARE(stateOf(g), over);

    // Undo after the end brings the game back, one step short of the draw,
    // with the count and the record as they were.
    g.undo();
    QCOMPARE(stateOf(g), beforeLast);
    QVERIFY(!g.isOver());
    QCOMPARE(g.pliesWithoutProgress(), 17);
    QCOMPARE(g.repetitionCount(), 2);
    QVERIFY(g.movePiece(21, 20));
    QCOMPARE(stateOf(g), over);

    // Against the computer undo goes two back, and the same holds.
    MorrisGame h = gameAt("W.B.W.B.|..W.B...|W...B...", 1, 0, 0, 1);
    for (int ply = 0; ply < 8; ++ply)
        QVERIFY(h.movePiece(cycle[ply % 4].first, cycle[ply % 4].second));
    QVERIFY(h.isDrawn());
    h.undo();
    QVERIFY(!h.isOver());
    // Two plies are taken back from eight. The position after six has occurred twice, and White is
    // to move.
    QCOMPARE(h.pliesWithoutProgress(), 6);
    QCOMPARE(h.repetitionCount(), 2);
    QCOMPARE(h.currentPlayer(), 1);
}

// Black's corners are hemmed in once White fills 7 (a win); White's 3 to 2
// closes the mill 0-1-2 and takes 8; 23 to 22 is a plain move.
void TestMorrisEngine::noProgressCount_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("capture");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("winner");
    QTest::addColumn<DrawReason>("reason");
    const QString open = QStringLiteral("WW.W....|BB.B....|B......W");
    QTest::newRow("a move counts") << open << 30 << 23 << 22 << -1 << 31 << 0 << DrawReason::None;
    // The move first raises the count to 31; the capture then sets it to 0.
    QTest::newRow("a mill resets") << open << 30 << 3 << 2 << 8 << 0 << 0 << DrawReason::None;
    QTest::newRow("99th ply plays on") << open << 98 << 23 << 22 << -1 << 99 << 0 << DrawReason::None;
    QTest::newRow("100th ply draws") << open << 99 << 23 << 22 << -1 << 100 << 0 << DrawReason::NoProgress;
    // The count touches 100 while the capture is pending, but the draw must wait, because the
    // capture resets it.
    QTest::newRow("a mill on the 100th ply") << open << 99 << 3 << 2 << 8 << 0 << 0 << DrawReason::None;
    // The last quiet ply also shuts Black in. The win takes precedence, so no draw reason is
    // recorded.
    QTest::newRow("a win on the 100th ply stands")
        << QStringLiteral("BWBWBWB.|.......W|........") << 99 << 15 << 7 << -1 << 100 << 1 << DrawReason::None;
}

void TestMorrisEngine::noProgressCount()
{
    QFETCH(QString, board);
    QFETCH(int, before);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, capture);
    QFETCH(int, after);
    QFETCH(int, winner);
    QFETCH(DrawReason, reason);
    MorrisGame g = gameAt(board.toLatin1().constData(), 1, 0, 0, 0, before);
    QVERIFY(g.movePiece(from, to));
    if (capture >= 0) {
        // The move is counted, and the mill's capture then starts afresh.
        QCOMPARE(g.pliesWithoutProgress(), before + 1);
        QVERIFY(!g.isOver());
        QVERIFY(g.capturePiece(capture));
    }
    QCOMPARE(g.pliesWithoutProgress(), after);
    QCOMPARE(g.winner(), winner);
    QCOMPARE(g.drawReason(), reason);
    g.undo();
    QCOMPARE(g.pliesWithoutProgress(), before);
    QVERIFY(!g.isOver());
    // The same board was accepted with the row's count, so here the count alone is refused: it
    // must be at least 0 and below the limit.
    QVERIFY(!g.setPosition(g.board(), 1, 0, 0, NoProgressPlyLimit));
    QVERIFY(!g.setPosition(g.board(), 1, 0, 0, -1));
}

// The engine needs no windows, so a plain core application is enough and no display is required.
QTEST_GUILESS_MAIN(TestMorrisEngine)
#include "tst_morris_engine.moc"
