// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/checkersnotation.h"

namespace Melvara::Checkers {

namespace {


// Translates moves to and from their written form. Reading never builds a move from the text: the
// text is checked and split into square numbers, then compared with the names of the legal moves,
// so a change to the written form also changes what is accepted. Past moves are recovered the same
// way, by trying legal moves until one gives the next position.
int number(Square s)
{
    return squareNumber(s.row, s.col);
}

// The square of a number 1..32.
Square squareOf(int n)
{
    // Inverts squareNumber: 15 gives row 7 - 14 / 4 = 4 and column 7 - 2 * 2 = 3. Odd rows have
    // their dark squares one column further left, so 1 is row 7, column 6.
    const int row = 7 - (n - 1) / 4;
    const int col = 7 - 2 * ((n - 1) % 4) - (row % 2 == 1 ? 1 : 0);
    return Square{row, col};
}

// The squares of a well-formed text (1..32 joined by '-' for two of them,
// or by 'x'), with whether it names captures; empty when it is not one.
std::vector<int> squaresOf(const std::string &m, bool &captures)
{
    std::vector<int> squares;
    bool dash = false, cross = false;
    std::size_t i = 0;
    while (i < m.size()) {
        int n = 0, digits = 0;
        // Three digits at most keep n from overflowing; a fourth is then refused as a separator.
        while (i < m.size() && m[i] >= '0' && m[i] <= '9' && digits < 3) {
            n = n * 10 + (m[i] - '0');
            ++i;
            ++digits;
        }
        if (digits == 0 || n < 1 || n > 32)
            return {};
        squares.push_back(n);
        if (i == m.size())
            break;
        if (m[i] == '-')
            dash = true;
        else if (m[i] == 'x')
            cross = true;
        else
            return {};
        ++i;
        if (i == m.size())
            return {};
    }
    // A step has exactly two squares, so 11-15-18 is refused, as is a mix of both separators.
    if (squares.size() < 2 || (dash && cross) || (dash && squares.size() != 2))
        return {};
    captures = cross;
    return squares;
}

} // namespace

std::string moveName(const Move &move)
{
    std::string out = std::to_string(number(move.from));
    if (move.captured.isEmpty())
        return out + '-' + std::to_string(number(move.to));
    Square at = move.from;
    for (const Square &over : move.captured) {
        // The landing square mirrors the start across the jumped piece: from 15 (row 4, column 3)
        // over row 3, column 2 to row 2, column 1, which is 24. This needs the captures in jump
        // order.
        at = Square{2 * over.row - at.row, 2 * over.col - at.col};
        out += 'x' + std::to_string(number(at));
    }
    return out;
}

std::vector<Records::PlayedMove> playedMoves(const CheckersGame &game)
{
    // The snapshots keep positions, not moves: each move is the legal one
    // that leads to the next position.
    const QList<CheckersSnapshot> &history = game.history();
    std::vector<Records::PlayedMove> out;
    out.reserve(std::size_t(history.size()));
    for (int k = 0; k < history.size(); ++k) {
        const CheckersSnapshot &before = history[k];
        const CheckersBoard &after = k + 1 < history.size() ? history[k + 1].board : game.board();
        for (const Move &m : legalMoves(before.board, before.currentPlayer)) {
            CheckersBoard b = before.board;
            applyMove(b, m);
            if (b == after) {
                // If two capture chains leave the same board, the first in the legal list is the
                // one reported.
                out.push_back({moveName(m), before.currentPlayer, int(m.captured.size()), k});
                break;
            }
        }
    }
    return out;
}

Records::MoveOutcome playMove(CheckersGame &game, const std::string &text)
{
    using Records::MoveStatus;
    if (game.isOver())
        return {MoveStatus::GameOver, "the game is over"};
    const std::string m = Records::moveKey(text);
    bool captures = false;
    const std::vector<int> squares = squaresOf(m, captures);
    if (squares.empty())
        return {MoveStatus::NotAMove, {}};

    const QList<Move> moves = legalMoves(game.board(), game.currentPlayer());
    const Move *found = nullptr;
    for (const Move &candidate : moves)
        if (moveName(candidate) == m)
            found = &candidate;
    // 15x31 may name a capture chain by its two ends alone, when no other
    // chain joins them.
    if (!found && captures && squares.size() == 2) {
        // Counts every chain with these ends, since two or more make the short form ambiguous and
        // none is played.
        int matches = 0;
        for (const Move &candidate : moves) {
            if (!candidate.captured.isEmpty() && number(candidate.from) == squares.front()
                && number(candidate.to) == squares.back()) {
                found = &candidate;
                ++matches;
            }
        }
        if (matches != 1)
            found = nullptr;
    }
    if (found && game.makeMove(*found))
        return {};

    const CheckersBoard &b = game.board();
    // A capture chain may end where it began, and there the occupant is the moving piece itself.
    if (b.at(squareOf(squares.back())).color != 0 && squareOf(squares.back()) != squareOf(squares.front()))
        return {MoveStatus::Taken, "occupied"};
    if (b.at(squareOf(squares.front())).color != game.currentPlayer())
        return {MoveStatus::Illegal, "no piece of the side to move there"};
    // Captures are compulsory, so the first legal move tells whether all are captures.
    if (!captures && !moves.isEmpty() && !moves.first().captured.isEmpty())
        return {MoveStatus::Illegal, "a capture is compulsory"};
    return {MoveStatus::Illegal, "not a move of this piece"};
}

} // namespace Melvara::Checkers
