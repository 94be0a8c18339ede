// SPDX-License-Identifier: GPL-3.0-or-later
#include "quoridor/quoridormaster.h"

namespace Melvara::Quoridor {

// Until this game's own search lands, Master plays the Expert level.
Search::Result<QuoridorMaster::Move> QuoridorMaster::search(const QuoridorGame &game,
                                                    const Search::Limits &limits,
                                                    const std::atomic<bool> *stop)
{
    Search::Budget budget(limits, stop);
    Search::Result<Move> r;
    QuoridorAI ai = QuoridorAI::withOwnGenerator(static_cast<std::uint32_t>(limits.seed));
    ai.difficulty = 2;
    r.move.kind = QuoridorAIMove::None;
    if (!game.isGameOver())
        r.move = ai.bestMove(game.board(), game.currentPlayer(), game.wallsLeft(game.currentPlayer()));
    r.found = r.move.kind != QuoridorAIMove::None;
    r.nodes = 1;
    r.millis = budget.elapsedMillis();
    return r;
}

} // namespace Melvara::Quoridor
