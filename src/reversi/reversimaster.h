// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>

#include "searchkit/search.h"
#include "reversi/reversigame.h"
#include "reversi/reversiai.h"
#include "reversi/reversisearch.h"

namespace Melvara::Reversi {

// The Master level: iterative deepening principal variation search with an
// evaluation of mobility, corners, edges and stability, and an exact solver
// once few squares are left (always for the last ExactEmpties, when the
// clock allows it up to TryExactEmpties). Plain code: the program runs it on
// a worker thread, the GTP engine in its own loop. One object serves one
// search at a time. A side without a legal move gets found == false: the
// caller passes.
class ReversiMaster
{
public:
    using Move = ReversiMoveChoice;
    static constexpr int ExactEmpties = 14;
    static constexpr int TryExactEmpties = 20;

    // Result::value: ReversiSearch's scale (Win plus the disc difference once
    // the game is decided, evaluation units before).
    Search::Result<Move> search(const ReversiGame &game, const Search::Limits &limits,
                                const std::atomic<bool> *stop = nullptr);

private:
    ReversiSearch m_search;
};

} // namespace Melvara::Reversi
