#pragma once

#include <QList>
#include <QMetaType>

namespace Melvara::Checkers {

// A (row, column) pair; row 0 is the top row as painted, column 0 the left.
struct Square
{
    int row = 0;
    int col = 0;

    bool isOnBoard() const { return row >= 0 && row < 8 && col >= 0 && col < 8; }
    friend bool operator==(const Square &a, const Square &b) { return a.row == b.row && a.col == b.col; }
    friend bool operator!=(const Square &a, const Square &b) { return !(a == b); }
};

struct Piece
{
    int color = 0; // 0 empty, 1 White, 2 Black
    int king = 0;  // 1 for a king, 0 for a man

    friend bool operator==(const Piece &a, const Piece &b) { return a.color == b.color && a.king == b.king; }
    friend bool operator!=(const Piece &a, const Piece &b) { return !(a == b); }
};

// One complete move: a step, or a whole capture chain with every jumped square.
struct Move
{
    Square from;
    Square to;
    QList<Square> captured; // jumped squares in jump order; empty for a step
    bool promotes = false;  // `to` is on the mover's crowning row (informational)

    friend bool operator==(const Move &a, const Move &b)
    {
        return a.from == b.from && a.to == b.to && a.captured == b.captured && a.promotes == b.promotes;
    }
    friend bool operator!=(const Move &a, const Move &b) { return !(a == b); }
};

enum CheckersResult { InProgress = 0, WhiteWon = 1, BlackWon = 2, Draw = 3 };

// Why a game ended drawn; None while it runs or after a win.
enum class DrawReason { None = 0, Repetition = 1, NoProgress = 2 };

// The third occurrence of a position with the same side to move is a draw.
constexpr int RepetitionLimit = 3;
// 40 moves each with no capture and no man moved (only kings going to and
// fro) is a draw.
constexpr int NoProgressPlyLimit = 80;

// 64 cells by value, no heap storage, so it can be copied freely.
struct CheckersBoard
{
    Piece cells[8][8];

    // Reads outside the board give an empty piece.
    Piece at(int row, int col) const
    {
        return (row >= 0 && row < 8 && col >= 0 && col < 8) ? cells[row][col] : Piece{};
    }
    Piece at(Square s) const { return at(s.row, s.col); }
    // Writes outside the board are ignored.
    void set(int row, int col, Piece p)
    {
        if (row >= 0 && row < 8 && col >= 0 && col < 8)
            cells[row][col] = p;
    }
    void set(Square s, Piece p) { set(s.row, s.col, p); }
    void clear();

    static CheckersBoard initial();

    friend bool operator==(const CheckersBoard &a, const CheckersBoard &b);
    friend bool operator!=(const CheckersBoard &a, const CheckersBoard &b) { return !(a == b); }
};

// All legal moves of `player`: only captures when any piece can capture.
QList<Move> legalMoves(const CheckersBoard &board, int player);
// Whether legalMoves(board, player) would be non-empty, without building it.
bool hasLegalMove(const CheckersBoard &board, int player);
// The legal moves of `player` that start on `square`, in generation order.
QList<Move> movesFrom(const CheckersBoard &board, Square square, int player);
// Plays `move` on `board`, crowning a man whose move ends on the far row.
void applyMove(CheckersBoard &board, const Move &move);
int countPieces(const CheckersBoard &board, int color);

struct CheckersSnapshot
{
    CheckersBoard board;
    int currentPlayer = 1;
    int whiteCaptures = 0;
    int blackCaptures = 0;
    int pliesWithoutProgress = 0;
};

class CheckersGame
{
public:
    CheckersGame();

    // New game; refused (false, nothing changed) for a flag other than 0/1
    // or a difficulty outside 0..2.
    bool reset(int vsComputer, int difficulty);
    // Plays a legal move of the player to move; false, with nothing changed,
    // after the end of the game or for a move that is not legal here.
    bool makeMove(const Move &move);
    bool undo();
    // Takes back the last snapshot alone, whatever the mode and also after
    // the end; false when the history is empty.
    bool undoStep();
    bool canUndo() const { return !m_history.isEmpty() && m_result == InProgress; }

    const CheckersBoard &board() const { return m_board; }
    int currentPlayer() const { return m_currentPlayer; }
    int result() const { return m_result; }
    int vsComputer() const { return m_vsComputer; }
    int difficulty() const { return m_difficulty; }
    int whiteCaptures() const { return m_whiteCaptures; }
    int blackCaptures() const { return m_blackCaptures; }
    const QList<CheckersSnapshot> &history() const { return m_history; }
    bool isOver() const { return m_result != InProgress; }

    // Plies since the last capture or man's move (or since the start).
    int pliesWithoutProgress() const { return m_pliesWithoutProgress; }
    // How often the current position, with this side to move, has stood on
    // the board in this game, the current time included (1 for a new one).
    int repetitionCount() const;
    DrawReason drawReason() const { return m_drawReason; }

    // Starts a fresh history from an arbitrary position (puzzles, tests).
    // Refused for a player other than 1 or 2, or a count of plies without
    // progress outside 0..NoProgressPlyLimit - 1 (a stretch played before).
    bool setPosition(const CheckersBoard &board, int currentPlayer, int pliesWithoutProgress = 0);

private:
    void updateResult();
    void checkDraw();

    CheckersBoard m_board;
    int m_currentPlayer = 1;
    int m_result = InProgress;
    int m_vsComputer = 0;
    int m_difficulty = 1;
    int m_whiteCaptures = 0;
    int m_blackCaptures = 0;
    int m_pliesWithoutProgress = 0;
    DrawReason m_drawReason = DrawReason::None;
    // Also the repetition record: the positions since the last capture or
    // man's move are the newest m_pliesWithoutProgress snapshots.
    QList<CheckersSnapshot> m_history;
};

// Makes Move usable as a queued signal argument; the game's constructor calls it too.
void registerMetaTypes();

} // namespace Melvara::Checkers

Q_DECLARE_METATYPE(Melvara::Checkers::Square)
Q_DECLARE_METATYPE(Melvara::Checkers::Move)
