#pragma once

#include <QList>

#include <utility>

#include "go/goboard.h"

namespace Melvara::Go {

// Everything a move or a pass changes, saved before it is applied. The
// game-over flag is not kept: a finished game cannot be undone.
struct GoSnapshot
{
    GoBoard board;
    int currentPlayer = Black;
    int blackCaptures = 0;
    int whiteCaptures = 0;
    int consecutivePasses = 0;
    OptionalPoint koPoint;
    OptionalPoint lastMove;
};

class GoGame
{
public:
    static constexpr double Komi = 5.5;

    // A size outside GoBoard::MinSize..MaxSize gives the 9-line board.
    explicit GoGame(int boardSize = 9);

    // New game. Refused (nothing changed) when vsComputer is not 0 or 1, the
    // difficulty not 0..2 or the size outside GoBoard::MinSize..MaxSize.
    // The komi stays as it was set.
    void reset(int vsComputer, int difficulty, int size = 9);

    // Refused (false, nothing changed) unless finite and within +-MaxKomi.
    static constexpr double MaxKomi = 1000.0;
    bool setKomi(double komi);

    // Hands the turn to `color` without a move, as if the other side had
    // passed but without counting a pass: the ko ban goes, since it only
    // forbids the side that did not take. Nothing is snapshotted, so an undo
    // of the next move comes back with `color` to move. False (nothing
    // changed) when the game is over or the colour is not Black or White.
    bool letMove(int color);

    // Black stones put on an empty board before the first move, White then
    // to move. Refused (false, nothing changed) once anything has been
    // played, for fewer than two or repeated points, or off the board.
    bool placeHandicap(const QList<Point> &stones);

    // False, and nothing changed, when the game is over or the move illegal.
    bool playMove(const Point &p);
    // Nothing when the game is over.
    void pass();
    // Back to play after the two passes, as when the players do not agree on
    // the count: the side that did not pass last is to move, and it takes
    // two passes again to end. False (nothing changed) unless the game is over.
    bool resume();
    // Against the computer takes back its reply and the person's move.
    bool undo();
    // Takes back the last snapshot alone, whatever the mode and also after
    // the end; false when the history is empty.
    bool undoStep();
    bool canUndo() const { return !m_history.isEmpty() && !m_gameOver; }

    double blackScore() const;
    double whiteScore() const;
    // 0 while the game runs; komi makes a tie impossible.
    int winner() const;

    bool isLegalMove(const Point &p) const
    {
        return m_board.isLegalMove(p, m_currentPlayer, m_koPoint);
    }

    const GoBoard &board() const { return m_board; }
    int currentPlayer() const { return m_currentPlayer; }
    int gameOver() const { return m_gameOver; }
    int vsComputer() const { return m_vsComputer; }
    int difficulty() const { return m_difficulty; }
    int blackCaptures() const { return m_blackCaptures; }
    int whiteCaptures() const { return m_whiteCaptures; }
    int consecutivePasses() const { return m_consecutivePasses; }
    const OptionalPoint &koPoint() const { return m_koPoint; }
    const OptionalPoint &lastMove() const { return m_lastMove; }
    double komi() const { return m_komi; }
    const QList<GoSnapshot> &history() const { return m_history; }

private:
    GoSnapshot snapshot() const;
    void restore(const GoSnapshot &s);

    GoBoard m_board;
    int m_currentPlayer = Black;
    int m_gameOver = 0;
    int m_vsComputer = 0;
    int m_difficulty = 1;
    int m_blackCaptures = 0;
    int m_whiteCaptures = 0;
    int m_consecutivePasses = 0;
    OptionalPoint m_koPoint;
    OptionalPoint m_lastMove;
    double m_komi = Komi;
    QList<GoSnapshot> m_history;
};

} // namespace Melvara::Go
