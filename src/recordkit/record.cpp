// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordkit/record.h"

#include "recordkit/recordparts.h"

namespace Melvara::Records {

using namespace Parts;

// Takes raw bytes, decides which of the two record formats they hold, and picks the format for
// writing from the game. read works in a fixed order: size cap, text check, removal of a byte
// order mark and leading blanks, then a look at the first character left. The format readers
// therefore get text that is not blank and starts with '(' or '['. A record's tags are a small
// list searched from the front, and the remaining functions turn enum values into fixed words.
std::string Record::tag(const std::string &name) const
{
    for (const auto &t : tags)
        if (t.first == name)
            return t.second;
    return {};
}

// Replaces the value in place, so a known tag keeps its position in the written order; a new name
// goes to the end.
void Record::setTag(const std::string &name, const std::string &value)
{
    for (auto &t : tags)
        if (t.first == name) {
            t.second = value;
            return;
        }
    tags.emplace_back(name, value);
}

namespace {

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing past
// U+10FFFF) without control characters other than tab, CR and LF.
bool isText(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F)
                return false;
            ++i;
            continue;
        }
        int extra;
        unsigned long code;
        // C0 and C1 could only begin overlong forms of ASCII, so two-byte leads start at C2. A
        // stray continuation byte (80 to BF) matches no branch and is refused.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // The lead byte itself counts among the bytes left, so there must be more than `extra` of
        // them. This keeps bytes[i + k] below in range.
        if (bytes.size() - i <= std::size_t(extra))
            return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char d = static_cast<unsigned char>(bytes[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (d & 0x3F);
        }
        // Two-byte forms need no test here because of the C2 limit. E0 80 80 decodes to 0 and is
        // refused as overlong; F4 90 80 80 gives 0x110000, just past the end of Unicode.
        if ((extra == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF)))
            || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)))
            return false;
        // C1 controls are control characters too.
        if (code >= 0x80 && code <= 0x9F)
            return false;
        i += std::size_t(extra) + 1;
    }
    return true;
}

} // namespace

ReadResult read(std::string_view bytes)
{
    // Checked first, so an oversized input costs no scan.
    if (bytes.size() > MaxRecordBytes)
        return failure(ReadError::TooLarge, std::to_string(bytes.size()) + " bytes");
    if (!isText(bytes))
        return failure(ReadError::Binary);
    // The mark is valid UTF-8 and passes isText, but it would hide the opening bracket tested
    // below.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    std::size_t start = 0;
    while (start < bytes.size() && isSpace(bytes[start]))
        ++start;
    if (start == bytes.size())
        return failure(ReadError::Empty);
    const std::string_view text = bytes.substr(start);
    if (text[0] == '(')
        return readSgf(text);
    if (text[0] == '[')
        return readTagPairs(text);
    return failure(ReadError::NotARecord, excerpt(text));
}

std::string write(const Record &record)
{
    if (record.game == GameKind::Go || record.game == GameKind::Reversi)
        return writeSgf(record);
    return writeTagPairs(record);
}

const char *suffix(GameKind game)
{
    switch (game) {
    case GameKind::Go:
    case GameKind::Reversi: return "sgf";
    case GameKind::Checkers: return "pdn";
    default: return "melvara";
    }
}

const char *recordName(GameKind game)
{
    switch (game) {
    case GameKind::Checkers: return "Checkers";
    case GameKind::Go: return "Go";
    case GameKind::ConnectFour: return "Connect Four";
    case GameKind::Reversi: return "Reversi";
    case GameKind::Quoridor: return "Quoridor";
    case GameKind::Morris: return "Nine Men's Morris";
    case GameKind::DotsAndBoxes: return "Dots and Boxes";
    }
    return "";
}

// Winner 1 with margin "3.5" gives "B+3.5" for Go but "1-0" for Checkers, where the margin is not
// used. Any winner outside 0 to 2 reads as a game without a result.
std::string resultTag(GameKind game, int winner, const std::string &margin)
{
    if (game == GameKind::Go || game == GameKind::Reversi) {
        if (winner == 1 || winner == 2)
            return std::string(winner == 1 ? "B+" : "W+") + margin;
        return winner == 0 ? "0" : "?";
    }
    switch (winner) {
    case 1: return "1-0";
    case 2: return "0-1";
    case 0: return "1/2-1/2";
    default: return "*";
    }
}

const char *describe(ReadError error)
{
    switch (error) {
    case ReadError::None: return "no error";
    case ReadError::Empty: return "empty file";
    case ReadError::TooLarge: return "file too large";
    case ReadError::Binary: return "not a text file";
    case ReadError::NotARecord: return "not a game record";
    case ReadError::Truncated: return "truncated record";
    case ReadError::UnknownGame: return "record of a game this program does not have";
    case ReadError::BadBoard: return "board or setup this program does not play";
    case ReadError::BadMove: return "unreadable move";
    }
    return "";
}

} // namespace Melvara::Records
