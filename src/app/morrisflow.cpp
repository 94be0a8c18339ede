#include <algorithm>

#include <QLabel>

#include "app/gameflows.h"
#include "app/languagemanager.h"
#include "boardkit/boardkit.h"

namespace Melvara {

using Morris::MorrisPhase;

namespace {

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

const char *MorrisFlow::titleKey() const
{
    return "game_morris";
}

void MorrisFlow::pointClicked(int pt)
{
    const int mover = game.currentPlayer();
    if (computerToMove() || game.isOver() || game.mustRemove() || !game.placePiece(pt))
        return;
    const Morris::MorrisMove last = game.lastMove();
    board->setLastMove(last.first, last.second, game.hasLastMove());
    // After a mill the person is still to move and must capture first.
    moved(playedText(mover, -1, pt));
}

void MorrisFlow::move(int from, int to)
{
    const int mover = game.currentPlayer();
    if (computerToMove() || game.isOver() || game.mustRemove() || !game.movePiece(from, to))
        return;
    const Morris::MorrisMove last = game.lastMove();
    board->setLastMove(last.first, last.second, game.hasLastMove());
    moved(playedText(mover, from, to));
}

void MorrisFlow::capture(int pt)
{
    const int mover = game.currentPlayer();
    if (computerToMove() || game.isOver() || !game.capturePiece(pt))
        return;
    // A capture leaves the last-move ring where it was, and marks the point
    // it emptied and the mill that took it until the next placement or move.
    board->setCapturedPoint(pt, millThrough(game.board(), game.lastMove().second, mover));
    moved(captureText(mover, pt));
}

// Plays a whole turn of the computer's: its placement or move, then the
// capture a mill earns (or the one already owed).
void MorrisFlow::playTurn(const Morris::MorrisTurn &turn)
{
    const int me = game.currentPlayer();
    QStringList said;
    if (!game.mustRemove()) {
        const bool acted = turn.from >= 0 ? game.movePiece(turn.from, turn.to)
                                          : turn.to >= 0 && game.placePiece(turn.to);
        if (acted) {
            const Morris::MorrisMove last = game.lastMove();
            board->setLastMove(last.first, last.second, game.hasLastMove());
            said << playedText(me, last.first, last.second);
        }
    }
    if (game.mustRemove() && turn.capture >= 0 && game.capturePiece(turn.capture)) {
        board->setCapturedPoint(turn.capture, millThrough(game.board(), game.lastMove().second, me));
        said << captureText(me, turn.capture);
    }
    board->clearHint();
    if (!said.isEmpty())
        moved(said.join(QStringLiteral(". ")));
}

const SideKeys &MorrisFlow::sides() const
{
    return WhiteFirstSides;
}

int MorrisFlow::winner() const
{
    return game.winner();
}

QString MorrisFlow::endReason() const
{
    if (game.isDrawn())
        return ruledDraw(game.drawReason(), "reason_morris_no_progress",
                         Morris::NoProgressPlyLimit / 2);
    // Fewer than three pieces on the board and in hand, or a blockade.
    const int loser = Morris::opponentOf(game.winner());
    return tr_(game.countPieces(loser) + game.piecesToPlace(loser) < 3 ? "reason_few_pieces"
                                                                       : "reason_no_move");
}

ComputerTurn::Think MorrisFlow::think(bool useMaster)
{
    if (useMaster)
        return searchJob(master, game, MasterMoveMs, [this](const auto &r) {
            playTurn(r.found ? r.move : Morris::MorrisTurn{});
        });
    return [this](const std::atomic<bool> *) -> ComputerTurn::Play {
        // The level's player chooses its capture on the board its placement
        // or move leaves, as it always has: worked out on a copy.
        Morris::MorrisGame after = game;
        const int me = after.currentPlayer();
        Morris::MorrisTurn turn;
        if (!after.mustRemove()) {
            const MorrisPhase phase = after.phase(me);
            if (phase == Morris::Moving || phase == Morris::Flying) {
                const Morris::MorrisMove m = ai.chooseMove(after.board(), me, phase == Morris::Flying);
                if (m.first != -1 && after.movePiece(m.first, m.second)) {
                    turn.from = m.first;
                    turn.to = m.second;
                }
            } else {
                const int pt = ai.choosePlacement(after.board(), me);
                if (pt != -1 && after.placePiece(pt))
                    turn.to = pt;
            }
        }
        if (after.mustRemove())
            turn.capture = ai.chooseCapture(after.board(), me);
        return [this, turn] { playTurn(turn); };
    };
}

void MorrisFlow::newGame(int mode, int difficulty)
{
    ai.difficulty = difficulty;
    game.reset(mode == TwoPlayers ? 0 : 1, difficulty);
    board->setLastMove(-1, -1, false);
    board->clearHint();
    board->setCursorPoint(0);
}

void MorrisFlow::undo(int steps)
{
    // The last-move ring stays on the undone move until the next one; the
    // capture mark goes, since the piece may be back.
    for (int i = 0; i < steps; ++i)
        game.undoStep();
    board->setCapturedPoint(-1);
    board->clearHint();
}

void MorrisFlow::refresh()
{
    const int player = game.currentPlayer();
    const MorrisPhase phase = game.phase(player);

    board->setBoard(game.board());
    board->setCurrentPlayer(player);
    board->setPhase(phase);
    board->setMustRemove(game.mustRemove());
    board->setInteractive(!game.isOver() && !computerToMove());

    if (game.mustRemove() && !game.isOver())
        turn->setText(tr_("morris_remove"));
    else if (const int taken = board->capturedPoint();
             taken >= 0 && Morris::opponentOf(player) == computerSide())
        // The computer's mill is said as the person's is, until the person plays.
        turn->setText(tr_(player == 1 ? "morris_black_mill" : "morris_white_mill")
                          .arg(Morris::MorrisWidget::pointName(taken)));
    else
        turn->setText(turnText(player));

    QString text;
    switch (phase) {
    case Morris::Placing:
        text = tr_("morris_phase_place").arg(game.piecesToPlace(player));
        break;
    case Morris::Moving:
        text = tr_("morris_phase_move");
        break;
    case Morris::Flying:
        text = tr_("morris_phase_fly");
        break;
    }
    // Past half the limit, a count of moves (each side's) so the draw is
    // no surprise; once the game is over the banner says why it ended.
    const int quiet = game.pliesWithoutProgress();
    if (quiet > Morris::NoProgressPlyLimit / 2 && !game.isOver())
        text += QStringLiteral(" | ")
            + tr_("no_progress").arg(quiet / 2).arg(Morris::NoProgressPlyLimit / 2);
    detail->setText(text);
}

int MorrisFlow::undoCount() const
{
    // A capture belongs to the move that earned it: one turn, one Undo.
    return undoDepth(game.history(), personSide(),
                     [](const Morris::MorrisSnapshot &s) { return !s.mustRemove; });
}

bool MorrisFlow::isOver() const
{
    return game.isOver();
}

void MorrisFlow::setDifficulty(int difficulty)
{
    ai.difficulty = difficulty;
}

ComputerTurn::Think MorrisFlow::hint()
{
    const int player = game.currentPlayer();
    const bool capturing = game.mustRemove();
    return searchJob(master, game, MasterHintMs, [this, player, capturing](const auto &r) {
        if (!r.found)
            return;
        const Morris::MorrisTurn &turn = r.move;
        QString said;
        if (capturing) {
            board->setHint(Morris::MorrisWidget::HintCapture, -1, turn.capture);
            said = captureText(player, turn.capture);
        } else if (turn.from < 0) {
            board->setHint(Morris::MorrisWidget::HintPlace, -1, turn.to);
            said = playedText(player, -1, turn.to);
        } else {
            board->setHint(Morris::MorrisWidget::HintMove, turn.from, turn.to);
            said = playedText(player, turn.from, turn.to);
        }
        BoardKit::announce(board, tr_("morris_hint").arg(said));
    });
}

Records::GameKind MorrisFlow::recordKind() const
{
    return Records::GameKind::Morris;
}

void MorrisFlow::markLast()
{
    board->setLastMove(game.lastMove().first, game.lastMove().second, game.hasLastMove());
    board->setCapturedPoint(-1);
}

} // namespace Melvara
