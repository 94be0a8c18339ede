// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Master search's transposition table: a fixed array of 16-byte entries
// (32 MB), taken from the system on first use. Each search has a generation
// of its own and ignores entries of earlier ones, so a search's answer does
// not depend on what was searched before it.

#include <cstdint>
#include <cstdlib>
#include <memory>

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

    // Starts a new search: older entries no longer answer probes.
    void newSearch()
    {
        if (!m_table)
            // calloc: zeroed pages come from the system lazily, so the first
            // search does not pay for touching 32 MB.
            m_table.reset(static_cast<Entry *>(std::calloc(EntryCount, sizeof(Entry))));
        if (++m_generation == 0)
            m_generation = 1;
    }

    bool ready() const { return m_table != nullptr; }

    const Entry *probe(std::uint64_t key) const
    {
        const Entry &e = m_table[key & (EntryCount - 1)];
        return (e.key == key && e.generation == m_generation) ? &e : nullptr;
    }

    void store(std::uint64_t key, int value, int depth, Bound bound, int move)
    {
        Entry &e = m_table[key & (EntryCount - 1)];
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
    struct Free
    {
        void operator()(Entry *p) const { std::free(p); }
    };
    std::unique_ptr<Entry[], Free> m_table;
    std::uint16_t m_generation = 0;
};

} // namespace Melvara::Checkers
