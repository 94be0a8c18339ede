// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Chains, loops and captures on the search's bit board, for the game with
// the extra turn; and the board's eight symmetries, which key its table.

#include <array>
#include <cstdint>

#include "dotsandboxes/dotsandboxesposition.h"

namespace Melvara::DotsAndBoxes::Chains {

using Fast::Lines;

// Free sides of each box (0 once it is taken).
struct Sides
{
    std::array<std::uint8_t, BoxTotal> left{};
    int open = 0; // boxes not yet taken
};
Sides sidesOf(Lines drawn);

// The lines worth trying while some box can be taken, the capture first.
// Returns 0 when no box can be taken; 1 when taking it is as good as any
// line; 2 when the player may instead decline the last two boxes of a chain
// or the last four of a loop (the second line hands them over and keeps
// control).
int captureLines(Lines drawn, const Sides &s, int lines[2]);

// Boxes the line completes (0..2).
int boxesClosedBy(Lines drawn, int line);
// Lines that complete some box, and lines that give some box a third side.
Lines closingLines(Lines drawn, const Sides &s);
Lines thirdSideLines(Lines drawn, const Sides &s);

// The runs of boxes with two free sides: chains (ended by the border or a
// box with more or fewer free sides) and loops.
struct Runs
{
    int longChains = 0;   // three boxes or more
    int shortChains = 0;  // one or two
    int oddChains = 0;    // of an odd number of boxes
    int loops = 0;
    int longBoxes = 0;    // boxes in long chains and loops
};
Runs runsOf(Lines drawn, const Sides &s);

// The boxes on each side of every line (-1: the border).
const std::array<std::array<int, 2>, Fast::LineCount> &lineBoxes();

// The eight symmetries of the grid, as line permutations: symmetry 0 is
// the identity.
constexpr int SymmetryCount = 8;
int mapLine(int symmetry, int line);
int unmapLine(int symmetry, int line);
// The smallest image of `drawn` under the eight symmetries, and which one
// gives it.
Lines canonical(Lines drawn, int &symmetry);

} // namespace Melvara::DotsAndBoxes::Chains
