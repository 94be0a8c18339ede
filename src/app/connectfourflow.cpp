// Connect Four's part of the window: the person's column, the computer's
// reply, and the game's parts of new game, undo and the status refresh.
#include <QLabel>

#include "app/gameflows.h"
#include "app/languagemanager.h"
#include "boardkit/boardkit.h"

namespace Melvara {

namespace {

// "Red plays column 4", for the screen reader.
QString connectFourMoveText(int player, int col)
{
    // Columns count from 0 in the code and from 1 in speech: col 3 is read out as 4.
    return tr_(player == 1 ? "c4_red_plays" : "c4_yellow_plays").arg(col + 1);
}

} // namespace

const char *ConnectFourFlow::titleKey() const
{
    return "game_connectfour";
}

void ConnectFourFlow::columnSelected(int col)
{
    if (game.isOver() || computerToMove())
        return;
    // Read before makeMove(), which may pass the turn, so the text names the side that moved.
    const int player = game.currentPlayer();
    if (game.makeMove(col))
        played(player, col);
}

// Marks, then what every move leads to.
void ConnectFourFlow::played(int player, int col)
{
    // -1 takes the hint away; the marks below are read back from the game, so the move must
    // already be made.
    board->setHintColumn(-1);
    board->setLastMove(game.lastRow(), game.lastColumn());
    board->setWinningCells(game.winningLine());
    moved(connectFourMoveText(player, col));
}

const SideKeys &ConnectFourFlow::sides() const
{
    static const SideKeys keys{{"red", "yellow"}, {"the_red", "the_yellow"},
                               {"red_turn", "yellow_turn"}, {"red_won", "yellow_won"}};
    return keys;
}

int ConnectFourFlow::winner() const
{
    // A draw becomes 0, the value endReason() tests for; any other result passes through
    // unchanged.
    return game.result() == ConnectFour::Draw ? 0 : game.result();
}

QString ConnectFourFlow::endReason() const
{
    // Tells a draw from a win and nothing else, so it fits only a finished game.
    return tr_(winner() == 0 ? "reason_grid_full" : "reason_four_in_row");
}

ComputerTurn::Think ConnectFourFlow::think(bool useMaster)
{
    // Runs when the answer is applied, not when think() is called: the mover is read then, and -1,
    // for no move found, leaves the game as it is.
    const auto play = [this](int col) {
        const int player = game.currentPlayer();
        if (col != -1 && game.makeMove(col))
            played(player, col);
    };
    if (useMaster)
        return searchJob(master, game, MasterMoveMs,
                         [play](const auto &r) { play(r.found ? r.move : -1); });
    // The board is read when the job runs, not when it is built; this search takes no notice of
    // the stop flag.
    return [this, play](const std::atomic<bool> *) -> ComputerTurn::Play {
        const int col = ai.bestMove(game.board(), game.currentPlayer());
        return [play, col] { play(col); };
    };
}

void ConnectFourFlow::newGame(int mode, int difficulty)
{
    ai.setDifficulty(difficulty);
    game.reset(mode == TwoPlayers ? 0 : 1, difficulty);
    // Only the marks are cleared here; the new position itself reaches the view through refresh().
    board->setWinningCells({});
    board->setLastMove(-1, -1);
    board->setHintColumn(-1);
    board->setCursorColumn(3);
}

void ConnectFourFlow::undo(int steps)
{
    for (int i = 0; i < steps; ++i)
        game.undoStep();
    // Read after the last step, so the marks match the position gone back to, not the one left.
    board->setLastMove(game.lastRow(), game.lastColumn());
    board->setWinningCells(game.winningLine());
    board->setHintColumn(-1);
}

void ConnectFourFlow::refresh()
{
    board->setBoard(game.board());
    board->setCurrentPlayer(game.currentPlayer());
    board->setInteractive(!game.isOver() && !computerToMove());
    turn->setText(turnText(game.currentPlayer()));
}

bool ConnectFourFlow::isOver() const
{
    return game.isOver();
}

void ConnectFourFlow::setDifficulty(int difficulty)
{
    ai.setDifficulty(difficulty);
}

ComputerTurn::Think ConnectFourFlow::hint()
{
    return searchJob(master, game, MasterHintMs, [this](const auto &r) {
        // With nothing found the view stays as it is and nothing is announced.
        if (!r.found)
            return;
        board->setHintColumn(r.move);
        BoardKit::announce(board, tr_("c4_hint").arg(r.move + 1));
    });
}

Records::GameKind ConnectFourFlow::recordKind() const
{
    return Records::GameKind::ConnectFour;
}

void ConnectFourFlow::markLast()
{
    board->setLastMove(game.lastRow(), game.lastColumn());
    board->setWinningCells(game.winningLine());
}

} // namespace Melvara
