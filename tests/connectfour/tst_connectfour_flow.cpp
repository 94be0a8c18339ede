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
#include "imagecompare.h"
#include "mainwindowaccess.h"
#include "resultcatcher.h"

using namespace Melvara;
using namespace Melvara::ConnectFour;

using A = MainWindowTestAccess::ConnectFour;

namespace {

const char *const DrawGame = "331650114266141231434452363064260555520200";

} // namespace

class TestConnectFourFlow : public QObject
{
    Q_OBJECT

private:
    MainWindow *w = nullptr;

    ConnectFourWidget *view() { return A::view(*w); }
    ConnectFourGame &game() { return A::game(*w); }

    // A click in the middle of a column's strip, just above the grid.
    void clickColumn(int column)
    {
        const QRectF r = view()->boardRect();
        const QPoint pos(int(r.left() + (column + 0.5) * r.width() / 7), int(r.top()) - 4);
        QTest::mouseClick(view(), Qt::LeftButton, {}, pos);
    }

    void play(const char *columns)
    {
        for (const char *c = columns; *c; ++c)
            clickColumn(*c - '0');
    }

    void startMode(int mode, int difficulty = 1)
    {
        A::difficulty(*w)->setCurrentIndex(difficulty);
        A::mode(*w)->setCurrentIndex(mode);
        // A mode change restarts; when it did not change, ask for a new game.
        QTest::mouseClick(A::newGame(*w), Qt::LeftButton);
        QCOMPARE(game().historySize(), 0);
        QCOMPARE(game().vsComputer(), mode);
    }

    // The view drawn the plain way, from a fresh widget holding the same state.
    QImage stillPicture()
    {
        ConnectFourWidget still;
        still.resize(view()->size());
        still.setBoard(view()->board());
        still.setCurrentPlayer(view()->currentPlayer());
        still.setInteractive(view()->isInteractive());
        still.setLastMove(view()->lastRow(), view()->lastColumn());
        still.setWinningCells(view()->winningCells());
        still.finishAnimation();
        return renderView(still, 1.0);
    }

private slots:
    void initTestCase()
    {
        // Quick clicks in a row: no piece may still be falling between them.
        BoardKit::setAnimationsEnabled(false);
    }

    void init()
    {
        LanguageManager::instance()->setLanguage(English);
        w = new MainWindow;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->startConnectFour();
        QTRY_VERIFY(view()->isVisible());
    }

    void cleanup()
    {
        delete w;
        w = nullptr;
    }

    void newGameState()
    {
        QCOMPARE(A::turn(*w)->text(), QString("Red's turn"));
        QVERIFY(!A::undo(*w)->isEnabled());
        QVERIFY(view()->isInteractive());
        QCOMPARE(view()->board().pieceCount, 0);
        QCOMPARE(view()->lastRow(), -1);
    }

    void twoPlayersWinAndUndo()
    {
        startMode(TwoPlayers);
        ResultCatcher catcher;
        play("010101");
        QCOMPARE(game().board().pieceCount, 6);
        QCOMPARE(view()->board(), game().board());
        QCOMPARE(view()->lastRow(), 2);
        QCOMPARE(view()->lastColumn(), 1);
        QCOMPARE(A::turn(*w)->text(), QString("Red's turn"));
        QVERIFY(A::undo(*w)->isEnabled());

        clickColumn(0);
        QTRY_COMPARE(catcher.texts, QStringList{"Red wins! — Four in a row"});
        QCOMPARE(catcher.titles, QStringList{"Connect Four"});
        QCOMPARE(game().result(), int(RedWon));
        QCOMPARE(view()->winningCells(), game().winningLine());
        QCOMPARE(view()->winningCells().size(), 4);
        QVERIFY(!view()->isInteractive());
        QCOMPARE(A::turn(*w)->text(), QString("Red wins!"));
        // The winning line stays in sight: nothing stands over the board.
        QVERIFY(catcher.bar->isVisible());
        QVERIFY(!catcher.bar->geometry().intersects(view()->parentWidget()->geometry()));
        // Undo stays possible after the end of a game.
        QVERIFY(A::undo(*w)->isEnabled());

        // Clicks after the end do nothing.
        clickColumn(3);
        QCOMPARE(game().board().pieceCount, 7);

        QTest::mouseClick(A::undo(*w), Qt::LeftButton);
        QCOMPARE(game().board().pieceCount, 6);
        QCOMPARE(game().result(), int(InProgress));
        QCOMPARE(A::turn(*w)->text(), QString("Red's turn"));
        QVERIFY(view()->winningCells().isEmpty());
        QCOMPARE(view()->lastRow(), 2);
        QCOMPARE(view()->lastColumn(), 1);
        QVERIFY(view()->isInteractive());

        // One move at a time between two people.
        QTest::mouseClick(A::undo(*w), Qt::LeftButton);
        QCOMPARE(game().board().pieceCount, 5);
        QCOMPARE(A::turn(*w)->text(), QString("Yellow's turn"));
        QCOMPARE(view()->currentPlayer(), 2);
        QCOMPARE(catcher.texts.size(), 1);
    }

    void twoPlayersDraw()
    {
        startMode(TwoPlayers);
        ResultCatcher catcher;
        play(DrawGame);
        QTRY_COMPARE(catcher.texts, QStringList{"Draw — The grid is full, with no four in a row"});
        QCOMPARE(game().result(), int(Draw));
        QCOMPARE(view()->board().pieceCount, 42);
        QCOMPARE(A::turn(*w)->text(), QString("Draw"));
    }

    void computerAnswersAfterDelay()
    {
        startMode(VsComputer, Medium);
        clickColumn(0);
        // The person's piece is down; the computer has not moved yet.
        QCOMPARE(game().board().pieceCount, 1);
        QVERIFY(A::turn(*w)->text().startsWith(QString("The computer (Yellow) is thinking…")));
        QVERIFY(!view()->isInteractive());
        QVERIFY(A::undo(*w)->isEnabled());
        // No input while the computer is to move, even a direct request.
        clickColumn(5);
        emit view()->columnSelected(5);
        QCOMPARE(game().board().pieceCount, 1);

        QTRY_COMPARE(game().board().pieceCount, 2);
        // Medium answers a piece in column 0 in the centre.
        QCOMPARE(game().board().cellAt(0, 3), 2);
        QCOMPARE(view()->lastColumn(), 3);
        QCOMPARE(view()->board(), game().board());
        QVERIFY(view()->isInteractive());
        QVERIFY(A::undo(*w)->isEnabled());
        QCOMPARE(A::turn(*w)->text(), QString("You play Red: your turn"));

        clickColumn(1);
        QTRY_COMPARE(game().board().pieceCount, 4);

        // One Undo takes back the reply and the person's move.
        QTest::mouseClick(A::undo(*w), Qt::LeftButton);
        QCOMPARE(game().board().pieceCount, 2);
        QCOMPARE(game().currentPlayer(), 1);
        QCOMPARE(view()->lastRow(), 0);
        QCOMPARE(view()->lastColumn(), 3);
        QVERIFY(view()->isInteractive());
        QTest::mouseClick(A::undo(*w), Qt::LeftButton);
        QCOMPARE(game().board().pieceCount, 0);
        QCOMPARE(view()->lastRow(), -1);
        QVERIFY(!A::undo(*w)->isEnabled());
        // Nothing was scheduled by the undo: the person is to move.
        QTest::qWait(600);
        QCOMPARE(game().board().pieceCount, 0);
    }

    void newGameDropsPendingComputerMove()
    {
        startMode(VsComputer, Expert);
        clickColumn(3);
        QCOMPARE(game().board().pieceCount, 1);
        QTest::mouseClick(A::newGame(*w), Qt::LeftButton);
        QCOMPARE(game().board().pieceCount, 0);
        QTest::qWait(700);
        QCOMPARE(game().board().pieceCount, 0);
        QVERIFY(view()->isInteractive());
    }

    void undoOfPersonsWinLetsComputerPlayOn()
    {
        startMode(VsComputer, Medium);
        ResultCatcher catcher;
        // Set the game up directly: Red has three on the bottom row.
        ConnectFourGame &g = game();
        for (int c : {0, 6, 1, 6, 2, 5})
            QVERIFY(g.makeMove(c));
        A::refresh(*w);
        QVERIFY(view()->isInteractive());

        clickColumn(3);
        QTRY_COMPARE(catcher.texts, QStringList{"You won! — Four in a row"});
        QVERIFY(A::undo(*w)->isEnabled());
        QTest::qWait(500);
        QCOMPARE(g.board().pieceCount, 7); // the computer does not move after the end

        // Undo gives the person the winning move back, not the computer.
        QTest::mouseClick(A::undo(*w), Qt::LeftButton);
        QCOMPARE(g.board().pieceCount, 6);
        QCOMPARE(g.currentPlayer(), 1);
        QVERIFY(view()->isInteractive());
        QTest::qWait(500);
        QCOMPARE(g.board().pieceCount, 6);
    }

    void difficultyChangeKeepsGame()
    {
        startMode(VsComputer, Easy);
        clickColumn(2);
        QTRY_COMPARE(game().board().pieceCount, 2);
        A::difficulty(*w)->setCurrentIndex(Expert);
        QCOMPARE(A::ai(*w).difficulty, int(Expert));
        QCOMPARE(game().board().pieceCount, 2);
        QCOMPARE(game().difficulty(), int(Easy));
    }

    void playToTheEndAtEveryLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::newRow("easy") << int(Easy);
        QTest::newRow("medium") << int(Medium);
        QTest::newRow("expert") << int(Expert);
    }

    void playToTheEndAtEveryLevel()
    {
        QFETCH(int, level);
        startMode(VsComputer, level);
        ResultCatcher catcher;
        // The person stacks the edge columns; the computer gets to win.
        while (!game().isOver()) {
            QTRY_VERIFY(view()->isInteractive() || game().isOver());
            if (game().isOver())
                break;
            const int before = game().board().pieceCount;
            for (int c : {0, 6, 1, 5, 2, 4, 3}) {
                if (!game().board().isColumnFull(c)) {
                    clickColumn(c);
                    break;
                }
            }
            QCOMPARE(game().board().pieceCount, before + 1);
            QTRY_VERIFY(game().board().pieceCount == before + 2 || game().isOver());
        }
        QTRY_COMPARE(catcher.texts.size(), 1);
        const QString expected = game().result() == RedWon ? "You won! — Four in a row"
            : game().result() == YellowWon                 ? "You lost — Four in a row"
                                                           : "Draw — The grid is full, with no four in a row";
        QCOMPARE(catcher.texts.first(), expected);
        if (level != Easy)
            QCOMPARE(game().result(), int(YellowWon));
        QVERIFY(!view()->isInteractive());
    }

    void keyboardDropsAPiece()
    {
        startMode(TwoPlayers);
        view()->setFocus();
        QVERIFY(view()->hasFocus());
        QCOMPARE(view()->cursorColumn(), 3);   // a new game starts in the middle
        QTest::keyClick(view(), Qt::Key_Right);
        QTest::keyClick(view(), Qt::Key_Right);
        QTest::keyClick(view(), Qt::Key_Return);
        QCOMPARE(game().historySize(), 1);
        QCOMPARE(game().board().cellAt(0, 5), 1);
        QTest::keyClick(view(), Qt::Key_Home);
        QTest::keyClick(view(), Qt::Key_Space);
        QCOMPARE(game().board().cellAt(0, 0), 2);
    }

    void keysRefusedOnTheComputersTurn()
    {
        startMode(VsComputer);
        view()->setFocus();
        QTest::keyClick(view(), Qt::Key_Return);
        QCOMPARE(game().historySize(), 1);
        QTest::keyClick(view(), Qt::Key_Left);
        QTest::keyClick(view(), Qt::Key_Return);   // the computer's turn
        QCOMPARE(game().historySize(), 1);
        QCOMPARE(game().board().cellAt(0, 2), 0);
    }

    void accessibleTexts_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("cursor");
        QTest::newRow("English") << int(English) << QStringLiteral("Connect Four")
                                 << QStringLiteral("Yellow's turn")
                                 << QStringLiteral("column 4: 5 free holes");
        QTest::newRow("Arabic") << int(Arabic) << QStringLiteral("أربعة على التوالي")
                                << QStringLiteral("دور الأصفر")
                                << QStringLiteral("العمود 4: 5 خانات فارغة");
    }
    void accessibleTexts()
    {
        QFETCH(int, language);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, cursor);
        LanguageManager::instance()->setLanguage(Language(language));
        startMode(TwoPlayers);
        clickColumn(3);
        QAccessibleInterface *board = QAccessible::queryAccessibleInterface(view());
        QVERIFY(board);
        QCOMPARE(board->text(QAccessible::Name), name);
        QCOMPARE(board->text(QAccessible::Description), description);
        QCOMPARE(board->text(QAccessible::Value), cursor);
        // The grid is not mirrored in Arabic: Right goes to the column drawn right.
        view()->setFocus();
        QTest::keyClick(view(), Qt::Key_Right);
        QCOMPARE(view()->cursorColumn(), 4);
        QVERIFY(board->text(QAccessible::Value).contains(QLatin1Char('6')));
    }

    void clickLandsInTheColumnAtEverySize_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("850x640") << QSize(850, 640);
        QTest::newRow("1050x750") << QSize(1050, 750);
        QTest::newRow("1900x1040") << QSize(1900, 1040);
    }
    void clickLandsInTheColumnAtEverySize()
    {
        QFETCH(QSize, window);
        startMode(TwoPlayers);
        w->resize(window);
        QTRY_COMPARE(w->size(), window);
        QCoreApplication::processEvents();
        // The centre of the hole each piece lands in.
        const int columns[] = {0, 6, 2, 2};
        const int rows[] = {0, 0, 0, 1};
        for (int i = 0; i < 4; ++i)
            QTest::mouseClick(view(), Qt::LeftButton, {},
                              view()->cellCentre(rows[i], columns[i]).toPoint());
        for (int i = 0; i < 4; ++i)
            QCOMPARE(game().board().cellAt(rows[i], columns[i]), i % 2 ? 2 : 1);
        const QWidget *room = view()->parentWidget();
        const QRectF grid = view()->boardRect();
        if (window == QSize(1900, 1040))
            QVERIFY2(grid.height() + 16 * view()->scale() >= 0.8 * room->height(),
                     qPrintable(QStringLiteral("%1 of %2").arg(grid.height()).arg(room->height())));
        if (window == QSize(1050, 750))
            QCOMPARE(view()->size(), view()->sizeHint());
    }

    void hintMarksTheExpertsColumn()
    {
        startMode(VsComputer);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        play("0");
        QTRY_COMPARE(game().historySize(), 2);
        QTRY_VERIFY(view()->isInteractive());
        const ConnectFourBoard before = game().board();
        A::masterOnNodes(*w, 3000);
        const int expected = ConnectFourMaster().search(game(), A::masterLimits(*w)).move;

        QTest::keyClick(w, Qt::Key_H, Qt::ControlModifier);
        QTRY_COMPARE(view()->hintColumn(), expected);
        QCOMPARE(game().board(), before);
        QCOMPARE(game().historySize(), 2);
        QCOMPARE(game().currentPlayer(), 1);

        // The next move clears it; on the computer's turn Ctrl+H does nothing.
        clickColumn(6);
        QCOMPARE(view()->hintColumn(), -1);
        QTest::keyClick(w, Qt::Key_H, Qt::ControlModifier);
        QCOMPARE(view()->hintColumn(), -1);
        QTRY_COMPARE(game().historySize(), 4);
        // Undo clears it too.
        QTest::keyClick(w, Qt::Key_H, Qt::ControlModifier);
        QTRY_VERIFY(view()->hintColumn() >= 0);
        QTest::mouseClick(A::undo(*w), Qt::LeftButton);
        QCOMPARE(view()->hintColumn(), -1);
    }

    void moveDropsAPendingHint()
    {
        startMode(VsComputer, Master);
        // Large enough that the hint is still searching when the move lands.
        A::masterOnNodes(*w, 50000000);
        A::hint(*w);
        QVERIFY(A::hintPending(*w));
        A::masterOnNodes(*w, 3000);
        clickColumn(3);
        QCOMPARE(game().historySize(), 1);
        // The hint's search is dropped at once, so the reply has the worker.
        QVERIFY(!A::hintPending(*w));
        QVERIFY(A::replyPending(*w));
        QTRY_COMPARE(game().historySize(), 2);
        QCOMPARE(view()->hintColumn(), -1);
    }

    void computerWithNoAnswerIsNeverStuck_data()
    {
        QTest::addColumn<int>("difficulty");
        QTest::addColumn<int>("dropped");
        QTest::addColumn<bool>("answered");
        QTest::newRow("Master fails, the level's player answers") << int(Master) << 1 << true;
        QTest::newRow("Master and the level's player fail") << int(Master) << 2 << false;
        QTest::newRow("Expert fails") << int(Expert) << 1 << false;
    }

    void computerWithNoAnswerIsNeverStuck()
    {
        QFETCH(int, difficulty);
        QFETCH(int, dropped);
        QFETCH(bool, answered);
        startMode(VsComputer, difficulty);
        A::masterOnNodes(*w, 3000);
        A::dropAnswers(*w, dropped);
        clickColumn(3);
        if (answered) {
            QTRY_COMPARE(game().historySize(), 2);
            QTRY_VERIFY(view()->isInteractive());
            QCOMPARE(A::turn(*w)->text(), QString("You play Red: your turn"));
            return;
        }
        QTRY_COMPARE(A::turn(*w)->text(), QString("The computer found no move: start a new game"));
        QTRY_VERIFY(!A::replyPending(*w));
        QCOMPARE(game().historySize(), 1);
        // Still stuck on a return to the page, but New game starts afresh.
        w->showHome();
        w->startConnectFour();
        QVERIFY(!A::replyPending(*w));
        QVERIFY(A::newGame(*w)->isEnabled());
        QTest::mouseClick(A::newGame(*w), Qt::LeftButton);
        QCOMPARE(A::turn(*w)->text(), QString("You play Red: your turn"));
        clickColumn(3);
        QTRY_COMPARE(game().historySize(), 2);
    }

    void hintAfterTheEndDoesNothing()
    {
        startMode(TwoPlayers);
        ResultCatcher catcher;
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        play("0101010");
        QTRY_COMPARE(catcher.seen, 1);
        QTest::keyClick(w, Qt::Key_H, Qt::ControlModifier);
        QCOMPARE(view()->hintColumn(), -1);
    }

    void animationCutShortByUndo()
    {
        BoardKit::setAnimationsEnabled(true);
        startMode(TwoPlayers);
        play("3");
        // The piece is still falling: a click now only ends the fall.
        QVERIFY(view()->isAnimating());
        clickColumn(4);
        QVERIFY(!view()->isAnimating());
        QCOMPARE(game().historySize(), 1);
        clickColumn(4);
        QCOMPARE(game().historySize(), 2);
        QVERIFY(view()->isAnimating());
        QTest::mouseClick(A::undo(*w), Qt::LeftButton);
        QVERIFY(!view()->isAnimating());
        view()->clearFocus();   // the keyboard cursor is no part of the position
        const ImageDifference d = compareImages(stillPicture(), renderView(*view(), 1.0));
        BoardKit::setAnimationsEnabled(false);
        QVERIFY2(d.maxChannel <= 3 && d.pixelsOver1 <= d.pixels / 1000, qPrintable(d.describe()));
    }
};

QTEST_MAIN(TestConnectFourFlow)
#include "tst_connectfour_flow.moc"
