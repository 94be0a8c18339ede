/*
 * Holds the state of one game and applies its rules turn by turn. A placement or move is checked,
 * saved as a snapshot, put on the board and passed to finishTurn, which either waits for
 * capturePiece or gives the opponent the turn and tests for a win, then a draw. A refused
 * placement, move or capture returns false and changes nothing. The snapshots serve undo and the
 * repetition count alike, so the history and the ply counter must change together.
 */
#include "morris/morrisgame.h"

#include <algorithm>

namespace Melvara::Morris {

void MorrisGame::reset(int vsComputer, int difficulty)
{
    // An unknown mode or level is refused: the game in progress stays as it is.
    if ((vsComputer != 0 && vsComputer != 1) || difficulty < 0 || difficulty > 2)
        return;
    m_board.fill(0);
    m_currentPlayer = 1;
    m_piecesToPlace[0] = PiecesPerPlayer;
    m_piecesToPlace[1] = PiecesPerPlayer;
    m_mustRemove = false;
    m_winner = 0;
    m_vsComputer = vsComputer;
    m_difficulty = difficulty;
    // The old last move stays behind but is no longer valid.
    m_hasLastMove = false;
    m_pliesWithoutProgress = 0;
    m_drawReason = DrawReason::None;
    m_history.clear();
}

int MorrisGame::pieceAt(int point) const
{
    return isPoint(point) ? m_board[static_cast<std::size_t>(point)] : 0;
}

int MorrisGame::countPieces(int player) const
{
    return static_cast<int>(std::count(m_board.begin(), m_board.end(), player));
}

int MorrisGame::piecesToPlace(int player) const
{
    if (player != 1 && player != 2)
        return 0;
    return m_piecesToPlace[player - 1];
}

MorrisPhase MorrisGame::phase(int player) const
{
    if (piecesToPlace(player) > 0)
        return Placing;
    // Reached only with an empty hand: a side with three pieces down and others still to place is
    // not flying.
    return countPieces(player) == 3 ? Flying : Moving;
}

bool MorrisGame::placePiece(int point)
{
    if (isOver() || m_mustRemove || piecesToPlace(m_currentPlayer) <= 0 || !isPoint(point)
        || m_board[static_cast<std::size_t>(point)] != 0)
        return false;

    // Taken before anything changes, so undoing this turn also brings back a piece captured at its
    // end.
    m_history.push_back(snapshot());
    const bool mill = formsMill(m_board, -1, point, m_currentPlayer);
    m_board[static_cast<std::size_t>(point)] = m_currentPlayer;
    --inHand(m_currentPlayer);
    m_lastMove = {-1, point};
    m_hasLastMove = true;
    // Goes up by one with each snapshot pushed, which lets repetitionCount find the snapshots
    // since the last capture by counting back.
    ++m_pliesWithoutProgress;
    finishTurn(mill);
    return true;
}

bool MorrisGame::movePiece(int from, int to)
{
    if (isOver() || m_mustRemove || piecesToPlace(m_currentPlayer) > 0 || !isPoint(from)
        || m_board[static_cast<std::size_t>(from)] != m_currentPlayer || !isPoint(to)
        || m_board[static_cast<std::size_t>(to)] != 0)
        return false;
    const std::vector<int> targets = destinations(m_board, from, phase(m_currentPlayer) == Flying);
    if (std::find(targets.begin(), targets.end(), to) == targets.end())
        return false;

    m_history.push_back(snapshot());
    const bool mill = formsMill(m_board, from, to, m_currentPlayer);
    m_board[static_cast<std::size_t>(from)] = 0;
    m_board[static_cast<std::size_t>(to)] = m_currentPlayer;
    m_lastMove = {from, to};
    m_hasLastMove = true;
    ++m_pliesWithoutProgress;
    finishTurn(mill);
    return true;
}

void MorrisGame::finishTurn(bool formedMill)
{
    // A mill while the opponent has nothing on the board (only possible while
    // placing) takes nothing: waiting for a capture would stall the game.
    if (formedMill && !removablePieces(m_board, opponentOf(m_currentPlayer)).empty()) {
        // The turn stays with the player who closed the mill, and no end test runs yet. If this
        // was ply 100 without progress, the capture sets the counter to 0 before a draw is
        // declared.
        m_mustRemove = true;
        return;
    }
    m_currentPlayer = opponentOf(m_currentPlayer);
    checkGameOver();
    checkDraw();
}

void MorrisGame::checkDraw()
{
    // A win on the same turn stands.
    if (m_winner != 0)
        return;
    if (repetitionCount() >= RepetitionLimit)
        m_drawReason = DrawReason::Repetition;
    else if (m_pliesWithoutProgress >= NoProgressPlyLimit)
        m_drawReason = DrawReason::NoProgress;
}

int MorrisGame::repetitionCount() const
{
    // Snapshots are taken with no capture pending, so a pending one is new.
    if (m_mustRemove)
        return 1;
    // A capture removes a piece for good: earlier positions cannot return.
    const std::size_t n = m_history.size();
    // With 12 snapshots and 5 plies, first is 7 and the loop reads 7 to 11. The minimum matters
    // after setPosition, which may set 40 plies with an empty history: first is then 0 instead of
    // wrapping below zero.
    const std::size_t first = n - std::min(static_cast<std::size_t>(m_pliesWithoutProgress), n);
    int count = 1;
    for (std::size_t i = first; i < n; ++i) {
        const MorrisSnapshot &s = m_history[i];
        if (s.currentPlayer == m_currentPlayer && s.piecesToPlace[0] == m_piecesToPlace[0]
            && s.piecesToPlace[1] == m_piecesToPlace[1] && s.board == m_board)
            ++count;
    }
    return count;
}

bool MorrisGame::capturePiece(int point)
{
    const int victim = opponentOf(m_currentPlayer);
    if (isOver() || !m_mustRemove || !isPoint(point)
        || m_board[static_cast<std::size_t>(point)] != victim)
        return false;
    const std::vector<int> allowed = removablePieces(m_board, victim);
    if (std::find(allowed.begin(), allowed.end(), point) == allowed.end())
        return false;

    // No snapshot: the capture belongs to the turn that formed the mill.
    m_board[static_cast<std::size_t>(point)] = 0;
    m_mustRemove = false;
    m_pliesWithoutProgress = 0;
    // Run first with the capturer as current player: a victim with an empty hand and two pieces
    // loses at once, and a capturer left without a move loses too. The second call, after the side
    // changes, asks whether the victim can move. No draw check is needed, as the counter is 0.
    checkGameOver();
    if (m_winner == 0) {
        m_currentPlayer = victim;
        checkGameOver();
    }
    return true;
}

// Both tests spare a side that still has pieces in hand. The piece count comes first, so a capture
// that leaves the opponent two pieces wins even when the capturer is blocked.
void MorrisGame::checkGameOver()
{
    const int p = m_currentPlayer;
    const int q = opponentOf(p);
    if (piecesToPlace(q) == 0 && countPieces(q) < 3) {
        m_winner = p;
        return;
    }
    if (piecesToPlace(p) == 0 && legalMoves(m_board, p, countPieces(p) == 3).empty())
        m_winner = q;
}

void MorrisGame::undo()
{
    if (m_history.empty())
        return;
    // Against the computer two turns go: with five snapshots the newest is dropped, the fourth is
    // restored and three remain. A single snapshot is undone alone.
    if (m_vsComputer == 1 && m_history.size() >= 2)
        m_history.pop_back();
    restore(m_history.back());
    m_history.pop_back();
}

MorrisSnapshot MorrisGame::snapshot() const
{
    MorrisSnapshot s;
    s.board = m_board;
    s.currentPlayer = m_currentPlayer;
    s.piecesToPlace[0] = m_piecesToPlace[0];
    s.piecesToPlace[1] = m_piecesToPlace[1];
    s.mustRemove = m_mustRemove;
    s.winner = m_winner;
    s.lastMove = m_lastMove;
    s.hasLastMove = m_hasLastMove;
    s.pliesWithoutProgress = m_pliesWithoutProgress;
    s.drawReason = m_drawReason;
    return s;
}

// Leaves m_history alone, so a reference into it stays valid; the caller pops the used snapshot
// afterwards.
void MorrisGame::restore(const MorrisSnapshot &s)
{
    m_board = s.board;
    m_currentPlayer = s.currentPlayer;
    m_piecesToPlace[0] = s.piecesToPlace[0];
    m_piecesToPlace[1] = s.piecesToPlace[1];
    m_mustRemove = s.mustRemove;
    m_winner = s.winner;
    m_lastMove = s.lastMove;
    m_hasLastMove = s.hasLastMove;
    m_pliesWithoutProgress = s.pliesWithoutProgress;
    m_drawReason = s.drawReason;
}

bool MorrisGame::setPosition(const MorrisBoard &board, int currentPlayer, int whiteInHand,
                             int blackInHand, int pliesWithoutProgress)
{
    if ((currentPlayer != 1 && currentPlayer != 2) || pliesWithoutProgress < 0
        || pliesWithoutProgress >= NoProgressPlyLimit)
        return false;
    int counts[3] = {0, 0, 0};
    for (int v : board) {
        if (v < 0 || v > 2)
            return false;
        ++counts[v];
    }
    if (whiteInHand < 0 || blackInHand < 0 || counts[1] + whiteInHand > PiecesPerPlayer
        || counts[2] + blackInHand > PiecesPerPlayer)
        return false;

    m_board = board;
    m_currentPlayer = currentPlayer;
    m_piecesToPlace[0] = whiteInHand;
    m_piecesToPlace[1] = blackInHand;
    m_mustRemove = false;
    m_winner = 0;
    m_hasLastMove = false;
    m_pliesWithoutProgress = pliesWithoutProgress;
    m_drawReason = DrawReason::None;
    m_history.clear();
    // The position may already be decided, so a winner can stand at once. A draw cannot: the plies
    // are below the limit and there is no history to repeat.
    checkGameOver();
    return true;
}

bool MorrisGame::undoStep()
{
    if (m_history.empty())
        return false;
    restore(m_history.back());
    m_history.pop_back();
    return true;
}

} // namespace Melvara::Morris
