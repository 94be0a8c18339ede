// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reversi: a..h from the left, 1..8 from the top, as Othello programs write it;
// a side with no move passes.
// The one notation of this game: the board's coordinates, the record's
// moves and the GTP engine's moves are all written this way.

#include <optional>
#include <string>
#include <vector>

#include "reversi/reversigame.h"
#include "recordkit/notation.h"

namespace Melvara::Reversi {

inline std::string columnLabel(int col)
{
    return std::string(1, char('a' + col));
}
inline std::string rowLabel(int row)
{
    return std::to_string(row + 1);
}
// A square as written (d3), and back: any case, spaces around ignored;
// nothing for text that names no square.
std::string squareName(int row, int column);
std::optional<Position> parseSquare(const std::string &text);

// Every move of `game` so far, oldest first, from its history.
std::vector<Records::PlayedMove> playedMoves(const ReversiGame &game);
// Plays `text` (any case) for the side to move; the game is untouched
// unless the answer is Played.
Records::MoveOutcome playMove(ReversiGame &game, const std::string &text);

} // namespace Melvara::Reversi
