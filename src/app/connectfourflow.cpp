// Connect Four's part of the window: the two move slots and the steps the
// shared new-game, undo and refresh flow runs for this game.
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/mainwindow.h"
#include "boardkit/boardkit.h"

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

// "Red plays column 4", for the screen reader.
QString connectFourMoveText(int player, int col)
{
    return tr_(player == 1 ? "c4_red_plays" : "c4_yellow_plays").arg(col + 1);
}

} // namespace

void MainWindow::onConnectFourColumnSelected(int col)
{
    if (connectFourGame.isOver() || connectFourComputerTurn())
        return;
    const int player = connectFourGame.currentPlayer();
    if (!connectFourGame.makeMove(col))
        return;
    connectFourView->setHintColumn(-1);
    connectFourView->setLastMove(connectFourGame.lastRow(), connectFourGame.lastColumn());
    connectFourView->setWinningCells(connectFourGame.winningLine());
    updateGameDisplay();
    BoardKit::announce(connectFourView, connectFourMoveText(player, col));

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
    const bool moved = col != -1 && connectFourGame.makeMove(col);
    if (moved) {
        connectFourView->setHintColumn(-1);
        connectFourView->setLastMove(connectFourGame.lastRow(), connectFourGame.lastColumn());
        connectFourView->setWinningCells(connectFourGame.winningLine());
    }
    updateGameDisplay();
    if (moved)
        BoardKit::announce(connectFourView, connectFourMoveText(2, col));

    if (connectFourGame.isOver())
        showGameOver("game_connectfour", connectFourResultText(connectFourGame));
}

void MainWindow::connectFourNewGame(int mode, int difficulty)
{
    connectFourAI.setDifficulty(difficulty);
    connectFourGame.reset(mode == VsComputer ? 1 : 0, difficulty);
    connectFourView->setWinningCells({});
    connectFourView->setLastMove(-1, -1);
    connectFourView->setHintColumn(-1);
    connectFourView->setCursorColumn(3);
}

void MainWindow::connectFourUndo()
{
    connectFourGame.undo();
    connectFourView->setLastMove(connectFourGame.lastRow(), connectFourGame.lastColumn());
    connectFourView->setWinningCells(connectFourGame.winningLine());
    connectFourView->setHintColumn(-1);
}

void MainWindow::connectFourRefresh()
{
    const bool computerTurn = connectFourComputerTurn();
    connectFourView->setBoard(connectFourGame.board());
    connectFourView->setCurrentPlayer(connectFourGame.currentPlayer());
    connectFourView->setInteractive(!connectFourGame.isOver() && !computerTurn);
    // After the end the result stays in the banner until undo or a new game.
    connectFourTurnLabel->setText(
        connectFourGame.isOver()
            ? tr_(connectFourResultKey(connectFourGame.result()))
            : tr_(connectFourGame.currentPlayer() == 1 ? "red_turn" : "yellow_turn"));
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
    if (connectFourGame.isOver())
        return;
    // Expert searches deepest and draws no random numbers at all.
    connectFourHintAI.setDifficulty(Expert);
    const int col = connectFourHintAI.bestMove(connectFourGame.board(),
                                               connectFourGame.currentPlayer());
    connectFourView->setHintColumn(col);
    if (col >= 0)
        BoardKit::announce(connectFourView, tr_("c4_hint").arg(col + 1));
}

} // namespace Melvara
