#pragma once

#include <vector>

#include "reversi/reversiboard.h"

namespace Melvara::Reversi {

enum ReversiResult { InProgress = 0, BlackWon = 1, WhiteWon = 2, Draw = 3 };

// Everything a move can change, saved before each applied move.
struct ReversiSnapshot
{
    ReversiBoard board{};
    int currentPlayer = 1;
    int result = InProgress;
    Position lastMove;
    bool hasLastMove = false;
};

class ReversiGame
{
public:
    ReversiGame();

    void reset(int vsComputer, int difficulty);
    bool makeMove(int row, int column);
    void undo();
    // Takes back the last snapshot alone, whatever the mode; false when the
    // history is empty.
    bool undoStep();

    // Starts from an arbitrary position with an empty history (sample boards,
    // tests). Refused, with nothing changed, when a cell holds anything but
    // 0, 1 or 2 or the player is neither 1 nor 2. A player without a move is
    // passed over, and a finished position is scored at once.
    bool setPosition(const ReversiBoard &board, int playerToMove);

    const ReversiBoard &board() const { return board_; }
    int currentPlayer() const { return currentPlayer_; }
    int result() const { return result_; }
    int vsComputer() const { return vsComputer_; }
    int difficulty() const { return difficulty_; }
    Position lastMove() const { return lastMove_; }
    bool hasLastMove() const { return hasLastMove_; }
    int historySize() const { return static_cast<int>(history_.size()); }
    bool historyEmpty() const { return history_.empty(); }
    const std::vector<ReversiSnapshot> &history() const { return history_; }
    bool isOver() const { return result_ != InProgress; }

private:
    void advanceTurn();
    int finalResult() const;

    ReversiBoard board_;
    int currentPlayer_ = 1;
    int result_ = InProgress;
    int vsComputer_ = 0;
    int difficulty_ = 1;
    Position lastMove_;
    bool hasLastMove_ = false;
    std::vector<ReversiSnapshot> history_;
};

} // namespace Melvara::Reversi
