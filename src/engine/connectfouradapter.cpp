// SPDX-License-Identifier: GPL-3.0-or-later
// Connect Four: a move is its column, 1..7 from the left.
#include "engine/adapters.h"

#include "connectfour/connectfourai.h"
#include "connectfour/connectfourgame.h"
#include "connectfour/connectfourmaster.h"
#include "connectfour/connectfournotation.h"

namespace Melvara::Engine {

namespace {

using namespace Melvara::ConnectFour;

// Runs Connect Four behind the GameAdapter interface, with Red as the engine's black and Yellow as
// its white. A move travels as a column label: legalMoves() and choose() make labels from column
// indexes, and play() gives the text to the notation code to read. choose() does not drop a piece,
// so its answer has to come back through play().
class ConnectFourAdapter : public GameAdapter
{
public:
    explicit ConnectFourAdapter(const Settings &s)
        : m_settings(s)
    {
        reset();
    }

    std::string gameName() const override { return "Connect Four"; }
    int boardSize() const override { return ColumnCount; }
    void reset() override { m_game.reset(0, aiLevel(m_settings)); }
    int toMove() const override { return m_game.isOver() ? NoColour : m_game.currentPlayer(); }

    int outcome() const override
    {
        switch (m_game.result()) {
        case RedWon: return BlackWins;
        case YellowWon: return WhiteWins;
        case Draw: return Drawn;
        default: return Running;
        }
    }

    std::vector<std::string> legalMoves() const override
    {
        std::vector<std::string> out;
        if (m_game.isOver())
            return out;
        for (int c = 0; c < ColumnCount; ++c)
            if (!m_game.board().isColumnFull(c))
                out.push_back(columnLabel(c));
        return out;
    }

    std::string play(const std::string &move) override
    {
        // "column full" must match the notation code's detail word for word; with another wording
        // the client gets a plain "illegal move".
        return refusal(ConnectFour::playMove(m_game, move), {"column full"});
    }

    std::string choose() override
    {
        if (m_game.isOver())
            return {};
        int column = -1;
        if (m_settings.level == Level::Master) {
            column = m_master.search(m_game, masterLimits(m_settings.limits)).move;
        } else {
            m_ai.setDifficulty(aiLevel(m_settings));
            column = m_ai.bestMove(m_game.board(), m_game.currentPlayer());
        }
        // The range check also catches the -1 the column starts with, and the empty string then
        // means no move.
        return column >= 0 && column < ColumnCount ? columnLabel(column) : std::string();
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
        std::string out;
        // Rows are printed from the highest index down, so row 0 ends up just above the labels.
        for (int r = RowCount - 1; r >= 0; --r) {
            for (int c = 0; c < ColumnCount; ++c) {
                const int v = m_game.board().cellAt(r, c);
                out += v == Black ? 'X' : v == White ? 'O' : '.';
                out += c + 1 < ColumnCount ? " " : "\n";
            }
        }
        // Written out for seven columns, so it has to change along with ColumnCount.
        out += "1 2 3 4 5 6 7";
        return out;
    }

    std::string score() const override
    {
        switch (outcome()) {
        // A win here has no size, so the margin is a fixed 1 and the score reads "B+1" or "W+1".
        case BlackWins: return winText(Black, 1);
        case WhiteWins: return winText(White, 1);
        case Drawn: return "0";
        default: return {};
        }
    }

private:
    Settings m_settings;
    ConnectFourGame m_game;
    ConnectFourAI m_ai;
    ConnectFourMaster m_master;
};

} // namespace

std::unique_ptr<GameAdapter> makeConnectFourAdapter(const Settings &s)
{
    return std::make_unique<ConnectFourAdapter>(s);
}

} // namespace Melvara::Engine
