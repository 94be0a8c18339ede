// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>

#include "searchkit/search.h"
#include "connectfour/connectfourgame.h"
#include "connectfour/connectfourai.h"

namespace Melvara::ConnectFour {

// The Master level: one search on a copy of the game, for the side to move.
// Plain code: the program runs it on a worker thread, the GTP engine in its
// own loop. One object serves one search at a time.
class ConnectFourMaster
{
public:
    using Move = int;
    Search::Result<Move> search(const ConnectFourGame &game, const Search::Limits &limits,
                                const std::atomic<bool> *stop = nullptr);
};

} // namespace Melvara::ConnectFour
