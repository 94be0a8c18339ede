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
using DotsAndBoxesTest::Exhaustive;
using DotsAndBoxesTest::nodes;
using DotsAndBoxesTest::V;

namespace {

// The board of these lines (owners do not matter to the search).
DotsAndBoxesBoard boardOf(Fast::Lines drawn)
{
    DotsAndBoxesBoard b;
    for (int line = 0; line < Fast::LineCount; ++line)
        if (drawn >> line & 1)
            b.drawEdge(Fast::edgeOf(line), 1);
    return b;
}

DotsAndBoxesGame randomGame(std::uint32_t seed, int free)
{
    return DotsAndBoxesTest::randomGame(seed, free, Rules::ExtraTurn);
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

// Two boxes left of a chain on the left border, (0,0) to take and (1,0),
// and a chain of four along the bottom still closed.
DotsAndBoxesBoard twoLeftAndAChain()
{
    return allBut({H(1, 0), V(1, 0), V(3, 0), V(3, 1), V(3, 2), V(3, 3), V(3, 4)});
}

// A loop of four in the top-left corner opened by its top inner line, and a
// chain of eight snaking through the two bottom rows.
DotsAndBoxesBoard fourOfALoopAndAChain()
{
    return allBut({H(1, 0), V(1, 1), H(1, 1), V(2, 0), V(2, 1), V(2, 2), V(2, 3), H(3, 3), V(3, 3), V(3, 2),
                   V(3, 1), V(3, 0)});
}

} // namespace

Q_DECLARE_METATYPE(Melvara::DotsAndBoxes::DotsAndBoxesBoard)

class TestDotsAndBoxesExtraTurn : public QObject
{
    Q_OBJECT

private slots:
    // One box keeps the turn; two boxes with one line too; a line that
    // takes nothing passes it; without the rule every line passes it.
    void extraTurnForACompletedBox()
    {
        for (const Rules rules : {Rules::ExtraTurn, Rules::NoExtraTurn}) {
            const bool extra = rules == Rules::ExtraTurn;
            DotsAndBoxesGame g;
            g.setRules(rules);
            QCOMPARE(g.rules(), rules);
            // Blue, Red, Blue; Red closes the top-left box.
            for (const Edge &e : {H(0, 0), V(0, 0), V(0, 1)})
                QVERIFY(g.makeMove(e));
            QVERIFY(g.makeMove(H(1, 0)));
            QCOMPARE(g.board().boxOwner(0, 0), 2);
            QCOMPARE(g.currentPlayer(), extra ? 2 : 1);
            if (!extra)
                continue;
            // Red draws on without a box: the turn passes.
            QVERIFY(g.makeMove(H(4, 3)));
            QCOMPARE(g.currentPlayer(), 1);
            // Two boxes, (1,0) and (1,1), closed by their shared side.
            for (const Edge &e : {V(1, 0), H(2, 0), H(1, 1), H(2, 1), V(1, 2)})
                QVERIFY(g.makeMove(e));
            const int mover = g.currentPlayer();
            QCOMPARE(g.board().boxesCompletedBy(V(1, 1)), 2);
            QVERIFY(g.makeMove(V(1, 1)));
            QCOMPARE(g.score(mover), mover == 2 ? 3 : 2);
            QCOMPARE(g.currentPlayer(), mover);
        }
    }

    // The game ends when the last box is taken, by whoever took it, also
    // when that player would draw again.
    void lastLineEndsTheGame()
    {
        DotsAndBoxesGame g;
        g.setRules(Rules::ExtraTurn);
        const QVector<Edge> all = g.board().freeEdges();
        for (int i = 0; i < all.size() - 1; ++i)
            QVERIFY(g.makeMove(all[i]));
        QVERIFY(!g.isGameOver());
        const int mover = g.currentPlayer();
        const int before = g.score(mover);
        QVERIFY(g.makeMove(all.last()));
        QVERIFY(g.isGameOver());
        QCOMPARE(g.score(mover), before + g.board().boxesCompletedBy(all.last()) + 1);
        QCOMPARE(g.score(1) + g.score(2), 16);
        QCOMPARE(g.result(), int(g.score(1) > g.score(2) ? BlueWon : g.score(1) < g.score(2) ? RedWon : Draw));
        QVERIFY(!g.makeMove(all.last()));
    }

    // The rule survives a new game and changes only through setRules, which
    // starts a new game in the same mode.
    void ruleKeptAcrossNewGames()
    {
        DotsAndBoxesGame g;
        QCOMPARE(g.rules(), Rules::NoExtraTurn);
        g.reset(1, 2);
        QVERIFY(g.makeMove(H(0, 0)));
        g.setRules(Rules::ExtraTurn);
        QCOMPARE(g.historySize(), 0);
        QCOMPARE(g.vsComputer(), 1);
        QCOMPARE(g.difficulty(), 2);
        g.reset(0, 1);
        QCOMPARE(g.rules(), Rules::ExtraTurn);
        g.setRules(static_cast<Rules>(7));
        QCOMPARE(g.rules(), Rules::ExtraTurn);
    }

    // Against the computer, Undo takes back the person's whole turn of
    // several lines and the computer's turn after it; each snapshot says
    // whether it began a turn.
    void undoTakesBackWholeTurns()
    {
        DotsAndBoxesGame g;
        g.reset(1, 2);
        g.setRules(Rules::ExtraTurn);
        // Blue's turn: one line. Red's: one line. Then Blue takes a box and
        // draws on; Red takes a box and draws on.
        for (const Edge &e : {H(0, 0), V(0, 0), V(0, 1), H(3, 0), V(3, 0), V(3, 1)})
            QVERIFY(g.makeMove(e));
        QCOMPARE(g.currentPlayer(), 1);
        QVERIFY(g.makeMove(H(1, 0))); // Blue takes (0,0)
        QCOMPARE(g.currentPlayer(), 1);
        QVERIFY(g.makeMove(H(0, 3)));
        QVERIFY(g.makeMove(H(4, 0))); // Red takes (3,0)
        QCOMPARE(g.currentPlayer(), 2);
        QVERIFY(g.makeMove(H(0, 2)));
        QCOMPARE(g.currentPlayer(), 1);
        const QVector<bool> starts = [&] {
            QVector<bool> v;
            for (const DotsAndBoxesSnapshot &s : g.history())
                v << s.startsTurn;
            return v;
        }();
        QCOMPARE(starts, (QVector<bool>{true, true, true, true, true, true, true, false, true, false}));

        const DotsAndBoxesBoard beforeBlueTurn = [] {
            DotsAndBoxesGame h;
            for (const Edge &e : {H(0, 0), V(0, 0), V(0, 1), H(3, 0), V(3, 0), V(3, 1)})
                h.makeMove(e);
            return h.board();
        }();
        g.undo();
        QCOMPARE(g.historySize(), 6);
        QVERIFY(g.board() == beforeBlueTurn);
        QCOMPARE(g.currentPlayer(), 1);
        // In two-player mode Undo takes back a single line, the turn with it.
        g.reset(0, 1);
        for (const Edge &e : {H(0, 0), V(0, 0), V(0, 1), H(1, 0)})
            QVERIFY(g.makeMove(e));
        g.undo();
        QCOMPARE(g.historySize(), 3);
        QCOMPARE(g.currentPlayer(), 2);
    }

    // Every strength takes every box it can, one line at a time, then
    // follows its rule of thumb for the line that ends its turn.
    void playersTakeBoxesLineByLine_data()
    {
        QTest::addColumn<int>("difficulty");
        QTest::newRow("easy") << 0;
        QTest::newRow("medium") << 1;
        QTest::newRow("expert") << 2;
    }

    void playersTakeBoxesLineByLine()
    {
        QFETCH(int, difficulty);
        // A chain of three boxes along the top, opened at its right end.
        DotsAndBoxesGame g;
        g.reset(1, difficulty);
        g.setRules(Rules::ExtraTurn);
        for (const Edge &e : {H(0, 1), H(1, 1), H(0, 2), H(1, 2), H(0, 3), H(1, 3), H(4, 3), H(4, 0), V(0, 4)})
            QVERIFY(g.makeMove(e));
        QCOMPARE(g.currentPlayer(), 2);
        DotsAndBoxesAI ai;
        ai.difficulty = difficulty;
        int lines = 0;
        while (g.currentPlayer() == 2 && !g.isGameOver()) {
            const DotsAndBoxesBoard before = g.board();
            const DotsAndBoxesMoveChoice c = ai.bestMove(before, 2);
            QVERIFY(c.found);
            QVERIFY(g.makeMove(c.edge));
            ++lines;
            if (lines <= 3) {
                QCOMPARE(before.boxesCompletedBy(c.edge), 1);
            } else if (difficulty > 0) {
                QVERIFY(!before.givesThirdSide(c.edge));
            }
        }
        QCOMPARE(lines, 4);
        QCOMPARE(g.score(2), 3);
    }

    // What can be taken: a lone box at once; the end of a long chain at
    // once; the last two of a chain or four of a loop, taken or handed over.
    void captureLines_data()
    {
        QTest::addColumn<DotsAndBoxesBoard>("board");
        QTest::addColumn<QVector<Edge>>("lines");
        QTest::newRow("nothing to take") << DotsAndBoxesBoard() << QVector<Edge>{};
        QTest::newRow("last two of a chain") << twoLeftAndAChain() << QVector<Edge>{H(1, 0), V(1, 0)};
        QTest::newRow("last four of a loop") << fourOfALoopAndAChain() << QVector<Edge>{H(1, 0), V(1, 1)};
        // Three of a chain: take one, the choice comes at two.
        QTest::newRow("three of a chain") << allBut({H(1, 0), H(2, 0), V(2, 0), V(3, 0), V(3, 1), V(3, 2)})
                                           << QVector<Edge>{H(1, 0)};
        // Two boxes with one line, beside the last two of a chain: take them.
        QTest::newRow("two boxes with one line") << allBut({H(1, 0), V(1, 0), V(3, 2)}) << QVector<Edge>{V(3, 2)};
    }

    void captureLines()
    {
        QFETCH(DotsAndBoxesBoard, board);
        QFETCH(QVector<Edge>, lines);
        const Fast::Lines drawn = Fast::linesOf(board);
        int got[2];
        const int n = Chains::captureLines(drawn, Chains::sidesOf(drawn), got);
        QVector<Edge> edges;
        for (int i = 0; i < n; ++i)
            edges << Fast::edgeOf(got[i]);
        QCOMPARE(edges, lines);
    }

    // The sacrifice that keeps control: with a long chain still to be
    // opened, hand over the last two boxes of a chain (value +2 where taking
    // them gives -2) or the last four of a loop (+4 where taking gives -4).
    void masterDeclinesToKeepControl_data()
    {
        QTest::addColumn<DotsAndBoxesBoard>("board");
        QTest::addColumn<Edge>("line");
        QTest::addColumn<int>("value");
        QTest::newRow("all but two") << twoLeftAndAChain() << V(1, 0) << 2;
        QTest::newRow("all but four") << fourOfALoopAndAChain() << V(1, 1) << 4;
    }

    void masterDeclinesToKeepControl()
    {
        QFETCH(DotsAndBoxesBoard, board);
        QFETCH(Edge, line);
        QFETCH(int, value);
        Exhaustive brute(Rules::ExtraTurn);
        QCOMPARE(brute.value(board), value);
        DotsAndBoxesMaster master;
        const auto r = master.search(board, Rules::ExtraTurn, nodes(100000));
        QVERIFY(r.found);
        QCOMPARE(r.move.edge, line);
        QCOMPARE(r.value, value * ExtraTurnSearch::BoxValue);
    }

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
        Exhaustive brute(Rules::ExtraTurn);
        const int truth = brute.value(boardOf(drawn));
        ExtraTurnSearch search;
        int boxes = 0;
        QVERIFY(search.solve(drawn, nodes(5000000), boxes));
        QCOMPARE(boxes, truth);
        // The line Master gives keeps that value.
        DotsAndBoxesMaster master;
        const auto r = master.search(g, nodes(5000000, seed));
        QVERIFY(r.found);
        QCOMPARE(brute.lineValue(g.board(), r.move.edge), truth);
    }

    // The eight symmetries: each a permutation of the lines that keeps the
    // value, and the canonical form is the same for every image.
    void symmetriesKeepTheValue()
    {
        const DotsAndBoxesGame g = randomGame(99, 14);
        const Fast::Lines drawn = Fast::linesOf(g.board());
        Exhaustive brute(Rules::ExtraTurn);
        const int value = brute.value(boardOf(drawn));
        int s0 = 0;
        const Fast::Lines key = Chains::canonical(drawn, s0);
        for (int s = 0; s < Chains::SymmetryCount; ++s) {
            Fast::Lines image = 0;
            for (int line = 0; line < Fast::LineCount; ++line) {
                QCOMPARE(Chains::unmapLine(s, Chains::mapLine(s, line)), line);
                if (drawn >> line & 1)
                    image |= Fast::Lines(1) << Chains::mapLine(s, line);
            }
            QCOMPARE(Fast::popcount(image), Fast::popcount(drawn));
            QCOMPARE(brute.value(boardOf(image)), value);
            int t = 0;
            QCOMPARE(Chains::canonical(image, t), key);
        }
    }

    // Limits: a node budget is kept, a seed repeats its answer, a stop
    // flag ends the search at once with a free line.
    void masterKeepsItsLimits()
    {
        const DotsAndBoxesGame g = randomGame(5, 32);
        DotsAndBoxesMaster a, b;
        const auto r1 = a.search(g, nodes(20000, 3));
        const auto r2 = b.search(g, nodes(20000, 3));
        QVERIFY(r1.found);
        QVERIFY(r1.nodes <= 20000);
        QCOMPARE(r1.move.edge, r2.move.edge);
        QCOMPARE(r1.nodes, r2.nodes);
        QVERIFY(!g.board().isEdgeTaken(r1.move.edge));

        std::atomic<bool> stop{true};
        Melvara::Search::Limits l;
        l.millis = 60000;
        QElapsedTimer t;
        t.start();
        const auto r3 = a.search(g, l, &stop);
        QVERIFY(t.elapsed() < 50);
        QVERIFY(r3.found);
        QVERIFY(!g.board().isEdgeTaken(r3.move.edge));
        QVERIFY(!g.board().givesThirdSide(r3.move.edge));
    }
};

QTEST_GUILESS_MAIN(TestDotsAndBoxesExtraTurn)
#include "tst_dotsandboxes_extraturn.moc"
