// Checkers inside the main window: new game, undo, status refresh and the
// two move slots.
#include <QLabel>
#include <QPushButton>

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
    checkersPlayed(move);
}

// Marks, banner and what comes next, after either side's move.
void MainWindow::checkersPlayed(const Checkers::Move &move)
{
    checkersView->clearHint();
    checkersView->setLastMove(move);
    updateGameDisplay();
    if (checkersGame.isOver())
        showGameOver("game_checkers", checkersResultText(checkersGame));
    else
        scheduleComputerMove();
}

ComputerTurn::Think MainWindow::checkersThink(bool master)
{
    const auto play = [this](const Checkers::Move &move) {
        if (checkersGame.makeMove(move))
            checkersPlayed(move);
    };
    if (master)
        return searchJob(checkersMaster, checkersGame, MasterMoveMs, [play](const auto &r) {
            if (r.found)
                play(r.move);
        });
    return [this, play](const std::atomic<bool> *) -> ComputerTurn::Play {
        const Checkers::Move move = checkersAI.bestMove(checkersGame.board(), checkersGame.currentPlayer());
        return [play, move] { play(move); };
    };
}

void MainWindow::checkersNewGame(int mode, int difficulty)
{
    checkersAI.setDifficulty(difficulty);
    checkersGame.reset(mode == TwoPlayers ? 0 : 1, difficulty);
    checkersView->clearLastMove();
    checkersView->clearHint();
    checkersView->setBoard(checkersGame.board());
    checkersView->setCurrentPlayer(checkersGame.currentPlayer());
    checkersView->resetCursor();
}

void MainWindow::checkersUndo(int steps)
{
    // The snapshots keep no record of the move that led to the restored
    // position, so the amber tint would mark a move taken back: clear it.
    for (int i = 0; i < steps; ++i)
        checkersGame.undoStep();
    checkersView->clearLastMove();
    checkersView->clearHint();
}

int MainWindow::checkersUndoCount() const
{
    return undoDepth(checkersGame.history(), personSide(CheckersPage), [](const auto &) { return true; });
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
}

bool MainWindow::checkersComputerTurn() const
{
    return !checkersGame.isOver() && checkersGame.currentPlayer() == computerSide(CheckersPage);
}

bool MainWindow::checkersIsOver() const
{
    return checkersGame.isOver();
}

int MainWindow::checkersHistorySize() const
{
    return int(checkersGame.history().size());
}

void MainWindow::checkersSetDifficulty(int difficulty)
{
    checkersAI.setDifficulty(difficulty);
}

ComputerTurn::Think MainWindow::checkersHint()
{
    return searchJob(checkersMaster, checkersGame, MasterHintMs, [this](const auto &r) {
        if (r.found)
            checkersView->setHint(r.move);
    });
}

} // namespace Melvara
