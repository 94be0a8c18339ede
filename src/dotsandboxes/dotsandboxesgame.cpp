/*
 * Runs one game by keeping the live position and a stack of full snapshots, one pushed before each
 * line is drawn. Undoing copies a snapshot back rather than working out the reverse of a line, so
 * board, turn and result return together. A new game or a rule change empties the stack.
 */
#include "dotsandboxes/dotsandboxesgame.h"

namespace Melvara::DotsAndBoxes {

void DotsAndBoxesGame::reset(int vsComputer, int difficulty)
{
    if (vsComputer < 0 || vsComputer > 1 || difficulty < 0 || difficulty > 2)
        return;
    m_board.clear();
    m_currentPlayer = 1;
    m_result = InProgress;
    m_vsComputer = vsComputer;
    m_difficulty = difficulty;
    m_lastEdge = Edge();
    m_hasLastEdge = false;
    m_history.clear();
}

// Choosing the rule already in force restarts the game too.
void DotsAndBoxesGame::setRules(Rules rules)
{
    if (rules != Rules::NoExtraTurn && rules != Rules::ExtraTurn)
        return;
    m_rules = rules;
    reset(m_vsComputer, m_difficulty);
}

bool DotsAndBoxesGame::makeMove(const Edge &edge)
{
    if (m_result != InProgress || m_board.isEdgeTaken(edge))
        return false;

    // Must be worked out before the append, while the last snapshot is still the previous line's;
    // the same player there means this line continues a turn.
    const bool startsTurn = m_history.isEmpty() || m_history.last().currentPlayer != m_currentPlayer;
    m_history.append(
        DotsAndBoxesSnapshot{m_board, m_currentPlayer, m_result, m_lastEdge, m_hasLastEdge, startsTurn});
    const int before = m_board.score(m_currentPlayer);
    m_board.drawEdge(edge, m_currentPlayer);
    m_lastEdge = edge;
    m_hasLastEdge = true;

    if (m_board.allBoxesClaimed()) {
        const int blue = m_board.score(1);
        const int red = m_board.score(2);
        m_result = blue > red ? BlueWon : (blue < red ? RedWon : Draw);
        // The last mover stays recorded as the player to move.
    } else if (m_rules == Rules::NoExtraTurn || m_board.score(m_currentPlayer) == before) {
        m_currentPlayer = opponent(m_currentPlayer);
    }
    return true;
}

void DotsAndBoxesGame::undo()
{
    if (m_history.isEmpty())
        return;
    // Against the computer, back to the newest position where the person's
    // turn began. The first snapshot of a game always begins Blue's turn.
    if (m_vsComputer == 1) {
        // Leaves one snapshot for the takeLast below. With movers 1, 2, 2 recorded, both of player
        // 2's go and player 1's is restored.
        while (m_history.size() >= 2 && (m_history.last().currentPlayer != 1 || !m_history.last().startsTurn))
            m_history.removeLast();
    }
    restore(m_history.takeLast());
}

void DotsAndBoxesGame::restore(const DotsAndBoxesSnapshot &s)
{
    m_board = s.board;
    m_currentPlayer = s.currentPlayer;
    m_result = s.result;
    m_lastEdge = s.lastEdge;
    m_hasLastEdge = s.hasLastEdge;
}

bool DotsAndBoxesGame::undoStep()
{
    if (m_history.isEmpty())
        return false;
    restore(m_history.takeLast());
    return true;
}

} // namespace Melvara::DotsAndBoxes
