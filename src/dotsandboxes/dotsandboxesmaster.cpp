// SPDX-License-Identifier: GPL-3.0-or-later
#include "dotsandboxes/dotsandboxesmaster.h"

namespace Melvara::DotsAndBoxes {

// Until this game's own search lands, Master plays the Expert level.
Search::Result<DotsAndBoxesMaster::Move> DotsAndBoxesMaster::search(const DotsAndBoxesGame &game,
                                                    const Search::Limits &limits,
                                                    const std::atomic<bool> *stop)
{
    Search::Budget budget(limits, stop);
    Search::Result<Move> r;
    DotsAndBoxesAI ai;
    ai.difficulty = 2;
    if (!game.isGameOver())
        r.move = ai.bestMove(game.board(), game.currentPlayer());
    r.found = r.move.found;
    r.nodes = 1;
    r.millis = budget.elapsedMillis();
    return r;
}

} // namespace Melvara::DotsAndBoxes
