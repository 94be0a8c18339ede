/*
 * Keeps the state of one game and applies moves, passes, handicap stones and undo to it. Stone
 * placement, legality and territory are left to the board, while turn order, ko, captures and the
 * end of the game are handled here. Moves and passes first push a snapshot onto the history, and
 * undoing pops and restores it, so the snapshot must come before any change. Two passes in a row
 * end the game, after which only resuming, a single-step undo or a reset sets it going again.
 */
#include "go/gogame.h"

namespace Melvara::Go {

namespace {

bool sizeInRange(int size)
{
    return size >= GoBoard::MinSize && size <= GoBoard::MaxSize;
}

} // namespace

GoGame::GoGame(int boardSize)
    : m_board(sizeInRange(boardSize) ? boardSize : 9)
{
}

void GoGame::reset(int vsComputer, int difficulty, int size)
{
    if (vsComputer < 0 || vsComputer > 1 || difficulty < 0 || difficulty > 2
        || !sizeInRange(size))
        return;

    m_vsComputer = vsComputer;
    m_difficulty = difficulty;
    m_board = GoBoard(size);
    m_currentPlayer = Black;
    m_gameOver = 0;
    m_blackCaptures = 0;
    m_whiteCaptures = 0;
    m_consecutivePasses = 0;
    m_koPoint.reset();
    m_lastMove.reset();
    m_history.clear();
}

bool GoGame::setKomi(double komi)
{
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(komi > -MaxKomi && komi < MaxKomi))
        return false;
    m_komi = komi;
    return true;
}

bool GoGame::letMove(int color)
{
    if (m_gameOver || (color != Black && color != White))
        return false;
    if (color != m_currentPlayer) {
        m_currentPlayer = color;
        m_koPoint.reset();
    }
    return true;
}

bool GoGame::placeHandicap(const QList<Point> &stones)
{
    if (m_gameOver || !m_history.isEmpty() || stones.size() < 2
        || m_board.stoneCount(Black) + m_board.stoneCount(White) != 0)
        return false;
    std::set<Point> distinct;
    // All points are checked before the first is placed, so a refusal leaves the board empty.
    for (const Point &p : stones) {
        if (!m_board.contains(p) || !distinct.insert(p).second)
            return false;
    }
    for (const Point &p : stones)
        m_board.setCell(p, Black);
    // No snapshot is taken, so undo cannot remove the handicap stones.
    m_currentPlayer = White;
    m_lastMove.reset();
    return true;
}

bool GoGame::playMove(const Point &p)
{
    if (m_gameOver || !isLegalMove(p))
        return false;

    m_history.append(snapshot());
    const QList<Point> captured = m_board.placeStone(p, m_currentPlayer);
    if (m_currentPlayer == Black)
        m_blackCaptures += captured.size();
    else
        m_whiteCaptures += captured.size();

    // Simple ko: a single stone took a single stone and now sits in atari on
    // the point it emptied, so the opponent may not retake there at once.
    m_koPoint.reset();
    if (captured.size() == 1) {
        const GoGroup own = m_board.groupAt(p);
        if (own.stones.size() == 1 && own.liberties.size() == 1
            && *own.liberties.begin() == captured.first())
            m_koPoint = captured.first();
    }

    m_lastMove = p;
    m_consecutivePasses = 0;
    m_currentPlayer = opponent(m_currentPlayer);
    return true;
}

void GoGame::pass()
{
    if (m_gameOver)
        return;

    m_history.append(snapshot());
    m_koPoint.reset();
    m_lastMove.reset();
    ++m_consecutivePasses;
    // The player who makes the second pass stays the current one; resume() relies on this to hand
    // the turn to the other side.
    if (m_consecutivePasses < 2)
        m_currentPlayer = opponent(m_currentPlayer);
    else
        m_gameOver = 1;
}

bool GoGame::resume()
{
    if (!m_gameOver)
        return false;
    // The second pass left its player to move.
    m_gameOver = 0;
    m_consecutivePasses = 0;
    m_currentPlayer = opponent(m_currentPlayer);
    return true;
}

bool GoGame::undo()
{
    if (m_history.isEmpty() || m_gameOver)
        return false;

    // Against the computer two snapshots go back, newest first; with only one in the history, just
    // that one.
    const int steps = (m_vsComputer == 1 && m_history.size() >= 2) ? 2 : 1;
    for (int i = 0; i < steps && !m_history.isEmpty(); ++i)
        restore(m_history.takeLast());
    m_gameOver = 0;
    return true;
}

double GoGame::blackScore() const
{
    return m_blackCaptures + m_board.countTerritory().first;
}

double GoGame::whiteScore() const
{
    return m_whiteCaptures + m_board.countTerritory().second + m_komi;
}

int GoGame::winner() const
{
    if (!m_gameOver)
        return 0;
    // Black needs strictly more, so equal scores go to White.
    return blackScore() > whiteScore() ? Black : White;
}

GoSnapshot GoGame::snapshot() const
{
    // The values follow the member order of GoSnapshot, so a field added there has to be added
    // here and in restore().
    return GoSnapshot{m_board,         m_currentPlayer,     m_blackCaptures, m_whiteCaptures,
                      m_consecutivePasses, m_koPoint, m_lastMove};
}

void GoGame::restore(const GoSnapshot &s)
{
    m_board = s.board;
    m_currentPlayer = s.currentPlayer;
    m_blackCaptures = s.blackCaptures;
    m_whiteCaptures = s.whiteCaptures;
    m_consecutivePasses = s.consecutivePasses;
    m_koPoint = s.koPoint;
    m_lastMove = s.lastMove;
}

// Undoing the second of two passes brings back the state with one pass counted and the same player
// to move.
bool GoGame::undoStep()
{
    if (m_history.isEmpty())
        return false;
    restore(m_history.takeLast());
    // Only a game in progress is ever snapshotted.
    m_gameOver = 0;
    return true;
}

} // namespace Melvara::Go
