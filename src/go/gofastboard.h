// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstring>

#include "go/gogame.h"

namespace Melvara::Go {

// The search's own board: a padded one-dimensional grid with an edge ring,
// stones chained in circular lists per group, and pseudo-liberties counted
// incrementally. A group is in atari exactly when all its pseudo-liberties
// are the same point, which the sum and the sum of squares of their indices
// tell without a scan. Plain arrays only, so a copy is one memcpy and a
// playout allocates nothing.
class FastBoard
{
public:
    static constexpr int MaxStride = GoBoard::MaxSize + 2;
    static constexpr int MaxCells = MaxStride * MaxStride;
    static constexpr int Pass = 0;      // index 0 is always on the edge ring
    static constexpr int NoPoint = -1;
    static constexpr std::uint8_t Edge = 3;

    // Same position, player to move, ko, captures and pass count as the game.
    void setup(const GoGame &game);
    void setup(const GoBoard &board, int toMove, const OptionalPoint &ko, int blackCaptures,
               int whiteCaptures, int passes);

    int size() const { return m_size; }
    int stride() const { return m_stride; }
    int cells() const { return m_size * m_size; }
    int point(int row, int col) const { return (row + 1) * m_stride + col + 1; }
    int point(const Point &p) const { return point(p.row, p.col); }
    Point toPoint(int p) const { return Point{p / m_stride - 1, p % m_stride - 1}; }
    int delta(int dir) const { return m_dirs[dir]; }   // 0..3 sides, 4..7 diagonals

    std::uint8_t at(int p) const { return m_color[p]; }
    int toMove() const { return m_toMove; }
    int ko() const { return m_ko; }
    int passes() const { return m_passes; }
    bool gameOver() const { return m_passes >= 2; }
    int lastMove() const { return m_last; }
    // The move before the last one (the side to move's own).
    int previousMove() const { return m_prev; }
    int captures(int color) const { return m_captures[color]; }
    int stones(int color) const { return m_stoneCount[color]; }

    int emptyCount() const { return m_numEmpty; }
    int emptyAt(int i) const { return m_empty[i]; }

    // Groups are named by their head stone.
    int group(int p) const { return m_head[p]; }
    int groupSize(int g) const { return m_size_of[g]; }
    int nextStone(int p) const { return m_next[p]; }
    bool inAtari(int g) const
    {
        return std::int64_t(m_libSum[g]) * m_libSum[g]
               == std::int64_t(m_libs[g]) * m_libSumSq[g];
    }
    // The only liberty of a group in atari.
    int atariLiberty(int g) const { return m_libSum[g] / m_libs[g]; }
    // Distinct liberties of a group, at most `max`, written to out when given.
    int liberties(int g, int max, int *out = nullptr) const;

    // Legal for the colour (empty, not ko for the side to move, not suicide).
    bool isLegal(int p, int color) const;
    bool isLegal(int p) const { return p == Pass || isLegal(p, m_toMove); }
    // Whether a stone of the colour at p would capture anything.
    bool captures(int p, int color) const;
    // A point whose every side is the colour (or edge) and whose diagonals
    // hold at most one enemy stone (none on the edge): a real one-point eye.
    bool isEye(int p, int color) const;
    // The colour's stones surround p on every side (a possibly false eye).
    bool isEyeish(int p, int color) const;
    // Stones in the group the move would leave with a single liberty, without
    // capturing; 0 when it is not a self-atari.
    int selfAtariSize(int p, int color) const;

    // Plays for the side to move (Pass passes). The move must be legal.
    void play(int p);
    void setToMove(int color) { m_toMove = color; }

    // Whether the group of `stone`, with two liberties and its opponent to
    // move, is caught in a ladder: atari after atari until it is taken.
    // Reads on copies; the board itself is unchanged.
    bool ladderCaptures(int stone, int depth = 0) const;

    // Black's score minus White's by this game's rules: territory (regions of
    // one colour) plus captures, komi to White, every stone counted alive.
    double ruleScore(double komi) const;
    // Empty points in regions that touch both colours or none: what is
    // still open to play.
    int openPoints() const;
    // Black's area minus White's (stones plus single points surrounded by one
    // colour), for a finished playout; writes each point's owner (1 Black,
    // 2 White, 0 none) when asked.
    int areaDifference(std::uint8_t *owner = nullptr) const;

    // 3x3 neighbourhood code of p from the colour's view: two bits per
    // neighbour (0 empty, 1 own, 2 enemy, 3 edge) in the order N S W E NW NE SW SE.
    int neighbourhood(int p, int color) const
    {
        // Stone value to relative value, per colour to move.
        static constexpr std::uint8_t rel[3][4] = {{0, 1, 2, 3}, {0, 1, 2, 3}, {0, 2, 1, 3}};
        const std::uint8_t *map = rel[color == White ? 2 : 1];
        int code = 0;
        for (int d = 0; d < 8; ++d)
            code |= map[m_color[p + m_dirs[d]]] << (2 * d);
        return code;
    }

private:
    void addLib(int g, int p)
    {
        ++m_libs[g];
        m_libSum[g] += p;
        m_libSumSq[g] += p * p;
    }
    void removeLib(int g, int p)
    {
        --m_libs[g];
        m_libSum[g] -= p;
        m_libSumSq[g] -= p * p;
    }
    void removeEmpty(int p)
    {
        const int i = m_emptyPos[p];
        const int last = m_empty[--m_numEmpty];
        m_empty[i] = last;
        m_emptyPos[last] = i;
    }
    void addEmpty(int p)
    {
        m_emptyPos[p] = m_numEmpty;
        m_empty[m_numEmpty++] = p;
    }
    void merge(int a, int b);
    int removeGroup(int g);

    int m_size = 9;
    int m_stride = 11;
    int m_dirs[8] = {};
    int m_toMove = Black;
    int m_ko = NoPoint;
    int m_passes = 0;
    int m_last = NoPoint;
    int m_prev = NoPoint;
    int m_captures[3] = {};
    int m_stoneCount[3] = {};
    int m_numEmpty = 0;

    std::uint8_t m_color[MaxCells];
    std::int16_t m_head[MaxCells];
    std::int16_t m_next[MaxCells];
    std::int16_t m_size_of[MaxCells];
    std::int16_t m_libs[MaxCells];
    std::int32_t m_libSum[MaxCells];
    std::int32_t m_libSumSq[MaxCells];
    std::int16_t m_empty[MaxCells];
    std::int16_t m_emptyPos[MaxCells];
};

} // namespace Melvara::Go
