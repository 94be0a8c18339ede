// SPDX-License-Identifier: GPL-3.0-or-later
#include "dotsandboxes/dotsandboxeschains.h"

namespace Melvara::DotsAndBoxes::Chains {

using namespace Fast;

namespace {

int ctz(Lines m)
{
    return __builtin_ctzll(m);
}

int across(int line, int box)
{
    const auto &b = lineBoxes()[line];
    return b[0] == box ? b[1] : b[0];
}

// The free side of `box` other than `line` (the box has two free sides).
int otherSide(Lines drawn, int box, int line)
{
    return ctz(tables().boxLines[box] & ~drawn & ~(Lines(1) << line));
}

struct Symmetries
{
    std::array<std::array<std::int8_t, LineCount>, SymmetryCount> map{};
    std::array<std::array<std::int8_t, LineCount>, SymmetryCount> unmap{};
    // Images of each byte of the line word, for a fast whole-word map.
    std::array<std::array<std::array<Lines, 256>, 5>, SymmetryCount> bytes{};
};

const Symmetries &symmetries()
{
    static const Symmetries t = [] {
        Symmetries t;
        const int n = BoxCount; // dots run 0..n
        auto dot = [n](int s, int x, int y, int &ox, int &oy) {
            if (s & 1)
                x = n - x;
            if (s & 2)
                y = n - y;
            if (s & 4)
                std::swap(x, y);
            ox = x;
            oy = y;
        };
        for (int s = 0; s < SymmetryCount; ++s) {
            for (int line = 0; line < LineCount; ++line) {
                const Edge e = edgeOf(line);
                const int x1 = e.col, y1 = e.row;
                const int x2 = e.orientation == Horizontal ? x1 + 1 : x1;
                const int y2 = e.orientation == Horizontal ? y1 : y1 + 1;
                int a, b, c, d;
                dot(s, x1, y1, a, b);
                dot(s, x2, y2, c, d);
                const int image = b == d ? lineIndex(Horizontal, b, std::min(a, c))
                                         : lineIndex(Vertical, std::min(b, d), a);
                t.map[s][line] = std::int8_t(image);
                t.unmap[s][image] = std::int8_t(line);
            }
            for (int k = 0; k < 5; ++k)
                for (int v = 0; v < 256; ++v) {
                    Lines m = 0;
                    for (int bit = 0; bit < 8; ++bit)
                        if (v >> bit & 1)
                            m |= Lines(1) << t.map[s][k * 8 + bit];
                    t.bytes[s][k][v] = m;
                }
        }
        return t;
    }();
    return t;
}

} // namespace

const std::array<std::array<int, 2>, LineCount> &lineBoxes()
{
    static const auto t = [] {
        std::array<std::array<int, 2>, LineCount> t;
        for (auto &b : t)
            b = {-1, -1};
        for (int box = 0; box < BoxTotal; ++box)
            for (Lines m = tables().boxLines[box]; m; m &= m - 1) {
                auto &b = t[ctz(m)];
                (b[0] < 0 ? b[0] : b[1]) = box;
            }
        return t;
    }();
    return t;
}

Sides sidesOf(Lines drawn)
{
    Sides s;
    const Tables &t = tables();
    for (int b = 0; b < BoxTotal; ++b) {
        s.left[b] = std::uint8_t(popcount(t.boxLines[b] & ~drawn));
        s.open += s.left[b] != 0;
    }
    return s;
}

int boxesClosedBy(Lines drawn, int line)
{
    int n = 0;
    for (int box : lineBoxes()[line])
        if (box >= 0 && popcount(tables().boxLines[box] & ~drawn) == 1)
            ++n;
    return n;
}

Lines closingLines(Lines drawn, const Sides &s)
{
    Lines m = 0;
    for (int b = 0; b < BoxTotal; ++b)
        if (s.left[b] == 1)
            m |= tables().boxLines[b] & ~drawn;
    return m;
}

Lines thirdSideLines(Lines drawn, const Sides &s)
{
    Lines m = 0;
    for (int b = 0; b < BoxTotal; ++b)
        if (s.left[b] == 2)
            m |= tables().boxLines[b] & ~drawn;
    return m;
}

int captureLines(Lines drawn, const Sides &s, int lines[2])
{
    // A box whose taking gives no other box a third side is taken at once:
    // nothing is lost by it. Otherwise every takeable box ends a chain. Taking
    // is right unless what is left of the chain is two boxes, or four of an
    // opened loop: then handing them over (drawing the line that leaves them
    // to be taken with one line each) may keep control, so both are tried.
    int takeable = 0;
    int first = -1;
    int declineBox = -1, declineLine = -1, declinePartner = -1;
    for (int a = 0; a < BoxTotal; ++a) {
        if (s.left[a] != 1)
            continue;
        const int l = ctz(tables().boxLines[a] & ~drawn);
        const int b = across(l, a);
        if (b < 0 || s.left[b] != 2) {
            lines[0] = l;
            return 1;
        }
        ++takeable;
        if (first < 0)
            first = l;
        const int m = otherSide(drawn, b, l);
        const int c = across(m, b);
        int decline = -1, partner = -1;
        if (c < 0 || s.left[c] >= 3) {
            decline = m; // a - b - end: the last two of a chain
        } else if (s.left[c] == 2) {
            const int d = across(otherSide(drawn, c, m), c);
            if (d >= 0 && s.left[d] == 1) {
                decline = m; // a - b - c - d with d takeable: the last four of a loop
                partner = d;
            }
        }
        if (decline < 0) {
            // Part of a longer run: take the box, the choice comes later.
            lines[0] = l;
            return 1;
        }
        if (declineBox < 0) {
            declineBox = a;
            declineLine = decline;
            declinePartner = partner;
            lines[0] = l;
        }
    }
    if (takeable == 0)
        return 0;
    // Two runs open at once: take one first, the other can be declined later.
    if (takeable == 1 || (takeable == 2 && declinePartner >= 0)) {
        lines[1] = declineLine;
        return 2;
    }
    lines[0] = first;
    return 1;
}

Runs runsOf(Lines drawn, const Sides &s)
{
    Runs r;
    const auto &lb = lineBoxes();
    unsigned seen = 0;
    for (int start = 0; start < BoxTotal; ++start) {
        if (s.left[start] != 2 || (seen >> start & 1))
            continue;
        seen |= 1u << start;
        int length = 1;
        int ends = 0;
        for (Lines m = tables().boxLines[start] & ~drawn; m; m &= m - 1) {
            int line = ctz(m);
            int at = start;
            for (;;) {
                const auto &b = lb[line];
                const int next = b[0] == at ? b[1] : b[0];
                if (next < 0 || s.left[next] != 2) {
                    ++ends;
                    break;
                }
                if (seen >> next & 1)
                    break;
                seen |= 1u << next;
                ++length;
                line = otherSide(drawn, next, line);
                at = next;
            }
        }
        if (ends == 0) {
            ++r.loops;
            r.longBoxes += length;
        } else if (length >= 3) {
            ++r.longChains;
            r.longBoxes += length;
        } else {
            ++r.shortChains;
        }
        if (ends && (length & 1))
            ++r.oddChains;
    }
    return r;
}

int mapLine(int symmetry, int line)
{
    return symmetries().map[symmetry][line];
}

int unmapLine(int symmetry, int line)
{
    return symmetries().unmap[symmetry][line];
}

Lines canonical(Lines drawn, int &symmetry)
{
    const Symmetries &t = symmetries();
    Lines best = drawn;
    symmetry = 0;
    for (int s = 1; s < SymmetryCount; ++s) {
        const auto &b = t.bytes[s];
        const Lines m = b[0][drawn & 255] | b[1][drawn >> 8 & 255] | b[2][drawn >> 16 & 255]
                        | b[3][drawn >> 24 & 255] | b[4][drawn >> 32 & 255];
        if (m < best) {
            best = m;
            symmetry = s;
        }
    }
    return best;
}

} // namespace Melvara::DotsAndBoxes::Chains
