// SPDX-License-Identifier: GPL-3.0-or-later
#include "go/gonotation.h"

namespace Melvara::Go {

// Converts between board points, whose rows count from the top, and text whose numbers count from
// the bottom, and replays or records a GoGame in that text. parsePoint inverts pointName, so what
// playedMoves writes for a stone can be read back by playMove on a board of the same size.
std::string pointName(const Point &p, int size)
{
    return columnLabel(p.col) + rowLabel(p.row, size);
}

std::optional<Point> parsePoint(const std::string &text, int size)
{
    const std::string m = Records::moveKey(text);
    // One letter and one or two digits; the limit also keeps rank at 99 or less.
    if (m.size() < 2 || m.size() > 3)
        return std::nullopt;
    const std::string letters = "abcdefghjklmnopqrst";
    const auto col = letters.find(m[0]);
    // The index skips i, so j gives 8 and k gives 9, which a board of size 9 refuses.
    if (col == std::string::npos || int(col) >= size)
        return std::nullopt;
    int rank = 0;
    for (std::size_t i = 1; i < m.size(); ++i) {
        if (m[i] < '0' || m[i] > '9')
            return std::nullopt;
        rank = rank * 10 + (m[i] - '0');
    }
    if (rank < 1 || rank > size)
        return std::nullopt;
    // On size 9, d4 becomes row 5, column 3.
    return Point{size - rank, int(col)};
}

std::vector<Records::PlayedMove> playedMoves(const GoGame &game)
{
    // Each snapshot is the position before a stone or a pass; the one after
    // it says which by its last move. Handicap stones come before the history.
    const QList<GoSnapshot> &history = game.history();
    const int size = game.board().size();
    std::vector<Records::PlayedMove> out;
    out.reserve(std::size_t(history.size()));
    for (int k = 0; k < history.size(); ++k) {
        const GoSnapshot &before = history[k];
        const bool last = k + 1 == history.size();
        // The newest snapshot has no successor, so the live game supplies the state after it.
        const OptionalPoint &stone = last ? game.lastMove() : history[k + 1].lastMove;
        // Capture counts are running totals, so the difference is this move's share: 3 before and
        // 5 after means 2 taken.
        const int taken = before.currentPlayer == Black
                              ? (last ? game.blackCaptures() : history[k + 1].blackCaptures)
                                    - before.blackCaptures
                              : (last ? game.whiteCaptures() : history[k + 1].whiteCaptures)
                                    - before.whiteCaptures;
        out.push_back({stone ? pointName(*stone, size) : "pass", before.currentPlayer, taken, k});
    }
    return out;
}

Records::MoveOutcome playMove(GoGame &game, const std::string &text)
{
    using Records::MoveStatus;
    if (game.gameOver())
        return {MoveStatus::GameOver, "the game is over"};
    // Tested before parsePoint, which would reject four characters as no move.
    if (Records::moveKey(text) == "pass") {
        game.pass();
        return {};
    }
    const std::optional<Point> p = parsePoint(text, game.board().size());
    if (!p)
        return {MoveStatus::NotAMove, {}};
    if (game.board().cell(*p) != Empty)
        return {MoveStatus::Taken, "occupied"};
    // p holds a point here, so an unset ko point never matches.
    if (game.koPoint() == p)
        return {MoveStatus::Illegal, "ko"};
    // Occupied points and ko are already answered above, so any refusal left is reported as
    // suicide.
    if (!game.playMove(*p))
        return {MoveStatus::Illegal, "suicide"};
    return {};
}

} // namespace Melvara::Go
