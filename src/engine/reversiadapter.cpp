// SPDX-License-Identifier: GPL-3.0-or-later
// Reversi: a1..h8 with a1 at the top left, as Othello engines write it. The
// rules engine passes a side without a move over by itself; here that side
// is shown to move, with pass as its only move, so GTP peers see the pass.
#include "engine/adapters.h"

#include "reversi/reversiai.h"
#include "reversi/reversigame.h"
#include "reversi/reversimaster.h"
#include "reversi/reversinotation.h"

namespace Melvara::Engine {

namespace {

using namespace Melvara::Reversi;

class ReversiAdapter : public GameAdapter
{
public:
    explicit ReversiAdapter(const Settings &s)
        : m_settings(s)
    {
        reset();
    }

    // The name Othello programs answer to (GRhino, and Quarry asking it).
    std::string gameName() const override { return "Othello"; }
    int boardSize() const override { return BoardSize; }

    void reset() override
    {
        m_game.reset(0, aiLevel(m_settings));
        m_passPending = false;
        m_steps.clear();
    }

    int toMove() const override
    {
        if (m_game.isOver())
            return NoColour;
        return m_passPending ? opponentOf(m_game.currentPlayer()) : m_game.currentPlayer();
    }

    int outcome() const override
    {
        switch (m_game.result()) {
        case BlackWon: return BlackWins;
        case WhiteWon: return WhiteWins;
        case Draw: return Drawn;
        default: return Running;
        }
    }

    std::vector<std::string> legalMoves() const override
    {
        if (m_game.isOver())
            return {};
        if (m_passPending)
            return {"pass"};
        std::vector<std::string> out;
        for (const Position &p : Reversi::legalMoves(m_game.board(), m_game.currentPlayer()))
            out.push_back(squareName(p.row, p.column));
        return out;
    }

    std::string play(const std::string &move) override
    {
        const std::string why = playStep(move);
        // A refused move takes back the pass that letMove let through for it.
        if (!why.empty() && !m_steps.empty() && m_steps.back() == ImplicitPass) {
            m_steps.pop_back();
            m_passPending = true;
        }
        return why;
    }

    std::string choose() override
    {
        if (m_game.isOver())
            return {};
        if (m_passPending)
            return "pass";
        ReversiMoveChoice c;
        if (m_settings.level == Level::Master) {
            c = m_master.search(m_game, masterLimits(m_settings.limits)).move;
        } else {
            m_ai.difficulty = aiLevel(m_settings);
            c = m_ai.bestMove(m_game.board(), m_game.currentPlayer());
        }
        return c.found ? squareName(c.row, c.column) : std::string();
    }

    // A client may skip a pass and ask the other colour to move (Quarry
    // does): the side without a move passes first.
    bool letMove(int colour) override
    {
        if (!m_passPending || colour != m_game.currentPlayer())
            return false;
        m_passPending = false;
        m_steps.push_back(ImplicitPass);
        return true;
    }

    // One GTP move: with the pass it let through, if any, since the client's
    // history does not hold that pass.
    bool undo() override
    {
        if (m_steps.empty())
            return false;
        const Step last = m_steps.back();
        m_steps.pop_back();
        if (last != Move) {
            m_passPending = true;
            return true;
        }
        m_game.undo();
        m_passPending = false;
        if (!m_steps.empty() && m_steps.back() == ImplicitPass) {
            m_steps.pop_back();
            m_passPending = true;
        }
        return true;
    }

    int movesLeftGuess() const override
    {
        return (BoardSize * BoardSize - blackCount(m_game.board()) - whiteCount(m_game.board()) + 1) / 2;
    }

    std::string board() const override
    {
        std::string out = "  a b c d e f g h\n";
        for (int r = 0; r < BoardSize; ++r) {
            out += char('1' + r);
            for (int c = 0; c < BoardSize; ++c) {
                const int v = m_game.board()[r][c];
                out += ' ';
                out += v == Black ? 'X' : v == White ? 'O' : '.';
            }
            out += '\n';
        }
        out += "black " + std::to_string(blackCount(m_game.board())) + ", white "
               + std::to_string(whiteCount(m_game.board()));
        return out;
    }

    std::string score() const override
    {
        return scoreText(blackCount(m_game.board()) - whiteCount(m_game.board()));
    }

private:
    std::string playStep(const std::string &move)
    {
        if (m_game.isOver())
            return "game is over";
        const std::string m = lowered(move);
        if (m == "pass") {
            if (!m_passPending)
                return "illegal move: pass only without a legal move";
            m_passPending = false;
            m_steps.push_back(Pass);
            return {};
        }
        if (!parseSquare(m))
            return "syntax error";
        if (m_passPending)
            return "illegal move: the side to move must pass";
        const int mover = m_game.currentPlayer();
        if (const std::string why = refusal(Reversi::playMove(m_game, m)); !why.empty())
            return why;
        m_steps.push_back(Move);
        m_passPending = !m_game.isOver() && m_game.currentPlayer() == mover;
        return {};
    }

    enum Step : char { Move, Pass, ImplicitPass };

    Settings m_settings;
    ReversiGame m_game;
    ReversiAI m_ai;
    ReversiMaster m_master;
    bool m_passPending = false;
    std::vector<Step> m_steps;
};

} // namespace

std::unique_ptr<GameAdapter> makeReversiAdapter(const Settings &s)
{
    return std::make_unique<ReversiAdapter>(s);
}

} // namespace Melvara::Engine
