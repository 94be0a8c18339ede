// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/checkerseval.h"

#include <algorithm>
#include <cstdlib>

#include "checkers/checkersgame.h"

namespace Melvara::Checkers {

const EvalWeights DefaultWeights{};

namespace {

struct Masks
{
    std::uint32_t backRow[2] = {0, 0};  // White's row 7, Black's row 0
    std::uint32_t bridge[2] = {0, 0};
    std::uint32_t centre = 0;
    std::uint32_t edge = 0;
    std::uint32_t doubleCorner = 0;
    std::int8_t advance[2][32] = {};     // rows a man of each colour has come forward
    std::int8_t distance[32][32] = {};  // king steps between two squares

    constexpr Masks()
    {
        for (int sq = 0; sq < 32; ++sq) {
            const int r = squareRow(sq), c = squareCol(sq);
            const std::uint32_t b = 1u << sq;
            if (r == 7)
                backRow[0] |= b;
            if (r == 0)
                backRow[1] |= b;
            if ((r == 3 || r == 4) && c >= 2 && c <= 5)
                centre |= b;
            if (r == 0 || r == 7 || c == 0 || c == 7)
                edge |= b;
            advance[0][sq] = std::int8_t(7 - r);
            advance[1][sq] = std::int8_t(r);
            for (int t = 0; t < 32; ++t) {
                const int dr = squareRow(t) - r, dc = squareCol(t) - c;
                const int ar = dr < 0 ? -dr : dr, ac = dc < 0 ? -dc : dc;
                distance[sq][t] = std::int8_t(ar > ac ? ar : ac);
            }
        }
        bridge[0] = (1u << squareIndex(7, 2)) | (1u << squareIndex(7, 6));
        bridge[1] = (1u << squareIndex(0, 1)) | (1u << squareIndex(0, 5));
        doubleCorner = (1u << squareIndex(0, 1)) | (1u << squareIndex(1, 0)) | (1u << squareIndex(6, 7))
            | (1u << squareIndex(7, 6));
    }
};

constexpr Masks M;

inline int count(std::uint32_t b) { return __builtin_popcount(b); }

// Steps from `sq` to the nearest square of `targets` (non-empty).
inline int nearest(int sq, std::uint32_t targets)
{
    int best = 8;
    for (; targets; targets &= targets - 1)
        best = std::min(best, int(M.distance[sq][__builtin_ctz(targets)]));
    return best;
}

} // namespace

int evaluate(const BitPosition &pos, int noProgress, const EvalWeights &w)
{
    const std::uint32_t men[2] = {pos.men(0), pos.men(1)};
    const std::uint32_t kings[2] = {pos.pieces[0] & pos.kings, pos.pieces[1] & pos.kings};
    const int pieces = count(pos.occupied());
    // 0 with the board full, 24 with it empty.
    const int ending = 24 - std::min(pieces, 24);
    const int tempoWeight = w.tempoOpening + (w.tempoEnding - w.tempoOpening) * ending / 24;

    int material[2];
    int score[2];
    for (int c = 0; c < 2; ++c) {
        material[c] = w.man * count(men[c]) + w.king * count(kings[c]);
        int s = material[c];
        int tempo = 0;
        for (std::uint32_t m = men[c]; m; m &= m - 1)
            tempo += M.advance[c][__builtin_ctz(m)];
        s += tempoWeight * tempo;
        if (men[c ^ 1])
            s += w.backRank * count(men[c] & M.backRow[c]) + w.bridge * count(men[c] & M.bridge[c]);
        s += w.centre * count(pos.pieces[c] & M.centre);
        s -= w.kingEdge * count(kings[c] & M.edge);
        score[c] = s;
    }

    const int lead = material[0] - material[1];
    if (lead != 0) {
        const int strong = lead > 0 ? 0 : 1;
        const int weak = strong ^ 1;
        // The same lead is worth more with fewer pieces left: trade when ahead.
        score[strong] += std::abs(lead) * w.tradeDown * ending / (24 * 24);
        if (std::abs(lead) >= w.man * 3 / 4 && pieces <= 14 && pos.pieces[weak]) {
            for (std::uint32_t k = kings[strong]; k; k &= k - 1)
                score[strong] -= w.drive * nearest(__builtin_ctz(k), pos.pieces[weak]);
            score[weak] += w.doubleCorner * count(kings[weak] & M.doubleCorner);
        }
    }

    int total = score[0] - score[1];
    // The rule of plies without progress draws the game: a lead not
    // converted by then is worth nothing.
    if (noProgress > 0)
        total = total * (200 - std::min(noProgress, NoProgressPlyLimit)) / 200;
    return pos.side == 0 ? total : -total;
}

} // namespace Melvara::Checkers
