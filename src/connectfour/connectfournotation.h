// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Connect Four: a move is its column, 1..7 from the left.
// The one notation of this game: the board's coordinates, the record's
// moves and the GTP engine's moves are all written this way.

#include <string>
#include <vector>

#include "connectfour/connectfourgame.h"
#include "recordkit/notation.h"

namespace Melvara::ConnectFour {

inline std::string columnLabel(int col)
{
    return std::to_string(col + 1);
}

// Every move of `game` so far, oldest first, from its history.
std::vector<Records::PlayedMove> playedMoves(const ConnectFourGame &game);
// Plays `text` (any case) for the side to move; the game is untouched
// unless the answer is Played.
Records::MoveOutcome playMove(ConnectFourGame &game, const std::string &text);

} // namespace Melvara::ConnectFour
