#include "morris/morrisboard.h"

namespace Melvara::Morris {

const std::vector<int> &neighbours(int point)
{
    static const std::array<std::vector<int>, PointCount> table = {{
        {1, 7}, {0, 2, 9}, {1, 3}, {2, 4, 11},
        {3, 5}, {4, 6, 13}, {5, 7}, {6, 0, 15},
        {9, 15}, {8, 10, 1, 17}, {9, 11}, {10, 12, 3, 19},
        {11, 13}, {12, 14, 5, 21}, {13, 15}, {14, 8, 7, 23},
        {17, 23}, {16, 18, 9}, {17, 19}, {18, 20, 11},
        {19, 21}, {20, 22, 13}, {21, 23}, {22, 16, 15},
    }};
    static const std::vector<int> none;
    return isPoint(point) ? table[static_cast<std::size_t>(point)] : none;
}

static bool standsInMill(const MorrisBoard &board, int point, int player)
{
    for (const Mill &mill : millTable) {
        if (mill[0] != point && mill[1] != point && mill[2] != point)
            continue;
        if (board[mill[0]] == player && board[mill[1]] == player && board[mill[2]] == player)
            return true;
    }
    return false;
}

bool formsMill(const MorrisBoard &board, int from, int to, int player)
{
    if (!isPoint(to))
        return false;
    MorrisBoard scratch = board;
    if (isPoint(from))
        scratch[static_cast<std::size_t>(from)] = 0;
    scratch[static_cast<std::size_t>(to)] = player;
    return standsInMill(scratch, to, player);
}

std::vector<int> removablePieces(const MorrisBoard &board, int player)
{
    std::vector<int> all;
    std::vector<int> free;
    for (int p = 0; p < PointCount; ++p) {
        if (board[static_cast<std::size_t>(p)] != player)
            continue;
        all.push_back(p);
        if (!standsInMill(board, p, player))
            free.push_back(p);
    }
    // Pieces in mills are safe unless nothing else is left to take.
    return free.empty() ? all : free;
}

std::vector<int> destinations(const MorrisBoard &board, int from, bool flying)
{
    std::vector<int> result;
    if (!isPoint(from))
        return result;
    if (flying)
        return emptyPoints(board);
    for (int n : neighbours(from)) {
        if (board[static_cast<std::size_t>(n)] == 0)
            result.push_back(n);
    }
    return result;
}

std::vector<MorrisMove> legalMoves(const MorrisBoard &board, int player, bool flying)
{
    std::vector<MorrisMove> moves;
    for (int p = 0; p < PointCount; ++p) {
        if (board[static_cast<std::size_t>(p)] != player)
            continue;
        for (int d : destinations(board, p, flying))
            moves.emplace_back(p, d);
    }
    return moves;
}

std::vector<int> emptyPoints(const MorrisBoard &board)
{
    std::vector<int> result;
    for (int p = 0; p < PointCount; ++p) {
        if (board[static_cast<std::size_t>(p)] == 0)
            result.push_back(p);
    }
    return result;
}

} // namespace Melvara::Morris
