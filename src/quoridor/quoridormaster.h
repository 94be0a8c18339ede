// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "searchkit/search.h"
#include "searchkit/table.h"
#include "quoridor/quoridorgame.h"
#include "quoridor/quoridorai.h"
#include "quoridor/quoridorposition.h"

namespace Melvara::Quoridor {

// The Master level: alpha-beta (principal variation search) with iterative
// deepening and a transposition table over pawn steps and the walls that
// cross a shortest path of the opponent (at the root also the own paths and
// the slots next to both pawns). The evaluation is the race: path lengths,
// walls in hand, and a sure result once no wall can change the race.
// One object serves one search at a time; entries of an earlier search are
// never read, so an answer depends only on the position and the limits.
class QuoridorMaster
{
public:
    QuoridorMaster() = default;
    // A copy starts with an empty table: no search reads an earlier one's entries anyway.
    QuoridorMaster(const QuoridorMaster &) {}
    QuoridorMaster &operator=(const QuoridorMaster &) { return *this; }

    using Move = QuoridorAIMove;

    // Search units: one step of the race.
    static constexpr int Step = 100;
    static constexpr int Win = 30000;

    Search::Result<Move> search(const QuoridorGame &game, const Search::Limits &limits,
                                const std::atomic<bool> *stop = nullptr);

    // The same from a bare position, for `player` to move with the walls in hand given.
    Search::Result<Move> search(const QuoridorBoard &board, int player, int wallsLeft1,
                                int wallsLeft2, const Search::Limits &limits,
                                const std::atomic<bool> *stop = nullptr);

    // The race from the side to move, given both path lengths (by player index 0, 1).
    static int evaluate(const Fast::Board &b, const int dist[2]);

    struct Entry
    {
        std::uint64_t key = 0;
        std::int16_t value = 0;
        Fast::Action move = Fast::NoMove;
        std::int8_t depth = 0;
        std::uint8_t bound = 0;
        std::uint8_t generation = 0;
    };

private:
    struct Scored
    {
        Fast::Action move;
        int order;
        int dist[2];
    };

    int negamax(int depth, int ply, int alpha, int beta, const int dist[2]);
    // Children of the current node with their path lengths and an ordering
    // score; walls that would cut a last path are left out. A pawn step onto
    // the goal row comes back alone.
    int children(bool root, const int dist[2], Fast::Action ttMove, Scored *out);
    void make(Fast::Action m);
    void unmake(Fast::Action m, int from);

    Fast::Board m_board;
    Search::Table<Entry> m_table;
    std::vector<int> m_history;
    std::uint8_t m_generation = 0;
    Search::Budget *m_budget = nullptr;
};

} // namespace Melvara::Quoridor
