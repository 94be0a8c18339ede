// SPDX-License-Identifier: GPL-3.0-or-later
#include "reversi/reversifastboard.h"

namespace Melvara::Reversi::Fast {

namespace {

constexpr Mask NotLeft = 0xFEFEFEFEFEFEFEFEULL;  // column 0 cleared
constexpr Mask NotRight = 0x7F7F7F7F7F7F7F7FULL; // column 7 cleared

// Shift by `s` bits towards higher squares (s > 0) or lower ones (s < 0),
// dropping what would wrap around a row end.
template <int S>
inline Mask shift(Mask m)
{
    if constexpr (S == 1 || S == 9 || S == -7)
        return (S > 0 ? m << S : m >> -S) & NotLeft;
    else if constexpr (S == -1 || S == -9 || S == 7)
        return (S > 0 ? m << S : m >> -S) & NotRight;
    else
        return S > 0 ? m << S : m >> -S;
}

template <int S>
inline Mask movesAlong(Mask own, Mask other, Mask empty)
{
    Mask run = shift<S>(own) & other;
    run |= shift<S>(run) & other;
    run |= shift<S>(run) & other;
    run |= shift<S>(run) & other;
    run |= shift<S>(run) & other;
    run |= shift<S>(run) & other;
    return shift<S>(run) & empty;
}

template <int S>
inline Mask flipsAlong(Mask own, Mask other, Mask start)
{
    Mask line = 0;
    Mask at = shift<S>(start);
    while (at & other) {
        line |= at;
        at = shift<S>(at);
    }
    return (at & own) ? line : 0;
}

} // namespace

Mask moves(Mask own, Mask other)
{
    const Mask empty = ~(own | other);
    return movesAlong<1>(own, other, empty) | movesAlong<-1>(own, other, empty)
           | movesAlong<8>(own, other, empty) | movesAlong<-8>(own, other, empty)
           | movesAlong<7>(own, other, empty) | movesAlong<-7>(own, other, empty)
           | movesAlong<9>(own, other, empty) | movesAlong<-9>(own, other, empty);
}

Mask flips(Mask own, Mask other, int square)
{
    const Mask start = Mask(1) << square;
    return flipsAlong<1>(own, other, start) | flipsAlong<-1>(own, other, start)
           | flipsAlong<8>(own, other, start) | flipsAlong<-8>(own, other, start)
           | flipsAlong<7>(own, other, start) | flipsAlong<-7>(own, other, start)
           | flipsAlong<9>(own, other, start) | flipsAlong<-9>(own, other, start);
}

Board Board::fromBoard(const ReversiBoard &board, int player)
{
    Board b;
    const int opponent = opponentOf(player);
    for (int r = 0; r < BoardSize; ++r) {
        for (int c = 0; c < BoardSize; ++c) {
            const Mask bit = Mask(1) << (r * 8 + c);
            if (board[r][c] == player)
                b.own |= bit;
            else if (board[r][c] == opponent && opponent != 0)
                b.other |= bit;
        }
    }
    return b;
}

} // namespace Melvara::Reversi::Fast
