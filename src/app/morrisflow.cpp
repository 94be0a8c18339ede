#include <algorithm>

#include <QLabel>
#include <QPushButton>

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

// The mill of `player`'s through `point`, the one a placement or move there
// has just closed.
Morris::Mill millThrough(const Morris::MorrisBoard &board, int point, int player)
{
    for (const Morris::Mill &mill : Morris::millTable) {
        if (std::find(mill.begin(), mill.end(), point) == mill.end())
            continue;
        if (std::all_of(mill.begin(), mill.end(),
                        [&](int p) { return board[static_cast<std::size_t>(p)] == player; }))
            return mill;
    }
    return Morris::MorrisWidget::NoMill;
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
    scheduleComputerMove();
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
    scheduleComputerMove();
}

void MainWindow::onMorrisCapture(int pt)
{
    const int mover = morrisGame.currentPlayer();
    if (morrisComputerTurn() || morrisGame.isOver() || !morrisGame.capturePiece(pt))
        return;
    // A capture leaves the last-move ring where it was, and marks the point
    // it emptied and the mill that took it until the next placement or move.
    morrisView->setCapturedPoint(pt, millThrough(morrisGame.board(), morrisGame.lastMove().second, mover));
    updateGameDisplay();
    BoardKit::announce(morrisView, captureText(mover, pt));
    if (morrisGame.isOver()) {
        showGameOver("game_morris", morrisResult(morrisGame));
        return;
    }
    scheduleComputerMove();
}

// Plays a whole turn of the computer's: its placement or move, then the
// capture a mill earns (or the one already owed).
void MainWindow::morrisPlayTurn(const Morris::MorrisTurn &turn)
{
    const int me = morrisGame.currentPlayer();
    QStringList said;
    if (!morrisGame.mustRemove()) {
        const bool acted = turn.from >= 0 ? morrisGame.movePiece(turn.from, turn.to)
                                          : turn.to >= 0 && morrisGame.placePiece(turn.to);
        if (acted) {
            const Morris::MorrisMove last = morrisGame.lastMove();
            morrisView->setLastMove(last.first, last.second, morrisGame.hasLastMove());
            said << playedText(me, last.first, last.second);
        }
    }
    if (morrisGame.mustRemove() && turn.capture >= 0 && morrisGame.capturePiece(turn.capture)) {
        morrisView->setCapturedPoint(
            turn.capture, millThrough(morrisGame.board(), morrisGame.lastMove().second, me));
        said << captureText(me, turn.capture);
    }

    morrisView->clearHint();
    updateGameDisplay();
    if (!said.isEmpty())
        BoardKit::announce(morrisView, said.join(QStringLiteral(". ")));
    if (morrisGame.isOver())
        showGameOver("game_morris", morrisResult(morrisGame));
    else if (!said.isEmpty())
        scheduleComputerMove();
}

ComputerTurn::Think MainWindow::morrisThink(bool master)
{
    if (master)
        return searchJob(morrisMaster, morrisGame, MasterMoveMs, [this](const auto &r) {
            morrisPlayTurn(r.found ? r.move : Morris::MorrisTurn{});
        });
    return [this](const std::atomic<bool> *) -> ComputerTurn::Play {
        // The level's player chooses its capture on the board its placement
        // or move leaves, as it always has: worked out on a copy.
        Morris::MorrisGame after = morrisGame;
        const int me = after.currentPlayer();
        Morris::MorrisTurn turn;
        if (!after.mustRemove()) {
            const MorrisPhase phase = after.phase(me);
            if (phase == Morris::Moving || phase == Morris::Flying) {
                const Morris::MorrisMove m =
                    morrisAI.chooseMove(after.board(), me, phase == Morris::Flying);
                if (m.first != -1 && after.movePiece(m.first, m.second)) {
                    turn.from = m.first;
                    turn.to = m.second;
                }
            } else {
                const int pt = morrisAI.choosePlacement(after.board(), me);
                if (pt != -1 && after.placePiece(pt))
                    turn.to = pt;
            }
        }
        if (after.mustRemove())
            turn.capture = morrisAI.chooseCapture(after.board(), me);
        return [this, turn] { morrisPlayTurn(turn); };
    };
}

void MainWindow::morrisNewGame(int mode, int difficulty)
{
    morrisAI.difficulty = difficulty;
    morrisGame.reset(mode == TwoPlayers ? 0 : 1, difficulty);
    morrisView->setLastMove(-1, -1, false);
    morrisView->clearHint();
    morrisView->setCursorPoint(0);
}

void MainWindow::morrisUndo(int steps)
{
    // The last-move ring stays on the undone move until the next one; the
    // capture mark goes, since the piece may be back.
    for (int i = 0; i < steps; ++i)
        morrisGame.undoStep();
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
    else if (const int taken = morrisView->capturedPoint();
             taken >= 0 && Morris::opponentOf(player) == computerSide(MorrisPage))
        // The computer's mill is said as the person's is, until the person plays.
        morrisTurnLabel->setText(tr_(player == 1 ? "morris_black_mill" : "morris_white_mill")
                                     .arg(Morris::MorrisWidget::pointName(taken)));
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
}

bool MainWindow::morrisComputerTurn() const
{
    return !morrisGame.isOver() && morrisGame.currentPlayer() == computerSide(MorrisPage);
}

int MainWindow::morrisUndoCount() const
{
    // A capture belongs to the move that earned it: one turn, one Undo.
    return undoDepth(morrisGame.history(), personSide(MorrisPage),
                     [](const Morris::MorrisSnapshot &s) { return !s.mustRemove; });
}

bool MainWindow::morrisIsOver() const
{
    return morrisGame.isOver();
}

int MainWindow::morrisHistorySize() const
{
    return morrisGame.historySize();
}

void MainWindow::morrisSetDifficulty(int difficulty)
{
    morrisAI.difficulty = difficulty;
}

ComputerTurn::Think MainWindow::morrisHint()
{
    const int player = morrisGame.currentPlayer();
    const bool capturing = morrisGame.mustRemove();
    return searchJob(morrisMaster, morrisGame, MasterHintMs, [this, player, capturing](const auto &r) {
        if (!r.found)
            return;
        const Morris::MorrisTurn &turn = r.move;
        QString said;
        if (capturing) {
            morrisView->setHint(Morris::MorrisWidget::HintCapture, -1, turn.capture);
            said = captureText(player, turn.capture);
        } else if (turn.from < 0) {
            morrisView->setHint(Morris::MorrisWidget::HintPlace, -1, turn.to);
            said = playedText(player, -1, turn.to);
        } else {
            morrisView->setHint(Morris::MorrisWidget::HintMove, turn.from, turn.to);
            said = playedText(player, turn.from, turn.to);
        }
        BoardKit::announce(morrisView, tr_("morris_hint").arg(said));
    });
}

} // namespace Melvara
