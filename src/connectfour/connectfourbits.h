// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "connectfour/connectfourboard.h"

// The grid as two 64-bit words for the Master search. Column c owns bits
// c * 7 .. c * 7 + 6, row 0 (the bottom) first; the seventh bit of each column
// stays empty so that adding a column's bottom bit to the occupied mask lands
// exactly on the column's next free cell.
namespace Melvara::ConnectFour::Bits {

using Mask = std::uint64_t;

constexpr int Stride = RowCount + 1;

constexpr Mask bottomOf(int column)
{
    return Mask(1) << (column * Stride);
}
constexpr Mask topOf(int column)
{
    return Mask(1) << (column * Stride + RowCount - 1);
}
constexpr Mask columnOf(int column)
{
    return ((Mask(1) << RowCount) - 1) << (column * Stride);
}
constexpr Mask bottomRow()
{
    Mask m = 0;
    for (int c = 0; c < ColumnCount; ++c)
        m |= bottomOf(c);
    return m;
}
constexpr Mask BottomRow = bottomRow();
constexpr Mask Playable = BottomRow * ((Mask(1) << RowCount) - 1);

inline int count(Mask m)
{
    return __builtin_popcountll(m);
}

// Empty cells of the grid that would complete a line of four for `stones`.
Mask winningCells(Mask stones, Mask occupied);

class Position
{
public:
    // Scores of the solver: a win for the side to move counts 22 minus the
    // number of its own stones when it completes the line, so a quicker win
    // scores higher and a slower loss less negative. 0 is a draw.
    static constexpr int MinScore = -(CellCount) / 2 + 3;
    static constexpr int MaxScore = (CellCount + 1) / 2 - 3;

    // The board with `player` to move; the board is taken as given.
    static Position fromBoard(const ConnectFourBoard &board, int player);

    bool canPlay(int column) const { return (m_occupied & topOf(column)) == 0; }
    void play(int column) { playMask((m_occupied + bottomOf(column)) & columnOf(column)); }
    // `move` is one bit: the next free cell of some column.
    void playMask(Mask move)
    {
        m_own ^= m_occupied;
        m_occupied |= move;
        ++m_moves;
    }
    bool isWinningMove(int column) const
    {
        return winningCells(m_own, m_occupied) & possible() & columnOf(column);
    }
    bool canWinNext() const { return winningCells(m_own, m_occupied) & possible(); }
    // The cells where a stone may be dropped now, one per open column.
    Mask possible() const { return (m_occupied + BottomRow) & Playable; }
    // Moves that do not hand the opponent a win on its next turn: 0 when
    // every move does (or the opponent has two threats to block).
    Mask nonLosingMoves() const;
    // Cells that would give the side to move a win after `move`: how many
    // threats the move makes, the key of the move ordering.
    int threatsAfter(Mask move) const { return count(winningCells(m_own | move, m_occupied)); }

    int moves() const { return m_moves; }
    // Unique per position: the own stones plus the occupied mask.
    std::uint64_t key() const { return m_own + m_occupied; }
    // The key of the position mirrored left to right.
    std::uint64_t mirroredKey() const;
    Mask own() const { return m_own; }
    Mask occupied() const { return m_occupied; }

private:
    Mask m_own = 0;      // stones of the side to move
    Mask m_occupied = 0; // stones of both sides
    int m_moves = 0;
};

} // namespace Melvara::ConnectFour::Bits
