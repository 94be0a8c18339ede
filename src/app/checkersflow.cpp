// Checkers inside the main window: the person's moves, the computer's reply,
// and the game's parts of new game, undo and the status refresh.
#include <QLabel>

#include "app/gameflows.h"
#include "app/languagemanager.h"

namespace Melvara {

const char *CheckersFlow::titleKey() const
{
    return "game_checkers";
}

void CheckersFlow::moveRequested(const Checkers::Move &move)
{
    if (game.isOver() || computerToMove())
        return;
    if (game.makeMove(move))
        played(move);
}

// Marks, then what every move leads to.
void CheckersFlow::played(const Checkers::Move &move)
{
    board->clearHint();
    board->setLastMove(move);
    moved();
}

const SideKeys &CheckersFlow::sides() const
{
    return WhiteFirstSides;
}

int CheckersFlow::winner() const
{
    return game.result() == Checkers::Draw ? 0 : game.result();
}

QString CheckersFlow::endReason() const
{
    if (game.drawReason() != Checkers::DrawReason::None)
        return ruledDraw(game.drawReason(), "reason_checkers_no_progress",
                         Checkers::NoProgressPlyLimit / 2);
    const int loser = 3 - winner();
    return tr_(Checkers::countPieces(game.board(), loser) == 0 ? "reason_no_pieces" : "reason_no_move");
}

ComputerTurn::Think CheckersFlow::think(bool useMaster)
{
    const auto play = [this](const Checkers::Move &move) {
        if (game.makeMove(move))
            played(move);
    };
    if (useMaster)
        return searchJob(master, game, MasterMoveMs, [play](const auto &r) {
            if (r.found)
                play(r.move);
        });
    return [this, play](const std::atomic<bool> *) -> ComputerTurn::Play {
        const Checkers::Move move = ai.bestMove(game.board(), game.currentPlayer());
        return [play, move] { play(move); };
    };
}

void CheckersFlow::newGame(int mode, int difficulty)
{
    ai.setDifficulty(difficulty);
    game.reset(mode == TwoPlayers ? 0 : 1, difficulty);
    board->clearLastMove();
    board->clearHint();
    // Black starts at the top: a person playing Black sees the board turned.
    board->setTurned(personSide() == 2);
    board->setBoard(game.board());
    board->setCurrentPlayer(game.currentPlayer());
    board->resetCursor();
}

void CheckersFlow::undo(int steps)
{
    // The snapshots keep no record of the move that led to the restored
    // position, so the amber tint would mark a move taken back: clear it.
    for (int i = 0; i < steps; ++i)
        game.undoStep();
    board->clearLastMove();
    board->clearHint();
}

void CheckersFlow::refresh()
{
    board->setBoard(game.board());
    board->setCurrentPlayer(game.currentPlayer());
    board->setInteractive(!game.isOver() && !computerToMove());
    turn->setText(turnText(game.currentPlayer()));
    QString text = scoreLine("captures", "white", game.whiteCaptures(), "black", game.blackCaptures());
    // Past half the limit, a count of moves (each side's) so the draw is
    // no surprise; once the game is over the banner says why it ended.
    const int quiet = game.pliesWithoutProgress();
    if (quiet > Checkers::NoProgressPlyLimit / 2 && !game.isOver())
        text += QStringLiteral(" | ")
            + tr_("no_progress").arg(quiet / 2).arg(Checkers::NoProgressPlyLimit / 2);
    detail->setText(text);
}

bool CheckersFlow::isOver() const
{
    return game.isOver();
}

void CheckersFlow::setDifficulty(int difficulty)
{
    ai.setDifficulty(difficulty);
}

ComputerTurn::Think CheckersFlow::hint()
{
    return searchJob(master, game, MasterHintMs, [this](const auto &r) {
        if (r.found)
            board->setHint(r.move);
    });
}

Records::GameKind CheckersFlow::recordKind() const
{
    return Records::GameKind::Checkers;
}

// The view keeps the move it was given; a replay leaves none to show.
void CheckersFlow::markLast() {}

} // namespace Melvara
