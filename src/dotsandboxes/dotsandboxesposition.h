// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The search's own position: the 40 lines as bits of one word. Who is to
// move follows from the number of lines drawn (the turn passes after every
// line), and the boxes already owned do not change what is left to win, so
// the word alone keys the transposition table.

#include <array>
#include <cstdint>

#include "dotsandboxes/dotsandboxesboard.h"

namespace Melvara::DotsAndBoxes::Fast {

using Lines = std::uint64_t;

constexpr int LineCount = LineTotal;   // 40
constexpr Lines AllLines = (Lines(1) << LineCount) - 1;

// Bit of a line: horizontal (r, c) at r * 4 + c, vertical (r, c) at 20 + r * 5 + c,
// the order of freeEdges().
constexpr int lineIndex(int orientation, int row, int col)
{
    return orientation == Horizontal ? row * BoxCount + col
                                     : DotCount * BoxCount + row * DotCount + col;
}

inline Edge edgeOf(int line)
{
    if (line < DotCount * BoxCount)
        return Edge{Horizontal, line / BoxCount, line % BoxCount};
    const int v = line - DotCount * BoxCount;
    return Edge{Vertical, v / DotCount, v % DotCount};
}

struct Tables
{
    std::array<Lines, BoxTotal> boxLines{}; // the four sides of each box
};

inline const Tables &tables()
{
    static const Tables t = [] {
        Tables t;
        for (int r = 0; r < BoxCount; ++r) {
            for (int c = 0; c < BoxCount; ++c) {
                const int b = r * BoxCount + c;
                const int sides[4] = {lineIndex(Horizontal, r, c), lineIndex(Horizontal, r + 1, c),
                                      lineIndex(Vertical, r, c), lineIndex(Vertical, r, c + 1)};
                for (int s : sides)
                    t.boxLines[b] |= Lines(1) << s;
            }
        }
        return t;
    }();
    return t;
}

inline Lines linesOf(const DotsAndBoxesBoard &board)
{
    Lines m = 0;
    for (int r = 0; r < DotCount; ++r)
        for (int c = 0; c < BoxCount; ++c)
            if (board.horizontalLines[r][c])
                m |= Lines(1) << lineIndex(Horizontal, r, c);
    for (int r = 0; r < BoxCount; ++r)
        for (int c = 0; c < DotCount; ++c)
            if (board.verticalLines[r][c])
                m |= Lines(1) << lineIndex(Vertical, r, c);
    return m;
}

inline int popcount(Lines m)
{
    return __builtin_popcountll(m);
}

} // namespace Melvara::DotsAndBoxes::Fast
