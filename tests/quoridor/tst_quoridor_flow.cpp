/*
 * Drives a real MainWindow with simulated clicks and keys, then compares the Quoridor engine, the
 * board widget, the banner and the buttons with what the rules and the translations call for. A
 * test either plays through the widget or writes moves or a position straight into the game, and
 * then has to refresh the window before reading the view. The window is new for every run, but the
 * language, the animation switch and the computer's random engine are shared by the whole process,
 * so tests set them to known values. The computer answers from the event loop after a delay, so
 * checks on its reply wait instead of reading at once.
 */
#include <QAccessible>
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
#include "resultcatcher.h"
#include "quoridortesthelpers.h"

using namespace Melvara;
using namespace Melvara::Quoridor;

using A = MainWindowTestAccess::Quoridor;

namespace {

// Turns a board cell into a pixel at its centre and clicks there. It does not report whether the
// move was accepted, so a caller that depends on it must check the history or the pawn.
void click(MainWindow &w, int row, int col)
{
    QuoridorWidget *v = A::view(w);
    QTest::mouseClick(v, Qt::LeftButton, {}, v->cellRect(row, col).center().toPoint());
}

// Clicks a wall slot. Row and column do not fix which way the wall lies: that comes from the
// widget's current orientation, and the widget must be in wall mode for the click to place
// anything.
void clickSlot(MainWindow &w, int row, int col)
{
    QuoridorWidget *v = A::view(w);
    QTest::mouseClick(v, Qt::LeftButton, {}, v->wallSlotCentre(row, col).toPoint());
}

// The walls line as the banner shows it in pawn mode.
QString walls(int p1, int p2)
{
    // Each arg() fills the lowest-numbered marker still left, so the label, player 1's count and
    // player 2's count must be chained in this order.
    return tr_("quoridor_walls_line").arg(tr_("walls_left")).arg(p1).arg(p2);
}

// Pawn steps, in turn, that leave player 1 one step from row 0 with player
// 2's pawn out of its way.
const QList<Position> OneStepFromWinning = {{7, 4}, {0, 5}, {6, 4}, {0, 6}, {5, 4},
                                            {0, 7}, {4, 4}, {1, 7}, {3, 4}, {2, 7},
                                            {2, 4}, {3, 7}, {1, 4}, {4, 7}};

} // namespace

// Qt Test calls the private slots by name: init() and cleanup() run around every test and every
// data row, so no test sees the window or the game of another.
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
    // Qt Test finds the rows for a test by the suffix _data, so the two names must change
    // together.
    void wallsLineInEachLanguage_data();
    void wallsLineInEachLanguage();
    void computerMoveMarked_data();
    void computerMoveMarked();
    void automaticPassToldInBanner();
    void keyboardAloneReachesBoardAndPlays();
    void keysRefusedOnComputerTurn();
    void accessibleBoard_data();
    void accessibleBoard();
    void hintMarksExpertChoiceAndChangesNothing();
    void hintIgnoredOnComputerTurnAndAfterEnd();
    void hintGoesWithMoveUndoAndNewGame();
    void hintWithNothingToPlayToldInBanner();
    void clickAtCellCentreAtWindowSizes_data();
    void clickAtCellCentreAtWindowSizes();
    void undoCutsStepShort();

private:
    // Owned by this class: created in init(), deleted in cleanup(), and null between tests.
    MainWindow *w = nullptr;
};

void TestQuoridorFlow::initTestCase()
{
    // Moves land at once: these tests click faster than a pawn steps.
    BoardKit::setAnimationsEnabled(false);
}

void TestQuoridorFlow::init()
{
    // The language belongs to a singleton that outlives the window, and some tests leave French or
    // Arabic set. It is reset before the window is built, so that its first texts are English.
    LanguageManager::instance()->setLanguage(English);
    w = new MainWindow;
    A::restartOnModeChange(*w);
    w->show();
    // Clicks and grabs need a window that is really on screen. If it does not appear, the macro
    // returns here and no game is started.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->startQuoridor();
}

void TestQuoridorFlow::cleanup()
{
    // Runs after a failed test too, since a failing check only returns from the test function.
    delete w;
    w = nullptr;
}

void TestQuoridorFlow::twoPlayersPawnsAndWalls()
{
    QuoridorGame &g = A::game(*w);
    QCOMPARE(g.vsComputer(), 0);
    QCOMPARE(A::turn(*w)->text(), tr_("p1_turn"));
    QCOMPARE(A::detail(*w)->text(), walls(10, 10));
    // walls() goes through tr_() itself, so this literal pins the wording and the order of the
    // colours as well.
    QCOMPARE(A::detail(*w)->text(), QString("Walls left: Red 10 | Blue 10"));
    QVERIFY(!A::undo(*w)->isEnabled());

    // Player 1 stands on (8, 4). (6, 4) is two rows up with no pawn between to jump, so the click
    // must leave no entry in the history.
    click(*w, 6, 4); // not a target
    QCOMPARE(g.historySize(), 0);
    click(*w, 7, 4);
    QCOMPARE(g.board().pawn(1), (Position{7, 4}));
    // The view is checked as well as the engine, so a move that is played but not shown fails
    // here.
    QCOMPARE(A::view(*w)->board().pawn(1), (Position{7, 4}));
    QCOMPARE(A::view(*w)->currentPlayer(), 2);
    QCOMPARE(A::turn(*w)->text(), tr_("p2_turn"));
    QVERIFY(A::undo(*w)->isEnabled());

    QTest::mouseClick(A::modeButton(*w), Qt::LeftButton);
    // Player 2 is to move, so this wall comes off Blue's count: 10 and 9 below.
    clickSlot(*w, 6, 3);
    QCOMPARE(g.board().walls().size(), 1);
    QCOMPARE(A::view(*w)->board().walls().size(), 1);
    // In wall mode a second line says how to turn the wall.
    QCOMPARE(A::detail(*w)->text(), walls(10, 9) + "\n" + tr_("rotate_wall"));
    QCOMPARE(A::turn(*w)->text(), tr_("p1_turn"));

    // A wall that overlaps is not even asked for; the game is unchanged.
    clickSlot(*w, 6, 4);
    // The horizontal wall at (6, 3) covers columns 3 and 4, and one at (6, 4) would cover 4 and 5.
    // They share column 4, so the history keeps its two entries, one step and one wall.
    QCOMPARE(g.historySize(), 2);

    QTest::mouseClick(A::undo(*w), Qt::LeftButton);
    QCOMPARE(g.board().walls().size(), 0);
    // Only the start is compared: the window is still in wall mode, so the line about turning the
    // wall follows.
    QVERIFY(A::detail(*w)->text().startsWith(walls(10, 10)));
    QCOMPARE(A::turn(*w)->text(), tr_("p2_turn"));
    QCOMPARE(A::view(*w)->mode(), UIMode::PlaceWall); // undo keeps the mode
}

void TestQuoridorFlow::modeButtonAndKeys()
{
    QPushButton *button = A::modeButton(*w);
    // The button names the mode a click would switch to, not the current one: it offers walls
    // while pawns are being moved.
    QCOMPARE(button->text(), tr_("mode_wall"));
    // How to turn a wall is told on the button, and on the board in wall mode.
    QCOMPARE(button->toolTip(), QString("Rotate Wall (Right Click / Space)"));
    QCOMPARE(button->statusTip(), button->toolTip());
    QVERIFY(A::view(*w)->toolTip().contains("Ctrl+H"));
    // The board's own tooltip speaks of turning walls only in wall mode, so it must be missing
    // here and present after W is pressed below.
    QVERIFY(!A::view(*w)->toolTip().contains(button->toolTip()));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(A::view(*w)->mode(), UIMode::PlaceWall);
    QCOMPARE(button->text(), tr_("mode_move"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(A::view(*w)->mode(), UIMode::MovePawn);
    QCOMPARE(button->text(), tr_("mode_wall"));

    QTest::keyClick(A::view(*w), Qt::Key_W);
    QCOMPARE(button->text(), tr_("mode_move"));
    QVERIFY(A::view(*w)->toolTip().contains(button->toolTip()));
    QVERIFY(A::detail(*w)->text().endsWith(button->toolTip()));
    QTest::keyClick(A::view(*w), Qt::Key_M);
    QCOMPARE(button->text(), tr_("mode_wall"));

    // The button follows the language too.
    QTest::keyClick(A::view(*w), Qt::Key_W);
    LanguageManager::instance()->setLanguage(French);
    // The window is in wall mode at this point, so the button offers the pawn mode in French.
    QCOMPARE(button->text(), QString::fromUtf8("Mode déplacement"));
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
    // An exact match this time: pawn mode has no second line, and player 1's wall is back in the
    // count.
    QCOMPARE(A::detail(*w)->text(), walls(10, 10));
}

void TestQuoridorFlow::winShowsMessageAndStopsInput()
{
    const QList<Position> &moves = OneStepFromWinning;
    for (const Position &p : moves)
        click(*w, p.row, p.col);
    // Fourteen entries, seven for each side. One refused click would shift the turns and show up
    // here as a shorter history.
    QCOMPARE(A::game(*w).historySize(), moves.size());

    // Set up before the winning click, so that it is in place when the result appears. QTRY_VERIFY
    // then runs the event loop until the catcher has seen it.
    ResultCatcher catcher;
    click(*w, 0, 4);
    QTRY_VERIFY(catcher.seen);
    QCOMPARE(catcher.title, tr_("game_quoridor"));
    QCOMPARE(catcher.text, tr_("p1_won") + " — " + tr_("reason_far_row"));
    QVERIFY(w->isAncestorOf(catcher.bar));
    // The swap is offered after a game against the computer, as computerWinsAndUndoTakesBackTwo()
    // checks, but not between two local players.
    QVERIFY(!catcher.swapOffered);
    QCOMPARE(A::game(*w).winner(), 1);
    QCOMPARE(A::view(*w)->board().pawn(1), (Position{0, 4}));
    QVERIFY(!A::view(*w)->isInteractive());
    // The banner keeps the result, not a turn.
    QCOMPARE(A::turn(*w)->text(), tr_("p1_won"));

    click(*w, 0, 3);
    // Fifteen: the winning step counts, the click made after the end does not.
    QCOMPARE(A::game(*w).historySize(), moves.size() + 1);
    // Two local players may take the winning move back.
    QVERIFY(A::undo(*w)->isEnabled());
    QTest::mouseClick(A::undo(*w), Qt::LeftButton);
    QCOMPARE(A::game(*w).winner(), 0);
    QVERIFY(A::view(*w)->isInteractive());
    QCOMPARE(A::turn(*w)->text(), tr_("p1_turn"));
}

void TestQuoridorFlow::computerAnswersAfterDelay()
{
    // Index 1 sets the game against the computer, with the person as player 1 and moving first.
    // Index 0 is the game for two players.
    A::mode(*w)->setCurrentIndex(1);
    QuoridorGame &g = A::game(*w);
    QCOMPARE(g.vsComputer(), 1);
    QCOMPARE(A::ai(*w).difficulty, 1);

    click(*w, 7, 4);
    // The reply is not played inside the click: it is still player 2's turn when click() returns.
    QCOMPARE(g.currentPlayer(), 2);
    QVERIFY(!A::view(*w)->isInteractive());
    QVERIFY(A::undo(*w)->isEnabled());
    // Input while the computer is to move does nothing.
    click(*w, 6, 4);
    QTest::keyClick(A::view(*w), Qt::Key_W);
    clickSlot(*w, 3, 3);
    // The step, the mode key and the wall click above were all refused, so only the person's first
    // step is in the history.
    QCOMPARE(g.historySize(), 1);
    // Must stay shorter than the computer's delay, or the next check would see the reply.
    QTest::qWait(200);
    QCOMPARE(g.currentPlayer(), 2); // not before the delay

    QTRY_COMPARE_WITH_TIMEOUT(g.currentPlayer(), 1, 2000);
    QCOMPARE(g.historySize(), 2);
    QCOMPARE(g.board().pawn(2), (Position{1, 4})); // level race: the step wins
    QVERIFY(A::view(*w)->isInteractive());
    QVERIFY(A::undo(*w)->isEnabled());
    QCOMPARE(A::turn(*w)->text(), tr_("you_play_your_turn").arg(tr_("the_red")));

    // One undo takes back the reply and the move before it.
    QTest::mouseClick(A::undo(*w), Qt::LeftButton);
    QCOMPARE(g.historySize(), 0);
    QCOMPARE(g.board(), QuoridorBoard());
    QCOMPARE(g.currentPlayer(), 1);
    // Longer than the computer's delay, so a reply left over or started by the undo would have
    // been played by now.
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
    // Waits past another full delay, so a second answer would show as a third entry in the
    // history.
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
    ResultCatcher catcher;
    // The row is only a counter that allows seven turns; the squares come from the game. With Easy
    // walking straight down, Red goes to rows 7, 6, 5 and 4 while Blue reaches 1, 2 and 3, then
    // jumps over row 4 to 5. Red's seventh step ends on row 1 and Blue's seventh move on row 8,
    // its goal.
    for (int row = 7; row >= 1 && !g.isGameOver(); --row) {
        const Position me = g.board().pawn(1);
        // With the other pawn directly ahead, the square in front is taken and the click would be
        // refused, so the person sidesteps to the left instead.
        const Position target = g.board().pawn(2) == Position{me.row - 1, me.col}
                                    ? Position{me.row, me.col - 1}
                                    : Position{me.row - 1, me.col};
        const int before = g.historySize();
        click(*w, target.row, target.col);
        // Shows both that the click was accepted and that the computer has not answered yet.
        QCOMPARE(g.historySize(), before + 1);
        // Either outcome ends the wait: after a winning reply the turn need not come back to
        // player 1.
        QTRY_VERIFY_WITH_TIMEOUT(g.currentPlayer() == 1 || g.isGameOver(), 2000);
    }
    QTRY_VERIFY(catcher.seen);
    QCOMPARE(g.winner(), 2);
    QCOMPARE(catcher.title, tr_("game_quoridor"));
    QCOMPARE(catcher.text, tr_("result_you_lost") + " — " + tr_("reason_far_row"));
    QVERIFY(catcher.swapOffered);
    QVERIFY(!A::view(*w)->isInteractive());
    QCOMPARE(A::turn(*w)->text(), QString("You lost"));

    const int history = g.historySize();
    QVERIFY(A::undo(*w)->isEnabled());
    QTest::mouseClick(A::undo(*w), Qt::LeftButton);
    // Two entries go, the computer's winning step and the person's step before it, which leaves
    // the person to move.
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
    // Both sides are played directly on the engine, so no reply by the computer gets in between.
    // The view knows nothing of these moves until refresh().
    for (const Position &p : OneStepFromWinning)
        QVERIFY(g.movePawn(p));
    A::refresh(*w);
    QVERIFY(A::view(*w)->isInteractive());

    ResultCatcher catcher;
    click(*w, 0, 4);
    QTRY_VERIFY(catcher.seen);
    QCOMPARE(g.winner(), 1);
    QCOMPARE(catcher.text, tr_("result_you_won") + " — " + tr_("reason_far_row"));

    // Undo takes back the winning step only: the person is to move again,
    // and the computer does not play.
    QVERIFY(A::undo(*w)->isEnabled());
    QTest::mouseClick(A::undo(*w), Qt::LeftButton);
    // From fifteen entries back to fourteen. Taking back two, as after a win by the computer,
    // would leave thirteen and the computer to move.
    QCOMPARE(g.historySize(), 14);
    QCOMPARE(g.winner(), 0);
    QCOMPARE(g.currentPlayer(), 1);
    QVERIFY(A::view(*w)->isInteractive());
    // Waits past the delay, so a reply set off by the undo would have been added by now.
    QTest::qWait(ComputerMoveDelayMs + 200);
    QCOMPARE(g.historySize(), 14);
}

void TestQuoridorFlow::pendingComputerMoveDroppedByNewGame()
{
    A::mode(*w)->setCurrentIndex(1);
    click(*w, 7, 4);
    QCOMPARE(A::game(*w).currentPlayer(), 2);
    QTest::mouseClick(A::newGame(*w), Qt::LeftButton);
    // Longer than the delay: a reply that survived the new game would be played on the fresh board
    // and change the history or the turn.
    QTest::qWait(700);
    QCOMPARE(A::game(*w).historySize(), 0);
    QCOMPARE(A::game(*w).currentPlayer(), 1);
}

void TestQuoridorFlow::wallsLineInEachLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("line");
    QTest::newRow("French") << int(French) << QString::fromUtf8("Barrières restantes\u00a0: Rouges 10 | Bleus 9");
    QTest::newRow("English") << int(English) << QString("Walls left: Red 10 | Blue 9");
    QTest::newRow("Arabic") << int(Arabic)
                            << QString::fromUtf8("الحواجز المتبقية: الأحمر 10 | الأزرق 9");
}

void TestQuoridorFlow::wallsLineInEachLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, line);
    QVERIFY(A::game(*w).movePawn({7, 4}));
    QVERIFY(A::game(*w).placeWall({5, 5, Horizontal}));
    A::refresh(*w);
    // The language changes after the last refresh, so the banner has to rebuild its line by
    // itself, with the current counts.
    LanguageManager::instance()->setLanguage(Language(language));
    QCOMPARE(A::detail(*w)->text(), line);
}

void TestQuoridorFlow::computerMoveMarked_data()
{
    QTest::addColumn<int>("difficulty");
    QTest::addColumn<int>("kind");
    // The difficulty value is also used as the index in the difficulty box, so the two orders must
    // agree.
    QTest::newRow("Easy steps") << int(Easy) << int(PlayedMove::Step);
    QTest::newRow("Expert walls") << int(Expert) << int(PlayedMove::WallMove);
}

void TestQuoridorFlow::computerMoveMarked()
{
    QFETCH(int, difficulty);
    QFETCH(int, kind);
    A::difficulty(*w)->setCurrentIndex(difficulty);
    A::mode(*w)->setCurrentIndex(1);
    QuoridorGame &g = A::game(*w);
    // Player 1 about to run up a walled corridor, player 2 far from its
    // goal: a wall across the corridor costs player 1 three steps, and
    // Expert walls when its random sample holds such a wall, as it does
    // from the run's first seed (reset here, so earlier tests cannot move
    // it). Easy walks on.
    const QList<Wall> corridor = {{0, 3, Vertical}, {2, 3, Vertical}, {0, 4, Vertical},
                                  {2, 4, Vertical}};
    QuoridorGameTestAccess::setPosition(g, QuoridorTest::boardWith({4, 4}, {0, 0}, corridor), 1);
    A::refresh(*w);
    QuoridorAI::randomEngine().seed(42);
    const Position from{0, 0};
    click(*w, 3, 4);
    // The mark first belongs to the person's step, so the checks after the wait can only be met by
    // the computer's own move.
    QCOMPARE(A::view(*w)->lastMove().player, 1);
    QTRY_COMPARE_WITH_TIMEOUT(g.currentPlayer(), 1, 2000);
    const PlayedMove last = A::view(*w)->lastMove();
    QCOMPARE(last.kind, kind);
    QCOMPARE(last.player, 2);
    QuoridorWidget *v = A::view(*w);
    // Draws the widget into an image, so the checks below read the colours as painted and not only
    // the stored last move.
    const QImage img = v->grab().toImage();
    if (kind == PlayedMove::Step) {
        QCOMPARE(last.from, from);
        QCOMPARE(last.to, g.board().pawn(2));
        // A blue footprint on the square it left.
        const QColor foot = img.pixelColor(
            (v->cellRect(from.row, from.col).center() + QPointF(0.18 * v->cellSize(), 0)).toPoint());
        // Asks for a clear lead of blue over red and not for one exact shade.
        QVERIFY2(foot.blue() > 120 && foot.blue() > foot.red() + 50, qPrintable(foot.name()));
    } else {
        QCOMPARE(g.board().walls().size(), corridor.size() + 1);
        // New walls go to the end of the list, so the last one is the computer's.
        QCOMPARE(last.wall, g.board().walls().last());
        QCOMPARE(g.wallsLeft(2), 9);
        // A blue outline round the new wall.
        const QRectF r = v->wallRect(last.wall);
        // Samples just outside the wall, 2.5 pixels above the middle of its top edge, where the
        // outline lies and not the wall's own colour. With a top edge at 100 this reads row 97.
        const QColor halo = img.pixelColor(QPoint(int(r.center().x()), int(r.top() - 2.5)));
        QVERIFY2(halo.blue() > 150 && halo.red() < 120, qPrintable(halo.name()));
    }
    // Undo takes both moves back: no mark is left.
    QTest::mouseClick(A::undo(*w), Qt::LeftButton);
    QCOMPARE(A::view(*w)->lastMove().kind, int(PlayedMove::None));
}

// Player 1 walled in on all four sides: no legal play reaches it, but the
// engine passes such a turn and the banner must say so.
void TestQuoridorFlow::automaticPassToldInBanner()
{
    QuoridorGameTestAccess::setPosition(A::game(*w), QuoridorTest::boxedPlayerOne(), 2);
    A::refresh(*w);
    click(*w, 1, 4);
    // Blue has just moved and is to move again: Red's turn was passed inside the same move.
    QCOMPARE(A::game(*w).currentPlayer(), 2);
    QCOMPARE(A::turn(*w)->text(), QString::fromUtf8("Red (player 1) passes — Blue's turn (player 2)"));
    LanguageManager::instance()->setLanguage(Arabic);
    QCOMPARE(A::turn(*w)->text(), QString::fromUtf8("الأحمر (اللاعب 1) يتخطى دوره — دور الأزرق (اللاعب 2)"));
    // Told for that turn only.
    click(*w, 2, 4);
    QVERIFY(A::turn(*w)->text().startsWith(QString::fromUtf8("الأحمر (اللاعب 1) يتخطى دوره")));
    LanguageManager::instance()->setLanguage(English);
    // Two undos for Blue's two steps: the passes take no undo of their own. Back at the starting
    // position there is no pass left to tell.
    QTest::mouseClick(A::undo(*w), Qt::LeftButton);
    QTest::mouseClick(A::undo(*w), Qt::LeftButton);
    QCOMPARE(A::turn(*w)->text(), tr_("p2_turn"));
}

void TestQuoridorFlow::keyboardAloneReachesBoardAndPlays()
{
    QuoridorWidget *v = A::view(*w);
    // Keyboard focus works only in the active window, so it is activated and waited for before Tab
    // is pressed.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    A::newGame(*w)->setFocus();
    // Focus moves with each Tab, so the receiver is looked up anew every time. The limit of 20
    // ends the loop if the board cannot be reached.
    for (int i = 0; i < 20 && !v->hasFocus(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(v->hasFocus());
    // Player 1 steps up; player 2 walls off the square in front of player 1.
    QTest::keyClick(v, Qt::Key_Return);
    QCOMPARE(A::game(*w).historySize(), 1);
    QCOMPARE(A::game(*w).board().pawn(1), (Position{7, 4}));
    QTest::keyClick(v, Qt::Key_W);
    QTest::keyClick(v, Qt::Key_Up);
    QTest::keyClick(v, Qt::Key_Return);
    QCOMPARE(A::game(*w).historySize(), 2);
    // W kept the cursor at (7, 4) and Up took it to slot (6, 4). The wall lies between rows 6 and
    // 7, right in front of player 1.
    QCOMPARE(A::game(*w).board().walls().first(), (Wall{6, 4, Horizontal}));
    // Ctrl+Z takes it back from the keyboard too.
    QTest::keyClick(v, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(A::game(*w).historySize(), 1);
}

void TestQuoridorFlow::keysRefusedOnComputerTurn()
{
    A::mode(*w)->setCurrentIndex(1);
    QuoridorWidget *v = A::view(*w);
    QTest::keyClick(v, Qt::Key_Return);
    QCOMPARE(A::game(*w).historySize(), 1);
    QCOMPARE(A::game(*w).currentPlayer(), 2);
    // The cursor stands on a legal square for player 2 now; nothing acts.
    QTest::keyClick(v, Qt::Key_Up);
    QTest::keyClick(v, Qt::Key_Return);
    QTest::keyClick(v, Qt::Key_W);
    QTest::keyClick(v, Qt::Key_Return);
    QCOMPARE(A::game(*w).historySize(), 1);
    // The refused keys must not cancel the pending reply either: it still arrives, as the second
    // entry.
    QTRY_COMPARE_WITH_TIMEOUT(A::game(*w).historySize(), 2, 2000);
}

void TestQuoridorFlow::accessibleBoard_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("square");
    QTest::addColumn<QString>("slot");
    // Spoken positions count from 1, those in the code from 0: cell (7, 4) is read as row 8,
    // column 5. A vertical wall at slot (7, 4) stands between columns 5 and 6 and covers rows 8
    // and 9.
    QTest::newRow("English") << int(English) << "Quoridor"
                             << "Red's turn (player 1). Walls left: Red 10 | Blue 10"
                             << "row 8, column 5: empty, legal move"
                             << "vertical wall between columns 5 and 6, rows 8 and 9: can be placed";
    QTest::newRow("Arabic") << int(Arabic) << QString::fromUtf8("كوريدور")
                            << QString::fromUtf8("دور الأحمر (اللاعب 1). الحواجز المتبقية: الأحمر 10 | الأزرق 10")
                            << QString::fromUtf8("الصف 8، العمود 5، فارغ، حركة ممكنة")
                            << QString::fromUtf8(
                                   "حاجز عمودي بين العمودين 5 و6، في الصفين 8 و9، يمكن وضعه");
}

void TestQuoridorFlow::accessibleBoard()
{
    QFETCH(int, language);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, square);
    QFETCH(QString, slot);
    LanguageManager::instance()->setLanguage(Language(language));
    QuoridorWidget *v = A::view(*w);
    // Qt owns this interface, so it is not deleted here.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(v);
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Name), name);
    QCOMPARE(face->text(QAccessible::Description), description);
    QCOMPARE(face->text(QAccessible::Value), square);
    // One up from (7, 4) is (6, 4), which is empty but out of reach for a step, so the text ends
    // without the note on a legal move.
    QTest::keyClick(v, Qt::Key_Up);
    QVERIFY(face->text(QAccessible::Value).endsWith(tr_("quoridor_cell_empty")));
    // Down twice goes from (6, 4) to (8, 4), where player 1's pawn stands.
    QTest::keyClick(v, Qt::Key_Down);
    QTest::keyClick(v, Qt::Key_Down);
    QVERIFY(face->text(QAccessible::Value).endsWith(tr_("quoridor_pawn1")));
    QTest::keyClick(v, Qt::Key_Up);
    QTest::keyClick(v, Qt::Key_W);
    // Space turns the wall from horizontal to vertical, which the expected slot text relies on.
    QTest::keyClick(v, Qt::Key_Space);
    QCOMPARE(face->text(QAccessible::Value), slot);
}

void TestQuoridorFlow::hintMarksExpertChoiceAndChangesNothing()
{
    QuoridorGame &g = A::game(*w);
    click(*w, 7, 4);
    click(*w, 1, 4);
    const QuoridorTest::State before = QuoridorTest::stateOf(g);
    // A full copy of the generator's state, so even one number drawn during the hint shows in the
    // comparison below.
    const std::mt19937 shared = QuoridorAI::randomEngine();

    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // A limit on nodes makes the search repeatable. With a time limit, the hint and the search
    // below could stop at different depths and choose differently.
    A::masterOnNodes(*w, 3000);
    QTest::keyClick(A::view(*w), Qt::Key_H, Qt::ControlModifier);
    QTRY_VERIFY(A::view(*w)->hint().kind != QuoridorAIMove::None);

    // A new searcher on the same game and limits, so nothing carried over from the hint's search
    // can influence it.
    const QuoridorAIMove expected = QuoridorMaster().search(g, A::masterLimits(*w)).move;
    const QuoridorAIMove hint = A::view(*w)->hint();
    QCOMPARE(hint.kind, expected.kind);
    QCOMPARE(hint.wall, expected.wall);
    // Wall and pawn are both compared whatever the kind, so the half that is not used has to match
    // too.
    QCOMPARE(hint.pawn, expected.pawn);
    QVERIFY(QuoridorTest::stateOf(g) == before);
    // The computer's generator did not move: its choices stay the same.
    QVERIFY(QuoridorAI::randomEngine() == shared);
    // The hinted step or wall shows violet.
    QuoridorWidget *v = A::view(*w);
    const QPointF at = hint.kind == QuoridorAIMove::WallMove
                           ? v->wallRect(hint.wall).center()
                           : v->cellRect(hint.pawn.row, hint.pawn.col).center()
                                 + QPointF(0.24 * v->cellSize(), 0);
    const QColor c = v->grab().toImage().pixelColor(at.toPoint());
    QVERIFY2(c.blue() > 200 && c.red() > 140 && c.green() < 150, qPrintable(c.name()));
}

void TestQuoridorFlow::hintIgnoredOnComputerTurnAndAfterEnd()
{
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    A::mode(*w)->setCurrentIndex(1);
    click(*w, 7, 4);
    QTest::keyClick(A::view(*w), Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(A::view(*w)->hint().kind, int(QuoridorAIMove::None));
    // Lets the reply land before the mode is changed, so that it does not fall into the next part.
    QTRY_COMPARE_WITH_TIMEOUT(A::game(*w).currentPlayer(), 1, 2000);

    // After the end.
    A::mode(*w)->setCurrentIndex(0);
    QuoridorGame &g = A::game(*w);
    // These steps are legal only from the starting position, so the mode change above must have
    // begun a new game.
    for (const Position &p : OneStepFromWinning)
        QVERIFY(g.movePawn(p));
    A::refresh(*w);
    ResultCatcher catcher;
    click(*w, 0, 4);
    QTRY_VERIFY(catcher.seen);
    // Kept to show that a hint asked for after the end does not replace the result in the banner.
    const QString banner = A::turn(*w)->text();
    QTest::keyClick(A::view(*w), Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(A::view(*w)->hint().kind, int(QuoridorAIMove::None));
    QCOMPARE(A::turn(*w)->text(), banner);
}

void TestQuoridorFlow::hintGoesWithMoveUndoAndNewGame()
{
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QuoridorWidget *v = A::view(*w);
    A::masterOnNodes(*w, 2000);
    // Asks for a hint and waits up to ten seconds for it. It returns a bool because a QVERIFY in
    // here would leave only the lambda and not the test.
    const auto ask = [&] {
        QTest::keyClick(v, Qt::Key_H, Qt::ControlModifier);
        return QTest::qWaitFor([&] { return v->hint().kind != QuoridorAIMove::None; }, 10000);
    };
    QVERIFY(ask());
    // A language change keeps it; the mode button too (to go and place it).
    LanguageManager::instance()->setLanguage(French);
    QTest::mouseClick(A::modeButton(*w), Qt::LeftButton);
    QVERIFY(v->hint().kind != QuoridorAIMove::None);
    // Back to pawn mode, or the click on (7, 4) would not be a step.
    QTest::mouseClick(A::modeButton(*w), Qt::LeftButton);
    click(*w, 7, 4);
    QCOMPARE(v->hint().kind, int(QuoridorAIMove::None));
    // Asked for again each time, since the check before it has just seen the hint disappear;
    // without a new one the next check would prove nothing.
    QVERIFY(ask());
    QTest::mouseClick(A::undo(*w), Qt::LeftButton);
    QCOMPARE(v->hint().kind, int(QuoridorAIMove::None));
    QVERIFY(ask());
    QTest::mouseClick(A::newGame(*w), Qt::LeftButton);
    QCOMPARE(v->hint().kind, int(QuoridorAIMove::None));
}

void TestQuoridorFlow::hintWithNothingToPlayToldInBanner()
{
    // Player 1 boxed in to move: no step, and no wall can leave a path.
    QuoridorGameTestAccess::setPosition(A::game(*w), QuoridorTest::boxedPlayerOne(), 1);
    A::refresh(*w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    A::masterOnNodes(*w, 2000);
    QTest::keyClick(A::view(*w), Qt::Key_H, Qt::ControlModifier);
    // The hint's kind is None before and after this search, so the banner is the only sign that it
    // has finished.
    QTRY_COMPARE(A::turn(*w)->text(), QString("Hint: no move is possible"));
    QCOMPARE(A::view(*w)->hint().kind, int(QuoridorAIMove::None));
}

void TestQuoridorFlow::clickAtCellCentreAtWindowSizes_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("850x640") << QSize(850, 640);
    QTest::newRow("1050x750") << QSize(1050, 750);
    QTest::newRow("1900x1040") << QSize(1900, 1040);
}

void TestQuoridorFlow::clickAtCellCentreAtWindowSizes()
{
    QFETCH(QSize, window);
    w->resize(window);
    QuoridorWidget *v = A::view(*w);
    QWidget *room = v->parentWidget();
    // The window system may apply the new size later, so the test waits for it before measuring or
    // clicking.
    QTRY_COMPARE(w->size(), window);
    QTRY_VERIFY(v->geometry() == room->rect() || v->size() != QSize(0, 0));
    QApplication::processEvents();
    if (window == QSize(1050, 750))
        QCOMPARE(v->size(), v->sizeHint());
    if (window.width() >= 1900) {
        // The board fills most of its room.
        const QRectF b = v->boardRect();
        // One direction is enough, as the tighter side of the room limits the board. In a room of
        // 1600 by 900 it needs a height of 720 or a width of 1280.
        QVERIFY2(b.height() >= 0.8 * room->height() || b.width() >= 0.8 * room->width(),
                 qPrintable(QString("%1 in %2x%3").arg(b.height()).arg(room->width()).arg(room->height())));
    }
    click(*w, 7, 4);
    QCOMPARE(A::game(*w).board().pawn(1), (Position{7, 4}));
    QTest::keyClick(v, Qt::Key_W);
    clickSlot(*w, 2, 6);
    // value(0) gives a default Wall when the list is empty, so a click that missed its slot fails
    // the comparison instead of reading past the end.
    QCOMPARE(A::game(*w).board().walls().value(0), (Wall{2, 6, Horizontal}));
}

void TestQuoridorFlow::undoCutsStepShort()
{
    // This test needs a step that takes time, so it turns on what initTestCase() turned off.
    BoardKit::setAnimationsEnabled(true);
    QuoridorWidget *v = A::view(*w);
    click(*w, 7, 4);
    QVERIFY(v->isAnimating());
    QTest::mouseClick(A::undo(*w), Qt::LeftButton);
    // Nothing waits between the click and the undo, so the step is ended by the undo and has not
    // simply run out.
    QVERIFY(!v->isAnimating());
    QCOMPARE(v->board(), QuoridorBoard());
    QCOMPARE(v->lastMove().kind, int(PlayedMove::None));
    BoardKit::setAnimationsEnabled(false);
}

// QTEST_MAIN creates the QApplication that widgets need. The moc file is included below because
// the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestQuoridorFlow)
#include "tst_quoridor_flow.moc"
