// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Checkers: the 32 playable squares numbered 1..32, the first player's men
// starting on 1..12; 11-15 for a step, 15x24x31 for captures (every landing
// square). The engine's first player sits at the bottom of its board (rows
// 5..7), so the numbering runs from its row 7, right to left.
// The one notation of this game: the board's coordinates, the record's
// moves and the GTP engine's moves are all written this way.

#include <string>
#include <vector>

#include "checkers/checkersgame.h"
#include "recordkit/notation.h"

namespace Melvara::Checkers {

// The number of a playable (dark) square, 0 for a light one.
inline int squareNumber(int row, int col)
{
    return (row + col) % 2 == 1 ? (7 - row) * 4 + (7 - col) / 2 + 1 : 0;
}
// A move as written: 11-15, or 15x24x31 with every landing square.
std::string moveName(const Move &move);

// Every move of `game` so far, oldest first, from its history.
std::vector<Records::PlayedMove> playedMoves(const CheckersGame &game);
// Plays `text` (any case) for the side to move; the game is untouched
// unless the answer is Played.
Records::MoveOutcome playMove(CheckersGame &game, const std::string &text);

} // namespace Melvara::Checkers
