// The Go page's play flow: the person's stones and passes, the computer's
// replies, and Go's part of new game, undo and the status refresh.
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/mainwindow.h"

namespace Melvara {

namespace {

const char *goWinnerKey(const Go::GoGame &game)
{
    return game.winner() == Go::Black ? "black_won" : "white_won";
}

} // namespace

void MainWindow::onGoPointClicked(Go::Point p)
{
    if (goGame.gameOver() || goComputerTurn())
        return;
    // Ko and suicide clicks are ignored without a word (playMove refuses them).
    if (!goGame.playMove(p))
        return;
    goView->setLastMove(p);
    updateGameDisplay();

    // A stone never ends the game.
    if (goComputerTurn())
        QTimer::singleShot(ComputerMoveDelayMs, this, &MainWindow::onGoAIMove);
}

void MainWindow::onGoPassTurn()
{
    if (goGame.gameOver() || goComputerTurn())
        return;
    goGame.pass();
    goView->setLastMove(goGame.lastMove());
    updateGameDisplay();

    if (goGame.gameOver()) {
        showGameOver("game_go", QStringLiteral("<h3>%1</h3>").arg(tr_(goWinnerKey(goGame))));
        return;
    }
    if (goComputerTurn())
        QTimer::singleShot(ComputerMoveDelayMs, this, &MainWindow::onGoAIMove);
}

void MainWindow::onGoAIMove()
{
    // Also drops a shot that outlived its position.
    if (!goComputerTurn())
        return;

    const Go::OptionalPoint move = goAI.bestMove(goGame, Go::White, goGame.koPoint());
    if (move && goGame.playMove(*move)) {
        goView->setLastMove(*move);
    } else {
        goGame.pass();
        goView->setLastMove(goGame.lastMove());
    }
    updateGameDisplay();

    if (goGame.gameOver()) {
        // The score line is fixed text, the same in every language.
        showGameOver("game_go",
                     QStringLiteral("<h3>%1</h3><p>Score: Noirs %2 - Blancs %3</p>")
                         .arg(tr_(goWinnerKey(goGame)), QString::number(goGame.blackScore(), 'g'),
                              QString::number(goGame.whiteScore(), 'g')));
    }
}

void MainWindow::goNewGame(int mode, int difficulty)
{
    goAI.difficulty = difficulty;
    goGame.reset(mode == VsComputer ? 1 : 0, difficulty, 9);
    goView->setLastMove(std::nullopt);
}

void MainWindow::goUndo()
{
    goGame.undo();
    goView->setLastMove(goGame.lastMove());
}

void MainWindow::goRefresh()
{
    const bool over = goGame.gameOver() != 0;
    const bool computerTurn = goComputerTurn();
    goView->setBoard(goGame.board());
    goView->setCurrentPlayer(goGame.currentPlayer());
    goView->setInteractive(!over && !computerTurn);

    goTurnLabel->setText(tr_(goGame.currentPlayer() == Go::Black ? "black_turn" : "white_turn"));
    goDetailLabel->setText(detailText("captures", "black", goGame.blackCaptures(), "white",
                                      goGame.whiteCaptures()));
    undoButton->setEnabled(goGame.canUndo() && !computerTurn);
    goPassButton->setEnabled(!over && !computerTurn);
}

bool MainWindow::goComputerTurn() const
{
    return goGame.vsComputer() == 1 && goGame.currentPlayer() == Go::White && !goGame.gameOver();
}

void MainWindow::goSetDifficulty(int difficulty)
{
    goAI.difficulty = difficulty;
}

void MainWindow::goHint()
{
}

} // namespace Melvara
