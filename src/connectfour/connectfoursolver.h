// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "searchkit/search.h"
#include "connectfour/connectfourbits.h"

namespace Melvara::ConnectFour {

// Bounds on solved scores, keyed by the unique position key. A prime number
// of slots, allocated on first use; a newer entry replaces an older one.
class SolverTable
{
public:
    // 8388593 slots of 8 bytes: just under 64 MB.
    static constexpr std::size_t DefaultSlots = 8388593;

    explicit SolverTable(std::size_t slotCount = DefaultSlots) : m_slotCount(slotCount) {}

    enum Bound { None, Lower, Upper };
    Bound get(std::uint64_t key, int &value) const;
    void put(std::uint64_t key, Bound bound, int value);
    void clear();

private:
    struct Free
    {
        void operator()(std::uint64_t *p) const { std::free(p); }
    };
    std::size_t m_slotCount;
    // key << 8 | lower-bound flag << 7 | value + 64; 0 for an empty slot.
    // Zeroed by calloc, so the pages cost nothing until they are written.
    std::unique_ptr<std::uint64_t[], Free> m_slots;
};

// Exact scores by negamax with alpha-beta on null windows (the score scale of
// Bits::Position). Positions handed in are legal and not yet decided.
class ConnectFourSolver
{
public:
    explicit ConnectFourSolver(std::size_t tableSlots = SolverTable::DefaultSlots)
        : m_table(tableSlots)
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
