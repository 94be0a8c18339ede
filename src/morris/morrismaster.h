// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "morris/morrisgame.h"
#include "searchkit/search.h"

namespace Melvara::Morris {

class MorrisSearcher;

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

// What the draw rules need of the game's past: the positions since the last
// capture, one per ply, oldest first (the current one may end the list; 0
// stands for one not known), and the number of plies since that capture.
struct MorrisRecord
{
    std::vector<std::uint64_t> keys;
    int pliesWithoutCapture = 0;

    // Read back from the game's undo history. Against the computer undo
    // steps two turns at a time, so every second position is unknown; a game
    // set up from a position knows nothing before it.
    static MorrisRecord fromGame(const MorrisGame &game);

    // The key the search gives a position (the board, who moves, the pieces
    // in hand), to fill `keys` from a game's positions.
    static std::uint64_t keyOf(const MorrisGame &game);
    // Appends the game's current position after a turn; `captured` starts
    // the record over, as no earlier position can come back after a capture.
    void add(const MorrisGame &game, bool captured);
};

// The Master level: one search on a copy of the game, for the side to move.
// Plain code: the program runs it on a worker thread, the GTP engine in its
// own loop. One object serves one search at a time; its transposition table
// (64 MB unless told otherwise) is allocated on the first search.
class MorrisMaster
{
public:
    using Move = MorrisTurn;
    explicit MorrisMaster(int tableMegabytes = 64);
    ~MorrisMaster();
    MorrisMaster(const MorrisMaster &other);
    MorrisMaster &operator=(const MorrisMaster &other);

    // Aware of the draw rules through the game's history (MorrisRecord::fromGame).
    Search::Result<Move> search(const MorrisGame &game, const Search::Limits &limits,
                                const std::atomic<bool> *stop = nullptr);
    // The same with the game's past told by the caller.
    Search::Result<Move> search(const MorrisGame &game, const MorrisRecord &record,
                                const Search::Limits &limits,
                                const std::atomic<bool> *stop = nullptr);

private:
    int m_tableMegabytes;
    std::unique_ptr<MorrisSearcher> m_searcher;
};

} // namespace Melvara::Morris
