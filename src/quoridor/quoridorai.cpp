/*
 * Chooses a move by trying each option on a copy of the board and comparing shortest path lengths
 * one move deep, with no look at the reply. bestMove takes a winning step first, then the best
 * pawn step, and lets a wall replace that step only if it scores clearly higher. A player with no
 * pawn step goes through boxedInMove instead. Both routes get their walls from candidateWalls,
 * which advances the random generator, so the number and order of calls affect later choices.
 */
#include "quoridor/quoridorai.h"

#include <climits>

namespace Melvara::Quoridor {

std::mt19937 &QuoridorAI::randomEngine()
{
    static std::mt19937 engine(42);
    return engine;
}

QuoridorAI QuoridorAI::withOwnGenerator(std::uint32_t seed)
{
    QuoridorAI ai;
    ai.m_ownEngine.emplace(seed);
    return ai;
}

// A copied QuoridorAI carries its own generator's state along, and the two then advance
// separately.
std::mt19937 &QuoridorAI::engine() const
{
    return m_ownEngine ? *m_ownEngine : randomEngine();
}

int QuoridorAI::score(const QuoridorBoard &board, int player)
{
    const int my = board.shortestPath(player);
    const int op = board.shortestPath(opponentOf(player));
    if (my == 0)
        return 10000;
    // Tested second, so a position with both distances at 0 counts as won for player.
    if (op == 0)
        return -10000;
    return (op - my) * 10;
}

QList<Wall> QuoridorAI::candidateWalls(const QuoridorBoard &board, int player) const
{
    QList<Wall> walls;
    const Position o = board.pawn(opponentOf(player));
    if (!o.isOnBoard())
        return walls;
    // Slots run from 0 to 7, so the window shrinks at the edges: a pawn at row 8, column 4 gives
    // rows 6 to 7 and columns 2 to 6, at most 20 walls.
    for (int r = qMax(0, o.row - 2); r <= qMin(o.row + 2, 7); ++r) {
        for (int k = qMax(0, o.col - 2); k <= qMin(o.col + 2, 7); ++k) {
            for (int orientation = Horizontal; orientation <= Vertical; ++orientation) {
                const Wall w{r, k, orientation};
                if (board.canPlaceWall(w))
                    walls.append(w);
            }
        }
    }
    std::mt19937 &engine = this->engine();
    for (int i = 1; i < walls.size(); ++i) {
        std::uniform_int_distribution<int> pick(0, i);
        const int j = pick(engine);
        if (j != i)
            walls.swapItemsAt(i, j);
    }
    // Cutting after the shuffle makes the 12 a random sample; before it, the lowest rows would
    // always win.
    if (walls.size() > 12)
        walls.resize(12);
    return walls;
}

QuoridorAIMove QuoridorAI::bestMove(const QuoridorBoard &board, int player, int wallsLeft) const
{
    const QList<Position> moves = board.legalPawnMoves(player);
    if (moves.isEmpty())
        return boxedInMove(board, player, wallsLeft);

    const int goalRow = player == 1 ? 0 : 8;
    for (const Position &p : moves) {
        if (p.row == goalRow) {
            QuoridorAIMove win;
            win.pawn = p;
            return win;
        }
    }

    QuoridorAIMove best;
    best.pawn = moves.first();
    if (difficulty == 0 || wallsLeft <= 0) {
        // The step that shortens the own path most, the first of equals.
        int bestDistance = 999;
        for (const Position &p : moves) {
            QuoridorBoard trial = board;
            trial.setPawn(player, p);
            const int d = trial.shortestPath(player);
            if (d != -1 && d < bestDistance) {
                bestDistance = d;
                best.pawn = p;
            }
        }
        return best;
    }

    // Every score beats INT_MIN, so the first move always replaces the default.
    long long bestScore = INT_MIN;
    for (const Position &p : moves) {
        QuoridorBoard trial = board;
        trial.setPawn(player, p);
        const int s = score(trial, player);
        if (s > bestScore) {
            bestScore = s;
            best.pawn = p;
        }
    }

    // Measured before the step: with paths of 5 against 4 walls are tried, with 4 against 5 only
    // at difficulty 2.
    const bool behindOrLevel =
        board.shortestPath(player) >= board.shortestPath(opponentOf(player));
    if (!behindOrLevel && difficulty != 2)
        return best;

    for (const Wall &w : candidateWalls(board, player)) {
        QuoridorBoard trial = board;
        trial.placeWall(w);
        const int s = score(trial, player);
        // Scores are multiples of 10, so a wall must gain a full step: against a best step worth
        // 10 it needs 20.
        if (s > bestScore + 8) {
            bestScore = s;
            best.kind = QuoridorAIMove::WallMove;
            best.pawn = {0, 0};
            best.wall = w;
        }
    }
    return best;
}

// No pawn move at all: the only way on is a wall. Take the best-scoring
// candidate, else the first slot that takes a wall, else report no move.
QuoridorAIMove QuoridorAI::boxedInMove(const QuoridorBoard &board, int player, int wallsLeft) const
{
    QuoridorAIMove move;
    move.kind = QuoridorAIMove::None;
    if (wallsLeft <= 0)
        return move;

    int bestScore = INT_MIN;
    for (const Wall &w : candidateWalls(board, player)) {
        QuoridorBoard trial = board;
        trial.placeWall(w);
        const int s = score(trial, player);
        // The None test accepts the first candidate whatever its score.
        if (move.kind == QuoridorAIMove::None || s > bestScore) {
            bestScore = s;
            move.kind = QuoridorAIMove::WallMove;
            move.wall = w;
        }
    }
    if (move.kind != QuoridorAIMove::None)
        return move;

    // An empty candidate list only rules out slots near the opponent's pawn.
    if (const std::optional<Wall> w = board.firstPlaceableWall()) {
        move.kind = QuoridorAIMove::WallMove;
        move.wall = *w;
    }
    return move;
}

} // namespace Melvara::Quoridor
