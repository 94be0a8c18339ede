// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Game records as files: SGF for Go and Reversi, PDN for Checkers, and the
// same tag-pair form for the other four games. Reading never trusts the
// bytes: a file is capped, checked, and either read whole or refused.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Melvara::Records {

enum class GameKind { Checkers, Go, ConnectFour, Reversi, Quoridor, Morris, DotsAndBoxes };

// The largest file read; anything longer is refused unread.
constexpr std::size_t MaxRecordBytes = 1024 * 1024;

struct Record
{
    GameKind game = GameKind::Go;
    // Tags in the order written: "Black", "White", "Date", "Result", "Event"...
    // SGF's PB, PW, DT and RE come in under those names. A "Date" given as
    // 2026.12.18 or 2026-12-18 is written in the format's own form.
    std::vector<std::pair<std::string, std::string>> tags;
    // The main line in the game's notation, "pass" for a pass.
    std::vector<std::string> moves;
    // Who made each move (1: the first player, 2: the second) where the
    // format says it (SGF); 0 where it does not.
    std::vector<int> movers;
    // Go: stones set before the first move (handicap: AB, AW), in notation.
    std::vector<std::string> setupFirst, setupSecond;
    // Who moves after the setup (SGF's PL): 1 or 2, 0 when the file does not
    // say (Go: White after a handicap, Black otherwise).
    int setupToMove = 0;
    bool hasKomi = false;
    double komi = 0;

    std::string tag(const std::string &name) const;
    void setTag(const std::string &name, const std::string &value);
};

enum class ReadError {
    None,
    Empty,
    TooLarge,      // over MaxRecordBytes
    Binary,        // bytes no text record holds
    NotARecord,    // text, but neither SGF nor tag pairs
    Truncated,     // cut off: an open bracket, a quote, a tree left open
    UnknownGame,   // a record of a game this program does not have
    BadBoard,      // a board size or setup this program does not play
    BadMove,       // a move the format cannot read (the engine judges the rest)
};

struct ReadResult
{
    ReadError error = ReadError::None;
    int move = 0;          // BadMove: the move's number, from 1
    std::string detail;    // the offending text, for the message
    Record record;
    bool ok() const { return error == ReadError::None; }
};

// Reads SGF or tag pairs, whichever `bytes` hold. SGF: the first game of a
// collection, its main line (each branch's first variation). Tag pairs: the
// first game; the moves are passed on as written, for the engine to judge.
// The sides come in as the format names them: SGF's PB and PW as "Black"
// and "White", PDN's [White] (the first player) and [Black], and [First]
// and [Second] in the other tag-pair records.
ReadResult read(std::string_view bytes);
// Writes `record` in its game's format. Checkers is marked as this
// program's own rules: [GameType "21,W,8,8,N1,0"] (English draughts'
// board and numbering, White first) and a [Variant] tag saying how the
// rules differ. Reversi's passes are left out: the colours show them.
std::string write(const Record &record);

// English words for a read error, for messages: "truncated record".
const char *describe(ReadError error);

// Record files on disk. Only regular files are read (a directory, FIFO or
// device is refused without blocking), and at most MaxRecordBytes + 1
// bytes of them; a write goes to a new file renamed over the old one, so
// a failed write leaves the old file whole.
enum class FileError { None, CannotOpen, NotAFile, TooLarge, CannotWrite };
struct FileBytes
{
    FileError error = FileError::None;
    std::string bytes;
    std::string detail;   // the system's reason, for the message
};
FileBytes readFile(const std::string &path);
FileError writeFile(const std::string &path, const std::string &text, std::string *detail = nullptr);

// The file suffix of a game's records, without the dot: "sgf", "pdn", "melvara".
const char *suffix(GameKind game);
// The Result tag in the game's format: SGF "B+3.5", "W+R", "0", "?";
// tag pairs "1-0" (the first player won), "0-1", "1/2-1/2", "*".
// `winner` is 1 or 2, 0 for a draw, -1 for a game still running; `margin`
// is SGF's score or "R" for a resignation, empty when unknown.
std::string resultTag(GameKind game, int winner, const std::string &margin = {});

// The game's name in records: [Game "Connect Four"], GM[1] for Go.
const char *recordName(GameKind game);

} // namespace Melvara::Records
