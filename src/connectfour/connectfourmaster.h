// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>

#include "searchkit/search.h"
#include "connectfour/connectfourgame.h"
#include "connectfour/connectfoursolver.h"

namespace Melvara::ConnectFour {

// The Master level: perfect play. The opening book answers the first plies;
// after that the solver works out the exact score of the position and plays
// the first column that keeps it, so a win comes as soon as it can and a
// loss as late as it can. When the clock runs out before the solver is
// done, the first move that keeps the outcome (win, draw or loss) is played,
// and failing that the choice of a depth-limited search that sees wins and
// losses within its horizon. Plain code: the program runs it on a worker thread, the
// GTP engine in its own loop. One object serves one search at a time; its
// table of solved positions is kept from one search to the next.
class ConnectFourMaster
{
public:
    using Move = int;
    // Result::value is the solver's exact score (see Bits::Position) when it
    // finished; from the book or a search that only settled the outcome,
    // 1 (win), 0 (draw) or -1 (loss).
    Search::Result<Move> search(const ConnectFourGame &game, const Search::Limits &limits,
                                const std::atomic<bool> *stop = nullptr);

    // The move of the opening book for `pos`, or -1 when it has none.
    static int bookMove(const Bits::Position &pos, int *score = nullptr);
    // The book (connectfourbook.inc, made by `melvara_connectfourbook
    // BookLastPly 0`) answers every position up to this ply that Master
    // reaches as the first player, whatever the replies.
    static constexpr int BookLastPly = 8;

private:
    ConnectFourSolver m_solver;
};

} // namespace Melvara::ConnectFour
