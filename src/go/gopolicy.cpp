// SPDX-License-Identifier: GPL-3.0-or-later
#include "go/gopolicy.h"

#include <array>
#include <utility>

namespace Melvara::Go {

namespace Shape {

namespace {

// Cell values of a neighbourhood, from the mover's view.
constexpr int E = 0, M = 1, T = 2;

// Empty triangle with no enemy in sight, on a 3x3 grid g[row][col] whose
// centre is the move.
bool emptyTriangle(const int g[3][3])
{
    if (!(g[0][1] == M && g[1][0] == M && g[0][0] == E))
        return false;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (g[r][c] == T)
                return false;
    return true;
}

// The urgent local shapes of Monte Carlo Go (hane, cuts, blocks on the
// side), read row by row with the move in the centre. X and O are the two
// colours either way round; x is anything but X on the board, o anything but
// O; # the edge; ? anything.
const char *const GoodShapes[] = {
    "XOX" "..." "???",   // hane that encloses
    "XO." "..." "?.?",   // hane, bend
    "XO?" "X.." "x.?",   // hane that leaves no cut
    "XO?" "..." "o.O",   // thin hane
    ".O." "X.." "...",   // attach across a diagonal
    "XO?" "O.x" "?x?",   // cut nobody protects
    "XO?" "O.X" "???",   // cut after a peep
    "?X?" "O.O" "ooo",   // push between two stones
    "OX?" "o.O" "???",   // cut a knight's move
    "X.?" "O.?" "###",   // chase along the edge
    "OX?" "X.O" "###",   // block a cut on the edge
    "?X?" "x.O" "###",   // block a connection on the edge
    "?XO" "x.x" "###",   // descend to the edge
    "?OX" "X.O" "###",   // cut on the edge
};

// Values a pattern cell allows (bit v for cell value v: 0 empty, 1 own,
// 2 enemy, 3 edge), with X standing for `x` (own or enemy).
int allowed(char ch, int x)
{
    const int o = 3 - x;
    switch (ch) {
    case '.': return 1 << E;
    case 'X': return 1 << x;
    case 'O': return 1 << o;
    case 'x': return (1 << E) | (1 << o);
    case 'o': return (1 << E) | (1 << x);
    case '#': return 1 << 3;
    default: return 15;
    }
}

// Marks every code whose cells (in code order, from index i on) fit the
// allowed values.
void markCodes(std::array<std::uint8_t, 65536> &table, const int *allow, int i, int code)
{
    if (i == 8) {
        table[std::size_t(code)] = Good;
        return;
    }
    for (int v = 0; v < 4; ++v)
        if (allow[i] & (1 << v))
            markCodes(table, allow, i + 1, code | (v << (2 * i)));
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
        bool bad = false;
        for (int s = 0; s < 8 && !bad; ++s) {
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
            bad = emptyTriangle(t);
        }
        table[std::size_t(code)] = bad ? Bad : 0;
    }
    // A good shape wins over a bad one seen through another symmetry.
    for (const char *shape : GoodShapes) {
        for (int s = 0; s < 8; ++s) {
            for (int x = M; x <= T; ++x) {
                int allow[8];
                for (int i = 0; i < 8; ++i) {
                    int r = cell[i][0];
                    int c = cell[i][1];
                    if (s & 1)
                        std::swap(r, c);
                    if (s & 2)
                        r = 2 - r;
                    if (s & 4)
                        c = 2 - c;
                    allow[i] = allowed(shape[r * 3 + c], x);
                }
                markCodes(table, allow, 0, 0);
            }
        }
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

bool Playout::runsIntoLadder(const FastBoard &b, int escape)
{
    FastBoard &after = m_scratch;
    after = b;
    after.play(escape);
    return after.liberties(after.group(escape), 3) == 2 && after.ladderCaptures(escape);
}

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
    // Take what our own last move left in atari when the answer ignored it.
    const int prev = b.previousMove();
    if (prev > 0 && b.at(prev) == color) {
        for (int d = 0; d < 4; ++d) {
            const int n = prev + b.delta(d);
            if (b.at(n) != 3 - color || !b.inAtari(b.group(n)))
                continue;
            const int lib = b.atariLiberty(b.group(n));
            if (b.isLegal(lib, color) && count < 16)
                add(lib);
        }
    }
    if (last <= 0 || b.at(last) != 3 - color)
        return count;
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
        if (b.isLegal(lib, color) && b.selfAtariSize(lib, color) == 0 && count < 16
            && !runsIntoLadder(b, lib))
            add(lib);
    }
    return count;
}

namespace {

// Whether a stone at p joins one of the colour's groups in atari.
bool extendsFromAtari(const FastBoard &b, int p, int color)
{
    for (int d = 0; d < 4; ++d) {
        const int n = p + b.delta(d);
        if (b.at(n) == color && b.inAtari(b.group(n)))
            return true;
    }
    return false;
}

// A self-atari of one to three stones wedged between enemy stones is a
// throw-in or how a nakade is killed; elsewhere such a move only throws
// stones away.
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
        if (selfAtari >= 1 && !(selfAtari <= 3 && killingShape(b, p, color)))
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
            if (extendsFromAtari(b, p, color) && runsIntoLadder(b, p))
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
