// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "reversi/reversiboard.h"

// The board for the Master search: two 64-bit words, the discs of the side
// to move and those of its opponent (bit r * 8 + c is row r, column c, as in
// reversibits.h). A move is a few shifts; the search never touches the
// square-by-square board.
namespace Melvara::Reversi::Fast {

using Mask = std::uint64_t;

inline int count(Mask m)
{
    return __builtin_popcountll(m);
}

// Squares where the side owning `own` may play.
Mask moves(Mask own, Mask other);
// Discs of `other` turned by a disc of `own` on `square`; 0 when none.
Mask flips(Mask own, Mask other, int square);

struct Board
{
    Mask own = 0;   // the side to move
    Mask other = 0; // its opponent

    static Board fromBoard(const ReversiBoard &board, int player);

    Mask empty() const { return ~(own | other); }
    int empties() const { return count(empty()); }
    Mask legal() const { return moves(own, other); }
    // The position after the side to move plays `square`, whose `flipped`
    // discs are the flips() of that move; the opponent is then to move.
    Board after(int square, Mask flipped) const
    {
        return Board{other ^ flipped, own ^ flipped ^ (Mask(1) << square)};
    }
    Board passed() const { return Board{other, own}; }
    std::uint64_t hash() const
    {
        std::uint64_t h = own * 0x9E3779B97F4A7C15ULL ^ (other + 0x632BE59BD9B4E019ULL) * 0xC2B2AE3D27D4EB4FULL;
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ULL;
        return h ^ (h >> 32);
    }
};

} // namespace Melvara::Reversi::Fast
