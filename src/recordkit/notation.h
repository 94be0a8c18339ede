// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What each game's notation module shares: a move as the record lists it,
// and what playing a move's text did. Each game answers, in its own folder
// (<game>notation.h, namespace of the game, found by argument lookup):
//
//   std::vector<Records::PlayedMove> playedMoves(const XGame &game);
//   Records::MoveOutcome playMove(XGame &game, const std::string &text);
//
// playedMoves reads the game's history; playMove plays a text for the side
// to move and leaves the game untouched unless it answers Played.

#include <string>

namespace Melvara::Records {

// A move's text as the notations compare it: without the spaces around
// it, in lower case (ASCII only, so no other letter can pass for one).
inline std::string moveKey(const std::string &text)
{
    const char *const space = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(space);
    if (first == std::string::npos)
        return {};
    std::string key = text.substr(first, text.find_last_not_of(space) - first + 1);
    for (char &c : key)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return key;
}

struct PlayedMove
{
    std::string text;   // in the game's notation; "pass" for a pass
    int player = 0;     // who made it, 1 or 2
    int captures = 0;   // stones, pieces or boxes it took
    int snapshot = 0;   // the history's size just before it
};

enum class MoveStatus {
    Played,
    NotAMove,   // the text names no move of this game
    Taken,      // its point, square or line is already occupied
    Illegal,    // a move of this game, but not allowed here
    GameOver,   // the game had already ended
};

struct MoveOutcome
{
    MoveStatus status = MoveStatus::Played;
    std::string detail;   // in English, for the GTP engine; may be empty
    bool played() const { return status == MoveStatus::Played; }
};

} // namespace Melvara::Records
