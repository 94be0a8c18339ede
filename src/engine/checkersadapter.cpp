// SPDX-License-Identifier: GPL-3.0-or-later
// Checkers: the squares 1..32 of English draughts, the first player's men
// starting on 1..12; 11-15 for a step, 15x24x31 for captures (every landing
// square), as the game's notation writes them.
#include "engine/adapters.h"

#include "checkers/checkersai.h"
#include "checkers/checkersgame.h"
#include "checkers/checkersmaster.h"
#include "checkers/checkersnotation.h"

namespace Melvara::Engine {

namespace {

using namespace Melvara::Checkers;

// Plays English draughts behind the GameAdapter interface, turning move text into calls on one
// CheckersGame and its state back into text. Moves go in through play(), which leaves parsing and
// rule checks to the notation code and hands its verdict to refusal(). choose() only names a move
// and leaves the board alone, so the caller has to play() it. The level in the settings decides
// which of the two computer players is asked.
class CheckersAdapter : public GameAdapter
{
public:
    explicit CheckersAdapter(const Settings &s)
        : m_settings(s)
    {
        // Only the player of the lower levels is seeded here; Master gets the settings' limits on
        // each search through masterLimits(). The cast keeps the low 32 bits.
        if (s.seeded)
            m_ai.seed(static_cast<quint32>(s.limits.seed));
        reset();
    }

    std::string gameName() const override { return "Checkers"; }
    int boardSize() const override { return 8; }
    void reset() override { m_game.reset(0, aiLevel(m_settings)); }
    int toMove() const override { return m_game.isOver() ? NoColour : m_game.currentPlayer(); }

    int outcome() const override
    {
        // The engine's White (1) moves first: GTP's black.
        switch (m_game.result()) {
        case WhiteWon: return BlackWins;
        case BlackWon: return WhiteWins;
        case Draw: return Drawn;
        default: return Running;
        }
    }

    std::vector<std::string> legalMoves() const override
    {
        std::vector<std::string> out;
        if (m_game.isOver())
            return out;
        for (const Move &m : Checkers::legalMoves(m_game.board(), m_game.currentPlayer()))
            out.push_back(moveName(m));
        return out;
    }

    std::string play(const std::string &move) override
    {
        return refusal(Checkers::playMove(m_game, move));
    }

    std::string choose() override
    {
        if (m_game.isOver())
            return {};
        Move m;
        if (m_settings.level == Level::Master) {
            const auto r = m_master.search(m_game, masterLimits(m_settings.limits));
            if (!r.found)
                return {};
            m = r.move;
        } else {
            m_ai.setDifficulty(aiLevel(m_settings));
            m = m_ai.bestMove(m_game.board(), m_game.currentPlayer());
            // A default Move stands for no move found, and the empty string tells the caller so.
            if (m == Move{})
                return {};
        }
        return moveName(m);
    }

    // False makes the session replay the game from its own history instead.
    bool undo() override { return m_game.undo(); }

    std::string board() const override
    {
        // Drawn with square 1 at the top, as the numbering diagrams are.
        std::string out;
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 8; ++c) {
                const Square s{7 - r, 7 - c};
                // Squares with an even sum are not played on. Four blanks match the width of a
                // numbered square and keep the columns in line: r 0, c 0 is {7, 7}, sum 14, so the
                // top left stays blank.
                if ((s.row + s.col) % 2 == 0) {
                    out += "    ";
                    continue;
                }
                const Piece p = m_game.board().at(s);
                char mark = '.';
                if (p.color == 1)
                    mark = p.king ? 'B' : 'b';
                else if (p.color == 2)
                    mark = p.king ? 'W' : 'w';
                const std::string n = std::to_string(squareNumber(s.row, s.col));
                out += (n.size() < 2 ? " " : "") + n + mark + ' ';
            }
            // Stops at the newline of the row above, so only this row's trailing blanks go.
            while (!out.empty() && out.back() == ' ')
                out.pop_back();
            out += '\n';
        }
        out += "b, B: black man, king; w, W: white man, king";
        return out;
    }

    std::string score() const override
    {
        if (!m_game.isOver())
            return {};
        if (outcome() == Drawn)
            return "0";
        // The winner can have fewer pieces, by blocking the other side, so the sign is dropped:
        // Black winning with 3 against 5 gives -2 and "B+2".
        const int margin = countPieces(m_game.board(), 1) - countPieces(m_game.board(), 2);
        return winText(outcome() == BlackWins ? Black : White, margin < 0 ? -margin : margin);
    }

private:
    Settings m_settings;
    CheckersGame m_game;
    CheckersAI m_ai;
    CheckersMaster m_master;
};

} // namespace

std::unique_ptr<GameAdapter> makeCheckersAdapter(const Settings &s)
{
    return std::make_unique<CheckersAdapter>(s);
}

} // namespace Melvara::Engine
