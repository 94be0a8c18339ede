// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>

#include "morris/morrisgame.h"
#include "searchkit/search.h"

namespace Melvara::Morris {

// A whole turn: a placement (from -1) or a move, and the capture it earns
// (-1 when none). When only a capture is owed, from and to are both -1.
struct MorrisTurn
{
    int from = -1;
    int to = -1;
    int capture = -1;
    friend bool operator==(const MorrisTurn &a, const MorrisTurn &b)
    {
        return a.from == b.from && a.to == b.to && a.capture == b.capture;
    }
};

// The Master level: one search on a copy of the game, for the side to move.
// Plain code: the program runs it on a worker thread, the GTP engine in its
// own loop. One object serves one search at a time.
class MorrisMaster
{
public:
    using Move = MorrisTurn;
    Search::Result<Move> search(const MorrisGame &game, const Search::Limits &limits,
                                const std::atomic<bool> *stop = nullptr);
};

} // namespace Melvara::Morris
