#pragma once

#include <QVector>

#include "dotsandboxes/dotsandboxesboard.h"

namespace Melvara::DotsAndBoxes {

enum DotsAndBoxesResult { InProgress = 0, BlueWon = 1, RedWon = 2, Draw = 3 };

// Everything a taken-back line restores.
struct DotsAndBoxesSnapshot
{
    DotsAndBoxesBoard board;
    int currentPlayer = 1;
    int result = InProgress;
    Edge lastEdge;
    bool hasLastEdge = false;
};

// One game: Blue (1) starts, the turn passes after every line, a completed
// box belongs to whoever drew its fourth side.
class DotsAndBoxesGame
{
public:
    DotsAndBoxesGame() = default;

    // Starts a new game. Ignored when vsComputer is not 0 or 1 or the
    // difficulty is not 0..2.
    void reset(int vsComputer, int difficulty);

    // Draws the line for the player to move. False, with nothing changed,
    // after the end or for a drawn line or one off the grid.
    bool makeMove(const Edge &edge);

    // Against the computer, goes back to the person's last turn; otherwise
    // takes back one line.
    void undo();
    // Takes back the last snapshot alone, whatever the mode; false when the
    // history is empty.
    bool undoStep();
    const QVector<DotsAndBoxesSnapshot> &history() const { return m_history; }

    const DotsAndBoxesBoard &board() const { return m_board; }
    int currentPlayer() const { return m_currentPlayer; }
    int result() const { return m_result; }
    bool isGameOver() const { return m_result != InProgress; }
    int vsComputer() const { return m_vsComputer; }
    int difficulty() const { return m_difficulty; }
    Edge lastEdge() const { return m_lastEdge; }
    bool hasLastEdge() const { return m_hasLastEdge; }
    int historySize() const { return m_history.size(); }
    bool canUndo() const { return !m_history.isEmpty(); }
    int score(int player) const { return m_board.score(player); }

private:
    void restore(const DotsAndBoxesSnapshot &s);

    DotsAndBoxesBoard m_board;
    int m_currentPlayer = 1;
    int m_result = InProgress;
    int m_vsComputer = 0;
    int m_difficulty = 1;
    Edge m_lastEdge;
    bool m_hasLastEdge = false;
    QVector<DotsAndBoxesSnapshot> m_history;
};

} // namespace Melvara::DotsAndBoxes
