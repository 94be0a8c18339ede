// SPDX-License-Identifier: GPL-3.0-or-later
#include "morris/morrisendgame.h"

#include <vector>

namespace Melvara::Morris::Endgame {

namespace {

constexpr int Choose2[PointCount] = {0, 0, 1, 3, 6, 10, 15, 21, 28, 36, 45, 55,
                                     66, 78, 91, 105, 120, 136, 153, 171, 190, 210, 231, 253};
constexpr int choose3(int n) { return n * (n - 1) * (n - 2) / 6; }

// Rank of three points a < b < c in the combinatorial number system, so the
// triples of 0..20 come first and fill 0..1329.
inline int rank3(int a, int b, int c) { return choose3(c) + Choose2[b] + a; }

inline int rankOf(Mask m)
{
    const int a = lowest(m);
    m &= m - 1;
    const int b = lowest(m);
    m &= m - 1;
    return rank3(a, b, lowest(m));
}

struct Triples
{
    static constexpr int Count = choose3(PointCount);
    Mask byRank[Count];
    Triples()
    {
        for (int c = 2; c < PointCount; ++c)
            for (int b = 1; b < c; ++b)
                for (int a = 0; a < b; ++a)
                    byRank[rank3(a, b, c)] = bit(a) | bit(b) | bit(c);
    }
};

const Triples &triples()
{
    static const Triples t;
    return t;
}

// Whether the side to move, three pieces flying, can close a mill: two on a
// line with the third point empty (the third piece flies in).
bool closesAtOnce(Mask own, Mask other)
{
    for (Mask mill : morrisMasks().mills) {
        if (popCount(own & mill) == 2 && !(other & mill))
            return true;
    }
    return false;
}

// Whether every flight of the side to move leads to a position the opponent
// has already won.
bool everyReplyLoses(const std::vector<std::uint8_t> &plies, Mask own, Mask other)
{
    const int otherRank = rankOf(other) * Triples::Count;
    const Mask free = AllPoints & ~(own | other);
    for (Mask as = own; as; as &= as - 1) {
        const Mask rest = own & ~bit(lowest(as));
        for (Mask es = free; es; es &= es - 1) {
            const int v = plies[static_cast<std::size_t>(otherRank + rankOf(rest | bit(lowest(es))))];
            if (v % 2 == 0)
                return false;
        }
    }
    return true;
}

std::vector<std::uint8_t> solve()
{
    std::vector<std::uint8_t> plies(PositionCount, 0);
    std::vector<int> open;
    open.reserve(PositionCount / 2);
    for (int i = 0; i < PositionCount; ++i) {
        Mask own, other;
        positionAt(i, own, other);
        if (own & other)
            continue;
        if (closesAtOnce(own, other))
            plies[static_cast<std::size_t>(i)] = 1;
        else
            open.push_back(i);
    }
    // Two plies per round: the open positions whose every reply is already
    // won for the opponent are lost; every position that can fly into one of
    // them is won. A round that finds no loss finds nothing more, and the
    // positions still open are draws.
    std::vector<int> lost;
    for (int d = 1; d + 2 < 256; d += 2) {
        lost.clear();
        std::size_t kept = 0;
        for (int y : open) {
            if (plies[static_cast<std::size_t>(y)])
                continue;
            Mask own, other;
            positionAt(y, own, other);
            if (everyReplyLoses(plies, own, other))
                lost.push_back(y);
            else
                open[kept++] = y;
        }
        open.resize(kept);
        if (lost.empty())
            break;
        for (int x : lost)
            plies[static_cast<std::size_t>(x)] = std::uint8_t(d + 1);
        for (int x : lost) {
            Mask own, other;
            positionAt(x, own, other);
            const int ownRank = rankOf(own);
            const Mask free = AllPoints & ~(own | other);
            // The opponent came from some now empty point to one of its pieces.
            for (Mask bs = other; bs; bs &= bs - 1) {
                const Mask rest = other & ~bit(lowest(bs));
                for (Mask es = free; es; es &= es - 1) {
                    const std::size_t y = std::size_t(rankOf(rest | bit(lowest(es))) * Triples::Count + ownRank);
                    if (!plies[y])
                        plies[y] = std::uint8_t(d + 2);
                }
            }
        }
    }
    return plies;
}

const std::vector<std::uint8_t> &table()
{
    static const std::vector<std::uint8_t> t = solve();
    return t;
}

} // namespace

bool covers(const Position &pos)
{
    return !pos.mustRemove && pos.inHand[0] == 0 && pos.inHand[1] == 0 && pos.count(0) == 3
        && pos.count(1) == 3;
}

int indexOf(Mask own, Mask other)
{
    return rankOf(own) * Triples::Count + rankOf(other);
}

void positionAt(int index, Mask &own, Mask &other)
{
    const Triples &t = triples();
    own = t.byRank[index / Triples::Count];
    other = t.byRank[index % Triples::Count];
}

Value probe(Mask own, Mask other)
{
    return Value{table()[static_cast<std::size_t>(indexOf(own, other))]};
}

} // namespace Melvara::Morris::Endgame
