#pragma once

#include <QList>

#include "connectfour/connectfourboard.h"

namespace Melvara::ConnectFour {

enum ConnectFourResult { InProgress = 0, RedWon = 1, YellowWon = 2, Draw = 3 };

// Everything a move changes, pushed before the move so undo can restore it.
struct ConnectFourSnapshot
{
    ConnectFourBoard board;
    int currentPlayer = 1;
    int result = InProgress;
    int lastRow = -1;
    int lastColumn = -1;
};

// One game of Connect Four: the grid plus turn order, result, last move,
// winning line, mode and the snapshot history for undo.
class ConnectFourGame
{
public:
    // Clears everything for a new game; refused, with nothing changed, unless
    // vsComputer is 0 or 1 and the difficulty Easy..Expert.
    void reset(int vsComputer, int difficulty);
    // Drops the piece of the player to move; false (and nothing changed) when
    // the game is over, the column is outside the grid or it is full.
    bool makeMove(int column);
    // One move back, or two against the computer while two are recorded.
    void undo();
    // Takes back the last snapshot alone, whatever the mode; false when the
    // history is empty.
    bool undoStep();

    const ConnectFourBoard &board() const { return m_board; }
    int currentPlayer() const { return m_currentPlayer; }
    int result() const { return m_result; }
    bool isOver() const { return m_result != InProgress; }
    int vsComputer() const { return m_vsComputer; }
    int difficulty() const { return m_difficulty; }
    int lastRow() const { return m_lastRow; }
    int lastColumn() const { return m_lastColumn; }
    const CellList &winningLine() const { return m_winningLine; }
    const QList<ConnectFourSnapshot> &history() const { return m_history; }
    int historySize() const { return int(m_history.size()); }

private:
    ConnectFourBoard m_board;
    int m_currentPlayer = 1;
    int m_result = InProgress;
    int m_vsComputer = 0;
    int m_difficulty = 1;
    int m_lastRow = -1;
    int m_lastColumn = -1;
    CellList m_winningLine;
    QList<ConnectFourSnapshot> m_history;
};

} // namespace Melvara::ConnectFour
