// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "go/gofastboard.h"

namespace Melvara::Go {

// A small fast generator for playouts (xorshift64*).
class FastRandom
{
public:
    explicit FastRandom(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed) { m_state = seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull; if (!m_state) m_state = 1; }
    std::uint32_t next()
    {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return std::uint32_t((m_state * 0x2545F4914F6CDD1Dull) >> 32);
    }
    // Uniform in 0..n-1 (n > 0).
    int below(int n) { return int((std::uint64_t(next()) * std::uint64_t(n)) >> 32); }

private:
    std::uint64_t m_state = 1;
};

// Shape knowledge of a 3x3 neighbourhood, by FastBoard::neighbourhood code.
namespace Shape {
constexpr std::uint8_t Good = 1;   // hane, cuts, blocks on the edge
constexpr std::uint8_t Bad = 2;    // empty triangle with nobody near
std::uint8_t of(int code);
} // namespace Shape

// The playout policy: answer an atari on the last move's neighbours (not by
// running into a ladder), take what it or our own last move left in atari,
// then a good shape next to it, else a random move that
// neither fills an own eye nor puts its stones in atari (throw-ins aside).
// Passes only when nothing of that kind is left.
class Playout
{
public:
    static constexpr int MaxLength = 3 * GoBoard::MaxSize * GoBoard::MaxSize;

    explicit Playout(std::uint64_t seed = 1) : m_rng(seed) {}
    void reseed(std::uint64_t seed) { m_rng.reseed(seed); }
    FastRandom &random() { return m_rng; }

    // The policy's move for the side to move (FastBoard::Pass when none).
    int choose(const FastBoard &board);
    // A random move obeying the eye and self-atari rules, or Pass.
    int randomMove(const FastBoard &board);

    // Plays to the end (two passes or the length cap); appends each move's
    // point to moves (length so far in count). Returns moves played.
    int run(FastBoard &board, std::int16_t *moves, int &count, int maxCount);

private:
    int urgent(const FastBoard &board, int *out);
    // Whether extending a group in atari at `escape` only runs into a ladder.
    bool runsIntoLadder(const FastBoard &board, int escape);

    FastRandom m_rng;
    FastBoard m_scratch;
};

} // namespace Melvara::Go
