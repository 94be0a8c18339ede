// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How every Master search takes its big tables. Memory may be short (a small
// machine, a `ulimit`), and a search must play on rather than die: a table
// the system refuses is asked for again at half the size, down to the
// smallest size its owner accepts. Hash tables go down to a single entry kept
// inside the object, so a search never checks for a missing table; a table
// is only a cache, and one entry still answers right, if seldom.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>

#ifdef __unix__
#include <sys/mman.h>
#endif

namespace Melvara::Search {

// Test hook: the largest table the system is taken to grant, in bytes, so
// tests can play out a short memory without starving the whole process.
inline std::atomic<std::size_t> &tableLimit()
{
    static std::atomic<std::size_t> limit{std::numeric_limits<std::size_t>::max()};
    return limit;
}

// What a table leaves free for the rest of the program: a table that took
// the last of the memory would only move the failure elsewhere.
constexpr std::size_t Headroom = std::size_t(4) << 20;

// Whether `bytes` more address space can be had. Asked of the system
// directly: the allocator would keep a freed probe for itself, out of reach
// of the stack.
inline bool roomLeft(std::size_t bytes = Headroom)
{
#ifdef __unix__
    void *room = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED)
        return false;
    munmap(room, bytes);
    return true;
#else
    void *room = std::malloc(bytes);
    std::free(room);
    return room != nullptr;
#endif
}

// Zeroed memory for up to `count` items of `size` bytes: on refusal, or when
// it would leave less than Headroom, half as many, down to `least`. Sets
// `count` to what was granted; null and 0 when not even `least` items could
// be had. Zeroed by calloc, so the pages cost nothing until written. Release
// with std::free.
inline void *zeroedMemory(std::size_t &count, std::size_t size, std::size_t least = 1)
{
    const std::size_t limit = tableLimit().load(std::memory_order_relaxed);
    for (std::size_t n = count; n >= least && n > 0; n /= 2) {
        if (n > limit / size)
            continue;
        void *p = std::calloc(n, size);
        if (!p)
            continue;
        if (roomLeft()) {
            count = n;
            return p;
        }
        std::free(p);
    }
    count = 0;
    return nullptr;
}

// A hash table of 2^k entries, all-zero bytes being an empty entry.
template <class Entry>
class Table
{
    static_assert(std::is_trivially_copyable_v<Entry>, "entries are cleared and copied as bytes");

public:
    Table() = default;
    Table(const Table &) = delete;
    Table &operator=(const Table &) = delete;
    Table(Table &&other) noexcept { *this = std::move(other); }
    Table &operator=(Table &&other) noexcept
    {
        if (this != &other) {
            m_memory = std::move(other.m_memory);
            m_spare = other.m_spare;
            m_entries = m_memory ? m_memory.get() : &m_spare;
            m_mask = other.m_mask;
            other.m_entries = &other.m_spare;
            other.m_mask = 0;
        }
        return *this;
    }

    // Takes up to `wanted` entries (a power of two) on first call; later
    // calls keep what was granted.
    void allocate(std::size_t wanted)
    {
        if (m_memory)
            return;
        std::size_t count = wanted;
        m_memory.reset(static_cast<Entry *>(zeroedMemory(count, sizeof(Entry))));
        m_entries = m_memory ? m_memory.get() : &m_spare;
        m_mask = m_memory ? count - 1 : 0;
    }
    bool allocated() const { return m_entries != &m_spare; }
    std::size_t size() const { return m_mask + 1; }
    std::size_t bytes() const { return size() * sizeof(Entry); }

    // The entry for a hash: its low bits pick the slot.
    Entry &operator[](std::uint64_t hash) { return m_entries[hash & m_mask]; }
    const Entry &operator[](std::uint64_t hash) const { return m_entries[hash & m_mask]; }

    void clear() { std::memset(static_cast<void *>(m_entries), 0, bytes()); }

private:
    struct Free
    {
        void operator()(Entry *p) const { std::free(p); }
    };
    std::unique_ptr<Entry, Free> m_memory;
    Entry m_spare{};
    Entry *m_entries = &m_spare;
    std::size_t m_mask = 0;
};

} // namespace Melvara::Search
