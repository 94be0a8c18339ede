#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/mainwindow.h"
#include "boardkit/boardkit.h"

namespace Melvara {

using Morris::MorrisPhase;

namespace {

const char *morrisResultKey(const Morris::MorrisGame &game)
{
    switch (game.drawReason()) {
    case Morris::DrawReason::Repetition:
        return "draw_repetition";
    case Morris::DrawReason::NoProgress:
        return "morris_draw_no_progress";
    case Morris::DrawReason::None:
        break;
    }
    return game.winner() == 1 ? "white_won" : "black_won";
}

QString morrisResult(const Morris::MorrisGame &game)
{
    return QStringLiteral("<h3>%1</h3>").arg(tr_(morrisResultKey(game)));
}

QString sideName(int player)
{
    return tr_(player == 1 ? "white" : "black");
}

// What was played, and by whom, in words for a screen reader; a placement
// has no `from`.
QString playedText(int player, int from, int to)
{
    using Morris::MorrisWidget;
    if (from < 0)
        return tr_("morris_say_place").arg(sideName(player), MorrisWidget::pointText(to));
    return tr_("morris_say_move")
        .arg(sideName(player), MorrisWidget::pointText(from), MorrisWidget::pointText(to));
}

QString captureText(int player, int pt)
{
    return tr_("morris_say_capture").arg(sideName(player), Morris::MorrisWidget::pointText(pt));
}

} // namespace

void MainWindow::onMorrisPointClicked(int pt)
{
    const int mover = morrisGame.currentPlayer();
    if (morrisComputerTurn() || morrisGame.isOver() || morrisGame.mustRemove()
        || !morrisGame.placePiece(pt))
        return;
    const Morris::MorrisMove last = morrisGame.lastMove();
    morrisView->setLastMove(last.first, last.second, morrisGame.hasLastMove());
    updateGameDisplay();
    BoardKit::announce(morrisView, playedText(mover, -1, pt));
    if (morrisGame.isOver()) {
        showGameOver("game_morris", morrisResult(morrisGame));
        return;
    }
    // After a mill the person is still to move and must capture first.
    if (morrisComputerTurn())
        QTimer::singleShot(ComputerMoveDelayMs, this, &MainWindow::onMorrisAIMove);
}

void MainWindow::onMorrisMove(int from, int to)
{
    const int mover = morrisGame.currentPlayer();
    if (morrisComputerTurn() || morrisGame.isOver() || morrisGame.mustRemove()
        || !morrisGame.movePiece(from, to))
        return;
    const Morris::MorrisMove last = morrisGame.lastMove();
    morrisView->setLastMove(last.first, last.second, morrisGame.hasLastMove());
    updateGameDisplay();
    BoardKit::announce(morrisView, playedText(mover, from, to));
    if (morrisGame.isOver()) {
        showGameOver("game_morris", morrisResult(morrisGame));
        return;
    }
    if (morrisComputerTurn())
        QTimer::singleShot(ComputerMoveDelayMs, this, &MainWindow::onMorrisAIMove);
}

void MainWindow::onMorrisCapture(int pt)
{
    const int mover = morrisGame.currentPlayer();
    if (morrisComputerTurn() || morrisGame.isOver() || !morrisGame.capturePiece(pt))
        return;
    // A capture leaves the last-move ring where it was, and marks the point
    // it emptied until the next placement or move.
    morrisView->setCapturedPoint(pt);
    updateGameDisplay();
    BoardKit::announce(morrisView, captureText(mover, pt));
    if (morrisGame.isOver()) {
        showGameOver("game_morris", morrisResult(morrisGame));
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
    QStringList said;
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
            said << playedText(me, last.first, last.second);
        }
    }
    // The whole turn happens here: a mill, formed just now or already pending,
    // is followed at once by its capture.
    if (morrisGame.mustRemove()) {
        const int pt = morrisAI.chooseCapture(morrisGame.board(), me);
        if (pt != -1 && morrisGame.capturePiece(pt)) {
            morrisView->setCapturedPoint(pt);
            said << captureText(me, pt);
        }
    }

    updateGameDisplay();
    if (!said.isEmpty())
        BoardKit::announce(morrisView, said.join(QStringLiteral(". ")));
    if (morrisGame.isOver())
        showGameOver("game_morris", morrisResult(morrisGame));
}

void MainWindow::morrisNewGame(int mode, int difficulty)
{
    morrisAI.difficulty = difficulty;
    morrisGame.reset(mode == VsComputer ? 1 : 0, difficulty);
    morrisView->setLastMove(-1, -1, false);
    morrisView->clearHint();
    morrisView->setCursorPoint(0);
}

void MainWindow::morrisUndo()
{
    // The last-move ring stays on the undone move until the next one; the
    // capture mark goes, since the piece may be back.
    morrisGame.undo();
    morrisView->setCapturedPoint(-1);
    morrisView->clearHint();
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
    morrisView->setInteractive(!morrisGame.isOver() && !computerTurn);

    // After the end the banner keeps the result until undo or a new game.
    if (morrisGame.isOver())
        morrisTurnLabel->setText(tr_(morrisResultKey(morrisGame)));
    else if (morrisGame.mustRemove())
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
    // Past half the limit, a count of moves (each side's) so the draw is
    // no surprise; once the game is over the banner says why it ended.
    const int quiet = morrisGame.pliesWithoutProgress();
    if (quiet > Morris::NoProgressPlyLimit / 2 && !morrisGame.isOver())
        morrisDetailLabel->setText(morrisDetailLabel->text() + QStringLiteral(" | ")
                                   + tr_("no_progress").arg(quiet / 2).arg(Morris::NoProgressPlyLimit / 2));

    undoButton->setEnabled(!morrisGame.historyEmpty() && !computerTurn);
}

bool MainWindow::morrisComputerTurn() const
{
    return morrisGame.vsComputer() == 1 && morrisGame.currentPlayer() == 2
        && !morrisGame.isOver();
}

void MainWindow::morrisSetDifficulty(int difficulty)
{
    morrisAI.difficulty = difficulty;
}

void MainWindow::morrisHint()
{
    if (morrisGame.isOver())
        return;
    // A player with generators of its own, so hints leave the computer's
    // random choices as they were; Medium and Expert play alike.
    morrisHintAI.useOwnGenerators();
    morrisHintAI.difficulty = Expert;
    const int player = morrisGame.currentPlayer();
    const Morris::MorrisBoard &board = morrisGame.board();
    QString said;
    if (morrisGame.mustRemove()) {
        const int pt = morrisHintAI.chooseCapture(board, player);
        if (pt == -1)
            return;
        morrisView->setHint(Morris::MorrisWidget::HintCapture, -1, pt);
        said = captureText(player, pt);
    } else if (morrisGame.phase(player) == Morris::Placing) {
        const int pt = morrisHintAI.choosePlacement(board, player);
        if (pt == -1)
            return;
        morrisView->setHint(Morris::MorrisWidget::HintPlace, -1, pt);
        said = playedText(player, -1, pt);
    } else {
        const Morris::MorrisMove m =
            morrisHintAI.chooseMove(board, player, morrisGame.phase(player) == Morris::Flying);
        if (m.first == -1)
            return;
        morrisView->setHint(Morris::MorrisWidget::HintMove, m.first, m.second);
        said = playedText(player, m.first, m.second);
    }
    BoardKit::announce(morrisView, tr_("morris_hint").arg(said));
}

} // namespace Melvara
