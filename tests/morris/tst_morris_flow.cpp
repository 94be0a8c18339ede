/*
 * Plays Morris through the real main window, with mouse clicks, keys and buttons, and checks the
 * engine, the board widget and the banner texts against each other. A fresh window is made for
 * each test, and positions deep in a game are loaded straight into the engine and then shown by a
 * refresh. A click acts before it returns, while the computer's reply, the hints and the result
 * message arrive later through the event loop. That is why some checks follow a click directly and
 * others wait with QTRY macros.
 */
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "app/languagemanager.h"
#include "boardkit/boardkit.h"
#include "mainwindowaccess.h"
#include "resultcatcher.h"
#include "morristesthelpers.h"

using namespace Melvara;
using namespace Melvara::Morris;
using MorrisTest::parseBoard;

using A = MainWindowTestAccess::Morris;

class TestMorrisFlow : public QObject
{
    Q_OBJECT

private:
    // Owned by the test: init creates it and cleanup deletes it, so no game carries over to the
    // next test.
    MainWindow *w = nullptr;

    // This is the window's own game, not a copy, so changes made through it bypass the window and
    // need a refresh to become visible.
    MorrisGame &game() { return A::game(*w); }
    // Sends a mouse event to the widget at the point's drawn position, so a click passes through
    // the same hit testing and turn checks as a person's.
    void click(int point)
    {
        MorrisWidget *v = A::view(*w);
        QTest::mouseClick(v, Qt::LeftButton, Qt::NoModifier, v->pointPos(point).toPoint());
    }
    // The mode doubles as the combo box index, so the items must stay in the order of the mode
    // values.
    void setMode(int mode) { A::mode(*w)->setCurrentIndex(mode); }
    // Replaces the running game's position, as if play had led there.
    void loadPosition(const char *board, int player, int whiteInHand, int blackInHand)
    {
        // QVERIFY leaves just this helper: on failure the calling test is marked as failed but
        // carries on with the old position.
        QVERIFY(game().setPosition(parseBoard(board), player, whiteInHand, blackInHand));
        A::refresh(*w);
    }

    // The computer's actions over a few turns of a seeded run in which the
    // person plays its first legal placement, asking for hints or not.
    QStringList computerActions(bool hints)
    {
        // The generators are shared between computer players, so without a restart the second run
        // would continue the first one's random sequence and the two could not be compared.
        MorrisAI::restartSharedGenerators();
        // A separate window from w, destroyed when the run ends, so both runs start alike.
        MainWindow window;
        A::restartOnModeChange(window);
        window.show();
        window.startMorris();
        A::difficulty(window)->setCurrentIndex(Medium);
        A::mode(window)->setCurrentIndex(VsComputer);
        MorrisGame &g = A::game(window);
        // Past the preferred points, so both players draw random numbers.
        if (!g.setPosition(parseBoard("WBWBWBWB|BW.BWB.W|W...B..."), 1, 1, 1))
            return {};
        A::refresh(window);
        QStringList seen;
        // Failures and timeouts return an empty list. The caller expects three entries, so two
        // failed runs cannot pass as equal.
        for (int turn = 0; turn < 3 && g.winner() == 0; ++turn) {
            if (hints) {
                // The hint search is bounded by nodes, not time, so the amount of work does not
                // depend on the speed of the machine.
                A::masterOnNodes(window, 2000);
                A::hint(window);
                if (!QTest::qWaitFor([&] { return A::view(window)->hasHint(); }, 10000))
                    return {};
            }
            // The person's choice is fixed as the first legal one, which leaves the computer as
            // the sole source of variation between runs.
            if (g.mustRemove())
                A::view(window)->captureRequested(removablePieces(g.board(), 2).front());
            else if (g.phase(1) == Placing)
                A::view(window)->pointClicked(emptyPoints(g.board()).front());
            else if (!legalMoves(g.board(), 1, g.phase(1) == Flying).empty()) {
                const MorrisMove m = legalMoves(g.board(), 1, g.phase(1) == Flying).front();
                A::view(window)->moveRequested(m.first, m.second);
            }
            // If the person closes a mill, the turn stays with player 1 and this wait ends at
            // once; the capture then takes up the next pass of the loop.
            if (!QTest::qWaitFor([&] { return g.currentPlayer() == 1 || g.winner() != 0; }))
                return {};
            // An entry such as "-1>18/3" holds the last move and the white pieces left, so a
            // different capture by the computer shows up through the count or later moves.
            seen << QString::number(g.lastMove().first) + ">" + QString::number(g.lastMove().second)
                        + "/" + QString::number(g.countPieces(1));
        }
        return seen;
    }

private slots:
    void initTestCase()
    {
        // Set once for the whole run, so checks made right after a click see the final board and
        // not a step of an animation.
        BoardKit::setAnimationsEnabled(false);
    }
    void init()
    {
        // The texts compared in most tests are English, and an earlier test may have left French
        // or Arabic set.
        LanguageManager::instance()->setLanguage(English);
        w = new MainWindow;
        A::restartOnModeChange(*w);
        w->resize(900, 800);
        w->show();
        // Focus and mouse tests need a window that is really on screen; showing it is not
        // immediate.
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
    void computersMoveAndCaptureMarked();
    void keyboardAlonePlaysAMove();
    void keysRefusedOnTheComputersTurn();
    void accessibleNameDescriptionAndCursor_data();
    void accessibleNameDescriptionAndCursor();
    void clickAtAPointPlaysItAtEverySize_data();
    void clickAtAPointPlaysItAtEverySize();
    void hintMarksTheExpertsMoveAndChangesNothing();
    void noHintOnTheComputersTurnOrAfterTheEnd();
    void hintsLeaveTheComputersChoicesAlone();
    void hintAskedBeforeACaptureNeverLands();
    void drawShownInTwoLanguages_data();
    void drawShownInTwoLanguages();
};

void TestMorrisFlow::twoPlayersPlaceMillAndCapture()
{
    QCOMPARE(A::turn(*w)->text(), QStringLiteral("White's turn"));
    QCOMPARE(A::detail(*w)->text(), QStringLiteral("Phase 1: Placing pieces (9 left)"));
    // Undo follows the history, which is empty before the first placement.
    QVERIFY(!A::undo(*w)->isEnabled());

    for (int p : {0, 8, 1, 16})
        click(p);
    QCOMPARE(A::turn(*w)->text(), QStringLiteral("White's turn"));
    // The number is the hand of the side to move: two of White's nine pieces are down.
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
    // Black's hand again shows 7, although White, with three placed, is down to 6.
    QCOMPARE(A::detail(*w)->text(), QStringLiteral("Phase 1: Placing pieces (7 left)"));

    // One undo takes back the mill and its capture.
    QTest::mouseClick(A::undo(*w), Qt::LeftButton);
    // The captured 16 is back and 2 is empty, as a mill and its capture form one history entry.
    QCOMPARE(game().board(), parseBoard("WW......|B.......|B......."));
    QCOMPARE(game().currentPlayer(), 1);
    QCOMPARE(A::turn(*w)->text(), QStringLiteral("White's turn"));
}

void TestMorrisFlow::movingAndFlyingPhasesInBanner()
{
    // Both sides have four pieces and empty hands, so they slide until the capture brings Black
    // down to three.
    loadPosition("WW.W...W|BB.B....|B.......", 1, 0, 0);
    QCOMPARE(A::detail(*w)->text(), QStringLiteral("Phase 2: Moving pieces"));
    click(3);
    click(2);  // 3 -> 2 closes 0-1-2
    QVERIFY(game().mustRemove());
    QCOMPARE(game().lastMove(), MorrisMove(3, 2));
    click(8);
    QCOMPARE(game().countPieces(2), 3);
    QCOMPARE(A::turn(*w)->text(), QStringLiteral("Black's turn"));
    // The phase shown belongs to the side to move: Black flies while White, with four pieces,
    // still slides.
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
    // The click has already been handled, but the reply is only scheduled, so the state in between
    // can be examined before the event loop runs again.
    QCOMPARE(game().currentPlayer(), 2);
    // While the computer is to move the board takes no input; Undo would
    // take the placement back.
    QVERIFY(!A::view(*w)->isInteractive());
    QVERIFY(A::undo(*w)->isEnabled());
    // 5 is empty and would be a legal placement; it is ignored because it is not the person's
    // turn.
    click(5);
    QCOMPARE(game().pieceAt(5), 0);
    QCOMPARE(game().countPieces(1), 1);

    QTRY_COMPARE(game().currentPlayer(), 1);
    QCOMPARE(game().pieceAt(9), 2);  // the computer's opening point
    QCOMPARE(A::view(*w)->boardShown()[9], 2);
    QVERIFY(A::undo(*w)->isEnabled());

    click(3);
    QTRY_COMPARE(game().currentPlayer(), 1);
    // Two placements by the person and two by the computer. One press of Undo removes the last
    // pair and returns to the person's turn.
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
    // The turn has not passed, so no reply may start. Waiting gives a wrongly scheduled move time
    // to show itself.
    QTest::qWait(600);
    QCOMPARE(game().countPieces(2), 2);  // the computer has not moved
    click(8);
    QCOMPARE(game().currentPlayer(), 2);
    QTRY_COMPARE(game().currentPlayer(), 1);
    // Black loses 8 and places one piece, so it has two again, and its hand drops from 7 to 6.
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
    // Placement and capture are one action for the computer: once the turn is back with White, no
    // removal may be left open.
    QTRY_COMPARE(game().currentPlayer(), 1);
    QCOMPARE(game().pieceAt(18), 2);
    QVERIFY(!game().mustRemove());
    QCOMPARE(game().countPieces(1), 3);
    // The capture does not replace the last move, which still names the placement on 18.
    QCOMPARE(game().lastMove(), MorrisMove(-1, 18));

    // The banner says the computer's mill as it says the person's, in every
    // language, and the board marks that mill beside the taken piece.
    MorrisWidget *v = A::view(*w);
    const int taken = v->capturedPoint();
    // pieceAt also gives 0 for a point off the board, so the check of the name below is what shows
    // that a white piece was really taken.
    QCOMPARE(game().pieceAt(taken), 0);
    const QString name = MorrisWidget::pointName(taken);
    QVERIFY(QStringList({"a7", "g4", "e3", "f2"}).contains(name));
    QCOMPARE(A::turn(*w)->text(), QStringLiteral("Black closes a mill and takes the piece on ") + name);
    QCOMPARE(v->capturingMill(), (Mill{16, 17, 18}));
    LanguageManager::instance()->setLanguage(French);
    // The banner is read straight after the switch, with no refresh and no new move, so it must
    // rebuild its text from the recorded capture.
    QCOMPARE(A::turn(*w)->text(), QStringLiteral("Les Noirs ferment un moulin et prennent le pion en ") + name);
    LanguageManager::instance()->setLanguage(Arabic);
    QCOMPARE(A::turn(*w)->text(), QStringLiteral("الأسود يُغلق طاحونة ويأخذ القطعة في ") + name);
    LanguageManager::instance()->setLanguage(English);

    // Both go with the person's next placement.
    click(emptyPoints(game().board()).back());
    QCOMPARE(v->capturingMill(), MorrisWidget::NoMill);
    QTRY_COMPARE(game().currentPlayer(), 1);
    // The computer may take another piece in its reply, and the banner would then announce that
    // capture instead, so the plain text is expected only without one.
    if (v->capturedPoint() < 0)
        QCOMPARE(A::turn(*w)->text(), QStringLiteral("You play White: your turn"));
}

void TestMorrisFlow::endOfGameMessage()
{
    loadPosition("WW.W....|.B.B....|....B..W", 1, 0, 0);
    click(3);
    click(2);
    // The catcher must exist before the click that ends the game, or the result message could
    // appear before anything is there to collect it.
    ResultCatcher catcher;
    click(11);
    QTRY_COMPARE(catcher.texts.size(), 1);
    // Title and text are joined so that one comparison covers both.
    QCOMPARE(catcher.titles.first() + "|" + catcher.texts.first(),
             QStringLiteral("Nine Men's Morris|White wins! — The loser has fewer than three pieces"));
    QCOMPARE(game().winner(), 1);
    QVERIFY(!A::view(*w)->isInteractive());
    // The banner keeps the result until undo or a new game.
    QCOMPARE(A::turn(*w)->text(), QStringLiteral("White wins!"));
    // Undo stays open after the end of a game.
    QVERIFY(A::undo(*w)->isEnabled());
    // A click on White's own piece after the end must neither move it nor start a selection.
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
    // White holds 0, 2 and 4, so 1 would close 0-1-2 and 3 would close 2-3-4. Whichever the
    // computer left empty is the winning point.
    const int closing = game().pieceAt(1) == 0 ? 1 : 3;
    QCOMPARE(game().pieceAt(closing), 0);
    const MorrisBoard afterReply = game().board();

    click(closing);
    QVERIFY(game().mustRemove());
    ResultCatcher catcher;
    // Black has three pieces and an empty hand, so any legal capture brings it to two and ends the
    // game.
    click(removablePieces(game().board(), 2).front());
    QTRY_COMPARE(catcher.texts.size(), 1);
    QCOMPARE(catcher.titles.first() + "|" + catcher.texts.first(),
             QStringLiteral("Nine Men's Morris|You won! — The loser has fewer than three pieces"));
    QCOMPARE(game().winner(), 1);

    // Undo takes back White's whole last turn (the move and its capture):
    // White is to move again, after Black's reply, which stays.
    QTest::mouseClick(A::undo(*w), Qt::LeftButton);
    QCOMPARE(game().winner(), 0);
    QCOMPARE(game().currentPlayer(), 1);
    QCOMPARE(game().board(), afterReply);
    QVERIFY(game().board() != beforeReply);
    // Three entries become two: the closing placement with its capture goes, the computer's reply
    // remains. The person's turn was the last one, so a single step is enough.
    QCOMPARE(game().historySize(), 2);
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
    // White's 3, the reply on 9 and White's 2: the pending capture has no entry of its own.
    QCOMPARE(game().historySize(), 3);
    QVERIFY(A::undo(*w)->isEnabled());

    // One turn back: the mill-making move only; the computer's reply stays.
    QTest::mouseClick(A::undo(*w), Qt::LeftButton);
    QVERIFY(!game().mustRemove());
    QCOMPARE(game().currentPlayer(), 1);
    QCOMPARE(game().board(), parseBoard("WW.W....|BB......|B......."));
    // The button takes back one entry here, while the engine's own undo against the computer drops
    // two and would leave Black to move.
    QCOMPARE(game().historySize(), 2);
    QVERIFY(A::view(*w)->isInteractive());
    // The wait outlasts the computer's delay, so a reply scheduled by mistake after the undo would
    // be seen.
    QTest::qWait(ComputerMoveDelayMs + 200);
    QCOMPARE(game().historySize(), 2);
}

void TestMorrisFlow::newGameDropsPendingComputerMove()
{
    setMode(VsComputer);
    click(0);
    QCOMPARE(game().currentPlayer(), 2);
    QTest::mouseClick(A::newGame(*w), Qt::LeftButton);
    // The reply to the first placement was already scheduled when the new game began; left alive,
    // it would put a piece on the fresh board.
    QTest::qWait(600);
    QCOMPARE(game().board(), MorrisBoard{});
    QCOMPARE(game().currentPlayer(), 1);
    QVERIFY(game().historyEmpty());
}

// White shuffles 16-17 and Black 20-21: the 100th ply without a mill, or the
// third time round, ends the game as a draw that says why.
void TestMorrisFlow::drawShownInTwoLanguages_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("quiet");  // plies without a mill set up
    QTest::addColumn<int>("played"); // plies of the cycle played before the last
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("result");
    // Plies are shown as moves of two plies each, rounded down: 99 plies read as 49 of 50. The
    // next quiet ply is the hundredth and draws.
    QTest::newRow("en no progress") << int(English) << 99 << 0
                                    << QStringLiteral("Phase 2: Moving pieces | Moves without progress: 49/50")
                                    << QStringLiteral("Draw — 50 moves without a mill");
    // The French texts have a non-breaking space before the colon, written as an escape because it
    // cannot be told from a plain space on screen.
    QTest::newRow("fr no progress")
        << int(French) << 99 << 0
        << QStringLiteral("Phase 2\u00a0: Déplacement des pions | Coups sans progrès\u00a0: 49/50")
        << QStringLiteral("Match nul — 50 coups sans moulin");
    // Seven plies of the four-ply cycle are played first; the eighth brings the start back for the
    // third time. At so low a count the banner leaves out the progress figure.
    QTest::newRow("en repetition") << int(English) << 0 << 7 << QStringLiteral("Phase 2: Moving pieces")
                                   << QStringLiteral("Draw — Threefold repetition");
    QTest::newRow("fr repetition") << int(French) << 0 << 7
                                   << QStringLiteral("Phase 2\u00a0: Déplacement des pions")
                                   << QStringLiteral("Match nul — Même position trois fois");
}

void TestMorrisFlow::drawShownInTwoLanguages()
{
    QFETCH(int, language);
    QFETCH(int, quiet);
    QFETCH(int, played);
    QFETCH(QString, detail);
    QFETCH(QString, result);
    LanguageManager::instance()->setLanguage(Language(language));
    // Set directly on the game, because loadPosition has no argument for the quiet plies.
    QVERIFY(game().setPosition(parseBoard("W.B.W.B.|..W.B...|W...B..."), 1, 0, 0, quiet));
    const MorrisMove cycle[4] = {{16, 17}, {20, 21}, {17, 16}, {21, 20}};
    for (int ply = 0; ply < played; ++ply)
        QVERIFY(game().movePiece(cycle[ply % 4].first, cycle[ply % 4].second));
    A::refresh(*w);
    QCOMPARE(A::detail(*w)->text(), detail);
    // Kept as shown, so the check after undo works in both languages without another column.
    const QString turn = A::turn(*w)->text();

    ResultCatcher catcher;
    const MorrisMove last = cycle[played % 4];
    // With nothing played this is the first move of the cycle, 16 to 17; after seven plies it is
    // the fourth, 21 to 20.
    click(last.first);
    click(last.second);
    QTRY_COMPARE(catcher.texts.size(), 1);
    QCOMPARE(catcher.texts.first(), result);
    QVERIFY(game().isDrawn());
    QCOMPARE(game().winner(), 0);
    // The banner carries just the part before the dash, while the message box also gives the
    // reason.
    QCOMPARE(A::turn(*w)->text(), result.section(QStringLiteral(" — "), 0, 0));
    QVERIFY(!A::view(*w)->isInteractive());

    // Undo stays open after the end, and gives the game back as it was.
    QVERIFY(A::undo(*w)->isEnabled());
    QTest::mouseClick(A::undo(*w), Qt::LeftButton);
    QVERIFY(!game().isOver());
    // Undo must restore the count as well as the board: 99 or 7, according to the row.
    QCOMPARE(game().pliesWithoutProgress(), quiet + played);
    QCOMPARE(A::turn(*w)->text(), turn);
    QCOMPARE(A::detail(*w)->text(), detail);
    QVERIFY(A::view(*w)->isInteractive());
}

// A QApplication is needed for widgets. The test functions defined further down are still part of
// the run, since the generated code needs no more than the class declaration.
QTEST_MAIN(TestMorrisFlow)
#include "tst_morris_flow.moc"

void TestMorrisFlow::computersMoveAndCaptureMarked()
{
    setMode(VsComputer);
    A::difficulty(*w)->setCurrentIndex(Easy);
    // Black closes 16-17-18 and takes one of White's free pieces.
    loadPosition("W..W....|........|BB..W...", 1, 6, 7);
    click(12);
    QTRY_COMPARE(game().currentPlayer(), 1);
    MorrisWidget *v = A::view(*w);
    QCOMPARE(v->lastMoveShown(), MorrisMove(-1, 18));
    const int taken = v->capturedPoint();
    // White's 0, 3 and 20 and the new 12 stand in no mill, so Easy may take any of the four.
    QVERIFY(taken == 0 || taken == 3 || taken == 20 || taken == 12);
    QCOMPARE(game().pieceAt(taken), 0);
    // The mark goes with the person's next placement.
    click(emptyPoints(game().board()).back());
    // Checked before the event loop runs again, so the mark is cleared by the person's placement
    // and not by the computer's reply.
    QCOMPARE(v->capturedPoint(), -1);
}

void TestMorrisFlow::keyboardAlonePlaysAMove()
{
    MorrisWidget *v = A::view(*w);
    v->setFocus();
    QVERIFY(v->hasFocus());
    QCOMPARE(v->cursorPoint(), 0);
    // The cursor goes from 0 to 1 along the top side, and Return places White's piece there.
    QTest::keyClick(v, Qt::Key_Right);
    QTest::keyClick(v, Qt::Key_Return);
    QCOMPARE(game().historySize(), 1);
    QCOMPARE(game().pieceAt(1), 1);
    // Down leads inward from 1 to 9, the midpoint of the middle square's top side. Space plays
    // just as Return does, here for Black.
    QTest::keyClick(v, Qt::Key_Down);
    QTest::keyClick(v, Qt::Key_Space);
    QCOMPARE(game().historySize(), 2);
    QCOMPARE(game().pieceAt(9), 2);
}

void TestMorrisFlow::keysRefusedOnTheComputersTurn()
{
    setMode(VsComputer);
    MorrisWidget *v = A::view(*w);
    v->setFocus();
    QTest::keyClick(v, Qt::Key_Return);
    QCOMPARE(game().historySize(), 1);
    // If these keys were accepted, a second piece would land on 1 in the computer's name. The
    // count stays at 1 until the real reply makes it 2.
    QTest::keyClick(v, Qt::Key_Right);
    QTest::keyClick(v, Qt::Key_Return);
    QCOMPARE(game().historySize(), 1);
    QTRY_COMPARE(game().historySize(), 2);
}

void TestMorrisFlow::accessibleNameDescriptionAndCursor_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("turn");
    QTest::addColumn<QString>("cursor");
    QTest::newRow("English") << int(English) << "Nine Men's Morris" << "White's turn"
                             << "middle square, middle of the right side: empty, legal";
    QTest::newRow("Arabic") << int(Arabic) << QString::fromUtf8("لعبة الطاحونة (الموريس)")
                            << QString::fromUtf8("دور الأبيض")
                            << QString::fromUtf8("المربع الأوسط, منتصف الضلع الأيمن: فارغة, مسموح");
}

void TestMorrisFlow::accessibleNameDescriptionAndCursor()
{
    QFETCH(int, language);
    QFETCH(QString, name);
    QFETCH(QString, turn);
    QFETCH(QString, cursor);
    LanguageManager::instance()->setLanguage(Language(language));
    MorrisWidget *v = A::view(*w);
    // 11 is 8 + 3: the second group is the middle square, and its fourth point is the middle of
    // the right side.
    v->setCursorPoint(11);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(v);
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Name), name);
    // Name, description and value are separate for a screen reader: the game, the turn with the
    // phase line, and the point under the cursor.
    QVERIFY2(face->text(QAccessible::Description).startsWith(turn),
             qPrintable(face->text(QAccessible::Description)));
    QVERIFY(face->text(QAccessible::Description).contains(A::detail(*w)->text()));
    QCOMPARE(face->text(QAccessible::Value), cursor);
    // The shortcut must be named in the tooltip whatever the language.
    QVERIFY(v->toolTip().contains("Ctrl+H"));
}

void TestMorrisFlow::clickAtAPointPlaysItAtEverySize_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("850 x 640") << QSize(850, 640);
    QTest::newRow("1050 x 750") << QSize(1050, 750);
    QTest::newRow("1900 x 1040") << QSize(1900, 1040);
}

void TestMorrisFlow::clickAtAPointPlaysItAtEverySize()
{
    QFETCH(QSize, window);
    w->resize(window);
    // The window system may apply a resize later, and clicking before that would use the old point
    // positions.
    QTRY_COMPARE(w->size(), window);
    MorrisWidget *v = A::view(*w);
    click(19);
    QCOMPARE(game().pieceAt(19), 1);
    QCOMPARE(game().historySize(), 1);
    if (window == QSize(1050, 750))
        QCOMPARE(v->size(), v->sizeHint());
    if (window == QSize(1900, 1040)) {
        // The panel fills most of its room (the room under a banner as tall
        // as the tallest game's, which holds two lines of Quoridor text).
        const QWidget *room = v->parentWidget();
        // Points 0 and 2 are the top corners of the outer square, so their distance is the width
        // of the drawn board.
        const double panel = v->pointPos(2).x() - v->pointPos(0).x();
        QVERIFY2(panel >= 0.75 * std::min(room->width(), room->height()),
                 qPrintable(QStringLiteral("panel %1 in a room of %2 x %3")
                                .arg(panel)
                                .arg(room->width())
                                .arg(room->height())));
    }
}

void TestMorrisFlow::hintMarksTheExpertsMoveAndChangesNothing()
{
    // Moving phase, White to move: Black threatens 8-9-10 by sliding 17 to 9?
    // No: White itself can close 0-1-2 by sliding 3 to 2, and the Expert does.
    loadPosition("WW.W..B.|B.B.....|.B..W..B", 1, 0, 0);
    const MorrisBoard board = game().board();
    const int history = game().historySize();
    A::masterOnNodes(*w, 3000);
    // A separate search over the same game with the window's limits gives the move that the hint
    // has to match.
    const auto answer = MorrisMaster().search(game(), A::masterLimits(*w));
    QVERIFY(answer.found);
    // Closing 0-1-2 by sliding 3 to 2 is the move to play.
    const MorrisMove expected(answer.move.from, answer.move.to);
    QCOMPARE(expected, MorrisMove(3, 2));

    MorrisWidget *v = A::view(*w);
    v->setFocus();
    QTest::keyClick(v, Qt::Key_H, Qt::ControlModifier);
    // The hint arrives after the key press has returned, so it is awaited.
    QTRY_VERIFY(v->hasHint());
    QCOMPARE(v->hintKind(), MorrisWidget::HintMove);
    QCOMPARE(v->hintMove(), expected);
    // The hint search must leave the played game alone: same board, same history, same side to
    // move.
    QCOMPARE(game().board(), board);
    QCOMPARE(game().historySize(), history);
    QCOMPARE(game().currentPlayer(), 1);

    // Gone with the next move, and with undo and new game.
    click(3);
    click(2);
    QVERIFY(game().mustRemove());
    QVERIFY(!v->hasHint());
    // With a capture due, a hint names a piece to take instead of a move. It then goes with the
    // undo, and the next one goes with the new game.
    A::hint(*w);
    QTRY_VERIFY(v->hasHint());
    QCOMPARE(v->hintKind(), MorrisWidget::HintCapture);
    QVERIFY(removablePieces(game().board(), 2).size() > 0);
    QTest::mouseClick(A::undo(*w), Qt::LeftButton);
    QVERIFY(!v->hasHint());
    A::hint(*w);
    QTRY_VERIFY(v->hasHint());
    QTest::mouseClick(A::newGame(*w), Qt::LeftButton);
    QVERIFY(!v->hasHint());
}

void TestMorrisFlow::hintAskedBeforeACaptureNeverLands()
{
    // White closes 0-1-2, asks for a hint and captures before it comes: the
    // hint would tell Black to take its own piece.
    loadPosition("WW.W..B.|B.B.....|.B..W..B", 1, 0, 0);
    A::masterOnNodes(*w, 3000);
    MorrisWidget *v = A::view(*w);
    click(3);
    click(2);
    QVERIFY(game().mustRemove());
    A::hint(*w);
    // The hint must still be unanswered at this point, otherwise the capture below would not be
    // overtaking anything.
    QVERIFY(A::hintPending(*w));
    click(removablePieces(game().board(), 2).front());
    QCOMPARE(game().currentPlayer(), 2);
    QVERIFY(!game().mustRemove());
    // The capture dropped the hint; none lands later either.
    QVERIFY(!A::hintPending(*w));
    // A late answer from the dropped search gets time to arrive and must not be shown.
    QTest::qWait(300);
    QVERIFY(!v->hasHint());
    A::hint(*w);
    QTRY_VERIFY(v->hasHint());
    // The new question concerns Black's turn, where nothing is to be captured.
    QVERIFY(v->hintKind() != MorrisWidget::HintCapture);
}

void TestMorrisFlow::noHintOnTheComputersTurnOrAfterTheEnd()
{
    setMode(VsComputer);
    click(0);
    A::hint(*w);
    QVERIFY(!A::view(*w)->hasHint());
    // The refused hint must not hold up the computer, whose reply still has to come.
    QTRY_COMPARE(game().historySize(), 2);

    setMode(TwoPlayers);
    loadPosition("WW.W....|.B.B....|....B..W", 1, 0, 0);
    click(3);
    ResultCatcher catcher;
    click(2);
    click(11);
    // Waiting for the result message makes sure the end of the game has been dealt with before a
    // hint is asked for.
    QTRY_COMPARE(catcher.seen, 1);
    QCOMPARE(game().winner(), 1);
    A::hint(*w);
    QVERIFY(!A::view(*w)->hasHint());
}

void TestMorrisFlow::hintsLeaveTheComputersChoicesAlone()
{
    const QStringList without = computerActions(false);
    const QStringList with = computerActions(true);
    // The size is checked first, because two empty lists from failed runs would compare as equal.
    QCOMPARE(without.size(), 3);
    QCOMPARE(with, without);
}
