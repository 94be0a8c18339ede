// SPDX-License-Identifier: GPL-3.0-or-later
// Go: GTP vertices A1..J9 without I, A1 at the bottom left; pass (the
// game's notation).
#include "engine/adapters.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>

#include "go/goai.h"
#include "go/gocounting.h"
#include "go/gogame.h"
#include "go/gomaster.h"
#include "go/gonotation.h"

namespace Melvara::Engine {

namespace {

// The main thread's stack takes address space only as it grows. Where
// memory is short (a ulimit), Master's tables may leave none for it by the
// time a ladder reading, a board copied for each of up to forty steps,
// needs it: claim half a megabyte while there is room.
[[gnu::noinline]] void claimStack()
{
    // 512 << 10 is 524288 bytes, so the loop makes 128 writes, one every 4096 bytes. volatile
    // keeps the compiler from dropping writes that nothing reads, and without them the stack would
    // not grow.
    volatile char room[512 << 10];
    for (std::size_t i = 0; i < sizeof room; i += 4096)
        room[i] = 0;
}

using namespace Melvara::Go;

constexpr int Size = 9;

// Shortens the calls below; inside ownCommand() a parameter of the same name hides it.
std::string name(const Point &p)
{
    return pointName(p, Size);
}

// Keeps a 9x9 game of Go together with what GTP needs around it: the setup it began from, the game
// as it was before a turn was handed over, and a cached count. A move may come in three steps:
// letMove() gives the turn to the asked colour and saves the game, choose() may pick a point, and
// play() makes the move and drops the saved copy. The setup is kept apart from the moves so that
// the session can rebuild a game with reset(), setUp() and the moves in order.
class GoAdapter : public GameAdapter
{
public:
    explicit GoAdapter(const Settings &s)
        : m_settings(s)
    {
        // Done before this adapter starts any search, so the stack has already grown when a deep
        // reading wants it.
        claimStack();
        if (s.seeded)
            m_ai.reseed(static_cast<std::uint32_t>(s.limits.seed));
        reset();
    }

    std::string gameName() const override { return "Go"; }
    int boardSize() const override { return Size; }
    void reset() override
    {
        m_game.reset(0, aiLevel(m_settings), Size);
        // The count and the setup belong to the old game; a setup left here would be written into
        // the next record and replayed on undo.
        m_counting.reset();
        m_setup = {};
    }
    int toMove() const override { return m_game.gameOver() ? NoColour : m_game.currentPlayer(); }

    int outcome() const override
    {
        if (!m_game.gameOver())
            return Running;
        const double d = margin();
        // The margin counts for Black when positive. A komi with a half point rules out zero, but
        // a whole one can give a draw.
        return d > 0 ? BlackWins : d < 0 ? WhiteWins : Drawn;
    }

    std::vector<std::string> legalMoves() const override
    {
        std::vector<std::string> out;
        if (m_game.gameOver())
            return out;
        // Row 0 is the top rank, so going down from Size - 1 lists A1 first and J9 last, with pass
        // after the points.
        for (int row = Size - 1; row >= 0; --row)
            for (int col = 0; col < Size; ++col)
                if (m_game.isLegalMove(Point{row, col}))
                    out.push_back(name(Point{row, col}));
        out.push_back("pass");
        return out;
    }

    std::string play(const std::string &move) override
    {
        const std::string why = refusal(Go::playMove(m_game, move));
        // A refused move must leave no trace, so a turn handed over by letMove() goes back with
        // the whole saved game. Without a handover there is nothing saved, and the game stays as
        // playMove() left it.
        if (!why.empty() && m_beforeLet)
            m_game = *m_beforeLet;
        // Dropped after a good move too; otherwise a later refusal would bring back a position
        // from before it.
        m_beforeLet.reset();
        return why;
    }

    std::string choose() override
    {
        const std::string move = chooseMove();
        // No play() follows an empty answer, so the turn is given back here. With a move in hand
        // the saved copy stays, because play() may still refuse it.
        if (move.empty() && m_beforeLet) {
            m_game = *m_beforeLet;
            m_beforeLet.reset();
        }
        return move;
    }

    std::string chooseMove()
    {
        if (m_game.gameOver())
            return {};
        OptionalPoint p;
        if (m_settings.level == Level::Master) {
            p = m_master.search(m_game, masterLimits(m_settings.limits)).move;
        } else {
            m_ai.difficulty = aiLevel(m_settings);
            p = m_ai.bestMove(m_game, m_game.currentPlayer(), m_game.koPoint());
        }
        // No point means a pass, which is a real move in Go; the empty string is kept for a
        // finished game.
        return p ? name(*p) : "pass";
    }

    // Also after the two passes: the handicap stones are not in the history
    // a replay would use.
    bool undo() override { return m_game.undoStep(); }

    std::string board() const override
    {
        std::string out = "   A B C D E F G H J\n";
        for (int row = 0; row < Size; ++row) {
            out += ' ' + std::to_string(Size - row) + ' ';
            for (int col = 0; col < Size; ++col) {
                const int v = m_game.board().cell(row, col);
                out += v == Black ? 'X' : v == White ? 'O' : '.';
                out += col + 1 < Size ? " " : "";
            }
            out += ' ' + std::to_string(Size - row) + '\n';
        }
        out += "   A B C D E F G H J\n";
        out += "captures: black " + std::to_string(m_game.blackCaptures()) + ", white "
               + std::to_string(m_game.whiteCaptures()) + "; komi " + number(m_game.komi());
        return out;
    }

    std::string score() const override
    {
        const double d = margin();
        // Answered during the game as well, from the count of the position as it stands.
        if (d == 0)
            return "0";
        return (d > 0 ? "B+" : "W+") + number(std::fabs(d));
    }

    bool hasKomi() const override { return true; }
    void setKomi(double komi) override { m_game.setKomi(komi); }
    double komi() const override { return m_game.komi(); }

    Setup setup() const override { return m_setup; }

    // Black stones alone, with White to move next, are a handicap. Any
    // other setup is played stone by stone, each colour given the turn:
    // on a position where every group has a liberty no stone captures or
    // is refused on the way, so nothing but the stones changes.
    std::string setUp(const Setup &s) override
    {
        // An empty board is not enough: two stones may have been captured or passes played, so the
        // history must be empty too.
        if (m_game.gameOver() || !m_game.history().isEmpty()
            || m_game.board().stoneCount(Black) + m_game.board().stoneCount(White) != 0)
            return "board not empty";
        // Indexed by colour, Black and White being 1 and 2; slot 0 stays unused.
        QList<Point> points[3];
        for (int colour : {Black, White})
            for (const std::string &v : colour == Black ? s.first : s.second) {
                // All vertices are read before a stone is placed, so a bad one leaves the game as
                // it was.
                const OptionalPoint p = parsePoint(v, Size);
                if (!p)
                    return "bad vertex: " + v;
                points[colour].append(*p);
            }
        const GoGame before = m_game;
        // A single black stone, or Black to move next, goes the other way, stone by stone. An
        // unset side to move still counts as a handicap.
        if (points[White].isEmpty() && points[Black].size() >= 2 && s.toMove != Black) {
            if (!m_game.placeHandicap(points[Black]))
                return "invalid handicap";
        } else {
            for (int colour : {Black, White})
                for (const Point &p : points[colour]) {
                    m_game.letMove(colour);
                    // A capture would take away stones the setup asked for, so it is refused like
                    // an illegal stone. The copy taken before then removes those already placed.
                    if (!m_game.playMove(p) || m_game.blackCaptures() + m_game.whiteCaptures() != 0) {
                        m_game = before;
                        return "invalid setup at " + name(p);
                    }
                }
            // The stones were played with the turn forced, so it is set once more at the end;
            // anything but White means Black.
            m_game.letMove(s.toMove == White ? White : Black);
        }
        m_setup = s;
        // The side actually to move replaces an unset one, so a replay of this setup ends with the
        // same turn.
        m_setup.toMove = m_game.currentPlayer();
        return {};
    }

    Setup stones() const override
    {
        Setup out;
        for (int row = 0; row < Size; ++row)
            for (int col = 0; col < Size; ++col) {
                const int v = m_game.board().cell(row, col);
                if (v == Black || v == White)
                    (v == Black ? out.first : out.second).push_back(name(Point{row, col}));
            }
        out.toMove = m_game.currentPlayer();
        return out;
    }

    // Kept until the move is played: a refused move gives the turn back.
    bool letMove(int colour) override
    {
        // Copied first, because letMove() changes the game, but stored only when the turn was
        // really handed over.
        GoGame before = m_game;
        if (!m_game.letMove(colour))
            return false;
        m_beforeLet = std::move(before);
        return true;
    }

    std::vector<std::string> ownCommands() const override
    {
        return {"fixed_handicap", "set_free_handicap", "final_status_list"};
    }

    bool ownCommandResets(const std::string &name) const override
    {
        // The session clears its move history after these, since the stones are kept as a setup
        // and are not moves. A status list changes nothing, so the history must stay.
        return name == "fixed_handicap" || name == "set_free_handicap";
    }

    Answer ownCommand(const std::string &name, const std::vector<std::string> &args) override
    {
        if (name == "final_status_list")
            return statusList(args);
        QList<Point> stones;
        if (name == "fixed_handicap") {
            if (args.size() != 1)
                return {false, "syntax error"};
            const int n = std::atoi(args[0].c_str());
            // Two digits at most: "12" passes here and is then refused as a handicap, while "100"
            // is a syntax error.
            if (args[0].empty() || args[0].find_first_not_of("0123456789") != std::string::npos
                || args[0].size() > 2)
                return {false, "syntax error"};
            if (n < 2 || n > 9)
                return {false, "invalid handicap"};
            stones = fixedHandicap(n);
        } else {
            if (args.empty())
                return {false, "syntax error"};
            for (const std::string &a : args) {
                const OptionalPoint p = parsePoint(a, Size);
                if (!p)
                    return {false, "bad vertex list"};
                stones.append(*p);
            }
        }
        if (m_game.gameOver() || !m_game.history().isEmpty()
            || m_game.board().stoneCount(Black) + m_game.board().stoneCount(White) != 0)
            return {false, "board not empty"};
        if (stones.size() < 2)
            return {false, "invalid handicap"};
        // A set drops repeats, so D4 D4 gives one point against two listed.
        if (std::set<Point>(stones.begin(), stones.end()).size() != std::size_t(stones.size()))
            return {false, "repeated vertex"};
        if (!m_game.placeHandicap(stones))
            return {false, "invalid handicap"};
        std::string out;
        if (name == "fixed_handicap")
            out = vertices(std::set<Point>(stones.begin(), stones.end()));
        m_setup = {};
        // Engine:: is needed because the command's name parameter hides the function.
        for (const Point &p : stones)
            m_setup.first.push_back(Engine::name(p));
        // With White to move, two or more black stones and no white ones, setUp() takes its
        // handicap branch again on a replay.
        m_setup.toMove = White;
        return {true, out};
    }

private:
    // The count of the position as it stands, dead stones off as the
    // program's window takes them off; kept while the position stays.
    const GoCounting &counting() const
    {
        const GoBoard &b = m_game.board();
        // Komi and captures are compared as well as the stones, since they change the result on an
        // unchanged board. The reference returned is good until the next count replaces it.
        if (!m_counting || m_counting->board() != b || m_counting->komi() != m_game.komi()
            || m_counting->captures(Black) != m_game.blackCaptures()
            || m_counting->captures(White) != m_game.whiteCaptures())
            m_counting = GoCounting::proposed(m_game);
        return *m_counting;
    }

    double margin() const { return counting().margin(); }

    // The corner points on the third line, then the sides, the centre
    // for odd numbers: GTP's fixed placement.
    static QList<Point> fixedHandicap(int n)
    {
        // Points are {row, column} from the top left: {6, 2} is the third column and rank 9 - 6,
        // C3.
        const Point c3{6, 2}, g7{2, 6}, c7{2, 2}, g3{6, 6}, e5{4, 4};
        const Point c5{4, 2}, g5{4, 6}, e7{2, 4}, e3{6, 4};
        QList<Point> out{c3, g7};
        if (n >= 3)
            out.append(c7);
        if (n >= 4)
            out.append(g3);
        if (n >= 6)
            out << c5 << g5;
        if (n >= 8)
            out << e7 << e3;
        // The centre comes in for 5, 7 and 9 only. Five is the four corners and E5; six has C5 and
        // G5 instead, and seven adds E5 to those.
        if (n % 2 == 1 && n >= 5)
            out.append(e5);
        return out;
    }

    // Row by row from the top, as GNU Go lists them.
    static std::string vertices(const std::set<Point> &points)
    {
        std::string out;
        for (const Point &p : points)
            out += (out.empty() ? "" : " ") + name(p);
        return out;
    }

    // One line per group, as GNU Go answers.
    Answer statusList(const std::vector<std::string> &args) const
    {
        if (args.size() != 1)
            return {false, "syntax error"};
        const std::string which = lowered(args[0]);
        if (which != "dead" && which != "alive" && which != "seki")
            return {false, "syntax error"};
        const GoCounting &count = counting();
        const GoBoard &b = m_game.board();
        std::set<Point> listed;
        std::string out;
        for (int row = 0; row < Size; ++row) {
            for (int col = 0; col < Size; ++col) {
                const Point p{row, col};
                // A stone of a group already listed is skipped, so each group is written once,
                // when the scan meets its first stone.
                if (b.cell(p) == Empty || listed.count(p))
                    continue;
                // Alive is whatever is neither dead nor in seki, so each stone falls under one of
                // the three words.
                const bool wanted = which == "dead"   ? count.isDead(p)
                                    : which == "seki" ? count.isSeki(p)
                                                      : !count.isDead(p) && !count.isSeki(p);
                if (!wanted)
                    continue;
                const GoGroup g = b.groupAt(p);
                listed.insert(g.stones.begin(), g.stones.end());
                out += (out.empty() ? "" : "\n") + vertices(g.stones);
            }
        }
        return {true, out};
    }

    static std::string number(double v)
    {
        char buf[32];
        // %g leaves out trailing zeros: 5.5 stays "5.5" and 7.0 becomes "7".
        std::snprintf(buf, sizeof buf, "%g", v);
        return buf;
    }

    Settings m_settings;
    GoGame m_game;
    GoAI m_ai;
    GoMaster m_master;
    mutable std::optional<GoCounting> m_counting;
    std::optional<GoGame> m_beforeLet;
    Setup m_setup;
};

} // namespace

std::unique_ptr<GameAdapter> makeGoAdapter(const Settings &s)
{
    return std::make_unique<GoAdapter>(s);
}

} // namespace Melvara::Engine
