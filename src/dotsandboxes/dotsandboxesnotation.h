// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Dots and Boxes: dots a..e from the left, 1..5 from the bottom; a line by
// its two dots, the left or lower one first (a1-b1, c2-c3).
// The one notation of this game: the board's coordinates, the record's
// moves and the GTP engine's moves are all written this way.

#include <string>
#include <vector>

#include "dotsandboxes/dotsandboxesgame.h"
#include "recordkit/notation.h"

namespace Melvara::DotsAndBoxes {

inline std::string columnLabel(int col)
{
    return std::string(1, char('a' + col));
}
// Dot rows are counted from the top in the engine.
inline std::string rowLabel(int row)
{
    return std::to_string(DotCount - row);
}
// A line as written (a1-b1, c2-c3), the left or lower dot first.
std::string edgeName(const Edge &edge);

// Every move of `game` so far, oldest first, from its history.
std::vector<Records::PlayedMove> playedMoves(const DotsAndBoxesGame &game);
// Plays `text` (any case) for the side to move; the game is untouched
// unless the answer is Played.
Records::MoveOutcome playMove(DotsAndBoxesGame &game, const std::string &text);

} // namespace Melvara::DotsAndBoxes
