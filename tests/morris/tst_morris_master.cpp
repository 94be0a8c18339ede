#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "morris/morrisendgame.h"
#include "morris/morrismaster.h"
#include "morris/morrisposition.h"
#include "morris/morrissearch.h"
#include "morristesthelpers.h"

using namespace Melvara;
using namespace Melvara::Morris;
using namespace MorrisTest;

// The Master's own position and search, held to the rules engine.
class TestMorrisMaster : public QObject
{
    Q_OBJECT

private slots:
    void generatorAgreesWithTheEngine();
    void findsTheWinningTurn_data();
    void findsTheWinningTurn();
    void swingsADoubleMill();
    void answersAPendingCapture();
    void endgameTable_data();
    void endgameTable();
    void drawRules_data();
    void drawRules();
    void recordFromHistory();
    void sameNodeLimitSameTurn();
    void stopFlagAnswersAtOnce();
    void nodeCountSignature();
};

namespace {

Search::Limits nodeLimit(std::uint64_t nodes)
{
    Search::Limits l;
    l.millis = 0;
    l.nodes = nodes;
    l.seed = 7;
    return l;
}

bool applyTurn(MorrisGame &g, const MorrisTurn &t)
{
    bool ok = true;
    if (t.to >= 0)
        ok = t.from < 0 ? g.placePiece(t.to) : g.movePiece(t.from, t.to);
    if (ok && g.mustRemove())
        ok = g.capturePiece(t.capture);
    return ok && !g.mustRemove();
}

struct RefereeTurn
{
    Turn turn;
    MorrisGame after;
};

// Every whole turn the engine accepts. With `everyPair` found by trying
// every point and every pair of points, so nothing legal can hide from the
// comparison; otherwise from the engine's own move lists, for speed.
std::vector<RefereeTurn> refereeTurns(const MorrisGame &g, bool everyPair = false)
{
    std::vector<RefereeTurn> out;
    auto addCaptures = [&](const MorrisGame &step, int from, int to) {
        if (!step.mustRemove()) {
            out.push_back({Turn{std::int8_t(from), std::int8_t(to), -1}, step});
            return;
        }
        for (int c = 0; c < PointCount; ++c) {
            MorrisGame done = step;
            if (done.capturePiece(c))
                out.push_back({Turn{std::int8_t(from), std::int8_t(to), std::int8_t(c)}, done});
        }
    };
    if (g.mustRemove()) {
        addCaptures(g, -1, -1);
        return out;
    }
    // A copy without history keeps the many copies cheap.
    MorrisGame flat;
    flat.setPosition(g.board(), g.currentPlayer(), g.piecesToPlace(1), g.piecesToPlace(2));
    MorrisGame scratch = flat;
    const int me = g.currentPlayer();
    std::vector<MorrisMove> tries;
    if (everyPair) {
        for (int to = 0; to < PointCount; ++to) {
            tries.emplace_back(-1, to);
            for (int from = 0; from < PointCount; ++from)
                tries.emplace_back(from, to);
        }
    } else if (g.piecesToPlace(me) > 0) {
        for (int to : emptyPoints(g.board()))
            tries.emplace_back(-1, to);
    } else {
        tries = legalMoves(g.board(), me, g.phase(me) == Flying);
    }
    for (const MorrisMove &m : tries) {
        // A refused action changes nothing, so one scratch copy serves until
        // an action is taken.
        if (m.first < 0 ? scratch.placePiece(m.second) : scratch.movePiece(m.first, m.second)) {
            addCaptures(scratch, m.first, m.second);
            scratch = flat;
        }
    }
    return out;
}

// Whether the side to move can force a win within `plies` (odd), by brute
// force over the engine itself; meant for three against three.
bool winsWithin(const MorrisGame &g, int plies);

// Every turn of the side to move lets the opponent win within `plies` - 1.
bool losesWithin(const MorrisGame &g, int plies)
{
    for (const RefereeTurn &t : refereeTurns(g)) {
        if (t.after.isOver() && t.after.winner() == g.currentPlayer())
            return false;
        if (!t.after.isOver() && !winsWithin(t.after, plies - 1))
            return false;
    }
    return true;
}

bool winsWithin(const MorrisGame &g, int plies)
{
    for (const RefereeTurn &t : refereeTurns(g)) {
        if (t.after.isOver()) {
            if (t.after.winner() == g.currentPlayer())
                return true;
            continue;
        }
        if (plies >= 3 && losesWithin(t.after, plies - 1))
            return true;
    }
    return false;
}

} // namespace

// Random games in which the Master's generator and the engine agree on every
// list of whole turns, on what each turn leads to and on who has won; the
// key made move by move must equal the one made from scratch.
void TestMorrisMaster::generatorAgreesWithTheEngine()
{
    std::mt19937 rng(2026);
    int positions = 0;
    int flying = 0;
    int pending = 0;
    for (int game = 0; game < 24; ++game) {
        MorrisGame g;
        g.reset(0, 1);
        for (int ply = 0; ply < 160 && !g.isOver(); ++ply) {
            const Position pos = Position::fromGame(g);
            TurnList list;
            pos.generate(list);
            std::vector<RefereeTurn> ref = refereeTurns(g, true);
            QCOMPARE(list.size, int(ref.size()));
            for (const RefereeTurn &r : ref) {
                const auto it = std::find(list.turns, list.turns + list.size, r.turn);
                QVERIFY2(it != list.turns + list.size,
                         qPrintable(QStringLiteral("turn %1-%2x%3 missing at %4")
                                        .arg(r.turn.from).arg(r.turn.to).arg(r.turn.capture)
                                        .arg(boardText(g.board()))));
                Position child = pos;
                const Outcome o = child.play(r.turn);
                const Outcome expected = !r.after.isOver() ? Outcome::None
                    : r.after.winner() == g.currentPlayer() ? Outcome::MoverWins
                                                            : Outcome::MoverLoses;
                QCOMPARE(int(o), int(expected));
                // A finished game keeps its winner to move; the search never
                // looks past the end.
                if (!r.after.isOver())
                    QCOMPARE(child.key, Position::fromGame(r.after).key);
                QCOMPARE(child.key, child.computeKey());
            }
            ++positions;
            flying += g.phase(g.currentPlayer()) == Flying;
            pending += g.mustRemove();
            // On a mill, sometimes stop before the capture, so the pending
            // capture is a root too.
            const RefereeTurn &pick = ref[std::uniform_int_distribution<std::size_t>(0, ref.size() - 1)(rng)];
            if (pick.turn.capture >= 0 && pick.turn.to >= 0 && rng() % 3 == 0) {
                QVERIFY(pick.turn.from < 0 ? g.placePiece(pick.turn.to)
                                           : g.movePiece(pick.turn.from, pick.turn.to));
                QVERIFY(g.mustRemove());
            } else {
                g = pick.after;
            }
        }
    }
    // The random games must have reached the rarer states.
    QVERIFY(positions > 1500);
    QVERIFY(flying > 20);
    QVERIFY(pending > 10);
}

// Positions where one turn (or one of a few) wins material by force.
void TestMorrisMaster::findsTheWinningTurn_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("player");
    QTest::addColumn<int>("whiteInHand");
    QTest::addColumn<int>("blackInHand");
    QTest::addColumn<QList<int>>("to");      // acceptable destinations
    QTest::addColumn<QList<int>>("capture"); // acceptable captures; empty: no capture
    // White's corners 0 and 4: a piece on 2 or 6 opens two mills at once and
    // Black can block only one.
    QTest::newRow("placing fork") << "W...W...|.B...B..|........" << 1 << 7 << 7
                                  << QList<int>{2, 6} << QList<int>{};
    // White closes 0-1-2 by sliding 9 to 1. Black's 11 can close either
    // 12-13-14 or 18-19-20 next; taking it ends both threats.
    QTest::newRow("slide to a mill, take the threat")
        << "W.W...W.|.W.B.BB.|..B.B..." << 1 << 0 << 0 << QList<int>{1} << QList<int>{11};
    // Black, three pieces flying, closes 8-9-10 at once and takes a piece of
    // White's 0-1-2, which 3 would close next.
    QTest::newRow("flying mill")
        << "WW.W..W.|BB......|W..B.W.." << 2 << 0 << 0 << QList<int>{10} << QList<int>{0, 1, 3};
}

void TestMorrisMaster::findsTheWinningTurn()
{
    QFETCH(QString, board);
    QFETCH(int, player);
    QFETCH(int, whiteInHand);
    QFETCH(int, blackInHand);
    QFETCH(QList<int>, to);
    QFETCH(QList<int>, capture);
    const MorrisGame g = gameAt(qPrintable(board), player, whiteInHand, blackInHand);
    MorrisMaster master(1);
    const Search::Result<MorrisTurn> r = master.search(g, nodeLimit(40000));
    QVERIFY(r.found);
    QVERIFY2(to.contains(r.move.to), qPrintable(QString::number(r.move.to)));
    if (capture.isEmpty())
        QCOMPARE(r.move.capture, -1);
    else
        QVERIFY2(capture.contains(r.move.capture), qPrintable(QString::number(r.move.capture)));
    MorrisGame check = g;
    QVERIFY(applyTurn(check, r.move));
}

// White's 1 swings between 0-1-2 and 8-9-10, and Black has no piece near
// 1 or 9 to stop it: White closes a mill on each of its turns.
void TestMorrisMaster::swingsADoubleMill()
{
    MorrisGame g = gameAt("WWW.BBB.|W.W.....|....BBB.", 1, 0, 0);
    MorrisMaster white(1), black(1);
    int captures = 0;
    for (int turn = 0; turn < 4 && !g.isOver(); ++turn) {
        const bool whiteToMove = g.currentPlayer() == 1;
        const Search::Result<MorrisTurn> r =
            (whiteToMove ? white : black).search(g, nodeLimit(20000));
        QVERIFY(r.found);
        if (whiteToMove) {
            QVERIFY2(r.move.from == 1 || r.move.from == 9, qPrintable(QString::number(r.move.from)));
            captures += r.move.capture >= 0;
        }
        QVERIFY(applyTurn(g, r.move));
    }
    QCOMPARE(captures, 2);
}

// The game stands between White's mill and its capture: the answer is the
// capture alone, and the right one (11 would close either of two mills).
void TestMorrisMaster::answersAPendingCapture()
{
    MorrisGame g = gameAt("W.W...W.|.W.B.BB.|..B.B...", 1, 0, 0);
    QVERIFY(g.movePiece(9, 1));
    QVERIFY(g.mustRemove());
    MorrisMaster master(1);
    const Search::Result<MorrisTurn> r = master.search(g, nodeLimit(20000));
    QVERIFY(r.found);
    QCOMPARE(r.move.from, -1);
    QCOMPARE(r.move.to, -1);
    QCOMPARE(r.move.capture, 11);
    QVERIFY(applyTurn(g, r.move));
}

// Three against three, both flying: the table's value, the Master's value
// (which must agree exactly), and for the short ones a brute force over the
// engine itself.
void TestMorrisMaster::endgameTable_data()
{
    QTest::addColumn<QString>("board"); // White to move
    QTest::addColumn<int>("plies");     // odd: White wins, even: loses, 0: draw
    QTest::newRow("mill at once") << "WW......|.....B..|..B.B..W" << 1;
    QTest::newRow("blocked threat, then a fork") << ".W.W..BW|B...B...|........" << 3;
    QTest::newRow("two threats against") << "..W....B|.W....W.|......BB" << 2;
    QTest::newRow("two threats against, inner") << "........|...W.B.W|W....BB." << 2;
    QTest::newRow("loses in four") << ".W..W...|...BBW..|..B....." << 4;
    QTest::newRow("draw") << "W.......|..BW....|.WBB...." << 0;
    QTest::newRow("longest loss") << "BWBW.WB.|........|........" << 26;
    QTest::newRow("longest win") << "WB.W.BB.|....W...|........" << 25;
}

void TestMorrisMaster::endgameTable()
{
    QFETCH(QString, board);
    QFETCH(int, plies);
    const MorrisGame g = gameAt(qPrintable(board), 1, 0, 0);
    QVERIFY(!g.isOver());
    const Position pos = Position::fromGame(g);
    QVERIFY(Endgame::covers(pos));
    QCOMPARE(Endgame::probe(pos).plies, plies);

    MorrisMaster master(1);
    const Search::Result<MorrisTurn> r = master.search(g, nodeLimit(5000));
    const int expected = plies == 0 ? 0 : plies % 2 ? WinScore - plies : -(WinScore - plies);
    QCOMPARE(r.value, expected);

    // The engine itself: a win is not shorter than the table says, a short
    // one is there, a short loss cannot be avoided, and nothing else loses
    // within two plies.
    if (plies != 1)
        QVERIFY(!winsWithin(g, 1));
    if (plies == 1 || plies == 3)
        QVERIFY(winsWithin(g, plies));
    if (plies == 2)
        QVERIFY(losesWithin(g, 2));
    else
        QVERIFY(!losesWithin(g, 2));
}

// White is two pieces up; no side has two on a line. Each row gives the
// game's past: the plies since the last capture, and how often each position
// the side to move can reach already stood on the board (a third time draws).
void TestMorrisMaster::drawRules_data()
{
    QTest::addColumn<int>("player");
    QTest::addColumn<int>("pliesWithoutCapture");
    QTest::addColumn<int>("timesSeen");
    QTest::addColumn<int>("sign"); // of the value: 1 ahead, -1 behind, 0 draw
    QTest::newRow("ahead, fresh") << 1 << 0 << 0 << 1;
    QTest::newRow("ahead, 99 plies without capture") << 1 << 99 << 0 << 0;
    QTest::newRow("ahead, every turn seen once") << 1 << 0 << 1 << 1;
    QTest::newRow("ahead, every turn seen twice") << 1 << 0 << 2 << 0;
    QTest::newRow("behind, fresh") << 2 << 0 << 0 << -1;
    QTest::newRow("behind, 99 plies without capture") << 2 << 99 << 0 << 0;
    QTest::newRow("behind, every turn seen once") << 2 << 0 << 1 << -1;
    QTest::newRow("behind, every turn seen twice") << 2 << 0 << 2 << 0;
}

void TestMorrisMaster::drawRules()
{
    QFETCH(int, player);
    QFETCH(int, pliesWithoutCapture);
    QFETCH(int, timesSeen);
    QFETCH(int, sign);
    const MorrisGame g = gameAt("W...W.B.|.W.W.B.B|W...W.B.", player, 0, 0);
    MorrisRecord record;
    record.pliesWithoutCapture = pliesWithoutCapture;
    if (timesSeen > 0) {
        // Reached positions have the other side to move: every second entry.
        for (const RefereeTurn &t : refereeTurns(g, true)) {
            QVERIFY(t.turn.capture < 0);
            for (int i = 0; i < timesSeen; ++i) {
                record.keys.push_back(0); // a position not known
                record.keys.push_back(MorrisRecord::keyOf(t.after));
            }
        }
        record.keys.push_back(MorrisRecord::keyOf(g));
        record.pliesWithoutCapture = int(record.keys.size());
        QVERIFY(record.pliesWithoutCapture < 99);
    }
    MorrisMaster master(1);
    const Search::Result<MorrisTurn> r = master.search(g, record, nodeLimit(30000));
    QVERIFY(r.found);
    if (sign == 0)
        QCOMPARE(r.value, 0);
    else
        QVERIFY2(r.value * sign > 100, qPrintable(QString::number(r.value)));
}

// The record read back from the undo history is the one kept turn by turn.
void TestMorrisMaster::recordFromHistory()
{
    std::mt19937 rng(77);
    int checked = 0;
    for (int game = 0; game < 6; ++game) {
        MorrisGame g;
        g.reset(0, 1);
        MorrisRecord kept;
        kept.keys.push_back(MorrisRecord::keyOf(g));
        for (int ply = 0; ply < 200 && !g.isOver(); ++ply) {
            const std::vector<RefereeTurn> turns = refereeTurns(g);
            const Turn t = turns[std::uniform_int_distribution<std::size_t>(0, turns.size() - 1)(rng)].turn;
            QVERIFY(applyTurn(g, {t.from, t.to, t.capture}));
            kept.add(g, t.capture >= 0);
            const MorrisRecord read = MorrisRecord::fromGame(g);
            QCOMPARE(read.pliesWithoutCapture, std::min(kept.pliesWithoutCapture, NoProgressPlyLimit));
            const std::vector<std::uint64_t> expected(kept.keys.end() - 1 - read.pliesWithoutCapture,
                                                      kept.keys.end() - 1);
            QVERIFY(read.keys == expected);
            checked += read.pliesWithoutCapture > 6;
        }
    }
    QVERIFY2(checked > 20, qPrintable(QString::number(checked)));
}

void TestMorrisMaster::sameNodeLimitSameTurn()
{
    const MorrisGame g = gameAt("W...W.B.|.B.W.B..|..W.....", 2, 5, 5);
    MorrisMaster master(1);
    const Search::Result<MorrisTurn> a = master.search(g, nodeLimit(30000));
    const Search::Result<MorrisTurn> b = master.search(g, nodeLimit(30000));
    MorrisMaster other(1);
    const Search::Result<MorrisTurn> c = other.search(g, nodeLimit(30000));
    QVERIFY(a.found);
    QVERIFY(a.move == b.move && a.move == c.move);
    QCOMPARE(a.value, b.value);
    QCOMPARE(a.value, c.value);
    QCOMPARE(a.nodes, b.nodes);
    QVERIFY(a.depth >= 3);
}

void TestMorrisMaster::stopFlagAnswersAtOnce()
{
    const MorrisGame g = gameAt("W.W.W.B.|.W.W.B..|W...B.B.", 1, 0, 0);
    MorrisMaster master(1);
    std::atomic<bool> stop{true};
    // Far more nodes than the test may take: a search deaf to the flag
    // would run for many seconds.
    const Search::Limits unlimited = nodeLimit(100000000);
    Search::Result<MorrisTurn> r = master.search(g, unlimited, &stop);
    QVERIFY(r.found);
    QVERIFY(r.millis < 20);
    MorrisGame check = g;
    QVERIFY(applyTurn(check, r.move));

    // Raised while the search runs: it polls the flag every 256 nodes, well
    // under a millisecond; the bound leaves room for a loaded machine.
    stop = false;
    std::chrono::steady_clock::time_point raised;
    std::thread raiser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        raised = std::chrono::steady_clock::now();
        stop = true;
    });
    r = master.search(g, unlimited, &stop);
    const auto late = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - raised);
    raiser.join();
    QVERIFY(r.found);
    QVERIFY2(late.count() < 100, qPrintable(QString::number(late.count())));
    check = g;
    QVERIFY(applyTurn(check, r.move));
}

// The search's signature: nodes to a fixed depth over a few positions. A
// change to the search or the evaluation changes it; one that must not,
// shows that it did not. Update the figure only with such a change.
void TestMorrisMaster::nodeCountSignature()
{
    const char *boards[] = {
        "........|........|........",
        "W...W.B.|.B.W.B..|..W.....",
        "W.W.W.B.|.W.W.B..|W...B.B.",
        "WB.W.BB.|....W..B|..W.B...",
    };
    const int players[] = {1, 2, 1, 2};
    const int hands[][2] = {{9, 9}, {5, 5}, {0, 0}, {0, 0}};
    std::uint64_t total = 0;
    for (int i = 0; i < 4; ++i) {
        const MorrisGame g = gameAt(boards[i], players[i], hands[i][0], hands[i][1]);
        MorrisSearcher searcher(1);
        const Search::Result<Turn> r =
            searcher.run(Position::fromGame(g), {}, 0, nodeLimit(0), nullptr, 5);
        QVERIFY(r.found);
        total += r.nodes;
    }
    qInfo("node signature %llu", static_cast<unsigned long long>(total));
    QCOMPARE(total, std::uint64_t(29473));
}

QTEST_GUILESS_MAIN(TestMorrisMaster)
#include "tst_morris_master.moc"
