// SPDX-License-Identifier: GPL-3.0-or-later
#include "reversi/reversibench.h"

#include "reversi/reversisearch.h"

namespace Melvara::Reversi {

namespace {

// The position after `plies` moves from the start, each the legal move a
// fixed number sequence picks (passes taken as they come).
Fast::Board randomLine(int plies, std::uint32_t seed)
{
    Fast::Board b = Fast::Board::fromBoard(startingBoard(), 1);
    for (int i = 0; i < plies; ++i) {
        Fast::Mask legal = b.legal();
        if (!legal) {
            b = b.passed();
            legal = b.legal();
            if (!legal)
                break;
        }
        seed = seed * 1103515245u + 12345u;
        for (int skip = int((seed >> 16) % unsigned(Fast::count(legal))); skip > 0; --skip)
            legal &= legal - 1;
        const int sq = __builtin_ctzll(legal);
        b = b.after(sq, Fast::flips(b.own, b.other, sq));
    }
    return b;
}

} // namespace

std::uint64_t reversiBenchNodes()
{
    const Search::Limits none{0, 0, 1};
    std::uint64_t total = 0;
    ReversiSearch search;
    // Middle game: iterative deepening to a fixed depth.
    for (int i = 0; i < 4; ++i) {
        Search::Budget budget(none, nullptr);
        search.iterate(randomLine(8 * i, 100 + i), budget, 7, 1.0);
        total += budget.nodes();
    }
    // End game: exact solves.
    for (int i = 0; i < 2; ++i) {
        Search::Budget budget(none, nullptr);
        search.solve(randomLine(46 + i, 200 + i), budget);
        total += budget.nodes();
    }
    return total;
}

} // namespace Melvara::Reversi
