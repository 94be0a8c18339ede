/*
 * Drives the Dots and Boxes page of a real main window with clicks, keys and buttons, and checks
 * that game, board view and labels agree. Each test gets a fresh window in English; clicks go to
 * the view, while moves that only prepare a position go straight to the game and need A::refresh
 * before the window is used again. The computer's replies and the hints arrive later through the
 * event loop, so the tests wait for them with QTRY or qWaitFor. Where a late reply must not come,
 * they wait a fixed time and look again.
 */
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "app/languagemanager.h"
#include "boardkit/boardkit.h"
#include "dotsandboxestesthelpers.h"
#include "mainwindowaccess.h"
#include "resultcatcher.h"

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

// The window w belongs to one test function or data row: init makes it and cleanup deletes it. The
// language lives in a singleton instead and outlasts the window, which is why init sets it again.
class TestDotsAndBoxesFlow : public QObject
{
    Q_OBJECT

    MainWindow *w = nullptr;

    // Clicks halfway between the two dots a line joins: V(0,1) is hit midway between dots (0,1)
    // and (1,1). Nothing here checks that the line was drawn, so callers can also use it for
    // clicks that must be refused.
    void click(const Edge &e, Qt::MouseButton button = Qt::LeftButton)
    {
        DotsAndBoxesWidget *view = A::view(*w);
        const QPointF a = view->dotPosition(e.row, e.col);
        const QPointF b = e.orientation == Horizontal ? view->dotPosition(e.row, e.col + 1)
                                                      : view->dotPosition(e.row + 1, e.col);
        QTest::mouseClick(view, button, {}, ((a + b) / 2).toPoint());
    }

    void setMode(int mode) { A::mode(*w)->setCurrentIndex(mode); }

    // The person's computer-free choices for a seeded run: the first free
    // line each turn, with or without a hint asked before it.
    QVector<Edge> computerLines(bool hints)
    {
        // A window of its own, apart from w, so that both runs start from the same state. It dies
        // on return, and with it the game that g refers to.
        MainWindow window;
        A::restartOnModeChange(window);
        window.show();
        window.startDotsAndBoxes();
        A::difficulty(window)->setCurrentIndex(Medium);
        A::mode(window)->setCurrentIndex(VsComputer);
        DotsAndBoxesGame &g = A::game(window);
        QVector<Edge> lines;
        for (int turn = 0; turn < 8 && !g.isGameOver(); ++turn) {
            if (hints) {
                // The hint is awaited before the person's line is drawn, so that each search has
                // really finished and had its chance to disturb the computer. The ten seconds are
                // only a ceiling.
                A::masterOnNodes(window, 2000);
                A::hint(window);
                if (!QTest::qWaitFor([&] { return A::view(window)->hasHint(); }, 10000))
                    return {};
            }
            const int before = g.historySize();
            // Emits the view's signal directly, so that no mouse position matters. Two more lines
            // in the history mean the person's and the computer's, as the rule without extra turns
            // is in force.
            A::view(window)->edgeClicked(g.board().freeEdges().first());
            // A timeout returns an empty list, which the caller notices by its size. Eight turns
            // make 16 of the 40 lines, so the game cannot end first.
            if (!QTest::qWaitFor([&] { return g.historySize() == before + 2 || g.isGameOver(); }))
                return {};
            // The computer drew last, so this records its line and not the person's.
            lines << g.lastEdge();
        }
        return lines;
    }

private slots:
    void initTestCase()
    {
        // Runs once, before the first window exists.
        BoardKit::setAnimationsEnabled(false);
    }

    void init()
    {
        // Set before the window is built, since many tests compare labels with English text. A
        // preceding data row may have left French or Arabic behind.
        LanguageManager::instance()->setLanguage(English);
        w = new MainWindow;
        A::restartOnModeChange(*w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The page is opened only after the window is exposed, because clicks and keyboard focus
        // need a window that is really on screen.
        w->startDotsAndBoxes();
        QVERIFY(A::view(*w)->isVisible());
    }

    void cleanup()
    {
        delete w;
        w = nullptr;
    }

    void extraTurnRuleBetweenTwoPlayers()
    {
        DotsAndBoxesGame &g = A::game(*w);
        QCheckBox *rule = A::extraTurn(*w);
        QVERIFY(!rule->isChecked());
        QCOMPARE(rule->text(), QString("Extra turn for a completed box"));
        QCOMPARE(g.rules(), Rules::NoExtraTurn);
        // Done on an empty board, so the rule changes at once. The lines below then go Blue, Red,
        // Blue, which leaves the fourth side of box (0,0) to Red.
        rule->click();
        QCOMPARE(g.rules(), Rules::ExtraTurn);

        // The fourth side of a box keeps the turn.
        for (const Edge &e : {H(0, 0), H(1, 0), V(0, 0)})
            click(e);
        QCOMPARE(g.currentPlayer(), 2);
        click(V(0, 1));
        QCOMPARE(g.score(2), 1);
        QCOMPARE(g.currentPlayer(), 2);
        QCOMPARE(A::turn(*w)->text(), QString("Red's turn"));
        QCOMPARE(A::detail(*w)->text(), QString("Score: Blue 0 | Red 1"));
        // Between two players, one line at a time back.
        QTest::mouseClick(A::undo(*w), Qt::LeftButton);
        // Red stays on move after the undo: the line taken back was Red's own, and the turn had
        // not passed when it was drawn.
        QCOMPARE(g.historySize(), 3);
        QCOMPARE(g.currentPlayer(), 2);

        // Switching the rule in the middle of a game asks first; No keeps it.
        A::askBeforeRestart(*w);
        // No must come before Yes: it leaves the three lines in place, so there is still a game in
        // progress to ask about the second time. Yes empties the history.
        for (auto [answer, rules, history] :
             {std::tuple{QMessageBox::No, Rules::ExtraTurn, 3},
              std::tuple{QMessageBox::Yes, Rules::NoExtraTurn, 0}}) {
            // The answer is scheduled before the click because the modal question holds up
            // rule->click() until it is closed. The init capture is there since C++17 lambdas
            // cannot capture a structured binding by name.
            QTimer::singleShot(50, [answer = answer] {
                if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                    box->button(answer)->click();
            });
            rule->click();
            QCOMPARE(g.rules(), rules);
            // After No the box must be ticked again, although the click itself had cleared it;
            // otherwise it would show a rule the game does not follow.
            QCOMPARE(rule->isChecked(), rules == Rules::ExtraTurn);
            QCOMPARE(g.historySize(), history);
        }
        QCOMPARE(A::detail(*w)->text(), QString("Score: Blue 0 | Red 0"));
    }

    void computersTurnOfSeveralLinesIsUndoneAsOne()
    {
        // The rule is chosen before the mode, and the check on g.rules() shows that it survives
        // the change of opponent.
        A::extraTurn(*w)->click();
        setMode(VsComputer);
        DotsAndBoxesGame &g = A::game(*w);
        QCOMPARE(g.rules(), Rules::ExtraTurn);
        // Boxes (0,0) and (0,1) with their tops and bottoms drawn, Blue to move.
        for (const Edge &e : {H(0, 0), H(0, 1), H(1, 0), H(1, 1)})
            QVERIFY(g.makeMove(e));
        // The four lines went past the window, so the view has to be brought up to date before it
        // can take a click.
        A::refresh(*w);
        QCOMPARE(g.currentPlayer(), 1);

        // The middle line offers both: the computer takes them one line at a
        // time, then draws one more.
        click(V(0, 1));
        // Right after the click it is Red's turn, so this waits for the computer's whole turn and
        // not just its first line. The history then holds 4 prepared lines, 1 by the person and 3
        // by the computer: 8.
        QTRY_COMPARE(g.currentPlayer(), 1);
        QCOMPARE(g.score(2), 2);
        QCOMPARE(g.historySize(), 8);
        QTRY_VERIFY(A::view(*w)->isInteractive());

        // One Undo: the computer's three lines and the person's one.
        QTest::mouseClick(A::undo(*w), Qt::LeftButton);
        // 8 less the computer's 3 and the person's 1 leaves the 4 prepared lines, and both boxes
        // are empty again.
        QCOMPARE(g.historySize(), 4);
        QCOMPARE(g.currentPlayer(), 1);
        QCOMPARE(g.score(2), 0);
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

        // The fourth line is Red's, so box (1,1) goes to player 2. Without the extra turn Blue is
        // next even so. Game and view are asked separately, since a move could reach one and not
        // the other.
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
        // A 4 by 4 board has 5 rows of 4 horizontals and 4 rows of 5 verticals, 40 lines in all.
        QCOMPARE(A::view(*w)->board().freeEdges().size(), 40);
    }

    void computerRepliesAndUndoTakesBackBoth()
    {
        setMode(VsComputer);
        DotsAndBoxesGame &g = A::game(*w);
        QCOMPARE(g.vsComputer(), 1);
        QCOMPARE(g.difficulty(), int(Medium));

        click(H(0, 0));
        // Only the person's line is there when click returns; the reply waits for the event loop.
        QCOMPARE(g.historySize(), 1);
        // The computer's turn until the timer fires: no input, but Undo
        // would take the line back.
        QVERIFY(A::turn(*w)->text().startsWith(QString("The computer (Red) is thinking…")));
        QVERIFY(!A::view(*w)->isInteractive());
        QVERIFY(A::undo(*w)->isEnabled());
        // Would be a legal line on a free edge, so only the computer's pending turn can be the
        // reason it is refused.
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

        // The computer may have picked H(4,3) itself, and a click there would do nothing. One
        // substitute is enough, because only H(0,0) and that single reply are drawn so far.
        click(H(4, 3) == g.lastEdge() ? H(4, 2) : H(4, 3));
        QTRY_COMPARE(g.historySize(), 4);

        QTest::mouseClick(A::undo(*w), Qt::LeftButton);
        QCOMPARE(g.historySize(), 2);
        QCOMPARE(g.currentPlayer(), 1);
        QVERIFY(A::view(*w)->isInteractive());
        QCOMPARE(A::turn(*w)->text(), QString("You play Blue: your turn"));
        // Nothing was scheduled: the person is to move.
        QTest::qWait(600);
        // A reply wrongly scheduled by Undo would have made this 3. Its absence cannot be polled
        // for, hence the fixed wait.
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
        // Without the extra turn the box does not keep Red on move.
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
        // Pressed while the reply is still pending. If that reply survived, it would draw a line
        // on the new, empty board and the history would be 1 after the wait.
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
        // Changed after the window was built, so the texts must follow a switch of language in a
        // running window.
        LanguageManager::instance()->setLanguage(Language(language));
        const QVector<Edge> lines = blueWinsNineSeven();
        for (int i = 0; i < lines.size() - 1; ++i)
            click(lines[i]);
        QCOMPARE(A::game(*w).historySize(), 39);

        // Has to exist before the last click, which is what brings up the result.
        ResultCatcher catcher;
        click(lines.last());
        QTRY_COMPARE(catcher.seen, 1);
        QCOMPARE(catcher.title, tr_("game_dotsandboxes"));
        // Expected text comes from the same tr_ keys, so this checks how the message is put
        // together; scoreLineSpeaksTheInterfaceLanguage pins down the wording itself.
        QCOMPARE(catcher.text,
                 tr_("blue_won") + " — "
                     + tr_("reason_more_boxes")
                           .arg(tr_("score_pair").arg(tr_("blue"), "9", tr_("red"), "7")));
        // The banner keeps the result until undo or a new game.
        QCOMPARE(A::turn(*w)->text(), tr_("blue_won"));
        QVERIFY(catcher.bar->isVisible());
        QVERIFY(w->isAncestorOf(catcher.bar));
        // No swap is offered between two players, unlike after a game against the computer.
        QVERIFY(!catcher.swapOffered);

        // The final position stays; no more input.
        QCOMPARE(A::game(*w).result(), int(BlueWon));
        QVERIFY(!A::view(*w)->isInteractive());
        QVERIFY(A::undo(*w)->isEnabled());
        // Counts the signal itself, which is stricter than looking at the history: the finished
        // board must not even report the click.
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
        // 34 lines is an even number, so Blue is to move, and the 6 that remain make three rounds
        // of one line each. The loop relies on strict alternation and would not hold with the
        // extra turn.
        A::refresh(*w);
        ResultCatcher catcher;
        while (!g.isGameOver()) {
            QVERIFY(A::view(*w)->isInteractive());
            const int before = g.historySize();
            click(g.board().freeEdges().first());
            QCOMPARE(g.historySize(), before + 1);
            QTRY_VERIFY(g.historySize() == before + 2);
        }
        // Polled, since the last line comes from the computer and not from a click that the test
        // makes.
        QTRY_COMPARE(catcher.seen, 1);
        QCOMPARE(g.historySize(), 40);
        // The person plays Blue.
        const char *key = g.result() == BlueWon ? "result_you_won"
            : g.result() == RedWon             ? "result_you_lost"
                                               : "result_draw";
        const char *reason = g.result() == Draw ? "reason_equal" : "reason_more_boxes";
        QCOMPARE(catcher.text,
                 tr_(key) + " — "
                     + tr_(reason).arg(tr_("score_pair").arg(tr_("blue"), QString::number(g.score(1)),
                                                             tr_("red"), QString::number(g.score(2)))));
        QCOMPARE(A::turn(*w)->text(), tr_(key));
        QVERIFY(catcher.swapOffered);
        QCOMPARE(g.score(1) + g.score(2), 16);

        // Undo after the end goes back to the person's last turn.
        QVERIFY(A::undo(*w)->isEnabled());
        QTest::mouseClick(A::undo(*w), Qt::LeftButton);
        // Two lines back, from 40 to 38: the computer's last line and the person's before it. The
        // result goes back to InProgress with them.
        QCOMPARE(g.historySize(), 38);
        QCOMPARE(g.result(), int(InProgress));
        QCOMPARE(g.currentPlayer(), 1);
        QVERIFY(A::view(*w)->isInteractive());
        QCOMPARE(A::turn(*w)->text(), QString("You play Blue: your turn"));
    }

    void scoreLineSpeaksTheInterfaceLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("scoreLine");
        QTest::newRow("French") << int(French) << "Plus de carrés\u00a0: Bleu 9 – Rouge 7";
        QTest::newRow("English") << int(English) << "More boxes: Blue 9 – Red 7";
        QTest::newRow("Arabic") << int(Arabic)
                                << QString::fromUtf8("مربعات أكثر: الأزرق 9 – الأحمر 7");
    }

    void scoreLineSpeaksTheInterfaceLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, scoreLine);
        LanguageManager::instance()->setLanguage(Language(language));
        const QVector<Edge> lines = blueWinsNineSeven();
        ResultCatcher catcher;
        for (const Edge &e : lines)
            A::game(*w).makeMove(e);
        // All 40 lines were played past the window, and one is taken back to leave 39 with Red to
        // draw. The closing line then comes by a click, so the window itself announces the result.
        A::game(*w).undo();
        A::refresh(*w);
        click(lines.last());
        QTRY_COMPARE(catcher.seen, 1);
        // Only the end is compared, as the winner is named in front of it. The French text needs
        // its no-break space before the colon.
        QVERIFY2(catcher.text.endsWith(scoreLine), qPrintable(catcher.text));
    }

    void keyboardAlonePlaysALine()
    {
        DotsAndBoxesWidget *view = A::view(*w);
        view->setFocus();
        QVERIFY(view->hasFocus());
        QCOMPARE(view->cursorEdge(), H(0, 0));
        // Right and then Down lead from H(0,0) to V(0,1), so the arrows cross from horizontal to
        // vertical lines. Return draws there, and Space does the same one line to the left.
        QTest::keyClick(view, Qt::Key_Right);
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(A::game(*w).historySize(), 1);
        QVERIFY(A::game(*w).board().isEdgeTaken(Vertical, 0, 1));
        QCOMPARE(A::turn(*w)->text(), QString("Red's turn"));
        QTest::keyClick(view, Qt::Key_Left);
        QTest::keyClick(view, Qt::Key_Space);
        QCOMPARE(A::game(*w).historySize(), 2);
        QVERIFY(A::game(*w).board().isEdgeTaken(Vertical, 0, 0));
    }

    void keysRefusedOnTheComputersTurn()
    {
        setMode(VsComputer);
        DotsAndBoxesWidget *view = A::view(*w);
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(A::game(*w).historySize(), 1);
        // Moves on first, because Return on the line just drawn could add nothing whoever's turn
        // it was. The history may grow to 2 only through the computer's reply.
        QTest::keyClick(view, Qt::Key_Right);
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(A::game(*w).historySize(), 1);
        QTRY_COMPARE(A::game(*w).historySize(), 2);
    }

    void accessibleNameDescriptionAndCursor_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("turn");
        QTest::addColumn<QString>("cursor");
        QTest::newRow("English") << int(English) << "Dots and Boxes" << "Blue's turn"
                                 << "horizontal line between row 2 dots 3 and 4: not drawn";
        QTest::newRow("Arabic") << int(Arabic) << QString::fromUtf8("النقاط والمربعات")
                                << QString::fromUtf8("دور الأزرق")
                                << QString::fromUtf8("الخط الأفقي في الصف 2 بين النقطتين 3 و4: غير مرسوم");
    }

    void accessibleNameDescriptionAndCursor()
    {
        QFETCH(int, language);
        QFETCH(QString, name);
        QFETCH(QString, turn);
        QFETCH(QString, cursor);
        LanguageManager::instance()->setLanguage(Language(language));
        DotsAndBoxesWidget *view = A::view(*w);
        // Edges count from 0 and the spoken text from 1: H(1,2) is row 2, between dots 3 and 4.
        view->setCursorEdge(H(1, 2));
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(view);
        QVERIFY(face);
        QCOMPARE(face->text(QAccessible::Name), name);
        QVERIFY2(face->text(QAccessible::Description).startsWith(turn),
                 qPrintable(face->text(QAccessible::Description)));
        // The description carries the score as well as the turn, so the label's own text is looked
        // for in it.
        QVERIFY(face->text(QAccessible::Description).contains(A::detail(*w)->text()));
        QCOMPARE(face->text(QAccessible::Value), cursor);
        // The board's tooltip tells of the hint key.
        QVERIFY(view->toolTip().contains("Ctrl+H"));
    }

    void clickAtALineCentrePlaysItAtEverySize_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("850 x 640") << QSize(850, 640);
        QTest::newRow("1050 x 750") << QSize(1050, 750);
        QTest::newRow("1900 x 1040") << QSize(1900, 1040);
    }

    void clickAtALineCentrePlaysItAtEverySize()
    {
        QFETCH(QSize, window);
        w->resize(window);
        // The window system may apply a new size later, and click computes its point from the
        // layout of that moment.
        QTRY_COMPARE(w->size(), window);
        DotsAndBoxesWidget *view = A::view(*w);
        click(V(2, 3));
        QVERIFY(A::game(*w).board().isEdgeTaken(Vertical, 2, 3));
        QCOMPARE(A::game(*w).historySize(), 1);
        // The framed board fills most of its room.
        const QWidget *room = view->parentWidget();
        // The share of the room is tested only in the largest window, and the preferred size only
        // in the middle one; the smallest just has to take the click.
        const qreal frameSide = view->boardRect().width() + 32;
        if (window == QSize(1900, 1040))
            QVERIFY(frameSide >= 0.8 * std::min(room->width(), room->height()));
        if (window == QSize(1050, 750))
            QCOMPARE(view->size(), view->sizeHint());
    }

    void hintMarksTheExpertsLineAndChangesNothing()
    {
        DotsAndBoxesGame &g = A::game(*w);
        for (const Edge &e : {H(0, 0), V(0, 0), H(1, 0), H(3, 3)})
            QVERIFY(g.makeMove(e));
        A::refresh(*w);
        // Taken before any search, so that the later comparison shows a hint leaves the game as it
        // was.
        const DotsAndBoxesTest::GameState before = DotsAndBoxesTest::stateOf(g);
        // A budget of nodes instead of time lets the separate search below reach the same line as
        // the window's, however fast the machine is. Both must start from the same position and
        // limits.
        A::masterOnNodes(*w, 3000);
        const auto answer = DotsAndBoxesMaster().search(g, A::masterLimits(*w));
        QVERIFY(answer.found && answer.move.found);
        const DotsAndBoxesMoveChoice expected = answer.move;

        A::view(*w)->setFocus();
        QTest::keyClick(A::view(*w), Qt::Key_H, Qt::ControlModifier);
        // The answer comes after the key press returns, so it is polled for.
        QTRY_VERIFY(A::view(*w)->hasHint());
        QCOMPARE(A::view(*w)->hintEdge(), expected.edge);
        QVERIFY(DotsAndBoxesTest::stateOf(g) == before);

        // Gone with the next line, and with undo and new game.
        click(H(4, 0));
        QVERIFY(!A::view(*w)->hasHint());
        A::hint(*w);
        QTRY_VERIFY(A::view(*w)->hasHint());
        QTest::mouseClick(A::undo(*w), Qt::LeftButton);
        QVERIFY(!A::view(*w)->hasHint());
        // Here New game follows without waiting for the answer, unlike the undo case above.
        A::hint(*w);
        QTest::mouseClick(A::newGame(*w), Qt::LeftButton);
        QVERIFY(!A::view(*w)->hasHint());
    }

    void noHintOnTheComputersTurnOrAfterTheEnd()
    {
        setMode(VsComputer);
        click(H(0, 0));
        // The click has left Red to move and the reply is still pending, which is the moment a
        // hint must be refused.
        A::hint(*w);
        QVERIFY(!A::view(*w)->hasHint());
        QTRY_COMPARE(A::game(*w).historySize(), 2);

        // The full list of lines needs an empty board, and changing the mode starts a new game.
        // The results of makeMove are not looked at; isGameOver below confirms that the game ran
        // to its end.
        setMode(TwoPlayers);
        ResultCatcher catcher;
        for (const Edge &e : blueWinsNineSeven())
            A::game(*w).makeMove(e);
        A::refresh(*w);
        QVERIFY(A::game(*w).isGameOver());
        A::hint(*w);
        QVERIFY(!A::view(*w)->hasHint());
    }

    void hintsLeaveTheComputersChoicesAlone()
    {
        const QVector<Edge> without = computerLines(false);
        const QVector<Edge> with = computerLines(true);
        // Two runs that both timed out would return equal empty lists, so the size is checked
        // before the comparison.
        QCOMPARE(without.size(), 8);
        QCOMPARE(with, without);
    }
};

// Widgets need a full QApplication, which this macro creates, and not the guiless one.
QTEST_MAIN(TestDotsAndBoxesFlow)
#include "tst_dotsandboxes_flow.moc"
