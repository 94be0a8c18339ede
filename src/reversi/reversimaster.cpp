// SPDX-License-Identifier: GPL-3.0-or-later
#include "reversi/reversimaster.h"

namespace Melvara::Reversi {

// Until this game's own search lands, Master plays the Expert level.
Search::Result<ReversiMaster::Move> ReversiMaster::search(const ReversiGame &game,
                                                    const Search::Limits &limits,
                                                    const std::atomic<bool> *stop)
{
    Search::Budget budget(limits, stop);
    Search::Result<Move> r;
    ReversiAI ai;
    ai.difficulty = 2;
    if (!game.isOver())
        r.move = ai.bestMove(game.board(), game.currentPlayer());
    r.found = r.move.found;
    r.nodes = 1;
    r.millis = budget.elapsedMillis();
    return r;
}

} // namespace Melvara::Reversi
