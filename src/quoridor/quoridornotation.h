// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Quoridor: squares a..i from the left, 1..9 from the first player's side
// (the engine's row 8 is rank 1); e2 moves the pawn, e3h and c5v place walls
// named by their lower-left square.
// The one notation of this game: the board's coordinates, the record's
// moves and the GTP engine's moves are all written this way.

#include <optional>
#include <string>
#include <vector>

#include "quoridor/quoridorgame.h"
#include "recordkit/notation.h"

namespace Melvara::Quoridor {

inline std::string columnLabel(int col)
{
    return std::string(1, char('a' + col));
}
// The engine counts rows from the top, the second player's side.
inline std::string rowLabel(int row)
{
    return std::to_string(9 - row);
}
// A square (e2) and a wall (e3h, c5v) as written, and back: any case,
// spaces around ignored; nothing for text that names no square or wall slot.
std::string squareName(const Position &p);
std::string wallName(const Wall &w);
std::optional<Position> parseSquare(const std::string &text);
std::optional<Wall> parseWall(const std::string &text);

// Every move of `game` so far, oldest first, from its history.
std::vector<Records::PlayedMove> playedMoves(const QuoridorGame &game);
// Plays `text` (any case) for the side to move; the game is untouched
// unless the answer is Played.
Records::MoveOutcome playMove(QuoridorGame &game, const std::string &text);

} // namespace Melvara::Quoridor
