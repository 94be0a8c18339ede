// SPDX-License-Identifier: GPL-3.0-or-later
#include "reversi/reversimaster.h"

#include <algorithm>

namespace Melvara::Reversi {

Search::Result<ReversiMaster::Move> ReversiMaster::search(const ReversiGame &game,
                                                          const Search::Limits &limits,
                                                          const std::atomic<bool> *stop)
{
    Search::Budget clock(limits, stop);
    Search::Result<Move> r;
    if (game.isOver())
        return r;
    const Fast::Board board = Fast::Board::fromBoard(game.board(), game.currentPlayer());
    const Fast::Mask legal = board.legal();
    if (!legal)
        return r;

    std::uint64_t nodes = 0;
    ReversiSearch::Outcome out;
    const int empties = board.empties();
    if (empties > TryExactEmpties) {
        Search::Budget b(limits, stop);
        out = m_search.iterate(board, b, empties, 0.4);
        nodes = b.nodes();
    } else {
        // A quick depth-limited choice first, in case the solver cannot
        // finish; then the exact solve with the rest of the budget.
        {
            Search::Budget b(Search::share(limits, empties <= ExactEmpties ? 5 : 30, 0, 0), stop);
            out = m_search.iterate(board, b, empties, 1.0);
            nodes = b.nodes();
        }
        if (!clock.cancelled()) {
            Search::Budget b(Search::share(limits, 100, nodes, clock.elapsedMillis()), stop);
            const ReversiSearch::Outcome solved = m_search.solve(board, b);
            nodes += b.nodes();
            if (solved.square >= 0)
                out = solved;
        }
    }
    r.move = Move{out.square / 8, out.square % 8, true};
    r.found = true;
    r.value = out.value;
    r.depth = out.depth;
    r.nodes = nodes;
    r.millis = clock.elapsedMillis();
    return r;
}

} // namespace Melvara::Reversi
