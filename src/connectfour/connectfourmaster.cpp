// SPDX-License-Identifier: GPL-3.0-or-later
#include "connectfour/connectfourmaster.h"

namespace Melvara::ConnectFour {

// Until this game's own search lands, Master plays the Expert level.
Search::Result<ConnectFourMaster::Move> ConnectFourMaster::search(const ConnectFourGame &game,
                                                    const Search::Limits &limits,
                                                    const std::atomic<bool> *stop)
{
    Search::Budget budget(limits, stop);
    Search::Result<Move> r;
    ConnectFourAI ai;
    ai.setDifficulty(2);
    r.move = game.isOver() ? -1 : ai.bestMove(game.board(), game.currentPlayer());
    r.found = r.move >= 0;
    r.nodes = 1;
    r.millis = budget.elapsedMillis();
    return r;
}

} // namespace Melvara::ConnectFour
