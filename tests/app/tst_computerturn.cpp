// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's turn shared by every game: the delay, the search on the
// worker thread, cancelling, and what the window builds on it (undo back to
// the person's turn, replies that belong to their game, games that resume).
#include <QElapsedTimer>
#include <QSemaphore>
#include <QMessageBox>
#include <QTest>
#include <QThread>

#include <atomic>
#include <functional>

#include "app/computerturn.h"
#include "boardkit/boardkit.h"
#include "mainwindowaccess.h"
#include "resultcatcher.h"

using namespace Melvara;
using A = MainWindowTestAccess;

Q_DECLARE_METATYPE(std::function<int(Melvara::MainWindow &)>)
Q_DECLARE_METATYPE(std::function<void(Melvara::MainWindow &)>)

namespace {

using History = std::function<int(MainWindow &)>;
using Action = std::function<void(MainWindow &)>;

// A search that runs until it is told to stop or released, and says where
// it ran.
struct BlockingJob
{
    QSemaphore release;
    std::atomic<bool> started{false};
    std::atomic<bool> sawStop{false};
    std::atomic<QThread *> thread{nullptr};

    ComputerTurn::Think think(int *played, int answer)
    {
        return [this, played, answer](const std::atomic<bool> *stop) -> ComputerTurn::Play {
            thread = QThread::currentThread();
            started = true;
            while (!release.tryAcquire(1, 1)) {
                if (stop && stop->load()) {
                    sawStop = true;
                    return {};
                }
            }
            return [played, answer] { *played = answer; };
        };
    }
};

// What a card's Play button does.
void startGameFromCard(MainWindow &w, int page)
{
    switch (page) {
    case CheckersPage: w.startCheckers(); break;
    case GoPage: w.startGo(); break;
    case ConnectFourPage: w.startConnectFour(); break;
    case ReversiPage: w.startReversi(); break;
    case QuoridorPage: w.startQuoridor(); break;
    case MorrisPage: w.startMorris(); break;
    default: w.startDotsAndBoxes(); break;
    }
}

void startGame(MainWindow &w, int page, int mode, int difficulty)
{
    A::mode(w)->setCurrentIndex(mode);
    A::difficulty(w)->setCurrentIndex(difficulty);
    startGameFromCard(w, page);
    // A game resumed keeps its own mode: start each test's game afresh.
    A::mode(w)->setCurrentIndex(mode);
    A::difficulty(w)->setCurrentIndex(difficulty);
    QTest::mouseClick(A::newGame(w), Qt::LeftButton);
}

} // namespace

class TestComputerTurn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { BoardKit::setAnimationsEnabled(false); }

    // The shared piece on its own.
    void workerAnswerWaitsForTheDelayAndThinkingComesAndGoes()
    {
        SearchWorker pool;
        ComputerTurn turn(&pool);
        BlockingJob job;
        int played = 0;
        QElapsedTimer clock;
        clock.start();
        turn.start(job.think(&played, 7), true, 300);
        QVERIFY(turn.thinking());
        QVERIFY(turn.pending());
        QTRY_VERIFY(job.started);
        QVERIFY(job.thread.load() != QThread::currentThread());
        job.release.release();
        QTRY_COMPARE(played, 7);
        // Not before the delay, which as a coarse timer (QTimer's default)
        // may fire up to 5% early.
        QVERIFY2(clock.elapsed() >= 285, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!turn.thinking());
        QVERIFY(!turn.pending());
    }

    void cancelledSearchStopsAndIsNeverPlayed()
    {
        SearchWorker pool;
        ComputerTurn turn(&pool);
        BlockingJob first;
        BlockingJob second;
        int played = 0;
        turn.start(first.think(&played, 1), true, 0);
        QTRY_VERIFY(first.started);
        // A new job replaces the running one: the first sees its stop flag.
        turn.start(second.think(&played, 2), true, 0);
        QTRY_VERIFY(first.sawStop);
        QTRY_VERIFY(second.started);
        turn.cancel();
        QTRY_VERIFY(second.sawStop);
        QVERIFY(!turn.thinking());
        QTest::qWait(50);
        QCOMPARE(played, 0);
    }

    void answerReadyAfterACancelIsDropped()
    {
        SearchWorker pool;
        ComputerTurn turn(&pool);
        int played = 0;
        // The search ends on its own before the cancel, its answer queued.
        std::atomic<bool> done{false};
        turn.start([&](const std::atomic<bool> *) -> ComputerTurn::Play {
            done = true;
            return [&played] { played = 1; };
        }, true, 200);
        QTRY_VERIFY(done);
        pool.waitIdle();
        turn.cancel();
        QTest::qWait(300);
        QCOMPARE(played, 0);
    }

    void interfaceThreadJobRunsWhenTheDelayEnds()
    {
        SearchWorker pool;
        ComputerTurn turn(&pool);
        QThread *ranOn = nullptr;
        int played = 0;
        turn.start([&](const std::atomic<bool> *stop) -> ComputerTurn::Play {
            ranOn = QThread::currentThread();
            return [&played, stop] { played = stop ? -1 : 1; };
        }, false, 100);
        QVERIFY(!turn.thinking());
        QCOMPARE(played, 0);
        QTRY_COMPARE(played, 1);
        QCOMPARE(ranOn, QThread::currentThread());
    }

    void destroyedWhileSearchingLeavesNothingBehind()
    {
        SearchWorker pool;
        BlockingJob job;
        int played = 0;
        {
            ComputerTurn turn(&pool);
            turn.start(job.think(&played, 1), true, 0);
            QTRY_VERIFY(job.started);
        }
        QTRY_VERIFY(job.sawStop);
        QTest::qWait(50);
        QCOMPARE(played, 0);
    }

    // The window: every game, against the computer at every kind of level.
    void pendingReplyBelongsToItsGame_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<Action>("move");
        QTest::addColumn<History>("history");
        QTest::addColumn<int>("difficulty");

        const Action checkers = [](MainWindow &w) {
            A::Checkers::view(w)->moveRequested(Checkers::legalMoves(A::Checkers::game(w).board(), 1).first());
        };
        const Action go = [](MainWindow &w) { A::Go::view(w)->pointClicked(Go::Point{4, 4}); };
        const Action connectFour = [](MainWindow &w) { A::ConnectFour::view(w)->columnSelected(3); };
        const Action reversi = [](MainWindow &w) { A::Reversi::view(w)->cellClicked(2, 3); };
        const Action quoridor = [](MainWindow &w) {
            A::Quoridor::view(w)->pawnMoveRequested(Quoridor::Position{7, 4});
        };
        const Action morris = [](MainWindow &w) { A::Morris::view(w)->pointClicked(0); };
        const Action dots = [](MainWindow &w) {
            A::DotsAndBoxes::view(w)->edgeClicked(DotsAndBoxes::Edge{0, 0, 0});
        };
        const struct {
            const char *name;
            int page;
            Action move;
            History history;
        } games[] = {
            {"checkers", CheckersPage, checkers,
             [](MainWindow &w) { return int(A::Checkers::game(w).history().size()); }},
            {"go", GoPage, go, [](MainWindow &w) { return int(A::Go::game(w).history().size()); }},
            {"connect four", ConnectFourPage, connectFour,
             [](MainWindow &w) { return A::ConnectFour::game(w).historySize(); }},
            {"reversi", ReversiPage, reversi, [](MainWindow &w) { return A::Reversi::game(w).historySize(); }},
            {"quoridor", QuoridorPage, quoridor,
             [](MainWindow &w) { return A::Quoridor::game(w).historySize(); }},
            {"morris", MorrisPage, morris, [](MainWindow &w) { return A::Morris::game(w).historySize(); }},
            {"dots and boxes", DotsAndBoxesPage, dots,
             [](MainWindow &w) { return A::DotsAndBoxes::game(w).historySize(); }},
        };
        for (const auto &g : games) {
            for (int level : {int(Easy), int(Master)})
                QTest::addRow("%s %s", g.name, level == Master ? "master" : "easy")
                    << g.page << g.move << g.history << level;
        }
    }

    void pendingReplyBelongsToItsGame()
    {
        QFETCH(int, page);
        QFETCH(Action, move);
        QFETCH(History, history);
        QFETCH(int, difficulty);
        MainWindow w;
        ResultCatcher catcher;
        A::masterOnNodes(w, 2000);
        w.show();
        startGame(w, page, VsComputer, difficulty);

        // New game while the reply is due: nothing is played afterwards.
        move(w);
        QCOMPARE(history(w), 1);
        QVERIFY(A::replyPending(w));
        QTest::mouseClick(A::newGame(w), Qt::LeftButton);
        QVERIFY(!A::replyPending(w));
        QTest::qWait(ComputerMoveDelayMs + 200);
        QCOMPARE(history(w), 0);

        // Undo while the reply is being worked out, at every level: the
        // banner shows the wait, and Undo drops the reply and takes back the
        // move it answered, leaving the person to move.
        move(w);
        QCOMPARE(history(w), 1);
        QVERIFY(A::replyPending(w));
        const QString waiting = A::turnLabel(w, page)->text();
        QVERIFY2(waiting.startsWith(tr_("computer_side_thinking").section(QLatin1Char('%'), 0, 0)),
                 qPrintable(waiting));
        QVERIFY2(QStringLiteral("◐◓◑◒").contains(waiting.back()), qPrintable(waiting));
        QVERIFY(A::undo(w)->isEnabled());
        QTest::mouseClick(A::undo(w), Qt::LeftButton);
        QVERIFY(!A::replyPending(w));
        QCOMPARE(history(w), 0);
        QVERIFY(A::turnLabel(w, page)->text().startsWith(
            tr_("you_play_your_turn").section(QLatin1Char('%'), 0, 0)));
        QTest::qWait(ComputerMoveDelayMs + 200);
        QCOMPARE(history(w), 0);

        // Leaving the page: the hidden game does not play, no box shows.
        move(w);
        w.showHome();
        QTest::qWait(ComputerMoveDelayMs + 200);
        QCOMPARE(history(w), 1);
        QCOMPARE(catcher.seen, 0);

        // Its card resumes it where it was, and the computer, to move, moves.
        startGameFromCard(w, page);
        QCOMPARE(A::currentGame(w), page);
        QCOMPARE(history(w), 1);
        QTRY_VERIFY_WITH_TIMEOUT(history(w) >= 2, 10000);
        QTRY_VERIFY(A::undo(w)->isEnabled());

        // Undo: back to the person's turn, before the person's move.
        QTest::mouseClick(A::undo(w), Qt::LeftButton);
        QCOMPARE(history(w), 0);
        QTest::qWait(ComputerMoveDelayMs + 200);
        QCOMPARE(history(w), 0);
        QVERIFY(!A::undo(w)->isEnabled());
        QCOMPARE(catcher.seen, 0);
    }

    // The computer can open: it plays the first move, the person answers,
    // and undo never takes its opening away (it would only replay it).
    void computerOpens_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<Action>("answer");
        QTest::addColumn<History>("history");
        const struct {
            const char *name;
            int page;
            Action answer;
            History history;
        } games[] = {
            {"checkers", CheckersPage,
             [](MainWindow &w) {
                 const auto &g = A::Checkers::game(w);
                 A::Checkers::view(w)->moveRequested(Checkers::legalMoves(g.board(), g.currentPlayer()).first());
             },
             [](MainWindow &w) { return int(A::Checkers::game(w).history().size()); }},
            {"go", GoPage,
             [](MainWindow &w) {
                 const auto &g = A::Go::game(w);
                 A::Go::view(w)->pointClicked(g.board().cell(2, 2) == Go::Empty ? Go::Point{2, 2} : Go::Point{6, 6});
             },
             [](MainWindow &w) { return int(A::Go::game(w).history().size()); }},
            {"connect four", ConnectFourPage, [](MainWindow &w) { A::ConnectFour::view(w)->columnSelected(3); },
             [](MainWindow &w) { return A::ConnectFour::game(w).historySize(); }},
            {"reversi", ReversiPage,
             [](MainWindow &w) {
                 const auto &g = A::Reversi::game(w);
                 const auto p = Reversi::legalMoves(g.board(), g.currentPlayer()).front();
                 A::Reversi::view(w)->cellClicked(p.row, p.column);
             },
             [](MainWindow &w) { return A::Reversi::game(w).historySize(); }},
            {"quoridor", QuoridorPage,
             [](MainWindow &w) { A::Quoridor::view(w)->pawnMoveRequested(Quoridor::Position{1, 4}); },
             [](MainWindow &w) { return A::Quoridor::game(w).historySize(); }},
            {"morris", MorrisPage,
             [](MainWindow &w) {
                 int pt = 0;
                 while (A::Morris::game(w).pieceAt(pt) != 0)
                     ++pt;
                 A::Morris::view(w)->pointClicked(pt);
             },
             [](MainWindow &w) { return A::Morris::game(w).historySize(); }},
            {"dots and boxes", DotsAndBoxesPage,
             [](MainWindow &w) {
                 A::DotsAndBoxes::view(w)->edgeClicked(A::DotsAndBoxes::game(w).board().freeEdges().front());
             },
             [](MainWindow &w) { return A::DotsAndBoxes::game(w).historySize(); }},
        };
        for (const auto &g : games)
            QTest::newRow(g.name) << g.page << g.answer << g.history;
    }

    void computerOpens()
    {
        QFETCH(int, page);
        QFETCH(Action, answer);
        QFETCH(History, history);
        MainWindow w;
        w.show();
        startGame(w, page, ComputerFirst, Easy);
        QCOMPARE(history(w), 0);
        QVERIFY(A::replyPending(w));
        QTRY_COMPARE_WITH_TIMEOUT(history(w), 1, 10000);
        QVERIFY(!A::undo(w)->isEnabled());
        answer(w);
        QCOMPARE(history(w), 2);
        QTRY_COMPARE_WITH_TIMEOUT(history(w), 3, 10000);
        QTRY_VERIFY(A::undo(w)->isEnabled());
        QTest::mouseClick(A::undo(w), Qt::LeftButton);
        QCOMPARE(history(w), 1);
        QTest::qWait(ComputerMoveDelayMs + 200);
        QCOMPARE(history(w), 1);
        // A new game keeps the mode: the computer opens again.
        QTest::mouseClick(A::newGame(w), Qt::LeftButton);
        QCOMPARE(A::mode(w)->currentIndex(), int(ComputerFirst));
        QCOMPARE(history(w), 0);
        QTRY_COMPARE_WITH_TIMEOUT(history(w), 1, 10000);
    }

    // Reversi: after the person's move the person has no answer, so the
    // computer plays twice in a row and the game ends; one Undo still lands on
    // the person's turn before their move, and the computer stays put.
    void undoReachesThePersonsTurnAfterTheirPass()
    {
        MainWindow w;
        ResultCatcher catcher;
        w.show();
        startGame(w, ReversiPage, VsComputer, Easy);
        Reversi::ReversiGame &g = A::Reversi::game(w);
        Reversi::ReversiBoard board{};
        board[0][2] = 2;
        board[0][3] = 1;
        board[3][6] = 1;
        board[3][7] = 2;
        board[7][5] = 1;
        board[7][6] = 1;
        board[7][7] = 2;
        QVERIFY(g.setPosition(board, 1));
        A::refresh(w);
        // Black flanks (0,2); White then takes (7,4) and (3,5) in turn while
        // Black can never answer.
        A::Reversi::view(w)->cellClicked(0, 1);
        QCOMPARE(g.historySize(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(g.isOver(), 10000);
        QCOMPARE(g.historySize(), 3);
        QTRY_COMPARE(catcher.seen, 1);
        QVERIFY(A::undo(w)->isEnabled());
        QTest::mouseClick(A::undo(w), Qt::LeftButton);
        QCOMPARE(g.historySize(), 0);
        QCOMPARE(g.currentPlayer(), 1);
        QCOMPARE(g.board(), board);
        QTest::qWait(ComputerMoveDelayMs + 200);
        QCOMPARE(g.historySize(), 0);
        QVERIFY(!A::undo(w)->isEnabled());
    }

    // Morris: Undo while the person still owes a capture takes back the
    // mill-making move only, never the computer's move before it.
    void undoWithACaptureOwedTakesBackThatTurnOnly()
    {
        MainWindow w;
        w.show();
        startGame(w, MorrisPage, VsComputer, Easy);
        Morris::MorrisGame &g = A::Morris::game(w);
        // Two open mills for White: the computer can block one at most.
        Morris::MorrisBoard board{};
        for (int pt : {0, 1, 4, 5})
            board[pt] = 1;
        board[17] = 2;
        board[20] = 2;
        QVERIFY(g.setPosition(board, 1, 5, 7));
        A::refresh(w);
        A::Morris::view(w)->pointClicked(12);
        QTRY_COMPARE_WITH_TIMEOUT(g.currentPlayer(), 1, 10000);
        const int before = g.historySize();
        QCOMPARE(before, 2);
        const Morris::MorrisBoard standing = g.board();
        A::Morris::view(w)->pointClicked(standing[2] == 0 ? 2 : 6);
        QVERIFY(g.mustRemove());
        QVERIFY(A::undo(w)->isEnabled());
        QTest::mouseClick(A::undo(w), Qt::LeftButton);
        QCOMPARE(g.historySize(), before);
        QCOMPARE(g.board(), standing);
        QCOMPARE(g.currentPlayer(), 1);
        QVERIFY(!g.mustRemove());
    }

    // Go: every end names the score, whoever passed last; undo after the
    // end reopens the game on the person's turn.
    void goEndShowsTheScoreAndUndoReopens()
    {
        MainWindow w;
        ResultCatcher catcher;
        w.show();
        startGame(w, GoPage, TwoPlayers, Easy);
        QTest::mouseClick(A::Go::pass(w), Qt::LeftButton);
        QTest::mouseClick(A::Go::pass(w), Qt::LeftButton);
        QTest::mouseClick(A::Go::done(w), Qt::LeftButton);
        QTRY_COMPARE(catcher.seen, 1);
        QVERIFY(catcher.text.contains(QStringLiteral("5.5")));
        QVERIFY(A::Go::game(w).gameOver());
        QVERIFY(A::undo(w)->isEnabled());
        QTest::mouseClick(A::undo(w), Qt::LeftButton);
        QVERIFY(!A::Go::game(w).gameOver());
        QCOMPARE(A::Go::game(w).currentPlayer(), int(Go::White));
    }

    // A mode change in the middle of a game asks first; No keeps it.
    void modeChangeMidGameAsks()
    {
        MainWindow w;
        w.show();
        startGame(w, ConnectFourPage, TwoPlayers, Easy);
        A::ConnectFour::view(w)->columnSelected(3);
        QCOMPARE(A::ConnectFour::game(w).historySize(), 1);
        QTimer::singleShot(50, [] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                box->button(QMessageBox::No)->click();
        });
        A::mode(w)->setCurrentIndex(VsComputer);
        QCOMPARE(A::mode(w)->currentIndex(), int(TwoPlayers));
        QCOMPARE(A::ConnectFour::game(w).historySize(), 1);
        QTimer::singleShot(50, [] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Yes)->click();
        });
        A::mode(w)->setCurrentIndex(VsComputer);
        QCOMPARE(A::mode(w)->currentIndex(), int(VsComputer));
        QCOMPARE(A::ConnectFour::game(w).historySize(), 0);
    }
};

QTEST_MAIN(TestComputerTurn)
#include "tst_computerturn.moc"
