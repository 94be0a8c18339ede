// SPDX-License-Identifier: GPL-3.0-or-later
#include "morris/morrismaster.h"

#include "morris/morrisai.h"

namespace Melvara::Morris {

// Until this game's own search lands, Master plays the Expert level, with
// generators of its own so the Parts' players keep their sequences.
Search::Result<MorrisMaster::Move> MorrisMaster::search(const MorrisGame &game,
                                                        const Search::Limits &limits,
                                                        const std::atomic<bool> *stop)
{
    Search::Budget budget(limits, stop);
    Search::Result<Move> r;
    r.nodes = 1;
    if (game.isOver())
        return r;
    MorrisAI ai;
    ai.difficulty = 2;
    ai.useOwnGenerators();
    MorrisGame g = game;
    const int me = g.currentPlayer();
    if (!g.mustRemove()) {
        const MorrisPhase phase = g.phase(me);
        if (phase == Moving || phase == Flying) {
            const MorrisMove m = ai.chooseMove(g.board(), me, phase == Flying);
            if (m.first == -1 || !g.movePiece(m.first, m.second))
                return r;
            r.move.from = m.first;
            r.move.to = m.second;
        } else {
            const int pt = ai.choosePlacement(g.board(), me);
            if (pt == -1 || !g.placePiece(pt))
                return r;
            r.move.to = pt;
        }
    }
    if (g.mustRemove())
        r.move.capture = ai.chooseCapture(g.board(), me);
    r.found = true;
    r.millis = budget.elapsedMillis();
    return r;
}

} // namespace Melvara::Morris
