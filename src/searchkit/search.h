// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every game's Master search shares: the limits a caller gives it, the
// answer it gives back, and the budget check its inner loop makes.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>

namespace Melvara::Search {

// A search stops at whichever limit it meets first. Tests give nodes (and a
// seed) with millis 0, so their answers never depend on the machine's speed.
struct Limits
{
    std::int64_t millis = 1000; // 0: no clock limit
    std::uint64_t nodes = 0;    // 0: no node limit
    std::uint64_t seed = 1;
};

// A share of what is left of `limits`, for one stage of a search.
inline Limits share(const Limits &limits, int percent, std::uint64_t nodesUsed, std::int64_t millisUsed)
{
    Limits l = limits;
    if (limits.millis > 0)
        l.millis = std::max<std::int64_t>(1, (limits.millis - millisUsed) * percent / 100);
    if (limits.nodes > 0) {
        const std::uint64_t left = limits.nodes > nodesUsed ? limits.nodes - nodesUsed : 1;
        l.nodes = std::max<std::uint64_t>(1, left * std::uint64_t(percent) / 100);
    }
    return l;
}

template <class Move>
struct Result
{
    Move move{};
    bool found = false;    // false: no move at all (the side must pass or has none)
    int value = 0;         // from the mover's point of view, engine's own scale
    int depth = 0;         // deepest completed iteration, or playouts per ten for MCTS
    std::uint64_t nodes = 0;
    std::int64_t millis = 0;
};

// The budget of one search: a deadline, a node count and an outside stop
// flag (set by the interface when the answer is no longer wanted). The clock
// is read only every few thousand nodes.
class Budget
{
public:
    Budget(const Limits &limits, const std::atomic<bool> *stop)
        : m_limits(limits), m_stop(stop), m_start(Clock::now())
    {
    }

    // Counts one node; true once the search must stop.
    bool tick()
    {
        ++m_nodes;
        if (m_stopped)
            return true;
        if ((m_nodes & 2047) == 0)
            check();
        else if (m_limits.nodes && m_nodes >= m_limits.nodes)
            m_stopped = true;
        return m_stopped;
    }

    // A fresh look at every limit, for callers between iterations.
    bool exhausted()
    {
        check();
        return m_stopped;
    }

    bool stopped() const { return m_stopped; }
    // Stopped from outside (cancelled), as opposed to out of time or nodes.
    bool cancelled() const { return m_stop && m_stop->load(std::memory_order_relaxed); }
    std::uint64_t nodes() const { return m_nodes; }
    std::int64_t elapsedMillis() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_start).count();
    }
    // Share of the clock used, 0 to 1; 0 without a clock limit.
    double clockShare() const
    {
        return m_limits.millis > 0 ? double(elapsedMillis()) / double(m_limits.millis) : 0.0;
    }
    const Limits &limits() const { return m_limits; }

private:
    using Clock = std::chrono::steady_clock;
    void check()
    {
        if (m_stop && m_stop->load(std::memory_order_relaxed))
            m_stopped = true;
        else if (m_limits.nodes && m_nodes >= m_limits.nodes)
            m_stopped = true;
        else if (m_limits.millis > 0 && elapsedMillis() >= m_limits.millis)
            m_stopped = true;
    }

    Limits m_limits;
    const std::atomic<bool> *m_stop;
    Clock::time_point m_start;
    std::uint64_t m_nodes = 0;
    bool m_stopped = false;
};

} // namespace Melvara::Search
