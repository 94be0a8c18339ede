#include "connectfour/connectfourgame.h"

namespace Melvara::ConnectFour {

void ConnectFourGame::reset(int vsComputer, int difficulty)
{
    if ((vsComputer != 0 && vsComputer != 1) || difficulty < 0 || difficulty > 2)
        return;
    m_board.clear();
    m_currentPlayer = 1;
    m_result = InProgress;
    m_vsComputer = vsComputer;
    m_difficulty = difficulty;
    m_lastRow = -1;
    m_lastColumn = -1;
    m_winningLine.clear();
    m_history.clear();
}

bool ConnectFourGame::makeMove(int column)
{
    if (m_result != InProgress || column < 0 || column >= ColumnCount)
        return false;

    m_history.append(ConnectFourSnapshot{m_board, m_currentPlayer, m_result, m_lastRow, m_lastColumn});

    const int row = m_board.dropPiece(column, m_currentPlayer);
    if (row < 0) {
        m_history.removeLast();
        return false;
    }
    m_lastRow = row;
    m_lastColumn = column;

    // The line test comes first: a 42nd piece that completes a line wins.
    CellList line = m_board.findWinningLine(m_currentPlayer);
    if (!line.isEmpty()) {
        m_winningLine = line;
        m_result = m_currentPlayer == 1 ? RedWon : YellowWon;
    } else if (m_board.isFull()) {
        m_result = Draw;
    } else {
        m_currentPlayer = opponentOf(m_currentPlayer);
    }
    return true;
}

void ConnectFourGame::undo()
{
    if (m_history.isEmpty())
        return;
    // Against the computer, take back its reply together with the person's
    // move before it, so the person is to move again.
    if (m_vsComputer == 1 && m_history.size() >= 2)
        m_history.removeLast();
    undoStep();
}

bool ConnectFourGame::undoStep()
{
    if (m_history.isEmpty())
        return false;
    const ConnectFourSnapshot snapshot = m_history.takeLast();
    m_board = snapshot.board;
    m_currentPlayer = snapshot.currentPlayer;
    m_result = snapshot.result;
    m_lastRow = snapshot.lastRow;
    m_lastColumn = snapshot.lastColumn;
    m_winningLine.clear();
    return true;
}

} // namespace Melvara::ConnectFour
