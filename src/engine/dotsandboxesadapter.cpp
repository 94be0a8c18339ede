// SPDX-License-Identifier: GPL-3.0-or-later
// Dots and Boxes: dots a1..e5, files from the left and ranks from the
// bottom; a line by its two dots, the left or lower one first (a1-b1, c2-c3).
// The rules engine passes the turn after every line, a closed box included,
// unless the settings ask for the extra turn: then a line that closes a box
// keeps the turn and genmove gives one line at a time.
#include "engine/adapters.h"

#include "dotsandboxes/dotsandboxesai.h"
#include "dotsandboxes/dotsandboxesgame.h"
#include "dotsandboxes/dotsandboxesmaster.h"
#include "dotsandboxes/dotsandboxesnotation.h"

namespace Melvara::Engine {

namespace {

using namespace Melvara::DotsAndBoxes;

// Runs Dots and Boxes behind the GameAdapter interface, with Blue as the engine's black and Red as
// its white. The game object keeps the lines, the boxes and whose turn it is, so with the extra
// turn toMove() can name the same side again after a move. choose() names one line and draws
// nothing; the caller plays it and then asks toMove() who goes on.
class DotsAndBoxesAdapter : public GameAdapter
{
public:
    explicit DotsAndBoxesAdapter(const Settings &s)
        : m_settings(s)
    {
        // The rules are set once, before the first reset(); later resets do not pass them again
        // and rely on the game to keep them.
        if (s.extraTurn)
            m_game.setRules(Rules::ExtraTurn);
        reset();
    }

    std::string gameName() const override { return "Dots and Boxes"; }
    std::string rules() const override
    {
        // These words go into saved records as the Rules tag and are compared on loading, so a
        // changed word makes earlier records unloadable.
        return m_game.rules() == Rules::ExtraTurn ? "standard" : "no-extra-turn";
    }
    int boardSize() const override { return DotCount; }
    void reset() override { m_game.reset(0, aiLevel(m_settings)); }
    int toMove() const override { return m_game.isGameOver() ? NoColour : m_game.currentPlayer(); }

    int outcome() const override
    {
        switch (m_game.result()) {
        case BlueWon: return BlackWins;
        case RedWon: return WhiteWins;
        case Draw: return Drawn;
        default: return Running;
        }
    }

    std::vector<std::string> legalMoves() const override
    {
        std::vector<std::string> out;
        if (m_game.isGameOver())
            return out;
        for (const Edge &e : m_game.board().freeEdges())
            out.push_back(edgeName(e));
        return out;
    }

    std::string play(const std::string &move) override
    {
        // Both reasons are compared with the notation code's detail as whole strings, so the
        // wording has to stay the same in both places.
        return refusal(DotsAndBoxes::playMove(m_game, move),
                       {"the dots are not neighbours", "line already drawn"});
    }

    std::string choose() override
    {
        if (m_game.isGameOver())
            return {};
        DotsAndBoxesMoveChoice c;
        if (m_settings.level == Level::Master) {
            c = m_master.search(m_game, masterLimits(m_settings.limits)).move;
        } else {
            m_ai.difficulty = aiLevel(m_settings);
            c = m_ai.bestMove(m_game.board(), m_game.currentPlayer());
        }
        return c.found ? edgeName(c.edge) : std::string();
    }

    bool undo() override
    {
        m_game.undo();
        // True keeps the session from replaying the game; it calls this only with a move on
        // record.
        return true;
    }

    std::string board() const override
    {
        const DotsAndBoxesBoard &b = m_game.board();
        std::string out;
        for (int r = 0; r < DotCount; ++r) {
            // Row 0 is the top rank: with five dots a side it prints '5' and the last row '1'. The
            // sum gives one character, so it holds for up to nine ranks.
            out += char('0' + DotCount - r);
            out += ' ';
            for (int c = 0; c < DotCount; ++c) {
                out += '+';
                if (c < BoxCount)
                    out += b.horizontalLines[r][c] ? "---" : "   ";
            }
            out += '\n';
            // There is one row of boxes fewer than rows of dots, so nothing is drawn below the
            // last dots.
            if (r == BoxCount)
                break;
            out += "  ";
            for (int c = 0; c < DotCount; ++c) {
                out += b.verticalLines[r][c] ? '|' : ' ';
                if (c < BoxCount) {
                    const int owner = b.boxOwners[r][c];
                    // Three characters, as wide as a "---" line, so the uprights stand under their
                    // dots.
                    out += owner == Black ? " B " : owner == White ? " W " : " . ";
                }
            }
            out += '\n';
        }
        out += "  a   b   c   d   e\nboxes: black " + std::to_string(b.score(1)) + ", white "
               + std::to_string(b.score(2));
        return out;
    }

    std::string score() const override
    {
        // Given during the game too, as the lead so far: 5 boxes to 3 reads "B+2".
        return scoreText(m_game.score(1) - m_game.score(2));
    }

private:
    Settings m_settings;
    DotsAndBoxesGame m_game;
    DotsAndBoxesAI m_ai;
    DotsAndBoxesMaster m_master;
};

} // namespace

std::unique_ptr<GameAdapter> makeDotsAndBoxesAdapter(const Settings &s)
{
    return std::make_unique<DotsAndBoxesAdapter>(s);
}

} // namespace Melvara::Engine
