// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/gtp.h"

#include <cctype>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>

#ifndef MELVARA_VERSION
#define MELVARA_VERSION "0"
#endif

namespace Melvara::Engine {

namespace {

// GTP's preprocessing: control characters other than tab and newline go,
// tabs become spaces, a # starts a comment.
std::string cleaned(const std::string &line)
{
    std::string out;
    out.reserve(line.size());
    for (char ch : line) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '#')
            break;
        if (c == '\t')
            out += ' ';
        else if (c >= 32 && c != 127)
            out += ch;
    }
    return out;
}

std::vector<std::string> words(const std::string &line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

bool allDigits(const std::string &s)
{
    if (s.empty() || s.size() > 9)
        return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

int colourOf(const std::string &word)
{
    const std::string w = lowered(word);
    if (w == "b" || w == "black")
        return Black;
    if (w == "w" || w == "white")
        return White;
    return NoColour;
}

const char *colourName(int c)
{
    return c == Black ? "black" : c == White ? "white" : "none";
}

} // namespace

GtpSession::GtpSession(std::unique_ptr<GameAdapter> adapter)
    : m_adapter(std::move(adapter))
{
    m_commands = {"protocol_version", "name", "version", "known_command", "list_commands",
                  "quit", "boardsize", "clear_board", "play", "genmove", "undo",
                  "showboard", "final_score"};
    if (m_adapter->hasKomi())
        m_commands.push_back("komi");
    m_commands.insert(m_commands.end(),
                      {"melvara-to_move", "melvara-legal_moves", "melvara-result"});
    for (const std::string &c : m_adapter->ownCommands())
        m_commands.push_back(c);
}

std::string GtpSession::handleLine(const std::string &line)
{
    std::vector<std::string> w = words(cleaned(line));
    if (w.empty())
        return {};
    std::string id;
    if (allDigits(w.front())) {
        id = w.front();
        w.erase(w.begin());
    }
    Reply r;
    if (w.empty()) {
        r = {false, "missing command"};
    } else {
        const std::string command = w.front();
        w.erase(w.begin());
        r = dispatch(command, w);
    }
    std::string out = (r.ok ? "=" : "?") + id;
    if (!r.text.empty())
        out += " " + r.text;
    out += "\n\n";
    return out;
}

GtpSession::Reply GtpSession::dispatch(const std::string &command,
                                       const std::vector<std::string> &args)
{
    auto known = [this](const std::string &name) {
        for (const std::string &c : m_commands)
            if (c == name)
                return true;
        return false;
    };
    if (!known(command))
        return {false, "unknown command"};

    if (command == "protocol_version")
        return {true, "2"};
    if (command == "name")
        return {true, "Melvara"};
    if (command == "version")
        return {true, MELVARA_VERSION};
    if (command == "known_command") {
        if (args.size() != 1)
            return {false, "syntax error"};
        return {true, known(args[0]) ? "true" : "false"};
    }
    if (command == "list_commands") {
        std::string out;
        for (const std::string &c : m_commands)
            out += (out.empty() ? "" : "\n") + c;
        return {true, out};
    }
    if (command == "quit") {
        m_quit = true;
        return {};
    }
    if (command == "boardsize") {
        if (args.size() != 1 || !allDigits(args[0]))
            return {false, "syntax error"};
        if (std::atoi(args[0].c_str()) != m_adapter->boardSize())
            return {false, "unacceptable size"};
        m_adapter->reset();
        m_history.clear();
        return {};
    }
    if (command == "clear_board") {
        m_adapter->reset();
        m_history.clear();
        return {};
    }
    if (command == "komi") {
        if (args.size() != 1)
            return {false, "syntax error"};
        char *end = nullptr;
        const double k = std::strtod(args[0].c_str(), &end);
        if (end == args[0].c_str() || *end != '\0' || !(k > -1000 && k < 1000))
            return {false, "syntax error"};
        m_adapter->setKomi(k);
        return {};
    }
    if (command == "play")
        return play(args);
    if (command == "genmove")
        return genmove(args);
    if (command == "undo")
        return undo();
    if (command == "showboard")
        return {true, "\n" + m_adapter->board()};
    if (command == "final_score") {
        const std::string s = m_adapter->score();
        if (s.empty())
            return {false, "game not over"};
        return {true, s};
    }
    if (command == "melvara-to_move")
        return {true, colourName(m_adapter->toMove())};
    if (command == "melvara-legal_moves") {
        std::string out;
        for (const std::string &m : m_adapter->legalMoves())
            out += (out.empty() ? "" : " ") + m;
        return {true, out};
    }
    if (command == "melvara-result") {
        static const char *const names[] = {"none", "black", "white", "draw"};
        return {true, names[m_adapter->outcome()]};
    }
    const GameAdapter::Answer own = m_adapter->ownCommand(command, args);
    if (own.ok && m_adapter->ownCommandResets(command))
        m_history.clear();
    return {own.ok, own.text};
}

GtpSession::Reply GtpSession::checkColour(const std::string &word)
{
    const int colour = colourOf(word);
    if (colour == NoColour)
        return {false, "invalid color"};
    const int mover = m_adapter->toMove();
    if (mover == NoColour)
        return {false, "game is over"};
    if (colour != mover && !m_adapter->letMove(colour))
        return {false, std::string("wrong color: ") + colourName(mover) + " is to move"};
    return {};
}

GtpSession::Reply GtpSession::play(const std::vector<std::string> &args)
{
    if (args.size() != 2)
        return {false, "syntax error"};
    const Reply colour = checkColour(args[0]);
    if (!colour.ok)
        return colour;
    const std::string why = m_adapter->play(args[1]);
    if (!why.empty())
        return {false, why};
    m_history.push_back({colourOf(args[0]), args[1]});
    return {};
}

GtpSession::Reply GtpSession::genmove(const std::vector<std::string> &args)
{
    if (args.size() != 1)
        return {false, "syntax error"};
    const Reply colour = checkColour(args[0]);
    if (!colour.ok)
        return colour;
    const std::string move = m_adapter->choose();
    if (move.empty())
        return {false, "no move"};
    const std::string why = m_adapter->play(move);
    if (!why.empty())
        return {false, "the computer chose an unplayable move: " + move};
    m_history.push_back({colourOf(args[0]), move});
    return {true, move};
}

GtpSession::Reply GtpSession::undo()
{
    if (m_history.empty())
        return {false, "cannot undo"};
    m_history.pop_back();
    if (!m_adapter->undo()) {
        // A finished game the rules engine will not reopen: play it again
        // without its last move.
        m_adapter->reset();
        for (const Played &p : m_history) {
            if (p.colour != m_adapter->toMove())
                m_adapter->letMove(p.colour);
            m_adapter->play(p.move);
        }
    }
    return {};
}

int GtpSession::run(std::istream &in, std::ostream &out)
{
    std::string line;
    while (!m_quit && std::getline(in, line)) {
        const std::string response = handleLine(line);
        if (!response.empty())
            out << response << std::flush;
    }
    return 0;
}

// ---------------------------------------------------------------- helpers

std::string lowered(const std::string &s)
{
    std::string out = s;
    for (char &c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string scoreText(int blackMinusWhite)
{
    if (blackMinusWhite == 0)
        return "0";
    return (blackMinusWhite > 0 ? "B+" : "W+") + std::to_string(std::abs(blackMinusWhite));
}

std::string winText(int winner, int margin)
{
    return (winner == Black ? "B+" : "W+") + std::to_string(margin < 1 ? 1 : margin);
}

} // namespace Melvara::Engine
