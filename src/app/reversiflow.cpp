#include "app/mainwindow.h"

#include <QLabel>
#include <QPushButton>

namespace Melvara {

using namespace Reversi;

namespace {

const char *reversiResultKey(const ReversiGame &game)
{
    return game.result() == BlackWon ? "black_won" : game.result() == WhiteWon ? "white_won" : "draw";
}

QString reversiResultText(const ReversiGame &game)
{
    return QStringLiteral("<h3>%1</h3><p>%2</p>")
        .arg(tr_(reversiResultKey(game)),
             scoreLine("score", "black", QString::number(blackCount(game.board())), "white",
                       QString::number(whiteCount(game.board()))));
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
    reversiPlayed();
}

// Marks, banner and what comes next, after either side's move. A side that
// was passed over leaves the other to move again: the computer then replies
// once more, from the shared scheduling.
void MainWindow::reversiPlayed()
{
    reversiView->clearHint();
    reversiView->setLastMove(reversiGame.lastMove(), reversiGame.hasLastMove());
    updateGameDisplay();
    if (reversiGame.result() != InProgress)
        showGameOver("game_reversi", reversiResultText(reversiGame));
    else
        scheduleComputerMove();
}

ComputerTurn::Think MainWindow::reversiThink(bool master)
{
    const auto play = [this](const ReversiMoveChoice &choice) {
        if (choice.found && reversiGame.makeMove(choice.row, choice.column))
            reversiPlayed();
    };
    if (master)
        return searchJob(reversiMaster, reversiGame, MasterMoveMs,
                         [play](const auto &r) { play(r.found ? r.move : ReversiMoveChoice{}); });
    return [this, play](const std::atomic<bool> *) -> ComputerTurn::Play {
        const ReversiMoveChoice choice = reversiAI.bestMove(reversiGame.board(), reversiGame.currentPlayer());
        return [play, choice] { play(choice); };
    };
}

void MainWindow::reversiNewGame(int mode, int difficulty)
{
    reversiAI.difficulty = difficulty;
    reversiGame.reset(mode == TwoPlayers ? 0 : 1, difficulty);
    reversiView->setLastMove(Position{}, false);
    reversiView->clearHint();
    reversiView->setBoard(reversiGame.board());
    reversiView->setCurrentPlayer(reversiGame.currentPlayer());
    reversiView->resetCursor();
}

void MainWindow::reversiUndo(int steps)
{
    // The ring stays where it was; that square is empty again, so it shows
    // nothing until the next move.
    for (int i = 0; i < steps; ++i)
        reversiGame.undoStep();
    reversiView->clearHint();
}

int MainWindow::reversiUndoCount() const
{
    return undoDepth(reversiGame.history(), personSide(ReversiPage), [](const auto &) { return true; });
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
}

bool MainWindow::reversiComputerTurn() const
{
    return reversiGame.result() == InProgress && reversiGame.currentPlayer() == computerSide(ReversiPage);
}

bool MainWindow::reversiIsOver() const
{
    return reversiGame.result() != InProgress;
}

int MainWindow::reversiHistorySize() const
{
    return reversiGame.historySize();
}

void MainWindow::reversiSetDifficulty(int difficulty)
{
    reversiAI.difficulty = difficulty;
}

ComputerTurn::Think MainWindow::reversiHint()
{
    // The engine passes over a side without a move, so one in progress has one.
    return searchJob(reversiMaster, reversiGame, MasterHintMs, [this](const auto &r) {
        if (r.found && r.move.found)
            reversiView->setHint({r.move.row, r.move.column});
    });
}

} // namespace Melvara
