// Dots and Boxes inside the main window: the person's line, the computer's
// reply, and the game's parts of new game, undo and the status refresh.
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/mainwindow.h"

namespace Melvara {

namespace {

QString dotsAndBoxesGameOverText(const DotsAndBoxes::DotsAndBoxesGame &game)
{
    const char *key = game.result() == DotsAndBoxes::BlueWon ? "blue_won"
        : game.result() == DotsAndBoxes::RedWon             ? "red_won"
                                                             : "draw";
    // The score line reads the same in every language.
    return QStringLiteral("<h3>%1</h3><p>Score: Bleu %2 - Rouge %3</p>")
        .arg(tr_(key), QString::number(game.score(1)), QString::number(game.score(2)));
}

} // namespace

void MainWindow::onDotsAndBoxesEdge(DotsAndBoxes::Edge edge)
{
    if (dotsAndBoxesGame.isGameOver() || dotsAndBoxesComputerTurn())
        return;
    if (!dotsAndBoxesGame.makeMove(edge))
        return;
    dotsAndBoxesView->setLastEdge(dotsAndBoxesGame.lastEdge(), dotsAndBoxesGame.hasLastEdge());
    updateGameDisplay();

    if (dotsAndBoxesGame.isGameOver()) {
        showGameOver("game_dotsandboxes", dotsAndBoxesGameOverText(dotsAndBoxesGame));
        return;
    }
    if (dotsAndBoxesComputerTurn())
        QTimer::singleShot(ComputerMoveDelayMs, this, &MainWindow::onDotsAndBoxesAIMove);
}

void MainWindow::onDotsAndBoxesAIMove()
{
    // Also drops a shot that outlived its position (new game, mode change).
    if (!dotsAndBoxesComputerTurn())
        return;
    const DotsAndBoxes::DotsAndBoxesMoveChoice choice =
        dotsAndBoxesAI.bestMove(dotsAndBoxesGame.board(), 2);
    if (!choice.found)
        return;
    dotsAndBoxesGame.makeMove(choice.edge);
    dotsAndBoxesView->setLastEdge(dotsAndBoxesGame.lastEdge(), dotsAndBoxesGame.hasLastEdge());
    updateGameDisplay();

    // Every line passes the turn, so the person is to move now unless the
    // game is over: no further shot is needed.
    if (dotsAndBoxesGame.isGameOver())
        showGameOver("game_dotsandboxes", dotsAndBoxesGameOverText(dotsAndBoxesGame));
}

void MainWindow::dotsAndBoxesNewGame(int mode, int difficulty)
{
    dotsAndBoxesSetDifficulty(difficulty);
    dotsAndBoxesGame.reset(mode == VsComputer ? 1 : 0, difficulty);
    dotsAndBoxesView->setLastEdge(DotsAndBoxes::Edge(), false);
}

void MainWindow::dotsAndBoxesUndo()
{
    // The view keeps its last line: it is undrawn again, so it is not shown.
    dotsAndBoxesGame.undo();
}

void MainWindow::dotsAndBoxesRefresh()
{
    const bool computerTurn = dotsAndBoxesComputerTurn();
    dotsAndBoxesView->setBoard(dotsAndBoxesGame.board());
    dotsAndBoxesView->setCurrentPlayer(dotsAndBoxesGame.currentPlayer());
    dotsAndBoxesView->setInteractive(!dotsAndBoxesGame.isGameOver() && !computerTurn);

    dotsAndBoxesTurnLabel->setText(
        tr_(dotsAndBoxesGame.currentPlayer() == 1 ? "blue_turn" : "red_turn"));
    dotsAndBoxesDetailLabel->setText(detailText("score", "blue", dotsAndBoxesGame.score(1),
                                                "red", dotsAndBoxesGame.score(2)));
    undoButton->setEnabled(dotsAndBoxesGame.canUndo() && !computerTurn);
}

bool MainWindow::dotsAndBoxesComputerTurn() const
{
    return dotsAndBoxesGame.vsComputer() == 1 && dotsAndBoxesGame.currentPlayer() == 2
        && !dotsAndBoxesGame.isGameOver();
}

void MainWindow::dotsAndBoxesSetDifficulty(int difficulty)
{
    dotsAndBoxesAI.difficulty = difficulty;
}

void MainWindow::dotsAndBoxesHint()
{
}

} // namespace Melvara
