// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Principal variation search over whole turns with iterative deepening, a
// transposition table, a capture-only quiescence search, the three-against-
// three table for perfect play there, and the draw rules: a position that
// comes back (see repeated()) or NoProgressPlyLimit plies without a capture
// scores 0.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "morris/morrisgame.h"
#include "morris/morrisposition.h"
#include "searchkit/search.h"
#include "searchkit/table.h"

namespace Melvara::Morris {

constexpr int WinScore = 30000;
constexpr int WinBound = WinScore - 1000; // scores beyond this are forced results

class MorrisSearcher
{
public:
    explicit MorrisSearcher(int tableMegabytes = 64);
    ~MorrisSearcher();
    MorrisSearcher(const MorrisSearcher &) = delete;
    MorrisSearcher &operator=(const MorrisSearcher &) = delete;

    // `earlier` holds the keys of the positions since the last capture, one
    // per ply, oldest first, without the root (0 where one is unknown);
    // `noProgress` the plies since the last capture. The root must have a turn to play (not over). `maxDepth` (0
    // for none) stops the deepening, for node counts that pin the search.
    Search::Result<Turn> run(const Position &root, const std::vector<std::uint64_t> &earlier,
                             int noProgress, const Search::Limits &limits,
                             const std::atomic<bool> *stop, int maxDepth = 0);

private:
    struct Entry
    {
        std::uint64_t key;
        std::int16_t value;
        std::uint16_t turn;
        std::int8_t depth;
        std::uint8_t bound;
        std::uint8_t age; // 0: empty; otherwise the search that wrote it
        std::uint8_t pad;
    };
    static constexpr int MaxPly = 128;

    int search(const Position &pos, int depth, int alpha, int beta, int ply, int noProgress);
    int quiesce(const Position &pos, int alpha, int beta, int ply, int qply);
    bool tick();
    bool endgameReady();
    bool stopped() const { return m_cancelled || m_budget->stopped(); }
    bool repeated(std::uint64_t key, int noProgress) const;
    void order(const Position &pos, TurnList &list, int scores[], Turn ttTurn, int ply) const;
    Entry *probe(std::uint64_t key);
    void store(std::uint64_t key, int value, int depth, int bound, Turn turn, int ply);

    int m_tableMegabytes;
    Search::Table<Entry> m_table;
    std::uint8_t m_age = 0;

    Search::Budget *m_budget = nullptr;
    bool m_cancelled = false;
    std::vector<std::uint64_t> m_path; // keys from the oldest relevant game position to the node
    int m_rootIndex = 0;               // where the root stands in m_path
    Turn m_killers[MaxPly][2];
    int m_history[PointCount + 1][PointCount];
};

} // namespace Melvara::Morris
