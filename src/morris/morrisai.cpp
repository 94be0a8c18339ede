#include "morris/morrisai.h"

#include <random>

namespace Melvara::Morris {

namespace {

int randomIndex(std::mt19937 &rng, size_t count)
{
    std::uniform_int_distribution<int> pick(0, static_cast<int>(count) - 1);
    return pick(rng);
}

// Fixed seeds, so the random picks of a run repeat from one start to the next.
// The shared engines are made on their first use and live for the rest of the run.
MorrisAI::Generators &sharedGenerators()
{
    static MorrisAI::Generators shared;
    return shared;
}

// Middle-square midpoints first: they have four neighbours each.
constexpr int PreferredPoints[] = {9, 11, 13, 15, 1, 3, 5, 7, 4, 12, 20, 0, 8, 16};

} // namespace

void MorrisAI::useOwnGenerators()
{
    if (!m_own)
        m_own.emplace();
}

void MorrisAI::restartSharedGenerators()
{
    sharedGenerators() = Generators{};
}

MorrisAI::Generators &MorrisAI::generators()
{
    return m_own ? *m_own : sharedGenerators();
}

int MorrisAI::choosePlacement(const MorrisBoard &board, int player)
{
    if (player != 1 && player != 2)
        return -1;
    const std::vector<int> empty = emptyPoints(board);
    if (empty.empty())
        return -1;
    for (int e : empty) {
        if (formsMill(board, -1, e, player))
            return e;
    }
    if (difficulty != 0) {
        const int opponent = opponentOf(player);
        for (int e : empty) {
            if (formsMill(board, -1, e, opponent))
                return e;
        }
    }
    for (int p : PreferredPoints) {
        if (board[static_cast<std::size_t>(p)] == 0)
            return p;
    }
    return empty[static_cast<std::size_t>(randomIndex(generators().placement, empty.size()))];
}

MorrisMove MorrisAI::chooseMove(const MorrisBoard &board, int player, bool flying)
{
    if (player != 1 && player != 2)
        return {-1, -1};
    const std::vector<MorrisMove> moves = legalMoves(board, player, flying);
    if (moves.empty())
        return {-1, -1};
    for (const MorrisMove &m : moves) {
        if (formsMill(board, m.first, m.second, player))
            return m;
    }
    if (difficulty != 0) {
        // Threats are looked for among slides only, even when the opponent flies.
        const int opponent = opponentOf(player);
        for (const MorrisMove &threat : legalMoves(board, opponent, false)) {
            if (!formsMill(board, threat.first, threat.second, opponent))
                continue;
            for (const MorrisMove &m : moves) {
                if (m.second == threat.second)
                    return m;
            }
        }
    }
    return moves[static_cast<std::size_t>(randomIndex(generators().move, moves.size()))];
}

int MorrisAI::chooseCapture(const MorrisBoard &board, int player)
{
    if (player != 1 && player != 2)
        return -1;
    const int opponent = opponentOf(player);
    const std::vector<int> candidates = removablePieces(board, opponent);
    if (candidates.empty())
        return -1;
    if (difficulty != 0) {
        for (int q : candidates) {
            for (const Mill &mill : millTable) {
                if (mill[0] != q && mill[1] != q && mill[2] != q)
                    continue;
                int held = 0;
                for (int p : mill)
                    held += board[static_cast<std::size_t>(p)] == opponent ? 1 : 0;
                if (held == 2)
                    return q;
            }
        }
    }
    return candidates[static_cast<std::size_t>(randomIndex(generators().capture, candidates.size()))];
}

} // namespace Melvara::Morris
