// SPDX-License-Identifier: GPL-3.0-or-later
// SGF (FF[4], and the FF[3] files older programs still write): Go GM[1] on
// 9x9 and Reversi GM[2] on 8x8. Only the main line is read; comments,
// markup and properties this program has no use for are skipped.
#include "recordkit/recordparts.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#ifndef MELVARA_VERSION
// Translates between SGF text and a Record. Reading has two stages: parseTree splits the first
// game tree into nodes of named values without judging their meaning, then readSgf takes the game
// and size from the first node and walks the main line for moves, setup and tags. Writing goes the
// other way and builds one string, wrapped into short lines. Both directions convert points
// through a Board, where SGF counts rows from the top and Go's notation counts them from the
// bottom.
#define MELVARA_VERSION "0"
#endif

namespace Melvara::Records::Parts {

namespace {

// One property with its values, such as AB[cc][gg]. parseTree refuses a property without a value,
// so readSgf may call values.front() without a check.
struct Property
{
    std::string name;
    std::vector<std::string> values;
};
using Node = std::vector<Property>;

// On an error mainLine may hold the nodes read so far, so look at `error` first.
struct Tree
{
    ReadError error = ReadError::None;
    std::string detail;
    std::vector<Node> mainLine;
};

// The first game tree of the collection, without recursion (a file of
// nested variations must not run the stack out). The main line is every
// node before the first ')': each '(' until then opens a first variation.
Tree parseTree(std::string_view text)
{
    Tree t;
    std::size_t pos = 0;
    // Brackets now open. The caller's text starts with '(', so this is 1 after the first step, and
    // the parse ends when it is back at 0.
    int depth = 0;
    // Turns false at the first ')' and stays so: (;B[aa](;W[bb])(;W[cc])) keeps B[aa] and W[bb].
    // Later variations are still parsed, to find the closing bracket, but not stored.
    bool onMainLine = true;
    bool inNode = false;
    auto fail = [&t](ReadError e, std::string detail) {
        t.error = e;
        t.detail = std::move(detail);
        return t;
    };
    for (;;) {
        while (pos < text.size() && isSpace(text[pos]))
            ++pos;
        if (pos == text.size())
            return fail(ReadError::Truncated, "a game tree left open");
        const char c = text[pos];
        if (c == '(') {
            ++depth;
            ++pos;
            // A property may not follow a bracket directly; it needs a new ';' first.
            inNode = false;
        } else if (c == ')') {
            --depth;
            ++pos;
            onMainLine = false;
            inNode = false;
            if (depth == 0)
                return t;   // the collection's other games are not read
        } else if (c == ';') {
            if (depth == 0)
                return fail(ReadError::NotARecord, excerpt(text.substr(pos)));
            ++pos;
            inNode = true;
            if (onMainLine)
                t.mainLine.emplace_back();
        } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            if (!inNode)
                return fail(ReadError::NotARecord, excerpt(text.substr(pos)));
            Property p;
            // FF[3]'s long names: the lowercase letters do not count.
            while (pos < text.size()
                   && ((text[pos] >= 'A' && text[pos] <= 'Z') || (text[pos] >= 'a' && text[pos] <= 'z'))) {
                // In ASCII the capitals come before the small letters, so this test keeps capitals
                // only: "AddBlack" becomes "AB".
                if (text[pos] <= 'Z')
                    p.name += text[pos];
                ++pos;
            }
            for (;;) {
                // Looks past blanks with a second index; `pos` moves only when another '['
                // follows. Text that ends here is cut off, since the tree's ')' is still due.
                std::size_t at = pos;
                while (at < text.size() && isSpace(text[at]))
                    ++at;
                if (at == text.size())
                    return fail(ReadError::Truncated, "a property without its value");
                if (text[at] != '[')
                    break;
                pos = at + 1;
                std::string value;
                bool closed = false;
                // Inside a value, brackets of the tree and semicolons are plain text; only ']' and
                // the backslash have a meaning.
                while (pos < text.size()) {
                    const char v = text[pos++];
                    if (v == ']') {
                        closed = true;
                        break;
                    }
                    if (v != '\\') {
                        value += v;
                        continue;
                    }
                    // A backslash as the last byte leaves `closed` false, so the value is reported
                    // as cut off.
                    if (pos == text.size())
                        break;
                    const char e = text[pos++];
                    // A soft line break: the escaped newline goes, with its pair.
                    if (e == '\n' || e == '\r') {
                        // Only an unlike second character belongs to the same break: CR LF goes as
                        // one, while of two LFs the second stays in the value.
                        if (pos < text.size() && (text[pos] == '\n' || text[pos] == '\r') && text[pos] != e)
                            ++pos;
                        continue;
                    }
                    value += e;
                }
                if (!closed)
                    return fail(ReadError::Truncated, "a value left open: " + p.name + "[");
                p.values.push_back(std::move(value));
            }
            if (p.values.empty())
                return fail(ReadError::NotARecord, "a property without a value: " + p.name);
            // back() is valid here: inNode is set only by a ';', which on the main line has also
            // added a node. A name without capitals comes out empty and is dropped.
            if (onMainLine && !p.name.empty())
                t.mainLine.back().push_back(std::move(p));
        } else {
            return fail(ReadError::NotARecord, excerpt(text.substr(pos)));
        }
    }
}

std::string trimmed(const std::string &s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && isSpace(s[b]))
        ++b;
    while (e > b && isSpace(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// "9" or "9:9".
int boardSize(const std::string &value, bool &square)
{
    const std::string v = trimmed(value);
    const auto colon = v.find(':');
    const std::string a = v.substr(0, colon);
    const std::string b = colon == std::string::npos ? a : v.substr(colon + 1);
    auto number = [](const std::string &s) {
        // At most three digits, so atoi cannot overflow; anything unreadable becomes -1.
        if (s.empty() || s.size() > 3 || s.find_first_not_of("0123456789") != std::string::npos)
            return -1;
        return std::atoi(s.c_str());
    };
    // "9:8" returns 9 with `square` false. Two unreadable halves are equal as well, both -1, so
    // the caller has to compare the size too.
    square = number(a) == number(b);
    return number(a);
}

// Go columns skip the letter I, so the ninth column is J.
constexpr char GoLetters[] = "ABCDEFGHJ";

struct Board
{
    GameKind game;
    int size;   // 9, 8
};

// An SGF point as the game's notation; empty when off the board.
std::string notation(const Board &b, int col, int row)
{
    // Also catches the -1 that readSgf's `point` gives for text that is no point.
    if (col < 0 || row < 0 || col >= b.size || row >= b.size)
        return {};
    // SGF's "cc" is column 2, row 2: "C7" on the 9x9 Go board, but "c3" in Reversi, whose rows
    // count from the top.
    if (b.game == GameKind::Go)
        return std::string(1, GoLetters[col]) + std::to_string(b.size - row);
    return std::string(1, char('a' + col)) + std::to_string(row + 1);
}

// The game's notation as an SGF point; empty when it names none.
std::string sgfPoint(const Board &b, const std::string &move)
{
    if (move.size() < 2 || move.size() > 3)
        return {};
    const char letter = char(std::tolower(static_cast<unsigned char>(move[0])));
    int col = -1;
    if (b.game == GameKind::Go) {
        const char *at = std::find(GoLetters, GoLetters + 9, char(std::toupper(static_cast<unsigned char>(letter))));
        col = at == GoLetters + 9 ? -1 : int(at - GoLetters);
    } else if (letter >= 'a' && letter < 'a' + b.size) {
        col = letter - 'a';
    }
    const std::string digits = move.substr(1);
    if (col < 0 || digits.find_first_not_of("0123456789") != std::string::npos)
        return {};
    const int n = std::atoi(digits.c_str());
    if (n < 1 || n > b.size)
        return {};
    // The reverse of notation: Go's "C7" gives row 9 - 7 = 2 and so "cc".
    const int row = b.game == GameKind::Go ? b.size - n : n - 1;
    return {char('a' + col), char('a' + row)};
}

// Puts a backslash before the two characters that parseTree treats specially, so a name holding
// ']' reads back unchanged.
std::string escaped(const std::string &value)
{
    std::string out;
    for (char c : value) {
        if (c == ']' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

} // namespace

ReadResult readSgf(std::string_view text)
{
    Tree tree = parseTree(text);
    if (tree.error != ReadError::None)
        return failure(tree.error, tree.detail);
    // "()" parses without an error but has no node, and the root is taken with front() below.
    if (tree.mainLine.empty())
        return failure(ReadError::NotARecord, "a game tree without a node");

    ReadResult r;
    Record &rec = r.record;
    const Node &root = tree.mainLine.front();
    // Returns a pointer into `tree`, which stays unchanged while the record is built; null when
    // the root lacks the property.
    auto rootValue = [&root](const char *name) -> const std::string * {
        for (const Property &p : root)
            if (p.name == name)
                return &p.values.front();
        return nullptr;
    };
    // A file without GM is taken as Go.
    Board board{GameKind::Go, 9};
    if (const std::string *gm = rootValue("GM")) {
        const std::string g = trimmed(*gm);
        if (g == "2")
            board = {GameKind::Reversi, 8};
        else if (g != "1")
            return failure(ReadError::UnknownGame, "GM[" + excerpt(g) + "]");
    }
    rec.game = board.game;
    // Without SZ a Go file means 19 lines; it is read when every point it
    // names fits this program's 9.
    bool sizeGiven = false;
    if (const std::string *sz = rootValue("SZ")) {
        bool square = false;
        if (boardSize(*sz, square) != board.size || !square)
            return failure(ReadError::BadBoard, "SZ[" + excerpt(*sz) + "]");
        sizeGiven = true;
    }
    if (board.game == GameKind::Reversi)
        sizeGiven = true;   // Othello's only size

    // A point's column and row from the top, -1 when it is no point at
    // all; `wide` when it lies on a 19-line board but not on ours.
    auto point = [&](const std::string &value, int &col, int &row, bool &wide) {
        // Set before the early return, so a value that is no point leaves -1 in both.
        col = row = -1;
        wide = false;
        const std::string v = trimmed(value);
        if (v.size() != 2 || v[0] < 'a' || v[0] > 'z' || v[1] < 'a' || v[1] > 'z')
            return;
        col = v[0] - 'a';
        row = v[1] - 'a';
        // "jj" is column 9: wide without SZ, and simply off the board once SZ[9] was given. Wide
        // points get an error about the board, not about the move.
        wide = !sizeGiven && col < 19 && row < 19 && (col >= board.size || row >= board.size);
    };
    const std::string wideBoard = "a point beyond 9x9 without SZ";

    // Setup by point: its colour (0 empty) and when it was last set, so
    // that the lists keep the file's order at any length of file.
    int setupColour[9][9] = {}, setupStamp[9][9] = {};
    int stamp = 0;
    bool tagsSeen[5] = {};
    int moveNumber = 0;
    for (const Node &node : tree.mainLine) {
        for (const Property &p : node) {
            const std::string &n = p.name;
            if (n == "B" || n == "W") {
                // Counted before the value is read, so a bad move is reported with its own number,
                // from 1.
                ++moveNumber;
                const int colour = n == "B" ? 1 : 2;
                const std::string v = trimmed(p.values.front());
                std::string move;
                // An empty value is a pass, and so is "tt", the older form, which lies outside
                // every board up to 19 lines.
                if (v.empty() || (v == "tt" && board.size <= 19)) {
                    move = "pass";
                } else {
                    int col, row;
                    bool wide;
                    point(v, col, row, wide);
                    if (wide)
                        return failure(ReadError::BadBoard, wideBoard);
                    move = notation(board, col, row);
                    if (move.empty())
                        return failure(ReadError::BadMove, n + "[" + excerpt(v) + "]", moveNumber);
                }
                rec.moves.push_back(move);
                rec.movers.push_back(colour);
            } else if (n == "AB" || n == "AW" || n == "AE") {
                // A Record holds setup only as stones placed before the first move, so later
                // changes to the board have nowhere to go.
                if (moveNumber > 0)
                    return failure(ReadError::BadBoard, "setup after the first move");
                for (const std::string &value : p.values) {
                    // FF[4]'s compressed lists: "aa:cc" is the rectangle.
                    const std::string v = trimmed(value);
                    const auto colon = v.find(':');
                    int c1, r1, c2, r2;
                    bool wide1, wide2;
                    // Without a colon both corners are the same point, and a single stone becomes
                    // a rectangle of one.
                    point(v.substr(0, colon), c1, r1, wide1);
                    point(colon == std::string::npos ? v : v.substr(colon + 1), c2, r2, wide2);
                    if (wide1 || wide2)
                        return failure(ReadError::BadBoard, wideBoard);
                    // Both corners must be on the board before they serve as array indexes below.
                    if (notation(board, c1, r1).empty() || notation(board, c2, r2).empty())
                        return failure(ReadError::BadBoard, n + "[" + excerpt(v) + "]");
                    // The corners may come in either order. "aa:bc" covers columns 0 to 1 and rows
                    // 0 to 2, six points in all.
                    for (int col = std::min(c1, c2); col <= std::max(c1, c2); ++col)
                        for (int row = std::min(r1, r2); row <= std::max(r1, r2); ++row) {
                            // AE stores 0 and so takes a stone away again; when a point is set
                            // more than once, the last setting counts.
                            setupColour[col][row] = n == "AB" ? 1 : n == "AW" ? 2 : 0;
                            setupStamp[col][row] = ++stamp;
                        }
                }
            } else if (n == "PL") {
                const std::string v = trimmed(p.values.front());
                if (v == "B" || v == "b" || v == "W" || v == "w")
                    rec.setupToMove = (v == "B" || v == "b") ? 1 : 2;
            } else if (n == "KM") {
                const std::string v = trimmed(p.values.front());
                char *end = nullptr;
                // strtod also accepts "inf", "nan", hexadecimal and exponents. The character test
                // below leaves those out, so "6.5" is kept and "1e2" is not.
                const double k = std::strtod(v.c_str(), &end);
                // A komi this program could play with; others are left out.
                if (!v.empty() && end == v.c_str() + v.size() && k > -1000 && k < 1000
                    && v.find_first_not_of("+-.0123456789") == std::string::npos) {
                    rec.hasKomi = true;
                    rec.komi = k;
                }
            } else {
                // The two arrays run in parallel. tagsSeen lets the first appearance of each
                // property win when a file repeats it.
                static const char *const props[] = {"PB", "PW", "RE", "DT"};
                static const char *const names[] = {"Black", "White", "Result", "Date"};
                for (int i = 0; i < 4; ++i)
                    if (n == props[i] && !tagsSeen[i]) {
                        tagsSeen[i] = true;
                        rec.setTag(names[i], p.values.front());
                    }
            }
        }
    }
    // The stamp comes first in the pair, so sorting restores the file's order. The point is packed
    // as column * 9 + row at either board size: column 2, row 6 is 24, and 24 / 9 and 24 % 9 give
    // them back.
    std::vector<std::pair<int, int>> placed;   // stamp, point
    for (int col = 0; col < board.size; ++col)
        for (int row = 0; row < board.size; ++row)
            if (setupColour[col][row] != 0)
                placed.emplace_back(setupStamp[col][row], col * 9 + row);
    std::sort(placed.begin(), placed.end());
    std::vector<std::string> setup[3];   // by colour, in the file's order
    for (const auto &p : placed) {
        const int col = p.second / 9, row = p.second % 9;
        setup[setupColour[col][row]].push_back(notation(board, col, row));
    }
    if (board.game == GameKind::Reversi) {
        // Some programs write the start position out; any other setup is a
        // position this program does not start from.
        if (!setup[1].empty() || !setup[2].empty()) {
            // Files may list the four discs in any order, so both sides are sorted before
            // comparing.
            auto sorted = [](std::vector<std::string> v) {
                std::sort(v.begin(), v.end());
                return v;
            };
            if (sorted(setup[1]) != std::vector<std::string>{"d5", "e4"}
                || sorted(setup[2]) != std::vector<std::string>{"d4", "e5"})
                return failure(ReadError::BadBoard, "a start position other than Othello's");
        }
        // Drops a PL value: Reversi's first player is not a matter of setup here.
        rec.setupToMove = 0;
    } else {
        rec.setupFirst = setup[1];
        rec.setupSecond = setup[2];
    }
    return r;
}

std::string writeSgf(const Record &rec)
{
    const Board board = rec.game == GameKind::Reversi ? Board{GameKind::Reversi, 8} : Board{GameKind::Go, 9};
    std::string out = "(;FF[4]GM[";
    out += board.game == GameKind::Go ? "1" : "2";
    out += "]SZ[" + std::to_string(board.size) + "]CA[UTF-8]AP[Melvara:" MELVARA_VERSION "]\n";
    std::string line;
    auto add = [&out, &line](const std::string &piece) {
        // Breaks lines only between pieces, at about 72 bytes; a longer piece gets a line of its
        // own. The last line stays in `line` until it is added by hand.
        if (!line.empty() && line.size() + piece.size() > 72) {
            out += line + '\n';
            line.clear();
        }
        line += piece;
    };
    if (board.game == GameKind::Go && rec.hasKomi) {
        char buf[32];
        // %g drops needless zeros: 6.5 is written as "6.5" and 7 as "7".
        std::snprintf(buf, sizeof buf, "%g", rec.komi);
        add(std::string("KM[") + buf + "]");
    }
    static const char *const props[] = {"PB", "PW", "DT", "RE"};
    static const char *const names[] = {"Black", "White", "Date", "Result"};
    for (int i = 0; i < 4; ++i) {
        // Only the date, at index 2, is rewritten, so "2026.12.18" goes out with hyphens.
        const std::string v = i == 2 ? dateWith(rec.tag(names[i]), '-') : rec.tag(names[i]);
        if (!v.empty())
            add(std::string(props[i]) + "[" + escaped(v) + "]");
    }
    // Reversi's setup is not written, since its start position is fixed.
    if (board.game == GameKind::Go) {
        // Black stones alone with White to move: a handicap.
        if (rec.setupFirst.size() >= 2 && rec.setupSecond.empty() && rec.setupToMove != 1)
            add("HA[" + std::to_string(rec.setupFirst.size()) + "]");
        for (int colour = 1; colour <= 2; ++colour) {
            const auto &list = colour == 1 ? rec.setupFirst : rec.setupSecond;
            if (list.empty())
                continue;
            add(colour == 1 ? "AB" : "AW");
            for (const std::string &s : list) {
                const std::string p = sgfPoint(board, s);
                if (!p.empty())
                    add("[" + p + "]");
            }
        }
        if (rec.setupToMove == 1 || rec.setupToMove == 2)
            add(rec.setupToMove == 1 ? "PL[B]" : "PL[W]");
    }
    if (!line.empty())
        out += line + '\n';
    // Starts the moves on a fresh line, after the root's properties.
    line.clear();

    // Who made a move the record does not say: the other side of the one
    // before, starting with the side to move after the setup.
    int colour = rec.setupToMove == 2 || (rec.setupToMove == 0 && !rec.setupFirst.empty() && rec.setupSecond.empty()) ? 2 : 1;
    for (std::size_t i = 0; i < rec.moves.size(); ++i) {
        // A recorded mover overrides the alternation, and the moves after it alternate from there.
        if (i < rec.movers.size() && (rec.movers[i] == 1 || rec.movers[i] == 2))
            colour = rec.movers[i];
        const std::string &m = rec.moves[i];
        const bool pass = m == "pass" || m == "PASS" || m == "Pass";
        // A Reversi pass writes nothing, but the colour still changes below. A move by Black, a
        // pass and a move therefore come out as two B properties in a row.
        if (!(pass && board.game == GameKind::Reversi)) {
            // In Go a pass has an empty value, as in ";B[]", which readSgf reads back as "pass".
            const std::string p = pass ? std::string() : sgfPoint(board, m);
            if (pass || !p.empty())
                add(std::string(colour == 1 ? ";B[" : ";W[") + p + "]");
        }
        // Swaps 1 and 2.
        colour = 3 - colour;
    }
    if (!line.empty())
        out += line + '\n';
    return out + ")\n";
}

} // namespace Melvara::Records::Parts
