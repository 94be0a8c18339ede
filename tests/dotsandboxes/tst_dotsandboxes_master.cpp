#include <QtTest>

#include <QHash>

#include <atomic>
#include <random>

#include "dotsandboxes/dotsandboxesmaster.h"
#include "dotsandboxestesthelpers.h"

using namespace Melvara::DotsAndBoxes;
using DotsAndBoxesTest::Exhaustive;
using DotsAndBoxesTest::H;
using DotsAndBoxesTest::nodes;
using DotsAndBoxesTest::V;

namespace {

// Our chance of winning (a draw half) when we play our best and the other
// side follows the rule of thumb: the first line in freeEdges order that
// closes two boxes, else the first that closes one, else any line that gives
// no third side, else any line, all equally likely. `margin` is our boxes
// minus theirs; whose turn it is follows from the line count.
class Odds
{
public:
    explicit Odds(const DotsAndBoxesBoard &root) : m_ourParity(root.freeEdges().size() % 2) {}

    double value(const DotsAndBoxesBoard &b, int margin)
    {
        const QVector<Edge> free = b.freeEdges();
        if (free.isEmpty())
            return margin > 0 ? 1.0 : margin == 0 ? 0.5 : 0.0;
        const QPair<QByteArray, int> k(key(b), margin);
        const auto it = m_memo.constFind(k);
        if (it != m_memo.constEnd())
            return *it;
        double v = 0;
        if (free.size() % 2 == m_ourParity) {
            for (const Edge &e : free)
                v = qMax(v, lineValue(b, e, margin));
        } else {
            QVector<Edge> closing, safe;
            for (const Edge &e : free) {
                if (b.boxesCompletedBy(e) > 0)
                    closing << e;
                else if (!b.givesThirdSide(e))
                    safe << e;
            }
            if (!closing.isEmpty()) {
                Edge pick = closing.first();
                for (const Edge &e : closing)
                    if (b.boxesCompletedBy(e) == 2) {
                        pick = e;
                        break;
                    }
                v = after(b, pick, margin - b.boxesCompletedBy(pick));
            } else {
                const QVector<Edge> &from = safe.isEmpty() ? free : safe;
                for (const Edge &e : from)
                    v += after(b, e, margin);
                v /= from.size();
            }
        }
        m_memo.insert(k, v);
        return v;
    }

    // Our chance after we draw this line.
    double lineValue(const DotsAndBoxesBoard &b, const Edge &e, int margin)
    {
        return after(b, e, margin + b.boxesCompletedBy(e));
    }

private:
    double after(const DotsAndBoxesBoard &b, const Edge &e, int margin)
    {
        DotsAndBoxesBoard child = b;
        child.drawEdge(e, 1);
        return value(child, margin);
    }
    static QByteArray key(const DotsAndBoxesBoard &b)
    {
        QByteArray k;
        for (const Edge &e : b.freeEdges())
            k += char(e.orientation * 25 + e.row * 5 + e.col);
        return k;
    }

    int m_ourParity;
    QHash<QPair<QByteArray, int>, double> m_memo;
};

DotsAndBoxesBoard boardOf(const QVector<Edge> &lines)
{
    DotsAndBoxesBoard b;
    int player = 1;
    for (const Edge &e : lines) {
        b.drawEdge(e, player);
        player = opponent(player);
    }
    return b;
}

DotsAndBoxesBoard randomBoard(std::uint32_t seed, int free)
{
    return DotsAndBoxesTest::randomGame(seed, free, Rules::NoExtraTurn).board();
}

} // namespace

Q_DECLARE_METATYPE(Melvara::DotsAndBoxes::DotsAndBoxesBoard)

class TestDotsAndBoxesMaster : public QObject
{
    Q_OBJECT

private slots:
    void endgamesPlayedExactly_data()
    {
        QTest::addColumn<DotsAndBoxesBoard>("board");
        for (std::uint32_t seed = 1; seed <= 12; ++seed) {
            const int free = 6 + int(seed % 5) * 2; // 6 to 14 lines left
            QTest::addRow("seed %u, %d lines left", seed, free) << randomBoard(seed, free);
        }
        // Found by search: the one line that gives nothing away is worth
        // keeping for later (see keepsTheOnlySafeLine).
        QTest::newRow("safe line kept, 12 left") << onlySafeLine12();
        QTest::newRow("safe line kept, 14 left") << onlySafeLine14();
    }

    // The value the search reports is the exhaustive one, and the line it
    // plays reaches it.
    void endgamesPlayedExactly()
    {
        QFETCH(DotsAndBoxesBoard, board);
        Exhaustive solver;
        const int exact = solver.value(board);
        DotsAndBoxesMaster master;
        const auto r = master.search(board, nodes(3000000));
        QVERIFY(r.found);
        QCOMPARE(r.depth, int(board.freeEdges().size()));
        QCOMPARE(r.value, exact * DotsAndBoxesMaster::BoxValue);
        QVERIFY(!board.isEdgeTaken(r.move.edge));
        QCOMPARE(solver.lineValue(board, r.move.edge), exact);
    }

    // One safe line left, and drawing it now loses boxes: the search plays
    // elsewhere, where the rule of thumb (and Expert) would draw it.
    void keepsTheOnlySafeLine_data()
    {
        QTest::addColumn<DotsAndBoxesBoard>("board");
        QTest::addColumn<Edge>("safe");
        QTest::newRow("12 left") << onlySafeLine12() << H(4, 2);
        QTest::newRow("14 left") << onlySafeLine14() << H(0, 3);
    }

    void keepsTheOnlySafeLine()
    {
        QFETCH(DotsAndBoxesBoard, board);
        QFETCH(Edge, safe);
        int safeLines = 0;
        for (const Edge &e : board.freeEdges())
            safeLines += !board.givesThirdSide(e) && !board.boxesCompletedBy(e);
        QCOMPARE(safeLines, 1);
        QVERIFY(!board.givesThirdSide(safe) && !board.boxesCompletedBy(safe));
        Exhaustive solver;
        QVERIFY(solver.lineValue(board, safe) < solver.value(board));

        DotsAndBoxesMaster master;
        const auto r = master.search(board, nodes(3000000));
        QVERIFY(r.move.edge != safe);
        QCOMPARE(solver.lineValue(board, r.move.edge), solver.value(board));
    }

    // A drawn or lost endgame: the search plays the line that gives a
    // rule-of-thumb player the most chances to go wrong, and here some
    // lines give it fewer. A drawn game keeps to the lines that keep the
    // exact value; a lost one may use any line.
    void drawnOrLostEndgameSwindles_data()
    {
        QTest::addColumn<DotsAndBoxesBoard>("board");
        for (std::uint32_t seed : {2, 20, 53, 297})
            QTest::addRow("seed %u", seed) << randomBoard(seed, 12 + int(seed % 3));
    }

    void drawnOrLostEndgameSwindles()
    {
        QFETCH(DotsAndBoxesBoard, board);
        const int mover = board.freeEdges().size() % 2 == 0 ? 1 : 2;
        const int margin = board.score(mover) - board.score(opponent(mover));
        Exhaustive solver;
        const int exact = solver.value(board);
        QVERIFY(margin + exact <= 0);
        const bool lost = margin + exact < 0;
        Odds odds(board);
        double best = -1;
        double worst = 2;
        for (const Edge &e : board.freeEdges()) {
            if (!lost && solver.lineValue(board, e) != exact)
                continue;
            const double p = odds.lineValue(board, e, margin);
            best = qMax(best, p);
            worst = qMin(worst, p);
        }
        QVERIFY(worst < best - 0.01);

        DotsAndBoxesMaster master;
        const auto r = master.search(board, nodes(3000000));
        QCOMPARE(r.value, exact * DotsAndBoxesMaster::BoxValue);
        if (!lost)
            QCOMPARE(solver.lineValue(board, r.move.edge), exact);
        QVERIFY(qAbs(odds.lineValue(board, r.move.edge, margin) - best) < 1e-4);
    }

    // Every line drawn but the given ones: loops and chains of odd length
    // count for the second player, chains of even length for nobody.
    void evaluationCountsLoopsAndOddChains_data()
    {
        QTest::addColumn<QVector<Edge>>("free");
        QTest::addColumn<int>("forSecondPlayer"); // in units of three quarters of a box
        const QVector<Edge> loop{V(1, 2), H(2, 2), V(2, 2), H(2, 1)};
        const QVector<Edge> three{V(0, 0), V(0, 1), V(0, 2), H(0, 2)};
        QTest::newRow("loop of four") << loop << 2;
        QTest::newRow("chain of three") << three << 1;
        QTest::newRow("chain of two") << QVector<Edge>{V(3, 0), V(3, 1), H(4, 1)} << 0;
        QTest::newRow("one corner box") << QVector<Edge>{H(4, 3), V(3, 4)} << 1;
        QTest::newRow("loop and chain") << loop + three << 3;
    }

    void evaluationCountsLoopsAndOddChains()
    {
        QFETCH(QVector<Edge>, free);
        QFETCH(int, forSecondPlayer);
        DotsAndBoxesBoard b;
        for (const Edge &e : DotsAndBoxesBoard().freeEdges())
            if (!free.contains(e))
                b.drawEdge(e, 1);
        QCOMPARE(b.freeEdges().size(), free.size());
        const int unit = DotsAndBoxesMaster::BoxValue * 3 / 4;
        const int mover = free.size() % 2 ? -1 : 1; // -1: the second player is to move
        const auto drawn = Fast::linesOf(b);
        QCOMPARE(DotsAndBoxesMaster::evaluate(drawn, true), -mover * forSecondPlayer * unit);
    }

    // Same seed, same node limit: the same line, whatever ran before.
    void seededSearchRepeats()
    {
        const DotsAndBoxesBoard b = randomBoard(21, 30);
        DotsAndBoxesMaster a;
        DotsAndBoxesMaster fresh;
        const auto first = a.search(b, nodes(40000, 3));
        a.search(randomBoard(22, 18), nodes(20000, 4));
        for (const auto &r : {a.search(b, nodes(40000, 3)), fresh.search(b, nodes(40000, 3))}) {
            QCOMPARE(r.move.edge, first.move.edge);
            QCOMPARE(r.value, first.value);
            QCOMPARE(r.depth, first.depth);
            QCOMPARE(r.nodes, first.nodes);
        }
        QVERIFY(!b.isEdgeTaken(first.move.edge));
    }

    void stopFlagReturnsAtOnce()
    {
        const DotsAndBoxesBoard b = randomBoard(5, 34);
        std::atomic<bool> stop{true};
        DotsAndBoxesMaster master;
        Melvara::Search::Limits l;
        l.millis = 60000;
        QElapsedTimer t;
        t.start();
        const auto r = master.search(b, l, &stop);
        QVERIFY(t.elapsed() < 50);
        QVERIFY(r.found);
        QVERIFY(!b.isEdgeTaken(r.move.edge));
    }

    // A finished game has no line to give.
    void nothingToPlay()
    {
        DotsAndBoxesGame g;
        g.reset(0, 2);
        while (!g.isGameOver())
            g.makeMove(g.board().freeEdges().first());
        DotsAndBoxesMaster master;
        QVERIFY(!master.search(g, nodes(1000)).found);
    }

    // The search's signature over fixed positions: exact searches end on
    // their own, so their node counts pin the tree; the heuristic ones pin
    // values, depths and lines. A change to the search shows here.
    void nodeSignature()
    {
        std::uint64_t total = 0;
        long long sum = 0;
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            DotsAndBoxesMaster master;
            const auto r = master.search(randomBoard(seed + 40, 8 + int(seed) * 4), nodes(200000, seed));
            total += r.nodes;
            sum += r.value * 7 + r.depth * 3 + r.move.edge.orientation * 11 + r.move.edge.row * 13
                + r.move.edge.col * 17;
        }
        QCOMPARE(total, std::uint64_t(899441));
        QCOMPARE(sum, 560LL);
    }

private:
    static DotsAndBoxesBoard onlySafeLine12()
    {
        return boardOf({H(0, 2), H(1, 2), H(1, 3), H(2, 0), H(2, 1), H(2, 2), H(2, 3), H(3, 0), H(3, 3),
                        H(4, 0), H(4, 1), H(4, 3), V(0, 0), V(0, 1), V(0, 2), V(0, 3), V(1, 0), V(1, 2),
                        V(1, 3), V(1, 4), V(2, 0), V(2, 1), V(2, 3), V(2, 4), V(3, 0), V(3, 1), V(3, 3),
                        V(3, 4)});
    }
    static DotsAndBoxesBoard onlySafeLine14()
    {
        return boardOf({H(0, 0), H(0, 1), H(0, 2), H(1, 2), H(2, 0), H(2, 1), H(2, 2), H(2, 3), H(3, 0),
                        H(3, 1), H(3, 3), H(4, 0), H(4, 2), H(4, 3), V(0, 0), V(0, 2), V(0, 4), V(1, 0),
                        V(1, 4), V(2, 0), V(2, 1), V(2, 2), V(2, 3), V(2, 4), V(3, 0), V(3, 1)});
    }
};

QTEST_GUILESS_MAIN(TestDotsAndBoxesMaster)
#include "tst_dotsandboxes_master.moc"
