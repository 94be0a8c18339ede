#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "app/languagemanager.h"
#include "mainwindowaccess.h"
#include "messagecatcher.h"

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
    void init()
    {
        LanguageManager::instance()->setLanguage(French);
        w = new MainWindow;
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
        QCOMPARE(A::detail(*w)->text(), QStringLiteral("Prises: Noirs 0 | Blancs 0"));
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
        QCOMPARE(A::detail(*w)->text(), QStringLiteral("Prises: Noirs 1 | Blancs 0"));
        QCOMPARE(A::view(*w)->board().cell(0, 0), Go::Empty);

        // (0,0) is now Black's eye: White's stone there would be suicide.
        click(*w, 0, 0);
        QCOMPARE(game.history().size(), 3);
        QCOMPARE(A::turn(*w)->text(), tr_("white_turn"));

        // A pass takes the ring away; undo brings it back.
        QTest::mouseClick(A::pass(*w), Qt::LeftButton);
        QVERIFY(!A::view(*w)->lastMove());
        QCOMPARE(A::turn(*w)->text(), tr_("black_turn"));
        QTest::mouseClick(A::undo(*w), Qt::LeftButton);
        QCOMPARE(A::view(*w)->lastMove(), Go::OptionalPoint(Point{1, 0}));
        QCOMPARE(A::turn(*w)->text(), tr_("white_turn"));
        QTest::mouseClick(A::undo(*w), Qt::LeftButton);   // one move at a time
        QCOMPARE(game.board().cell(0, 0), Go::White);
        QCOMPARE(A::detail(*w)->text(), QStringLiteral("Prises: Noirs 0 | Blancs 0"));
        QCOMPARE(A::view(*w)->lastMove(), Go::OptionalPoint(Point{0, 0}));
    }

    void twoPlayersPassToTheEnd()
    {
        const Go::GoGame &game = A::game(*w);
        click(*w, 4, 4);
        MessageCatcher catcher;
        QTest::mouseClick(A::pass(*w), Qt::LeftButton);   // White
        QCOMPARE(catcher.seen, 0);
        QTest::mouseClick(A::pass(*w), Qt::LeftButton);   // Black: over
        QTRY_COMPARE(catcher.seen, 1);
        QCOMPARE(catcher.title, tr_("game_go"));
        // Black's lone stone owns the board: 80 against 5.5. No score line after a pass.
        QCOMPARE(catcher.text, QStringLiteral("<h3>%1</h3>").arg(tr_("black_won")));
        QVERIFY(game.gameOver());

        QVERIFY(!A::view(*w)->isInteractive());
        QVERIFY(!A::pass(*w)->isEnabled());
        QVERIFY(!A::undo(*w)->isEnabled());
        QSignalSpy spy(A::view(*w), &Go::GoBoardWidget::pointClicked);
        click(*w, 2, 2);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(game.history().size(), 3);

        QTest::mouseClick(A::newGame(*w), Qt::LeftButton);
        QVERIFY(!game.gameOver());
        QVERIFY(A::view(*w)->isInteractive());
        QVERIFY(!A::view(*w)->lastMove());
        QCOMPARE(A::view(*w)->board().stoneCount(Go::Empty), 81);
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
        QCOMPARE(A::turn(*w)->text(), tr_("black_turn"));
        QCOMPARE(A::view(*w)->lastMove(), Go::OptionalPoint(Point{1, 0}));
    }

    void computerAnswersAfterTheDelay()
    {
        startVsComputer();
        const Go::GoGame &game = A::game(*w);
        QSignalSpy spy(A::view(*w), &Go::GoBoardWidget::pointClicked);
        click(*w, 4, 4);
        QCOMPARE(spy.count(), 1);

        // Waiting for the computer: no input, no undo, no pass.
        QCOMPARE(game.currentPlayer(), Go::White);
        QVERIFY(!A::view(*w)->isInteractive());
        QVERIFY(!A::undo(*w)->isEnabled());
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

    void computerPassEndsWithTheScores()
    {
        startVsComputer();
        setUpEyes(*w);
        if (QTest::currentTestFailed())
            return;
        MessageCatcher catcher;
        QTest::mouseClick(A::pass(*w), Qt::LeftButton);   // Black passes
        QCOMPARE(catcher.seen, 0);
        QVERIFY(!A::pass(*w)->isEnabled());
        // Every White point is suicide or left with one liberty: the computer passes.
        QTRY_COMPARE(catcher.seen, 1);
        QCOMPARE(catcher.title, tr_("game_go"));
        // 23 eyes (the two next to White's stone are shared) against komi.
        QCOMPARE(catcher.text, QStringLiteral("<h3>%1</h3><p>Score: Noirs 23 - Blancs 5.5</p>")
                                   .arg(tr_("black_won")));
        QVERIFY(A::game(*w).gameOver());
        QCOMPARE(A::game(*w).currentPlayer(), Go::White);
        QVERIFY(!A::view(*w)->isInteractive());
        QVERIFY(!A::undo(*w)->isEnabled());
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
        QCOMPARE(A::detail(*w)->text(), QStringLiteral("Prises: Noirs 1 | Blancs 0"));
        // White has no legal point at all and passes.
        QTRY_COMPARE(game.consecutivePasses(), 1);
        QCOMPARE(game.currentPlayer(), Go::Black);
        QVERIFY(!A::view(*w)->lastMove());
        QVERIFY(A::pass(*w)->isEnabled());

        MessageCatcher catcher;
        QTest::mouseClick(A::pass(*w), Qt::LeftButton);
        QTRY_COMPARE(catcher.seen, 1);
        QCOMPARE(catcher.text, QStringLiteral("<h3>%1</h3>").arg(tr_("black_won")));
        QCOMPARE(game.blackScore(), 26.0);
    }

    void englishTexts()
    {
        LanguageManager::instance()->setLanguage(English);
        click(*w, 4, 4);
        QCOMPARE(A::turn(*w)->text(), QStringLiteral("White's turn"));
        QCOMPARE(A::detail(*w)->text(), QStringLiteral("Captures: Black 0 | White 0"));
    }
};

QTEST_MAIN(TstGoFlow)
#include "tst_go_flow.moc"
