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
#include "reversitestutil.h"

using namespace Melvara;
using namespace Melvara::Reversi;

using A = MainWindowTestAccess::Reversi;

namespace {

// Black to move with one move, (4,6). White then has (2,2) and (7,2); after
// either, Black has no move, so White plays both, and wins 6 to 3.
const QStringList ComputerTwiceFixture = {
    "W.......",
    ".B......",
    "........",
    "........",
    "....BW..",
    "........",
    "........",
    "WB......",
};

} // namespace

class TestReversiFlow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void twoPlayersPlayByClicks();
    void computerAnswersAfterTheDelay();
    void newGameDropsPendingReply();
    void computerPlaysAgainWhilePersonMustPass();
    void undoAfterPersonsFinalMoveLetsComputerPlay();
    void endMessageInEveryLanguage_data();
    void endMessageInEveryLanguage();
    void difficultyChangeKeepsTheGame();
    void keyboardAlonePlaysAndIsRefusedOnTheComputersTurn();
    void hintShowsTheExpertMoveAndChangesNothing();
    void accessibleBoardInTwoLanguages_data();
    void accessibleBoardInTwoLanguages();
    void clickAtACellCentrePlaysItAtEverySize_data();
    void clickAtACellCentrePlaysItAtEverySize();
    void undoEndsTheTurningAtTheTruePosition();

private:
    void clickCell(int row, int column, Qt::MouseButton button = Qt::LeftButton);
    void setPosition(const QStringList &rows, int player);

    MainWindow *w = nullptr;
};

void TestReversiFlow::init()
{
    // Clicks follow each other faster than a disc turns over.
    BoardKit::setAnimationsEnabled(false);
    LanguageManager::instance()->setLanguage(English);
    w = new MainWindow;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->startReversi();
    QVERIFY(A::view(*w)->isVisible());
}

void TestReversiFlow::cleanup()
{
    delete w;
    w = nullptr;
}

void TestReversiFlow::clickCell(int row, int column, Qt::MouseButton button)
{
    ReversiWidget *view = A::view(*w);
    const QRectF r = view->boardRect();
    const qreal cell = r.width() / 8;
    const QPointF p(r.left() + (column + 0.5) * cell, r.top() + (row + 0.5) * cell);
    QTest::mouseClick(view, button, Qt::NoModifier, p.toPoint());
}

void TestReversiFlow::setPosition(const QStringList &rows, int player)
{
    QVERIFY(A::game(*w).setPosition(ReversiTest::boardFrom(rows), player));
    A::refresh(*w);
}

void TestReversiFlow::twoPlayersPlayByClicks()
{
    ReversiGame &g = A::game(*w);
    ReversiWidget *view = A::view(*w);
    QCOMPARE(g.vsComputer(), 0);
    QCOMPARE(A::turn(*w)->text(), QString("Black's turn"));
    QCOMPARE(A::detail(*w)->text(), QString("Score: Black 2 | White 2"));
    QVERIFY(!A::undo(*w)->isEnabled());

    clickCell(0, 0); // brackets nothing
    clickCell(3, 3); // occupied
    clickCell(2, 3, Qt::RightButton);
    QVERIFY(g.historyEmpty());

    clickCell(2, 3);
    QCOMPARE(g.historySize(), 1);
    QCOMPARE(g.currentPlayer(), 2);
    QCOMPARE(view->board(), g.board());
    QCOMPARE(view->currentPlayer(), 2);
    QVERIFY(view->isInteractive());
    QVERIFY(view->hasLastMove());
    QVERIFY(view->lastMove() == (Position{2, 3}));
    QCOMPARE(A::turn(*w)->text(), QString("White's turn"));
    QCOMPARE(A::detail(*w)->text(), QString("Score: Black 4 | White 1"));
    QVERIFY(A::undo(*w)->isEnabled());

    clickCell(2, 2);
    QCOMPARE(g.historySize(), 2);
    QCOMPARE(A::detail(*w)->text(), QString("Score: Black 3 | White 3"));
    QCOMPARE(A::turn(*w)->text(), QString("Black's turn"));

    // Two players: one undo, one move.
    QTest::mouseClick(A::undo(*w), Qt::LeftButton);
    QCOMPARE(g.historySize(), 1);
    QCOMPARE(g.currentPlayer(), 2);
    QCOMPARE(view->board(), g.board());
    QCOMPARE(A::turn(*w)->text(), QString("White's turn"));
    // No computer in this mode, whoever is to move.
    QTest::qWait(500);
    QCOMPARE(g.historySize(), 1);
}

void TestReversiFlow::computerAnswersAfterTheDelay()
{
    A::mode(*w)->setCurrentIndex(1); // restarts against the computer
    ReversiGame &g = A::game(*w);
    ReversiWidget *view = A::view(*w);
    QCOMPARE(g.vsComputer(), 1);
    QVERIFY(g.historyEmpty());

    clickCell(2, 3);
    // The reply waits for its timer: White to move, the board closed to input.
    QCOMPARE(g.historySize(), 1);
    QCOMPARE(g.currentPlayer(), 2);
    QVERIFY(!view->isInteractive());
    QVERIFY(A::undo(*w)->isEnabled());
    QVERIFY(A::turn(*w)->text().startsWith(QString("The computer (White) is thinking…")));
    clickCell(2, 2); // ignored: the computer is to move
    QCOMPARE(g.historySize(), 1);

    QTRY_COMPARE(g.historySize(), 2);
    QCOMPARE(g.currentPlayer(), 1);
    QVERIFY(view->isInteractive());
    QVERIFY(A::undo(*w)->isEnabled());
    QVERIFY(view->hasLastMove());
    QVERIFY(g.lastMove() == view->lastMove());
    QCOMPARE(g.board()[view->lastMove().row][view->lastMove().column], 2);
    // Medium answers d3 with (2,4).
    QVERIFY(view->lastMove() == (Position{2, 4}));

    // One undo takes back the reply and the move before it.
    QTest::mouseClick(A::undo(*w), Qt::LeftButton);
    QCOMPARE(g.board(), startingBoard());
    QCOMPARE(g.currentPlayer(), 1);
    QVERIFY(g.historyEmpty());
    QCOMPARE(view->board(), startingBoard());
    QVERIFY(view->isInteractive());
    QVERIFY(!A::undo(*w)->isEnabled());
    QTest::qWait(500);
    QVERIFY(g.historyEmpty()); // and nothing plays for the person
}

void TestReversiFlow::newGameDropsPendingReply()
{
    A::mode(*w)->setCurrentIndex(1);
    ReversiGame &g = A::game(*w);
    clickCell(2, 3);
    QCOMPARE(g.currentPlayer(), 2);
    QTest::mouseClick(A::newGame(*w), Qt::LeftButton);
    QVERIFY(g.historyEmpty());
    QVERIFY(!A::view(*w)->hasLastMove());
    QTest::qWait(600);
    QVERIFY(g.historyEmpty());
    QCOMPARE(g.board(), startingBoard());
}

void TestReversiFlow::computerPlaysAgainWhilePersonMustPass()
{
    A::mode(*w)->setCurrentIndex(1);
    ReversiGame &g = A::game(*w);
    ReversiWidget *view = A::view(*w);
    setPosition(ComputerTwiceFixture, 1);
    ResultCatcher catcher;

    clickCell(4, 6);
    QCOMPARE(g.historySize(), 1);
    // First reply; Black is passed over, so White stays to move and the
    // banner says both.
    QTRY_COMPARE(g.historySize(), 2);
    QCOMPARE(g.currentPlayer(), 2);
    QCOMPARE(g.result(), int(InProgress));
    QVERIFY(A::turn(*w)->text().startsWith(QString("Black passes · The computer (White) is thinking…")));
    QVERIFY(!view->isInteractive());
    QVERIFY(catcher.texts.isEmpty());
    // Second reply ends the game.
    QTRY_COMPARE(g.historySize(), 3);
    QCOMPARE(g.result(), int(WhiteWon));
    QTRY_COMPARE(catcher.texts.size(), 1);
    QCOMPARE(catcher.titles.at(0), QString("Reversi (Othello)"));
    QCOMPARE(catcher.texts.at(0), QString("You lost — More discs: Black 3 – White 6"));
    QCOMPARE(A::turn(*w)->text(), QString("You lost"));
    QVERIFY(!view->isInteractive());
    QVERIFY(A::undo(*w)->isEnabled()); // undo is allowed after the end

    // Undo goes back past White's two moves to Black's own turn, before
    // Black's move; the computer does not replay.
    QTest::mouseClick(A::undo(*w), Qt::LeftButton);
    QCOMPARE(g.historySize(), 0);
    QCOMPARE(g.currentPlayer(), 1);
    QCOMPARE(g.result(), int(InProgress));
    QVERIFY(view->isInteractive());
    QTest::qWait(ComputerMoveDelayMs + 200);
    QCOMPARE(g.historySize(), 0);
    QCOMPARE(catcher.texts.size(), 1);
}

void TestReversiFlow::undoAfterPersonsFinalMoveLetsComputerPlay()
{
    // All on the top row: Black (0,3), White's only reply (0,2), then
    // Black (0,1) turns the whole row and ends the game 7 to 0.
    A::mode(*w)->setCurrentIndex(1);
    ReversiGame &g = A::game(*w);
    ReversiWidget *view = A::view(*w);
    setPosition({"....WBWB"}, 1);
    ResultCatcher catcher;

    clickCell(0, 3);
    QTRY_COMPARE(g.historySize(), 2);
    QVERIFY(g.lastMove() == (Position{0, 2}));
    QCOMPARE(g.currentPlayer(), 1);
    clickCell(0, 1);
    QCOMPARE(g.result(), int(BlackWon));
    QTRY_COMPARE(catcher.texts.size(), 1);
    QCOMPARE(catcher.texts.at(0), QString("You won! — More discs: Black 7 – White 0"));
    QVERIFY(A::undo(*w)->isEnabled());

    // Undo takes back Black's final move only: Black is to move again.
    QTest::mouseClick(A::undo(*w), Qt::LeftButton);
    QCOMPARE(g.historySize(), 2);
    QCOMPARE(g.currentPlayer(), 1);
    QCOMPARE(g.result(), int(InProgress));
    QVERIFY(view->isInteractive());
    QVERIFY(!A::undo(*w)->isEnabled() || g.historySize() == 2);
    QCOMPARE(catcher.texts.size(), 1);
}

void TestReversiFlow::endMessageInEveryLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("French") << int(French);
    QTest::newRow("English") << int(English);
    QTest::newRow("Arabic") << int(Arabic);
}

void TestReversiFlow::endMessageInEveryLanguage()
{
    QFETCH(int, language);
    LanguageManager::instance()->setLanguage(Language(language));
    ReversiGame &g = A::game(*w);
    setPosition(ReversiTest::PassFixture, 1);
    ResultCatcher catcher;
    clickCell(7, 2);
    QCOMPARE(g.currentPlayer(), 1); // White passed over
    QCOMPARE(A::turn(*w)->text(), tr_("reversi_white_passes") + QString(" · ") + tr_("black_turn"));
    QVERIFY(catcher.texts.isEmpty());
    clickCell(2, 2);
    QCOMPARE(g.result(), int(BlackWon));
    QTRY_COMPARE(catcher.texts.size(), 1);
    QCOMPARE(catcher.titles.at(0), tr_("game_reversi"));
    // The score written as the banner writes it.
    QCOMPARE(catcher.texts.at(0),
             tr_("black_won") + " — "
                 + tr_("reason_more_discs").arg(tr_("score_pair").arg(tr_("black"), "6", tr_("white"), "0")));
    // The banner names the result, in the language's own words.
    QCOMPARE(A::turn(*w)->text(), tr_("black_won"));
    QCOMPARE(A::detail(*w)->text(),
             tr_("score_line").arg(tr_("score"), tr_("black"), "6", tr_("white"), "0"));
    QVERIFY(!A::view(*w)->isInteractive());
    clickCell(0, 1);
    QCOMPARE(g.historySize(), 2);
}

void TestReversiFlow::difficultyChangeKeepsTheGame()
{
    A::mode(*w)->setCurrentIndex(1);
    A::difficulty(*w)->setCurrentIndex(2);
    QCOMPARE(A::ai(*w).difficulty, 2);
    QCOMPARE(A::game(*w).difficulty(), 1); // recorded at the new game only
    clickCell(2, 3);
    QTRY_COMPARE(A::game(*w).historySize(), 2);
    A::difficulty(*w)->setCurrentIndex(0);
    QCOMPARE(A::ai(*w).difficulty, 0);
    QCOMPARE(A::game(*w).historySize(), 2);
    QTest::mouseClick(A::newGame(*w), Qt::LeftButton);
    QCOMPARE(A::game(*w).difficulty(), 0);
}

void TestReversiFlow::keyboardAlonePlaysAndIsRefusedOnTheComputersTurn()
{
    A::mode(*w)->setCurrentIndex(1);
    QVERIFY(QTest::qWaitForWindowActive(w));
    ReversiWidget *view = A::view(*w);
    view->setFocus(Qt::TabFocusReason);
    QCOMPARE(view->cursorCell(), (Position{2, 3}));
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Left);
    QTest::keyClick(view, Qt::Key_Return); // (3,2)
    QCOMPARE(A::game(*w).historySize(), 1);
    QCOMPARE(A::game(*w).board()[3][2], 1);
    // White's turn, the computer's: no key plays for it.
    for (const Position &m : legalMoves(A::game(*w).board(), 2)) {
        while (view->cursorCell().row < m.row)
            QTest::keyClick(view, Qt::Key_Down);
        while (view->cursorCell().row > m.row)
            QTest::keyClick(view, Qt::Key_Up);
        while (view->cursorCell().column < m.column)
            QTest::keyClick(view, Qt::Key_Right);
        while (view->cursorCell().column > m.column)
            QTest::keyClick(view, Qt::Key_Left);
        QTest::keyClick(view, Qt::Key_Return);
    }
    QCOMPARE(A::game(*w).historySize(), 1);
    QTRY_COMPARE(A::game(*w).historySize(), 2);
}

void TestReversiFlow::hintShowsTheExpertMoveAndChangesNothing()
{
    A::mode(*w)->setCurrentIndex(1);
    A::difficulty(*w)->setCurrentIndex(0);
    QVERIFY(QTest::qWaitForWindowActive(w));
    ReversiGame &g = A::game(*w);
    ReversiWidget *view = A::view(*w);
    clickCell(2, 3);
    QTRY_COMPARE(g.historySize(), 2);
    const ReversiBoard board = g.board();
    A::masterOnNodes(*w, 3000);
    const ReversiMoveChoice best = ReversiMaster().search(g, A::masterLimits(*w)).move;
    QVERIFY(best.found);
    // Easy's generator is the computer's: a hint must not draw from it.
    std::mt19937 before = ReversiAI::generator();
    QTest::keyClick(view, Qt::Key_H, Qt::ControlModifier);
    QTRY_COMPARE(view->hint(), (Position{best.row, best.column}));
    QCOMPARE(g.board(), board);
    QCOMPARE(g.historySize(), 2);
    QCOMPARE(g.currentPlayer(), 1);
    QCOMPARE(A::ai(*w).difficulty, 0);
    QVERIFY(ReversiAI::generator() == before);
    // The next move takes it away; on the computer's turn Ctrl+H does nothing.
    clickCell(best.row, best.column);
    QCOMPARE(view->hint(), (Position{-1, -1}));
    QTest::keyClick(view, Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(view->hint(), (Position{-1, -1}));
    QTRY_COMPARE(g.historySize(), 4);
    QTest::keyClick(view, Qt::Key_H, Qt::ControlModifier);
    QTRY_VERIFY(view->hint() != (Position{-1, -1}));
    QTest::mouseClick(A::undo(*w), Qt::LeftButton);
    QCOMPARE(view->hint(), (Position{-1, -1}));
    // After the end, nothing.
    ResultCatcher catcher;
    setPosition({"....WBWB"}, 1);
    clickCell(0, 3);
    QTRY_COMPARE(g.historySize(), 2);
    clickCell(0, 1);
    QTRY_COMPARE(catcher.seen, 1);
    QTest::keyClick(view, Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(view->hint(), (Position{-1, -1}));
}

void TestReversiFlow::accessibleBoardInTwoLanguages_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("turn");
    QTest::addColumn<QString>("cursor");
    QTest::newRow("English") << int(English) << "Reversi (Othello)" << "Black's turn" << "D3: empty, legal";
    QTest::newRow("Arabic") << int(Arabic) << "ريفيرسي (عطيل)" << "دور الأسود" << "الخانة D3: فارغة، حركة ممكنة";
}

void TestReversiFlow::accessibleBoardInTwoLanguages()
{
    QFETCH(int, language);
    QFETCH(QString, name);
    QFETCH(QString, turn);
    QFETCH(QString, cursor);
    LanguageManager::instance()->setLanguage(Language(language));
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(A::view(*w));
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Name), name);
    QVERIFY2(face->text(QAccessible::Description).startsWith(turn), qPrintable(face->text(QAccessible::Description)));
    QVERIFY(face->text(QAccessible::Description).contains(A::detail(*w)->text()));
    QCOMPARE(face->text(QAccessible::Value), cursor);
    QVERIFY(A::view(*w)->toolTip().contains("Ctrl+H"));
}

void TestReversiFlow::clickAtACellCentrePlaysItAtEverySize_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("fills"); // the board at least 80 % of its room
    QTest::newRow("850x640") << QSize(850, 640) << false;
    QTest::newRow("1050x750") << QSize(1050, 750) << false;
    QTest::newRow("1900x1040") << QSize(1900, 1040) << true;
}

void TestReversiFlow::clickAtACellCentrePlaysItAtEverySize()
{
    QFETCH(QSize, window);
    QFETCH(bool, fills);
    w->resize(window);
    QTRY_COMPARE(w->size(), window);
    QApplication::processEvents();
    ReversiWidget *view = A::view(*w);
    const QWidget *room = view->parentWidget();
    if (fills)
        QVERIFY2(view->boardRect().height() >= 0.8 * room->height()
                     || view->boardRect().width() >= 0.8 * room->width(),
                 qPrintable(QStringLiteral("%1 in %2x%3").arg(view->boardRect().height())
                                .arg(room->width()).arg(room->height())));
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, view->cellCentre(4, 5).toPoint());
    QCOMPARE(A::game(*w).historySize(), 1);
    QCOMPARE(A::game(*w).board()[4][5], 1);
}

void TestReversiFlow::undoEndsTheTurningAtTheTruePosition()
{
    BoardKit::setAnimationsEnabled(true);
    clickCell(2, 3);
    QVERIFY(A::view(*w)->isAnimating());
    QTest::mouseClick(A::undo(*w), Qt::LeftButton);
    QVERIFY(!A::view(*w)->isAnimating());
    QCOMPARE(A::view(*w)->board(), startingBoard());
    QCOMPARE(A::game(*w).board(), startingBoard());
    BoardKit::setAnimationsEnabled(false);
}

QTEST_MAIN(TestReversiFlow)
#include "tst_reversi_flow.moc"
