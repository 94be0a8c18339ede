// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Master's static evaluation, from the side to move's view, in
// hundredths of a piece. All weights live here.

#include "morris/morrisposition.h"

namespace Melvara::Morris {

struct EvalWeights
{
    int piece = 100;          // on the board or still in hand
    int closedMill = 10;      // three in a line: its pieces are safe from capture
    int twoPlacing = 14;      // two in a line, third point empty, while placing
    int threat = 30;          // a mill the owner could close on its next turn
    int threatFlying = 45;    // the same with three pieces flying
    int threatToMove = 75;    // the side to move closes one now: a capture is coming
    int secondThreat = 60;    // the side not to move holds two or more: one cannot block both
    int openMill = 22;        // a closed mill whose piece can step out and back unhindered
    int doubleMill = 90;      // a piece that closes a mill whichever way it slides
    int blocked = 9;          // a piece with no empty neighbour, after placing
    int mobility = 4;         // per slide, after placing
    int placingSpace = 2;     // per empty neighbour of own pieces, while placing
    int cornered = 120;       // the side not to move has only one or two slides left
};

inline constexpr EvalWeights evalWeights{};

int evaluate(const Position &pos);

} // namespace Melvara::Morris
