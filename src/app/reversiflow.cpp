#include "app/mainwindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace Melvara {

using namespace Reversi;

namespace {

// The score line is the same in every language.
QString reversiResultText(const ReversiGame &game)
{
    const char *key = game.result() == BlackWon ? "black_won"
                    : game.result() == WhiteWon ? "white_won"
                                                : "draw";
    return QStringLiteral("<h3>%1</h3><p>Score: Noirs %2 - Blancs %3</p>")
        .arg(tr_(key), QString::number(blackCount(game.board())),
             QString::number(whiteCount(game.board())));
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
}

void MainWindow::reversiUndo()
{
    // The ring stays where it was; that square is empty again, so it shows
    // nothing until the next move.
    reversiGame.undo();
}

void MainWindow::reversiRefresh()
{
    const ReversiBoard &board = reversiGame.board();
    reversiView->setBoard(board);
    reversiView->setCurrentPlayer(reversiGame.currentPlayer());
    reversiView->setInteractive(reversiGame.result() == InProgress && !reversiComputerTurn());

    reversiTurnLabel->setText(tr_(reversiGame.currentPlayer() == 1 ? "black_turn" : "white_turn"));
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
}

} // namespace Melvara
