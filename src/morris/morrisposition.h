// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Master search's own position: one 24-bit mask per colour, pieces in
// hand, the side to move and an incremental Zobrist key. A move of the search
// is a whole turn (placement or slide or flight, plus the capture it earns),
// so a node never stands between a mill and its capture. MorrisGame stays the
// referee: the tests hold this generator to its move lists.

#include <cstdint>

#include "morris/morrisboard.h"

namespace Melvara::Morris {

class MorrisGame;

using Mask = std::uint32_t;
constexpr Mask AllPoints = (1u << PointCount) - 1;

inline Mask bit(int point) { return Mask(1) << point; }
// Bit tricks rather than the builtin: without -mpopcnt it is a library call.
inline int popCount(Mask m)
{
    m = m - ((m >> 1) & 0x55555555u);
    m = (m & 0x33333333u) + ((m >> 2) & 0x33333333u);
    return int((((m + (m >> 4)) & 0x0f0f0f0fu) * 0x01010101u) >> 24);
}
inline int lowest(Mask m) { return __builtin_ctz(m); }

struct MorrisMasks
{
    Mask adjacent[PointCount];
    Mask mills[16];
    Mask millsThrough[PointCount][2]; // every point lies on exactly two mills
};
const MorrisMasks &morrisMasks();

// One turn, packed small for the tables; -1 where MorrisTurn has -1.
struct Turn
{
    std::int8_t from = -1;
    std::int8_t to = -1;
    std::int8_t capture = -1;

    std::uint16_t pack() const
    {
        return std::uint16_t((from + 1) | ((to + 1) << 5) | ((capture + 1) << 10));
    }
    static Turn unpack(std::uint16_t v)
    {
        Turn t;
        t.from = std::int8_t((v & 31) - 1);
        t.to = std::int8_t(((v >> 5) & 31) - 1);
        t.capture = std::int8_t(((v >> 10) & 31) - 1);
        return t;
    }
    bool operator==(const Turn &o) const
    {
        return from == o.from && to == o.to && capture == o.capture;
    }
};

// Enough for the widest turn list (a flight or slide closing a mill,
// times nine capturable pieces).
constexpr int MaxTurns = 512;

struct TurnList
{
    Turn turns[MaxTurns];
    int size = 0;
    void push(Turn t) { turns[size++] = t; }
};

// What the referee decides right after a turn, from the mover's view.
enum class Outcome { None, MoverWins, MoverLoses };

struct Position
{
    Mask pieces[2] = {0, 0}; // [0] White, [1] Black
    int inHand[2] = {PiecesPerPlayer, PiecesPerPlayer};
    int side = 0;            // 0 White, 1 Black to move
    bool mustRemove = false; // only at a root taken from a game awaiting its capture
    std::uint64_t key = 0;

    static Position fromGame(const MorrisGame &game);
    static Position fromBoard(const MorrisBoard &board, int player, int whiteInHand,
                              int blackInHand);

    Mask empty() const { return AllPoints & ~(pieces[0] | pieces[1]); }
    int count(int s) const { return popCount(pieces[s]); }
    bool flies(int s) const { return inHand[s] == 0 && count(s) == 3; }
    // Whether `s` has a slide or flight (not asking about pieces in hand).
    bool canMove(int s) const;
    // The pieces of `s` the opponent may take: those outside complete mills,
    // or all when every one stands in a mill.
    Mask removable(int s) const;
    // Whether the piece of `s` arriving on `to` (from `from`, -1 from the
    // hand) completes a mill through `to`.
    bool closesMill(int s, int from, int to) const;

    void generate(TurnList &list) const;
    // Plays a turn the generator gave and applies the referee's end tests.
    Outcome play(Turn t);

    std::uint64_t computeKey() const;
};

} // namespace Melvara::Morris
