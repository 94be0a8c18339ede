// SPDX-License-Identifier: GPL-3.0-or-later
// Tag pairs and movetext: PDN for Checkers, and the same form for the games
// SGF has no number for ([Game "Connect Four"], in .melvara files).
#include "recordkit/recordparts.h"

#include <cctype>
#include <unordered_map>

namespace Melvara::Records::Parts {

namespace {

// English draughts' board and numbering with White, this program's first
// player, to move first; the Variant tag says what else differs.
constexpr const char *CheckersGameType = "21,W,8,8,N1,0";
constexpr const char *CheckersVariant = "Melvara: men capture backwards too, any capture may be chosen";

bool isResult(const std::string &t)
{
    static const char *const results[] = {"1-0", "0-1", "1/2-1/2", "*", "2-0", "0-2", "1-1", "0-0"};
    for (const char *r : results)
        if (t == r)
            return true;
    return false;
}

std::string withoutSpaces(const std::string &s)
{
    std::string out;
    for (char c : s)
        if (!isSpace(c))
            out += char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool sameName(const std::string &a, const std::string &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The tags this code writes itself, from the record's game.
bool formatTag(const std::string &name)
{
    return name == "Game" || name == "GameType" || name == "Variant";
}

} // namespace

ReadResult readTagPairs(std::string_view text)
{
    ReadResult r;
    Record &rec = r.record;
    std::size_t pos = 0;
    auto skipSpace = [&] {
        while (pos < text.size() && isSpace(text[pos]))
            ++pos;
    };
    std::string game, gameType;
    // Where each tag stands, so a file of many tags reads in linear time.
    std::unordered_map<std::string, std::size_t> tagAt;
    bool hasGame = false, hasGameType = false;
    for (skipSpace(); pos < text.size() && text[pos] == '['; skipSpace()) {
        ++pos;
        skipSpace();
        std::string name;
        while (pos < text.size()
               && (std::isalnum(static_cast<unsigned char>(text[pos])) || text[pos] == '_'))
            name += text[pos++];
        skipSpace();
        if (pos == text.size())
            return failure(ReadError::Truncated, "a tag left open");
        if (name.empty() || text[pos] != '"')
            return failure(ReadError::NotARecord, excerpt(text.substr(pos)));
        ++pos;
        std::string value;
        bool closed = false;
        while (pos < text.size()) {
            const char c = text[pos++];
            if (c == '"') {
                closed = true;
                break;
            }
            if (c == '\\' && pos < text.size() && (text[pos] == '"' || text[pos] == '\\'))
                value += text[pos++];
            else
                value += c;
        }
        if (!closed)
            return failure(ReadError::Truncated, "a tag value left open: " + name);
        skipSpace();
        if (pos == text.size())
            return failure(ReadError::Truncated, "a tag left open: " + name);
        if (text[pos] != ']')
            return failure(ReadError::NotARecord, excerpt(text.substr(pos)));
        ++pos;
        if (name == "Game") {
            hasGame = true;
            game = value;
        } else if (name == "GameType") {
            hasGameType = true;
            gameType = value;
        }
        if (formatTag(name))
            continue;
        const auto known = tagAt.find(name);
        if (known != tagAt.end()) {
            rec.tags[known->second].second = value;
        } else {
            tagAt.emplace(name, rec.tags.size());
            rec.tags.emplace_back(name, value);
        }
    }

    if (hasGame) {
        bool found = false;
        for (GameKind k : {GameKind::Checkers, GameKind::ConnectFour, GameKind::Quoridor,
                           GameKind::Morris, GameKind::DotsAndBoxes})
            if (sameName(game, recordName(k))) {
                rec.game = k;
                found = true;
            }
        if (!found)
            return failure(ReadError::UnknownGame, "Game \"" + excerpt(game) + "\"");
    } else {
        // PDN: this program's checkers, written as such or without a type.
        const std::string t = withoutSpaces(gameType);
        if (hasGameType && t != CheckersGameType && t != "21,W,8,8,N1")
            return failure(ReadError::UnknownGame, "GameType \"" + excerpt(gameType) + "\"");
        rec.game = GameKind::Checkers;
    }

    // The movetext, up to its result or the next game's tags.
    while (pos < text.size()) {
        const char c = text[pos];
        if (isSpace(c)) {
            ++pos;
        } else if (c == '{') {
            const auto end = text.find('}', pos);
            if (end == std::string_view::npos)
                return failure(ReadError::Truncated, "a comment left open");
            pos = end + 1;
        } else if (c == ';') {
            const auto end = text.find('\n', pos);
            pos = end == std::string_view::npos ? text.size() : end + 1;
        } else if (c == '(') {
            // A variation, with its own comments and variations inside.
            int depth = 0;
            do {
                const char v = text[pos];
                if (v == '(') {
                    ++depth;
                } else if (v == ')') {
                    --depth;
                } else if (v == '{') {
                    const auto end = text.find('}', pos);
                    if (end == std::string_view::npos)
                        break;
                    pos = end;
                } else if (v == ';') {
                    const auto end = text.find('\n', pos);
                    if (end == std::string_view::npos)
                        break;
                    pos = end;
                }
                ++pos;
            } while (depth > 0 && pos < text.size());
            if (depth > 0)
                return failure(ReadError::Truncated, "a variation left open");
        } else if (c == '[') {
            break;
        } else if (c == '$') {
            ++pos;
            while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])))
                ++pos;
        } else if (c == ')' || c == '}' || c == ']') {
            return failure(ReadError::NotARecord, excerpt(text.substr(pos)));
        } else {
            std::string token;
            while (pos < text.size() && !isSpace(text[pos]) && std::string_view("{}()[];$").find(text[pos]) == std::string_view::npos)
                token += text[pos++];
            // Move numbers, "12." or "12...", alone or stuck to the move.
            bool number = true;
            while (number) {
                std::size_t digits = 0;
                while (digits < token.size() && std::isdigit(static_cast<unsigned char>(token[digits])))
                    ++digits;
                number = digits > 0 && digits < token.size() && token[digits] == '.';
                if (number) {
                    while (digits < token.size() && token[digits] == '.')
                        ++digits;
                    token.erase(0, digits);
                }
            }
            if (isResult(token)) {
                if (rec.tag("Result").empty())
                    rec.setTag("Result", token);
                break;
            }
            // Annotations: 11-15! or 11-15?!
            while (!token.empty() && (token.back() == '!' || token.back() == '?'))
                token.pop_back();
            if (!token.empty())
                rec.moves.push_back(token);
        }
    }
    rec.movers.assign(rec.moves.size(), 0);
    return r;
}

std::string writeTagPairs(const Record &rec)
{
    const bool pdn = rec.game == GameKind::Checkers;
    std::string out;
    auto tag = [&out](const std::string &name, const std::string &value) {
        out += '[' + name + " \"";
        for (char c : value) {
            if (c == '"' || c == '\\')
                out += '\\';
            // One tag a line.
            out += (c == '\n' || c == '\r' || c == '\t') ? ' ' : c;
        }
        out += "\"]\n";
    };
    std::string result = rec.tag("Result");
    if (!isResult(result))
        result = "*";
    const std::vector<std::string> fixed = pdn
        ? std::vector<std::string>{"Event", "Site", "Date", "Round", "White", "Black", "Result"}
        : std::vector<std::string>{"Date", "First", "Second", "Result"};
    if (!pdn)
        tag("Game", recordName(rec.game));
    for (const std::string &name : fixed) {
        if (name == "Result")
            tag(name, result);
        else if (name == "Date" && !rec.tag(name).empty())
            tag(name, dateWith(rec.tag(name), '.'));
        else if (!rec.tag(name).empty())
            tag(name, rec.tag(name));
    }
    if (pdn) {
        tag("GameType", CheckersGameType);
        tag("Variant", CheckersVariant);
    }
    for (const auto &t : rec.tags) {
        bool written = formatTag(t.first);
        for (const std::string &name : fixed)
            written = written || name == t.first;
        bool clean = !t.first.empty();
        for (char c : t.first)
            clean = clean && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
        if (!written && clean)
            tag(t.first, t.second);
    }
    out += '\n';

    std::string line;
    auto add = [&out, &line](const std::string &piece) {
        if (!line.empty() && line.size() + 1 + piece.size() > 79) {
            out += line + '\n';
            line.clear();
        }
        line += (line.empty() ? "" : " ") + piece;
    };
    for (std::size_t i = 0; i < rec.moves.size(); ++i) {
        if (i % 2 == 0)
            add(std::to_string(i / 2 + 1) + ".");
        add(rec.moves[i]);
    }
    add(result);
    return out + line + '\n';
}

} // namespace Melvara::Records::Parts
