#include "reversi/reversigame.h"

namespace Melvara::Reversi {

ReversiGame::ReversiGame()
    : board_(startingBoard())
{
}

void ReversiGame::reset(int vsComputer, int difficulty)
{
    // An unknown mode or level is refused: the game in progress stays as it is.
    if ((vsComputer != 0 && vsComputer != 1) || difficulty < 0 || difficulty > 2)
        return;
    board_ = startingBoard();
    currentPlayer_ = 1;
    result_ = InProgress;
    vsComputer_ = vsComputer;
    difficulty_ = difficulty;
    lastMove_ = Position{};
    hasLastMove_ = false;
    history_.clear();
}

bool ReversiGame::makeMove(int row, int column)
{
    if (result_ != InProgress || !isLegalMove(board_, row, column, currentPlayer_))
        return false;

    history_.push_back({board_, currentPlayer_, result_, lastMove_, hasLastMove_});
    applyMove(board_, row, column, currentPlayer_);
    lastMove_ = {row, column};
    hasLastMove_ = true;
    advanceTurn();
    return true;
}

void ReversiGame::advanceTurn()
{
    const int opponent = opponentOf(currentPlayer_);
    if (hasLegalMove(board_, opponent)) {
        currentPlayer_ = opponent;
        return;
    }
    if (!hasLegalMove(board_, currentPlayer_))
        result_ = finalResult();
    // Otherwise the opponent is passed over: the same player moves again.
}

int ReversiGame::finalResult() const
{
    const int b = blackCount(board_);
    const int w = whiteCount(board_);
    return b > w ? BlackWon : (b == w ? Draw : WhiteWon);
}

void ReversiGame::undo()
{
    if (history_.empty())
        return;
    if (vsComputer_ == 1 && history_.size() >= 2)
        history_.pop_back();
    undoStep();
}

bool ReversiGame::undoStep()
{
    if (history_.empty())
        return false;
    const ReversiSnapshot snap = history_.back();
    history_.pop_back();
    board_ = snap.board;
    currentPlayer_ = snap.currentPlayer;
    result_ = snap.result;
    lastMove_ = snap.lastMove;
    hasLastMove_ = snap.hasLastMove;
    return true;
}

bool ReversiGame::setPosition(const ReversiBoard &board, int playerToMove)
{
    if (playerToMove != 1 && playerToMove != 2)
        return false;
    for (const auto &row : board)
        for (int cell : row)
            if (cell < 0 || cell > 2)
                return false;

    board_ = board;
    currentPlayer_ = playerToMove;
    result_ = InProgress;
    lastMove_ = Position{};
    hasLastMove_ = false;
    history_.clear();
    if (!hasLegalMove(board_, currentPlayer_)) {
        if (hasLegalMove(board_, opponentOf(currentPlayer_)))
            currentPlayer_ = opponentOf(currentPlayer_);
        else
            result_ = finalResult();
    }
    return true;
}

} // namespace Melvara::Reversi
