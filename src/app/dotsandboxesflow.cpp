// Dots and Boxes inside the main window: the person's line, the computer's
// reply, and the game's parts of new game, undo and the status refresh.
#include <QLabel>
#include <QPushButton>

#include "app/mainwindow.h"
#include "boardkit/boardkit.h"

namespace Melvara {

namespace {

const char *dotsAndBoxesResultKey(const DotsAndBoxes::DotsAndBoxesGame &game)
{
    return game.result() == DotsAndBoxes::BlueWon ? "blue_won"
        : game.result() == DotsAndBoxes::RedWon   ? "red_won"
                                                   : "draw";
}

QString dotsAndBoxesGameOverText(const DotsAndBoxes::DotsAndBoxesGame &game)
{
    // The same score line as the banner's.
    return QStringLiteral("<h3>%1</h3><p>%2</p>")
        .arg(tr_(dotsAndBoxesResultKey(game)),
             scoreLine("score", "blue", QString::number(game.score(1)), "red",
                       QString::number(game.score(2))));
}

// Tells a screen reader which line was just drawn, and by whom.
void announceLine(DotsAndBoxes::DotsAndBoxesWidget *view, int player, const DotsAndBoxes::Edge &edge)
{
    BoardKit::announce(view,
                       tr_("said_by").arg(tr_(player == 1 ? "blue" : "red"), view->edgeText(edge)));
}

} // namespace

void MainWindow::onDotsAndBoxesEdge(DotsAndBoxes::Edge edge)
{
    if (dotsAndBoxesGame.isGameOver() || dotsAndBoxesComputerTurn())
        return;
    const int mover = dotsAndBoxesGame.currentPlayer();
    if (dotsAndBoxesGame.makeMove(edge))
        dotsAndBoxesPlayed(mover, edge);
}

// Marks, banner, announcement and what comes next, after either side's line.
void MainWindow::dotsAndBoxesPlayed(int mover, const DotsAndBoxes::Edge &edge)
{
    dotsAndBoxesView->clearHint();
    dotsAndBoxesView->setLastEdge(dotsAndBoxesGame.lastEdge(), dotsAndBoxesGame.hasLastEdge());
    updateGameDisplay();
    announceLine(dotsAndBoxesView, mover, edge);
    if (dotsAndBoxesGame.isGameOver())
        showGameOver("game_dotsandboxes", dotsAndBoxesGameOverText(dotsAndBoxesGame));
    else
        scheduleComputerMove();
}

ComputerTurn::Think MainWindow::dotsAndBoxesThink(bool master)
{
    const auto play = [this](const DotsAndBoxes::DotsAndBoxesMoveChoice &choice) {
        const int mover = dotsAndBoxesGame.currentPlayer();
        if (choice.found && dotsAndBoxesGame.makeMove(choice.edge))
            dotsAndBoxesPlayed(mover, choice.edge);
    };
    if (master)
        return searchJob(dotsAndBoxesMaster, dotsAndBoxesGame, MasterMoveMs, [play](const auto &r) {
            play(r.found ? r.move : DotsAndBoxes::DotsAndBoxesMoveChoice{});
        });
    return [this, play](const std::atomic<bool> *) -> ComputerTurn::Play {
        const DotsAndBoxes::DotsAndBoxesMoveChoice choice =
            dotsAndBoxesAI.bestMove(dotsAndBoxesGame.board(), dotsAndBoxesGame.currentPlayer());
        return [play, choice] { play(choice); };
    };
}

void MainWindow::dotsAndBoxesNewGame(int mode, int difficulty)
{
    dotsAndBoxesSetDifficulty(difficulty);
    dotsAndBoxesGame.reset(mode == TwoPlayers ? 0 : 1, difficulty);
    dotsAndBoxesView->setLastEdge(DotsAndBoxes::Edge(), false);
    dotsAndBoxesView->clearHint();
    dotsAndBoxesView->resetCursor();
}

void MainWindow::dotsAndBoxesUndo(int steps)
{
    // The view keeps its last line: it is undrawn again, so it is not shown.
    for (int i = 0; i < steps; ++i)
        dotsAndBoxesGame.undoStep();
    dotsAndBoxesView->clearHint();
}

void MainWindow::dotsAndBoxesRefresh()
{
    const bool computerTurn = dotsAndBoxesComputerTurn();
    dotsAndBoxesView->setBoard(dotsAndBoxesGame.board());
    dotsAndBoxesView->setCurrentPlayer(dotsAndBoxesGame.currentPlayer());
    dotsAndBoxesView->setInteractive(!dotsAndBoxesGame.isGameOver() && !computerTurn);

    // After the end the banner keeps the result until undo or a new game.
    if (dotsAndBoxesGame.isGameOver())
        dotsAndBoxesTurnLabel->setText(tr_(dotsAndBoxesResultKey(dotsAndBoxesGame)));
    else
        dotsAndBoxesTurnLabel->setText(
            tr_(dotsAndBoxesGame.currentPlayer() == 1 ? "blue_turn" : "red_turn"));
    dotsAndBoxesDetailLabel->setText(detailText("score", "blue", dotsAndBoxesGame.score(1),
                                                "red", dotsAndBoxesGame.score(2)));}

bool MainWindow::dotsAndBoxesComputerTurn() const
{
    return !dotsAndBoxesGame.isGameOver() && dotsAndBoxesGame.currentPlayer() == computerSide(DotsAndBoxesPage);
}

int MainWindow::dotsAndBoxesUndoCount() const
{
    return undoDepth(dotsAndBoxesGame.history(), personSide(DotsAndBoxesPage), [](const auto &) { return true; });
}

bool MainWindow::dotsAndBoxesIsOver() const
{
    return dotsAndBoxesGame.isGameOver();
}

int MainWindow::dotsAndBoxesHistorySize() const
{
    return dotsAndBoxesGame.historySize();
}

void MainWindow::dotsAndBoxesSetDifficulty(int difficulty)
{
    dotsAndBoxesAI.difficulty = difficulty;
}

ComputerTurn::Think MainWindow::dotsAndBoxesHint()
{
    return searchJob(dotsAndBoxesMaster, dotsAndBoxesGame, MasterHintMs, [this](const auto &r) {
        if (!r.found || !r.move.found)
            return;
        dotsAndBoxesView->setHint(r.move.edge);
        BoardKit::announce(dotsAndBoxesView,
                           tr_("dab_hint").arg(DotsAndBoxes::DotsAndBoxesWidget::edgeText(r.move.edge)));
    });
}

} // namespace Melvara
