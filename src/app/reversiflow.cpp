// Reversi inside the main window: the person's disc, the computer's reply,
// and the game's parts of new game, undo and the status refresh.
#include <cstdlib>
#include <string>

#include <QLabel>

#include "app/gameflows.h"
#include "app/languagemanager.h"

namespace Melvara {

using namespace Reversi;

namespace {

// The side passed over just before this turn, or 0: the last move was made
// by the player who is to move again.
int reversiPassedSide(const ReversiGame &game)
{
    if (game.result() != InProgress || game.historyEmpty())
        return 0;
    return game.history().back().currentPlayer == game.currentPlayer() ? 3 - game.currentPlayer() : 0;
}

} // namespace

const char *ReversiFlow::titleKey() const
{
    return "game_reversi";
}

void ReversiFlow::cellClicked(int r, int c)
{
    if (isOver() || computerToMove())
        return;
    if (game.makeMove(r, c))
        played();
}

// Marks, then what every move leads to. A side that was passed over leaves
// the other to move again: the computer then replies once more.
void ReversiFlow::played()
{
    board->clearHint();
    board->setLastMove(game.lastMove(), game.hasLastMove());
    moved();
}

const SideKeys &ReversiFlow::sides() const
{
    return BlackFirstSides;
}

int ReversiFlow::winner() const
{
    return game.result() == Reversi::Draw ? 0 : game.result();
}

QString ReversiFlow::endReason() const
{
    return countReason(winner() == 0 ? "reason_equal" : "reason_more_discs",
                       blackCount(game.board()), whiteCount(game.board()));
}

ComputerTurn::Think ReversiFlow::think(bool useMaster)
{
    const auto play = [this](const ReversiMoveChoice &choice) {
        if (choice.found && game.makeMove(choice.row, choice.column))
            played();
    };
    if (useMaster)
        return searchJob(master, game, MasterMoveMs,
                         [play](const auto &r) { play(r.found ? r.move : ReversiMoveChoice{}); });
    return [this, play](const std::atomic<bool> *) -> ComputerTurn::Play {
        const ReversiMoveChoice choice = ai.bestMove(game.board(), game.currentPlayer());
        return [play, choice] { play(choice); };
    };
}

void ReversiFlow::newGame(int mode, int difficulty)
{
    ai.difficulty = difficulty;
    game.reset(mode == TwoPlayers ? 0 : 1, difficulty);
    board->setLastMove(Position{}, false);
    board->clearHint();
    board->setBoard(game.board());
    board->setCurrentPlayer(game.currentPlayer());
    board->resetCursor();
}

void ReversiFlow::undo(int steps)
{
    // The ring stays where it was; that square is empty again, so it shows
    // nothing until the next move.
    for (int i = 0; i < steps; ++i)
        game.undoStep();
    board->clearHint();
}

void ReversiFlow::refresh()
{
    const ReversiBoard &b = game.board();
    board->setBoard(b);
    board->setCurrentPlayer(game.currentPlayer());
    board->setInteractive(!isOver() && !computerToMove());

    // A finished game names its result until undo or a new game; a turn
    // that follows a pass says so first.
    QString text = turnText(game.currentPlayer());
    if (const int passed = reversiPassedSide(game))
        text = tr_(passed == 1 ? "reversi_black_passes" : "reversi_white_passes") + QStringLiteral(" · ") + text;
    turn->setText(text);
    detail->setText(scoreLine("score", "black", blackCount(b), "white", whiteCount(b)));
}

bool ReversiFlow::isOver() const
{
    return game.result() != InProgress;
}

void ReversiFlow::setDifficulty(int difficulty)
{
    ai.difficulty = difficulty;
}

ComputerTurn::Think ReversiFlow::hint()
{
    // The engine passes over a side without a move, so one in progress has one.
    return searchJob(master, game, MasterHintMs, [this](const auto &r) {
        if (r.found && r.move.found)
            board->setHint({r.move.row, r.move.column});
    });
}

Records::GameKind ReversiFlow::recordKind() const
{
    return Records::GameKind::Reversi;
}

void ReversiFlow::describe(Records::Record &record) const
{
    if (!isOver() || winner() == 0)
        return;
    const int margin = std::abs(blackCount(game.board()) - whiteCount(game.board()));
    record.setTag("Result", Records::resultTag(Records::GameKind::Reversi, winner(),
                                               std::to_string(margin)));
}

void ReversiFlow::markLast()
{
    board->setLastMove(game.lastMove(), game.hasLastMove());
}

} // namespace Melvara
