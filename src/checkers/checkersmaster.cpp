// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/checkersmaster.h"

namespace Melvara::Checkers {

// Until this game's own search lands, Master plays the Expert level.
Search::Result<CheckersMaster::Move> CheckersMaster::search(const CheckersGame &game,
                                                    const Search::Limits &limits,
                                                    const std::atomic<bool> *stop)
{
    Search::Budget budget(limits, stop);
    Search::Result<Move> r;
    CheckersAI ai;
    ai.setDifficulty(2);
    ai.seed(static_cast<quint32>(limits.seed));
    if (!game.isOver())
        r.move = ai.bestMove(game.board(), game.currentPlayer());
    r.found = r.move != Move{};
    r.nodes = 1;
    r.millis = budget.elapsedMillis();
    return r;
}

} // namespace Melvara::Checkers
