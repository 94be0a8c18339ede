// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "searchkit/search.h"
#include "searchkit/table.h"
#include "connectfour/connectfourbits.h"

namespace Melvara::ConnectFour {

// Bounds on solved scores, keyed by the unique position key. Buckets of two
// slots: the first keeps the entry with the most empty cells (the costliest
// to find again), the second takes whatever comes. Allocated on first use.
class SolverTable
{
public:
    // 262139 buckets of 16 bytes: 4 MB. Small on purpose: the search probes
    // the table at every node and for every child, and a table that stays in
    // the processor's cache answers several times faster than one in main
    // memory. Hard middle-game positions took about a third of the time
    // with it than with 64 MB, for about 10% more nodes.
    static constexpr std::size_t DefaultBuckets = 262139;

    explicit SolverTable(std::size_t bucketCount = DefaultBuckets)
        : m_wantedBuckets(bucketCount), m_bucketCount(bucketCount)
    {
    }

    enum Bound { None, Lower, Upper };
    Bound get(std::uint64_t key, int &value) const;
    // `empty`: the cells left empty in the position, its weight on replacing.
    void put(std::uint64_t key, Bound bound, int value, int empty);
    void clear();
    // Starts loading the bucket of `key` into the cache.
    void prefetch(std::uint64_t key) const;

private:
    struct Free
    {
        void operator()(std::uint64_t *p) const { std::free(p); }
    };
    std::size_t m_wantedBuckets;
    std::size_t m_bucketCount;   // granted
    // empty << 57 | key << 8 | lower-bound flag << 7 | value + 64; 0 for an
    // empty slot. Zeroed by calloc, so the pages cost nothing until written.
    std::unique_ptr<std::uint64_t[], Free> m_slots;
};

// Exact scores by negamax with alpha-beta on null windows (the score scale of
// Bits::Position). Positions handed in are legal and not yet decided.
class ConnectFourSolver
{
public:
    explicit ConnectFourSolver(std::size_t tableBuckets = SolverTable::DefaultBuckets)
        : m_table(tableBuckets)
    {
    }

    // The score of `pos` for its side to move; `ok` false when the budget
    // ran out first (the value is then meaningless).
    int solve(const Bits::Position &pos, Search::Budget &budget, bool &ok);
    // Whether the score of `pos` is at least `bound`; `ok` as above.
    bool atLeast(const Bits::Position &pos, int bound, Search::Budget &budget, bool &ok);

    // Best column and its score: among equal scores the first column in the
    // order the search tries (centre first). -1 when no column is open.
    int bestColumn(const Bits::Position &pos, Search::Budget &budget, int &score, bool &ok);

    // Like bestColumn, but only for the outcome: `outcome` is 1 (win), 0
    // (draw) or -1 (loss) and the column is the first that keeps it. Much
    // cheaper than the exact score: a few null-window probes.
    int safeColumn(const Bits::Position &pos, Search::Budget &budget, int &outcome, bool &ok);

    void clearTable() { m_table.clear(); }

private:
    int negamax(const Bits::Position &pos, int alpha, int beta, Search::Budget &budget);

    SolverTable m_table;
};

} // namespace Melvara::ConnectFour
