// SPDX-License-Identifier: GPL-3.0-or-later
// Quoridor: squares a1..i9, the first player's pawn starting on e1 and racing
// to rank 9 (the rules engine's row 8 is rank 1); a wall is named by the
// square at the lower left of the four it separates plus h or v (e3h, c5v).
// A side that can neither move nor wall is passed over by the rules engine;
// here it is shown to move, with pass as its only move.
#include "engine/adapters.h"

#include "quoridor/quoridorai.h"
#include "quoridor/quoridorgame.h"
#include "quoridor/quoridormaster.h"
#include "quoridor/quoridornotation.h"

namespace Melvara::Engine {

namespace {

using namespace Melvara::Quoridor;

// Plays Quoridor behind the GameAdapter interface and makes visible the turns that the rules
// engine skips. When the engine leaves the turn with the side that just moved, m_passPending is
// set, toMove() names the opponent and pass becomes the one legal move. m_steps records each
// accepted move or pass, so that undo() knows whether to take back a move in the engine or just
// restore the flag.
class QuoridorAdapter : public GameAdapter
{
public:
    explicit QuoridorAdapter(const Settings &s)
        : m_settings(s)
    {
        reset();
    }

    std::string gameName() const override { return "Quoridor"; }
    int boardSize() const override { return QuoridorBoard::Size; }

    // All three belong together: a leftover flag or step would describe the previous game.
    void reset() override
    {
        m_game.reset(0, aiLevel(m_settings));
        m_passPending = false;
        m_steps.clear();
    }

    int toMove() const override
    {
        if (m_game.isGameOver())
            return NoColour;
        // If player 1 moves and player 2 is stuck, the engine still says 1; this reports 2 until
        // the pass is played.
        return m_passPending ? opponentOf(m_game.currentPlayer()) : m_game.currentPlayer();
    }

    int outcome() const override
    {
        return m_game.winner() == 1 ? BlackWins : m_game.winner() == 2 ? WhiteWins : Running;
    }

    std::vector<std::string> legalMoves() const override
    {
        if (m_game.isGameOver())
            return {};
        if (m_passPending)
            return {"pass"};
        std::vector<std::string> out;
        const int me = m_game.currentPlayer();
        for (const Position &p : m_game.board().legalPawnMoves(me))
            out.push_back(squareName(p));
        // Wall anchors run over 8 by 8 crossings, one fewer than the squares each way, in two
        // orientations: 128 candidates for the board to test.
        if (m_game.wallsLeft(me) > 0)
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 8; ++c)
                    for (int o = Horizontal; o <= Vertical; ++o)
                        if (m_game.board().canPlaceWall(Wall{r, c, o}))
                            out.push_back(wallName(Wall{r, c, o}));
        return out;
    }

    std::string play(const std::string &move) override
    {
        if (m_game.isGameOver())
            return "game is over";
        const std::string m = lowered(move);
        if (m == "pass") {
            if (!m_passPending)
                return "illegal move: pass only without a legal move";
            m_passPending = false;
            m_steps.push_back(Pass);
            return {};
        }
        // Unreadable text is a syntax error even while a pass is due; a well-formed move such as
        // e4 then gets the refusal below.
        if (!parseSquare(m) && !parseWall(m))
            return "syntax error";
        if (m_passPending)
            return "illegal move: the side to move must pass";
        // Must be read before the move, since the comparison below needs to know who made it.
        const int mover = m_game.currentPlayer();
        // An empty reason means the move was played. A refusal returns before m_steps or the flag
        // changes.
        if (const std::string why = refusal(Quoridor::playMove(m_game, m), {"no walls left"});
            !why.empty())
            return why;
        m_steps.push_back(Move);
        // The same side to move again means the opponent was skipped. A finished game is excluded,
        // as nobody has to pass there.
        m_passPending = !m_game.isGameOver() && m_game.currentPlayer() == mover;
        return {};
    }

    std::string choose() override
    {
        if (m_game.isGameOver())
            return {};
        if (m_passPending)
            return "pass";
        QuoridorAIMove m;
        const int me = m_game.currentPlayer();
        if (m_settings.level == Level::Master) {
            m = m_master.search(m_game, masterLimits(m_settings.limits)).move;
        } else {
            m_ai.difficulty = aiLevel(m_settings);
            m = m_ai.bestMove(m_game.board(), me, m_game.wallsLeft(me));
        }
        if (m.kind == QuoridorAIMove::PawnMove)
            return squareName(m.pawn);
        if (m.kind == QuoridorAIMove::WallMove)
            return wallName(m.wall);
        // Neither a pawn nor a wall move: the empty string reports that nothing was chosen.
        return {};
    }

    bool undo() override
    {
        if (m_steps.empty())
            return false;
        const Step last = m_steps.back();
        m_steps.pop_back();
        if (last == Pass) {
            // The engine knows nothing of the pass, so just the flag returns. After a move and a
            // pass, the first undo makes the pass due again and the second takes back the move.
            m_passPending = true;
        } else {
            // Takes back an automatic pass together with the move that forced it.
            m_game.undo();
            m_passPending = false;
        }
        return true;
    }

    std::string board() const override
    {
        const QuoridorBoard &b = m_game.board();
        // Row or column -1 matches no wall, so the callers below need no edge checks.
        auto wallAt = [&b](int row, int col, int orientation) {
            for (const Wall &w : b.walls())
                if (w.row == row && w.col == col && w.orientation == orientation)
                    return true;
            return false;
        };
        std::string out;
        for (int r = 0; r < 9; ++r) {
            out += char('0' + 9 - r);
            out += ' ';
            for (int c = 0; c < 9; ++c) {
                const Position p{r, c};
                out += b.pawn(1) == p ? " B " : b.pawn(2) == p ? " W " : " . ";
                // A vertical wall covers its own row and the next, hence the look at r - 1.
                if (c < 8)
                    out += wallAt(r, c, Vertical) || wallAt(r - 1, c, Vertical) ? '|' : ' ';
            }
            out += '\n';
            if (r == 8)
                break;
            out += "  ";
            for (int c = 0; c < 9; ++c) {
                // A horizontal wall lies below its row and spans two columns. For e3h, row 5 and
                // column 4, the dashes go under e4 and f4, and the joint between them is filled
                // below.
                out += wallAt(r, c, Horizontal) || wallAt(r, c - 1, Horizontal) ? "---" : "   ";
                if (c < 8)
                    out += wallAt(r, c, Vertical) ? '|' : wallAt(r, c, Horizontal) ? '-' : '+';
            }
            out += '\n';
        }
        out += "   a   b   c   d   e   f   g   h   i\nwalls left: black "
               + std::to_string(m_game.wallsLeft(1)) + ", white "
               + std::to_string(m_game.wallsLeft(2));
        return out;
    }

    std::string score() const override
    {
        if (!m_game.isGameOver())
            return {};
        // The margin is the distance the loser still had to go.
        const int winner = m_game.winner();
        return winText(winner, m_game.board().shortestPath(opponentOf(winner)));
    }

private:
    enum Step : char { Move, Pass };

    Settings m_settings;
    QuoridorGame m_game;
    QuoridorAI m_ai;
    QuoridorMaster m_master;
    bool m_passPending = false;
    // One entry for each accepted play(), newest last; an empty list makes undo() return false.
    std::vector<Step> m_steps;
};

} // namespace

std::unique_ptr<GameAdapter> makeQuoridorAdapter(const Settings &s)
{
    return std::make_unique<QuoridorAdapter>(s);
}

} // namespace Melvara::Engine
