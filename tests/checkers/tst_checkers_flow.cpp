// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "app/languagemanager.h"
#include "boardkit/boardkit.h"
#include "checkersfixtures.h"
#include "mainwindowaccess.h"
#include "resultcatcher.h"

using namespace Melvara;
using namespace Melvara::Checkers;
using namespace CheckersFixtures;

using A = MainWindowTestAccess::Checkers;

namespace {

// Sends a real mouse click to the board widget. The point comes from the widget's own squareRect,
// so it follows the board's current size and place.
void clickSquare(MainWindow &w, int row, int col)
{
    CheckersWidget *v = A::view(w);
    QTest::mouseClick(v, Qt::LeftButton, Qt::NoModifier, v->squareRect(row, col).center().toPoint());
}

// The first click selects the piece and the second chooses its target. For a chain of jumps the
// target is the last square, and the squares between are not clicked.
void play(MainWindow &w, int fr, int fc, int tr, int tc)
{
    clickSquare(w, fr, fc);
    clickSquare(w, tr, tc);
}

} // namespace

// Drives the main window as a player would, by clicks, keys and buttons, then compares the game
// object, the board widget and the texts around it. The order is the same throughout: start()
// builds a window with a game, a test may replace the position, and the checks follow. A position
// set directly on the game needs A::refresh before the widgets show it. Moves by the computer
// arrive later through the event loop, so they are awaited with the QTRY macros.
class TestCheckersFlow : public QObject
{
    Q_OBJECT

private:
    // Held by the fixture and not by the test, so cleanup() still destroys the window when a
    // failed check returns from the test early.
    std::unique_ptr<MainWindow> window;

    // Gives a window with a running game. The reference is good until the next start() or
    // cleanup().
    MainWindow &start(int mode, int difficulty = 1)
    {
        window = std::make_unique<MainWindow>();
        MainWindow &w = *window;
        w.show();
        // Set before the game starts, because a game keeps the level it began with;
        // everyLevelAnswers depends on this.
        A::difficulty(w)->setCurrentIndex(difficulty);
        w.startCheckers();
        A::mode(w)->setCurrentIndex(mode); // a change of mode restarts the game
        return w;
    }

private slots:
    // Qt Test calls this before each test and each data row.
    void init()
    {
        // Clicks follow each other faster than a piece slides.
        BoardKit::setAnimationsEnabled(false);
        // The language belongs to a single shared object that outlives the window, and several
        // tests leave it at French or Arabic. Texts below are compared word for word, so each test
        // has to start from English.
        LanguageManager::instance()->setLanguage(English);
    }
    void cleanup()
    {
        window.reset();
    }

    // Follows one short game between two people and checks after each step that the game, the
    // board widget, the labels and the Undo button agree.
    void twoPlayersGame()
    {
        MainWindow &w = start(TwoPlayers);
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        CheckersGame &g = A::game(w);
        QCOMPARE(g.vsComputer(), 0);
        QCOMPARE(A::turn(w)->text(), QStringLiteral("White's turn"));
        QCOMPARE(A::detail(w)->text(), QStringLiteral("Captures: White 0 | Black 0"));
        QVERIFY(!A::undo(w)->isEnabled());
        QVERIFY(A::view(w)->isInteractive());

        play(w, 5, 2, 4, 3);
        QCOMPARE(g.currentPlayer(), 2);
        QCOMPARE(g.board().at(4, 3), (Piece{1, 0}));
        QCOMPARE(A::view(w)->board(), g.board());
        QCOMPARE(A::view(w)->currentPlayer(), 2);
        QCOMPARE(A::turn(w)->text(), QStringLiteral("Black's turn"));
        QVERIFY(A::undo(w)->isEnabled());
        QVERIFY(A::view(w)->isInteractive());
        QCOMPARE(A::view(w)->lastMove()->to, (Square{4, 3}));

        // White's pieces are not Black's to move.
        clickSquare(w, 5, 4);
        // Clicking a piece of the side that is not to move leaves nothing selected, so a second
        // click cannot play it by accident.
        QVERIFY(!A::view(w)->hasSelection());

        play(w, 2, 5, 3, 4);
        // White must now take (3,4); a step elsewhere is not offered.
        clickSquare(w, 5, 0);
        QVERIFY(A::view(w)->targetMoves().isEmpty());
        play(w, 4, 3, 2, 5);
        // The step from (2,5) to (3,4) left the square behind it empty, so White's man on (4,3)
        // could jump there.
        QCOMPARE(g.whiteCaptures(), 1);
        QCOMPARE(A::detail(w)->text(), QStringLiteral("Captures: White 1 | Black 0"));
        QCOMPARE(g.board().at(3, 4), Piece{});

        // One undo takes back one move between two people, and the tint goes.
        A::undo(w)->click();
        // Three moves had been played and one is taken back. Against the computer the same button
        // removes two.
        QCOMPARE(g.history().size(), 2);
        QCOMPARE(g.currentPlayer(), 1);
        QCOMPARE(g.whiteCaptures(), 0);
        QCOMPARE(A::detail(w)->text(), QStringLiteral("Captures: White 0 | Black 0"));
        QVERIFY(!A::view(w)->lastMove().has_value());
        QCOMPARE(A::view(w)->board(), g.board());

        // French labels after a change of language.
        LanguageManager::instance()->setLanguage(French);
        QCOMPARE(A::turn(w)->text(), QStringLiteral("Au tour des Blancs"));
        QCOMPARE(A::detail(w)->text(), QStringLiteral("Prises\u00a0: Blancs 0 | Noirs 0"));
    }

    void computerAnswersAfterTheDelay()
    {
        MainWindow &w = start(VsComputer, Medium);
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        CheckersGame &g = A::game(w);
        QCOMPARE(g.vsComputer(), 1);

        QElapsedTimer sinceMove;
        // Started before the clicks, so the time measured covers the whole wait and cannot come
        // out shorter than the delay itself.
        sinceMove.start();
        play(w, 5, 0, 4, 1);
        // Right after the person's move the computer has not played yet:
        // the board waits, the banner says so, and Undo could take the move back.
        QCOMPARE(g.currentPlayer(), 2);
        QCOMPARE(g.history().size(), 1);
        QVERIFY(!A::view(w)->isInteractive());
        QVERIFY(A::undo(w)->isEnabled());
        QVERIFY(A::turn(w)->text().startsWith(QStringLiteral("The computer (Black) is thinking…")));
        // (2,1) holds a Black man and it is Black's turn, but that side belongs to the computer,
        // so the person's click must not select it.
        clickSquare(w, 2, 1);
        QVERIFY(!A::view(w)->hasSelection());

        // The reply waits 400 ms, no less, and comes soon after. Half the
        // delay leaves a busy machine room to oversleep the wait.
        QTest::qWait(200);
        QCOMPARE(g.currentPlayer(), 2);
        QVERIFY(!A::view(w)->isInteractive());
        QTRY_COMPARE_WITH_TIMEOUT(g.currentPlayer(), 1, 2000);
        // Set a little below the 400 ms so that timer rounding does not fail the test, yet high
        // enough to catch a reply sent without the wait.
        QVERIFY2(sinceMove.elapsed() >= 380, qPrintable(QString::number(sinceMove.elapsed())));
        QCOMPARE(g.history().size(), 2);
        // The exact reply is expected, so a change in what the Medium player chooses after this
        // opening fails here.
        QCOMPARE(moveText(*A::view(w)->lastMove()), QStringLiteral("(2,1)-(3,2)"));
        QCOMPARE(g.board().at(3, 2), (Piece{2, 0}));
        QVERIFY(A::view(w)->isInteractive());
        QVERIFY(A::undo(w)->isEnabled());

        // One Undo takes back the reply and the person's move.
        A::undo(w)->click();
        QCOMPARE(g.history().size(), 0);
        QCOMPARE(g.board(), CheckersBoard::initial());
        QCOMPARE(g.currentPlayer(), 1);
        QVERIFY(!A::undo(w)->isEnabled());
        QVERIFY(A::view(w)->isInteractive());
        // Longer than the reply delay, so a computer move left waiting by the undo would have been
        // played by the time of the next check.
        QTest::qWait(600);
        QCOMPARE(g.history().size(), 0); // and nothing was scheduled by it
    }

    void everyLevelAnswers_data()
    {
        QTest::addColumn<int>("level");
        QTest::newRow("easy") << 0;
        QTest::newRow("medium") << 1;
        QTest::newRow("expert") << 2;
    }
    // Checks that each level reaches both the computer player and the game, and that each one
    // answers.
    void everyLevelAnswers()
    {
        QFETCH(int, level);
        MainWindow &w = start(VsComputer, level);
        QCOMPARE(A::ai(w).difficulty(), level);
        QCOMPARE(A::game(w).difficulty(), level);
        play(w, 5, 6, 4, 7);
        QTRY_COMPARE(A::game(w).currentPlayer(), 1);
        QCOMPARE(A::game(w).history().size(), 2);
        const Move reply = *A::view(w)->lastMove();
        // Whatever a level prefers, Black can only move men from row 2 to row 3 at this point. The
        // test thus accepts any sensible answer without fixing one.
        QCOMPARE(reply.from.row, 2);
        QCOMPARE(reply.to.row, 3);

        // A change of difficulty reaches the player at once, not the game's record.
        A::difficulty(w)->setCurrentIndex((level + 1) % 3);
        // Adding one and wrapping round at 3 gives a level that differs from the current one, so
        // the box really signals a change: 2 becomes 0.
        QCOMPARE(A::ai(w).difficulty(), (level + 1) % 3);
        QCOMPARE(A::game(w).difficulty(), level);
        QCOMPARE(A::game(w).history().size(), 2);
    }

    void newGameDropsThePendingReply()
    {
        MainWindow &w = start(VsComputer);
        play(w, 5, 0, 4, 1);
        QCOMPARE(A::game(w).currentPlayer(), 2);
        // Clicked while the computer is still waiting to answer. The reply belongs to the old game
        // and must not be played on the new board.
        A::newGame(w)->click();
        QCOMPARE(A::game(w).board(), CheckersBoard::initial());
        QVERIFY(!A::view(w)->lastMove().has_value());
        // Well past the 400 ms delay, so a reply that had survived would be in the history now.
        QTest::qWait(700);
        QCOMPARE(A::game(w).history().size(), 0);
        QCOMPARE(A::game(w).currentPlayer(), 1);
        QVERIFY(A::view(w)->isInteractive());
    }

    void personWinsWithAMultiJump()
    {
        MainWindow &w = start(TwoPlayers);
        CheckersGame &g = A::game(w);
        QVERIFY(g.setPosition(boardFrom({"........",
                                         "........",
                                         "...b....",
                                         "........",
                                         ".b......",
                                         "w.......",
                                         "........",
                                         "........"}),
                              1));
        // The position was put into the game behind the window's back, and the clicks below need
        // the widget to know it.
        A::refresh(w);
        clickSquare(w, 5, 0);
        // Set up before the last click, so that it is already watching when the result is
        // announced.
        ResultCatcher catcher;
        clickSquare(w, 1, 4);
        QTRY_COMPARE(catcher.seen, 1);
        QCOMPARE(catcher.title, QStringLiteral("Checkers"));
        QCOMPARE(catcher.text, QStringLiteral("White wins! — The loser has no pieces left"));
        // Two players: a new game, no sides to swap; and no box over the board.
        QVERIFY(!catcher.swapOffered);
        QVERIFY(catcher.bar->isVisible());
        QVERIFY(!catcher.bar->geometry().intersects(A::view(w)->parentWidget()->geometry()));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(g.result(), int(WhiteWon));
        // One click on (1,4) plays both jumps, over (4,1) to (3,2) and over (2,3), so both men are
        // counted.
        QCOMPARE(g.whiteCaptures(), 2);
        // The final position stays on screen, locked.
        QCOMPARE(A::view(w)->board(), g.board());
        QCOMPARE(A::view(w)->board().at(1, 4), (Piece{1, 0}));
        QVERIFY(!A::view(w)->isInteractive());
        // A mis-click that ended it can still be taken back.
        QVERIFY(A::undo(w)->isEnabled());
        QCOMPARE(A::detail(w)->text(), QStringLiteral("Captures: White 2 | Black 0"));
        // The banner names the result, not a turn.
        QCOMPARE(A::turn(w)->text(), QStringLiteral("White wins!"));
    }

    // White steps to (4,3) and Black's man on (3,2) must jump over it to (5,4). The capture is
    // forced, so the outcome does not depend on how the computer searches.
    void computerWinsAndSaysSo()
    {
        MainWindow &w = start(VsComputer, Expert);
        CheckersGame &g = A::game(w);
        // White's last man must step next to (3,2), which then takes it.
        QVERIFY(g.setPosition(boardFrom({".b......",
                                         "........",
                                         "........",
                                         "..b.....",
                                         "........",
                                         "..w.....",
                                         "........",
                                         "........"}),
                              1));
        A::refresh(w);
        ResultCatcher catcher;
        play(w, 5, 2, 4, 3);
        QTRY_COMPARE(catcher.seen, 1);
        // Against the computer the result is worded from the person's side, where two players
        // would read that Black wins.
        QCOMPARE(catcher.text, QStringLiteral("You lost — The loser has no pieces left"));
        QCOMPARE(A::turn(w)->text(), QStringLiteral("You lost"));
        // Changing sides has a meaning against the computer, so the offer appears here and not in
        // personWinsWithAMultiJump.
        QVERIFY(catcher.swapOffered);
        QCOMPARE(g.result(), int(BlackWon));
        QCOMPARE(countPieces(g.board(), 1), 0);
        QCOMPARE(A::view(w)->lastMove()->captured, (QList<Square>{{4, 3}}));
        QVERIFY(!A::view(w)->isInteractive());
        // The game object itself reports canUndo() as false once it is over, as its own tests
        // require. The button therefore cannot simply mirror that value.
        QVERIFY(A::undo(w)->isEnabled());
        // Clicks on a finished game do nothing.
        clickSquare(w, 0, 1);
        QVERIFY(!A::view(w)->hasSelection());
        // The click must not bring up the result a second time either.
        QCOMPARE(catcher.seen, 1);
    }

    void keyboardAlonePlaysAndIsRefusedOnTheComputersTurn()
    {
        MainWindow &w = start(VsComputer);
        // Key presses need focus, and a window has to be active before a widget in it can hold the
        // focus.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        CheckersWidget *v = A::view(w);
        v->setFocus(Qt::TabFocusReason);
        // The cursor starts on the first piece that can move, (5,0).
        QCOMPARE(v->cursorSquare(), (Square{5, 0}));
        // Return picks up the man on (5,0), the arrows move the cursor over the light square (4,0)
        // to (4,1), and Space drops it there. Either key can select or play.
        QTest::keyClick(v, Qt::Key_Return);
        QTest::keyClick(v, Qt::Key_Up);
        QTest::keyClick(v, Qt::Key_Right);
        QTest::keyClick(v, Qt::Key_Space);
        QCOMPARE(A::game(w).history().size(), 1);
        QCOMPARE(A::game(w).board().at(4, 1), (Piece{1, 0}));
        // Black's turn, the computer's: keys select nothing, play nothing.
        QTest::keyClick(v, Qt::Key_Up);
        QTest::keyClick(v, Qt::Key_Up);
        QTest::keyClick(v, Qt::Key_Up);
        // The cursor still moves while the computer is to play, from (4,1) up three rows, because
        // looking around changes nothing. What is refused is the selection that follows.
        QCOMPARE(v->cursorSquare(), (Square{1, 1}));
        QTest::keyClick(v, Qt::Key_Return);
        QVERIFY(!v->hasSelection());
        QCOMPARE(A::game(w).history().size(), 1);
        QTRY_COMPARE(A::game(w).history().size(), 2);
    }

    void hintShowsTheExpertMoveAndChangesNothing()
    {
        MainWindow &w = start(VsComputer, Easy);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        CheckersGame &g = A::game(w);
        // White can take (3,2) by (4,1) or (4,3), or step elsewhere no more.
        const CheckersBoard board = boardFrom({".b.b.b.b", "b.b.b.b.", ".......b", "..b.....",
                                               ".w.w....", "w...w.w.", ".w.w.w.w", "w.w.w.w."});
        QVERIFY(g.setPosition(board, 1));
        A::refresh(w);
        // Master on a node budget answers the same as a fresh one given it.
        A::masterOnNodes(w, 3000);
        // A search limited by time could stop at a different depth on each run. With the same
        // limit on nodes, a new searcher and the one in the window have to reach the same move.
        const Move best = CheckersMaster().search(g, A::masterLimits(w)).move;
        QTest::keyClick(A::view(w), Qt::Key_H, Qt::ControlModifier);
        // The hint is awaited, not expected at once, since the search may finish after the key
        // press has returned.
        QTRY_VERIFY(A::view(w)->hint().has_value());
        QCOMPARE(*A::view(w)->hint(), best);
        QCOMPARE(g.board(), board);
        QCOMPARE(g.history().size(), 0);
        QCOMPARE(g.currentPlayer(), 1);
        // The hint comes from the strongest search, while the opponent has to stay at Easy (0).
        QCOMPARE(A::ai(w).difficulty(), 0);
        // The next move takes it away; on the computer's turn Ctrl+H does nothing.
        play(w, best.from.row, best.from.col, best.to.row, best.to.col);
        QVERIFY(!A::view(w)->hint().has_value());
        QTest::keyClick(A::view(w), Qt::Key_H, Qt::ControlModifier);
        QVERIFY(!A::view(w)->hint().has_value());
        // The computer's reply must be in before the next hint, because the shortcut does nothing
        // until it is the person's turn again.
        QTRY_COMPARE(g.history().size(), 2);
        QTest::keyClick(A::view(w), Qt::Key_H, Qt::ControlModifier);
        QTRY_VERIFY(A::view(w)->hint().has_value());
        // Undo clears it too.
        QTest::mouseClick(A::undo(w), Qt::LeftButton);
        QVERIFY(!A::view(w)->hint().has_value());
        // After the end, nothing.
        QVERIFY(g.setPosition(boardFrom({"........", "........", "........", "........", ".b......",
                                         "w.......", "........", "........"}),
                              1));
        A::refresh(w);
        ResultCatcher catcher;
        play(w, 5, 0, 3, 2);
        QTRY_COMPARE(catcher.seen, 1);
        // White has taken Black's last man, so there is no move left to suggest and the shortcut
        // has to be ignored.
        QVERIFY(g.isOver());
        QTest::keyClick(A::view(w), Qt::Key_H, Qt::ControlModifier);
        QVERIFY(!A::view(w)->hint().has_value());
    }

    // A click on a piece that may not move explains why: the pieces that have to take are marked,
    // here (5,0). Choosing that piece removes the mark again.
    void forcedCaptureMarkedInTheGame()
    {
        MainWindow &w = start(TwoPlayers);
        QVERIFY(A::game(w).setPosition(boardFrom({"........", "........", "...b....", "........",
                                                   ".b......", "w...w...", "........", "........"}),
                                       1));
        A::refresh(w);
        clickSquare(w, 5, 4);
        QCOMPARE(A::view(w)->mustCapture(), (QList<Square>{{5, 0}}));
        clickSquare(w, 5, 0);
        QVERIFY(A::view(w)->mustCapture().isEmpty());
    }

    void accessibleBoardInTwoLanguages_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("turn");
        QTest::addColumn<QString>("cursor");
        // Rows and columns are spoken from 1, so the cursor's square (5,0) is read out as row 6,
        // column 1.
        QTest::newRow("English") << int(English) << "Checkers" << "White's turn" << "Row 6, column 1: white man";
        QTest::newRow("Arabic") << int(Arabic) << "لعبة الدامة" << "دور الأبيض" << "الصف 6، العمود 1: بيدق أبيض";
    }
    void accessibleBoardInTwoLanguages()
    {
        QFETCH(int, language);
        QFETCH(QString, name);
        QFETCH(QString, turn);
        QFETCH(QString, cursor);
        MainWindow &w = start(TwoPlayers);
        // Switched after the game has started, so the texts must be translated again on a live
        // board, not just when it is built.
        LanguageManager::instance()->setLanguage(Language(language));
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(A::view(w));
        QVERIFY(face);
        QCOMPARE(face->text(QAccessible::Name), name);
        QVERIFY2(face->text(QAccessible::Description).startsWith(turn), qPrintable(face->text(QAccessible::Description)));
        // The description repeats the capture line shown in the window, so a screen reader gets
        // the same score as the eye.
        QVERIFY(face->text(QAccessible::Description).contains(A::detail(w)->text()));
        QCOMPARE(face->text(QAccessible::Value), cursor);
        QVERIFY(A::view(w)->toolTip().contains("Ctrl+H"));
        // Arrows follow the board as drawn, whatever the language's direction.
        QTest::keyClick(A::view(w), Qt::Key_Right);
        // Right adds one to the column in Arabic too. Mirroring the keys would move the cursor
        // against the picture on the screen.
        QCOMPARE(A::view(w)->cursorSquare(), (Square{5, 1}));
    }

    void clickAtACellCentrePlaysItAtEverySize_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("fills"); // the board at least 80 % of its room
        // The two smaller windows are not held to the 80 % rule; for them it is enough that the
        // click hits the right square.
        QTest::newRow("850x640") << QSize(850, 640) << false;
        QTest::newRow("1050x750") << QSize(1050, 750) << false;
        QTest::newRow("1900x1040") << QSize(1900, 1040) << true;
    }
    void clickAtACellCentrePlaysItAtEverySize()
    {
        QFETCH(QSize, window);
        QFETCH(bool, fills);
        MainWindow &w = start(TwoPlayers);
        w.resize(window);
        // The new size may be granted later by the window system, and the pending layout events
        // must be handled after that, or the squares would still be read at their old places.
        QTRY_COMPARE(w.size(), window);
        QApplication::processEvents();
        CheckersWidget *v = A::view(w);
        const QWidget *room = v->parentWidget();
        if (fills)
            QVERIFY2(v->boardRect().height() >= 0.8 * room->height() || v->boardRect().width() >= 0.8 * room->width(),
                 qPrintable(QStringLiteral("%1 in %2x%3").arg(v->boardRect().height()).arg(room->width()).arg(room->height())));
        // The centres are read again after the resize, so this shows that drawing and hit-testing
        // use the same scale.
        play(w, 5, 2, 4, 3);
        QCOMPARE(A::game(w).history().size(), 1);
        QCOMPARE(A::game(w).board().at(4, 3), (Piece{1, 0}));
    }

    // Kings shuffling from (7,2) and (0,5): the 80th ply without progress,
    // or the third time round, ends the game as a draw that says why.
    void drawShownInTwoLanguages_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("quiet");  // plies without progress set up
        QTest::addColumn<int>("played"); // plies of the cycle played before the last
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("result");
        // The line counts full moves, two plies each, rounding down: 79 plies give 39 of 40. The
        // 80th ply, played by click, then draws.
        QTest::newRow("en no progress")
            << int(English) << 79 << 0 << QStringLiteral("Captures: White 0 | Black 0 | Moves without progress: 39/40")
            << QStringLiteral("Draw — 40 moves without a capture or a man's move");
        QTest::newRow("fr no progress")
            << int(French) << 79 << 0 << QStringLiteral("Prises\u00a0: Blancs 0 | Noirs 0 | Coups sans progrès\u00a0: 39/40")
            << QStringLiteral("Match nul — 40 coups sans prise ni déplacement de pion");
        // Seven quiet plies are far below half the limit, so the count stays hidden and the line
        // shows captures alone.
        QTest::newRow("en repetition") << int(English) << 0 << 7 << QStringLiteral("Captures: White 0 | Black 0")
                                       << QStringLiteral("Draw — Threefold repetition");
        QTest::newRow("fr repetition") << int(French) << 0 << 7 << QStringLiteral("Prises\u00a0: Blancs 0 | Noirs 0")
                                       << QStringLiteral("Match nul — Même position trois fois");
    }
    void drawShownInTwoLanguages()
    {
        QFETCH(int, language);
        QFETCH(int, quiet);
        QFETCH(int, played);
        QFETCH(QString, detail);
        QFETCH(QString, result);
        LanguageManager::instance()->setLanguage(Language(language));
        MainWindow &w = start(TwoPlayers);
        CheckersGame &g = A::game(w);
        QVERIFY(g.setPosition(boardFrom({".....B..",
                                         "........",
                                         "........",
                                         "........",
                                         "........",
                                         "........",
                                         "........",
                                         "..W....."}),
                              1, quiet));
        const Move cycle[4] = {step(7, 2, 6, 1), step(0, 5, 1, 4), step(6, 1, 7, 2), step(1, 4, 0, 5)};
        for (int ply = 0; ply < played; ++ply)
            QVERIFY(g.makeMove(cycle[ply % 4]));
        // The plies before the last went straight to the game, so the window has to catch up
        // before its text is read and the last one is clicked.
        A::refresh(w);
        QCOMPARE(A::detail(w)->text(), detail);

        ResultCatcher catcher;
        // With 0 plies played this is White's step to (6,1); with 7 it is cycle[3], Black's return
        // to (0,5), which completes the position for the third time.
        const Move last = cycle[played % 4];
        play(w, last.from.row, last.from.col, last.to.row, last.to.col);
        QTRY_COMPARE(catcher.seen, 1);
        QCOMPARE(catcher.text, result);
        QCOMPARE(g.result(), int(Draw));
        // The banner names the draw; the board is locked and, as after a
        // win, undo reopens the game.
        QCOMPARE(A::turn(w)->text(), result.section(QStringLiteral(" — "), 0, 0));
        QVERIFY(!A::view(w)->isInteractive());
        QVERIFY(A::undo(w)->isEnabled());
        QTest::mouseClick(A::undo(w), Qt::LeftButton);
        // Taking back the last ply removes the draw itself, so the result is cleared and the board
        // accepts clicks again.
        QVERIFY(!g.isOver());
        QVERIFY(A::view(w)->isInteractive());
    }

    // Half the limit shows nothing yet; one ply more shows the count.
    void noProgressCountFromHalfTheLimit()
    {
        MainWindow &w = start(TwoPlayers);
        CheckersGame &g = A::game(w);
        QVERIFY(g.setPosition(boardFrom({".....B..", "........", "........", "........",
                                         "........", "........", "........", "..W....."}),
                              1, 40));
        A::refresh(w);
        // 40 plies are exactly half of the 80, and the count appears above that mark, not on it.
        QCOMPARE(A::detail(w)->text(), QStringLiteral("Captures: White 0 | Black 0"));
        play(w, 7, 2, 6, 1);
        QCOMPARE(g.pliesWithoutProgress(), 41);
        // 41 plies make 20 full moves, the odd ply being dropped.
        QCOMPARE(A::detail(w)->text(), QStringLiteral("Captures: White 0 | Black 0 | Moves without progress: 20/40"));
    }

    void undoEndsTheSlideAtTheTruePosition()
    {
        MainWindow &w = start(TwoPlayers);
        // Turned on after start(), because this is the one test that needs a piece in mid-slide.
        // init() turns it off again for the next test even if a check fails before the last line.
        BoardKit::setAnimationsEnabled(true);
        play(w, 5, 2, 4, 3);
        QVERIFY(A::view(w)->isAnimating());
        QTest::mouseClick(A::undo(w), Qt::LeftButton);
        // Undo has to stop the slide at once. If it ran on, its end could draw the man on (4,3)
        // while the game already stands at the start.
        QVERIFY(!A::view(w)->isAnimating());
        QCOMPARE(A::view(w)->board(), CheckersBoard::initial());
        QCOMPARE(A::game(w).board(), CheckersBoard::initial());
        BoardKit::setAnimationsEnabled(false);
    }
};

// Widgets need a full application object, unlike the engine tests, which run without a display.
QTEST_MAIN(TestCheckersFlow)
#include "tst_checkers_flow.moc"
