// SPDX-License-Identifier: GPL-3.0-or-later
#include "dotsandboxes/dotsandboxesnotation.h"

#include <algorithm>
#include <cstdlib>

namespace Melvara::DotsAndBoxes {

namespace {

std::string dotName(int row, int col)
{
    return columnLabel(col) + rowLabel(row);
}

// A dot as written, in the engine's (row, col).
bool parseDot(const std::string &d, int &row, int &col)
{
    // On failure row and col are left untouched, so callers must test the result before using
    // them.
    if (d.size() != 2 || d[0] < 'a' || d[0] >= 'a' + DotCount || d[1] < '1'
        || d[1] >= '1' + DotCount)
        return false;
    col = d[0] - 'a';
    // Digits run against the rows: '1' is row DotCount - 1, and the digit equal to DotCount is row
    // 0.
    row = DotCount - (d[1] - '0');
    return true;
}

} // namespace

std::string edgeName(const Edge &e)
{
    if (e.orientation == Horizontal)
        return dotName(e.row, e.col) + '-' + dotName(e.row, e.col + 1);
    // A vertical line is named from its larger row: one at row 0, column 0 runs from dot (1, 0) to
    // (0, 0).
    return dotName(e.row + 1, e.col) + '-' + dotName(e.row, e.col);
}

std::vector<Records::PlayedMove> playedMoves(const DotsAndBoxesGame &game)
{
    // One snapshot per line, the extra turn's lines too; the boxes a line
    // closed are its player's score gained.
    const QVector<DotsAndBoxesSnapshot> &history = game.history();
    std::vector<Records::PlayedMove> out;
    out.reserve(std::size_t(history.size()));
    for (int k = 0; k < history.size(); ++k) {
        const DotsAndBoxesSnapshot &before = history[k];
        const bool last = k + 1 == history.size();
        // A snapshot predates its line, so line k shows as lastEdge in snapshot k + 1, and the
        // newest only in the game itself.
        const Edge edge = last ? game.lastEdge() : history[k + 1].lastEdge;
        const int mover = before.currentPlayer;
        const int closed = (last ? game.board() : history[k + 1].board).score(mover)
                           - before.board.score(mover);
        out.push_back({edgeName(edge), mover, closed, k});
    }
    return out;
}

Records::MoveOutcome playMove(DotsAndBoxesGame &game, const std::string &text)
{
    using Records::MoveStatus;
    if (game.isGameOver())
        return {MoveStatus::GameOver, "the game is over"};
    const std::string m = Records::moveKey(text);
    int r1, c1, r2, c2;
    if (m.size() != 5 || m[2] != '-' || !parseDot(m.substr(0, 2), r1, c1)
        || !parseDot(m.substr(3, 2), r2, c2))
        return {MoveStatus::NotAMove, {}};
    Edge e;
    // Taking the smaller coordinate makes either order of the dots the same edge: (1, 2) with (1,
    // 1) gives row 1, column 1.
    if (r1 == r2 && std::abs(c1 - c2) == 1)
        e = Edge{Horizontal, r1, std::min(c1, c2)};
    else if (c1 == c2 && std::abs(r1 - r2) == 1)
        e = Edge{Vertical, std::min(r1, r2), c1};
    else
        return {MoveStatus::NotAMove, "the dots are not neighbours"};
    // A finished game and dots off the grid are ruled out by now, so a refusal means the line is
    // taken.
    if (!game.makeMove(e))
        return {MoveStatus::Taken, "line already drawn"};
    return {};
}

} // namespace Melvara::DotsAndBoxes
