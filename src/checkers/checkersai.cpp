#include "checkers/checkersai.h"

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <limits>

namespace Melvara::Checkers {

namespace {

quint32 clockSeed()
{
    // Low 32 bits of the system time in 100 ns ticks: a different sequence every run.
    using Ticks = std::chrono::duration<long long, std::ratio<1, 10000000>>;
    const auto ticks = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return quint32(quint64(ticks.count()) & 0xffffffffu);
}

int material(const CheckersBoard &board, int color)
{
    int total = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (board.cells[r][c].color == color)
                total += board.cells[r][c].king ? 300 : 100;
    return total;
}

// How far a won game has come for `player`: fewer enemy pieces first, then
// kings close to the nearest enemy piece and men further up the board.
int progress(const CheckersBoard &board, int player)
{
    Square enemies[24];
    int enemyCount = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const Piece p = board.cells[r][c];
            if (p.color != 0 && p.color != player && enemyCount < 24)
                enemies[enemyCount++] = Square{r, c};
        }
    int score = -64 * enemyCount;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const Piece p = board.cells[r][c];
            if (p.color != player)
                continue;
            if (!p.king) {
                score += player == 1 ? 7 - r : r;
                continue;
            }
            // Diagonal steps between two dark squares.
            int nearest = 8;
            for (int i = 0; i < enemyCount; ++i)
                nearest = std::min(nearest, std::max(std::abs(enemies[i].row - r), std::abs(enemies[i].col - c)));
            score -= nearest;
        }
    return score;
}

} // namespace

CheckersAI::CheckersAI()
    : m_rng(clockSeed())
{
}

bool CheckersAI::setDifficulty(int difficulty)
{
    if (difficulty < 0 || difficulty > 2)
        return false;
    m_difficulty = difficulty;
    return true;
}

Move CheckersAI::bestMove(const CheckersBoard &board, int player)
{
    const QList<Move> moves = legalMoves(board, player);
    if (moves.isEmpty())
        return Move{};
    if (moves.size() == 1)
        return moves.first();

    if (m_difficulty == 0) {
        std::uniform_int_distribution<int> pick(0, int(moves.size()) - 1);
        return moves.at(pick(m_rng));
    }

    const int depth = m_difficulty == 2 ? 3 : 1;
    const bool ahead = material(board, player) > material(board, player == 1 ? 2 : 1);
    // When ahead, moves the plain search scores equal are told apart by
    // progress, then by chance, so a won game neither stalls nor cycles.
    const int scale = ahead ? ProgressScale : 1;
    Move best = moves.first();
    int bestScore = std::numeric_limits<int>::min();
    int ties = 0;
    for (const Move &m : moves) {
        CheckersBoard copy = board;
        applyMove(copy, m);
        const int score = keyedSearch(copy, depth, -Window * scale, Window * scale, false, player, ahead);
        // Otherwise only a strictly greater score replaces the choice:
        // ties stay with the move generated first.
        if (score > bestScore) {
            bestScore = score;
            best = m;
            ties = 1;
        } else if (ahead && score == bestScore && std::uniform_int_distribution<int>(0, ties++)(m_rng) == 0) {
            best = m;
        }
    }
    return best;
}

int CheckersAI::search(const CheckersBoard &board, int depth, int alpha, int beta, bool maximizing,
                       int player) const
{
    return keyedSearch(board, depth, alpha, beta, maximizing, player, false);
}

int CheckersAI::keyedSearch(const CheckersBoard &board, int depth, int alpha, int beta, bool maximizing,
                            int player, bool withProgress)
{
    const int opponent = player == 1 ? 2 : 1;
    const int mover = maximizing ? player : opponent;
    const int scale = withProgress ? ProgressScale : 1;
    // A win nearer the root scores higher, a loss nearer the root lower, so
    // an immediate win is never passed up for a slower one.
    const int loss = (LossScore + std::max(depth, 0)) * scale;
    // Checked before the depth, so a side without a move loses even at the
    // leaves; there only the existence of a move matters, not the list.
    if (depth <= 0) {
        if (!hasLegalMove(board, mover))
            return maximizing ? -loss : loss;
        const int score = evaluate(board, player);
        return withProgress ? score * scale + progress(board, player) : score;
    }
    const QList<Move> moves = legalMoves(board, mover);
    if (moves.isEmpty())
        return maximizing ? -loss : loss;

    if (maximizing) {
        int value = std::numeric_limits<int>::min();
        for (const Move &m : moves) {
            CheckersBoard copy = board;
            applyMove(copy, m);
            const int s = keyedSearch(copy, depth - 1, alpha, beta, false, player, withProgress);
            value = std::max(value, s);
            alpha = std::max(alpha, s);
            if (beta <= alpha)
                break;
        }
        return value;
    }
    int value = std::numeric_limits<int>::max();
    for (const Move &m : moves) {
        CheckersBoard copy = board;
        applyMove(copy, m);
        const int s = keyedSearch(copy, depth - 1, alpha, beta, true, player, withProgress);
        value = std::min(value, s);
        beta = std::min(beta, s);
        if (beta <= alpha)
            break;
    }
    return value;
}

int CheckersAI::evaluate(const CheckersBoard &board, int player)
{
    int score = 0;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const Piece p = board.cells[r][c];
            if (p.color != 1 && p.color != 2)
                continue;
            int value;
            if (p.king) {
                value = 300;
            } else {
                const int advancement = p.color == 1 ? 7 - r : r;
                value = 100 + 5 * advancement;
            }
            if ((r == 3 || r == 4) && c >= 2 && c <= 5)
                value += 10;
            score += p.color == player ? value : -value;
        }
    }
    return score;
}

} // namespace Melvara::Checkers
