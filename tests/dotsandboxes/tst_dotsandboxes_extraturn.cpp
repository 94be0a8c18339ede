// The game with the extra turn for a completed box: the rules engine, the
// rule-of-thumb players line by line, the chain analysis and Master's search.
#include <QtTest>

#include <QHash>

#include <atomic>
#include <random>

#include "dotsandboxes/dotsandboxesai.h"
#include "dotsandboxes/dotsandboxeschains.h"
#include "dotsandboxes/dotsandboxesmaster.h"
#include "dotsandboxestesthelpers.h"

using namespace Melvara::DotsAndBoxes;
using DotsAndBoxesTest::H;
using DotsAndBoxesTest::V;

namespace {

Melvara::Search::Limits nodes(std::uint64_t n, std::uint64_t seed = 1)
{
    Melvara::Search::Limits l;
    l.millis = 0;
    l.nodes = n;
    l.seed = seed;
    return l;
}

// Every line of every position, no pruning, no symmetry: the boxes still to
// win from the mover's side, where a line that takes a box keeps the turn.
class Exhaustive
{
public:
    int value(Fast::Lines drawn)
    {
        if (drawn == Fast::AllLines)
            return 0;
        const auto it = m_memo.constFind(drawn);
        if (it != m_memo.constEnd())
            return *it;
        int best = -100;
        for (int line = 0; line < Fast::LineCount; ++line)
            if (!(drawn >> line & 1))
                best = qMax(best, lineValue(drawn, line));
        m_memo.insert(drawn, best);
        return best;
    }

    int lineValue(Fast::Lines drawn, int line)
    {
        DotsAndBoxesBoard b = boardOf(drawn);
        const int gain = b.boxesCompletedBy(Fast::edgeOf(line));
        const Fast::Lines child = drawn | Fast::Lines(1) << line;
        return gain ? gain + value(child) : -value(child);
    }

    static DotsAndBoxesBoard boardOf(Fast::Lines drawn)
    {
        DotsAndBoxesBoard b;
        for (int line = 0; line < Fast::LineCount; ++line)
            if (drawn >> line & 1)
                b.drawEdge(Fast::edgeOf(line), 1);
        return b;
    }

private:
    QHash<quint64, int> m_memo;
};

// Seeded play under the extra turn to `free` free lines: mostly lines that
// give nothing away, now and then any line.
DotsAndBoxesGame randomGame(std::uint32_t seed, int free)
{
    std::mt19937 rng(seed);
    DotsAndBoxesGame g;
    g.setRules(Rules::ExtraTurn);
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

// All lines drawn but these.
DotsAndBoxesBoard allBut(std::initializer_list<Edge> undrawn)
{
    DotsAndBoxesBoard b;
    for (int line = 0; line < Fast::LineCount; ++line) {
        const Edge e = Fast::edgeOf(line);
        if (std::find(undrawn.begin(), undrawn.end(), e) == undrawn.end())
            b.drawEdge(e, 1);
    }
    return b;
}

} // namespace

class TestDotsAndBoxesExtraTurn : public QObject
{
    Q_OBJECT

private slots:
    void exactSearchAgreesWithBruteForce_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("free");
        for (quint32 seed = 1; seed <= 12; ++seed)
            QTest::addRow("seed %u", seed) << seed << int(10 + seed % 7);
    }

    void exactSearchAgreesWithBruteForce()
    {
        QFETCH(quint32, seed);
        QFETCH(int, free);
        const DotsAndBoxesGame g = randomGame(seed, free);
        const Fast::Lines drawn = Fast::linesOf(g.board());
        Exhaustive brute;
        const int truth = brute.value(drawn);
        ExtraTurnSearch search;
        int boxes = 0;
        QVERIFY(search.solve(drawn, nodes(5000000), boxes));
        QCOMPARE(boxes, truth);
        // The line Master gives keeps that value.
        DotsAndBoxesMaster master;
        const auto r = master.search(g, nodes(5000000, seed));
        QVERIFY(r.found);
        QCOMPARE(brute.lineValue(drawn, Fast::lineIndex(r.move.edge.orientation, r.move.edge.row, r.move.edge.col)),
                 truth);
    }
};

QTEST_GUILESS_MAIN(TestDotsAndBoxesExtraTurn)
#include "tst_dotsandboxes_extraturn.moc"
