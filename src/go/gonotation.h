// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Go: A..J without I from the left, 1..9 from the bottom; pass.
// The one notation of this game: the board's coordinates, the record's
// moves and the GTP engine's moves are all written this way.

#include <optional>
#include <string>
#include <vector>

#include "go/gogame.h"
#include "recordkit/notation.h"

namespace Melvara::Go {

// The column letter of `col` (A..T without I) and the number of `row`
// (rows counted from the top) on a board of `size` lines.
inline std::string columnLabel(int col)
{
    return std::string(1, "ABCDEFGHJKLMNOPQRST"[col]);
}
inline std::string rowLabel(int row, int size)
{
    return std::to_string(size - row);
}
// A point as written (D4) on a board of `size` lines, and back: any case,
// spaces around ignored; nothing for text that names no point of the board.
std::string pointName(const Point &p, int size);
std::optional<Point> parsePoint(const std::string &text, int size);

// Every move of `game` so far, oldest first, from its history.
std::vector<Records::PlayedMove> playedMoves(const GoGame &game);
// Plays `text` (any case) for the side to move; the game is untouched
// unless the answer is Played.
Records::MoveOutcome playMove(GoGame &game, const std::string &text);

} // namespace Melvara::Go
