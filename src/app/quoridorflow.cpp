#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/mainwindow.h"

namespace Melvara {

namespace {

QString quoridorResultText(int winner)
{
    return QStringLiteral("<h3>%1</h3>").arg(tr_(winner == 1 ? "p1_won" : "p2_won"));
}

} // namespace

void MainWindow::onQuoridorPawnMove(Quoridor::Position dest)
{
    if (quoridorGame.isGameOver() || quoridorComputerTurn())
        return;
    if (!quoridorGame.movePawn(dest))
        return;
    updateGameDisplay();
    if (quoridorGame.isGameOver()) {
        showGameOver("game_quoridor", quoridorResultText(quoridorGame.winner()));
        return;
    }
    if (quoridorComputerTurn())
        QTimer::singleShot(ComputerMoveDelayMs, this, &MainWindow::onQuoridorAIMove);
}

void MainWindow::onQuoridorWall(Quoridor::Wall wall)
{
    if (quoridorGame.isGameOver() || quoridorComputerTurn())
        return;
    if (!quoridorGame.placeWall(wall))
        return;
    updateGameDisplay();
    // A wall never ends the game.
    if (quoridorComputerTurn())
        QTimer::singleShot(ComputerMoveDelayMs, this, &MainWindow::onQuoridorAIMove);
}

void MainWindow::onQuoridorAIMove()
{
    // Also drops a shot that outlived its position (new game, mode change).
    if (!quoridorComputerTurn())
        return;
    const Quoridor::QuoridorAIMove move =
        quoridorAI.bestMove(quoridorGame.board(), 2, quoridorGame.wallsLeft(2));
    bool moved = false;
    if (move.kind == Quoridor::QuoridorAIMove::WallMove)
        moved = quoridorGame.placeWall(move.wall);
    else if (move.kind == Quoridor::QuoridorAIMove::PawnMove)
        moved = quoridorGame.movePawn(move.pawn);
    updateGameDisplay();
    if (quoridorGame.isGameOver()) {
        showGameOver("game_quoridor", quoridorResultText(quoridorGame.winner()));
        return;
    }
    // The person may have had to pass: the computer then plays again.
    if (moved && quoridorComputerTurn())
        QTimer::singleShot(ComputerMoveDelayMs, this, &MainWindow::onQuoridorAIMove);
}

void MainWindow::onQuoridorToggleMode()
{
    quoridorView->setMode(quoridorView->mode() == Quoridor::UIMode::MovePawn
                              ? Quoridor::UIMode::PlaceWall
                              : Quoridor::UIMode::MovePawn);
    retranslateUi();
}

void MainWindow::quoridorNewGame(int mode, int difficulty)
{
    quoridorAI.difficulty = difficulty;
    quoridorGame.reset(mode == VsComputer ? 1 : 0, difficulty);
    quoridorView->setMode(Quoridor::UIMode::MovePawn);
    quoridorModeButton->setText(tr_("mode_wall"));
}

void MainWindow::quoridorUndo()
{
    quoridorGame.undo();
}

void MainWindow::quoridorRefresh()
{
    const bool computerTurn = quoridorComputerTurn();
    quoridorView->setBoard(quoridorGame.board());
    quoridorView->setCurrentPlayer(quoridorGame.currentPlayer());
    quoridorView->setInteractive(!quoridorGame.isGameOver() && !computerTurn);
    quoridorTurnLabel->setText(tr_(quoridorGame.currentPlayer() == 1 ? "p1_turn" : "p2_turn"));
    quoridorDetailLabel->setText(QStringLiteral("%1: J1 %2 | J2 %3")
                                     .arg(tr_("walls_left"))
                                     .arg(quoridorGame.wallsLeft(1))
                                     .arg(quoridorGame.wallsLeft(2)));
    undoButton->setEnabled(quoridorGame.historySize() > 0 && !computerTurn);
}

bool MainWindow::quoridorComputerTurn() const
{
    return quoridorGame.vsComputer() == 1 && quoridorGame.currentPlayer() == 2
           && !quoridorGame.isGameOver();
}

void MainWindow::quoridorSetDifficulty(int difficulty)
{
    quoridorAI.difficulty = difficulty;
}

void MainWindow::quoridorHint()
{
}

} // namespace Melvara
