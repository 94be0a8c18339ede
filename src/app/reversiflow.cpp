#include "app/mainwindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace Melvara {

using namespace Reversi;

namespace {

const char *reversiResultKey(const ReversiGame &game)
{
    return game.result() == BlackWon ? "black_won" : game.result() == WhiteWon ? "white_won" : "draw";
}

QString reversiResultText(const ReversiGame &game)
{
    return QStringLiteral("<h3>%1</h3><p>%2: %3 %4 - %5 %6</p>")
        .arg(tr_(reversiResultKey(game)), tr_("score"), tr_("black"),
             QString::number(blackCount(game.board())), tr_("white"),
             QString::number(whiteCount(game.board())));
}

// The side passed over just before this turn, or 0: the last move was made
// by the player who is to move again.
int reversiPassedSide(const ReversiGame &game)
{
    if (game.result() != InProgress || game.historyEmpty())
        return 0;
    return game.history().back().currentPlayer == game.currentPlayer() ? 3 - game.currentPlayer() : 0;
}

} // namespace

void MainWindow::onReversiCellClicked(int r, int c)
{
    if (reversiGame.result() != InProgress || reversiComputerTurn())
        return;
    if (!reversiGame.makeMove(r, c))
        return;
    reversiView->setLastMove(reversiGame.lastMove(), reversiGame.hasLastMove());
    updateGameDisplay();
    if (reversiGame.result() != InProgress) {
        showGameOver("game_reversi", reversiResultText(reversiGame));
        return;
    }
    if (reversiComputerTurn())
        QTimer::singleShot(ComputerMoveDelayMs, this, &MainWindow::onReversiAIMove);
}

void MainWindow::onReversiAIMove()
{
    // Also drops a shot that outlived its game (new game, mode change).
    if (!reversiComputerTurn())
        return;
    const ReversiMoveChoice choice = reversiAI.bestMove(reversiGame.board(), 2);
    if (choice.found && reversiGame.makeMove(choice.row, choice.column))
        reversiView->setLastMove({choice.row, choice.column}, true);
    updateGameDisplay();
    if (reversiGame.result() != InProgress) {
        showGameOver("game_reversi", reversiResultText(reversiGame));
        return;
    }
    // Black had no move and was passed over: White plays again.
    if (reversiComputerTurn())
        QTimer::singleShot(ComputerMoveDelayMs, this, &MainWindow::onReversiAIMove);
}

void MainWindow::reversiNewGame(int mode, int difficulty)
{
    reversiAI.difficulty = difficulty;
    reversiGame.reset(mode == VsComputer ? 1 : 0, difficulty);
    reversiView->setLastMove(Position{}, false);
    reversiView->clearHint();
    reversiView->setBoard(reversiGame.board());
    reversiView->setCurrentPlayer(reversiGame.currentPlayer());
    reversiView->resetCursor();
}

void MainWindow::reversiUndo()
{
    // The ring stays where it was; that square is empty again, so it shows
    // nothing until the next move.
    reversiGame.undo();
    reversiView->clearHint();
}

void MainWindow::reversiRefresh()
{
    const ReversiBoard &board = reversiGame.board();
    reversiView->setBoard(board);
    reversiView->setCurrentPlayer(reversiGame.currentPlayer());
    reversiView->setInteractive(reversiGame.result() == InProgress && !reversiComputerTurn());

    // A finished game names its result until undo or a new game; a turn
    // that follows a pass says so first.
    QString turn = tr_(reversiGame.currentPlayer() == 1 ? "black_turn" : "white_turn");
    if (reversiGame.result() != InProgress)
        turn = tr_(reversiResultKey(reversiGame));
    else if (const int passed = reversiPassedSide(reversiGame))
        turn = tr_(passed == 1 ? "reversi_black_passes" : "reversi_white_passes") + QStringLiteral(" · ") + turn;
    reversiTurnLabel->setText(turn);
    reversiDetailLabel->setText(
        detailText("score", "black", blackCount(board), "white", whiteCount(board)));
    undoButton->setEnabled(!reversiGame.historyEmpty() && !reversiComputerTurn());
}

bool MainWindow::reversiComputerTurn() const
{
    return reversiGame.vsComputer() == 1 && reversiGame.currentPlayer() == 2
        && reversiGame.result() == InProgress;
}

void MainWindow::reversiSetDifficulty(int difficulty)
{
    reversiAI.difficulty = difficulty;
}

void MainWindow::reversiHint()
{
    // The engine passes over a side without a move, so one in progress has one.
    if (reversiGame.result() != InProgress)
        return;
    reversiHintAI.difficulty = Expert;
    const ReversiMoveChoice choice = reversiHintAI.bestMove(reversiGame.board(), reversiGame.currentPlayer());
    if (choice.found)
        reversiView->setHint({choice.row, choice.column});
}

} // namespace Melvara
