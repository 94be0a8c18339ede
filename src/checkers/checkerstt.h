// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Master search's transposition table: a fixed array of 16-byte entries
// (32 MB, less when memory is short), taken from the system on first use.
// Each search has a generation of its own and ignores entries of earlier
// ones, so a search's answer does not depend on what was searched before it.

#include <cstdint>

#include "searchkit/table.h"

namespace Melvara::Checkers {

class CheckersTT
{
public:
    enum Bound : std::uint8_t { None = 0, Upper = 1, Lower = 2, Exact = 3 };

    struct Entry
    {
        std::uint64_t key;
        std::int16_t value;
        std::int8_t depth;
        std::uint8_t bound;
        std::uint8_t move;   // index in the generator's list, 255 for none
        std::uint8_t pad;
        std::uint16_t generation;
    };
    static_assert(sizeof(Entry) == 16, "entries pack into 16 bytes");

    static constexpr std::size_t EntryCount = std::size_t(1) << 21;

    // Starts a new search: older entries no longer answer probes. When the
    // generation wraps, the table is wiped, or entries 65,536 searches old
    // would answer again.
    void newSearch()
    {
        m_table.allocate(EntryCount);
        if (++m_generation == 0) {
            m_table.clear();
            m_generation = 1;
        }
    }

    std::size_t size() const { return m_table.size(); }
    std::uint16_t generation() const { return m_generation; }
    // For tests of the wrap-around.
    void setGeneration(std::uint16_t g) { m_generation = g; }

    const Entry *probe(std::uint64_t key) const
    {
        const Entry &e = m_table[key];
        return (e.key == key && e.generation == m_generation) ? &e : nullptr;
    }

    void store(std::uint64_t key, int value, int depth, Bound bound, int move)
    {
        Entry &e = m_table[key];
        // Keep a deeper result of this search for another position.
        if (e.generation == m_generation && e.key != key && e.depth > depth + 2)
            return;
        e.key = key;
        e.value = std::int16_t(value);
        e.depth = std::int8_t(depth < -100 ? -100 : depth > 100 ? 100 : depth);
        e.bound = bound;
        e.move = std::uint8_t(move < 0 || move > 254 ? 255 : move);
        e.generation = m_generation;
    }

private:
    Search::Table<Entry> m_table;
    std::uint16_t m_generation = 0;
};

} // namespace Melvara::Checkers
