// SPDX-License-Identifier: GPL-3.0-or-later
#include "go/gofastboard.h"

namespace Melvara::Go {

// Fills the board through the other overload first, because that call sets the stride point()
// needs and clears m_last and m_prev. The newest snapshot was taken before the last move, so its
// lastMove is the move before that one.
void FastBoard::setup(const GoGame &game)
{
    setup(game.board(), game.currentPlayer(), game.koPoint(), game.blackCaptures(),
          game.whiteCaptures(), game.consecutivePasses());
    // The last two moves steer the playouts' answers; a pass leaves none.
    auto index = [this](const OptionalPoint &p) { return p ? point(*p) : NoPoint; };
    m_last = index(game.lastMove());
    if (!game.history().isEmpty())
        m_prev = index(game.history().constLast().lastMove);
}

void FastBoard::setup(const GoBoard &board, int toMove, const OptionalPoint &ko,
                      int blackCaptures, int whiteCaptures, int passes)
{
    m_size = board.size();
    m_stride = m_size + 2;
    const int s = m_stride;
    // The four sides come first and the diagonals after them; loops to 4 and from 4 to 8 and the
    // bit order in neighbourhood() depend on this. On a 9-line board the stride is 11, so the
    // steps are -11, 11, -1, 1, -12, -10, 10, 12.
    const int dirs[8] = {-s, s, -1, 1, -s - 1, -s + 1, s - 1, s + 1};
    std::memcpy(m_dirs, dirs, sizeof dirs);
    m_toMove = toMove == White ? White : Black;
    m_ko = ko && board.contains(*ko) ? point(*ko) : NoPoint;
    m_passes = passes;
    m_last = NoPoint;
    m_prev = NoPoint;
    m_captures[0] = 0;
    m_captures[Black] = blackCaptures;
    m_captures[White] = whiteCaptures;
    m_stoneCount[0] = m_stoneCount[Black] = m_stoneCount[White] = 0;
    m_numEmpty = 0;

    // Everything starts as edge, and only the playing area is overwritten below. The ring that
    // remains lets neighbour lookups go without bounds checks.
    std::memset(m_color, Edge, sizeof m_color);
    for (int r = 0; r < m_size; ++r) {
        for (int c = 0; c < m_size; ++c) {
            const int p = point(r, c);
            const int v = board.cell(r, c);
            m_color[p] = std::uint8_t(v);
            // Each point starts as a circular list of one that is its own head, the form merge()
            // and nextStone() expect.
            m_head[p] = std::int16_t(p);
            m_next[p] = std::int16_t(p);
            m_size_of[p] = 1;
            m_libs[p] = 0;
            m_libSum[p] = 0;
            m_libSumSq[p] = 0;
            if (v == Empty)
                addEmpty(p);
            else
                ++m_stoneCount[v];
        }
    }
    // Join neighbouring stones, then count every stone's empty sides.
    for (int r = 0; r < m_size; ++r) {
        for (int c = 0; c < m_size; ++c) {
            const int p = point(r, c);
            const int v = m_color[p];
            if (v != Black && v != White)
                continue;
            for (int d = 0; d < 4; ++d) {
                const int n = p + m_dirs[d];
                // Both heads are read again on each pass, since merge() may keep either of the two
                // as the head.
                if (m_color[n] == v && m_head[n] != m_head[p])
                    merge(m_head[p], m_head[n]);
            }
        }
    }
    // Liberties are counted once per touching side, not per point: an empty point beside two
    // stones of one group adds 2 to m_libs. play() and removeGroup() keep to the same count.
    for (int r = 0; r < m_size; ++r) {
        for (int c = 0; c < m_size; ++c) {
            const int p = point(r, c);
            if (m_color[p] != Black && m_color[p] != White)
                continue;
            for (int d = 0; d < 4; ++d) {
                if (m_color[p + m_dirs[d]] == Empty)
                    addLib(m_head[p], p + m_dirs[d]);
            }
        }
    }
}

// Walks the circular stone list from g and stops as soon as max distinct points are found, so a
// small max makes a cheap test for "at least this many". When given, out needs room for max
// entries.
int FastBoard::liberties(int g, int max, int *out) const
{
    int found[8];
    int count = 0;
    // Up to eight results, a scan of the short found list replaces clearing a whole board of
    // flags. The early return keeps count from passing the end of found.
    const bool small = max <= 8;
    bool seen[MaxCells];
    if (!small)
        std::memset(seen, 0, sizeof seen);
    int s = g;
    do {
        for (int d = 0; d < 4; ++d) {
            const int n = s + m_dirs[d];
            if (m_color[n] != Empty)
                continue;
            bool dup = false;
            if (small) {
                for (int i = 0; i < count; ++i)
                    dup = dup || found[i] == n;
            } else {
                dup = seen[n];
                seen[n] = true;
            }
            if (dup)
                continue;
            if (small)
                found[count] = n;
            if (out)
                out[count] = n;
            if (++count >= max)
                return count;
        }
        s = m_next[s];
    } while (s != g);
    return count;
}

bool FastBoard::isLegal(int p, int color) const
{
    // Index 0 and NoPoint are both refused here; the one-argument overload lets a pass through
    // before it gets this far.
    if (p <= 0 || p >= MaxCells || m_color[p] != Empty)
        return false;
    if (p == m_ko && color == m_toMove)
        return false;
    const int enemy = 3 - color;
    for (int d = 0; d < 4; ++d) {
        const int n = p + m_dirs[d];
        const int v = m_color[n];
        if (v == Empty)
            return true;
        // The own group already has p as a liberty, so not being in atari means it keeps another
        // one after the move.
        if (v == color && !inAtari(m_head[n]))
            return true;
        if (v == enemy && inAtari(m_head[n]))
            return true;
    }
    return false;
}

bool FastBoard::captures(int p, int color) const
{
    const int enemy = 3 - color;
    for (int d = 0; d < 4; ++d) {
        const int n = p + m_dirs[d];
        // p has to be empty. It is then a liberty of each group beside it, so an enemy group in
        // atari has p as its last one and would be taken.
        if (m_color[n] == enemy && inAtari(m_head[n]))
            return true;
    }
    return false;
}

// Looks only at the four sides and not at p itself; isEye() adds the test that p is empty.
bool FastBoard::isEyeish(int p, int color) const
{
    for (int d = 0; d < 4; ++d) {
        const int v = m_color[p + m_dirs[d]];
        if (v != color && v != Edge)
            return false;
    }
    return true;
}

bool FastBoard::isEye(int p, int color) const
{
    if (m_color[p] != Empty || !isEyeish(p, color))
        return false;
    int enemy = 0;
    int edge = 0;
    for (int d = 4; d < 8; ++d) {
        const int v = m_color[p + m_dirs[d]];
        if (v == Edge)
            edge = 1;
        else if (v == 3 - color)
            ++enemy;
    }
    // The edge counts once however many diagonals lie on it. In the centre one enemy diagonal
    // gives 1 and is still an eye, two are not; in a corner the edge gives 1, so a single enemy
    // stone makes 2 and spoils it.
    return enemy + edge < 2;
}

// Collects distinct liberties the new stone's group would have, leaving out p, and gives up with 0
// once there are two. A move left with no liberty also returns its size, so callers test isLegal()
// first.
int FastBoard::selfAtariSize(int p, int color) const
{
    int libs[2];
    int count = 0;
    auto add = [&](int l) {
        if (l == p || (count > 0 && libs[0] == l))
            return;
        libs[count++] = l;
    };
    const int enemy = 3 - color;
    int stones = 1;
    for (int d = 0; d < 4 && count < 2; ++d) {
        const int n = p + m_dirs[d];
        const int v = m_color[n];
        if (v == Empty) {
            add(n);
        } else if (v == enemy) {
            if (inAtari(m_head[n]))
                return 0;   // captures: the emptied point is a liberty
        }
    }
    if (count >= 2)
        return 0;
    // Own groups joined by the move bring their liberties and stones.
    int joined[4];
    int numJoined = 0;
    for (int d = 0; d < 4; ++d) {
        const int n = p + m_dirs[d];
        if (m_color[n] != color)
            continue;
        const int g = m_head[n];
        bool dup = false;
        for (int i = 0; i < numJoined; ++i)
            dup = dup || joined[i] == g;
        if (dup)
            continue;
        joined[numJoined++] = g;
        stones += m_size_of[g];
        int gl[3];
        // Three are enough: p is one of them and libs[0] may be another, so a group with three
        // liberties still brings a new one.
        const int k = liberties(g, 3, gl);
        for (int i = 0; i < k && count < 2; ++i)
            add(gl[i]);
        if (count >= 2)
            return 0;
    }
    return count >= 2 ? 0 : stones;
}

// Joins two groups given by their heads, which must differ. The smaller is relabelled to save
// work, so either head may survive and callers must read m_head again.
void FastBoard::merge(int a, int b)
{
    if (m_size_of[a] < m_size_of[b]) {
        const int t = a;
        a = b;
        b = t;
    }
    // Relabel b's stones, then splice the two circular lists.
    int s = b;
    do {
        m_head[s] = std::int16_t(a);
        s = m_next[s];
    } while (s != b);
    const std::int16_t na = m_next[a];
    // Swapping the two next links turns two rings into one: a-x and b-y become a-y-b-x. With equal
    // heads it would split a ring instead.
    m_next[a] = m_next[b];
    m_next[b] = na;
    m_size_of[a] = std::int16_t(m_size_of[a] + m_size_of[b]);
    m_libs[a] = std::int16_t(m_libs[a] + m_libs[b]);
    m_libSum[a] += m_libSum[b];
    m_libSumSq[a] += m_libSumSq[b];
}

// Empties the whole group before handing out liberties, so the second pass finds only stones of
// other groups beside it. Each freed point is added once per side, matching the count in play().
int FastBoard::removeGroup(int g)
{
    const int color = m_color[g];
    int count = 0;
    int s = g;
    do {
        m_color[s] = Empty;
        addEmpty(s);
        ++count;
        s = m_next[s];
    } while (s != g);
    s = g;
    do {
        // The link is saved because the stone is reset to a list of its own just below.
        const int next = m_next[s];
        for (int d = 0; d < 4; ++d) {
            const int n = s + m_dirs[d];
            if (m_color[n] == Black || m_color[n] == White)
                addLib(m_head[n], s);
        }
        m_head[s] = std::int16_t(s);
        m_next[s] = std::int16_t(s);
        s = next;
    } while (s != g);
    m_stoneCount[color] -= count;
    return count;
}

// Updates liberties, joins own stones and then removes enemy groups left without any. Nothing
// checks for suicide, hence the need for a legal move. A pass is stored in m_last as 0, while
// setup() leaves NoPoint for one.
void FastBoard::play(int p)
{
    const int color = m_toMove;
    m_toMove = 3 - color;
    m_ko = NoPoint;
    m_prev = m_last;
    m_last = p;
    if (p == Pass) {
        ++m_passes;
        return;
    }
    m_passes = 0;

    m_color[p] = std::uint8_t(color);
    removeEmpty(p);
    ++m_stoneCount[color];
    m_head[p] = std::int16_t(p);
    m_next[p] = std::int16_t(p);
    m_size_of[p] = 1;
    m_libs[p] = 0;
    m_libSum[p] = 0;
    m_libSumSq[p] = 0;
    for (int d = 0; d < 4; ++d) {
        const int n = p + m_dirs[d];
        const int v = m_color[n];
        // The new stone gains each empty side, and each neighbouring stone loses the side it had
        // on p, whichever colour it is.
        if (v == Empty)
            addLib(p, n);
        else if (v != Edge)
            removeLib(m_head[n], p);
    }
    for (int d = 0; d < 4; ++d) {
        const int n = p + m_dirs[d];
        if (m_color[n] == color && m_head[n] != m_head[p])
            merge(m_head[p], m_head[n]);
    }
    const int enemy = 3 - color;
    int captured = 0;
    int lastCaptured = NoPoint;
    for (int d = 0; d < 4; ++d) {
        const int n = p + m_dirs[d];
        // A group touching p on two sides is taken once: removeGroup() has emptied its points by
        // the time the second side is looked at.
        if (m_color[n] == enemy && m_libs[m_head[n]] == 0) {
            captured += removeGroup(m_head[n]);
            lastCaptured = n;
        }
    }
    m_captures[color] += captured;
    // A lone stone that took a lone stone and has that point as its only
    // liberty starts a ko.
    const int g = m_head[p];
    // For a lone stone the per-side count equals its real liberties, so m_libs can be compared
    // directly; that one liberty is the point just emptied.
    if (captured == 1 && m_size_of[g] == 1 && m_libs[g] == 1)
        m_ko = lastCaptured;
}

namespace {

// Flood of each empty region: calls visit(size, touches) with the colours
// the region borders (a bit mask of Black and White).
template <class Visit>
void forEachRegion(const std::uint8_t *color, const std::int16_t *empty, int numEmpty,
                   const int *dirs, Visit visit)
{
    // Points are marked when pushed, not when popped, so none enters the stack twice and MaxCells
    // entries are enough.
    bool seen[FastBoard::MaxCells] = {};
    std::int16_t stack[FastBoard::MaxCells];
    for (int i = 0; i < numEmpty; ++i) {
        const int start = empty[i];
        if (seen[start])
            continue;
        int top = 0;
        int region = 0;
        int touches = 0;
        stack[top++] = std::int16_t(start);
        seen[start] = true;
        while (top > 0) {
            const int q = stack[--top];
            ++region;
            for (int d = 0; d < 4; ++d) {
                const int n = q + dirs[d];
                const int v = color[n];
                if (v == Black || v == White) {
                    touches |= v;
                } else if (v == Empty && !seen[n]) {
                    seen[n] = true;
                    stack[top++] = std::int16_t(n);
                }
            }
        }
        visit(region, touches);
    }
}

} // namespace

// Tries both liberties for the attacker; one that works is enough. The defender's only answers are
// extending, or taking a stone in atari, which counts as an escape without being read further.
// Past depth 40 the group is taken to escape.
bool FastBoard::ladderCaptures(int stone, int depth) const
{
    const int defender = m_color[stone];
    const int attacker = 3 - defender;
    if (depth > 40 || (defender != Black && defender != White))
        return false;
    int libs[2];
    // The scan stops at two, so a group with more also gets through; the attacker's move then
    // fails to put it in atari and the result is false.
    if (liberties(m_head[stone], 2, libs) != 2)
        return false;
    for (int i = 0; i < 2; ++i) {
        FastBoard b = *this;
        b.m_toMove = attacker;
        b.m_ko = NoPoint;
        if (!b.isLegal(libs[i], attacker))
            continue;
        b.play(libs[i]);
        const int atk = b.m_head[libs[i]];
        if (b.inAtari(atk))
            continue;   // the atari stone itself could be taken
        const int g = b.m_head[stone];
        if (!b.inAtari(g))
            continue;
        // The defender escapes by taking an attacking stone in atari.
        bool counter = false;
        int s = g;
        do {
            for (int d = 0; d < 4 && !counter; ++d) {
                const int n = s + m_dirs[d];
                counter = b.m_color[n] == attacker && b.inAtari(b.m_head[n]);
            }
            s = b.m_next[s];
        } while (s != g && !counter);
        if (counter)
            continue;
        const int escape = b.atariLiberty(g);
        if (!b.isLegal(escape, defender))
            return true;
        b.play(escape);
        // The cap of 3 separates the outcomes: three means out, two means the ladder goes on one
        // level deeper, one or none means caught. The lookup goes through stone, since the
        // extension may have changed the head.
        const int libsAfter = b.liberties(b.m_head[stone], 3);
        if (libsAfter <= 1 || (libsAfter == 2 && b.ladderCaptures(stone, depth + 1)))
            return true;
    }
    return false;
}

double FastBoard::ruleScore(double komi) const
{
    // Indexed by the mask of bordering colours: 1 for Black, 2 for White, 3 for both, 0 for none.
    // Only 1 and 2 score. With 20 points and 3 captures against 15 and 2 and a komi of 5.5, the
    // result is 23 - 17 - 5.5 = 0.5.
    int territory[4] = {};
    forEachRegion(m_color, m_empty, m_numEmpty, m_dirs,
                  [&](int size, int touches) { territory[touches] += size; });
    return double(territory[Black] + m_captures[Black])
           - double(territory[White] + m_captures[White]) - komi;
}

int FastBoard::openPoints() const
{
    int open = 0;
    forEachRegion(m_color, m_empty, m_numEmpty, m_dirs, [&](int size, int touches) {
        // An empty board is one region touching nothing, so all of it counts as open.
        if (touches == 0 || touches == 3)
            open += size;
    });
    return open;
}

// Judges each empty point by its four sides alone, with no flood, so a point with no stone beside
// it goes to nobody. owner is indexed like the padded board, and its edge entries are left as they
// were.
int FastBoard::areaDifference(std::uint8_t *owner) const
{
    int diff = m_stoneCount[Black] - m_stoneCount[White];
    if (owner) {
        for (int r = 0; r < m_size; ++r) {
            for (int c = 0; c < m_size; ++c) {
                const int p = point(r, c);
                owner[p] = m_color[p];
            }
        }
    }
    for (int i = 0; i < m_numEmpty; ++i) {
        const int p = m_empty[i];
        int touches = 0;
        for (int d = 0; d < 4; ++d) {
            const int v = m_color[p + m_dirs[d]];
            if (v == Black || v == White)
                touches |= v;
        }
        if (touches == Black)
            ++diff;
        else if (touches == White)
            --diff;
        if (owner)
            owner[p] = std::uint8_t(touches == 3 ? 0 : touches);
    }
    return diff;
}

} // namespace Melvara::Go
