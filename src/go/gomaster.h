// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "searchkit/search.h"
#include "go/gocounting.h"
#include "searchkit/table.h"
#include "go/gofastboard.h"
#include "go/gogame.h"
#include "go/gopolicy.h"

namespace Melvara::Go {

// The Master level: Monte Carlo tree search with RAVE on the search's own
// board, priors from captures, ataris, shape and the edge, and a tree kept
// from one move to the next. Plain code: the program runs it on a worker
// thread, the GTP engine in its own loop. One object serves one search at a
// time; it keeps the tree between calls.
class GoMaster
{
public:
    using Move = OptionalPoint;

    GoMaster();
    ~GoMaster();
    // A copy starts afresh: the tree and its pools are not shared.
    GoMaster(const GoMaster &) : GoMaster() {}
    GoMaster &operator=(const GoMaster &other)
    {
        if (this != &other)
            clear();
        return *this;
    }

    Search::Result<Move> search(const GoGame &game, const Search::Limits &limits,
                                const std::atomic<bool> *stop = nullptr);

    // Forgets the kept tree.
    void clear();

private:
    // Left uninitialised in the pool (its pages are touched only when
    // used); every node is written whole when it is made.
    struct Node
    {
        std::int32_t firstChild;  // -1 until expanded
        std::int16_t move;
        std::uint16_t numChildren;
        std::uint32_t n;          // playouts through this node
        float v, w;               // visits and wins, priors included
        float av, aw;             // all-moves-as-first visits and wins
    };
    static Node makeNode(int move, float visits, float wins)
    {
        return Node{-1, std::int16_t(move), 0, 0, visits, wins, 0.0f, 0.0f};
    }
    struct RootState
    {
        GoBoard board;
        int toMove = 0;
        OptionalPoint ko;
        int blackCaptures = 0, whiteCaptures = 0, passes = 0;
        bool operator==(const RootState &o) const
        {
            return board == o.board && toMove == o.toMove && ko == o.ko
                   && blackCaptures == o.blackCaptures && whiteCaptures == o.whiteCaptures
                   && passes == o.passes;
        }
    };

    bool reuseTree(const GoGame &game);
    void newTree();
    // atRootBoard: the board is the root's (only passes led to it).
    bool expand(std::int32_t node, const FastBoard &board, bool atRootBoard);
    std::int32_t select(const Node &node) const;
    void iterate();
    void countOwners();
    void ownershipPlayout();
    int bestChild() const;
    // The best point to shorten a dead enemy group in our area (NoPoint when
    // none); marks every liberty of such groups.
    int deadStoneMove(const FastBoard &board, int color, std::vector<bool> &liberty) const;
    struct Enclosure
    {
        int size = 0, empties = 0, enemyStones = 0;
        bool enemyEye = false, touchesEnemy = false;
        double ownSum = 0;
    };
    Enclosure enclose(const FastBoard &board, int start, int color, bool emptyOnly) const;
    // A point between our stones and theirs that we may fill safely, or Pass.
    int neutralMove(const FastBoard &board, int color) const;
    bool fillsOwnArea(const FastBoard &board, int p, int color) const;
    // Playouts of this search that ended with p owned by `color`, less those
    // that gave it to the other side, over all playouts: -1 to 1.
    double own(int p, int color) const;
    // Black's score minus White's for the root position as the game counts
    // it at the end, dead stones taken off by the same estimate.
    double rootCount();

    void allocatePools();
    // Enough for the root's children and a little more.
    static constexpr std::int32_t SparePool = 512;
    struct FreePool
    {
        void operator()(Node *p) const { std::free(p); }
    };
    std::unique_ptr<Node, FreePool> m_memory[2];
    Node m_spare[2][SparePool];
    Node *m_pool[2] = {nullptr, nullptr};
    std::int32_t m_capacity = 0;
    int m_active = 0;
    std::int32_t m_used = 0;
    bool m_haveTree = false;
    RootState m_rootState;
    FastBoard m_root;
    FastBoard m_work;
    mutable FastBoard m_ladder;   // scratch boards for reading ahead
    FastBoard m_ladderRun;
    double m_komi = GoGame::Komi;
    GoCounting m_rootCounting;
    double m_rootCount = 0.0;
    bool m_haveRootCount = false;
    Playout m_playout;

    // Per-search scratch, allocated with the pool.
    std::vector<std::int32_t> m_ownerSum;   // +1 Black, -1 White per playout
    std::vector<std::uint8_t> m_owner;
    std::uint32_t m_playouts = 0;
    std::vector<std::int16_t> m_moves;
    std::vector<std::int32_t> m_path;
    std::vector<std::int32_t> m_firstPly;   // [2][MaxCells]
};

} // namespace Melvara::Go
