// SPDX-License-Identifier: GPL-3.0-or-later
// Go: GTP vertices A1..J9 without I, A1 at the bottom left; pass.
#include "engine/adapters.h"

#include <cmath>
#include <cstdio>

#include "go/goai.h"
#include "go/gogame.h"
#include "go/gomaster.h"

namespace Melvara::Engine {

namespace {

using namespace Melvara::Go;

constexpr int Size = 9;
constexpr char Letters[] = "ABCDEFGHJ";

std::string name(const Point &p)
{
    return std::string(1, Letters[p.col]) + std::to_string(Size - p.row);
}

class GoAdapter : public GameAdapter
{
public:
    explicit GoAdapter(const Settings &s)
        : m_settings(s)
    {
        if (s.seeded)
            m_ai.reseed(static_cast<std::uint32_t>(s.limits.seed));
        reset();
    }

    std::string gameName() const override { return "Go"; }
    int boardSize() const override { return Size; }
    void reset() override { m_game.reset(0, aiLevel(m_settings), Size); }
    int toMove() const override { return m_game.gameOver() ? NoColour : m_game.currentPlayer(); }

    int outcome() const override
    {
        if (!m_game.gameOver())
            return Running;
        const double d = margin();
        return d > 0 ? BlackWins : d < 0 ? WhiteWins : Drawn;
    }

    std::vector<std::string> legalMoves() const override
    {
        std::vector<std::string> out;
        if (m_game.gameOver())
            return out;
        for (int row = Size - 1; row >= 0; --row)
            for (int col = 0; col < Size; ++col)
                if (m_game.isLegalMove(Point{row, col}))
                    out.push_back(name(Point{row, col}));
        out.push_back("pass");
        return out;
    }

    std::string play(const std::string &move) override
    {
        if (m_game.gameOver())
            return "game is over";
        const std::string m = lowered(move);
        if (m == "pass") {
            m_game.pass();
            return {};
        }
        OptionalPoint p = parse(m);
        if (!p)
            return "syntax error";
        if (!m_game.playMove(*p))
            return "illegal move";
        return {};
    }

    std::string choose() override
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
        return p ? name(*p) : "pass";
    }

    bool undo() override { return m_game.undo(); }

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
               + std::to_string(m_game.whiteCaptures()) + "; komi " + number(m_komi);
        return out;
    }

    std::string score() const override
    {
        const double d = margin();
        if (d == 0)
            return "0";
        return (d > 0 ? "B+" : "W+") + number(std::fabs(d));
    }

    bool hasKomi() const override { return true; }
    void setKomi(double komi) override { m_komi = komi; }

private:
    static OptionalPoint parse(const std::string &m)
    {
        if (m.size() < 2 || m.size() > 3)
            return std::nullopt;
        const std::string letters = "abcdefghj";
        const auto col = letters.find(m[0]);
        if (col == std::string::npos)
            return std::nullopt;
        int rank = 0;
        for (std::size_t i = 1; i < m.size(); ++i) {
            if (m[i] < '0' || m[i] > '9')
                return std::nullopt;
            rank = rank * 10 + (m[i] - '0');
        }
        if (rank < 1 || rank > Size)
            return std::nullopt;
        return Point{Size - rank, int(col)};
    }

    // Black's area count minus White's, with this session's komi.
    double margin() const
    {
        return m_game.blackScore() - (m_game.whiteScore() - m_game.komi() + m_komi);
    }

    static std::string number(double v)
    {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", v);
        return buf;
    }

    Settings m_settings;
    GoGame m_game;
    GoAI m_ai;
    GoMaster m_master;
    double m_komi = GoGame::Komi;
};

} // namespace

std::unique_ptr<GameAdapter> makeGoAdapter(const Settings &s)
{
    return std::make_unique<GoAdapter>(s);
}

} // namespace Melvara::Engine
