// Checkers inside the main window: new game, undo, status refresh and the
// two move slots.
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/mainwindow.h"

namespace Melvara {

namespace {

const char *checkersResultKey(const Checkers::CheckersGame &game)
{
    switch (game.drawReason()) {
    case Checkers::DrawReason::Repetition:
        return "draw_repetition";
    case Checkers::DrawReason::NoProgress:
        return "checkers_draw_no_progress";
    case Checkers::DrawReason::None:
        break;
    }
    return game.result() == Checkers::WhiteWon ? "white_won" : "black_won";
}

QString checkersResultText(const Checkers::CheckersGame &game)
{
    return QStringLiteral("<h3>%1</h3>").arg(tr_(checkersResultKey(game)));
}

} // namespace

void MainWindow::onCheckersMoveRequested(Checkers::Move move)
{
    if (checkersGame.isOver() || checkersComputerTurn())
        return;
    if (!checkersGame.makeMove(move))
        return;
    checkersView->setLastMove(move);
    updateGameDisplay();
    if (checkersGame.isOver()) {
        showGameOver("game_checkers", checkersResultText(checkersGame));
        return;
    }
    if (checkersComputerTurn())
        QTimer::singleShot(ComputerMoveDelayMs, this, &MainWindow::onCheckersAIMove);
}

void MainWindow::onCheckersAIMove()
{
    // Also drops a shot that outlived its position (new game, mode change, undo).
    if (!checkersComputerTurn())
        return;
    const Checkers::Move move = checkersAI.bestMove(checkersGame.board(), 2);
    if (checkersGame.makeMove(move))
        checkersView->setLastMove(move);
    updateGameDisplay();
    if (checkersGame.isOver())
        showGameOver("game_checkers", checkersResultText(checkersGame));
}

void MainWindow::checkersNewGame(int mode, int difficulty)
{
    checkersAI.setDifficulty(difficulty);
    checkersGame.reset(mode == VsComputer ? 1 : 0, difficulty);
    checkersView->clearLastMove();
    checkersView->clearHint();
    checkersView->setBoard(checkersGame.board());
    checkersView->setCurrentPlayer(checkersGame.currentPlayer());
    checkersView->resetCursor();
}

void MainWindow::checkersUndo()
{
    // The snapshots keep no record of the move that led to the restored
    // position, so the amber tint would mark a move taken back: clear it.
    if (checkersGame.undo())
        checkersView->clearLastMove();
    checkersView->clearHint();
}

void MainWindow::checkersRefresh()
{
    const bool computerTurn = checkersComputerTurn();
    checkersView->setBoard(checkersGame.board());
    checkersView->setCurrentPlayer(checkersGame.currentPlayer());
    checkersView->setInteractive(!checkersGame.isOver() && !computerTurn);
    // A finished game names its result until undo or a new game.
    checkersTurnLabel->setText(checkersGame.isOver()
                                   ? tr_(checkersResultKey(checkersGame))
                                   : tr_(checkersGame.currentPlayer() == 1 ? "white_turn" : "black_turn"));
    QString detail = detailText("captures", "white", checkersGame.whiteCaptures(), "black",
                                checkersGame.blackCaptures());
    // Past half the limit, a count of moves (each side's) so the draw is
    // no surprise; once the game is over the banner says why it ended.
    const int quiet = checkersGame.pliesWithoutProgress();
    if (quiet > Checkers::NoProgressPlyLimit / 2 && !checkersGame.isOver())
        detail += QStringLiteral(" | ")
            + tr_("no_progress").arg(quiet / 2).arg(Checkers::NoProgressPlyLimit / 2);
    checkersDetailLabel->setText(detail);
    undoButton->setEnabled(checkersGame.canUndo() && !computerTurn);
}

bool MainWindow::checkersComputerTurn() const
{
    return checkersGame.vsComputer() == 1 && checkersGame.currentPlayer() == 2 && !checkersGame.isOver();
}

void MainWindow::checkersSetDifficulty(int difficulty)
{
    checkersAI.setDifficulty(difficulty);
}

void MainWindow::checkersHint()
{
    // A game in progress always leaves the side to move a legal move.
    if (checkersGame.isOver())
        return;
    // Its own player at Expert: the computer's generator is never touched.
    checkersHintAI.setDifficulty(Expert);
    checkersView->setHint(checkersHintAI.bestMove(checkersGame.board(), checkersGame.currentPlayer()));
}

} // namespace Melvara
