// Connect Four's part of the window: the two move slots and the steps the
// shared new-game, undo and refresh flow runs for this game.
#include <QLabel>
#include <QPushButton>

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
    connectFourPlayed(player, col);
}

// Marks, banner, announcement and what comes next, after either side's move.
void MainWindow::connectFourPlayed(int player, int col)
{
    connectFourView->setHintColumn(-1);
    connectFourView->setLastMove(connectFourGame.lastRow(), connectFourGame.lastColumn());
    connectFourView->setWinningCells(connectFourGame.winningLine());
    updateGameDisplay();
    BoardKit::announce(connectFourView, connectFourMoveText(player, col));
    if (connectFourGame.isOver())
        showGameOver("game_connectfour", connectFourResultText(connectFourGame));
    else
        scheduleComputerMove();
}

ComputerTurn::Think MainWindow::connectFourThink(bool master)
{
    const auto play = [this](int col) {
        const int player = connectFourGame.currentPlayer();
        if (col != -1 && connectFourGame.makeMove(col))
            connectFourPlayed(player, col);
    };
    if (master)
        return searchJob(connectFourMaster, connectFourGame, MasterMoveMs,
                         [play](const auto &r) { play(r.found ? r.move : -1); });
    return [this, play](const std::atomic<bool> *) -> ComputerTurn::Play {
        const int col = connectFourAI.bestMove(connectFourGame.board(), connectFourGame.currentPlayer());
        return [play, col] { play(col); };
    };
}

void MainWindow::connectFourNewGame(int mode, int difficulty)
{
    connectFourAI.setDifficulty(difficulty);
    connectFourGame.reset(mode == TwoPlayers ? 0 : 1, difficulty);
    connectFourView->setWinningCells({});
    connectFourView->setLastMove(-1, -1);
    connectFourView->setHintColumn(-1);
    connectFourView->setCursorColumn(3);
}

void MainWindow::connectFourUndo(int steps)
{
    for (int i = 0; i < steps; ++i)
        connectFourGame.undoStep();
    connectFourView->setLastMove(connectFourGame.lastRow(), connectFourGame.lastColumn());
    connectFourView->setWinningCells(connectFourGame.winningLine());
    connectFourView->setHintColumn(-1);
}

int MainWindow::connectFourUndoCount() const
{
    return undoDepth(connectFourGame.history(), personSide(ConnectFourPage), [](const auto &) { return true; });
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
}

bool MainWindow::connectFourComputerTurn() const
{
    return !connectFourGame.isOver() && connectFourGame.currentPlayer() == computerSide(ConnectFourPage);
}

bool MainWindow::connectFourIsOver() const
{
    return connectFourGame.isOver();
}

int MainWindow::connectFourHistorySize() const
{
    return connectFourGame.historySize();
}

void MainWindow::connectFourSetDifficulty(int difficulty)
{
    connectFourAI.setDifficulty(difficulty);
}

ComputerTurn::Think MainWindow::connectFourHint()
{
    return searchJob(connectFourMaster, connectFourGame, MasterHintMs, [this](const auto &r) {
        if (!r.found)
            return;
        connectFourView->setHintColumn(r.move);
        BoardKit::announce(connectFourView, tr_("c4_hint").arg(r.move + 1));
    });
}

} // namespace Melvara
