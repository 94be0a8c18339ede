#pragma once

#include <cstdint>
#include <optional>
#include <random>

#include <QList>

#include "quoridor/quoridorgame.h"

namespace Melvara::Quoridor {

// The computer's answer: a pawn step or a wall.
struct QuoridorAIMove
{
    enum Kind { None = -1, PawnMove = 0, WallMove = 1 };

    int kind = PawnMove;
    Position pawn{0, 0};
    Wall wall{0, 0, 0};
};

// One-move lookahead on the race between the two pawns' shortest paths.
class QuoridorAI
{
public:
    int difficulty = 1;

    // The move for player (1 or 2) on a copy of board with wallsLeft walls in
    // hand. Kind None only when the player has neither a pawn move nor a
    // wall it can place.
    QuoridorAIMove bestMove(const QuoridorBoard &board, int player, int wallsLeft) const;

    // Up to 12 legal walls around the opponent's pawn, in random order.
    QList<Wall> candidateWalls(const QuoridorBoard &board, int player) const;

    // The race score of a position for player.
    static int score(const QuoridorBoard &board, int player);

    // The generator shared by every game of the run, seeded with 42 on first
    // use so a run's choices repeat from one start to the next.
    static std::mt19937 &randomEngine();

    // A player that samples its walls from a generator of its own, so asking
    // it (for a hint) leaves the shared sequence, and with it the computer's
    // choices, untouched.
    static QuoridorAI withOwnGenerator(std::uint32_t seed);

private:
    std::mt19937 &engine() const;

    // Advanced by the const searches, as the shared one is.
    mutable std::optional<std::mt19937> m_ownEngine;

    QuoridorAIMove boxedInMove(const QuoridorBoard &board, int player, int wallsLeft) const;
};

} // namespace Melvara::Quoridor
