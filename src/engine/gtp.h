// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Go Text Protocol, version 2: framing, the common commands, colours and
// the history for undo, on top of one game's adapter.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "engine/adapter.h"
#include "recordkit/record.h"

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
    // A line longer than MaxLineBytes is answered with an error and skipped.
    int run(std::istream &in, std::ostream &out);
    static constexpr std::size_t MaxLineBytes = 64 * 1024;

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
    Reply timeSettings(const std::vector<std::string> &args);
    Reply timeLeft(const std::vector<std::string> &args);
    // Master's time for a move of `colour` by the client's clock; 0 when
    // the client runs none.
    std::int64_t moveMillis(int colour) const;
    static bool readLine(std::istream &in, std::string &line, bool &tooLong);
    // Refuses a colour that may not move now; lets the game hand the turn
    // over where its rules allow.
    Reply checkColour(const std::string &word);

    // Records: melvara-save and melvara-load in the game's own format, and
    // Go's loadsgf and printsgf as GNU Go has them.
    Reply saveRecord(const std::vector<std::string> &args);
    Reply loadRecord(const std::vector<std::string> &args, bool goCommand);
    Reply printSgf(const std::vector<std::string> &args);
    Records::Record record() const;
    struct Played
    {
        int colour;
        std::string move;
    };
    // A new game from `setup`, then `moves` (a move without a colour is the
    // side to move's, and gets its colour); the reason and the move's index
    // at the first refusal, with the moves before it played.
    struct Replay
    {
        std::string why;
        std::size_t at = 0;
        bool inSetup = false;   // refused before the first move
    };
    Replay replay(const GameAdapter::Setup &setup, std::vector<Played> &moves);

    std::unique_ptr<GameAdapter> m_adapter;
    std::vector<std::string> m_commands;
    std::vector<Played> m_history;   // moves as played, for replays
    bool m_quit = false;
    struct Clock
    {
        // None until the client speaks of time; Unlimited when it says so.
        enum Mode { None, Unlimited, Limited } mode = None;
        std::int64_t mainMillis = 0, byoYomiMillis = 0;
        int byoYomiStones = 0;
        std::int64_t leftMillis[3] = {0, 0, 0};   // by colour
        int stonesLeft[3] = {0, 0, 0};
    };
    Clock m_clock;
};

} // namespace Melvara::Engine
