// SPDX-License-Identifier: GPL-3.0-or-later
#include "go/gopolicy.h"

#include <array>

namespace Melvara::Go {

namespace Shape {

namespace {

// Cell values of a neighbourhood, from the mover's view.
constexpr int E = 0, M = 1, T = 2, X = 3;

// The shapes, on a 3x3 grid g[row][col] whose centre is the move.
std::uint8_t judge(const int g[3][3])
{
    const int n = g[0][1], w = g[1][0], nw = g[0][0];
    std::uint8_t flags = 0;
    // Cut two enemy stones that only touch diagonally.
    if (n == T && w == T && (nw == E || nw == M))
        flags |= Good;
    // Connect where the enemy already stands on the diagonal.
    if (n == M && w == M && nw == T)
        flags |= Good;
    // Hane: bend around an enemy stone from one of ours beside it.
    if (n == T && nw == M && w == E && g[1][2] != T)
        flags |= Good;
    // Empty triangle with no enemy in sight.
    if (n == M && w == M && nw == E) {
        bool enemy = false;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                enemy = enemy || g[r][c] == T;
        if (!enemy)
            flags |= Bad;
    }
    return flags;
}

std::array<std::uint8_t, 65536> build()
{
    // Neighbour order of the code: N S W E NW NE SW SE.
    static const int cell[8][2] = {{0, 1}, {2, 1}, {1, 0}, {1, 2}, {0, 0}, {0, 2}, {2, 0}, {2, 2}};
    std::array<std::uint8_t, 65536> table{};
    for (int code = 0; code < 65536; ++code) {
        int g[3][3] = {};
        for (int i = 0; i < 8; ++i)
            g[cell[i][0]][cell[i][1]] = (code >> (2 * i)) & 3;
        std::uint8_t flags = 0;
        for (int s = 0; s < 8; ++s) {
            int t[3][3];
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 3; ++c) {
                    int rr = (s & 1) ? c : r;
                    int cc = (s & 1) ? r : c;
                    if (s & 2)
                        rr = 2 - rr;
                    if (s & 4)
                        cc = 2 - cc;
                    t[r][c] = g[rr][cc];
                }
            }
            flags |= judge(t);
        }
        // A good shape wins over a bad one seen through another symmetry.
        if (flags & Good)
            flags = Good;
        table[code] = flags;
    }
    return table;
}

} // namespace

std::uint8_t of(int code)
{
    static const std::array<std::uint8_t, 65536> table = build();
    return table[code & 0xFFFF];
}

} // namespace Shape

int Playout::urgent(const FastBoard &b, int *out)
{
    const int color = b.toMove();
    const int last = b.lastMove();
    int count = 0;
    auto add = [&](int p) {
        for (int i = 0; i < count; ++i)
            if (out[i] == p)
                return;
        out[count++] = p;
    };
    if (last <= 0 || b.at(last) != 3 - color)
        return 0;
    // Take the stone just played when it stands in atari.
    const int lg = b.group(last);
    if (b.inAtari(lg)) {
        const int lib = b.atariLiberty(lg);
        if (b.isLegal(lib, color))
            add(lib);
    }
    // Save own groups the last move put in atari: capture a neighbour in
    // atari, or extend when that gives at least two liberties.
    int seen[4];
    int numSeen = 0;
    for (int d = 0; d < 4; ++d) {
        const int n = last + b.delta(d);
        if (b.at(n) != color)
            continue;
        const int g = b.group(n);
        bool dup = false;
        for (int i = 0; i < numSeen; ++i)
            dup = dup || seen[i] == g;
        if (dup || !b.inAtari(g))
            continue;
        seen[numSeen++] = g;
        int s = g;
        int steps = 0;
        do {
            for (int e = 0; e < 4; ++e) {
                const int m = s + b.delta(e);
                if (b.at(m) == 3 - color && b.inAtari(b.group(m))) {
                    const int lib = b.atariLiberty(b.group(m));
                    if (b.isLegal(lib, color) && count < 16)
                        add(lib);
                }
            }
            s = b.nextStone(s);
        } while (s != g && ++steps < 64);
        const int lib = b.atariLiberty(g);
        if (b.isLegal(lib, color) && b.selfAtariSize(lib, color) == 0 && count < 16)
            add(lib);
    }
    return count;
}

namespace {

// A self-atari of two or three stones wedged between enemy stones is how a
// nakade is killed; elsewhere such a move only throws stones away.
bool killingShape(const FastBoard &b, int p, int color)
{
    int empty = 0;
    int enemy = 0;
    for (int d = 0; d < 4; ++d) {
        const int v = b.at(p + b.delta(d));
        empty += v == Empty;
        enemy += v == 3 - color;
    }
    return empty <= 1 && enemy >= 2;
}

} // namespace

int Playout::randomMove(const FastBoard &b)
{
    const int color = b.toMove();
    const int n = b.emptyCount();
    if (n == 0)
        return FastBoard::Pass;
    const int start = m_rng.below(n);
    for (int i = 0; i < n; ++i) {
        int k = start + i;
        if (k >= n)
            k -= n;
        const int p = b.emptyAt(k);
        if (!b.isLegal(p, color) || b.isEye(p, color))
            continue;
        const int selfAtari = b.selfAtariSize(p, color);
        if (selfAtari >= 2 && !(selfAtari <= 3 && killingShape(b, p, color)))
            continue;
        return p;
    }
    return FastBoard::Pass;
}

int Playout::choose(const FastBoard &b)
{
    int cand[16];
    int count = urgent(b, cand);
    if (count > 0)
        return cand[m_rng.below(count)];

    const int last = b.lastMove();
    const int color = b.toMove();
    if (last > 0 && (m_rng.next() & 7) != 0) {
        for (int d = 0; d < 8; ++d) {
            const int p = last + b.delta(d);
            if (b.at(p) != Empty)
                continue;
            if (!(Shape::of(b.neighbourhood(p, color)) & Shape::Good))
                continue;
            if (!b.isLegal(p, color) || b.isEye(p, color) || b.selfAtariSize(p, color) > 0)
                continue;
            cand[count++] = p;
        }
        if (count > 0)
            return cand[m_rng.below(count)];
    }
    return randomMove(b);
}

int Playout::run(FastBoard &b, std::int16_t *moves, int &count, int maxCount)
{
    int played = 0;
    const int cap = 3 * b.cells();
    while (!b.gameOver() && played < cap && count < maxCount) {
        const int p = choose(b);
        moves[count++] = std::int16_t(p);
        b.play(p);
        ++played;
    }
    return played;
}

} // namespace Melvara::Go
