// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Drives a GTP session in process: one line in, the answer out, and the
// whole visible position as one string to compare before and after.

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/gtp.h"

struct GtpAnswer
{
    bool ok = false;
    std::string text;
    std::string raw;
};

class GtpDriver
{
public:
    explicit GtpDriver(const std::string &game,
                       Melvara::Engine::Level level = Melvara::Engine::Level::Easy,
                       std::uint64_t seed = 7, bool extraTurn = false)
    {
        Melvara::Engine::Settings s;
        s.extraTurn = extraTurn;
        s.level = level;
        s.limits.millis = 0;
        s.limits.nodes = 3000;
        s.limits.seed = seed;
        s.seeded = true;
        m_session = std::make_unique<Melvara::Engine::GtpSession>(
            Melvara::Engine::makeAdapter(game, s));
    }

    GtpAnswer ask(const std::string &line)
    {
        GtpAnswer a;
        a.raw = m_session->handleLine(line);
        if (a.raw.size() < 3)
            return a;
        a.ok = a.raw[0] == '=';
        std::size_t i = 1;
        while (i < a.raw.size() && a.raw[i] >= '0' && a.raw[i] <= '9')
            ++i;
        if (i < a.raw.size() && a.raw[i] == ' ')
            ++i;
        a.text = a.raw.substr(i, a.raw.size() - 2 - i);
        return a;
    }

    std::string toMove() { return ask("melvara-to_move").text; }
    std::string result() { return ask("melvara-result").text; }

    std::vector<std::string> legal()
    {
        std::vector<std::string> out;
        std::istringstream in(ask("melvara-legal_moves").text);
        std::string m;
        while (in >> m)
            out.push_back(m);
        return out;
    }

    // Everything a refused command must leave as it was (the legal moves
    // follow from these).
    std::string state()
    {
        return ask("showboard").text + '|' + toMove() + '|' + result() + '|'
               + ask("final_score").raw;
    }

    Melvara::Engine::GtpSession &session() { return *m_session; }

private:
    std::unique_ptr<Melvara::Engine::GtpSession> m_session;
};
