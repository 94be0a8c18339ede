// SPDX-License-Identifier: GPL-3.0-or-later
#include "morris/morrisendgame.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "searchkit/table.h"

namespace Melvara::Morris::Endgame {

namespace {

constexpr int Choose2[PointCount] = {0, 0, 1, 3, 6, 10, 15, 21, 28, 36, 45, 55,
                                     66, 78, 91, 105, 120, 136, 153, 171, 190, 210, 231, 253};
constexpr int choose3(int n) { return n * (n - 1) * (n - 2) / 6; }

// Rank of three points a < b < c in the combinatorial number system, so the
// triples of 0..20 come first and fill 0..1329.
inline int rank3(int a, int b, int c) { return choose3(c) + Choose2[b] + a; }

inline int rankOf(Mask m)
{
    const int a = lowest(m);
    m &= m - 1;
    const int b = lowest(m);
    m &= m - 1;
    return rank3(a, b, lowest(m));
}

struct Triples
{
    static constexpr int Count = choose3(PointCount);
    Mask byRank[Count];
    Triples()
    {
        for (int c = 2; c < PointCount; ++c)
            for (int b = 1; b < c; ++b)
                for (int a = 0; a < b; ++a)
                    byRank[rank3(a, b, c)] = bit(a) | bit(b) | bit(c);
    }
};

const Triples &triples()
{
    static const Triples t;
    return t;
}

// For each triple, the mills holding exactly two of its points: where three
// flying pieces threaten to close one.
struct PairMills
{
    Mask mills[Triples::Count][3];
    int count[Triples::Count];
    PairMills()
    {
        const Triples &t = triples();
        for (int r = 0; r < Triples::Count; ++r) {
            count[r] = 0;
            for (Mask mill : morrisMasks().mills) {
                if (popCount(t.byRank[r] & mill) == 2)
                    mills[r][count[r]++] = mill;
            }
        }
    }
};

const PairMills &pairMills()
{
    static const PairMills p;
    return p;
}

// The empty points where the owner of `pieces` (rank `r`) would close a
// mill by flying its third piece in.
inline Mask holes(int r, Mask pieces, Mask others)
{
    const PairMills &pm = pairMills();
    Mask h = 0;
    for (int i = 0; i < pm.count[r]; ++i) {
        if (!(others & pm.mills[r][i]))
            h |= pm.mills[r][i] & ~pieces;
    }
    return h;
}

// Whether every flight of the side to move leads to a position the opponent
// has already won.
bool everyReplyLoses(const std::vector<std::uint8_t> &plies, Mask own, Mask other)
{
    const int otherRank = rankOf(other);
    // Two open holes of the opponent cannot both be filled; with one, every
    // flight elsewhere lets it close its mill at once.
    const Mask threats = holes(otherRank, other, own);
    if (popCount(threats) >= 2)
        return true;
    const Mask targets = threats ? threats : AllPoints & ~(own | other);
    for (Mask as = own; as; as &= as - 1) {
        const Mask rest = own & ~bit(lowest(as));
        for (Mask es = targets; es; es &= es - 1) {
            const std::size_t child = std::size_t(rankOf(rest | bit(lowest(es))) * Triples::Count + otherRank);
            if (plies[child] % 2 == 0)
                return false;
        }
    }
    return true;
}

std::vector<std::uint8_t> solve()
{
    std::vector<std::uint8_t> plies(PositionCount, 0);
    std::vector<int> open;
    open.reserve(PositionCount / 2);
    const Triples &t = triples();
    for (int q = 0; q < Triples::Count; ++q) {
        const Mask other = t.byRank[q];
        for (int r = 0; r < Triples::Count; ++r) {
            const Mask own = t.byRank[r];
            if (own & other)
                continue;
            const int i = q * Triples::Count + r;
            if (holes(r, own, other))
                plies[static_cast<std::size_t>(i)] = 1;
            else
                open.push_back(i);
        }
    }
    // Two plies per round: the open positions whose every reply is already
    // won for the opponent are lost; every position that can fly into one of
    // them is won. A round that finds no loss finds nothing more, and the
    // positions still open are draws.
    std::vector<int> lost;
    for (int d = 1; d + 2 < 256; d += 2) {
        lost.clear();
        std::size_t kept = 0;
        for (int y : open) {
            if (plies[static_cast<std::size_t>(y)])
                continue;
            Mask own, other;
            positionAt(y, own, other);
            if (everyReplyLoses(plies, own, other))
                lost.push_back(y);
            else
                open[kept++] = y;
        }
        open.resize(kept);
        if (lost.empty())
            break;
        for (int x : lost)
            plies[static_cast<std::size_t>(x)] = std::uint8_t(d + 1);
        for (int x : lost) {
            Mask own, other;
            positionAt(x, own, other);
            const int ownRank = rankOf(own);
            const Mask free = AllPoints & ~(own | other);
            // The opponent came from some now empty point to one of its pieces.
            for (Mask bs = other; bs; bs &= bs - 1) {
                const Mask rest = other & ~bit(lowest(bs));
                for (Mask es = free; es; es &= es - 1) {
                    const std::size_t y = std::size_t(ownRank * Triples::Count + rankOf(rest | bit(lowest(es))));
                    if (!plies[y])
                        plies[y] = std::uint8_t(d + 2);
                }
            }
        }
    }
    return plies;
}

// The solve runs once per process on a thread of its own, so that a search
// waiting for it still answers its stop flag and its clock. Short of memory
// or of a thread, it fails: positions it would cover are then searched as
// draws, and the next search's prepare() tries again.
class Solver
{
public:
    ~Solver()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_worker.joinable())
            m_worker.join();
    }
    // Starts the solve if none ran yet, or, with `retry`, if the last failed.
    void start(bool retry)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const State s = m_state.load(std::memory_order_acquire);
        if (s != Idle && !(retry && s == Failed))
            return;
        if (m_worker.joinable())
            m_worker.join();
        // The thread's stack and the solve's two arrays, with room to spare
        // for the search that goes on meanwhile.
        const std::size_t need = (std::size_t(8) << 20) + 3 * std::size_t(PositionCount) + Search::Headroom;
        if (std::size_t(PositionCount) > Search::tableLimit().load(std::memory_order_relaxed)
            || !Search::roomLeft(need)) {
            m_state.store(Failed, std::memory_order_release);
            return;
        }
        m_state.store(Running, std::memory_order_release);
        try {
            m_worker = std::thread([this] {
                try {
                    m_table = solve();
                    m_state.store(Done, std::memory_order_release);
                } catch (const std::bad_alloc &) {
                    m_table = {};
                    m_state.store(Failed, std::memory_order_release);
                }
            });
        } catch (const std::system_error &) {
            m_state.store(Failed, std::memory_order_release);
        }
    }
    bool done() const { return m_state.load(std::memory_order_acquire) == Done; }
    bool failed() const { return m_state.load(std::memory_order_acquire) == Failed; }
    // The table, or null when it could not be built.
    const std::vector<std::uint8_t> *wait()
    {
        start(false);
        while (m_state.load(std::memory_order_acquire) == Running)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return done() ? &m_table : nullptr;
    }

private:
    enum State { Idle, Running, Done, Failed };
    std::mutex m_mutex;
    std::thread m_worker;
    std::atomic<State> m_state{Idle};
    std::vector<std::uint8_t> m_table;
};

Solver &solver()
{
    static Solver s;
    return s;
}

} // namespace

bool covers(const Position &pos)
{
    return !pos.mustRemove && pos.inHand[0] == 0 && pos.inHand[1] == 0 && pos.count(0) == 3
        && pos.count(1) == 3;
}

// The opponent's triple first: the positions that can fly into a given one
// differ only in the mover's triple, so the solver's backward step stays
// within one block of the table.
int indexOf(Mask own, Mask other)
{
    return rankOf(other) * Triples::Count + rankOf(own);
}

void positionAt(int index, Mask &own, Mask &other)
{
    const Triples &t = triples();
    other = t.byRank[index / Triples::Count];
    own = t.byRank[index % Triples::Count];
}

void prepare()
{
    solver().start(true);
}

bool ready()
{
    solver().start(false);
    return solver().done();
}

bool failed()
{
    return solver().failed();
}

Value probe(Mask own, Mask other)
{
    const std::vector<std::uint8_t> *table = solver().wait();
    return Value{table ? (*table)[static_cast<std::size_t>(indexOf(own, other))] : std::uint8_t(0)};
}

} // namespace Melvara::Morris::Endgame
