#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/mainwindow.h"

namespace Melvara {

using Morris::MorrisPhase;

namespace {

QString morrisResult(int winner)
{
    return QStringLiteral("<h3>%1</h3>").arg(tr_(winner == 1 ? "white_won" : "black_won"));
}

} // namespace

void MainWindow::onMorrisPointClicked(int pt)
{
    if (morrisComputerTurn() || morrisGame.winner() != 0 || morrisGame.mustRemove()
        || !morrisGame.placePiece(pt))
        return;
    const Morris::MorrisMove last = morrisGame.lastMove();
    morrisView->setLastMove(last.first, last.second, morrisGame.hasLastMove());
    updateGameDisplay();
    if (morrisGame.winner() != 0) {
        showGameOver("game_morris", morrisResult(morrisGame.winner()));
        return;
    }
    // After a mill the person is still to move and must capture first.
    if (morrisComputerTurn())
        QTimer::singleShot(ComputerMoveDelayMs, this, &MainWindow::onMorrisAIMove);
}

void MainWindow::onMorrisMove(int from, int to)
{
    if (morrisComputerTurn() || morrisGame.winner() != 0 || morrisGame.mustRemove()
        || !morrisGame.movePiece(from, to))
        return;
    const Morris::MorrisMove last = morrisGame.lastMove();
    morrisView->setLastMove(last.first, last.second, morrisGame.hasLastMove());
    updateGameDisplay();
    if (morrisGame.winner() != 0) {
        showGameOver("game_morris", morrisResult(morrisGame.winner()));
        return;
    }
    if (morrisComputerTurn())
        QTimer::singleShot(ComputerMoveDelayMs, this, &MainWindow::onMorrisAIMove);
}

void MainWindow::onMorrisCapture(int pt)
{
    if (morrisComputerTurn() || morrisGame.winner() != 0 || !morrisGame.capturePiece(pt))
        return;
    // A capture leaves the last-move ring where it was.
    updateGameDisplay();
    if (morrisGame.winner() != 0) {
        showGameOver("game_morris", morrisResult(morrisGame.winner()));
        return;
    }
    if (morrisComputerTurn())
        QTimer::singleShot(ComputerMoveDelayMs, this, &MainWindow::onMorrisAIMove);
}

void MainWindow::onMorrisAIMove()
{
    // Also drops a shot that outlived its game.
    if (!morrisComputerTurn())
        return;

    const int me = 2;
    if (!morrisGame.mustRemove()) {
        const MorrisPhase phase = morrisGame.phase(me);
        bool acted = false;
        if (phase == Morris::Moving || phase == Morris::Flying) {
            const Morris::MorrisMove m =
                morrisAI.chooseMove(morrisGame.board(), me, phase == Morris::Flying);
            acted = m.first != -1 && morrisGame.movePiece(m.first, m.second);
        } else {
            const int pt = morrisAI.choosePlacement(morrisGame.board(), me);
            acted = pt != -1 && morrisGame.placePiece(pt);
        }
        if (acted) {
            const Morris::MorrisMove last = morrisGame.lastMove();
            morrisView->setLastMove(last.first, last.second, morrisGame.hasLastMove());
        }
    }
    // The whole turn happens here: a mill, formed just now or already pending,
    // is followed at once by its capture.
    if (morrisGame.mustRemove()) {
        const int pt = morrisAI.chooseCapture(morrisGame.board(), me);
        if (pt != -1)
            morrisGame.capturePiece(pt);
    }

    updateGameDisplay();
    if (morrisGame.winner() != 0)
        showGameOver("game_morris", morrisResult(morrisGame.winner()));
}

void MainWindow::morrisNewGame(int mode, int difficulty)
{
    morrisAI.difficulty = difficulty;
    morrisGame.reset(mode == VsComputer ? 1 : 0, difficulty);
    morrisView->setLastMove(-1, -1, false);
}

void MainWindow::morrisUndo()
{
    // The last-move ring stays on the undone move until the next one.
    morrisGame.undo();
}

void MainWindow::morrisRefresh()
{
    const int player = morrisGame.currentPlayer();
    const MorrisPhase phase = morrisGame.phase(player);
    const bool computerTurn = morrisComputerTurn();

    morrisView->setBoard(morrisGame.board());
    morrisView->setCurrentPlayer(player);
    morrisView->setPhase(phase);
    morrisView->setMustRemove(morrisGame.mustRemove());
    morrisView->setInteractive(morrisGame.winner() == 0 && !computerTurn);

    if (morrisGame.mustRemove())
        morrisTurnLabel->setText(tr_("morris_remove"));
    else
        morrisTurnLabel->setText(tr_(player == 1 ? "white_turn" : "black_turn"));

    switch (phase) {
    case Morris::Placing:
        morrisDetailLabel->setText(tr_("morris_phase_place").arg(morrisGame.piecesToPlace(player)));
        break;
    case Morris::Moving:
        morrisDetailLabel->setText(tr_("morris_phase_move"));
        break;
    case Morris::Flying:
        morrisDetailLabel->setText(tr_("morris_phase_fly"));
        break;
    }

    undoButton->setEnabled(!morrisGame.historyEmpty() && !computerTurn);
}

bool MainWindow::morrisComputerTurn() const
{
    return morrisGame.vsComputer() == 1 && morrisGame.currentPlayer() == 2
        && morrisGame.winner() == 0;
}

void MainWindow::morrisSetDifficulty(int difficulty)
{
    morrisAI.difficulty = difficulty;
}

void MainWindow::morrisHint()
{
}

} // namespace Melvara
