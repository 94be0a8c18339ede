#pragma once

#include <QList>

#include "quoridor/quoridorgame.h"

namespace Melvara::Quoridor {
// Puts the game into hand-built positions that legal play cannot reach.
class QuoridorGameTestAccess
{
public:
    static void setPosition(QuoridorGame &g, const QuoridorBoard &b, int player)
    {
        g.m_board = b;
        g.m_currentPlayer = player;
    }
};
} // namespace Melvara::Quoridor

namespace QuoridorTest {

using namespace Melvara::Quoridor;

// Pawns at p1 and p2 behind these walls; a wall the board refuses stops the
// test run, since the fixture itself would be wrong.
inline QuoridorBoard boardWith(Position p1, Position p2, const QList<Wall> &walls = {})
{
    QuoridorBoard b;
    for (const Wall &w : walls) {
        if (!b.placeWall(w))
            qFatal("fixture wall refused");
    }
    b.setPawn(1, p1);
    b.setPawn(2, p2);
    return b;
}

// Player 1 walled in on all four sides at (4, 4), player 2 at its start:
// impossible in legal play (every wall must leave both paths open).
inline QuoridorBoard boxedPlayerOne()
{
    return boardWith({4, 4}, {0, 4}, {{3, 3, Horizontal}, {4, 4, Horizontal}, {4, 3, Vertical},
                                      {3, 4, Vertical}});
}

// Everything a refused call or an undo must leave as it was.
struct State
{
    QuoridorBoard board;
    int player;
    int walls1;
    int walls2;
    int winner;
    int history;
    bool operator==(const State &o) const
    {
        return board == o.board && player == o.player && walls1 == o.walls1
               && walls2 == o.walls2 && winner == o.winner && history == o.history;
    }
};

inline State stateOf(const QuoridorGame &g)
{
    return {g.board(), g.currentPlayer(), g.wallsLeft(1), g.wallsLeft(2), g.winner(),
            g.historySize()};
}

} // namespace QuoridorTest
