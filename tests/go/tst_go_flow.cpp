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

using namespace Melvara;
using Melvara::Go::Point;

using A = MainWindowTestAccess::Go;

namespace {

void click(MainWindow &w, int row, int col)
{
    Go::GoBoardWidget *view = A::view(w);
    QTest::mouseClick(view, Qt::LeftButton, {}, view->intersection(row, col).toPoint());
}

// Every point with an even row and an even column stays empty: Black owns
// them all as single-point eyes, where White can never play. Black fills the
// rest but (7,8) while White passes, and White's last turn puts a stone at
// (8,8) instead. Black is then to move with no pass pending.
void setUpEyes(MainWindow &w)
{
    Go::GoGame &game = A::game(w);
    QList<Point> fills;
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            if ((r % 2 == 1 || c % 2 == 1) && Point{r, c} != Point{7, 8})
                fills.append(Point{r, c});
        }
    }
    for (int i = 0; i < fills.size(); ++i) {
        QVERIFY(game.playMove(fills.at(i)));
        if (i + 1 < fills.size())
            game.pass();
    }
    QVERIFY(game.playMove(Point{8, 8}));
    A::view(w)->setLastMove(game.lastMove());
    A::refresh(w);
    QCOMPARE(game.currentPlayer(), Go::Black);
    QCOMPARE(game.consecutivePasses(), 0);
}


// Black plays D1 to D9 and White F1 to F9, the engine's way; Black is then
// to move.
void setUpTwoWalls(MainWindow &w)
{
    Go::GoGame &game = A::game(w);
    for (int row = 0; row < 9; ++row) {
        QVERIFY(game.playMove(Point{row, 3}));
        QVERIFY(game.playMove(Point{row, 5}));
    }
    A::refresh(w);
}

// White lives in the top left corner with two eyes, (0,0) and (0,2); Black
// walls it in and fills the rest but single-point eyes, so that White has
// no move that does not leave itself in atari. Black is then to move.
void setUpLivingCorner(MainWindow &w)
{
    Go::GoGame &game = A::game(w);
    const QList<Point> whites{{0, 1}, {0, 3}, {1, 0}, {1, 1}, {1, 2}, {1, 3}};
    QList<Point> blacks{{2, 0}, {2, 2}, {0, 4}};
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            const bool corner = r < 2 && c < 4;
            if (!corner && (r % 2 == 1 || c % 2 == 1))
                blacks.append(Point{r, c});
        }
    }
    for (int i = 0; i < blacks.size(); ++i) {
        QVERIFY(game.playMove(blacks.at(i)));
        const int w = i - int(blacks.size() - whites.size());
        if (w >= 0)
            QVERIFY(game.playMove(whites.at(w)));
        else
            game.pass();
    }
    A::refresh(w);
    QCOMPARE(game.currentPlayer(), Go::Black);
    QCOMPARE(game.consecutivePasses(), 0);
}

} // namespace

class TstGoFlow : public QObject
{
    Q_OBJECT

private:
    MainWindow *w = nullptr;

    void startVsComputer()
    {
        A::mode(*w)->setCurrentIndex(VsComputer);   // restarts the game
        A::ai(*w).reseed(2024);
        QCOMPARE(A::game(*w).vsComputer(), 1);
    }

private slots:
    void initTestCase()
    {
        // Quick clicks in a row: no stone may still be settling between them.
        BoardKit::setAnimationsEnabled(false);
    }

    void init()
    {
        LanguageManager::instance()->setLanguage(French);
        w = new MainWindow;
        A::restartOnModeChange(*w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->startGo();
    }
    void cleanup()
    {
        delete w;
        w = nullptr;
    }

    void startsAFreshGame()
    {
        const Go::GoGame &game = A::game(*w);
        QCOMPARE(game.history().size(), 0);
        QCOMPARE(A::turn(*w)->text(), tr_("black_turn"));
        QCOMPARE(A::detail(*w)->text(),
                 QStringLiteral("Prises\u00a0: Noirs 0 | Blancs 0 | Komi\u00a0: 5.5"));
        QVERIFY(!A::undo(*w)->isEnabled());
        QVERIFY(A::pass(*w)->isEnabled());
        QVERIFY(A::view(*w)->isInteractive());
        QVERIFY(A::view(*w)->isVisible());
    }

    void twoPlayersStonesCapturesAndUndo()
    {
        const Go::GoGame &game = A::game(*w);
        click(*w, 0, 1);   // Black
        QCOMPARE(game.board().cell(0, 1), Go::Black);
        QCOMPARE(A::turn(*w)->text(), tr_("white_turn"));
        QCOMPARE(A::view(*w)->currentPlayer(), Go::White);
        QCOMPARE(A::view(*w)->board(), game.board());
        QCOMPARE(A::view(*w)->lastMove(), Go::OptionalPoint(Point{0, 1}));
        QVERIFY(A::undo(*w)->isEnabled());

        click(*w, 0, 0);   // White, in atari
        click(*w, 1, 0);   // Black takes it
        QCOMPARE(game.board().cell(0, 0), Go::Empty);
        QCOMPARE(A::detail(*w)->text(),
                 QStringLiteral("Prises\u00a0: Noirs 1 | Blancs 0 | Komi\u00a0: 5.5"));
        QCOMPARE(A::view(*w)->board().cell(0, 0), Go::Empty);

        // (0,0) is now Black's eye: White's stone there would be suicide.
        click(*w, 0, 0);
        QCOMPARE(game.history().size(), 3);
        QCOMPARE(A::turn(*w)->text(), tr_("go_illegal_suicide"));

        // A pass takes the ring away; undo brings it back.
        QTest::mouseClick(A::pass(*w), Qt::LeftButton);
        QVERIFY(!A::view(*w)->lastMove());
        // The pass is told for the turn that follows it.
        QCOMPARE(A::turn(*w)->text(), tr_("go_white_passes") + QStringLiteral(" — ") + tr_("black_turn"));
        QTest::mouseClick(A::undo(*w), Qt::LeftButton);
        QCOMPARE(A::view(*w)->lastMove(), Go::OptionalPoint(Point{1, 0}));
        QCOMPARE(A::turn(*w)->text(), tr_("white_turn"));
        QTest::mouseClick(A::undo(*w), Qt::LeftButton);   // one move at a time
        QCOMPARE(game.board().cell(0, 0), Go::White);
        QCOMPARE(A::detail(*w)->text(),
                 QStringLiteral("Prises\u00a0: Noirs 0 | Blancs 0 | Komi\u00a0: 5.5"));
        QCOMPARE(A::view(*w)->lastMove(), Go::OptionalPoint(Point{0, 0}));
    }

    void twoPlayersPassToTheEnd()
    {
        const Go::GoGame &game = A::game(*w);
        click(*w, 4, 4);
        ResultCatcher catcher;
        QTest::mouseClick(A::pass(*w), Qt::LeftButton);   // White
        QCOMPARE(catcher.seen, 0);
        QTest::mouseClick(A::pass(*w), Qt::LeftButton);   // Black: the count
        QCOMPARE(A::turn(*w)->text(), tr_("go_count_prompt"));
        QVERIFY(A::view(*w)->isCounting());
        QVERIFY(!A::pass(*w)->isVisible());
        QTest::mouseClick(A::done(*w), Qt::LeftButton);
        QTRY_COMPARE(catcher.seen, 1);
        QCOMPARE(catcher.title, tr_("game_go"));
        // Black's lone stone owns the board: 80 against 5.5, the count in full.
        QVERIFY2(catcher.text.startsWith(tr_("black_won") + QStringLiteral(" — ")
                                         + tr_("go_result_margin").arg(tr_("go_black"), "74.5"))
                     && catcher.text.contains(tr_("go_count_white").arg(0).arg(0).arg("5.5", "5.5")),
                 qPrintable(catcher.text));
        QVERIFY(game.gameOver());
        // The result, not a turn, stays in the banner.
        QCOMPARE(A::turn(*w)->text(), tr_("black_won"));

        QVERIFY(!A::view(*w)->isInteractive());
        QVERIFY(!A::pass(*w)->isEnabled());
        QVERIFY(A::undo(*w)->isEnabled());
        QSignalSpy spy(A::view(*w), &Go::GoBoardWidget::pointClicked);
        click(*w, 2, 2);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(game.history().size(), 3);

        QTest::mouseClick(A::newGame(*w), Qt::LeftButton);
        QVERIFY(!game.gameOver());
        QVERIFY(A::view(*w)->isInteractive());
        QVERIFY(!A::view(*w)->lastMove());
        QCOMPARE(A::view(*w)->board().stoneCount(Go::Empty), 81);
        QCOMPARE(A::turn(*w)->text(), tr_("black_turn"));
    }

    void illegalClickIgnored()
    {
        const Go::GoGame &game = A::game(*w);
        // White stones at (0,1) and (1,0): Black's (0,0) would be suicide.
        click(*w, 8, 8);
        click(*w, 0, 1);
        click(*w, 8, 7);
        click(*w, 1, 0);
        const Go::GoBoard before = game.board();
        click(*w, 0, 0);
        QCOMPARE(game.board(), before);
        QCOMPARE(game.history().size(), 4);
        // The banner says why for a moment, then names the turn again.
        QCOMPARE(A::turn(*w)->text(), tr_("go_illegal_suicide"));
        QCOMPARE(A::view(*w)->lastMove(), Go::OptionalPoint(Point{1, 0}));
        QTRY_COMPARE_WITH_TIMEOUT(A::turn(*w)->text(), tr_("black_turn"), 4000);
    }

    void computerAnswersAfterTheDelay()
    {
        startVsComputer();
        const Go::GoGame &game = A::game(*w);
        QSignalSpy spy(A::view(*w), &Go::GoBoardWidget::pointClicked);
        click(*w, 4, 4);
        QCOMPARE(spy.count(), 1);

        // Waiting for the computer: no input, no pass; Undo would take the
        // stone back.
        QCOMPARE(game.currentPlayer(), Go::White);
        QVERIFY(!A::view(*w)->isInteractive());
        QVERIFY(A::undo(*w)->isEnabled());
        QVERIFY(!A::pass(*w)->isEnabled());
        click(*w, 2, 2);
        QCOMPARE(spy.count(), 1);   // the view ignores it
        QTest::mouseClick(A::pass(*w), Qt::LeftButton);
        QCOMPARE(game.history().size(), 1);

        QTest::qWait(200);
        QCOMPARE(game.currentPlayer(), Go::White);   // not before 400 ms
        QTRY_COMPARE(game.currentPlayer(), Go::Black);
        QCOMPARE(game.history().size(), 2);
        QCOMPARE(game.board().stoneCount(Go::White), 1);   // Medium answers with a stone
        const Go::OptionalPoint reply = game.lastMove();
        QVERIFY(reply);
        QCOMPARE(A::view(*w)->lastMove(), reply);
        QCOMPARE(A::view(*w)->board(), game.board());
        QVERIFY(A::view(*w)->isInteractive());
        QVERIFY(A::undo(*w)->isEnabled());

        // One undo takes back the reply and the person's stone.
        QTest::mouseClick(A::undo(*w), Qt::LeftButton);
        QCOMPARE(game.history().size(), 0);
        QCOMPARE(game.board().stoneCount(Go::Empty), 81);
        QCOMPARE(game.currentPlayer(), Go::Black);
        QVERIFY(!A::view(*w)->lastMove());
        QVERIFY(!A::undo(*w)->isEnabled());
        QTest::qWait(600);
        QCOMPARE(game.history().size(), 0);   // nothing was scheduled
    }

    void newGameDropsThePendingReply()
    {
        startVsComputer();
        const Go::GoGame &game = A::game(*w);
        click(*w, 3, 3);
        QCOMPARE(game.currentPlayer(), Go::White);
        QTest::mouseClick(A::newGame(*w), Qt::LeftButton);
        QTest::qWait(700);
        QCOMPARE(game.history().size(), 0);
        QCOMPARE(game.board().stoneCount(Go::Empty), 81);
        QCOMPARE(game.currentPlayer(), Go::Black);
    }

    void difficultyKeepsTheGameModeRestartsIt()
    {
        const Go::GoGame &game = A::game(*w);
        click(*w, 3, 3);
        A::difficulty(*w)->setCurrentIndex(Easy);
        QCOMPARE(A::ai(*w).difficulty, 0);
        QCOMPARE(game.history().size(), 1);
        QCOMPARE(game.difficulty(), 1);   // the engine's record waits for the next game
        A::mode(*w)->setCurrentIndex(VsComputer);
        QCOMPARE(game.history().size(), 0);
        QCOMPARE(game.vsComputer(), 1);
        QCOMPARE(game.difficulty(), 0);
    }

    void computerPassEndsWithTheScores_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("scoreLine");
        QTest::newRow("French") << int(French)
                                << QStringLiteral("Noirs\u00a0: territoire 26 + prisonniers 1 = 27");
        QTest::newRow("English") << int(English)
                                 << QStringLiteral("Black: territory 26 + prisoners 1 = 27");
        QTest::newRow("Arabic") << int(Arabic)
                                << QStringLiteral("الأسود: المساحة 26 + الأسرى 1 = 27");
    }
    void computerPassEndsWithTheScores()
    {
        QFETCH(int, language);
        QFETCH(QString, scoreLine);
        LanguageManager::instance()->setLanguage(Language(language));
        startVsComputer();
        setUpEyes(*w);
        if (QTest::currentTestFailed())
            return;
        ResultCatcher catcher;
        QTest::mouseClick(A::pass(*w), Qt::LeftButton);   // Black passes
        QCOMPARE(catcher.seen, 0);
        QVERIFY(!A::pass(*w)->isEnabled());
        // Every White point is suicide or left with one liberty: the computer
        // passes, and the count is proposed.
        QTRY_COMPARE(A::turn(*w)->text(), tr_("go_count_prompt"));
        QCOMPARE(catcher.seen, 0);
        // White's lone stone is dead: 23 eyes, the point beside it and its own
        // point, and the stone as a prisoner, against komi.
        QVERIFY2(A::detail(*w)->text().startsWith(scoreLine), qPrintable(A::detail(*w)->text()));
        QTest::mouseClick(A::done(*w), Qt::LeftButton);
        QTRY_COMPARE(catcher.seen, 1);
        QCOMPARE(catcher.title, tr_("game_go"));
        QVERIFY2(catcher.text.startsWith(tr_("result_you_won") + QStringLiteral(" — "))
                     && catcher.text.contains(scoreLine),
                 qPrintable(catcher.text));
        QCOMPARE(A::turn(*w)->text(), tr_("result_you_won"));
        QVERIFY(A::game(*w).gameOver());
        QCOMPARE(A::game(*w).currentPlayer(), Go::White);
        QVERIFY(!A::view(*w)->isInteractive());
        // A mis-click that ended it can still be taken back.
        QVERIFY(A::undo(*w)->isEnabled());
    }

    void personPassAfterComputerPassEndsWithWinnerOnly()
    {
        startVsComputer();
        setUpEyes(*w);
        if (QTest::currentTestFailed())
            return;
        const Go::GoGame &game = A::game(*w);
        click(*w, 7, 8);   // takes White's corner stone
        QCOMPARE(game.blackCaptures(), 1);
        QCOMPARE(A::detail(*w)->text(),
                 QStringLiteral("Prises\u00a0: Noirs 1 | Blancs 0 | Komi\u00a0: 5.5"));
        // White has no legal point at all and passes.
        QTRY_COMPARE(game.consecutivePasses(), 1);
        QCOMPARE(game.currentPlayer(), Go::Black);
        QCOMPARE(A::turn(*w)->text(), QStringLiteral("Les Blancs passent — Vous jouez les Noirs\u00a0: à vous"));
        QVERIFY(!A::view(*w)->lastMove());
        QVERIFY(A::pass(*w)->isEnabled());

        ResultCatcher catcher;
        QTest::mouseClick(A::pass(*w), Qt::LeftButton);
        QVERIFY(A::view(*w)->isCounting());
        QTest::mouseClick(A::done(*w), Qt::LeftButton);
        QTRY_COMPARE(catcher.seen, 1);
        // Every end names the score, komi included, whoever passed last.
        QVERIFY2(catcher.text.startsWith(tr_("result_you_won") + QStringLiteral(" — ")
                                         + tr_("go_result_margin").arg(tr_("go_black"), "20.5"))
                     && catcher.text.contains(QStringLiteral("5.5")),
                 qPrintable(catcher.text));
        QCOMPARE(game.blackScore(), 26.0);
    }


    void countTakesTheDeadStoneOff()
    {
        LanguageManager::instance()->setLanguage(English);
        setUpTwoWalls(*w);
        const Go::GoGame &game = A::game(*w);
        QTest::mouseClick(A::pass(*w), Qt::LeftButton);   // Black
        click(*w, 4, 1);                                 // White B5
        QTest::mouseClick(A::pass(*w), Qt::LeftButton);   // Black
        QTest::mouseClick(A::pass(*w), Qt::LeftButton);   // White: the count
        Go::GoBoardWidget *view = A::view(*w);
        QVERIFY(view->isCounting());
        QVERIFY(view->isInteractive());
        QVERIFY(view->counting()->isDead(Point{4, 1}));
        QCOMPARE(A::detail(*w)->text(),
                 QStringLiteral("Black: territory 27 + prisoners 1 = 28\n"
                                "White: territory 27 + prisoners 0 + komi 5.5 = 32.5"));
        QVERIFY(A::done(*w)->isVisible());
        QVERIFY(A::resume(*w)->isVisible());
        QVERIFY(!A::pass(*w)->isVisible());

        // B5 brought back to life: Black's side is nobody's, the count follows.
        click(*w, 4, 1);
        QVERIFY(!view->counting()->isDead(Point{4, 1}));
        QVERIFY(A::detail(*w)->text().startsWith(QStringLiteral("Black: territory 0 + prisoners 0 = 0")));
        click(*w, 4, 1);
        QVERIFY(view->counting()->isDead(Point{4, 1}));
        // An empty point changes nothing while counting.
        click(*w, 0, 0);
        QCOMPARE(game.board().cell(0, 0), Go::Empty);

        ResultCatcher catcher;
        QTest::mouseClick(A::done(*w), Qt::LeftButton);
        QTRY_COMPARE(catcher.seen, 1);
        QCOMPARE(catcher.text, QStringLiteral("White wins! — White wins by 4.5 points\n"
                                              "Black: territory 27 + prisoners 1 = 28\n"
                                              "White: territory 27 + prisoners 0 + komi 5.5 = 32.5"));
        QCOMPARE(A::turn(*w)->text(), QStringLiteral("White wins!"));
        QVERIFY(!view->isInteractive());
        // The raw count of the position is still the engine's.
        QCOMPARE(game.blackScore(), 0.0);
    }

    void resumeAndUndoLeaveTheCount()
    {
        setUpTwoWalls(*w);
        Go::GoGame &game = A::game(*w);
        click(*w, 4, 1);   // Black, inside Black's own side
        QTest::mouseClick(A::pass(*w), Qt::LeftButton);   // White
        QTest::mouseClick(A::pass(*w), Qt::LeftButton);   // Black: the count
        QVERIFY(A::view(*w)->isCounting());
        const int history = int(game.history().size());

        // Resume: the side that did not pass last, White, is to move.
        QTest::mouseClick(A::resume(*w), Qt::LeftButton);
        QVERIFY(!A::view(*w)->isCounting());
        QVERIFY(!game.gameOver());
        QCOMPARE(game.currentPlayer(), Go::White);
        QCOMPARE(game.consecutivePasses(), 0);
        QCOMPARE(int(game.history().size()), history);
        QVERIFY(A::pass(*w)->isVisible());
        QVERIFY(!A::done(*w)->isVisible());

        // Undo from the count: back before the last pass, Black to move.
        QTest::mouseClick(A::pass(*w), Qt::LeftButton);   // White
        QTest::mouseClick(A::pass(*w), Qt::LeftButton);   // Black: the count
        QVERIFY(A::view(*w)->isCounting());
        QVERIFY(A::undo(*w)->isEnabled());
        QTest::mouseClick(A::undo(*w), Qt::LeftButton);
        QVERIFY(!A::view(*w)->isCounting());
        QCOMPARE(game.currentPlayer(), Go::Black);
        QCOMPARE(game.consecutivePasses(), 1);
        QCOMPARE(A::turn(*w)->text(), tr_("go_white_passes") + QStringLiteral(" — ") + tr_("black_turn"));
    }

    void computerRefusesToLoseItsLivingGroup()
    {
        LanguageManager::instance()->setLanguage(English);
        startVsComputer();
        setUpLivingCorner(*w);
        if (QTest::currentTestFailed())
            return;
        const Go::GoGame &game = A::game(*w);
        QTest::mouseClick(A::pass(*w), Qt::LeftButton);   // Black passes
        // Every White move leaves its group in atari: the computer passes.
        QTRY_VERIFY(A::view(*w)->isCounting());
        QVERIFY(!A::view(*w)->counting()->isDead(Point{1, 1}));
        const QString proposed = A::detail(*w)->text();

        // White's living group marked dead: the computer plays on instead.
        click(*w, 1, 1);
        QVERIFY(A::view(*w)->counting()->isDead(Point{0, 1}));
        QVERIFY(A::detail(*w)->text() != proposed);
        ResultCatcher catcher;
        QTest::mouseClick(A::done(*w), Qt::LeftButton);
        QVERIFY(!A::view(*w)->isCounting());
        QVERIFY(!game.gameOver());
        QCOMPARE(game.currentPlayer(), Go::Black);
        QCOMPARE(A::turn(*w)->text(), tr_("go_count_disagree") + QStringLiteral(" — ")
                                          + tr_("you_play_your_turn").arg(tr_("the_black")));
        QCOMPARE(catcher.seen, 0);

        // Its own proposal it accepts.
        QTest::mouseClick(A::pass(*w), Qt::LeftButton);
        QTRY_VERIFY(A::view(*w)->isCounting());
        QCOMPARE(A::detail(*w)->text(), proposed);
        QTest::mouseClick(A::done(*w), Qt::LeftButton);
        QTRY_COMPARE(catcher.seen, 1);
        QVERIFY(game.gameOver());
    }

    void englishTexts()
    {
        LanguageManager::instance()->setLanguage(English);
        click(*w, 4, 4);
        QCOMPARE(A::turn(*w)->text(), QStringLiteral("White's turn"));
        QCOMPARE(A::detail(*w)->text(), QStringLiteral("Captures: Black 0 | White 0 | Komi: 5.5"));
    }

    void keyboardPlaysAStone()
    {
        Go::GoBoardWidget *view = A::view(*w);
        view->setFocus();
        QVERIFY(view->hasFocus());
        QCOMPARE(view->cursorPoint(), (Point{4, 4}));   // a new game starts at the centre
        QTest::keyClick(view, Qt::Key_Up);
        QTest::keyClick(view, Qt::Key_Right);
        QTest::keyClick(view, Qt::Key_Right);
        QCOMPARE(view->cursorPoint(), (Point{3, 6}));
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(A::game(*w).history().size(), 1);
        QCOMPARE(A::game(*w).board().cell(3, 6), Go::Black);
        // Space acts too; on an occupied point it does nothing.
        QTest::keyClick(view, Qt::Key_Space);
        QCOMPARE(A::game(*w).history().size(), 1);
        QTest::keyClick(view, Qt::Key_End);
        QTest::keyClick(view, Qt::Key_Space);
        QCOMPARE(A::game(*w).board().cell(3, 8), Go::White);
    }

    void keysRefusedOnTheComputersTurn()
    {
        startVsComputer();
        Go::GoBoardWidget *view = A::view(*w);
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Return);   // Black at the centre
        QCOMPARE(A::game(*w).history().size(), 1);
        QTest::keyClick(view, Qt::Key_Left);
        QTest::keyClick(view, Qt::Key_Return);   // White's turn: refused
        QCOMPARE(A::game(*w).history().size(), 1);
        QCOMPARE(A::game(*w).board().cell(4, 3), Go::Empty);
    }

    void accessibleTexts_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("cursor");
        QTest::newRow("English") << int(English) << QStringLiteral("Go Game (Baduk)")
                                 << QStringLiteral("White's turn. Captures: Black 0 | White 0 | Komi: 5.5")
                                 << QStringLiteral("E5: black stone");
        QTest::newRow("French") << int(French) << QStringLiteral("Jeu de go")
                                << QStringLiteral("Au tour des Blancs. Prises\u00a0: Noirs 0 | Blancs 0 | Komi\u00a0: 5.5")
                                << QStringLiteral("E5\u00a0: pierre noire");
    }
    void accessibleTexts()
    {
        QFETCH(int, language);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, cursor);
        LanguageManager::instance()->setLanguage(Language(language));
        click(*w, 4, 4);
        QAccessibleInterface *board = QAccessible::queryAccessibleInterface(A::view(*w));
        QVERIFY(board);
        QCOMPARE(board->text(QAccessible::Name), name);
        QCOMPARE(board->text(QAccessible::Description), description);
        QCOMPARE(board->text(QAccessible::Value), cursor);
        QTest::keyClick(A::view(*w), Qt::Key_Down);
        QCOMPARE(board->text(QAccessible::Value),
                 language == English ? QStringLiteral("E4: empty, legal")
                                     : QStringLiteral("E4\u00a0: vide, jouable"));
    }

    void clickLandsOnThePointAtEverySize_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("850x640") << QSize(850, 640);
        QTest::newRow("1050x750") << QSize(1050, 750);
        QTest::newRow("1900x1040") << QSize(1900, 1040);
    }
    void clickLandsOnThePointAtEverySize()
    {
        QFETCH(QSize, window);
        w->resize(window);
        QTRY_COMPARE(w->size(), window);
        QCoreApplication::processEvents();
        Go::GoBoardWidget *view = A::view(*w);
        const Point targets[] = {{0, 0}, {2, 7}, {8, 8}, {5, 1}};
        for (const Point &p : targets)
            click(*w, p.row, p.col);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(A::game(*w).board().cell(targets[i]), i % 2 ? Go::White : Go::Black);
        // The goban fills its room (one side at least 80 %).
        const QWidget *room = view->parentWidget();
        const QRectF square = view->boardRect();
        QVERIFY2(square.width() >= 0.8 * room->width() || square.height() >= 0.8 * room->height()
                     || window.width() < 1900,
                 qPrintable(QStringLiteral("%1 in %2x%3").arg(square.width())
                                .arg(room->width()).arg(room->height())));
        if (window == QSize(1050, 750))
            QCOMPARE(view->size(), view->sizeHint());
    }

    void hintMarksTheExpertsPoint()
    {
        startVsComputer();
        const Go::GoGame &game = A::game(*w);
        // White's stone at (0,0) is in atari: the capture is worth the most.
        click(*w, 0, 1);
        QTRY_COMPARE(game.currentPlayer(), Go::Black);
        const Go::GoGame before = game;
        Go::GoAI computerBefore = A::ai(*w);
        A::masterOnNodes(*w, 2000);
        const auto answer = Go::GoMaster().search(game, A::masterLimits(*w));
        QVERIFY(answer.found);
        const Go::OptionalPoint expected = answer.move;
        QVERIFY(expected);

        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, Qt::Key_H, Qt::ControlModifier);
        QTRY_COMPARE(A::view(*w)->hint(), expected);
        // Nothing played, nothing changed, the computer's generator untouched.
        QCOMPARE(game.history().size(), before.history().size());
        QCOMPARE(game.board(), before.board());
        QCOMPARE(game.currentPlayer(), Go::Black);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(A::ai(*w).bestMove(game, Go::White, std::nullopt),
                     computerBefore.bestMove(game, Go::White, std::nullopt));

        // The next stone clears the mark; on the computer's turn Ctrl+H does nothing.
        const Point free = game.board().cell(8, 8) == Go::Empty ? Point{8, 8} : Point{8, 7};
        click(*w, free.row, free.col);
        QVERIFY(!A::view(*w)->hint());
        QTest::keyClick(w, Qt::Key_H, Qt::ControlModifier);
        QVERIFY(!A::view(*w)->hint());
    }

    void hintAfterTheEndDoesNothingAndPassIsTold()
    {
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Only single-liberty points left for Black: the hint says pass.
        setUpEyes(*w);
        if (QTest::currentTestFailed())
            return;
        QTest::mouseClick(A::pass(*w), Qt::LeftButton);   // Black
        QCOMPARE(A::game(*w).currentPlayer(), Go::White);
        A::masterOnNodes(*w, 2000);
        const auto answer = Go::GoMaster().search(A::game(*w), A::masterLimits(*w));
        QTest::keyClick(w, Qt::Key_H, Qt::ControlModifier);
        if (answer.found && answer.move) {
            QTRY_COMPARE(A::view(*w)->hint(), answer.move);
        } else {
            QTRY_COMPARE(A::turn(*w)->text(),
                         tr_("white_turn") + QStringLiteral(" — ") + tr_("go_hint_pass"));
            QVERIFY(!A::view(*w)->hint());
        }

        ResultCatcher catcher;
        QTest::mouseClick(A::pass(*w), Qt::LeftButton);   // White: the count
        // Nothing to suggest while counting, nor after the end.
        QTest::keyClick(w, Qt::Key_H, Qt::ControlModifier);
        QTest::qWait(100);
        QVERIFY(!A::view(*w)->hint());
        QCOMPARE(A::turn(*w)->text(), tr_("go_count_prompt"));
        QTest::mouseClick(A::done(*w), Qt::LeftButton);
        QTRY_COMPARE(catcher.seen, 1);
        QVERIFY(A::game(*w).gameOver());
        QTest::keyClick(w, Qt::Key_H, Qt::ControlModifier);
        QVERIFY(!A::view(*w)->hint());
        QCOMPARE(A::turn(*w)->text(), tr_("black_won"));
    }
};

QTEST_MAIN(TstGoFlow)
#include "tst_go_flow.moc"
