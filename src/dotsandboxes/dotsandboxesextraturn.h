// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Master's search for the game with the extra turn: alpha-beta over the
// free lines with a table keyed by the position reduced by the board's
// symmetries. A line that takes a box keeps the turn, so a whole run of
// captures is one step of the search; where the captures are forced it
// plays them without choice (see Chains::captureLines). Deepened step by
// step with the long-chain rule at the horizon until the exact search fits
// what is left of the budget. Exact entries hold in any search and are kept
// from one search to the next, so a later search may end sooner; the
// others are hidden from later searches.

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "dotsandboxes/dotsandboxesai.h"
#include "dotsandboxes/dotsandboxesposition.h"
#include "searchkit/search.h"
#include "searchkit/table.h"

namespace Melvara::DotsAndBoxes {

class ExtraTurnSearch
{
public:
    // Values count boxes still to be won, this many units per box, from
    // the mover's side.
    static constexpr int BoxValue = 4;

    Search::Result<DotsAndBoxesMoveChoice> search(const DotsAndBoxesBoard &board, const Search::Limits &limits,
                                                  const std::atomic<bool> *stop = nullptr);

    // The exact value of the lines for the mover, in boxes; false when the
    // budget ran out first.
    bool solve(Fast::Lines drawn, const Search::Limits &limits, int &boxes, std::uint64_t *nodes = nullptr);

    // The horizon's estimate, from the mover's side, in units.
    static int evaluate(Fast::Lines drawn);

    struct Entry
    {
        std::uint64_t key = 0;
        std::int8_t lower = 0;
        std::int8_t upper = 0;
        std::uint8_t depth = 0;      // Full: exact bounds, valid in any search
        std::uint8_t generation = 0;
        std::int8_t move = -1;       // in the key's frame
    };
    static constexpr std::uint8_t Full = 255;

private:
    int negamax(Fast::Lines drawn, int depth, int alpha, int beta, bool root = false);
    int exact(Fast::Lines drawn, int guess);
    void prepare(Search::Budget &budget);

    Search::Table<Entry> m_table;
    std::uint8_t m_generation = 0;
    Search::Budget *m_budget = nullptr;
    int m_rootBest = -1;
    int m_rootOrder[Fast::LineCount] = {};
};

} // namespace Melvara::DotsAndBoxes
