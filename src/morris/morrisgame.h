#pragma once

#include <vector>

#include "morris/morrisboard.h"

namespace Melvara::Morris {

// Why a game ended drawn; None while it runs or after a win.
enum class DrawReason { None = 0, Repetition = 1, NoProgress = 2 };

// The third occurrence of a position (same side to move, same pieces in hand)
// is a draw.
constexpr int RepetitionLimit = 3;
// 50 moves each without a mill that captures is a draw; placements count too.
constexpr int NoProgressPlyLimit = 100;

// Everything undo needs to put a turn back; mode and difficulty stay out.
struct MorrisSnapshot
{
    MorrisBoard board{};
    int currentPlayer = 1;
    int piecesToPlace[2] = {PiecesPerPlayer, PiecesPerPlayer};
    bool mustRemove = false;
    int winner = 0;
    MorrisMove lastMove{-1, -1};
    bool hasLastMove = false;
    int pliesWithoutProgress = 0;
    DrawReason drawReason = DrawReason::None;
};

class MorrisGame
{
public:
    MorrisGame() = default;

    void reset(int vsComputer, int difficulty);

    bool placePiece(int point);
    bool movePiece(int from, int to);
    bool capturePiece(int point);
    void undo();
    // Takes back the last snapshot alone (a capture apart from the move
    // that earned it), whatever the mode; false when the history is empty.
    bool undoStep();
    const std::vector<MorrisSnapshot> &history() const { return m_history; }

    int pieceAt(int point) const;
    int countPieces(int player) const;
    MorrisPhase phase(int player) const;

    const MorrisBoard &board() const { return m_board; }
    int currentPlayer() const { return m_currentPlayer; }
    // Pieces still in hand; 0 for anything but 1 and 2.
    int piecesToPlace(int player) const;
    bool mustRemove() const { return m_mustRemove; }
    int winner() const { return m_winner; }
    // Over after a win or a draw; a drawn game has no winner.
    bool isOver() const { return m_winner != 0 || m_drawReason != DrawReason::None; }
    bool isDrawn() const { return m_drawReason != DrawReason::None; }
    DrawReason drawReason() const { return m_drawReason; }
    // Placements and moves since the last capture (or since the start).
    int pliesWithoutProgress() const { return m_pliesWithoutProgress; }
    // How often the current position, with this side to move and these
    // pieces in hand, has stood on the board in this game, the current time
    // included (1 for a new one, and while a capture is pending).
    int repetitionCount() const;
    int vsComputer() const { return m_vsComputer; }
    int difficulty() const { return m_difficulty; }
    MorrisMove lastMove() const { return m_lastMove; }
    bool hasLastMove() const { return m_hasLastMove; }
    int historySize() const { return static_cast<int>(m_history.size()); }
    bool historyEmpty() const { return m_history.empty(); }

    // Starts from a given position with an empty history, for set-ups in
    // tests, benchmarks and pictures. Refused (false, nothing changed) unless
    // every point holds 0, 1 or 2, the player is 1 or 2 and each side's pieces
    // on the board plus in hand make at most nine, and the plies without
    // progress (a stretch played before) lie in 0..NoProgressPlyLimit - 1.
    bool setPosition(const MorrisBoard &board, int currentPlayer, int whiteInHand, int blackInHand,
                     int pliesWithoutProgress = 0);

private:
    MorrisSnapshot snapshot() const;
    void restore(const MorrisSnapshot &s);
    // After a placement or move: capture if the mill has something to take,
    // otherwise hand the turn over.
    void finishTurn(bool formedMill);
    void checkGameOver();
    void checkDraw();
    int &inHand(int player) { return m_piecesToPlace[player == 1 ? 0 : 1]; }

    MorrisBoard m_board{};
    int m_currentPlayer = 1;
    int m_piecesToPlace[2] = {PiecesPerPlayer, PiecesPerPlayer};
    bool m_mustRemove = false;
    int m_winner = 0;
    int m_vsComputer = 0;
    int m_difficulty = 1;
    MorrisMove m_lastMove{-1, -1};
    bool m_hasLastMove = false;
    int m_pliesWithoutProgress = 0;
    DrawReason m_drawReason = DrawReason::None;
    // Also the repetition record: the positions since the last capture are
    // the newest m_pliesWithoutProgress snapshots.
    std::vector<MorrisSnapshot> m_history;
};

} // namespace Melvara::Morris
