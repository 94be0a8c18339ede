// SPDX-License-Identifier: GPL-3.0-or-later
#include "morris/morrisnotation.h"

namespace Melvara::Morris {

namespace {

// Points in the rules engine's order: each square clockwise from its top-left.
const char *const PointNames[PointCount] = {
    "a7", "d7", "g7", "g4", "g1", "d1", "a1", "a4",
    "b6", "d6", "f6", "f4", "f2", "d2", "b2", "b4",
    "c5", "d5", "e5", "e4", "e3", "d3", "c3", "c4",
};


} // namespace

std::string pointName(int point)
{
    return isPoint(point) ? PointNames[point] : std::string();
}

int pointAt(const std::string &name)
{
    const std::string m = Records::moveKey(name);
    for (int p = 0; p < PointCount; ++p)
        if (m == PointNames[p])
            return p;
    return -1;
}

std::string turnName(int from, int to, int capture)
{
    std::string out;
    if (from >= 0)
        out = pointName(from) + '-';
    out += pointName(to);
    if (capture >= 0)
        out += 'x' + pointName(capture);
    return out;
}

std::vector<Records::PlayedMove> playedMoves(const MorrisGame &game)
{
    // One snapshot per turn: the capture a mill earns is made without one.
    // A turn whose capture is still to come is listed as it stands.
    const std::vector<MorrisSnapshot> &history = game.history();
    std::vector<Records::PlayedMove> out;
    out.reserve(history.size());
    for (std::size_t k = 0; k < history.size(); ++k) {
        const MorrisSnapshot &before = history[k];
        const bool last = k + 1 == history.size();
        const MorrisBoard &after = last ? game.board() : history[k + 1].board;
        const MorrisMove move = last ? game.lastMove() : history[k + 1].lastMove;
        const int victim = opponentOf(before.currentPlayer);
        int capture = -1;
        for (int p = 0; p < PointCount; ++p)
            if (before.board[std::size_t(p)] == victim && after[std::size_t(p)] == 0)
                capture = p;
        out.push_back({turnName(move.first, move.second, capture), before.currentPlayer,
                       capture >= 0 ? 1 : 0, int(k)});
    }
    return out;
}

Records::MoveOutcome playMove(MorrisGame &game, const std::string &text)
{
    using Records::MoveStatus;
    if (game.isOver())
        return {MoveStatus::GameOver, "the game is over"};
    const std::string m = Records::moveKey(text);
    const auto x = m.find('x');
    const std::string main = m.substr(0, x);
    const auto dash = main.find('-');
    const int from = dash == std::string::npos ? -1 : pointAt(main.substr(0, dash));
    const int to = pointAt(dash == std::string::npos ? main : main.substr(dash + 1));
    const int capture = x == std::string::npos ? -1 : pointAt(m.substr(x + 1));
    if (to < 0 || (dash != std::string::npos && from < 0) || (x != std::string::npos && capture < 0))
        return {MoveStatus::NotAMove, {}};

    const int me = game.currentPlayer();
    // Half a turn on the board (a mill waiting for its capture) is finished
    // by the board, not by a move's text.
    if (game.mustRemove())
        return {MoveStatus::Illegal, "the mill must capture"};
    const bool placing = game.piecesToPlace(me) > 0;
    if (placing && from >= 0)
        return {MoveStatus::Illegal, "pieces are still to be placed"};
    if (!placing && from < 0)
        return {MoveStatus::Illegal, "every piece is placed, move one"};
    if (game.pieceAt(to) != 0)
        return {MoveStatus::Taken, "occupied"};
    if (!placing && game.pieceAt(from) != me)
        return {MoveStatus::Illegal, "no piece of the side to move there"};
    if (placing ? !game.placePiece(to) : !game.movePiece(from, to))
        return {MoveStatus::Illegal, "not a neighbouring point"};
    // The placement or move is in; the capture completes the turn or the
    // whole turn is taken back.
    if (game.mustRemove()) {
        if (capture < 0) {
            game.undoStep();
            return {MoveStatus::Illegal, "the mill must capture"};
        }
        if (!game.capturePiece(capture)) {
            game.undoStep();
            return {MoveStatus::Illegal, "cannot capture there"};
        }
    } else if (capture >= 0) {
        game.undoStep();
        return {MoveStatus::Illegal, "no mill, no capture"};
    }
    return {};
}

} // namespace Melvara::Morris
