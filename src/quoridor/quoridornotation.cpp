// SPDX-License-Identifier: GPL-3.0-or-later
#include "quoridor/quoridornotation.h"

namespace Melvara::Quoridor {

std::string squareName(const Position &p)
{
    return columnLabel(p.col) + rowLabel(p.row);
}

// The engine anchors a wall on its top-left square; the lower-left one is a
// row below.
std::string wallName(const Wall &w)
{
    return columnLabel(w.col) + rowLabel(w.row + 1) + (w.orientation == Horizontal ? 'h' : 'v');
}

std::optional<Position> parseSquare(const std::string &text)
{
    const std::string m = Records::moveKey(text);
    if (m.size() != 2 || m[0] < 'a' || m[0] > 'i' || m[1] < '1' || m[1] > '9')
        return std::nullopt;
    return Position{9 - (m[1] - '0'), m[0] - 'a'};
}

std::optional<Wall> parseWall(const std::string &text)
{
    const std::string m = Records::moveKey(text);
    if (m.size() != 3 || m[0] < 'a' || m[0] > 'h' || m[1] < '1' || m[1] > '8'
        || (m[2] != 'h' && m[2] != 'v'))
        return std::nullopt;
    return Wall{8 - (m[1] - '0'), m[0] - 'a', m[2] == 'h' ? Horizontal : Vertical};
}

std::vector<Records::PlayedMove> playedMoves(const QuoridorGame &game)
{
    // A move leaves either the mover's pawn elsewhere or one wall more. The
    // rules' own passes (automaticPass snapshots) are no one's move.
    const QList<QuoridorSnapshot> &history = game.history();
    std::vector<Records::PlayedMove> out;
    for (int k = 0; k < history.size(); ++k) {
        const QuoridorSnapshot &before = history[k];
        if (before.automaticPass)
            continue;
        const QuoridorBoard &after = k + 1 < history.size() ? history[k + 1].board : game.board();
        const int mover = before.currentPlayer;
        if (after.pawn(mover) != before.board.pawn(mover))
            out.push_back({squareName(after.pawn(mover)), mover, 0, k});
        else if (after.walls().size() > before.board.walls().size())
            out.push_back({wallName(after.walls().last()), mover, 0, k});
    }
    return out;
}

Records::MoveOutcome playMove(QuoridorGame &game, const std::string &text)
{
    using Records::MoveStatus;
    if (game.isGameOver())
        return {MoveStatus::GameOver, "the game is over"};
    // A side that cannot act is passed over by the rules themselves.
    if (Records::moveKey(text) == "pass")
        return {MoveStatus::Illegal, "pass only without a legal move"};
    const QuoridorBoard &board = game.board();
    const int me = game.currentPlayer();
    if (const std::optional<Wall> wall = parseWall(text)) {
        if (game.wallsLeft(me) == 0)
            return {MoveStatus::Illegal, "no walls left"};
        if (!board.slotFree(*wall))
            return {MoveStatus::Taken, "the slot is taken"};
        if (!game.placeWall(*wall))
            return {MoveStatus::Illegal, "it would shut a path"};
        return {};
    }
    const std::optional<Position> square = parseSquare(text);
    if (!square)
        return {MoveStatus::NotAMove, {}};
    if (*square == board.pawn(opponentOf(me)) || *square == board.pawn(me))
        return {MoveStatus::Taken, "occupied"};
    if (!game.movePawn(*square))
        return {MoveStatus::Illegal, "out of the pawn's reach"};
    return {};
}

} // namespace Melvara::Quoridor
