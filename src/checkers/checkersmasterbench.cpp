// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/checkersmasterbench.h"

#include "checkers/checkersmaster.h"

namespace Melvara::Checkers {

namespace {

// Searches a fixed set of positions, each to its own depth, and adds up the nodes and the time.
// Each diagram becomes a board, is set up in a new game with its side to move, and goes to a new
// master.
struct BenchPosition
{
    const char *rows[8]; // '.' empty, 'w'/'b' men, 'W'/'B' kings; row 0 on top
    int player;
    int depth;
};

// The opening, a crowded middle game, a shot on the board, a king ending.
const BenchPosition Positions[] = {
    {{".b.b.b.b", "b.b.b.b.", ".b.b.b.b", "........", "........", "w.w.w.w.", ".w.w.w.w", "w.w.w.w."}, 1, 8},
    {{".b.b.b.b", "b.b...b.", ".b.b.b.b", "..b.....", "...w.w..", "....w.w.", ".w.w.w.w", "w.w.w.w."}, 2, 8},
    {{".....b..", "........", ".b.b.b..", "........", "...w.w..", "..w.....", ".w......", "........"}, 1, 10},
    {{"........", "..b.....", "...B....", "........", ".....W..", "..w.....", "...W....", "........"}, 1, 11},
};

CheckersBoard boardFrom(const char *const rows[8])
{
    CheckersBoard b;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const char ch = rows[r][c];
            if (ch == 'w' || ch == 'W' || ch == 'b' || ch == 'B')
                b.cells[r][c] = Piece{ch == 'w' || ch == 'W' ? 1 : 2, ch == 'W' || ch == 'B' ? 1 : 0};
        }
    return b;
}

} // namespace

MasterBench runMasterBench()
{
    MasterBench bench;
    Search::Limits limits;
    // Zero skips the search's own check of elapsed time against the limit, so the clock does not
    // decide how deep it goes.
    limits.millis = 0;
    for (const BenchPosition &p : Positions) {
        CheckersGame game;
        game.setPosition(boardFrom(p.rows), p.player);
        // A new master starts without a table, so no position's count depends on those before it.
        CheckersMaster master;
        // This is a cap: a win or loss seen to its end stops sooner.
        master.setMaxDepth(p.depth);
        const auto r = master.search(game, limits);
        bench.nodes += r.nodes;
        bench.millis += r.millis;
        ++bench.positions;
    }
    return bench;
}

} // namespace Melvara::Checkers
