// SPDX-License-Identifier: GPL-3.0-or-later
#include "morris/morrisposition.h"

#include "morris/morrisgame.h"

namespace Melvara::Morris {

namespace {

// Fixed pseudo-random numbers, one for each piece on a point, count in hand, side flag and owed
// capture. A position's key is the XOR of those that apply, so XORing a number again takes it out.
struct Zobrist
{
    std::uint64_t point[2][PointCount];
    std::uint64_t hand[2][PiecesPerPlayer + 1];
    std::uint64_t side;
    std::uint64_t mustRemove;

    Zobrist()
    {
        std::uint64_t s = 0x6d6f727269733031ull;
        auto next = [&s] {
            // splitmix64: fixed keys, so node counts repeat from run to run
            std::uint64_t z = (s += 0x9e3779b97f4a7c15ull);
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
            return z ^ (z >> 31);
        };
        for (auto &colour : point)
            for (auto &k : colour)
                k = next();
        for (auto &colour : hand)
            for (auto &k : colour)
                k = next();
        side = next();
        mustRemove = next();
    }
};

// Built once on the first call; C++ guarantees that concurrent first calls wait for it.
const Zobrist &zobrist()
{
    static const Zobrist z;
    return z;
}

} // namespace

const MorrisMasks &morrisMasks()
{
    static const MorrisMasks masks = [] {
        MorrisMasks m{};
        for (int p = 0; p < PointCount; ++p)
            for (int n : neighbours(p))
                m.adjacent[p] |= bit(n);
        // seen[p] counts the mills already stored for point p, so its first goes to slot 0 and its
        // second to slot 1. closesMill reads both slots; one left at 0 would pass as a full mill.
        int seen[PointCount] = {};
        for (std::size_t i = 0; i < millTable.size(); ++i) {
            const Mill &mill = millTable[i];
            m.mills[i] = bit(mill[0]) | bit(mill[1]) | bit(mill[2]);
            for (int p : mill)
                m.millsThrough[p][seen[p]++] = m.mills[i];
        }
        return m;
    }();
    return masks;
}

Position Position::fromBoard(const MorrisBoard &board, int player, int whiteInHand,
                             int blackInHand)
{
    Position pos;
    for (int p = 0; p < PointCount; ++p) {
        if (board[static_cast<std::size_t>(p)] == 1)
            pos.pieces[0] |= bit(p);
        else if (board[static_cast<std::size_t>(p)] == 2)
            pos.pieces[1] |= bit(p);
    }
    pos.inHand[0] = whiteInHand;
    pos.inHand[1] = blackInHand;
    pos.side = player == 2 ? 1 : 0;
    pos.key = pos.computeKey();
    return pos;
}

Position Position::fromGame(const MorrisGame &game)
{
    Position pos = fromBoard(game.board(), game.currentPlayer(), game.piecesToPlace(1),
                             game.piecesToPlace(2));
    pos.mustRemove = game.mustRemove();
    // Computed again because fromBoard made its key before mustRemove was set.
    pos.key = pos.computeKey();
    return pos;
}

// Builds the key from nothing; play must reach the same value through its single changes.
std::uint64_t Position::computeKey() const
{
    const Zobrist &z = zobrist();
    std::uint64_t k = 0;
    for (int s = 0; s < 2; ++s) {
        for (Mask m = pieces[s]; m; m &= m - 1)
            k ^= z.point[s][lowest(m)];
        k ^= z.hand[s][inHand[s]];
    }
    if (side)
        k ^= z.side;
    if (mustRemove)
        k ^= z.mustRemove;
    return k;
}

// Looks only at the board, so callers first make sure the hand is empty. Exactly three pieces may
// fly to any free point.
bool Position::canMove(int s) const
{
    const Mask free = empty();
    const int n = count(s);
    if (n == 3)
        return free != 0;
    const MorrisMasks &mm = morrisMasks();
    for (Mask m = pieces[s]; m; m &= m - 1) {
        if (mm.adjacent[lowest(m)] & free)
            return true;
    }
    return false;
}

// Pieces outside a mill go first; if every piece is in one, all may be taken. With pieces on 0, 1,
// 2 and 9, where 0-1-2 is a mill, only 9 is returned; without 9, all three are.
Mask Position::removable(int s) const
{
    const MorrisMasks &mm = morrisMasks();
    Mask inMill = 0;
    for (Mask mill : mm.mills) {
        if ((pieces[s] & mill) == mill)
            inMill |= mill;
    }
    const Mask free = pieces[s] & ~inMill;
    return free ? free : pieces[s];
}

bool Position::closesMill(int s, int from, int to) const
{
    Mask own = pieces[s];
    // The piece has left its old point: with pieces on 2 and 4, sliding 2 to 3 must not count
    // 2-3-4 as closed.
    if (from >= 0)
        own &= ~bit(from);
    own |= bit(to);
    const MorrisMasks &mm = morrisMasks();
    const Mask a = mm.millsThrough[to][0];
    const Mask b = mm.millsThrough[to][1];
    return (own & a) == a || (own & b) == b;
}

// Lists whole turns: a mill yields one entry per removable piece, or a plain turn when the
// opponent has nothing on the board, as in MorrisGame::finishTurn. An owed capture comes before
// everything else.
void Position::generate(TurnList &list) const
{
    list.size = 0;
    const int opp = side ^ 1;
    const Mask free = empty();
    auto pushWithCaptures = [&](int from, int to) {
        Turn t;
        t.from = std::int8_t(from);
        t.to = std::int8_t(to);
        if (pieces[opp] && closesMill(side, from, to)) {
            for (Mask c = removable(opp); c; c &= c - 1) {
                t.capture = std::int8_t(lowest(c));
                list.push(t);
            }
        } else {
            list.push(t);
        }
    };
    if (mustRemove) {
        for (Mask c = removable(opp); c; c &= c - 1) {
            Turn t;
            t.capture = std::int8_t(lowest(c));
            list.push(t);
        }
        return;
    }
    if (inHand[side] > 0) {
        for (Mask e = free; e; e &= e - 1)
            pushWithCaptures(-1, lowest(e));
        return;
    }
    const bool flying = count(side) == 3;
    const MorrisMasks &mm = morrisMasks();
    for (Mask m = pieces[side]; m; m &= m - 1) {
        const int from = lowest(m);
        for (Mask d = flying ? free : (mm.adjacent[from] & free); d; d &= d - 1)
            pushWithCaptures(from, lowest(d));
    }
}

// Changes this position in place without checking that the turn is legal, keeps the key in step
// and tells how the turn ended for the mover. Draws are not judged here.
Outcome Position::play(Turn t)
{
    const Zobrist &z = zobrist();
    const int mover = side;
    const int opp = side ^ 1;
    if (t.to >= 0) {
        if (t.from >= 0) {
            pieces[mover] &= ~bit(t.from);
            key ^= z.point[mover][t.from];
        } else {
            // The number for the old count goes out and the one for the new count comes in, say 9
            // and then 8.
            key ^= z.hand[mover][inHand[mover]];
            --inHand[mover];
            key ^= z.hand[mover][inHand[mover]];
        }
        pieces[mover] |= bit(t.to);
        key ^= z.point[mover][t.to];
    }
    if (mustRemove) {
        mustRemove = false;
        key ^= z.mustRemove;
    }
    const bool captured = t.capture >= 0;
    if (captured) {
        pieces[opp] &= ~bit(t.capture);
        key ^= z.point[opp][t.capture];
    }
    side = opp;
    key ^= z.side;

    // The referee's end tests, in its order: after a capture it first asks
    // about the victim's count and the capturer's own mobility, then (as after
    // any turn) about the mover's count and the next player's mobility.
    if (captured) {
        if (inHand[opp] == 0 && count(opp) < 3)
            return Outcome::MoverWins;
        // Asked after the captured piece is gone, since the point it leaves may be the mover's
        // only way out.
        if (inHand[mover] == 0 && !canMove(mover))
            return Outcome::MoverLoses;
    }
    if (inHand[mover] == 0 && count(mover) < 3)
        return Outcome::MoverLoses;
    if (inHand[opp] == 0 && !canMove(opp))
        return Outcome::MoverWins;
    return Outcome::None;
}

} // namespace Melvara::Morris
