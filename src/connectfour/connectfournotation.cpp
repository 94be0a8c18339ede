// SPDX-License-Identifier: GPL-3.0-or-later
#include "connectfour/connectfournotation.h"

namespace Melvara::ConnectFour {

std::vector<Records::PlayedMove> playedMoves(const ConnectFourGame &game)
{
    // The position after each snapshot says where its piece fell.
    const QList<ConnectFourSnapshot> &history = game.history();
    std::vector<Records::PlayedMove> out;
    out.reserve(std::size_t(history.size()));
    for (int k = 0; k < history.size(); ++k) {
        const int column = k + 1 < history.size() ? history[k + 1].lastColumn : game.lastColumn();
        out.push_back({columnLabel(column), history[k].currentPlayer, 0, k});
    }
    return out;
}

Records::MoveOutcome playMove(ConnectFourGame &game, const std::string &text)
{
    using Records::MoveStatus;
    if (game.isOver())
        return {MoveStatus::GameOver, "the game is over"};
    const std::string m = Records::moveKey(text);
    if (m.size() != 1 || m[0] < '1' || m[0] > '0' + ColumnCount)
        return {MoveStatus::NotAMove, {}};
    if (!game.makeMove(m[0] - '1'))
        return {MoveStatus::Taken, "column full"};
    return {};
}

} // namespace Melvara::ConnectFour
