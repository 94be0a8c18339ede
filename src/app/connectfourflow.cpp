// Connect Four's part of the window: the two move slots and the steps the
// shared new-game, undo and refresh flow runs for this game.
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/mainwindow.h"

namespace Melvara {

namespace {

const char *connectFourResultKey(int result)
{
    switch (result) {
    case ConnectFour::RedWon: return "red_won";
    case ConnectFour::YellowWon: return "yellow_won";
    default: return "draw";
    }
}

QString connectFourResultText(const ConnectFour::ConnectFourGame &game)
{
    return QStringLiteral("<h3>%1</h3>").arg(tr_(connectFourResultKey(game.result())));
}

} // namespace

void MainWindow::onConnectFourColumnSelected(int col)
{
    if (connectFourGame.isOver() || connectFourComputerTurn())
        return;
    if (!connectFourGame.makeMove(col))
        return;
    connectFourView->setLastMove(connectFourGame.lastRow(), connectFourGame.lastColumn());
    connectFourView->setWinningCells(connectFourGame.winningLine());
    updateGameDisplay();

    if (connectFourGame.isOver()) {
        showGameOver("game_connectfour", connectFourResultText(connectFourGame));
        return;
    }
    if (connectFourComputerTurn())
        QTimer::singleShot(ComputerMoveDelayMs, this, &MainWindow::onConnectFourAIMove);
}

void MainWindow::onConnectFourAIMove()
{
    // Also drops a shot that outlived its game (new game, mode change).
    if (!connectFourComputerTurn())
        return;
    const int col = connectFourAI.bestMove(connectFourGame.board(), 2);
    if (col != -1 && connectFourGame.makeMove(col)) {
        connectFourView->setLastMove(connectFourGame.lastRow(), connectFourGame.lastColumn());
        connectFourView->setWinningCells(connectFourGame.winningLine());
    }
    updateGameDisplay();

    if (connectFourGame.isOver())
        showGameOver("game_connectfour", connectFourResultText(connectFourGame));
}

void MainWindow::connectFourNewGame(int mode, int difficulty)
{
    connectFourAI.setDifficulty(difficulty);
    connectFourGame.reset(mode == VsComputer ? 1 : 0, difficulty);
    connectFourView->setWinningCells({});
    connectFourView->setLastMove(-1, -1);
}

void MainWindow::connectFourUndo()
{
    connectFourGame.undo();
    connectFourView->setLastMove(connectFourGame.lastRow(), connectFourGame.lastColumn());
    connectFourView->setWinningCells(connectFourGame.winningLine());
}

void MainWindow::connectFourRefresh()
{
    const bool computerTurn = connectFourComputerTurn();
    connectFourView->setBoard(connectFourGame.board());
    connectFourView->setCurrentPlayer(connectFourGame.currentPlayer());
    connectFourView->setInteractive(!connectFourGame.isOver() && !computerTurn);
    connectFourTurnLabel->setText(tr_(connectFourGame.currentPlayer() == 1 ? "red_turn" : "yellow_turn"));
    undoButton->setEnabled(connectFourGame.historySize() > 0 && !computerTurn);
}

bool MainWindow::connectFourComputerTurn() const
{
    return connectFourGame.vsComputer() == 1 && connectFourGame.currentPlayer() == 2
        && !connectFourGame.isOver();
}

void MainWindow::connectFourSetDifficulty(int difficulty)
{
    connectFourAI.setDifficulty(difficulty);
}

void MainWindow::connectFourHint()
{
}

} // namespace Melvara
