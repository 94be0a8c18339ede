// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Master search's own position: the 32 dark squares as bit masks, copied
// and played in a few instructions, with an incremental Zobrist key. The game
// engine (checkersgame.h) stays the referee: the generator here lists the
// same moves in the same order, which the tests prove.

#include <cstdint>

#include "checkers/checkersgame.h"

namespace Melvara::Checkers {

// Dark square index: row * 4 + column / 2, so index order is the engine's
// visiting order (rows from the top, columns from the left).
constexpr int squareIndex(int row, int col) { return row * 4 + col / 2; }
constexpr int squareRow(int sq) { return sq >> 2; }
constexpr int squareCol(int sq) { return 2 * (sq & 3) + (((sq >> 2) & 1) ? 0 : 1); }

struct BitMove
{
    std::uint32_t captured = 0; // mask of the jumped squares
    std::uint32_t path = 0;     // direction of each jump, two bits each, first jump lowest
    std::uint8_t from = 0;
    std::uint8_t to = 0;
    std::uint8_t jumps = 0;
    std::uint8_t pad = 0;

    bool isCapture() const { return jumps != 0; }
    friend bool operator==(const BitMove &a, const BitMove &b)
    {
        return a.from == b.from && a.to == b.to && a.jumps == b.jumps && a.path == b.path;
    }
};

struct BitMoveList
{
    // Far above any position met in play; extra capture paths of a contrived
    // position are dropped rather than written past the end.
    static constexpr int Capacity = 192;
    BitMove moves[Capacity];
    int size = 0;
};

struct BitPosition
{
    std::uint32_t pieces[2] = {0, 0}; // [0] White (player 1), [1] Black (player 2)
    std::uint32_t kings = 0;
    int side = 0;                     // 0 White to move, 1 Black
    std::uint64_t key = 0;

    std::uint32_t occupied() const { return pieces[0] | pieces[1]; }
    std::uint32_t men(int colour) const { return pieces[colour] & ~kings; }
    int player() const { return side + 1; }

    static BitPosition fromBoard(const CheckersBoard &board, int player);
    CheckersBoard toBoard() const;
    std::uint64_t computeKey() const;
};

// All legal moves of the side to move, in the engine's order: only captures
// when any piece can capture. Returns whether they are captures.
bool generateMoves(const BitPosition &pos, BitMoveList &out);
// Whether the side to move `colour` (0 or 1) has a capture.
bool hasCapture(const BitPosition &pos, int colour);
// The position after `move`, with the key updated.
BitPosition playMove(const BitPosition &pos, const BitMove &move);
// Whether the move is a capture or moves a man: the draw counter restarts.
inline bool isProgress(const BitPosition &pos, const BitMove &move)
{
    return move.jumps != 0 || !(pos.kings & (1u << move.from));
}

// The engine's form of a move (jumped squares in jump order).
Move toMove(const BitMove &move, const BitPosition &pos);

} // namespace Melvara::Checkers
