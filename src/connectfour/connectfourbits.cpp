// SPDX-License-Identifier: GPL-3.0-or-later
#include "connectfour/connectfourbits.h"

namespace Melvara::ConnectFour::Bits {

Mask winningCells(Mask stones, Mask occupied)
{
    // Three in a column with an empty cell on top.
    Mask r = (stones << 1) & (stones << 2) & (stones << 3);
    // Along a line with step `s` a cell wins when three of its neighbours on
    // the line do: three on one side, or two on one side and one on the other.
    const auto line = [stones](int s) {
        Mask w = 0;
        Mask p = (stones << s) & (stones << 2 * s);
        w |= p & (stones << 3 * s);
        w |= p & (stones >> s);
        p = (stones >> s) & (stones >> 2 * s);
        w |= p & (stones << s);
        w |= p & (stones >> 3 * s);
        return w;
    };
    r |= line(Stride);     // horizontal
    r |= line(Stride - 1); // down to the right
    r |= line(Stride + 1); // up to the right
    return r & (Playable ^ occupied);
}

Position Position::fromBoard(const ConnectFourBoard &board, int player)
{
    Position p;
    for (int c = 0; c < ColumnCount; ++c) {
        for (int r = 0; r < RowCount; ++r) {
            const int v = board.cells[r][c];
            if (v == 0)
                continue;
            const Mask bit = Mask(1) << (c * Stride + r);
            p.m_occupied |= bit;
            if (v == player)
                p.m_own |= bit;
            ++p.m_moves;
        }
    }
    return p;
}

Mask Position::nonLosingMoves() const
{
    Mask options = possible();
    const Mask theirs = winningCells(m_own ^ m_occupied, m_occupied);
    const Mask forced = options & theirs;
    if (forced) {
        if (forced & (forced - 1))
            return 0; // two open threats: one of them stays
        options = forced;
    }
    // Never fill the cell right below one of their winning cells.
    return options & ~(theirs >> 1);
}

std::uint64_t Position::mirroredKey() const
{
    const std::uint64_t k = key();
    std::uint64_t m = 0;
    for (int c = 0; c < ColumnCount; ++c) {
        const std::uint64_t col = (k >> (c * Stride)) & ((Mask(1) << Stride) - 1);
        m |= col << ((ColumnCount - 1 - c) * Stride);
    }
    return m;
}

} // namespace Melvara::ConnectFour::Bits
