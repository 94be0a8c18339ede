// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The search's own position: the 81 squares as bits of one 128-bit word, so a
// breadth-first search moves a whole frontier with four shifts. For each
// direction a mask holds the squares whose step that way stays on the board
// and crosses no wall; placing a wall clears four bits and taking it back sets
// them again (legal walls never share a groove segment).

#include <cstdint>

#include "quoridor/quoridorai.h"

namespace Melvara::Quoridor::Fast {

__extension__ typedef unsigned __int128 Bits;

constexpr int Side = 9;
constexpr int SquareCount = 81;
enum Direction { Up = 0, Down = 1, Left = 2, Right = 3 };

inline Bits bit(int square)
{
    return Bits(1) << square;
}

// A move in 16 bits: a pawn target square (0..80), or a wall with 128 +
// orientation * 64 + anchor row * 8 + anchor column.
using Action = std::uint16_t;
constexpr Action NoMove = 0xFFFF;
constexpr Action WallFlag = 128;
inline bool isWall(Action m)
{
    return m & WallFlag;
}
inline Action wallMove(int orientation, int anchor)
{
    return Action(WallFlag + orientation * 64 + anchor);
}
inline int wallOrientation(Action m)
{
    return (m - WallFlag) / 64;
}
inline int wallAnchor(Action m)
{
    return (m - WallFlag) % 64;
}

struct Board
{
    Bits open[4] = {};
    std::uint64_t walls[2] = {0, 0}; // horizontal and vertical anchors, row * 8 + col
    int pawn[2] = {76, 4};           // player 1, player 2
    int wallsLeft[2] = {10, 10};
    int side = 0;                    // 0: player 1 to move
    std::uint64_t key = 0;

    static Board from(const QuoridorBoard &board, int wallsLeft1, int wallsLeft2, int player);
    static Board from(const QuoridorGame &game);

    // Steps from the pawn of who (0 or 1) to its goal row, walls only; -1 when cut off.
    int distance(int who) const;
    // Marks in walls[] every wall slot that would cross an edge of some
    // shortest path of who; returns the distance.
    int pathWalls(int who, std::uint64_t out[2]) const;

    bool slotFree(int orientation, int anchor) const;
    void addWall(int orientation, int anchor);
    void removeWall(int orientation, int anchor);
    // Legal pawn targets of who, in the rules engine's order.
    int pawnMoves(int who, int targets[8]) const;

    void computeKey();
};

// Zobrist keys.
struct Keys
{
    std::uint64_t pawn[2][SquareCount];
    std::uint64_t wall[2][64];
    std::uint64_t walls[2][11];
    std::uint64_t side;
};
const Keys &keys();

inline Position toPosition(int square)
{
    return Position{square / Side, square % Side};
}

QuoridorAIMove toAIMove(Action m);

} // namespace Melvara::Quoridor::Fast
