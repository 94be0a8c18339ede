#include <QtTest>

#include <atomic>
#include <random>

#include "quoridor/quoridormaster.h"
#include "quoridortesthelpers.h"

using namespace Melvara::Quoridor;
using QuoridorTest::boardWith;
namespace Fast = Melvara::Quoridor::Fast;

Q_DECLARE_METATYPE(Melvara::Quoridor::QuoridorBoard)
Q_DECLARE_METATYPE(Melvara::Quoridor::QuoridorAIMove)

namespace {

Melvara::Search::Limits nodes(std::uint64_t n, std::uint64_t seed = 1)
{
    Melvara::Search::Limits l;
    l.millis = 0;
    l.nodes = n;
    l.seed = seed;
    return l;
}

// Seeded random play through the engine, walls one move in three.
QuoridorGame randomGame(std::uint32_t seed, int plies)
{
    std::mt19937 rng(seed);
    QuoridorGame g;
    g.reset(0, 2);
    for (int i = 0; i < plies && !g.isGameOver(); ++i) {
        if (rng() % 3 == 0 && g.wallsLeft(g.currentPlayer()) > 0) {
            const Wall w{int(rng() % 8), int(rng() % 8), int(rng() % 2)};
            if (g.placeWall(w))
                continue;
        }
        const QList<Position> moves = g.board().legalPawnMoves(g.currentPlayer());
        if (!moves.isEmpty())
            g.movePawn(moves.at(int(rng() % moves.size())));
    }
    return g;
}

bool legalFor(const QuoridorGame &g, const QuoridorAIMove &m)
{
    QuoridorGame copy = g;
    if (m.kind == QuoridorAIMove::WallMove)
        return copy.placeWall(m.wall);
    if (m.kind == QuoridorAIMove::PawnMove)
        return copy.movePawn(m.pawn);
    return false;
}

// Player 1 at (1, 4), one step from its goal, in a channel of column 4
// walled on both sides over rows 1..4; player 2 at (3, 0), 5 from its goal.
QuoridorBoard channel()
{
    return boardWith({1, 4}, {3, 0},
                     {{1, 3, Vertical}, {3, 3, Vertical}, {1, 4, Vertical}, {3, 4, Vertical}});
}

} // namespace

class TestQuoridorMaster : public QObject
{
    Q_OBJECT

private slots:
    // The search's own board answers every rules question as the engine does:
    // pawn targets in order, path lengths, and which of the 128 slots take a wall.
    void fastBoardAgreesWithEngine()
    {
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            const QuoridorGame g = randomGame(seed, int(seed % 50) + 5);
            const QuoridorBoard &b = g.board();
            const Fast::Board f = Fast::Board::from(g);
            for (int who = 0; who < 2; ++who) {
                QCOMPARE(f.distance(who), b.shortestPath(who + 1));
                int targets[8];
                const int n = f.pawnMoves(who, targets);
                const QList<Position> moves = b.legalPawnMoves(who + 1);
                QCOMPARE(n, int(moves.size()));
                for (int i = 0; i < n; ++i)
                    QCOMPARE(Fast::toPosition(targets[i]), moves.at(i));
            }
            // Every wall that lengthens a path crosses one of that path's
            // shortest routes, so the candidate sets miss none of them.
            std::uint64_t onPath[2][2] = {{0, 0}, {0, 0}};
            f.pathWalls(0, onPath[0]);
            f.pathWalls(1, onPath[1]);
            for (int o = 0; o < 2; ++o) {
                for (int a = 0; a < 64; ++a) {
                    const Wall w{a / 8, a % 8, o};
                    Fast::Board t = f;
                    bool ok = t.slotFree(o, a);
                    if (ok) {
                        t.addWall(o, a);
                        ok = t.distance(0) >= 0 && t.distance(1) >= 0;
                    }
                    QCOMPARE(ok, b.canPlaceWall(w));
                    if (!ok)
                        continue;
                    for (int who = 0; who < 2; ++who) {
                        if (t.distance(who) > f.distance(who))
                            QVERIFY(onPath[who][o] >> a & 1);
                    }
                    t.removeWall(o, a);
                    QCOMPARE(t.key, f.key);
                    QVERIFY(t.open[0] == f.open[0] && t.open[3] == f.open[3]);
                }
            }
        }
    }

    void decisiveMove_data()
    {
        QTest::addColumn<QuoridorBoard>("board");
        QTest::addColumn<int>("walls1");
        QTest::addColumn<int>("walls2");
        QTest::addColumn<QList<QuoridorAIMove>>("winning");

        auto wall = [](int r, int c, int o) {
            QuoridorAIMove m;
            m.kind = QuoridorAIMove::WallMove;
            m.pawn = {0, 0};
            m.wall = {r, c, o};
            return m;
        };
        auto step = [](int r, int c) {
            QuoridorAIMove m;
            m.pawn = {r, c};
            return m;
        };
        // Player 1 wins next move unless the channel's mouth is shut: the
        // wall sends it back down and round (10), and player 2 wins the race.
        QTest::newRow("wall across the channel") << channel() << 0 << 1
                                                 << QList<QuoridorAIMove>{wall(0, 3, 0), wall(0, 4, 0)};
        // Level at 3 each with no walls anywhere: only the step forward keeps
        // the tempo; a side step loses.
        QTest::newRow("step forward in a level race")
            << boardWith({3, 4}, {5, 0}) << 0 << 0 << QList<QuoridorAIMove>{step(6, 0)};
        // Jumping the pawn in front lands on the goal row: better than any wall.
        QTest::newRow("jump onto the goal row")
            << boardWith({7, 4}, {6, 4}) << 3 << 3 << QList<QuoridorAIMove>{step(8, 4)};
    }

    void decisiveMove()
    {
        QFETCH(QuoridorBoard, board);
        QFETCH(int, walls1);
        QFETCH(int, walls2);
        QFETCH(QList<QuoridorAIMove>, winning);
        QuoridorMaster master;
        const auto r = master.search(board, 2, walls1, walls2, nodes(200000));
        QVERIFY(r.found);
        bool hit = false;
        for (const QuoridorAIMove &m : winning) {
            hit = hit || (m.kind == r.move.kind && m.pawn == r.move.pawn && m.wall == r.move.wall);
        }
        QVERIFY2(hit, qPrintable(QStringLiteral("played kind %1 pawn (%2,%3) wall (%4,%5,%6)")
                                     .arg(r.move.kind).arg(r.move.pawn.row).arg(r.move.pawn.col)
                                     .arg(r.move.wall.row).arg(r.move.wall.col).arg(r.move.wall.orientation)));
        QVERIFY(r.value > 0);
    }

    // Same seed, same node limit: the same move, the same tree.
    void seededSearchRepeats()
    {
        const QuoridorGame g = randomGame(7, 12);
        QuoridorMaster a;
        QuoridorMaster b;
        const auto first = a.search(g, nodes(30000, 5));
        a.search(randomGame(8, 20), nodes(5000, 9)); // an unrelated search between
        const auto second = a.search(g, nodes(30000, 5));
        const auto fresh = b.search(g, nodes(30000, 5));
        for (const auto &r : {second, fresh}) {
            QCOMPARE(r.move.kind, first.move.kind);
            QCOMPARE(r.move.pawn, first.move.pawn);
            QCOMPARE(r.move.wall, first.move.wall);
            QCOMPARE(r.value, first.value);
            QCOMPARE(r.nodes, first.nodes);
        }
        QVERIFY(legalFor(g, first.move));
    }

    // A raised stop flag ends the search at its first check with a legal move.
    void stopFlagReturnsAtOnce()
    {
        const QuoridorGame g = randomGame(3, 15);
        std::atomic<bool> stop{true};
        QuoridorMaster master;
        Melvara::Search::Limits l;
        l.millis = 60000;
        QElapsedTimer t;
        t.start();
        const auto r = master.search(g, l, &stop);
        QVERIFY(t.elapsed() < 50);
        QVERIFY(r.found);
        QVERIFY(legalFor(g, r.move));
    }

    // Every move of a few games on a small budget is one the engine accepts,
    // walls included, until someone wins.
    void playsLegalGames()
    {
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            QuoridorGame g = randomGame(seed, 2);
            QuoridorMaster master;
            for (int ply = 0; ply < 200 && !g.isGameOver(); ++ply) {
                const auto r = master.search(g, nodes(1500, seed + ply));
                QVERIFY(r.found);
                QVERIFY(legalFor(g, r.move));
                if (r.move.kind == QuoridorAIMove::WallMove)
                    g.placeWall(r.move.wall);
                else
                    g.movePawn(r.move.pawn);
            }
            QVERIFY(g.isGameOver());
        }
    }

    // The search's signature over fixed positions on fixed limits: the sum
    // of values, depths and moves, and the nodes of the searches that end on
    // their own (a forced result). A change to the search shows here.
    void nodeSignature()
    {
        std::uint64_t total = 0;
        long long values = 0;
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            QuoridorMaster master;
            const auto r = master.search(randomGame(seed * 11, 10 + int(seed) * 8), nodes(20000, seed));
            total += r.nodes;
            values += r.value * 7 + r.depth * 3 + r.move.kind * 11 + r.move.pawn.row * 13
                + r.move.pawn.col * 17 + r.move.wall.row * 19 + r.move.wall.col * 23
                + r.move.wall.orientation * 29;
        }
        QCOMPARE(total, std::uint64_t(120000));
        QCOMPARE(values, -47480LL);
    }
};

QTEST_GUILESS_MAIN(TestQuoridorMaster)
#include "tst_quoridor_master.moc"
