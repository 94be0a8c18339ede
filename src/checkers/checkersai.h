#pragma once

#include <random>

#include "checkers/checkersgame.h"

namespace Melvara::Checkers {

// Chooses the computer's move: a forced move at once, a random move on Easy,
// a fixed-depth alpha-beta search on Medium (1) and Expert (3). A win or loss
// scores LossScore plus the depth left, so quicker wins come first; when
// ahead in material, equally scored moves are told apart by progress.
class CheckersAI
{
public:
    CheckersAI();

    int difficulty() const { return m_difficulty; }
    // 0 Easy, 1 Medium, 2 Expert; anything else is refused.
    bool setDifficulty(int difficulty);
    // Replaces the clock seed, so a sequence of Easy moves, or of tie-breaks
    // when ahead, can be replayed.
    void seed(quint32 value) { m_rng.seed(value); }

    // The move of `player` on `board`; a default Move when there is none.
    Move bestMove(const CheckersBoard &board, int player);
    // Minimax score of `board` for `player`; the side to move is `player`
    // when maximizing, the other player otherwise.
    int search(const CheckersBoard &board, int depth, int alpha, int beta, bool maximizing, int player) const;
    // Material and advancement of `board`, seen from `player`.
    static int evaluate(const CheckersBoard &board, int player);

    static constexpr int LossScore = 10000;
    static constexpr int Window = 100000;

private:
    // The search with, when `withProgress`, every score multiplied by
    // ProgressScale plus a small progress term: it orders only positions the
    // plain scores call equal.
    static int keyedSearch(const CheckersBoard &board, int depth, int alpha, int beta, bool maximizing, int player,
                           bool withProgress);
    static constexpr int ProgressScale = 4096;

    int m_difficulty = 1;
    std::mt19937 m_rng;
};

} // namespace Melvara::Checkers
