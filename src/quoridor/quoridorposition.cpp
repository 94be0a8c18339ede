// SPDX-License-Identifier: GPL-3.0-or-later
#include "quoridor/quoridorposition.h"

namespace Melvara::Quoridor::Fast {

namespace {

// Nine ones moved to the start of the row: row 8 gives bits 72 to 80.
Bits rowMask(int row)
{
    return ((Bits(1) << Side) - 1) << (row * Side);
}

Bits colMask(int col)
{
    Bits m = 0;
    for (int r = 0; r < Side; ++r)
        m |= bit(r * Side + col);
    return m;
}

// The 81 low bits of the 128; Board::from cuts its border masks out of this, so bits 81 and up
// stay clear.
const Bits AllSquares = (Bits(1) << SquareCount) - 1;
const Bits Goal[2] = {rowMask(0), rowMask(8)};
// Indexed by Direction, so the order must follow the enum: Up is -9, Down 9, Left -1, Right 1.
const int Delta[4] = {-Side, Side, -1, 1};

std::uint64_t splitmix(std::uint64_t &s)
{
    std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// One breadth-first step of every square in f at once. Each mask is applied before its shift;
// otherwise a step right from column 8 would land on column 0 of the next row. Squares already
// visited can come back, so callers mask them out.
inline Bits spread(const Bits *open, Bits f)
{
    return ((f & open[Up]) >> Side) | ((f & open[Down]) << Side) | ((f & open[Left]) >> 1)
        | ((f & open[Right]) << 1);
}

} // namespace

// Built once, on the first call, from a fixed seed, so the keys are the same in every run.
// Changing the order of the loops changes the keys.
const Keys &keys()
{
    static const Keys k = [] {
        Keys k{};
        std::uint64_t s = 0x51A7E5EEDull;
        for (auto &p : k.pawn)
            for (auto &x : p)
                x = splitmix(s);
        for (auto &w : k.wall)
            for (auto &x : w)
                x = splitmix(s);
        for (auto &w : k.walls)
            for (auto &x : w)
                x = splitmix(s);
        k.side = splitmix(s);
        return k;
    }();
    return k;
}

// The border is closed first, then each wall closes its own edges. addWall also changes key, but
// computeKey at the end overwrites that with the full value, so it has to come after every other
// field is set.
Board Board::from(const QuoridorBoard &board, int wallsLeft1, int wallsLeft2, int player)
{
    Board b;
    b.open[Up] = AllSquares & ~rowMask(0);
    b.open[Down] = AllSquares & ~rowMask(8);
    b.open[Left] = AllSquares & ~colMask(0);
    b.open[Right] = AllSquares & ~colMask(8);
    for (const Wall &w : board.walls())
        b.addWall(w.orientation, w.row * 8 + w.col);
    const Position p1 = board.pawn(1);
    const Position p2 = board.pawn(2);
    b.pawn[0] = p1.row * Side + p1.col;
    b.pawn[1] = p2.row * Side + p2.col;
    // Clamped because the count indexes Keys::walls, which has 11 entries per player, 0 to 10.
    b.wallsLeft[0] = qBound(0, wallsLeft1, 10);
    b.wallsLeft[1] = qBound(0, wallsLeft2, 10);
    b.side = player == 1 ? 0 : 1;
    b.computeKey();
    return b;
}

Board Board::from(const QuoridorGame &game)
{
    return from(game.board(), game.wallsLeft(1), game.wallsLeft(2), game.currentPlayer());
}

void Board::computeKey()
{
    const Keys &k = keys();
    key = k.pawn[0][pawn[0]] ^ k.pawn[1][pawn[1]] ^ k.walls[0][wallsLeft[0]]
        ^ k.walls[1][wallsLeft[1]] ^ (side ? k.side : 0);
    // w &= w - 1 drops the lowest set bit, so the loop runs once per wall and __builtin_ctzll
    // never sees zero.
    for (int o = 0; o < 2; ++o)
        for (std::uint64_t w = walls[o]; w; w &= w - 1)
            key ^= k.wall[o][__builtin_ctzll(w)];
}

// Breadth-first search that ignores the other pawn. It ends because each round either adds new
// squares to seen or finds none and returns -1.
int Board::distance(int who) const
{
    Bits seen = bit(pawn[who]);
    if (seen & Goal[who])
        return 0;
    Bits frontier = seen;
    for (int d = 1;; ++d) {
        frontier = spread(open, frontier) & ~seen;
        if (!frontier)
            return -1;
        if (frontier & Goal[who])
            return d;
        seen |= frontier;
    }
}

// Searches forward to the goal keeping every layer, then walks back to find the edges on shortest
// paths. The slots are ORed into out, so the caller clears it first; on -1 it is left untouched.
int Board::pathWalls(int who, std::uint64_t out[2]) const
{
    Bits layer[SquareCount];
    layer[0] = bit(pawn[who]);
    Bits seen = layer[0];
    int d = 0;
    while (!(layer[d] & Goal[who])) {
        const Bits next = spread(open, layer[d]) & ~seen;
        if (!next)
            return -1;
        layer[++d] = next;
        seen |= next;
    }
    // From here on holds the squares of layer i + 1 that lie on some shortest path, starting with
    // the goal squares reached.
    Bits on = layer[d] & Goal[who];
    for (int i = d - 1; i >= 0; --i) {
        // Stepping up subtracts 9, so shifting on left by 9 gives the squares such a step starts
        // from. The other three lines undo their step likewise.
        const Bits up = layer[i] & open[Up] & (on << Side);
        const Bits down = layer[i] & open[Down] & (on >> Side);
        const Bits left = layer[i] & open[Left] & (on << 1);
        const Bits right = layer[i] & open[Right] & (on >> 1);
        // A step between rows is cut by a horizontal wall anchored on the
        // upper row at the step's column or the one before; a step between
        // columns by a vertical wall on the left column at its row or the
        // one above.
        for (int dir = 0; dir < 4; ++dir) {
            Bits s = dir == Up ? up : dir == Down ? down : dir == Left ? left : right;
            while (s) {
                const std::uint64_t lo = std::uint64_t(s);
                // The builtin takes 64 bits, so squares 64 to 80 are looked up in the upper half.
                const int sq = lo ? __builtin_ctzll(lo) : 64 + __builtin_ctzll(std::uint64_t(s >> 64));
                s &= s - 1;
                const int r = sq / Side;
                const int c = sq % Side;
                if (dir == Up || dir == Down) {
                    // Stepping up from square 76 (row 8, column 4) gives wr = 7 and marks anchors
                    // 59 and 60.
                    const int wr = dir == Up ? r - 1 : r;
                    if (c > 0)
                        out[Horizontal] |= std::uint64_t(1) << (wr * 8 + c - 1);
                    if (c < 8)
                        out[Horizontal] |= std::uint64_t(1) << (wr * 8 + c);
                } else {
                    const int wc = dir == Left ? c - 1 : c;
                    if (r > 0)
                        out[Vertical] |= std::uint64_t(1) << ((r - 1) * 8 + wc);
                    if (r < 8)
                        out[Vertical] |= std::uint64_t(1) << (r * 8 + wc);
                }
            }
        }
        on = up | down | left | right;
    }
    return d;
}

// Tests overlap and crossing, not walls left or whether a path remains. The column tests keep the
// shift inside the row: anchor 8 is row 1, column 0, and its lower neighbour 7 belongs to row 0.
bool Board::slotFree(int orientation, int anchor) const
{
    const std::uint64_t a = std::uint64_t(1) << anchor;
    if ((walls[0] | walls[1]) & a)
        return false;
    const std::uint64_t same = walls[orientation];
    if (orientation == Horizontal) {
        const int c = anchor % 8;
        return !((c > 0 && (same & (a >> 1))) || (c < 7 && (same & (a << 1))));
    }
    const int r = anchor / 8;
    return !((r > 0 && (same & (a >> 8))) || (r < 7 && (same & (a << 8))));
}

// Closes both edges from both sides. Horizontal anchor 59 gives s = 66: Down closes for 66 and 67,
// Up for 75 and 76. wallsLeft and side are left to the caller.
void Board::addWall(int orientation, int anchor)
{
    const int r = anchor / 8;
    const int c = anchor % 8;
    const int s = r * Side + c;
    if (orientation == Horizontal) {
        open[Down] &= ~(bit(s) | bit(s + 1));
        open[Up] &= ~(bit(s + Side) | bit(s + Side + 1));
    } else {
        open[Right] &= ~(bit(s) | bit(s + Side));
        open[Left] &= ~(bit(s + 1) | bit(s + Side + 1));
    }
    walls[orientation] |= std::uint64_t(1) << anchor;
    key ^= keys().wall[orientation][anchor];
}

// Exact inverse of addWall, for a wall that is on the board: XOR with the same key cancels it,
// while a second removal would put the key back in.
void Board::removeWall(int orientation, int anchor)
{
    const int r = anchor / 8;
    const int c = anchor % 8;
    const int s = r * Side + c;
    if (orientation == Horizontal) {
        open[Down] |= bit(s) | bit(s + 1);
        open[Up] |= bit(s + Side) | bit(s + Side + 1);
    } else {
        open[Right] |= bit(s) | bit(s + Side);
        open[Left] |= bit(s + 1) | bit(s + Side + 1);
    }
    walls[orientation] &= ~(std::uint64_t(1) << anchor);
    key ^= keys().wall[orientation][anchor];
}

int Board::pawnMoves(int who, int targets[8]) const
{
    const int p = pawn[who];
    const int o = pawn[1 - who];
    int n = 0;
    for (int dir = 0; dir < 4; ++dir) {
        if (!(open[dir] & bit(p)))
            continue;
        const int next = p + Delta[dir];
        if (next != o) {
            targets[n++] = next;
            continue;
        }
        // The same mask answers for the jump: open[dir] at the other pawn's square is clear both
        // at a wall and at the board's edge.
        if (open[dir] & bit(next)) {
            targets[n++] = next + Delta[dir];
            continue;
        }
        // Jump walled off or off the board: step aside from the other pawn.
        const int a = dir <= Down ? Left : Up;
        const int b = dir <= Down ? Right : Down;
        if (open[a] & bit(o))
            targets[n++] = o + Delta[a];
        if (open[b] & bit(o))
            targets[n++] = o + Delta[b];
    }
    return n;
}

QuoridorAIMove toAIMove(Action m)
{
    QuoridorAIMove a;
    // Tested before isWall, because 0xFFFF has the WallFlag bit set too. For a wall, 251 is 128 +
    // 64 + 59: orientation 1, row 7, column 3.
    if (m == NoMove) {
        a.kind = QuoridorAIMove::None;
    } else if (isWall(m)) {
        a.kind = QuoridorAIMove::WallMove;
        a.pawn = {0, 0};
        a.wall = Wall{wallAnchor(m) / 8, wallAnchor(m) % 8, wallOrientation(m)};
    } else {
        a.kind = QuoridorAIMove::PawnMove;
        a.pawn = toPosition(m);
    }
    return a;
}

} // namespace Melvara::Quoridor::Fast
