// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "searchkit/search.h"
#include "checkers/checkersgame.h"

namespace Melvara::Checkers {

class CheckersTT;

// The Master level: a principal variation search with iterative deepening,
// a transposition table and a capture extension, on the bit-mask position.
// It knows the draw rules from the game's history: a position repeated in
// the game or the search, and 80 plies without a capture or a man's move,
// score as draws. The search is deterministic: on a node limit the same game
// gets the same answer, whatever the seed and whatever was searched before.
// Plain code: the program runs it on a worker thread, the GTP engine in its
// own loop. One object serves one search at a time; its table (32 MB) is
// taken on the first search and kept for the next.
class CheckersMaster
{
public:
    using Move = Checkers::Move;

    CheckersMaster();
    ~CheckersMaster();
    CheckersMaster(CheckersMaster &&) noexcept;
    CheckersMaster &operator=(CheckersMaster &&) noexcept;

    Search::Result<Checkers::Move> search(const CheckersGame &game, const Search::Limits &limits,
                                          const std::atomic<bool> *stop = nullptr);

    // Stops deepening after this many plies (0: no limit), for the fixed-depth
    // node count that fingerprints the search.
    void setMaxDepth(int depth) { m_maxDepth = depth; }

    static constexpr int WinScore = 30000;
    // Values beyond this are wins or losses found by the search.
    static constexpr int WinThreshold = WinScore - 1000;

private:
    std::unique_ptr<CheckersTT> m_tt;
    int m_maxDepth = 0;
};

} // namespace Melvara::Checkers
