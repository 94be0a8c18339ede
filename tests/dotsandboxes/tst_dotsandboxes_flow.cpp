#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "app/languagemanager.h"
#include "dotsandboxestesthelpers.h"
#include "mainwindowaccess.h"
#include "messagecatcher.h"

using namespace Melvara;
using namespace Melvara::DotsAndBoxes;
using DotsAndBoxesTest::H;
using DotsAndBoxesTest::V;
using DotsAndBoxesTest::verticalColumn;

using A = MainWindowTestAccess::DotsAndBoxes;

namespace {

// Ends 9-7 for Blue when the two players draw these lines in turn.
QVector<Edge> blueWinsNineSeven()
{
    QVector<Edge> lines;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c)
            lines << H(r, c);
    lines += verticalColumn(0) + verticalColumn(4);
    lines += {V(0, 1), V(0, 2), V(0, 3)};
    lines += verticalColumn(2, 1, 3) + verticalColumn(1, 1, 3) + verticalColumn(3, 1, 3);
    return lines;
}

} // namespace

class TestDotsAndBoxesFlow : public QObject
{
    Q_OBJECT

    MainWindow *w = nullptr;

    void click(const Edge &e, Qt::MouseButton button = Qt::LeftButton)
    {
        DotsAndBoxesWidget *view = A::view(*w);
        const QPointF a = view->dotPosition(e.row, e.col);
        const QPointF b = e.orientation == Horizontal ? view->dotPosition(e.row, e.col + 1)
                                                      : view->dotPosition(e.row + 1, e.col);
        QTest::mouseClick(view, button, {}, ((a + b) / 2).toPoint());
    }

    void setMode(int mode) { A::mode(*w)->setCurrentIndex(mode); }

private slots:
    void init()
    {
        LanguageManager::instance()->setLanguage(English);
        w = new MainWindow;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->startDotsAndBoxes();
        QVERIFY(A::view(*w)->isVisible());
    }

    void cleanup()
    {
        delete w;
        w = nullptr;
    }

    void twoPlayersTakeTurns()
    {
        DotsAndBoxesGame &g = A::game(*w);
        QCOMPARE(g.vsComputer(), 0);
        QCOMPARE(A::turn(*w)->text(), QString("Blue's turn"));
        QCOMPARE(A::detail(*w)->text(), QString("Score: Blue 0 | Red 0"));
        QVERIFY(!A::undo(*w)->isEnabled());

        // Three sides of box (1,1), then Blue closes it.
        for (const Edge &e : {H(1, 1), V(1, 1), H(2, 1)})
            click(e);
        QCOMPARE(g.historySize(), 3);
        QCOMPARE(A::turn(*w)->text(), QString("Red's turn"));
        QCOMPARE(A::view(*w)->currentPlayer(), 2);
        QVERIFY(A::undo(*w)->isEnabled());

        click(V(1, 2));
        QCOMPARE(g.board().boxOwner(1, 1), 2);
        QCOMPARE(A::view(*w)->board().boxOwner(1, 1), 2);
        QCOMPARE(A::detail(*w)->text(), QString("Score: Blue 0 | Red 1"));
        QCOMPARE(A::turn(*w)->text(), QString("Blue's turn"));
        QCOMPARE(A::view(*w)->lastEdge(), V(1, 2));
        QVERIFY(A::view(*w)->hasLastEdge());

        // A drawn line and a right click change nothing.
        click(V(1, 2));
        click(H(0, 0), Qt::RightButton);
        QCOMPARE(g.historySize(), 4);

        // Undo takes back one line in a two-player game.
        QTest::mouseClick(A::undo(*w), Qt::LeftButton);
        QCOMPARE(g.historySize(), 3);
        QCOMPARE(g.board().boxOwner(1, 1), 0);
        QCOMPARE(A::view(*w)->board().boxOwner(1, 1), 0);
        QCOMPARE(A::turn(*w)->text(), QString("Red's turn"));
        QCOMPARE(A::detail(*w)->text(), QString("Score: Blue 0 | Red 0"));

        // New game clears the board and the highlight.
        QTest::mouseClick(A::newGame(*w), Qt::LeftButton);
        QCOMPARE(g.historySize(), 0);
        QVERIFY(!A::view(*w)->hasLastEdge());
        QVERIFY(!A::undo(*w)->isEnabled());
        QCOMPARE(A::view(*w)->board().freeEdges().size(), 40);
    }

    void computerRepliesAndUndoTakesBackBoth()
    {
        setMode(VsComputer);
        DotsAndBoxesGame &g = A::game(*w);
        QCOMPARE(g.vsComputer(), 1);
        QCOMPARE(g.difficulty(), int(Medium));

        click(H(0, 0));
        QCOMPARE(g.historySize(), 1);
        // Red's turn until the timer fires: no input, no undo.
        QCOMPARE(A::turn(*w)->text(), QString("Red's turn"));
        QVERIFY(!A::view(*w)->isInteractive());
        QVERIFY(!A::undo(*w)->isEnabled());
        click(H(4, 3));
        QCOMPARE(g.historySize(), 1);

        QTRY_COMPARE(g.historySize(), 2);
        QCOMPARE(g.currentPlayer(), 1);
        QVERIFY(A::view(*w)->isInteractive());
        QVERIFY(A::undo(*w)->isEnabled());
        // Red's line is the highlighted one and gave no box a third side.
        QVERIFY(A::view(*w)->hasLastEdge());
        QCOMPARE(A::view(*w)->lastEdge(), g.lastEdge());
        QVERIFY(g.lastEdge() != H(0, 0));

        click(H(4, 3) == g.lastEdge() ? H(4, 2) : H(4, 3));
        QTRY_COMPARE(g.historySize(), 4);

        QTest::mouseClick(A::undo(*w), Qt::LeftButton);
        QCOMPARE(g.historySize(), 2);
        QCOMPARE(g.currentPlayer(), 1);
        QVERIFY(A::view(*w)->isInteractive());
        QCOMPARE(A::turn(*w)->text(), QString("Blue's turn"));
        // Nothing was scheduled: the person is to move.
        QTest::qWait(600);
        QCOMPARE(g.historySize(), 2);
    }

    void computerClosesABoxAndThePersonMovesNext()
    {
        setMode(VsComputer);
        DotsAndBoxesGame &g = A::game(*w);
        A::difficulty(*w)->setCurrentIndex(Easy);
        QCOMPARE(A::ai(*w).difficulty, int(Easy));

        // Two sides of box (0,0) drawn, then Blue gives it its third: even
        // Easy closes it.
        for (const Edge &e : {H(0, 0), H(4, 3), V(0, 0), V(3, 4)})
            QVERIFY(g.makeMove(e));
        A::refresh(*w);
        click(H(1, 0));
        QCOMPARE(g.historySize(), 5);
        QTRY_COMPARE(g.historySize(), 6);
        QCOMPARE(g.lastEdge(), V(0, 1));
        QCOMPARE(g.board().boxOwner(0, 0), 2);
        QCOMPARE(g.currentPlayer(), 1);
        QVERIFY(A::view(*w)->isInteractive());
        QCOMPARE(A::detail(*w)->text(), QString("Score: Blue 0 | Red 1"));
    }

    void newGameDropsThePendingReply()
    {
        setMode(VsComputer);
        DotsAndBoxesGame &g = A::game(*w);
        click(H(2, 2));
        QCOMPARE(g.historySize(), 1);
        QTest::mouseClick(A::newGame(*w), Qt::LeftButton);
        QCOMPARE(g.historySize(), 0);
        QTest::qWait(600);
        QCOMPARE(g.historySize(), 0);
        QCOMPARE(g.currentPlayer(), 1);
        QVERIFY(A::view(*w)->isInteractive());
    }

    void endOfGameMessage_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("French") << int(French);
        QTest::newRow("English") << int(English);
        QTest::newRow("Arabic") << int(Arabic);
    }

    void endOfGameMessage()
    {
        QFETCH(int, language);
        LanguageManager::instance()->setLanguage(Language(language));
        const QVector<Edge> lines = blueWinsNineSeven();
        for (int i = 0; i < lines.size() - 1; ++i)
            click(lines[i]);
        QCOMPARE(A::game(*w).historySize(), 39);

        MessageCatcher catcher;
        click(lines.last());
        QTRY_COMPARE(catcher.seen, 1);
        QCOMPARE(catcher.title, tr_("game_dotsandboxes"));
        QCOMPARE(catcher.text, QString("<h3>%1</h3><p>Score: Bleu 9 - Rouge 7</p>").arg(tr_("blue_won")));
        QCOMPARE(catcher.parent, w);
        QCOMPARE(catcher.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

        // The final position stays; no more input.
        QCOMPARE(A::game(*w).result(), int(BlueWon));
        QVERIFY(!A::view(*w)->isInteractive());
        QVERIFY(A::undo(*w)->isEnabled());
        QSignalSpy spy(A::view(*w), &DotsAndBoxesWidget::edgeClicked);
        click(H(0, 0));
        QCOMPARE(spy.count(), 0);
    }

    void fullGameAgainstTheComputer_data()
    {
        QTest::addColumn<int>("difficulty");
        QTest::newRow("easy") << int(Easy);
        QTest::newRow("medium") << int(Medium);
        QTest::newRow("expert") << int(Expert);
    }

    void fullGameAgainstTheComputer()
    {
        QFETCH(int, difficulty);
        A::difficulty(*w)->setCurrentIndex(difficulty);
        setMode(VsComputer);
        DotsAndBoxesGame &g = A::game(*w);
        QCOMPARE(A::ai(*w).difficulty, difficulty);

        // Most of the game straight through the engine, the end by clicks:
        // the person draws the first free line, and the 40th line, always
        // Red's, brings the message from the computer's move.
        for (int i = 0; i < 34; ++i)
            QVERIFY(g.makeMove(g.board().freeEdges().last()));
        A::refresh(*w);
        MessageCatcher catcher;
        while (!g.isGameOver()) {
            QVERIFY(A::view(*w)->isInteractive());
            const int before = g.historySize();
            click(g.board().freeEdges().first());
            QCOMPARE(g.historySize(), before + 1);
            QTRY_VERIFY(g.historySize() == before + 2);
        }
        QTRY_COMPARE(catcher.seen, 1);
        QCOMPARE(g.historySize(), 40);
        const QString key = g.result() == BlueWon ? "blue_won" : g.result() == RedWon ? "red_won" : "draw";
        QCOMPARE(catcher.text, QString("<h3>%1</h3><p>Score: Bleu %2 - Rouge %3</p>")
                                   .arg(tr_(key.toLatin1().constData()))
                                   .arg(g.score(1))
                                   .arg(g.score(2)));
        QCOMPARE(g.score(1) + g.score(2), 16);

        // Undo after the end goes back to the person's last turn.
        QVERIFY(A::undo(*w)->isEnabled());
        QTest::mouseClick(A::undo(*w), Qt::LeftButton);
        QCOMPARE(g.historySize(), 38);
        QCOMPARE(g.result(), int(InProgress));
        QCOMPARE(g.currentPlayer(), 1);
        QVERIFY(A::view(*w)->isInteractive());
    }
};

QTEST_MAIN(TestDotsAndBoxesFlow)
#include "tst_dotsandboxes_flow.moc"
