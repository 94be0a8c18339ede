// The Go page's play flow: the person's stones and passes, the computer's
// replies, and Go's part of new game, undo, the status refresh and the hint.
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/mainwindow.h"
#include "boardkit/boardkit.h"

namespace Melvara {

namespace {

const char *goWinnerKey(const Go::GoGame &game)
{
    return game.winner() == Go::Black ? "black_won" : "white_won";
}

const char *goTurnKey(int player)
{
    return player == Go::Black ? "black_turn" : "white_turn";
}

const char *goPassKey(int player)
{
    return player == Go::Black ? "go_black_passes" : "go_white_passes";
}

// "Black plays D5", for the screen reader.
QString goMoveText(int player, const Go::Point &p, int boardSize)
{
    return tr_(player == Go::Black ? "go_black_plays" : "go_white_plays")
        .arg(Go::GoBoardWidget::pointName(p, boardSize));
}

} // namespace

void MainWindow::onGoPointClicked(Go::Point p)
{
    if (goGame.gameOver() || goComputerTurn())
        return;
    // Ko and suicide clicks are ignored without a word (playMove refuses them).
    const int player = goGame.currentPlayer();
    if (!goGame.playMove(p))
        return;
    goView->setHint(std::nullopt);
    goView->setLastMove(p);
    updateGameDisplay();
    BoardKit::announce(goView, goMoveText(player, p, goGame.board().size()));

    // A stone never ends the game.
    if (goComputerTurn())
        QTimer::singleShot(ComputerMoveDelayMs, this, &MainWindow::onGoAIMove);
}

void MainWindow::onGoPassTurn()
{
    if (goGame.gameOver() || goComputerTurn())
        return;
    const int player = goGame.currentPlayer();
    goGame.pass();
    goView->setHint(std::nullopt);
    goView->setLastMove(goGame.lastMove());
    updateGameDisplay();
    BoardKit::announce(goView, tr_(goPassKey(player)));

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
    goView->setHint(std::nullopt);
    QString said;
    if (move && goGame.playMove(*move)) {
        goView->setLastMove(*move);
        said = goMoveText(Go::White, *move, goGame.board().size());
    } else {
        goGame.pass();
        goView->setLastMove(goGame.lastMove());
        said = tr_(goPassKey(Go::White));
    }
    updateGameDisplay();
    BoardKit::announce(goView, said);

    if (goGame.gameOver()) {
        // Numbers as the engine gives them; the words in the interface language.
        showGameOver("game_go",
                     QStringLiteral("<h3>%1</h3><p>%2: %3 %4 - %5 %6</p>")
                         .arg(tr_(goWinnerKey(goGame)), tr_("score"), tr_("black"),
                              QString::number(goGame.blackScore(), 'g'), tr_("white"),
                              QString::number(goGame.whiteScore(), 'g')));
    }
}

void MainWindow::goNewGame(int mode, int difficulty)
{
    goAI.difficulty = difficulty;
    goGame.reset(mode == VsComputer ? 1 : 0, difficulty, 9);
    goView->setLastMove(std::nullopt);
    goView->setHint(std::nullopt);
    goView->setCursorPoint(Go::Point{4, 4});
}

void MainWindow::goUndo()
{
    goGame.undo();
    goView->setLastMove(goGame.lastMove());
    goView->setHint(std::nullopt);
}

void MainWindow::goRefresh()
{
    const bool over = goGame.gameOver() != 0;
    const bool computerTurn = goComputerTurn();
    goView->setBoard(goGame.board());
    goView->setCurrentPlayer(goGame.currentPlayer());
    goView->setKoPoint(goGame.koPoint());
    goView->setInteractive(!over && !computerTurn);

    QString turn;
    if (over) {
        // The result stays in the banner until undo or a new game.
        turn = tr_(goWinnerKey(goGame));
    } else {
        turn = tr_(goTurnKey(goGame.currentPlayer()));
        // One pass so far: the side that just passed is the one not to move.
        if (goGame.consecutivePasses() == 1)
            turn = tr_(goPassKey(Go::opponent(goGame.currentPlayer()))) + QStringLiteral(" — ")
                + turn;
    }
    goTurnLabel->setText(turn);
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
    if (goGame.gameOver())
        return;
    // Medium and Expert play alike; the hint asks the stronger name.
    goHintAI.difficulty = Expert;
    const Go::OptionalPoint move =
        goHintAI.bestMove(goGame, goGame.currentPlayer(), goGame.koPoint());
    goView->setHint(move);
    if (move) {
        BoardKit::announce(goView, tr_("go_hint").arg(Go::GoBoardWidget::pointName(
                                       *move, goGame.board().size())));
    } else {
        // No stone worth playing: say so in the banner until the next refresh.
        goTurnLabel->setText(tr_(goTurnKey(goGame.currentPlayer())) + QStringLiteral(" — ")
                             + tr_("go_hint_pass"));
        BoardKit::announce(goView, tr_("go_hint_pass"));
    }
}

} // namespace Melvara
