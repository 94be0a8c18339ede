// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/checkersposition.h"

namespace Melvara::Checkers {

namespace {

// Directions in the engine's order, as (row step, column step).
constexpr int DirRow[4] = {-1, -1, +1, +1};
constexpr int DirCol[4] = {-1, +1, -1, +1};

struct Tables
{
    std::int8_t step[32][4];  // neighbouring dark square, -1 off the board
    std::int8_t land[32][4];  // square two steps away, -1 off the board
    std::uint64_t zobrist[4][32]; // white man, white king, black man, black king
    std::uint64_t sideKey;

    constexpr Tables() : step(), land(), zobrist(), sideKey(0)
    {
        for (int sq = 0; sq < 32; ++sq) {
            const int r = squareRow(sq), c = squareCol(sq);
            for (int d = 0; d < 4; ++d) {
                const int r1 = r + DirRow[d], c1 = c + DirCol[d];
                const int r2 = r + 2 * DirRow[d], c2 = c + 2 * DirCol[d];
                step[sq][d] = (r1 >= 0 && r1 < 8 && c1 >= 0 && c1 < 8) ? std::int8_t(squareIndex(r1, c1)) : -1;
                land[sq][d] = (r2 >= 0 && r2 < 8 && c2 >= 0 && c2 < 8) ? std::int8_t(squareIndex(r2, c2)) : -1;
            }
        }
        // splitmix64: fixed keys, the same in every run.
        std::uint64_t s = 0x9e3779b97f4a7c15ull;
        auto next = [&s] {
            s += 0x9e3779b97f4a7c15ull;
            std::uint64_t z = s;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
            return z ^ (z >> 31);
        };
        for (auto &kind : zobrist)
            for (auto &k : kind)
                k = next();
        sideKey = next();
    }
};

constexpr Tables T;

constexpr std::uint32_t bit(int sq) { return 1u << sq; }
constexpr std::uint32_t CrownRow[2] = {0x0000000fu, 0xf0000000u}; // row 0 for White, row 7 for Black

inline std::uint64_t pieceKey(int colour, bool king, int sq) { return T.zobrist[colour * 2 + (king ? 1 : 0)][sq]; }

struct CaptureWalk
{
    BitMoveList &out;
    int from;
    std::uint32_t empty; // empty squares; the square the piece stands on is not
    std::uint32_t enemy; // enemy pieces not yet jumped

    // Depth-first over the jump directions, as the engine does: a move is
    // recorded only where the chain cannot go on.
    void walk(int at, std::uint32_t captured, std::uint32_t path, int jumps)
    {
        bool jumped = false;
        for (int d = 0; d < 4; ++d) {
            const int land = T.land[at][d];
            if (land < 0)
                continue;
            const int over = T.step[at][d];
            if (!(enemy & bit(over)) || !(empty & bit(land)))
                continue;
            jumped = true;
            // The jumped piece leaves at once: it cannot be jumped again, and
            // its square may be landed on later in the chain.
            // The square left behind is empty too, so a chain may pass it again.
            enemy &= ~bit(over);
            empty |= bit(over) | bit(at);
            empty &= ~bit(land);
            walk(land, captured | bit(over), path | (std::uint32_t(d) << (2 * jumps)), jumps + 1);
            empty |= bit(land);
            empty &= ~(bit(over) | bit(at));
            enemy |= bit(over);
        }
        if (!jumped && jumps > 0 && out.size < BitMoveList::Capacity) {
            BitMove &m = out.moves[out.size++];
            m.captured = captured;
            m.path = path;
            m.from = std::uint8_t(from);
            m.to = std::uint8_t(at);
            m.jumps = std::uint8_t(jumps);
        }
    }
};

} // namespace

BitPosition BitPosition::fromBoard(const CheckersBoard &board, int player)
{
    BitPosition p;
    for (int sq = 0; sq < 32; ++sq) {
        const Piece piece = board.cells[squareRow(sq)][squareCol(sq)];
        if (piece.color != 1 && piece.color != 2)
            continue;
        p.pieces[piece.color - 1] |= bit(sq);
        if (piece.king)
            p.kings |= bit(sq);
    }
    p.side = player == 2 ? 1 : 0;
    p.key = p.computeKey();
    return p;
}

CheckersBoard BitPosition::toBoard() const
{
    CheckersBoard b;
    for (int sq = 0; sq < 32; ++sq) {
        for (int colour = 0; colour < 2; ++colour)
            if (pieces[colour] & bit(sq))
                b.cells[squareRow(sq)][squareCol(sq)] = Piece{colour + 1, (kings & bit(sq)) ? 1 : 0};
    }
    return b;
}

std::uint64_t BitPosition::computeKey() const
{
    std::uint64_t k = side ? T.sideKey : 0;
    for (int colour = 0; colour < 2; ++colour)
        for (int sq = 0; sq < 32; ++sq)
            if (pieces[colour] & bit(sq))
                k ^= pieceKey(colour, kings & bit(sq), sq);
    return k;
}

bool hasCapture(const BitPosition &pos, int colour)
{
    const std::uint32_t enemy = pos.pieces[colour ^ 1];
    const std::uint32_t empty = ~pos.occupied();
    for (std::uint32_t own = pos.pieces[colour]; own; own &= own - 1) {
        const int sq = __builtin_ctz(own);
        for (int d = 0; d < 4; ++d) {
            const int land = T.land[sq][d];
            if (land >= 0 && (enemy & bit(T.step[sq][d])) && (empty & bit(land)))
                return true;
        }
    }
    return false;
}

bool generateMoves(const BitPosition &pos, BitMoveList &out)
{
    out.size = 0;
    const int me = pos.side;
    const std::uint32_t empty = ~pos.occupied();
    if (hasCapture(pos, me)) {
        for (std::uint32_t own = pos.pieces[me]; own; own &= own - 1) {
            const int sq = __builtin_ctz(own);
            CaptureWalk w{out, sq, empty, pos.pieces[me ^ 1]};
            w.walk(sq, 0, 0, 0);
        }
        return true;
    }
    // Men step forward only: up (directions 0, 1) for White, down (2, 3) for Black.
    const int manFirst = me == 0 ? 0 : 2;
    for (std::uint32_t own = pos.pieces[me]; own; own &= own - 1) {
        const int sq = __builtin_ctz(own);
        const bool king = pos.kings & bit(sq);
        const int first = king ? 0 : manFirst;
        const int last = king ? 4 : manFirst + 2;
        for (int d = first; d < last; ++d) {
            const int to = T.step[sq][d];
            if (to >= 0 && (empty & bit(to)) && out.size < BitMoveList::Capacity) {
                BitMove &m = out.moves[out.size++];
                m = BitMove{};
                m.from = std::uint8_t(sq);
                m.to = std::uint8_t(to);
            }
        }
    }
    return false;
}

BitPosition playMove(const BitPosition &pos, const BitMove &move)
{
    BitPosition p = pos;
    const int me = p.side, them = me ^ 1;
    const bool king = p.kings & bit(move.from);
    p.pieces[me] &= ~bit(move.from);
    p.kings &= ~bit(move.from);
    p.key ^= pieceKey(me, king, move.from);
    for (std::uint32_t c = move.captured; c; c &= c - 1) {
        const int sq = __builtin_ctz(c);
        p.key ^= pieceKey(them, p.kings & bit(sq), sq);
    }
    p.pieces[them] &= ~move.captured;
    p.kings &= ~move.captured;
    // Crowning looks only at where the whole move ends.
    const bool crowned = king || (CrownRow[me] & bit(move.to));
    p.pieces[me] |= bit(move.to);
    if (crowned)
        p.kings |= bit(move.to);
    p.key ^= pieceKey(me, crowned, move.to);
    p.side = them;
    p.key ^= T.sideKey;
    return p;
}

Move toMove(const BitMove &move, const BitPosition &pos)
{
    Move m;
    m.from = Square{squareRow(move.from), squareCol(move.from)};
    m.to = Square{squareRow(move.to), squareCol(move.to)};
    int at = move.from;
    for (int i = 0; i < move.jumps; ++i) {
        const int d = int((move.path >> (2 * i)) & 3u);
        const int over = T.step[at][d];
        m.captured.append(Square{squareRow(over), squareCol(over)});
        at = T.land[at][d];
    }
    m.promotes = (CrownRow[pos.side] & bit(move.to)) != 0;
    return m;
}

} // namespace Melvara::Checkers
