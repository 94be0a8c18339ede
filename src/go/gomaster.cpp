// SPDX-License-Identifier: GPL-3.0-or-later
#include "go/gomaster.h"

namespace Melvara::Go {

// Until this game's own search lands, Master plays the Expert level.
Search::Result<GoMaster::Move> GoMaster::search(const GoGame &game,
                                                    const Search::Limits &limits,
                                                    const std::atomic<bool> *stop)
{
    Search::Budget budget(limits, stop);
    Search::Result<Move> r;
    GoAI ai;
    ai.difficulty = 2;
    ai.reseed(static_cast<std::uint32_t>(limits.seed));
    if (!game.gameOver())
        r.move = ai.bestMove(game, game.currentPlayer(), game.koPoint());
    r.found = !game.gameOver();
    r.nodes = 1;
    r.millis = budget.elapsedMillis();
    return r;
}

} // namespace Melvara::Go
