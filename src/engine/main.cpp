// SPDX-License-Identifier: GPL-3.0-or-later
// melvara-engine: one game of Melvara, played through GTP on standard input
// and output.
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/gtp.h"

using namespace Melvara::Engine;

namespace {

// Turns the command line into Settings, builds the adapter for the named game and hands it to a
// GtpSession, whose run() supplies the exit status. Options are read left to right, and the checks
// that involve two of them wait until the loop is done, so their order is free. A refused option
// or game goes through fail(), which prints this text to standard error and gives status 2.
const char Usage[] =
    "usage: melvara-engine --game go|reversi|checkers|connectfour|quoridor|morris|dotsandboxes\n"
    "                      [--level easy|medium|expert|master] [--time SECONDS]\n"
    "                      [--nodes N] [--seed N] [--rules standard|no-extra-turn]\n"
    "--rules (dotsandboxes only): standard gives the extra turn for a completed box;\n"
    "no-extra-turn, the default, passes the turn after every line.\n"
    "Speaks GTP version 2 on standard input and output.\n";

int fail(const std::string &message)
{
    std::cerr << "melvara-engine: " << message << "\n" << Usage;
    return 2;
}

// The whole text must parse, so 5s is refused. NaN fails the comparisons and infinity the bound.
// Staying below 1e15 also keeps seconds times 1000 within 64 bits.
bool number(const std::string &text, double &value)
{
    char *end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0' && value >= 0 && value < 1e15;
}

} // namespace

int main(int argc, char **argv)
{
    std::string game;
    std::string rules;
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << Usage;
            return 0;
        }
        if (arg == "--version") {
            std::cout << "melvara-engine " MELVARA_VERSION "\n";
            return 0;
        }
        // From here on an option takes the next word whatever it looks like: --level --seed
        // reports an unknown level.
        if (i + 1 >= argc)
            return fail("missing value after " + arg);
        const std::string value = argv[++i];
        double v = 0;
        if (arg == "--game") {
            game = value;
        } else if (arg == "--level") {
            // The index is cast to Level, so this order must match the enum's values.
            static const char *const levels[] = {"easy", "medium", "expert", "master"};
            bool known = false;
            for (int l = 0; l < 4; ++l)
                if (value == levels[l]) {
                    settings.level = static_cast<Level>(l);
                    known = true;
                }
            if (!known)
                return fail("unknown level " + value);
        } else if (arg == "--time") {
            if (!number(value, v))
                return fail("bad time " + value);
            // Rounds to the nearest millisecond: 0.0004 becomes 0 and counts as no time limit
            // below.
            settings.limits.millis = static_cast<std::int64_t>(v * 1000.0 + 0.5);
        } else if (arg == "--nodes") {
            if (!number(value, v))
                return fail("bad node count " + value);
            settings.limits.nodes = static_cast<std::uint64_t>(v);
        } else if (arg == "--rules") {
            if (value != "standard" && value != "no-extra-turn")
                return fail("unknown rules " + value + " (standard or no-extra-turn)");
            rules = value;
            settings.extraTurn = value == "standard";
        } else if (arg == "--seed") {
            if (!number(value, v))
                return fail("bad seed " + value);
            settings.limits.seed = static_cast<std::uint64_t>(v);
            // Tells --seed 0 from no seed given.
            settings.seeded = true;
        } else {
            return fail("unknown option " + arg);
        }
    }
    if (game.empty())
        return fail("--game is required");
    if (!rules.empty() && game != "dotsandboxes")
        return fail("--rules applies to dotsandboxes only");
    if (settings.limits.millis == 0 && settings.limits.nodes == 0)
        return fail("--time 0 needs --nodes, or a search would never end");
    std::unique_ptr<GameAdapter> adapter = makeAdapter(game, settings);
    if (!adapter)
        return fail("unknown game " + game);

    // Has to come before the session's first read or write on the standard streams.
    std::ios::sync_with_stdio(false);
    GtpSession session(std::move(adapter));
    return session.run(std::cin, std::cout);
}
