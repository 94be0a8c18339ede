#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "app/languagemanager.h"
#include "mainwindowaccess.h"
#include "messagecatcher.h"
#include "morristesthelpers.h"

using namespace Melvara;
using namespace Melvara::Morris;
using MorrisTest::parseBoard;

using A = MainWindowTestAccess::Morris;

class TestMorrisFlow : public QObject
{
    Q_OBJECT

private:
    MainWindow *w = nullptr;

    MorrisGame &game() { return A::game(*w); }
    void click(int point)
    {
        MorrisWidget *v = A::view(*w);
        QTest::mouseClick(v, Qt::LeftButton, Qt::NoModifier, v->pointPos(point).toPoint());
    }
    void setMode(int mode) { A::mode(*w)->setCurrentIndex(mode); }
    // Replaces the running game's position, as if play had led there.
    void loadPosition(const char *board, int player, int whiteInHand, int blackInHand)
    {
        QVERIFY(game().setPosition(parseBoard(board), player, whiteInHand, blackInHand));
        A::refresh(*w);
    }

private slots:
    void init()
    {
        LanguageManager::instance()->setLanguage(English);
        w = new MainWindow;
        w->resize(900, 800);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->startMorris();
    }
    void cleanup()
    {
        delete w;
        w = nullptr;
    }

    void twoPlayersPlaceMillAndCapture();
    void movingAndFlyingPhasesInBanner();
    void againstComputerReplyAndUndo();
    void computerWaitsForPersonsCapture();
    void computerMillAndCaptureInOneTurn();
    void endOfGameMessage();
    void undoAfterWinLetsComputerPlay();
    void undoWithCapturePendingLetsComputerPlay();
    void newGameDropsPendingComputerMove();
};

void TestMorrisFlow::twoPlayersPlaceMillAndCapture()
{
    QCOMPARE(A::turn(*w)->text(), QStringLiteral("White's turn"));
    QCOMPARE(A::detail(*w)->text(), QStringLiteral("Phase 1: Placing pieces (9 left)"));
    QVERIFY(!A::undo(*w)->isEnabled());

    for (int p : {0, 8, 1, 16})
        click(p);
    QCOMPARE(A::turn(*w)->text(), QStringLiteral("White's turn"));
    QCOMPARE(A::detail(*w)->text(), QStringLiteral("Phase 1: Placing pieces (7 left)"));
    QVERIFY(A::undo(*w)->isEnabled());

    click(2);
    QVERIFY(game().mustRemove());
    QCOMPARE(A::turn(*w)->text(), QStringLiteral("Mill formed! Click an opponent piece to capture"));
    click(5);  // an empty point while a capture is due: nothing
    QCOMPARE(game().pieceAt(5), 0);
    click(16);
    QCOMPARE(game().pieceAt(16), 0);
    QCOMPARE(game().currentPlayer(), 2);
    QCOMPARE(A::turn(*w)->text(), QStringLiteral("Black's turn"));
    QCOMPARE(A::detail(*w)->text(), QStringLiteral("Phase 1: Placing pieces (7 left)"));

    // One undo takes back the mill and its capture.
    QTest::mouseClick(A::undo(*w), Qt::LeftButton);
    QCOMPARE(game().board(), parseBoard("WW......|B.......|B......."));
    QCOMPARE(game().currentPlayer(), 1);
    QCOMPARE(A::turn(*w)->text(), QStringLiteral("White's turn"));
}

void TestMorrisFlow::movingAndFlyingPhasesInBanner()
{
    loadPosition("WW.W...W|BB.B....|B.......", 1, 0, 0);
    QCOMPARE(A::detail(*w)->text(), QStringLiteral("Phase 2: Moving pieces"));
    click(3);
    click(2);  // 3 -> 2 closes 0-1-2
    QVERIFY(game().mustRemove());
    QCOMPARE(game().lastMove(), MorrisMove(3, 2));
    click(8);
    QCOMPARE(game().countPieces(2), 3);
    QCOMPARE(A::turn(*w)->text(), QStringLiteral("Black's turn"));
    QCOMPARE(A::detail(*w)->text(), QStringLiteral("Phase 3: Flying (3 pieces left)"));
    click(16);
    click(23);  // a flight across the board
    QCOMPARE(game().pieceAt(23), 2);
    QCOMPARE(game().currentPlayer(), 1);
}

void TestMorrisFlow::againstComputerReplyAndUndo()
{
    setMode(VsComputer);
    QCOMPARE(game().vsComputer(), 1);
    click(0);
    QCOMPARE(game().currentPlayer(), 2);
    // While the computer is to move the board takes no input and Undo is off.
    QVERIFY(!A::view(*w)->isInteractive());
    QVERIFY(!A::undo(*w)->isEnabled());
    click(5);
    QCOMPARE(game().pieceAt(5), 0);
    QCOMPARE(game().countPieces(1), 1);

    QTRY_COMPARE(game().currentPlayer(), 1);
    QCOMPARE(game().pieceAt(9), 2);  // the computer's opening point
    QCOMPARE(A::view(*w)->boardShown()[9], 2);
    QVERIFY(A::undo(*w)->isEnabled());

    click(3);
    QTRY_COMPARE(game().currentPlayer(), 1);
    QCOMPARE(game().historySize(), 4);
    QTest::mouseClick(A::undo(*w), Qt::LeftButton);
    QCOMPARE(game().historySize(), 2);
    QCOMPARE(game().board(), parseBoard("W.......|.B......|........"));
    QCOMPARE(game().currentPlayer(), 1);
    QVERIFY(A::view(*w)->isInteractive());
    // Nothing is scheduled after an undo that leaves the person to move.
    QTest::qWait(600);
    QCOMPARE(game().historySize(), 2);
}

void TestMorrisFlow::computerWaitsForPersonsCapture()
{
    setMode(VsComputer);
    loadPosition("WW......|B.......|B.......", 1, 7, 7);
    click(2);
    QVERIFY(game().mustRemove());
    QCOMPARE(game().currentPlayer(), 1);
    QTest::qWait(600);
    QCOMPARE(game().countPieces(2), 2);  // the computer has not moved
    click(8);
    QCOMPARE(game().currentPlayer(), 2);
    QTRY_COMPARE(game().currentPlayer(), 1);
    QCOMPARE(game().countPieces(2), 2);
    QCOMPARE(game().piecesToPlace(2), 6);
}

void TestMorrisFlow::computerMillAndCaptureInOneTurn()
{
    setMode(VsComputer);
    A::difficulty(*w)->setCurrentIndex(Easy);
    QCOMPARE(A::ai(*w).difficulty, 0);
    // Black can close 16-17-18; White's 3 and 20 are both free to take.
    loadPosition("W..W....|........|BB..W...", 1, 6, 7);
    click(12);
    QTRY_COMPARE(game().currentPlayer(), 1);
    QCOMPARE(game().pieceAt(18), 2);
    QVERIFY(!game().mustRemove());
    QCOMPARE(game().countPieces(1), 3);
    QCOMPARE(A::turn(*w)->text(), QStringLiteral("White's turn"));
    QCOMPARE(game().lastMove(), MorrisMove(-1, 18));
}

void TestMorrisFlow::endOfGameMessage()
{
    loadPosition("WW.W....|.B.B....|....B..W", 1, 0, 0);
    click(3);
    click(2);
    MessageCatcher catcher;
    click(11);
    QTRY_COMPARE(catcher.texts.size(), 1);
    QCOMPARE(catcher.titles.first() + "|" + catcher.texts.first(),
             QStringLiteral("Nine Men's Morris|<h3>White wins!</h3>"));
    QCOMPARE(game().winner(), 1);
    QVERIFY(!A::view(*w)->isInteractive());
    // Undo stays open after the end of a game.
    QVERIFY(A::undo(*w)->isEnabled());
    click(23);
    QCOMPARE(game().pieceAt(23), 1);
}

void TestMorrisFlow::undoAfterWinLetsComputerPlay()
{
    setMode(VsComputer);
    // White places on 2 with a double threat (1 and 3); Black, flying with
    // three pieces, can stop only one of them.
    loadPosition("W...W...|.B......|...B.B..", 1, 2, 0);
    click(2);
    QTRY_COMPARE(game().currentPlayer(), 1);
    QCOMPARE(game().countPieces(2), 3);
    const MorrisBoard beforeReply = parseBoard("W.W.W...|.B......|...B.B..");
    const int closing = game().pieceAt(1) == 0 ? 1 : 3;
    QCOMPARE(game().pieceAt(closing), 0);

    click(closing);
    QVERIFY(game().mustRemove());
    MessageCatcher catcher;
    click(removablePieces(game().board(), 2).front());
    QTRY_COMPARE(catcher.texts.size(), 1);
    QCOMPARE(catcher.titles.first() + "|" + catcher.texts.first(),
             QStringLiteral("Nine Men's Morris|<h3>White wins!</h3>"));
    QCOMPARE(game().winner(), 1);

    // Undo goes back to before Black's reply: the computer must answer again.
    QTest::mouseClick(A::undo(*w), Qt::LeftButton);
    QCOMPARE(game().winner(), 0);
    QCOMPARE(game().currentPlayer(), 2);
    QCOMPARE(game().board(), beforeReply);
    QVERIFY(!A::view(*w)->isInteractive());
    QTRY_COMPARE(game().currentPlayer(), 1);
    QCOMPARE(game().historySize(), 2);
    QCOMPARE(game().countPieces(2), 3);
    QVERIFY(game().board() != beforeReply);
    QVERIFY(A::view(*w)->isInteractive());
}

void TestMorrisFlow::undoWithCapturePendingLetsComputerPlay()
{
    setMode(VsComputer);
    A::difficulty(*w)->setCurrentIndex(Easy);  // Easy leaves 0-1-2 open
    loadPosition("WW......|B.......|B.......", 1, 7, 7);
    click(3);
    QTRY_COMPARE(game().currentPlayer(), 1);
    QCOMPARE(game().pieceAt(9), 2);
    click(2);
    QVERIFY(game().mustRemove());
    QCOMPARE(game().historySize(), 3);
    QVERIFY(A::undo(*w)->isEnabled());

    // Two snapshots back: before the computer's reply, the computer to move.
    QTest::mouseClick(A::undo(*w), Qt::LeftButton);
    QVERIFY(!game().mustRemove());
    QCOMPARE(game().currentPlayer(), 2);
    QCOMPARE(game().board(), parseBoard("WW.W....|B.......|B......."));
    QVERIFY(!A::view(*w)->isInteractive());
    QVERIFY(!A::undo(*w)->isEnabled());
    QTRY_COMPARE(game().currentPlayer(), 1);
    QCOMPARE(game().board(), parseBoard("WW.W....|BB......|B......."));
    QCOMPARE(game().historySize(), 2);
    QVERIFY(A::view(*w)->isInteractive());
}

void TestMorrisFlow::newGameDropsPendingComputerMove()
{
    setMode(VsComputer);
    click(0);
    QCOMPARE(game().currentPlayer(), 2);
    QTest::mouseClick(A::newGame(*w), Qt::LeftButton);
    QTest::qWait(600);
    QCOMPARE(game().board(), MorrisBoard{});
    QCOMPARE(game().currentPlayer(), 1);
    QVERIFY(game().historyEmpty());
}

QTEST_MAIN(TestMorrisFlow)
#include "tst_morris_flow.moc"
