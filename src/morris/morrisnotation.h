// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Nine Men's Morris: points a1..g7, files from the left and ranks from the
// bottom; d2 places, d1-d2 moves, and a mill's capture is appended with x
// (d1-d2xa7): a whole turn is one move.
// The one notation of this game: the board's coordinates, the record's
// moves and the GTP engine's moves are all written this way.

#include <string>
#include <vector>

#include "morris/morrisgame.h"
#include "recordkit/notation.h"

namespace Melvara::Morris {

// The name of a point in the engine's order (each square clockwise from
// its top-left corner, outer square first).
std::string pointName(int point);
// The point a name (any case, spaces around ignored) stands for; -1 for none.
int pointAt(const std::string &name);
// A whole turn as written: d2, d1-d2, d1-d2xa7; `from` and `capture` are -1
// when there is none.
std::string turnName(int from, int to, int capture);
// The grid's column `x` (0..6 from the left) and row `y` (0..6 from the top).
inline std::string columnLabel(int x)
{
    return std::string(1, char('a' + x));
}
inline std::string rowLabel(int y)
{
    return std::to_string(7 - y);
}

// Every move of `game` so far, oldest first, from its history.
std::vector<Records::PlayedMove> playedMoves(const MorrisGame &game);
// Plays `text` (any case) for the side to move; the game is untouched
// unless the answer is Played.
Records::MoveOutcome playMove(MorrisGame &game, const std::string &text);

} // namespace Melvara::Morris
