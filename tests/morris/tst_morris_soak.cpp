/*
 * Plays games step by step through the engine and holds it against rules the test works out for
 * itself. A snapshot taken at the start of a step serves twice: it shows that refused input
 * changed nothing, and, kept in a list, it says what a later undo must restore. After each
 * capture, placement or move the position also goes through one check of its invariants. A second
 * test hands impossible points and players to the engine, the board helpers and the computer
 * player.
 */
#include <QElapsedTimer>
#include <QTest>

#include <climits>
#include <random>

#include "morris/morrisai.h"
#include "morristesthelpers.h"

using namespace Melvara::Morris;
using namespace MorrisTest;

// Random games mixing random legal actions, the computer player at every level,
// random undos and junk input, checking the engine's promises after each step.
// MORRIS_SOAK_SEED replays a run.
class TestMorrisSoak : public QObject
{
    Q_OBJECT

private slots:
    void randomGames();
    void junkInputEverywhere();
};

namespace {

bool contains(const std::vector<int> &list, int v)
{
    return std::find(list.begin(), list.end(), v) != list.end();
}

// Checks the invariants of a position; returns an empty string when all hold.
QString invariantFault(const MorrisGame &g)
{
    for (int p = 0; p < PointCount; ++p) {
        const int v = g.pieceAt(p);
        if (v < 0 || v > 2)
            return QStringLiteral("bad value at %1").arg(p);
    }
    for (int player : {1, 2}) {
        // Each side has nine pieces. Board and hand together start at nine and lose one with each
        // capture, so 4 on the board with 5 in hand passes, 3 with 5 passes after a loss, and 5
        // with 5 is a fault.
        if (g.piecesToPlace(player) < 0 || g.countPieces(player) + g.piecesToPlace(player) > 9)
            return QStringLiteral("piece count of %1").arg(player);
    }
    const int p = g.currentPlayer();
    if (p != 1 && p != 2)
        return QStringLiteral("player %1").arg(p);
    // Short of a win, the two draw rules decide, repetition first, and only
    // once a turn is complete.
    DrawReason reason = DrawReason::None;
    if (g.winner() == 0 && !g.mustRemove()) {
        if (g.repetitionCount() >= RepetitionLimit)
            reason = DrawReason::Repetition;
        else if (g.pliesWithoutProgress() >= NoProgressPlyLimit)
            reason = DrawReason::NoProgress;
    }
    // Compared for equality, so a missed draw is a fault, and so is one declared too early, during
    // a pending capture or after a win.
    if (g.drawReason() != reason)
        return QStringLiteral("draw reason %1, expected %2").arg(int(g.drawReason())).arg(int(reason));
    // A counter may stand at its limit, since that position ends the game; above it, a further
    // turn must have been played.
    if (g.pliesWithoutProgress() > NoProgressPlyLimit || g.repetitionCount() > RepetitionLimit)
        return QStringLiteral("played on past a draw");
    if (g.isDrawn()) {
        if (g.winner() != 0 || !g.isOver())
            return QStringLiteral("drawn game with a winner or still running");
    } else if (g.winner() == 0) {
        // The player to move always has something to do.
        if (g.mustRemove()) {
            // While a capture is due the current player is still the one who closed the mill, so
            // the piece has to come from the opponent of p.
            if (removablePieces(g.board(), opponentOf(p)).empty())
                return QStringLiteral("capture due with nothing to take");
        } else if (g.phase(p) == Placing) {
            if (emptyPoints(g.board()).empty())
                return QStringLiteral("no empty point to place on");
        } else if (legalMoves(g.board(), p, g.phase(p) == Flying).empty()) {
            return QStringLiteral("player to move is stuck");
        }
        for (int player : {1, 2}) {
            // With pieces still in hand a player may well have fewer than three on the board, so
            // the count matters only once the hand is empty.
            if (g.piecesToPlace(player) == 0 && g.countPieces(player) < 3 && !g.mustRemove())
                return QStringLiteral("player %1 below three pieces, game runs").arg(player);
        }
    } else {
        const int loser = opponentOf(g.winner());
        if (g.mustRemove())
            return QStringLiteral("capture pending after the end");
        if (g.piecesToPlace(loser) != 0)
            return QStringLiteral("loser still holds pieces");
        // A loser with three or more pieces must be blocked. At exactly three the search uses
        // flying moves, above that moves along the lines; below three the loss needs no search.
        if (g.countPieces(loser) >= 3 && !legalMoves(g.board(), loser, g.countPieces(loser) == 3).empty())
            return QStringLiteral("loser neither short of pieces nor blocked");
    }
    return {};
}

} // namespace

void TestMorrisSoak::randomGames()
{
    const QByteArray env = qgetenv("MORRIS_SOAK_SEED");
    // A variable that is not a number gives seed 0, as toUInt returns 0 on failure.
    const quint32 seed = env.isEmpty() ? std::random_device{}() : env.toUInt();
    qInfo("Morris soak seed: %u (replay with MORRIS_SOAK_SEED=%u)", seed, seed);
    std::mt19937 rng(seed);
    // Gives 0 to n - 1, so n must be at least 1; roll(24) is a point of the board.
    auto roll = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };

    QElapsedTimer clock;
    clock.start();
    int games = 0, finished = 0, steps = 0, draws = 0;
    MorrisAI ais[3];
    for (int i = 0; i < 3; ++i)
        ais[i].difficulty = i;

    // The clock is read between games only, so a game begun before the 20 seconds are up is still
    // played out.
    for (; games < 250 && clock.elapsed() < 20000; ++games) {
        MorrisGame g;
        const int vs = roll(2);
        g.reset(vs, roll(3));
        // Our own record of the states the history should give back.
        std::vector<State> before;

        for (int step = 0; step < 400 && !g.isOver(); ++step, ++steps) {
            const State s = stateOf(g);
            const QString where = QStringLiteral("seed %1 game %2 step %3 %4")
                                      .arg(seed).arg(games).arg(step).arg(boardText(g.board()));

            if (roll(12) == 0 && !g.historyEmpty()) {
                g.undo();
                // With vs at 1 an undo takes back two entries, or one if there is only one. With 5
                // snapshots the loop drops the fifth, the game must equal the fourth, and that is
                // dropped too, which leaves 3.
                size_t back = (vs == 1 && before.size() >= 2) ? 2 : 1;
                while (back-- > 1)
                    before.pop_back();
                QVERIFY2(stateOf(g) == before.back(), qPrintable(where));
                before.pop_back();
                // Snapshots are stored before a placement or move, when no capture is due, so an
                // undo must not land in the middle of a turn.
                QVERIFY2(!g.mustRemove(), qPrintable(where));
                continue;
            }

            const int p = g.currentPlayer();
            const bool useAi = roll(2) == 0;
            // The level is drawn anew at each step, so one game mixes levels and the computer
            // player moves for both colours.
            MorrisAI &ai = ais[roll(3)];
            bool ok = false;
            if (g.mustRemove()) {
                const std::vector<int> allowed = removablePieces(g.board(), opponentOf(p));
                // A wrong capture first: refused, removal still due.
                const int wrong = roll(24);
                // The random point may happen to be a legal capture; then the refusal is not
                // tried, as the call would succeed.
                if (!contains(allowed, wrong)) {
                    QVERIFY2(!g.capturePiece(wrong), qPrintable(where));
                    QVERIFY2(stateOf(g) == s, qPrintable(where));
                }
                const int q = useAi ? ai.chooseCapture(g.board(), p)
                                    : allowed[static_cast<size_t>(roll(int(allowed.size())))];
                QVERIFY2(contains(allowed, q), qPrintable(where));
                ok = g.capturePiece(q);
                // A capture belongs to the turn that closed the mill and adds no history entry, so
                // one undo takes back both.
                QVERIFY2(g.historySize() == s.history, qPrintable(where));
            } else if (g.phase(p) == Placing) {
                const std::vector<int> empty = emptyPoints(g.board());
                QVERIFY2(!g.movePiece(roll(24), roll(24)), qPrintable(where));
                QVERIFY2(stateOf(g) == s, qPrintable(where));
                const int pt = useAi ? ai.choosePlacement(g.board(), p)
                                     : empty[static_cast<size_t>(roll(int(empty.size())))];
                // Stored before the engine acts, so that the list grows in step with the engine's
                // history, as checked at the end of the step.
                before.push_back(s);
                ok = g.placePiece(pt);
                const int had = int(std::count(s.board.begin(), s.board.end(), p));
                QVERIFY2(g.countPieces(p) == had + 1, qPrintable(where));
                QVERIFY2(g.piecesToPlace(p) == (p == 1 ? s.white : s.black) - 1, qPrintable(where));
            } else {
                const bool flying = g.phase(p) == Flying;
                const std::vector<MorrisMove> moves = legalMoves(g.board(), p, flying);
                QVERIFY2(!g.placePiece(roll(24)), qPrintable(where));
                QVERIFY2(stateOf(g) == s, qPrintable(where));
                // The computer's move is not looked up in the legal moves; the engine's
                // acceptance, checked through ok, is the test of it.
                const MorrisMove m = useAi ? ai.chooseMove(g.board(), p, flying)
                                           : moves[static_cast<size_t>(roll(int(moves.size())))];
                before.push_back(s);
                ok = g.movePiece(m.first, m.second);
            }
            QVERIFY2(ok, qPrintable(where));
            const QString fault = invariantFault(g);
            QVERIFY2(fault.isEmpty(), qPrintable(where + ": " + fault));
            QVERIFY2(g.historySize() == int(before.size()), qPrintable(where));
        }
        if (g.isOver()) {
            ++finished;
            draws += g.isDrawn();
            const State over = stateOf(g);
            // The range runs one point past the board at both ends, so bad points are refused
            // after the end as well.
            for (int pt = -1; pt <= 24; ++pt) {
                QVERIFY(!g.placePiece(pt));
                QVERIFY(!g.capturePiece(pt));
                QVERIFY(!g.movePiece(pt, roll(24)));
            }
            QCOMPARE(stateOf(g), over);
            // Undo brings the game back to life.
            g.undo();
            QCOMPARE(g.winner(), 0);
            QVERIFY(!g.isOver());
            QVERIFY(invariantFault(g).isEmpty());
        }
    }
    qInfo("Morris soak: %d games, %d finished (%d drawn), %d steps", games, finished, draws, steps);
    QVERIFY(games > 0);
    // Games can stop at the 400 steps unfinished; without one that ended, the checks above on
    // finished games would never have run.
    QVERIFY(finished > 0);
}

void TestMorrisSoak::junkInputEverywhere()
{
    // None of these values is a point from 0 to 23 or a player, 1 or 2, so the loop can use them
    // as either. The two extremes would expose arithmetic done on an index before its range is
    // checked.
    const int junk[] = {INT_MIN, -1000, -2, -1, 24, 25, 100, INT_MAX};
    MorrisGame g = gameAt("WW.W....|BB.B....|B......W", 1, 0, 0);
    const State s = stateOf(g);
    for (int a : junk) {
        QVERIFY(!g.placePiece(a));
        QVERIFY(!g.capturePiece(a));
        for (int b : junk) {
            QVERIFY(!g.movePiece(a, b));
            // Point 3 holds a White piece and point 2 is empty, so in these two calls the junk
            // argument is the one thing wrong.
            QVERIFY(!g.movePiece(3, b));
            QVERIFY(!g.movePiece(a, 2));
        }
        QCOMPARE(g.pieceAt(a), 0);
        QCOMPARE(g.piecesToPlace(a), 0);
        QVERIFY(neighbours(a).empty());
        QVERIFY(destinations(g.board(), a, true).empty());
        QVERIFY(!formsMill(g.board(), -1, a, 1));
        QCOMPARE(g.phase(a), Moving);
    }
    QCOMPARE(stateOf(g), s);

    // Players other than 1 and 2 own nothing.
    for (int player : {INT_MIN, -1, 3, INT_MAX}) {
        QVERIFY(removablePieces(g.board(), player).empty());
        QVERIFY(legalMoves(g.board(), player, true).empty());
        QCOMPARE(opponentOf(player), 0);
    }
    // The computer player on nonsense still answers within the rules of the board.
    MorrisAI ai;
    // Where there is nothing to choose, the answer is -1, or a pair of -1 for a move, rather than
    // a point.
    QCOMPARE(ai.chooseCapture(g.board(), 7), -1);
    QCOMPARE(ai.chooseCapture(g.board(), 0), -1);
    QCOMPARE(ai.chooseMove(g.board(), -3, false), MorrisMove(-1, -1));
    QCOMPARE(ai.chooseMove(g.board(), 0, true), MorrisMove(-1, -1));
    QCOMPARE(ai.choosePlacement(g.board(), 3), -1);
}

QTEST_GUILESS_MAIN(TestMorrisSoak)
#include "tst_morris_soak.moc"
