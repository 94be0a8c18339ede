// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "searchkit/search.h"
#include "searchkit/table.h"
#include "reversi/reversifastboard.h"

namespace Melvara::Reversi {

// The Master search: iterative deepening principal variation search over
// Fast::Board with a transposition table, and an exact solver for the end.
// Values are from the side to move's view: the evaluation in its own units
// below Win; a finished game is Win plus the disc difference (negated for a
// loss; a draw is 0).
class ReversiSearch
{
public:
    static constexpr int Win = 10000;
    static constexpr int NoSquare = -1;

    struct Outcome
    {
        int square = NoSquare; // -1 when nothing was finished in time
        int value = 0;
        int depth = 0;   // deepest finished iteration; the empties when exact
        bool exact = false;
    };

    // Static evaluation (mobility, corners, edges, stability) of `b` for its
    // side to move.
    static int evaluate(const Fast::Board &b);

    // Iterative deepening until the budget ends or `maxDepth`; after each
    // finished iteration, stops early once `softShare` of the clock is used
    // (the next iteration would not finish).
    Outcome iterate(const Fast::Board &b, Search::Budget &budget, int maxDepth, double softShare);
    // The best move by exact disc difference; square -1 when the budget ran out.
    Outcome solve(const Fast::Board &b, Search::Budget &budget);

private:
    struct Entry
    {
        std::uint64_t key = 0;
        std::int16_t value = 0;
        std::int8_t depth = 0;
        std::int8_t square = NoSquare;
        std::uint8_t bound = 0;
        std::uint8_t generation = 0;
    };
    enum Bound : std::uint8_t { Upper = 1, Lower = 2, Exact = 3 };
    static constexpr std::size_t TableSize = std::size_t(1) << 20; // 16 MB, less if refused

    Entry *probe(std::uint64_t key);
    void store(std::uint64_t key, int value, int depth, int square, int alpha, int beta);
    void newSearch();

    int pvs(const Fast::Board &b, int depth, int alpha, int beta, bool passed);
    int exact(const Fast::Board &b, int alpha, int beta, bool passed);
    int exactShallow(Fast::Mask own, Fast::Mask other, int alpha, int beta, bool passed);

    // An all-zero entry is empty.
    Search::Table<Entry> m_table;
    std::uint8_t m_generation = 0;
    Search::Budget *m_budget = nullptr;
};

} // namespace Melvara::Reversi
