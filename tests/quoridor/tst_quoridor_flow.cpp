#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "app/languagemanager.h"
#include "boardkit/boardkit.h"
#include "mainwindowaccess.h"
#include "messagecatcher.h"

using namespace Melvara;
using namespace Melvara::Quoridor;

using A = MainWindowTestAccess::Quoridor;

namespace {

void click(MainWindow &w, int row, int col)
{
    QuoridorWidget *v = A::view(w);
    QTest::mouseClick(v, Qt::LeftButton, {}, v->cellRect(row, col).center().toPoint());
}

void clickSlot(MainWindow &w, int row, int col)
{
    QuoridorWidget *v = A::view(w);
    QTest::mouseClick(v, Qt::LeftButton, {}, v->wallSlotCentre(row, col).toPoint());
}

// The walls line as the banner shows it in pawn mode.
QString walls(int p1, int p2)
{
    return tr_("quoridor_walls_line").arg(tr_("walls_left")).arg(p1).arg(p2);
}

// Pawn steps, in turn, that leave player 1 one step from row 0 with player
// 2's pawn out of its way.
const QList<Position> OneStepFromWinning = {{7, 4}, {0, 5}, {6, 4}, {0, 6}, {5, 4},
                                            {0, 7}, {4, 4}, {1, 7}, {3, 4}, {2, 7},
                                            {2, 4}, {3, 7}, {1, 4}, {4, 7}};

} // namespace

class TestQuoridorFlow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void twoPlayersPawnsAndWalls();
    void modeButtonAndKeys();
    void newGameBackToPawnMode();
    void winShowsMessageAndStopsInput();
    void computerAnswersAfterDelay();
    void computerAnswersHumanWallOnce();
    void computerWinsAndUndoTakesBackTwo();
    void undoAfterHumanWinLetsComputerReply();
    void pendingComputerMoveDroppedByNewGame();

private:
    MainWindow *w = nullptr;
};

void TestQuoridorFlow::initTestCase()
{
    // Moves land at once: these tests click faster than a pawn steps.
    BoardKit::setAnimationsEnabled(false);
}

void TestQuoridorFlow::init()
{
    LanguageManager::instance()->setLanguage(English);
    w = new MainWindow;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->startQuoridor();
}

void TestQuoridorFlow::cleanup()
{
    delete w;
    w = nullptr;
}

void TestQuoridorFlow::twoPlayersPawnsAndWalls()
{
    QuoridorGame &g = A::game(*w);
    QCOMPARE(g.vsComputer(), 0);
    QCOMPARE(A::turn(*w)->text(), tr_("p1_turn"));
    QCOMPARE(A::detail(*w)->text(), walls(10, 10));
    QCOMPARE(A::detail(*w)->text(), QString("Walls left: P1 10 | P2 10"));
    QVERIFY(!A::undo(*w)->isEnabled());

    click(*w, 6, 4); // not a target
    QCOMPARE(g.historySize(), 0);
    click(*w, 7, 4);
    QCOMPARE(g.board().pawn(1), (Position{7, 4}));
    QCOMPARE(A::view(*w)->board().pawn(1), (Position{7, 4}));
    QCOMPARE(A::view(*w)->currentPlayer(), 2);
    QCOMPARE(A::turn(*w)->text(), tr_("p2_turn"));
    QVERIFY(A::undo(*w)->isEnabled());

    QTest::mouseClick(A::modeButton(*w), Qt::LeftButton);
    clickSlot(*w, 6, 3);
    QCOMPARE(g.board().walls().size(), 1);
    QCOMPARE(A::view(*w)->board().walls().size(), 1);
    // In wall mode the line also says how to turn the wall.
    QCOMPARE(A::detail(*w)->text(), walls(10, 9) + "  ·  " + tr_("rotate_wall"));
    QCOMPARE(A::turn(*w)->text(), tr_("p1_turn"));

    // A wall that overlaps is not even asked for; the game is unchanged.
    clickSlot(*w, 6, 4);
    QCOMPARE(g.historySize(), 2);

    QTest::mouseClick(A::undo(*w), Qt::LeftButton);
    QCOMPARE(g.board().walls().size(), 0);
    QVERIFY(A::detail(*w)->text().startsWith(walls(10, 10)));
    QCOMPARE(A::turn(*w)->text(), tr_("p2_turn"));
    QCOMPARE(A::view(*w)->mode(), UIMode::PlaceWall); // undo keeps the mode
}

void TestQuoridorFlow::modeButtonAndKeys()
{
    QPushButton *button = A::modeButton(*w);
    QCOMPARE(button->text(), tr_("mode_wall"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(A::view(*w)->mode(), UIMode::PlaceWall);
    QCOMPARE(button->text(), tr_("mode_move"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(A::view(*w)->mode(), UIMode::MovePawn);
    QCOMPARE(button->text(), tr_("mode_wall"));

    QTest::keyClick(A::view(*w), Qt::Key_W);
    QCOMPARE(button->text(), tr_("mode_move"));
    QTest::keyClick(A::view(*w), Qt::Key_M);
    QCOMPARE(button->text(), tr_("mode_wall"));

    // The button follows the language too.
    QTest::keyClick(A::view(*w), Qt::Key_W);
    LanguageManager::instance()->setLanguage(French);
    QCOMPARE(button->text(), QString::fromUtf8("Mode Déplacement"));
}

void TestQuoridorFlow::newGameBackToPawnMode()
{
    QTest::keyClick(A::view(*w), Qt::Key_W);
    clickSlot(*w, 3, 3);
    QCOMPARE(A::game(*w).historySize(), 1);
    QTest::mouseClick(A::newGame(*w), Qt::LeftButton);
    QCOMPARE(A::view(*w)->mode(), UIMode::MovePawn);
    QCOMPARE(A::modeButton(*w)->text(), tr_("mode_wall"));
    QCOMPARE(A::game(*w).historySize(), 0);
    QCOMPARE(A::view(*w)->board().walls().size(), 0);
    QCOMPARE(A::detail(*w)->text(), walls(10, 10));
}

void TestQuoridorFlow::winShowsMessageAndStopsInput()
{
    const QList<Position> &moves = OneStepFromWinning;
    for (const Position &p : moves)
        click(*w, p.row, p.col);
    QCOMPARE(A::game(*w).historySize(), moves.size());

    MessageCatcher catcher;
    click(*w, 0, 4);
    QTRY_VERIFY(catcher.seen);
    QCOMPARE(catcher.title, tr_("game_quoridor"));
    QCOMPARE(catcher.text, "<h3>" + tr_("p1_won") + "</h3>");
    QCOMPARE(catcher.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(catcher.parent, w);
    QCOMPARE(A::game(*w).winner(), 1);
    QCOMPARE(A::view(*w)->board().pawn(1), (Position{0, 4}));
    QVERIFY(!A::view(*w)->isInteractive());

    click(*w, 0, 3);
    QCOMPARE(A::game(*w).historySize(), moves.size() + 1);
    // Two local players may take the winning move back.
    QVERIFY(A::undo(*w)->isEnabled());
    QTest::mouseClick(A::undo(*w), Qt::LeftButton);
    QCOMPARE(A::game(*w).winner(), 0);
    QVERIFY(A::view(*w)->isInteractive());
}

void TestQuoridorFlow::computerAnswersAfterDelay()
{
    A::mode(*w)->setCurrentIndex(1);
    QuoridorGame &g = A::game(*w);
    QCOMPARE(g.vsComputer(), 1);
    QCOMPARE(A::ai(*w).difficulty, 1);

    click(*w, 7, 4);
    QCOMPARE(g.currentPlayer(), 2);
    QVERIFY(!A::view(*w)->isInteractive());
    QVERIFY(!A::undo(*w)->isEnabled());
    // Input while the computer is to move does nothing.
    click(*w, 6, 4);
    QTest::keyClick(A::view(*w), Qt::Key_W);
    clickSlot(*w, 3, 3);
    QCOMPARE(g.historySize(), 1);
    QTest::qWait(200);
    QCOMPARE(g.currentPlayer(), 2); // not before the delay

    QTRY_COMPARE_WITH_TIMEOUT(g.currentPlayer(), 1, 2000);
    QCOMPARE(g.historySize(), 2);
    QCOMPARE(g.board().pawn(2), (Position{1, 4})); // level race: the step wins
    QVERIFY(A::view(*w)->isInteractive());
    QVERIFY(A::undo(*w)->isEnabled());
    QCOMPARE(A::turn(*w)->text(), tr_("p1_turn"));

    // One undo takes back the reply and the move before it.
    QTest::mouseClick(A::undo(*w), Qt::LeftButton);
    QCOMPARE(g.historySize(), 0);
    QCOMPARE(g.board(), QuoridorBoard());
    QCOMPARE(g.currentPlayer(), 1);
    QTest::qWait(600);
    QCOMPARE(g.historySize(), 0); // nothing scheduled after that undo
}

void TestQuoridorFlow::computerAnswersHumanWallOnce()
{
    // A human wall gets one answer, 400 ms later, and nothing more happens
    // until the human moves again.
    A::difficulty(*w)->setCurrentIndex(2);
    A::mode(*w)->setCurrentIndex(1);
    QCOMPARE(A::ai(*w).difficulty, 2);
    QuoridorGame &g = A::game(*w);
    QTest::keyClick(A::view(*w), Qt::Key_W);
    clickSlot(*w, 0, 0);
    QCOMPARE(g.wallsLeft(1), 9);
    QTRY_COMPARE_WITH_TIMEOUT(g.historySize(), 2, 2000);
    QTest::qWait(700);
    QCOMPARE(g.historySize(), 2);
    QCOMPARE(g.currentPlayer(), 1);
}

void TestQuoridorFlow::computerWinsAndUndoTakesBackTwo()
{
    // Easy walks straight down and jumps over the human's pawn: it gets
    // there first if the human just walks up the same column.
    A::difficulty(*w)->setCurrentIndex(0);
    A::mode(*w)->setCurrentIndex(1);
    QuoridorGame &g = A::game(*w);
    MessageCatcher catcher;
    for (int row = 7; row >= 1 && !g.isGameOver(); --row) {
        const Position me = g.board().pawn(1);
        const Position target = g.board().pawn(2) == Position{me.row - 1, me.col}
                                    ? Position{me.row, me.col - 1}
                                    : Position{me.row - 1, me.col};
        const int before = g.historySize();
        click(*w, target.row, target.col);
        QCOMPARE(g.historySize(), before + 1);
        QTRY_VERIFY_WITH_TIMEOUT(g.currentPlayer() == 1 || g.isGameOver(), 2000);
    }
    QTRY_VERIFY(catcher.seen);
    QCOMPARE(g.winner(), 2);
    QCOMPARE(catcher.title, tr_("game_quoridor"));
    QCOMPARE(catcher.text, "<h3>" + tr_("p2_won") + "</h3>");
    QVERIFY(!A::view(*w)->isInteractive());

    const int history = g.historySize();
    QVERIFY(A::undo(*w)->isEnabled());
    QTest::mouseClick(A::undo(*w), Qt::LeftButton);
    QCOMPARE(g.historySize(), history - 2);
    QCOMPARE(g.winner(), 0);
    QCOMPARE(g.currentPlayer(), 1);
    QVERIFY(A::view(*w)->isInteractive());
}

void TestQuoridorFlow::undoAfterHumanWinLetsComputerReply()
{
    A::difficulty(*w)->setCurrentIndex(0);
    A::mode(*w)->setCurrentIndex(1);
    QuoridorGame &g = A::game(*w);
    for (const Position &p : OneStepFromWinning)
        QVERIFY(g.movePawn(p));
    A::refresh(*w);
    QVERIFY(A::view(*w)->isInteractive());

    MessageCatcher catcher;
    click(*w, 0, 4);
    QTRY_VERIFY(catcher.seen);
    QCOMPARE(g.winner(), 1);
    QCOMPARE(catcher.text, "<h3>" + tr_("p1_won") + "</h3>");

    // Undo takes back the win and the computer's reply before it: the
    // computer is to move again, and it does so 400 ms later.
    QVERIFY(A::undo(*w)->isEnabled());
    QTest::mouseClick(A::undo(*w), Qt::LeftButton);
    QCOMPARE(g.historySize(), 13);
    QCOMPARE(g.winner(), 0);
    QCOMPARE(g.currentPlayer(), 2);
    QCOMPARE(g.board().pawn(2), (Position{3, 7}));
    QVERIFY(!A::view(*w)->isInteractive());
    QVERIFY(!A::undo(*w)->isEnabled());
    QTest::qWait(200);
    QCOMPARE(g.historySize(), 13);
    QTRY_COMPARE_WITH_TIMEOUT(g.currentPlayer(), 1, 2000);
    QCOMPARE(g.historySize(), 14);
    QCOMPARE(g.board().pawn(2), (Position{4, 7})); // Easy walks straight down
    QVERIFY(A::view(*w)->isInteractive());
    QVERIFY(A::undo(*w)->isEnabled());
    QTest::qWait(600);
    QCOMPARE(g.historySize(), 14); // one reply only
}

void TestQuoridorFlow::pendingComputerMoveDroppedByNewGame()
{
    A::mode(*w)->setCurrentIndex(1);
    click(*w, 7, 4);
    QCOMPARE(A::game(*w).currentPlayer(), 2);
    QTest::mouseClick(A::newGame(*w), Qt::LeftButton);
    QTest::qWait(700);
    QCOMPARE(A::game(*w).historySize(), 0);
    QCOMPARE(A::game(*w).currentPlayer(), 1);
}

QTEST_MAIN(TestQuoridorFlow)
#include "tst_quoridor_flow.moc"
