// SPDX-License-Identifier: GPL-3.0-or-later
#include "reversi/reversinotation.h"

namespace Melvara::Reversi {

std::string squareName(int row, int column)
{
    return columnLabel(column) + rowLabel(row);
}

std::optional<Position> parseSquare(const std::string &text)
{
    const std::string m = Records::moveKey(text);
    if (m.size() != 2 || m[0] < 'a' || m[0] >= 'a' + BoardSize || m[1] < '1'
        || m[1] >= '1' + BoardSize)
        return std::nullopt;
    return Position{m[1] - '1', m[0] - 'a'};
}

std::vector<Records::PlayedMove> playedMoves(const ReversiGame &game)
{
    // A side passed over by the rules has no snapshot of its own: the other
    // side's next snapshot follows at once.
    const std::vector<ReversiSnapshot> &history = game.history();
    std::vector<Records::PlayedMove> out;
    out.reserve(history.size());
    for (std::size_t k = 0; k < history.size(); ++k) {
        const Position p = k + 1 < history.size() ? history[k + 1].lastMove : game.lastMove();
        out.push_back({squareName(p.row, p.column), history[k].currentPlayer, 0, int(k)});
    }
    return out;
}

Records::MoveOutcome playMove(ReversiGame &game, const std::string &text)
{
    using Records::MoveStatus;
    if (game.isOver())
        return {MoveStatus::GameOver, "the game is over"};
    // The rules pass a side without a move by themselves: the side to move
    // always has one.
    if (Records::moveKey(text) == "pass")
        return {MoveStatus::Illegal, "pass only without a legal move"};
    const std::optional<Position> p = parseSquare(text);
    if (!p)
        return {MoveStatus::NotAMove, {}};
    if (cellAt(game.board(), p->row, p->column) != 0)
        return {MoveStatus::Taken, "occupied"};
    if (!game.makeMove(p->row, p->column))
        return {MoveStatus::Illegal, "it turns no disc"};
    return {};
}

} // namespace Melvara::Reversi
