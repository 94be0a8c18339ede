#pragma once

#include <QVector>

#include "dotsandboxes/dotsandboxesboard.h"

namespace Melvara::DotsAndBoxes {

enum DotsAndBoxesResult { InProgress = 0, BlueWon = 1, RedWon = 2, Draw = 3 };

// Whether a line that completes a box gives its player the next line too.
enum class Rules { NoExtraTurn = 0, ExtraTurn = 1 };

// Everything a taken-back line restores.
struct DotsAndBoxesSnapshot
{
    DotsAndBoxesBoard board;
    int currentPlayer = 1;
    int result = InProgress;
    Edge lastEdge;
    bool hasLastEdge = false;
    // The line drawn from here began its player's turn (always so without
    // the extra turn); Undo stops only at such snapshots.
    bool startsTurn = true;
};

// One game: Blue (1) starts, a completed box belongs to whoever drew its
// fourth side. Without the extra turn (the default) the turn passes after
// every line; with it, a line that completes a box keeps the turn.
class DotsAndBoxesGame
{
public:
    DotsAndBoxesGame() = default;

    // Starts a new game. Ignored when vsComputer is not 0 or 1 or the
    // difficulty is not 0..2. The rule in force is kept.
    void reset(int vsComputer, int difficulty);
    // Sets the rule and starts a new game with the same mode and difficulty.
    void setRules(Rules rules);
    Rules rules() const { return m_rules; }

    // Draws the line for the player to move. False, with nothing changed,
    // after the end or for a drawn line or one off the grid.
    bool makeMove(const Edge &edge);

    // Against the computer, goes back to the start of the person's last turn
    // (all its lines); otherwise takes back one line.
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
    Rules m_rules = Rules::NoExtraTurn;
    Edge m_lastEdge;
    bool m_hasLastEdge = false;
    QVector<DotsAndBoxesSnapshot> m_history;
};

} // namespace Melvara::DotsAndBoxes
