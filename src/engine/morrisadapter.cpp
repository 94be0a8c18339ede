// SPDX-License-Identifier: GPL-3.0-or-later
// Nine Men's Morris: points a1..g7 as printed (files from the left, ranks
// from the bottom). d2 places, d1-d2 moves, and the capture a mill earns is
// appended with x (d1-d2xa7, d2xg1): a whole turn is one move, so one undo
// takes it all back.
#include "engine/adapters.h"

#include <cstdlib>

#include "morris/morrisai.h"
#include "morris/morrisgame.h"
#include "morris/morrismaster.h"
#include "morris/morrisnotation.h"

namespace Melvara::Engine {

namespace {

using namespace Melvara::Morris;

// Plays Nine Men's Morris behind the GameAdapter interface, turning the rules engine's separate
// steps (place or move, then capture) into one text move per turn. m_game holds the real position
// and changes through reset(), play() and undo(). Listing moves tries each step on a copy to learn
// whether it closes a mill, and choose() does the same below Master level. choose() returns the
// move as text and leaves playing it to the caller.
class MorrisAdapter : public GameAdapter
{
public:
    explicit MorrisAdapter(const Settings &s)
        : m_settings(s)
    {
        reset();
    }

    std::string gameName() const override { return "Nine Men's Morris"; }
    int boardSize() const override { return 7; }
    void reset() override { m_game.reset(0, aiLevel(m_settings)); }
    int toMove() const override { return m_game.isOver() ? NoColour : m_game.currentPlayer(); }
    // The draw has its own test and comes first; after it, a winner other than 1 or 2 reads as
    // Running.
    int outcome() const override
    {
        if (m_game.isDrawn())
            return Drawn;
        return m_game.winner() == 1 ? BlackWins : m_game.winner() == 2 ? WhiteWins : Running;
    }

    std::vector<std::string> legalMoves() const override
    {
        std::vector<std::string> out;
        if (m_game.isOver())
            return out;
        const int me = m_game.currentPlayer();
        std::vector<MorrisMove> steps;
        if (m_game.piecesToPlace(me) > 0) {
            // While the side has pieces in hand its steps are placements, marked by -1 as the
            // starting point.
            for (int p : emptyPoints(m_game.board()))
                steps.push_back({-1, p});
        } else {
            // The qualifier is needed: the member function of the same name hides the free one.
            // The last argument lifts the adjacency rule for a flying side.
            steps = Morris::legalMoves(m_game.board(), me, m_game.phase(me) == Flying);
        }
        for (const MorrisMove &s : steps) {
            // A fresh copy for each step lets the rules engine decide whether a mill was closed,
            // without touching the real game.
            MorrisGame g = m_game;
            if (s.first < 0 ? !g.placePiece(s.second) : !g.movePiece(s.first, s.second))
                continue;
            if (!g.mustRemove()) {
                out.push_back(turnName(s.first, s.second, -1));
                continue;
            }
            // One entry for each possible victim, taken from the board after the step: a mill with
            // three removable pieces gives three moves. The side was read before the step, so it
            // still means the mover.
            for (int victim : removablePieces(g.board(), opponentOf(me)))
                out.push_back(turnName(s.first, s.second, victim));
        }
        return out;
    }

    std::string play(const std::string &move) override
    {
        // The texts are matched to playMove's results by position, so their order matters.
        return refusal(Morris::playMove(m_game, move),
                       {"pieces are still to be placed", "every piece is placed, move one",
                        "the mill must capture", "cannot capture there", "no mill, no capture"});
    }

    std::string choose() override
    {
        if (m_game.isOver())
            return {};
        if (m_settings.level == Level::Master) {
            const auto r = m_master.search(m_game, masterLimits(m_settings.limits));
            // An empty string tells the caller that no move was found; the paths below do the
            // same.
            if (!r.found || r.move.to < 0)
                return {};
            return turnName(r.move.from, r.move.to, r.move.capture);
        }
        // As the program's computer turn does it: the move, then at once
        // the capture it earns.
        m_ai.difficulty = aiLevel(m_settings);
        MorrisGame g = m_game;
        // Read before the step, because the capture below must be chosen for the side that made
        // it.
        const int me = g.currentPlayer();
        int from = -1, to = -1;
        const MorrisPhase phase = g.phase(me);
        if (phase == Moving || phase == Flying) {
            const MorrisMove m = m_ai.chooseMove(g.board(), me, phase == Flying);
            if (m.first == -1 || !g.movePiece(m.first, m.second))
                return {};
            from = m.first;
            to = m.second;
        } else {
            to = m_ai.choosePlacement(g.board(), me);
            if (to == -1 || !g.placePiece(to))
                return {};
        }
        // Both from and capture use -1 for absent. A plain placement on d2 leaves both at -1 and
        // is named d2; a move from d1 that takes a7 fills both and is named d1-d2xa7.
        int capture = -1;
        if (g.mustRemove()) {
            capture = m_ai.chooseCapture(g.board(), me);
            if (capture == -1)
                return {};
        }
        return turnName(from, to, capture);
    }

    bool undo() override
    {
        m_game.undo();
        return true;
    }

    std::string board() const override
    {
        std::vector<std::string> lines = {
            "7 +-----------+-----------+",
            "  |           |           |",
            "6 |   +-------+-------+   |",
            "  |   |       |       |   |",
            "5 |   |   +---+---+   |   |",
            "  |   |   |       |   |   |",
            "4 +---+---+       +---+---+",
            "  |   |   |       |   |   |",
            "3 |   |   +---+---+   |   |",
            "  |   |       |       |   |",
            "2 |   +-------+-------+   |",
            "  |           |           |",
            "1 +-----------+-----------+",
            "  a   b   c   d   e   f   g",
        };
        for (int p = 0; p < PointCount; ++p) {
            const std::string name = pointName(p);
            const int file = name[0] - 'a';
            const int rank = name[1] - '0';
            const int v = m_game.pieceAt(p);
            lines[std::size_t(7 - rank) * 2][std::size_t(2 + 4 * file)] =
                v == Black ? 'B' : v == White ? 'W' : '.';
        }
        std::string out;
        for (const std::string &l : lines)
            out += l + '\n';
        out += "in hand: black " + std::to_string(m_game.piecesToPlace(1)) + ", white "
               + std::to_string(m_game.piecesToPlace(2));
        return out;
    }

    std::string score() const override
    {
        if (!m_game.isOver())
            return {};
        if (m_game.isDrawn())
            return "0";
        const int margin = m_game.countPieces(1) - m_game.countPieces(2);
        // The sign is dropped because the winner is passed separately: 3 black against 5 white
        // pieces gives 2.
        return winText(m_game.winner(), std::abs(margin));
    }

private:
    Settings m_settings;
    MorrisGame m_game;
    MorrisAI m_ai;
    MorrisMaster m_master;
};

} // namespace

// The class is local to this source, so callers get it here, as an owned base pointer.
std::unique_ptr<GameAdapter> makeMorrisAdapter(const Settings &s)
{
    return std::make_unique<MorrisAdapter>(s);
}

} // namespace Melvara::Engine
