#pragma once

#include <QList>
#include <QMetaType>

#include <optional>

namespace Melvara::Quoridor {

// A square. Rows run 0..8 from the top edge as drawn, columns 0..8 from the
// left; (-1, -1) stands for "no square" where the view needs one.
struct Position
{
    int row = 0;
    int col = 0;

    bool isOnBoard() const { return row >= 0 && row <= 8 && col >= 0 && col <= 8; }
    friend bool operator==(const Position &a, const Position &b)
    {
        return a.row == b.row && a.col == b.col;
    }
    friend bool operator!=(const Position &a, const Position &b) { return !(a == b); }
};

// A wall two squares long. The anchor (row, col), 0..7 each, is the square at
// its top-left; orientation 0 lies below the anchor's row (horizontal),
// 1 to the right of the anchor's column (vertical).
struct Wall
{
    int row = 0;
    int col = 0;
    int orientation = 0;

    friend bool operator==(const Wall &a, const Wall &b)
    {
        return a.row == b.row && a.col == b.col && a.orientation == b.orientation;
    }
    friend bool operator!=(const Wall &a, const Wall &b) { return !(a == b); }
};

enum Orientation { Horizontal = 0, Vertical = 1 };

// The board view's input mode.
enum class UIMode : int { MovePawn = 0, PlaceWall = 1 };

// The two pawns and the placed walls; answers every rules question from
// scratch. Cheap enough to copy for trials and for the view.
class QuoridorBoard
{
public:
    static constexpr int Size = 9;

    void clear();

    Position pawn(int player) const;
    void setPawn(int player, Position pos);
    bool hasWon(int player) const;
    const QList<Wall> &walls() const { return wallList; }

    bool isBlocked(int r1, int c1, int r2, int c2) const;
    int shortestPath(int player) const;
    QList<Position> legalPawnMoves(int player) const;
    bool isLegalPawnMove(int player, Position pos) const;
    bool canPlaceWall(const Wall &wall) const;
    bool placeWall(const Wall &wall);
    // The first slot that takes a wall, row by row with horizontal before
    // vertical; none when every slot is shut.
    std::optional<Wall> firstPlaceableWall() const;
    // Slot on the board and free of overlapping and crossing walls (no path test).
    bool slotFree(const Wall &wall) const;

    friend bool operator==(const QuoridorBoard &a, const QuoridorBoard &b)
    {
        return a.player1 == b.player1 && a.player2 == b.player2 && a.wallList == b.wallList;
    }
    friend bool operator!=(const QuoridorBoard &a, const QuoridorBoard &b) { return !(a == b); }

private:
    Position player1{8, 4};
    Position player2{0, 4};
    QList<Wall> wallList;
};

// One entry of the undo history: the whole position before a move.
struct QuoridorSnapshot
{
    QuoridorBoard board;
    int currentPlayer = 1;
    int wallsLeft[2] = {10, 10};
    int winner = 0;
    // Pushed by an automatic pass of a player who could not act; undo takes
    // such a pass back together with the move that forced it.
    bool automaticPass = false;
};

class QuoridorGame
{
public:
    static constexpr int WallsPerPlayer = 10;

    void reset(int vsComputer, int difficulty);
    bool movePawn(Position pos);
    bool placeWall(const Wall &wall);
    void undo();
    // Takes back the last snapshot alone (an automatic pass too), whatever
    // the mode; false when the history is empty.
    bool undoStep();

    const QuoridorBoard &board() const { return m_board; }
    int currentPlayer() const { return m_currentPlayer; }
    int wallsLeft(int player) const;
    int winner() const { return m_winner; }
    bool isGameOver() const { return m_winner != 0; }
    int vsComputer() const { return m_vsComputer; }
    int difficulty() const { return m_difficulty; }
    int historySize() const { return int(m_history.size()); }
    const QList<QuoridorSnapshot> &history() const { return m_history; }

    // Whether the player has any action: a pawn move, or a wall in hand and a
    // slot that takes it.
    bool canAct(int player) const;

private:
    void pushSnapshot(bool automaticPass = false);
    void restore(const QuoridorSnapshot &s);
    // A player who can neither move nor wall would stall the game: the turn
    // goes back to the opponent. At most once in a row, so a position where
    // neither side can act cannot loop.
    void passIfStuck();

    QuoridorBoard m_board;
    int m_currentPlayer = 1;
    int m_wallsLeft[2] = {WallsPerPlayer, WallsPerPlayer};
    int m_winner = 0;
    int m_vsComputer = 0;
    int m_difficulty = 1;
    QList<QuoridorSnapshot> m_history;

    friend class QuoridorGameTestAccess;
};

inline int opponentOf(int player)
{
    return player == 1 ? 2 : 1;
}

} // namespace Melvara::Quoridor

Q_DECLARE_METATYPE(Melvara::Quoridor::Position)
Q_DECLARE_METATYPE(Melvara::Quoridor::Wall)
Q_DECLARE_METATYPE(Melvara::Quoridor::UIMode)

namespace Melvara::Quoridor {
// Registers the three signal argument types with the meta-type system.
void registerMetaTypes();
} // namespace Melvara::Quoridor
