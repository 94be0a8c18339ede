#pragma once

#include <QHash>
#include <QVector>

#include <random>

#include "dotsandboxes/dotsandboxesgame.h"
#include "searchkit/search.h"

namespace DotsAndBoxesTest {

using namespace Melvara::DotsAndBoxes;

// Search limits of nodes alone, so answers do not depend on the machine.
inline Melvara::Search::Limits nodes(std::uint64_t n, std::uint64_t seed = 1)
{
    Melvara::Search::Limits l;
    l.millis = 0;
    l.nodes = n;
    l.seed = seed;
    return l;
}

inline Edge H(int r, int c) { return Edge{Horizontal, r, c}; }
inline Edge V(int r, int c) { return Edge{Vertical, r, c}; }

inline QVector<Edge> verticalColumn(int col, int fromRow = 0, int toRow = 3)
{
    QVector<Edge> v;
    for (int r = fromRow; r <= toRow; ++r)
        v << V(r, col);
    return v;
}

// Every line of every position tried, no pruning: the boxes still to win
// from the mover's side, through the rules engine's own board. With the
// extra turn, a line that takes a box leaves the same side to move.
class Exhaustive
{
public:
    explicit Exhaustive(Rules rules = Rules::NoExtraTurn) : m_rules(rules) {}

    int value(const DotsAndBoxesBoard &b)
    {
        const QVector<Edge> free = b.freeEdges();
        if (free.isEmpty())
            return 0;
        const quint64 k = key(b);
        const auto it = m_memo.constFind(k);
        if (it != m_memo.constEnd())
            return *it;
        int best = -100;
        for (const Edge &e : free)
            best = qMax(best, lineValue(b, e));
        m_memo.insert(k, best);
        return best;
    }

    // What drawing this line is worth to the mover.
    int lineValue(const DotsAndBoxesBoard &b, const Edge &e)
    {
        DotsAndBoxesBoard child = b;
        const int gain = b.boxesCompletedBy(e);
        child.drawEdge(e, 1);
        return gain && m_rules == Rules::ExtraTurn ? gain + value(child) : gain - value(child);
    }

private:
    static quint64 key(const DotsAndBoxesBoard &b)
    {
        quint64 k = 0;
        int i = 0;
        for (const auto &row : b.horizontalLines)
            for (bool on : row)
                k |= quint64(on) << i++;
        for (const auto &row : b.verticalLines)
            for (bool on : row)
                k |= quint64(on) << i++;
        return k;
    }

    Rules m_rules;
    QHash<quint64, int> m_memo;
};

// Seeded play to `free` free lines: mostly lines that give nothing away,
// now and then any line, so positions of every kind come up.
inline DotsAndBoxesGame randomGame(std::uint32_t seed, int free, Rules rules)
{
    std::mt19937 rng(seed);
    DotsAndBoxesGame g;
    g.reset(0, 2);
    g.setRules(rules);
    while (g.board().freeEdges().size() > free) {
        const QVector<Edge> all = g.board().freeEdges();
        QVector<Edge> safe;
        for (const Edge &e : all)
            if (!g.board().givesThirdSide(e))
                safe << e;
        const QVector<Edge> &from = (safe.isEmpty() || rng() % 4 == 0) ? all : safe;
        g.makeMove(from.at(int(rng() % from.size())));
    }
    return g;
}

// Everything a refused call or an undo must leave as it was.
struct GameState
{
    DotsAndBoxesBoard board;
    int player;
    int result;
    Edge last;
    bool hasLast;
    int history;

    bool operator==(const GameState &o) const
    {
        return board == o.board && player == o.player && result == o.result && last == o.last
            && hasLast == o.hasLast && history == o.history;
    }
};

inline GameState stateOf(const DotsAndBoxesGame &g)
{
    return {g.board(), g.currentPlayer(), g.result(), g.lastEdge(), g.hasLastEdge(), g.historySize()};
}

} // namespace DotsAndBoxesTest
