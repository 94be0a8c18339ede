// SPDX-License-Identifier: GPL-3.0-or-later
#include "connectfour/connectfourmaster.h"

#include <algorithm>
#include <cstddef>

namespace Melvara::ConnectFour {

using Bits::Mask;
using Bits::Position;

namespace {

struct BookEntry
{
    std::uint64_t key; // the smaller of the key and the mirrored key
    std::int8_t column;
    std::int8_t score;
};

// Made by tools/connectfourbook: sorted by key, then an end mark.
constexpr BookEntry Book[] = {
#include "connectfour/connectfourbook.inc"
    {~std::uint64_t(0), -1, 0}};

constexpr int Order[ColumnCount] = {3, 2, 4, 1, 5, 0, 6};

// Solver scores times this in the shallow search, so that the threat count
// of an undecided leaf never reaches the value of a decided one.
constexpr int Scale = 64;

// Depth-limited negamax for when the solver runs out of time: wins and
// losses within the horizon are exact (in Scale units), an undecided leaf
// scores its threat balance.
int shallow(const Position &pos, int depth, int alpha, int beta, Search::Budget &budget)
{
    if (budget.tick())
        return alpha;
    if (pos.canWinNext())
        return Scale * ((CellCount + 1 - pos.moves()) / 2);
    const Mask next = pos.nonLosingMoves();
    if (next == 0)
        return -Scale * ((CellCount - pos.moves()) / 2);
    if (pos.moves() >= CellCount - 2)
        return 0;
    if (depth <= 0) {
        const int balance = Bits::count(Bits::winningCells(pos.own(), pos.occupied()))
                            - Bits::count(Bits::winningCells(pos.own() ^ pos.occupied(),
                                                             pos.occupied()));
        return std::clamp(balance, -(Scale / 2), Scale / 2);
    }
    for (int c : Order) {
        const Mask move = next & Bits::columnOf(c);
        if (!move)
            continue;
        Position child = pos;
        child.playMask(move);
        const int score = -shallow(child, depth - 1, -beta, -alpha, budget);
        if (budget.stopped())
            return alpha;
        if (score >= beta)
            return score;
        alpha = std::max(alpha, score);
    }
    return alpha;
}

// Iterative deepening over the shallow search: the best column of the
// deepest finished iteration.
int shallowBest(const Position &pos, Search::Budget &budget, int &value, int &depthDone)
{
    int columns[ColumnCount];
    int n = 0;
    for (int c : Order) {
        if (pos.canPlay(c))
            columns[n++] = c;
    }
    int best = columns[0];
    value = 0;
    depthDone = 0;
    const int remaining = CellCount - pos.moves();
    for (int depth = 1; depth <= remaining; ++depth) {
        int alpha = -Scale * CellCount;
        int iterBest = -1;
        for (int i = 0; i < n; ++i) {
            Position child = pos;
            child.play(columns[i]);
            const int score = child.moves() == CellCount
                                  ? 0
                                  : -shallow(child, depth - 1, -Scale * CellCount, -alpha, budget);
            if (budget.stopped())
                break;
            if (iterBest < 0 || score > alpha) {
                alpha = score;
                iterBest = i;
            }
        }
        if (budget.stopped())
            break;
        best = columns[iterBest];
        value = alpha;
        depthDone = depth;
        // The best column goes first in the next iteration.
        std::rotate(columns, columns + iterBest, columns + iterBest + 1);
        if (budget.exhausted() || value >= Scale || value <= -Scale)
            break; // out of budget, or decided within the horizon
    }
    return best;
}

} // namespace

int ConnectFourMaster::bookMove(const Position &pos, int *score)
{
    const std::uint64_t key = pos.key();
    const std::uint64_t mirrored = pos.mirroredKey();
    const std::uint64_t k = std::min(key, mirrored);
    const BookEntry *end = Book + sizeof(Book) / sizeof(Book[0]) - 1;
    const BookEntry *e = std::lower_bound(Book, end, k, [](const BookEntry &a, std::uint64_t b) {
        return a.key < b;
    });
    if (e == end || e->key != k)
        return -1;
    if (score)
        *score = e->score;
    // A symmetric position keeps its column; otherwise mirror it back.
    return (k == key) ? e->column : ColumnCount - 1 - e->column;
}

Search::Result<ConnectFourMaster::Move> ConnectFourMaster::search(const ConnectFourGame &game,
                                                                  const Search::Limits &limits,
                                                                  const std::atomic<bool> *stop)
{
    Search::Budget clock(limits, stop);
    Search::Result<Move> r;
    const ConnectFourBoard &board = game.board();
    if (game.isOver() || board.isFull())
        return r;
    const Position pos = Position::fromBoard(board, game.currentPlayer());
    std::uint64_t nodes = 0;
    const auto finish = [&](int column, int value, int depth) {
        r.move = column;
        r.found = column >= 0;
        r.value = value;
        r.depth = depth;
        r.nodes = nodes;
        r.millis = clock.elapsedMillis();
        return r;
    };

    int score = 0;
    bool ok = false;
    const int fromBook = bookMove(pos, &score);
    if (fromBook >= 0 && pos.canPlay(fromBook))
        return finish(fromBook, score, CellCount - pos.moves());

    // The outcome first (win, draw or loss and a column that keeps it): a
    // few null-window probes, much cheaper than the exact score, and all
    // that matters for not letting a result slip. It may take nearly all the
    // budget; a little is kept for a fallback.
    int fallback = 0;
    int fallbackValue = 0;
    int fallbackDepth = 0;
    bool outcomeKnown = false;
    {
        Search::Budget b(Search::share(limits, 95, nodes, clock.elapsedMillis()), stop);
        int outcome = 0;
        const int column = m_solver.safeColumn(pos, b, outcome, outcomeKnown);
        nodes += b.nodes();
        if (outcomeKnown) {
            fallback = column;
            fallbackValue = outcome;
            fallbackDepth = CellCount - pos.moves();
        }
    }
    if (!outcomeKnown) {
        // Out of time: a move that sees wins and losses within a short
        // horizon.
        Search::Budget b(Search::share(limits, 100, nodes, clock.elapsedMillis()), stop);
        fallback = shallowBest(pos, b, fallbackValue, fallbackDepth);
        nodes += b.nodes();
        fallbackValue = fallbackValue >= Scale ? 1 : (fallbackValue <= -Scale ? -1 : 0);
    } else if (!clock.exhausted()) {
        // Then the exact score with what is left: the quickest win, the
        // longest defence.
        Search::Budget b(Search::share(limits, 100, nodes, clock.elapsedMillis()), stop);
        const int column = m_solver.bestColumn(pos, b, score, ok);
        nodes += b.nodes();
        if (ok)
            return finish(column, score, CellCount - pos.moves());
    }
    return finish(fallback, fallbackValue, fallbackDepth);
}

} // namespace Melvara::ConnectFour
