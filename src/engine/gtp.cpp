// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/gtp.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <istream>
#include <new>
#include <ostream>
#include <sstream>
#include <ctime>

#ifndef MELVARA_VERSION
// Used when the build does not define the version, so the version command still has something to
// answer.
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
        // Through unsigned char, bytes from 128 up count as large, not negative, and so UTF-8 in a
        // file name survives the test for control characters.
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

bool digitsOnly(const std::string &s)
{
    // An empty word is no number; without this the loop would let it through.
    if (s.empty())
        return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// A number that fits an int comfortably.
bool allDigits(const std::string &s)
{
    // Nine digits reach 999999999, below the 2147483647 of a 32-bit int, so the atoi calls behind
    // this check cannot overflow.
    return s.size() <= 9 && digitsOnly(s);
}

// A decimal number: optional sign, digits, optional fraction. No hex, no
// exponent, no inf or nan, which strtod alone would take.
bool decimal(const std::string &s)
{
    std::size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
    std::size_t digits = 0;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i)
        ++digits;
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i)
            ++digits;
    // One digit on either side of the point is enough: "5." and ".5" pass, "." and "-" do not.
    // "1e3" stops at the e, short of the end, and fails.
    return digits > 0 && i == s.size();
}

// Letters and digits only, lowered: "Nine Men's Morris" as ninemensmorris.
std::string squeezed(const std::string &s)
{
    std::string out;
    for (char c : s)
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int colourOf(const std::string &word)
{
    const std::string w = lowered(word);
    if (w == "b" || w == "black")
        return Black;
    if (w == "w" || w == "white")
        return White;
    // Also the answer for a word that is no colour; callers test for it before using the value as
    // an index.
    return NoColour;
}

const char *colourName(int c)
{
    return c == Black ? "black" : c == White ? "white" : "none";
}

// The record format of a game by the name it answers to.
Records::GameKind recordKind(const GameAdapter &adapter)
{
    using Records::GameKind;
    // The match is on the exact text of gameName(), so a renamed game needs the same change here.
    const std::string name = adapter.gameName();
    if (name == "Go")
        return GameKind::Go;
    if (name == "Othello")
        return GameKind::Reversi;
    if (name == "Checkers")
        return GameKind::Checkers;
    if (name == "Connect Four")
        return GameKind::ConnectFour;
    if (name == "Quoridor")
        return GameKind::Quoridor;
    if (name == "Nine Men's Morris")
        return GameKind::Morris;
    // What matches no name above ends here, so a new game needs its own line or its records are
    // written as Dots and Boxes.
    return GameKind::DotsAndBoxes;
}

// Today; each format writes it its own way.
std::string today()
{
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    // Ten characters and the terminator for a year of four digits.
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y.%m.%d", &t);
    return buf;
}

std::string fileError(Records::FileError e, const std::string &path, const std::string &detail)
{
    using Records::FileError;
    switch (e) {
    case FileError::NotAFile: return "not a regular file: " + path;
    case FileError::TooLarge: return "file too large: " + path;
    case FileError::CannotWrite: return "cannot write " + path + ": " + detail;
    default: return "cannot open " + path + ": " + detail;
    }
}

} // namespace

// Builds the list of commands this session answers. dispatch() turns away what is not on it, so an
// adapter's own command can be reached only if ownCommands() names it, and komi only if the game
// has one. The order here is the order list_commands gives.
GtpSession::GtpSession(std::unique_ptr<GameAdapter> adapter)
    : m_adapter(std::move(adapter))
{
    m_commands = {"protocol_version", "name", "version", "known_command", "list_commands",
                  "quit", "boardsize", "clear_board", "play", "genmove", "undo",
                  "showboard", "final_score", "list_games", "set_game",
                  "time_settings", "time_left"};
    if (m_adapter->hasKomi())
        m_commands.push_back("komi");
    m_commands.insert(m_commands.end(),
                      {"melvara-to_move", "melvara-legal_moves", "melvara-result",
                       "melvara-save", "melvara-load"});
    if (recordKind(*m_adapter) == Records::GameKind::Go)
        m_commands.insert(m_commands.end(), {"loadsgf", "printsgf"});
    for (const std::string &c : m_adapter->ownCommands())
        m_commands.push_back(c);
}

// Takes one line through cleaning, splitting, the id and the command, and wraps the reply as GTP
// wants it. A blank line or a lone comment gives an empty string, which run() does not send.
std::string GtpSession::handleLine(const std::string &line)
{
    std::vector<std::string> w = words(cleaned(line));
    if (w.empty())
        return {};
    // Ids are integers of any length; the answer carries them back as sent.
    std::string id;
    // In "12 play b D4" the 12 is the id and play the command. A lone "12" is an id without a
    // command and gets "?12 missing command".
    if (digitsOnly(w.front())) {
        id = w.front();
        w.erase(w.begin());
    }
    Reply r;
    if (w.empty()) {
        r = {false, "missing command"};
    } else {
        const std::string command = w.front();
        w.erase(w.begin());
        try {
            r = dispatch(command, w);
        } catch (const std::bad_alloc &) {
            // The tables fall back on their own; this is for the rest.
            r = {false, "out of memory"};
        }
    }
    // The id follows the sign without a space, and an empty line ends the answer: "=12 D4" and two
    // newlines.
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
    // Checked before the comparisons below, so they need not ask whether this game has the
    // command; printsgf, for one, gets no further in other games.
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
        // Only a flag: run() still sends the answer to quit and then stops before reading another
        // line.
        m_quit = true;
        return {};
    }
    if (command == "boardsize") {
        if (args.size() != 1 || !allDigits(args[0]))
            return {false, "syntax error"};
        // The size is fixed by the game, so the command can only confirm it. Like clear_board it
        // then starts a new game.
        if (std::atoi(args[0].c_str()) != m_adapter->boardSize())
            return {false, "unacceptable size"};
        m_adapter->reset();
        // The history has to go with the game, or undo and saving would work on moves that are no
        // longer on the board.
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
        if (!decimal(args[0]))
            return {false, "syntax error"};
        const double k = std::strtod(args[0].c_str(), nullptr);
        // Both ends are refused, and so is the huge or infinite value strtod makes of a very long
        // row of digits.
        if (!(k > -1000 && k < 1000))
            return {false, "syntax error"};
        m_adapter->setKomi(k);
        return {};
    }
    if (command == "list_games")
        return {true, m_adapter->gameName()};
    if (command == "set_game") {
        if (args.empty())
            return {false, "syntax error"};
        std::string name;
        // A name with spaces arrives as several words: "Connect Four" is joined again, and both
        // sides are compared as connectfour.
        for (const std::string &a : args)
            name += a;
        if (squeezed(name) != squeezed(m_adapter->gameName()))
            return {false, "unsupported game"};
        return {};
    }
    if (command == "time_settings")
        return timeSettings(args);
    if (command == "time_left")
        return timeLeft(args);
    if (command == "play")
        return play(args);
    if (command == "genmove")
        return genmove(args);
    if (command == "undo")
        return undo();
    // The newline puts the board on its own lines, clear of the "=" and the id.
    if (command == "showboard")
        return {true, "\n" + m_adapter->board()};
    if (command == "final_score") {
        const std::string s = m_adapter->score();
        // An empty score means the adapter has none before the end; Go and Dots and Boxes give
        // theirs during the game too.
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
        // Indexed by outcome(), so the words must stay in the order of the values Running,
        // BlackWins, WhiteWins and Drawn.
        static const char *const names[] = {"none", "black", "white", "draw"};
        return {true, names[m_adapter->outcome()]};
    }
    if (command == "melvara-save")
        return saveRecord(args);
    if (command == "melvara-load" || command == "loadsgf")
        return loadRecord(args, command == "loadsgf");
    if (command == "printsgf")
        return printSgf(args);
    // Listed commands not handled above belong to the adapter. The history is cleared only after
    // success, since a refused handicap leaves the old game going.
    const GameAdapter::Answer own = m_adapter->ownCommand(command, args);
    if (own.ok && m_adapter->ownCommandResets(command))
        m_history.clear();
    return {own.ok, own.text};
}

// Checks that the colour may move now, and may change the game in doing so: when the other side is
// to move, letMove() can hand the turn over. The caller must go on to the adapter's play() or
// choose(), which gives the turn back if no move comes of it.
GtpSession::Reply GtpSession::checkColour(const std::string &word)
{
    const int colour = colourOf(word);
    if (colour == NoColour)
        return {false, "invalid color"};
    const int mover = m_adapter->toMove();
    if (mover == NoColour)
        return {false, "game is over"};
    // The adapter is asked only when the colour is not the one to move, so a normal move saves no
    // copy of the game.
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
    // Noted only after the game has taken the move, so the history holds nothing a replay would
    // refuse as a typing error.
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
    // Set before each choice, because the clock may have changed since the last one. 0 means the
    // clock sets no limit.
    m_adapter->setMoveMillis(moveMillis(colourOf(args[0])));
    const std::string move = m_adapter->choose();
    if (move.empty())
        return {false, "no move"};
    // choose() does not touch the board, so its move goes the same way as a client's, with the
    // same checks and the same place in the history.
    const std::string why = m_adapter->play(move);
    if (!why.empty())
        return {false, "the computer chose an unplayable move: " + move};
    m_history.push_back({colourOf(args[0]), move});
    return {true, move};
}

GtpSession::Reply GtpSession::undo()
{
    // Setup stones are not in the history, so undo stops at the position the game began from.
    if (m_history.empty())
        return {false, "cannot undo"};
    m_history.pop_back();
    // A finished game the rules engine will not reopen: play it again
    // without its last move.
    if (!m_adapter->undo()) {
        // A copy, because replay() may fill in colours. setup() is read before replay() resets the
        // adapter, which would otherwise have lost the stones.
        std::vector<Played> moves = m_history;
        replay(m_adapter->setup(), moves);
    }
    return {};
}

// Starts the game over, puts the setup down and plays the moves in order. On success why is empty;
// otherwise at is the index of the refused move, or inSetup is set when the stones themselves were
// refused. The game is then left part-way, so the caller has to restore it. m_history is not
// touched.
GtpSession::Replay GtpSession::replay(const GameAdapter::Setup &setup, std::vector<Played> &moves)
{
    m_adapter->reset();
    Replay r;
    if (!setup.empty()) {
        r.why = m_adapter->setUp(setup);
        if (!r.why.empty()) {
            r.inSetup = true;
            return r;
        }
    }
    for (; r.at < moves.size(); ++r.at) {
        // By reference, so that a colour filled in below reaches the caller's list and from there
        // the history.
        Played &p = moves[r.at];
        const int mover = m_adapter->toMove();
        if (mover == NoColour) {
            r.why = "game is over";
            return r;
        }
        // A record that does not say who made a move: the side to move.
        if (p.colour == NoColour)
            p.colour = mover;
        // Records may have one side move twice running; that works only where the adapter can hand
        // over the turn.
        if (p.colour != mover && !m_adapter->letMove(p.colour)) {
            r.why = std::string("wrong color: ") + colourName(mover) + " is to move";
            return r;
        }
        r.why = m_adapter->play(p.move);
        if (!r.why.empty())
            return r;
    }
    return r;
}

Records::Record GtpSession::record() const
{
    Records::Record r;
    r.game = recordKind(*m_adapter);
    const bool sgf = r.game == Records::GameKind::Go || r.game == Records::GameKind::Reversi;
    r.setTag("Date", today());
    const int outcome = m_adapter->outcome();
    // A Go or Reversi record of a running game gets no Result tag at all; in the other games it
    // gets one made from winner -1.
    if (outcome != Running || !sgf) {
        const int winner = outcome == BlackWins ? 1 : outcome == WhiteWins ? 2 : outcome == Drawn ? 0 : -1;
        // SGF's margin from the score: "B+3.5" gives 3.5.
        const std::string score = m_adapter->score();
        // A draw's "0" is too short and has no plus sign, so its margin stays empty.
        const std::string margin = score.size() > 2 && score[1] == '+' ? score.substr(2) : std::string();
        r.setTag("Result", Records::resultTag(r.game, winner, margin));
    }
    if (const std::string rules = m_adapter->rules(); !rules.empty())
        r.setTag("Rules", rules);
    const GameAdapter::Setup setup = m_adapter->setup();
    r.setupFirst = setup.first;
    r.setupSecond = setup.second;
    // Without stones the side to move is left unset, so that a record of a plain game does not
    // look like one with a setup.
    if (!setup.empty())
        r.setupToMove = setup.toMove;
    if (m_adapter->hasKomi()) {
        r.hasKomi = true;
        r.komi = m_adapter->komi();
    }
    for (const Played &p : m_history) {
        r.moves.push_back(p.move);
        r.movers.push_back(p.colour);
    }
    return r;
}

GtpSession::Reply GtpSession::saveRecord(const std::vector<std::string> &args)
{
    // Lines are split at blanks, so a path with a space counts as two words and is refused.
    if (args.size() != 1)
        return {false, "syntax error"};
    std::string why;
    const Records::FileError e = Records::writeFile(args[0], Records::write(record()), &why);
    if (e != Records::FileError::None)
        return {false, fileError(e, args[0], why)};
    return {};
}

// Reads the whole record before touching the game; a move the game refuses
// puts back the game as it was, by playing it again.
GtpSession::Reply GtpSession::loadRecord(const std::vector<std::string> &args, bool goCommand)
{
    if (args.empty() || args.size() > (goCommand ? 2u : 1u))
        return {false, "syntax error"};
    // loadsgf's limit: the moves before move N, or before the first move at
    // a vertex.
    std::size_t until = std::size_t(-1);
    std::string untilVertex;
    if (args.size() == 2) {
        if (allDigits(args[1])) {
            const int n = std::atoi(args[1].c_str());
            if (n < 1)
                return {false, "syntax error"};
            // Move N itself is left out: 5 loads the first four moves, and 1 loads the setup
            // alone.
            until = std::size_t(n - 1);
        } else {
            untilVertex = lowered(args[1]);
        }
    }
    const Records::FileBytes file = Records::readFile(args[0]);
    if (file.error != Records::FileError::None)
        return {false, fileError(file.error, args[0], file.detail)};
    const Records::ReadResult read = Records::read(file.bytes);
    if (!read.ok()) {
        std::string why = std::string("cannot load ") + args[0] + ": " + Records::describe(read.error);
        // The move number is added only where the reader gives one; errors before the moves have
        // none.
        if (read.move > 0)
            why += " at move " + std::to_string(read.move);
        if (!read.detail.empty())
            why += ": " + read.detail;
        return {false, why};
    }
    const Records::Record &rec = read.record;
    // The session's adapter plays one game only, so a record of another is refused before anything
    // changes.
    if (rec.game != recordKind(*m_adapter))
        return {false, std::string("cannot load ") + args[0] + ": a record of "
                           + Records::recordName(rec.game)};

    // A game of other rules would replay into another game.
    if (const std::string rules = rec.tag("Rules");
        !rules.empty() && !m_adapter->rules().empty() && rules != m_adapter->rules())
        return {false, "cannot load " + args[0] + ": played under the " + rules
                           + " rules, and this engine runs " + m_adapter->rules()};

    std::vector<Played> moves;
    for (std::size_t i = 0; i < rec.moves.size() && i < until; ++i) {
        if (!untilVertex.empty() && lowered(rec.moves[i]) == untilVertex)
            break;
        // A record may list fewer movers than moves; replay() gives the rest to the side to move.
        moves.push_back({i < rec.movers.size() ? rec.movers[i] : NoColour, rec.moves[i]});
    }
    GameAdapter::Setup setup;
    setup.first = rec.setupFirst;
    setup.second = rec.setupSecond;
    setup.toMove = rec.setupToMove;

    // Taken before the replay, whose reset drops the setup. Together with m_history, still
    // unchanged, this is enough to bring the old game back.
    const GameAdapter::Setup oldSetup = m_adapter->setup();
    const double oldKomi = m_adapter->komi();
    // A replay carries stones and moves but no komi, so the komi is set here and put back
    // separately on failure.
    if (m_adapter->hasKomi() && rec.hasKomi)
        m_adapter->setKomi(rec.komi);
    const Replay r = replay(setup, moves);
    if (!r.why.empty()) {
        std::vector<Played> old = m_history;
        if (m_adapter->hasKomi())
            m_adapter->setKomi(oldKomi);
        replay(oldSetup, old);
        // The index counts from 0 and the message from 1, so a refused first move reads "move 1".
        if (!r.inSetup)
            return {false, "illegal move at move " + std::to_string(r.at + 1) + ": "
                               + moves[r.at].move + " (" + r.why + ")"};
        return {false, "cannot load " + args[0] + ": " + r.why};
    }
    // Replaced only now, when all moves have been accepted; the failure path above still needed
    // the old list.
    m_history = std::move(moves);
    // Black and White are 1 and 2, so 3 minus the last mover gives the other colour.
    int next = m_adapter->toMove();
    // GNU Go names a colour also after the end: the one after the last move.
    if (next == NoColour)
        next = m_history.empty() ? Black : 3 - m_history.back().colour;
    return {true, colourName(next)};
}

// Writes the position and not the game: the stones on the board become a setup with the side to
// move, without moves or a result. It goes to the named file, or into the answer when there is no
// name or "-".
GtpSession::Reply GtpSession::printSgf(const std::vector<std::string> &args)
{
    if (args.size() > 1)
        return {false, "syntax error"};
    Records::Record r;
    r.game = recordKind(*m_adapter);
    r.setTag("Date", today());
    const GameAdapter::Setup now = m_adapter->stones();
    r.setupFirst = now.first;
    r.setupSecond = now.second;
    r.setupToMove = now.toMove;
    r.hasKomi = m_adapter->hasKomi();
    r.komi = m_adapter->komi();
    const std::string text = Records::write(r);
    // The last character is left off because handleLine() puts its own line ends after the text; a
    // file gets the text whole.
    if (args.empty() || args[0] == "-")
        return {true, text.substr(0, text.size() - 1)};
    std::string why;
    const Records::FileError e = Records::writeFile(args[0], text, &why);
    if (e != Records::FileError::None)
        return {false, fileError(e, args[0], why)};
    return {};
}

GtpSession::Reply GtpSession::timeSettings(const std::vector<std::string> &args)
{
    if (args.size() != 3 || !allDigits(args[0]) || !allDigits(args[1]) || !allDigits(args[2]))
        return {false, "syntax error"};
    Clock c;
    // Seconds become milliseconds in 64 bits; nine digits times 1000 would not fit an int.
    c.mainMillis = std::atoll(args[0].c_str()) * 1000;
    c.byoYomiMillis = std::atoll(args[1].c_str()) * 1000;
    c.byoYomiStones = std::atoi(args[2].c_str());
    // Byo-yomi time without stones means no limit at all, and so do zero
    // main and byo-yomi times.
    c.mode = (c.byoYomiMillis > 0 && c.byoYomiStones == 0) || (c.mainMillis == 0 && c.byoYomiMillis == 0)
                 ? Clock::Unlimited
                 : Clock::Limited;
    for (int colour : {Black, White}) {
        // Both sides start on main time, which 0 stones stands for, until time_left says
        // otherwise.
        c.leftMillis[colour] = c.mainMillis;
        c.stonesLeft[colour] = 0;
    }
    m_clock = c;
    return {};
}

GtpSession::Reply GtpSession::timeLeft(const std::vector<std::string> &args)
{
    if (args.size() != 3 || !allDigits(args[1]) || !allDigits(args[2]))
        return {false, "syntax error"};
    const int colour = colourOf(args[0]);
    if (colour == NoColour)
        return {false, "invalid color"};
    // With stones above 0 the time is what is left of the byo-yomi period; with 0 it is main time.
    m_clock.leftMillis[colour] = std::atoll(args[1].c_str()) * 1000;
    m_clock.stonesLeft[colour] = std::atoi(args[2].c_str());
    // A client may send time_left without time_settings, and the clock starts to count then. An
    // unlimited clock stays unlimited.
    if (m_clock.mode == Clock::None)
        m_clock.mode = Clock::Limited;
    return {};
}

// Gives the time for one move, or 0 when the clock sets no limit. With 60 seconds left for 5
// stones the share is 12000, and after the margin 10750 milliseconds.
std::int64_t GtpSession::moveMillis(int colour) const
{
    if (m_clock.mode != Clock::Limited)
        return 0;
    const std::int64_t left = m_clock.leftMillis[colour];
    const int stones = m_clock.stonesLeft[colour];
    std::int64_t share;
    if (stones > 0)
        share = left / stones;   // in byo-yomi: this period's time, shared out
    else
        share = left / std::max(10, m_adapter->movesLeftGuess());
    // Main time is used up and no period reported yet, so a fresh period is shared out: 30 seconds
    // for 5 stones make 6000.
    if (left <= 0 && m_clock.byoYomiStones > 0)
        share = m_clock.byoYomiMillis / m_clock.byoYomiStones;
    // A margin for the answer's way back to the client.
    share = share * 9 / 10 - 50;
    // With no time left the margin makes the share -50; the floor still allows a short search, and
    // 0 would read as no limit.
    return std::max<std::int64_t>(share, 20);
}

// GTP lines are short; a longer one is refused whole, read in pieces so a
// huge line costs no memory.
bool GtpSession::readLine(std::istream &in, std::string &line, bool &tooLong)
{
    line.clear();
    tooLong = false;
    std::streambuf *buffer = in.rdbuf();
    if (!buffer)
        return false;
    bool any = false;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            // A last line without a newline still counts. The end of input straight away gives
            // false and ends run().
            return any;
        }
        any = true;
        if (c == '\n')
            return true;
        // What goes over the limit is read and dropped up to the newline, so the next call starts
        // at the next line and not in the middle of this one.
        if (line.size() < MaxLineBytes)
            line += char(c);
        else
            tooLong = true;
    }
}

int GtpSession::run(std::istream &in, std::ostream &out)
{
    std::string line;
    bool tooLong = false;
    while (!m_quit && readLine(in, line, tooLong)) {
        std::string response;
        if (tooLong) {
            // The id, if the line began with one, still goes back.
            const std::vector<std::string> w = words(cleaned(line));
            // A second word shows that the first one ended before the line was cut. A lone row of
            // digits may be only part of a longer one, so it is not sent back.
            const std::string id = !w.empty() && digitsOnly(w.front()) && w.size() > 1
                                       ? w.front() : std::string();
            response = "?" + id + " line too long\n\n";
        } else {
            response = handleLine(line);
        }
        // Flushed each time, because a client on a pipe waits for the answer before it sends the
        // next command.
        if (!response.empty())
            out << response << std::flush;
    }
    return 0;
}

// ---------------------------------------------------------------- helpers

std::string lowered(const std::string &s)
{
    std::string out = s;
    // tolower takes only values of an unsigned char, or EOF, so a plain char below 0 has to be
    // cast first.
    for (char &c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string scoreText(int blackMinusWhite)
{
    if (blackMinusWhite == 0)
        return "0";
    // The sign becomes the letter: 3 gives "B+3" and -4 gives "W+4".
    return (blackMinusWhite > 0 ? "B+" : "W+") + std::to_string(std::abs(blackMinusWhite));
}

std::string winText(int winner, int margin)
{
    // A win is shown as at least 1, so a winner with no lead in pieces does not read as "B+0".
    return (winner == Black ? "B+" : "W+") + std::to_string(margin < 1 ? 1 : margin);
}

// Turns the notation code's verdict into GTP's error text, empty when the move was played. A
// detail is passed on only if the adapter listed it in reasons; others come down to "syntax error"
// or "illegal move".
std::string refusal(const Records::MoveOutcome &outcome, std::initializer_list<const char *> reasons)
{
    using Records::MoveStatus;
    if (outcome.status == MoveStatus::Played)
        return {};
    if (outcome.status == MoveStatus::GameOver)
        return "game is over";
    // Looked up before the status is, so a listed reason is named even where the text was not
    // taken as a move: "column full" gives "illegal move: column full".
    for (const char *reason : reasons)
        if (outcome.detail == reason)
            return "illegal move: " + outcome.detail;
    return outcome.status == MoveStatus::NotAMove ? "syntax error" : "illegal move";
}

} // namespace Melvara::Engine
