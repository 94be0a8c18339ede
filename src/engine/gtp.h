// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Go Text Protocol, version 2: framing, the common commands, colours and
// the history for undo, on top of one game's adapter.

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "engine/adapter.h"

namespace Melvara::Engine {

class GtpSession
{
public:
    explicit GtpSession(std::unique_ptr<GameAdapter> adapter);

    // Answers one input line: the whole response, ending in its blank line,
    // or an empty string for a line GTP says to ignore.
    std::string handleLine(const std::string &line);
    bool quitRequested() const { return m_quit; }

    // Reads commands until quit or end of input; returns the exit status.
    int run(std::istream &in, std::ostream &out);

    const GameAdapter &adapter() const { return *m_adapter; }
    const std::vector<std::string> &commands() const { return m_commands; }

private:
    struct Reply
    {
        bool ok = true;
        std::string text;
    };
    Reply dispatch(const std::string &command, const std::vector<std::string> &args);
    Reply play(const std::vector<std::string> &args);
    Reply genmove(const std::vector<std::string> &args);
    Reply undo();
    // Refuses a colour that may not move now; lets the game hand the turn
    // over where its rules allow.
    Reply checkColour(const std::string &word);

    std::unique_ptr<GameAdapter> m_adapter;
    std::vector<std::string> m_commands;
    struct Played
    {
        int colour;
        std::string move;
    };
    std::vector<Played> m_history;   // moves as played, for replays
    bool m_quit = false;
};

} // namespace Melvara::Engine
