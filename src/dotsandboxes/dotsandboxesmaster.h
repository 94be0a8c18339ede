// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "searchkit/search.h"
#include "searchkit/table.h"
#include "dotsandboxes/dotsandboxesgame.h"
#include "dotsandboxes/dotsandboxesai.h"
#include "dotsandboxes/dotsandboxesextraturn.h"
#include "dotsandboxes/dotsandboxesposition.h"

namespace Melvara::DotsAndBoxes {

// The Master level: alpha-beta with a transposition table over the free
// lines, deepened step by step with an evaluation at the horizon until the
// exact search fits what is left of the budget; then null-window tests on
// whole boxes give the exact value. Among the lines that keep it: when the
// game is won, the one a rule-of-thumb player (take a box, else give nothing
// away) most often answers wrongly; when it is drawn or lost, the one with
// the best chance of winning against that player, looked ahead to the end. One object serves one search at a time; the table is kept
// between searches but entries of an earlier search are never read, so an
// answer depends only on the position and the limits. A game played with
// the extra turn for a completed box is searched by ExtraTurnSearch instead.
class DotsAndBoxesMaster
{
public:
    DotsAndBoxesMaster() = default;
    // A copy starts with an empty table: no search reads an earlier one's entries anyway.
    DotsAndBoxesMaster(const DotsAndBoxesMaster &) {}
    DotsAndBoxesMaster &operator=(const DotsAndBoxesMaster &) { return *this; }

    using Move = DotsAndBoxesMoveChoice;

    // Search values count boxes still to be won, this many units per box,
    // from the mover's side.
    static constexpr int BoxValue = 8;

    Search::Result<Move> search(const DotsAndBoxesGame &game, const Search::Limits &limits,
                                const std::atomic<bool> *stop = nullptr);

    // The same on a bare board, for the side whose turn the line count gives.
    Search::Result<Move> search(const DotsAndBoxesBoard &board, const Search::Limits &limits,
                                const std::atomic<bool> *stop = nullptr);

    // On a bare board under the given rule; with the extra turn, for
    // whichever side is to move (the lines alone decide the value).
    Search::Result<Move> search(const DotsAndBoxesBoard &board, Rules rules, const Search::Limits &limits,
                                const std::atomic<bool> *stop = nullptr);

    // Evaluation of a position where the search stops early, from the
    // mover's side, in search units; with countRuns, loops and chains of odd
    // length count for the second player.
    static int evaluate(Fast::Lines drawn, bool countRuns = false);

    struct Entry
    {
        std::uint64_t key = 0;
        std::int16_t value = 0;
        std::uint8_t bound = 0;
        std::uint8_t depth = 0;
        std::int8_t move = -1;
        std::uint8_t generation = 0;
    };

private:
    struct LineClasses;
    static LineClasses classify(Fast::Lines drawn);
    int negamax(Fast::Lines drawn, int depth, int alpha, int beta, int ply);
    int orderMoves(Fast::Lines drawn, const LineClasses &c, int ttMove, int *moves) const;
    int keepers(Fast::Lines drawn, int value, const int *moves, int n, int chosen, int *out);
    int trap(Fast::Lines drawn, int value, const int *moves, int n, int chosen);
    int swindle(Fast::Lines drawn, int margin, int value, const int *moves, int n, int chosen);
    float expected(Fast::Lines drawn, int margin, float alpha);
    bool ply0() const { return m_ply == 0; }

    Search::Table<Entry> m_table;
    // The game with the extra turn has a search of its own, made on first use.
    std::unique_ptr<ExtraTurnSearch> m_extraTurn;
    // Expected scores against the rule-of-thumb player, keyed by lines,
    // margin and generation.
    struct OddsEntry
    {
        std::uint64_t key = 0;
        float value = 0;
        bool exact = false;
    };
    Search::Table<OddsEntry> m_odds;
    int m_ourParity = 0;
    bool m_countRuns = false;
    std::uint8_t m_generation = 0;
    Search::Budget *m_budget = nullptr;
    int m_ply = 0;
    int m_rootBest = -1;
    bool m_rootOrder = false;
    int m_rootOrderList[Fast::LineCount] = {};
};

} // namespace Melvara::DotsAndBoxes
