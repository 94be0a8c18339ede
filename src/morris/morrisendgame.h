// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Perfect play with three pieces against three, both flying and nothing in
// hand: every such position solved by retrograde analysis on first use. The
// table is seen from the side to move (the rules treat both colours alike):
// one byte for each pair of triples, C(24,3)^2 = 4,096,576 bytes, of which
// the 2,691,920 pairs that do not overlap are positions.

#include <cstdint>

#include "morris/morrisposition.h"

namespace Melvara::Morris::Endgame {

// Plies to the end with best play from the side to move's view: odd for a
// win, even for a loss, 0 for a draw (neither side can force a mill).
struct Value
{
    int plies = 0;
    bool win() const { return plies % 2 == 1; }
    bool loss() const { return plies > 0 && plies % 2 == 0; }
    bool draw() const { return plies == 0; }
};

constexpr int PositionCount = 2024 * 2024;

// Whether a position is in the table: three each on the board, none in hand,
// no capture pending.
bool covers(const Position &pos);

// Starts solving the table on a thread of its own if no one has yet, or if
// the last try failed (a fraction of a second of one core in an optimised
// build).
void prepare();
// Whether the table is solved; starts the solve if none ran yet.
bool ready();
// Whether the last try to solve it failed, short of memory or of a thread.
bool failed();

// `own` holds the side to move's three pieces, `other` the opponent's.
// Waits for the table if it is not solved yet (thread-safe); a draw when
// the table could not be built.
Value probe(Mask own, Mask other);

inline Value probe(const Position &pos)
{
    return probe(pos.pieces[pos.side], pos.pieces[pos.side ^ 1]);
}

// The index of a position in the table, and back (for the solver and tests);
// an index whose triples overlap is no position.
int indexOf(Mask own, Mask other);
void positionAt(int index, Mask &own, Mask &other);

} // namespace Melvara::Morris::Endgame
