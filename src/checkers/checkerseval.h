// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Master search's static evaluation, its weights in one place.

#include "checkers/checkersposition.h"

namespace Melvara::Checkers {

struct EvalWeights
{
    int man = 100;
    int king = 140;
    // Men's advancement (tempo), per row, from the opening to the ending.
    int tempoOpening = 1;
    int tempoEnding = 6;
    // A man on its own back row while the opponent still has men to crown,
    // more on the two squares that hold the row alone.
    int backRank = 8;
    int bridge = 8;
    int centre = 6;      // a piece on the four central squares
    int kingEdge = 8;    // a king on the board's edge, where it guards less
    // Ahead in material: a trade counts for this share of the lead per
    // piece gone, kings close in, and a cornered defender is worth driving out.
    int tradeDown = 24;
    int drive = 5;
    int doubleCorner = 25;
};

extern const EvalWeights DefaultWeights;

// Score of a quiet position (no capture for the side to move), from the side
// to move's point of view. `noProgress` counts the plies since the last
// capture or man's move: the lead fades as the draw by that count nears.
int evaluate(const BitPosition &pos, int noProgress, const EvalWeights &w = DefaultWeights);

} // namespace Melvara::Checkers
