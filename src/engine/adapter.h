// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One game behind the GTP front end: its notation, its referee (the game's
// own rules engine, in two-player mode) and its computer players. The
// protocol code knows nothing of any game beyond this interface.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "recordkit/notation.h"
#include "searchkit/search.h"

namespace Melvara::Engine {

enum class Level { Easy = 0, Medium = 1, Expert = 2, Master = 3 };

struct Settings
{
    Level level = Level::Expert;
    Search::Limits limits;   // for Master
    bool seeded = false;     // --seed given: the clock-seeded players are reseeded too
    bool extraTurn = false;  // --rules standard: Dots and Boxes with the extra turn for a box
};

// GTP colours: black is always the player who moves first.
enum Colour { NoColour = 0, Black = 1, White = 2 };
// What melvara-result answers.
enum Outcome { Running = 0, BlackWins = 1, WhiteWins = 2, Drawn = 3 };

class GameAdapter
{
public:
    virtual ~GameAdapter() = default;

    // The game's name as GTP clients know it (list_games, set_game).
    virtual std::string gameName() const = 0;
    // The one size `boardsize` accepts.
    virtual int boardSize() const = 0;
    virtual void reset() = 0;
    // Black or White; NoColour once the game is over.
    virtual int toMove() const = 0;
    virtual int outcome() const = 0;
    // Every legal move of the side to move, in notation.
    virtual std::vector<std::string> legalMoves() const = 0;
    // Plays a move of the side to move. Empty when played; otherwise the
    // reason, and the position is as it was.
    virtual std::string play(const std::string &move) = 0;
    // The computer's choice for the side to move, in notation, not played;
    // empty when there is none.
    virtual std::string choose() = 0;
    // Takes back the last move played; false when the rules engine cannot
    // (the caller then replays the game without it).
    virtual bool undo() = 0;
    virtual std::string board() const = 0;
    // "B+n", "W+n" or "0"; empty when there is no score to give yet.
    virtual std::string score() const = 0;
    virtual bool hasKomi() const { return false; }
    // The rules a record names (its Rules tag), as --rules spells them;
    // empty for a game with one set of rules.
    virtual std::string rules() const { return {}; }
    virtual void setKomi(double) {}

    // A play or genmove for `colour` while the other side is to move. A game
    // that allows it (Go lets either colour move, as GTP does) makes `colour`
    // the side to move and answers true; false refuses it, position unchanged.
    virtual bool letMove(int colour)
    {
        (void)colour;
        return false;
    }

    // Stones put on the board before the first move (Go: a handicap, or a
    // position a record sets up), in notation, and the side to move after
    // them; NoColour leaves that to the game.
    struct Setup
    {
        std::vector<std::string> first, second;
        int toMove = NoColour;
        bool empty() const { return first.empty() && second.empty(); }
    };
    // The setup this game began with; empty in games that have none.
    virtual Setup setup() const { return {}; }
    // Sets `stones` up on a new game's board. Empty when done; otherwise
    // the reason, and the position is as it was.
    virtual std::string setUp(const Setup &stones)
    {
        (void)stones;
        return "this game has no setup";
    }
    // The stones on the board now and the side to move, as a setup
    // (printsgf); empty in games that have none.
    virtual Setup stones() const { return {}; }
    virtual double komi() const { return 0; }

    // Commands only this game answers; list_commands names them.
    struct Answer
    {
        bool ok = true;
        std::string text;
    };
    virtual std::vector<std::string> ownCommands() const { return {}; }
    // Runs one of ownCommands(). A refusal leaves the position unchanged.
    virtual Answer ownCommand(const std::string &name, const std::vector<std::string> &args)
    {
        (void)name;
        (void)args;
        return {false, "unknown command"};
    }
    // Whether ownCommand(name) changed the game, so that GTP's undo history,
    // which replays moves, no longer describes it.
    virtual bool ownCommandResets(const std::string &name) const
    {
        (void)name;
        return false;
    }

    // A guess at the moves the side to move still has to make, for sharing
    // out a clock.
    virtual int movesLeftGuess() const { return 20; }
    // Master's time for its next move when a client runs a clock; 0 keeps
    // the time of the settings.
    void setMoveMillis(std::int64_t millis) { m_moveMillis = millis; }

protected:
    // The limits of a Master search: the configured ones, with the clock's
    // share for the time when a client set one.
    Search::Limits masterLimits(Search::Limits configured) const
    {
        if (m_moveMillis > 0)
            configured.millis = m_moveMillis;
        return configured;
    }

private:
    std::int64_t m_moveMillis = 0;
};

// The games by their command-line names, in the order the help lists them.
const std::vector<std::string> &gameNames();
// Null for an unknown name.
std::unique_ptr<GameAdapter> makeAdapter(const std::string &game, const Settings &settings);

// Helpers shared by the adapters.
std::string lowered(const std::string &s);
std::string scoreText(int blackMinusWhite);
// Margin text for a finished game won by `winner` (Black or White).
std::string winText(int winner, int margin);
// What `play` answers for a move's outcome: empty once played, "game is
// over", "syntax error" for text that names no move, "illegal move" for the
// rest. The game's own `reasons` (the outcome's detail) follow the words
// "illegal move:".
std::string refusal(const Records::MoveOutcome &outcome,
                    std::initializer_list<const char *> reasons = {});

} // namespace Melvara::Engine
