// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>

#include "searchkit/search.h"
#include "dotsandboxes/dotsandboxesgame.h"
#include "dotsandboxes/dotsandboxesai.h"

namespace Melvara::DotsAndBoxes {

// The Master level: one search on a copy of the game, for the side to move.
// Plain code: the program runs it on a worker thread, the GTP engine in its
// own loop. One object serves one search at a time.
class DotsAndBoxesMaster
{
public:
    using Move = DotsAndBoxesMoveChoice;
    Search::Result<Move> search(const DotsAndBoxesGame &game, const Search::Limits &limits,
                                const std::atomic<bool> *stop = nullptr);
};

} // namespace Melvara::DotsAndBoxes
