#include "connectfour/connectfourai.h"

#include <algorithm>
#include <limits>
#include <random>

namespace Melvara::ConnectFour {

namespace {

constexpr int MinScore = std::numeric_limits<int>::min();
constexpr int MaxScore = std::numeric_limits<int>::max();

// One generator for every Easy move of the run, seeded on first use so a run
// replays the same choices for the same positions.
std::mt19937 &easyGenerator()
{
    static std::mt19937 generator(1337);
    return generator;
}

int scoreWindow(int mine, int theirs, int empty)
{
    // Deliberately lopsided: the opponent's threats weigh a little less than
    // our own.
    if (mine == 4)
        return 10000;
    if (mine == 3 && empty == 1)
        return 100;
    if (mine == 2 && empty == 2)
        return 10;
    if (theirs == 3 && empty == 1)
        return -90;
    if (theirs == 2 && empty == 2)
        return -8;
    return 0;
}

} // namespace

int ConnectFourAI::bestMove(const ConnectFourBoard &board, int player)
{
    if (player != 1 && player != 2)
        return -1;

    int columns[ColumnCount];
    const int count = board.validColumns(columns);
    if (count == 0)
        return -1;

    // The first column, in search order, where a piece of `who` wins at once.
    auto winningColumn = [&](int who) {
        for (int i = 0; i < count; ++i) {
            ConnectFourBoard copy = board;
            copy.dropPiece(columns[i], who);
            if (copy.hasWon(who))
                return columns[i];
        }
        return -1;
    };
    if (const int win = winningColumn(player); win >= 0)
        return win;
    if (const int block = winningColumn(opponentOf(player)); block >= 0)
        return block;

    if (difficulty == 0) {
        std::uniform_int_distribution<int> pick(0, count - 1);
        return columns[pick(easyGenerator())];
    }

    const int depth = difficulty == 1 ? 2 : 4;
    int best = MinScore;
    int alpha = MinScore;
    int choice = columns[0];
    for (int i = 0; i < count; ++i) {
        ConnectFourBoard copy = board;
        copy.dropPiece(columns[i], player);
        const int score = minimax(copy, depth, alpha, MaxScore, false, player);
        // Only a strictly better score moves the choice, so ties stay with
        // the column nearest the centre.
        if (score > best) {
            choice = columns[i];
            best = score;
        }
        alpha = std::max(alpha, best);
    }
    return choice;
}

int ConnectFourAI::minimax(ConnectFourBoard &board, int depth, int alpha, int beta,
                           bool maximizing, int player) const
{
    if (player != 1 && player != 2)
        return 0;
    const int opp = opponentOf(player);
    // The remaining depth favours the quickest win and the slowest loss.
    if (board.hasWon(player))
        return WinScore + depth;
    if (board.hasWon(opp))
        return -WinScore - depth;
    if (board.isFull() || depth <= 0)
        return evaluate(board, player);

    int columns[ColumnCount];
    const int count = board.validColumns(columns);
    const int mover = maximizing ? player : opp;
    int value = maximizing ? MinScore : MaxScore;
    for (int i = 0; i < count; ++i) {
        const int row = board.dropPiece(columns[i], mover);
        const int s = minimax(board, depth - 1, alpha, beta, !maximizing, player);
        board.removePiece(row, columns[i]);
        if (maximizing) {
            value = std::max(value, s);
            alpha = std::max(alpha, s);
        } else {
            value = std::min(value, s);
            beta = std::min(beta, s);
        }
        if (alpha >= beta)
            break;
    }
    return value;
}

int ConnectFourAI::evaluate(const ConnectFourBoard &board, int player)
{
    const int opp = opponentOf(player);
    int centre = 0;
    for (int row = 0; row < RowCount; ++row) {
        const int cell = board.cells[row][3];
        if (cell == player)
            ++centre;
        else if (cell == opp)
            --centre;
    }
    int score = centre * 6;

    // Every window of four: (first row, first column, row step, column step).
    auto window = [&](int r, int k, int dr, int dc) {
        int mine = 0, theirs = 0, empty = 0;
        for (int i = 0; i < 4; ++i) {
            const int cell = board.cells[r + i * dr][k + i * dc];
            if (cell == player)
                ++mine;
            else if (cell == opp)
                ++theirs;
            else
                ++empty;
        }
        score += scoreWindow(mine, theirs, empty);
    };
    for (int r = 0; r < RowCount; ++r)
        for (int k = 0; k <= ColumnCount - 4; ++k)
            window(r, k, 0, 1);
    for (int k = 0; k < ColumnCount; ++k)
        for (int r = 0; r <= RowCount - 4; ++r)
            window(r, k, 1, 0);
    for (int r = 0; r <= RowCount - 4; ++r)
        for (int k = 0; k <= ColumnCount - 4; ++k)
            window(r, k, 1, 1);
    for (int r = 3; r < RowCount; ++r)
        for (int k = 0; k <= ColumnCount - 4; ++k)
            window(r, k, -1, 1);
    return score;
}

} // namespace Melvara::ConnectFour
