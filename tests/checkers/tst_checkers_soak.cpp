// Random games mixing random legal moves, the computer player at every level
// and undos, checking the engine's promises after every step. The seed is
// printed; CHECKERS_SOAK_SEED replays a run.
#include <random>

#include <QElapsedTimer>
#include <QTest>

#include "checkers/checkersai.h"
#include "checkersfixtures.h"

using namespace Melvara::Checkers;
using namespace CheckersFixtures;

namespace {

// Snapshot of what a game shows to its callers, so that a refused move or an undo can be checked
// with one comparison. The history counts by its length only, and the draw reason is left out.
struct State
{
    CheckersBoard board;
    int player = 0, result = 0, white = 0, black = 0, quiet = 0, repeats = 0;
    qsizetype history = 0;
    bool operator==(const State &o) const
    {
        return board == o.board && player == o.player && result == o.result && white == o.white
               && black == o.black && quiet == o.quiet && repeats == o.repeats && history == o.history;
    }
};

// The values are matched to the fields by position, and seven of the eight are plain numbers, so
// two swapped here would still compile. Keep the order of the declaration.
State stateOf(const CheckersGame &g)
{
    return {g.board(),          g.currentPlayer(),         g.result(),          g.whiteCaptures(),
            g.blackCaptures(), g.pliesWithoutProgress(), g.repetitionCount(), g.history().size()};
}

// The promotes flag is ignored, so two moves differing only there count as the same. The captured
// lists must agree in order too: the same pieces jumped in another order make another move.
bool sameMove(const Move &a, const Move &b)
{
    return a.from == b.from && a.to == b.to && a.captured == b.captured;
}

bool isLegal(const QList<Move> &moves, const Move &m)
{
    for (const Move &l : moves)
        if (sameMove(l, m))
            return true;
    return false;
}

// Everything the engine promises about a position, as a failure text or empty.
QString checkInvariants(const CheckersGame &g)
{
    // The checks go from single cells to totals, then to the result, then to the moves, and the
    // first broken rule is the one reported.
    const CheckersBoard &b = g.board();
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const Piece p = b.at(r, c);
            if (p.color < 0 || p.color > 2 || p.king < 0 || p.king > 1)
                return QStringLiteral("bad cell value at %1,%2").arg(r).arg(c);
            // Dark squares have an odd sum of row and column: (5,0) gives 5 and may hold a piece,
            // (4,4) gives 8 and may not.
            if (p.color != 0 && (r + c) % 2 == 0)
                return QStringLiteral("piece on a light square %1,%2").arg(r).arg(c);
            if (p.color == 0 && p.king)
                return QStringLiteral("empty king at %1,%2").arg(r).arg(c);
            // White walks towards row 0 and Black towards row 7, so a man standing there should
            // already be a king.
            if (!p.king && ((p.color == 1 && r == 0) || (p.color == 2 && r == 7)))
                return QStringLiteral("uncrowned man on its far row at %1,%2").arg(r).arg(c);
        }
    }
    const int whites = countPieces(b, 1), blacks = countPieces(b, 2);
    if (whites > 12 || blacks > 12)
        return QStringLiteral("too many pieces");
    // Each side's captures are the pieces the other side lacks out of twelve: 10 black pieces left
    // means White has captured 2. This holds only for games begun from the full starting position.
    if (12 - blacks != g.whiteCaptures() || 12 - whites != g.blackCaptures())
        return QStringLiteral("captures %1/%2 do not match pieces %3/%4")
            .arg(g.whiteCaptures())
            .arg(g.blackCaptures())
            .arg(whites)
            .arg(blacks);
    if (g.currentPlayer() != 1 && g.currentPlayer() != 2)
        return QStringLiteral("bad player");

    const QList<Move> moves = legalMoves(b, g.currentPlayer());
    // The two answers are opposites when they agree in meaning, so equality is the failure. Both
    // sides are asked, not just the one to move.
    for (int p : {1, 2})
        if (hasLegalMove(b, p) == legalMoves(b, p).isEmpty())
            return QStringLiteral("hasLegalMove disagrees for player %1").arg(p);
    // The result is worked out afresh from the position. A side with no pieces has lost; otherwise
    // the player to move loses when blocked, so with player 1 stuck Black wins.
    int expected = InProgress;
    if (whites == 0)
        expected = BlackWon;
    else if (blacks == 0)
        expected = WhiteWon;
    else if (moves.isEmpty())
        expected = g.currentPlayer() == 1 ? BlackWon : WhiteWon;
    // Short of a win, the two draw rules decide, repetition first.
    DrawReason reason = DrawReason::None;
    if (expected == InProgress) {
        if (g.repetitionCount() >= RepetitionLimit)
            reason = DrawReason::Repetition;
        else if (g.pliesWithoutProgress() >= NoProgressPlyLimit)
            reason = DrawReason::NoProgress;
        if (reason != DrawReason::None)
            expected = Draw;
    }
    if (g.result() != expected)
        return QStringLiteral("result %1, expected %2").arg(g.result()).arg(expected);
    if (g.drawReason() != reason)
        return QStringLiteral("draw reason %1, expected %2").arg(int(g.drawReason())).arg(int(reason));
    // Reaching a limit is allowed, since that is the ply that ends the game; going beyond it means
    // a move was accepted after the draw.
    if (g.pliesWithoutProgress() > NoProgressPlyLimit || g.repetitionCount() > RepetitionLimit)
        return QStringLiteral("played on past a draw");
    if (g.canUndo() != (!g.history().isEmpty() && g.result() == InProgress))
        return QStringLiteral("canUndo disagrees");

    // Every generated move is well formed, and captures exclude steps.
    const bool captures = !moves.isEmpty() && !moves.first().captured.isEmpty();
    const int enemy = g.currentPlayer() == 1 ? 2 : 1;
    for (const Move &m : moves) {
        // The first move tells whether this is a capturing turn, and the others must match it:
        // with captures true an empty list fails, with captures false a filled one does.
        if (m.captured.isEmpty() == captures)
            return QStringLiteral("steps mixed with captures: %1").arg(moveText(m));
        if (b.at(m.from).color != g.currentPlayer())
            return QStringLiteral("move from a square not ours: %1").arg(moveText(m));
        // A capture chain may close a ring and end where it began, and that square still holds the
        // moving piece on this board.
        if (b.at(m.to).color != 0 && m.to != m.from)
            return QStringLiteral("move onto a piece: %1").arg(moveText(m));
        for (const Square &s : m.captured)
            if (b.at(s).color != enemy)
                return QStringLiteral("jumps a non-enemy: %1").arg(moveText(m));
        // The flag is expected on every landing on the far row, whether the piece is a man or
        // already a king.
        const bool farRow = (g.currentPlayer() == 1 && m.to.row == 0) || (g.currentPlayer() == 2 && m.to.row == 7);
        if (m.promotes != farRow)
            return QStringLiteral("promotes flag wrong: %1").arg(moveText(m));
    }
    return QString();
}

// A move that is surely not legal here, built from a legal one or from nothing.
Move bogusMove(const CheckersGame &g, std::mt19937 &rng)
{
    const QList<Move> moves = legalMoves(g.board(), g.currentPlayer());
    // Coordinates from -3 to 10 fall off the board on both sides as well as on it, so range checks
    // and rule checks are both tried.
    std::uniform_int_distribution<int> kind(0, 5), any(-3, 10);
    for (int attempt = 0; attempt < 20; ++attempt) {
        Move m = moves.isEmpty() ? Move{} : moves.at(std::uniform_int_distribution<int>(0, int(moves.size()) - 1)(rng));
        switch (kind(rng)) {
        case 0: m.to = Square{any(rng), any(rng)}; break;
        case 1: m.from = Square{any(rng), any(rng)}; break;
        case 2: m.captured.append(Square{any(rng), any(rng)}); break;
        case 3:
            if (!m.captured.isEmpty())
                m.captured.removeLast();
            else
                m.captured.append(m.to);
            break;
        // The other side's first move, or a default move when that side has none.
        case 4: m = legalMoves(g.board(), g.currentPlayer() == 1 ? 2 : 1).value(0); break;
        default: m = Move{Square{any(rng), any(rng)}, Square{any(rng), any(rng)}, {}, false}; break;
        }
        // A change can still give a legal move, for instance when the random square is the one
        // already there, so each attempt is checked against the list before use.
        if (!isLegal(moves, m))
            return m;
    }
    // After twenty failed attempts a move between squares off the board is certain to be illegal.
    return Move{Square{-1, -1}, Square{-1, -1}, {}, false};
}

} // namespace

class TestCheckersSoak : public QObject
{
    Q_OBJECT

private slots:
    void randomGames()
    {
        quint32 seed = std::random_device{}();
        bool fixed = false;
        // The flag turns true only if the variable holds a number, so 0 is a usable seed and an
        // unset variable keeps the random one.
        const quint32 envSeed = qEnvironmentVariable("CHECKERS_SOAK_SEED").toUInt(&fixed);
        if (fixed)
            seed = envSeed;
        qInfo("checkers soak seed %u (replay with CHECKERS_SOAK_SEED=%u)", seed, seed);
        std::mt19937 rng(seed);
        auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(rng) < percent; };

        CheckersAI ai;
        ai.seed(seed);
        QElapsedTimer budget;
        budget.start();
        int games = 0, steps = 0, undos = 0, finished = 0, draws = 0;

        // Time is looked at between games only, so a started game is played on. With the same seed
        // a slower machine may play fewer games, but the same ones in the same order.
        for (; games < 120 && budget.elapsed() < 20000; ++games) {
            CheckersGame g;
            const int vs = chance(50) ? 1 : 0;
            QVERIFY(g.reset(vs, std::uniform_int_distribution<int>(0, 2)(rng)));
            // This list must grow and shrink with the game's own history, which is compared at the
            // top of each ply.
            QList<State> before; // state before each applied move, to check undo
            for (int ply = 0; ply < 300; ++ply, ++steps) {
                const QString broken = checkInvariants(g);
                QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("game %1 ply %2: %3").arg(games).arg(ply).arg(broken)));
                QCOMPARE(before.size(), g.history().size());

                // A refused move never changes anything.
                const State now = stateOf(g);
                QVERIFY(!g.makeMove(bogusMove(g, rng)));
                QCOMPARE(stateOf(g), now);

                if (g.isOver()) {
                    ++finished;
                    draws += g.result() == Draw;
                    QVERIFY(!g.undo());
                    QVERIFY(!g.canUndo());
                    // A drawn game can still have legal moves, so the first of them is tried; a
                    // blocked side gives a default move. Either must be refused.
                    QVERIFY(!g.makeMove(legalMoves(g.board(), g.currentPlayer()).value(0)));
                    QCOMPARE(stateOf(g), now);
                    break;
                }

                if (g.canUndo() && chance(12)) {
                    // With vs at 1 an undo takes back two plies if there are that many. From five
                    // snapshots the loop removes the fifth and the fourth, and the game must then
                    // equal the fourth.
                    const int back = (vs == 1 && before.size() >= 2) ? 2 : 1;
                    State expected;
                    for (int i = 0; i < back; ++i)
                        expected = before.takeLast();
                    expected.result = InProgress;
                    QVERIFY(g.undo());
                    QCOMPARE(stateOf(g), expected);
                    ++undos;
                    // The undo uses up this ply, and the restored position gets the full set of
                    // checks at the top of the next one.
                    continue;
                }

                const QList<Move> moves = legalMoves(g.board(), g.currentPlayer());
                QVERIFY(!moves.isEmpty()); // a running game always has a move to play
                Move m;
                if (chance(25)) {
                    QVERIFY(ai.setDifficulty(std::uniform_int_distribution<int>(0, 2)(rng)));
                    const CheckersBoard copy = g.board();
                    m = ai.bestMove(g.board(), g.currentPlayer());
                    QCOMPARE(g.board(), copy); // the player only reads
                    QVERIFY2(isLegal(moves, m), qPrintable(moveText(m)));
                } else {
                    m = moves.at(std::uniform_int_distribution<int>(0, int(moves.size()) - 1)(rng));
                }
                // The snapshot dates from before the move and is stored only for moves that are
                // played, which keeps it in step with the history.
                before.append(now);
                const int mover = g.currentPlayer();
                // The move is also applied to a bare board, so the game's own bookkeeping can be
                // compared with the plain rule.
                CheckersBoard expectedBoard = g.board();
                applyMove(expectedBoard, m);
                QVERIFY(g.makeMove(m));
                QCOMPARE(g.board(), expectedBoard);
                QCOMPARE(g.currentPlayer(), mover == 1 ? 2 : 1);
                // Only the mover's counter is looked at, and it rises by the pieces jumped: a
                // double jump adds 2.
                QCOMPARE(mover == 1 ? g.whiteCaptures() - now.white : g.blackCaptures() - now.black,
                         int(m.captured.size()));
            }
        }
        qInfo("%d games, %d steps, %d undos, %d finished, %d of them drawn", games, steps, undos, finished,
              draws);
        // These floors keep the test from passing when the time ran out early or no game ever
        // ended or was undone.
        QVERIFY(games >= 10);
        QVERIFY(finished > 0);
        QVERIFY(undos > 0);
    }

    void badInputEverywhere()
    {
        CheckersGame g;
        // One move is played first, so that a refused call which reset the game anyway would show
        // up in the comparison below.
        QVERIFY(g.makeMove(step(5, 2, 4, 3)));
        const State s = stateOf(g);
        for (int v : {-1, 2, 100, INT_MIN})
            QVERIFY(!g.reset(v, 1));
        for (int d : {-1, 3, INT_MAX})
            QVERIFY(!g.reset(0, d));
        for (int p : {-1, 0, 3, INT_MAX})
            QVERIFY(!g.setPosition(CheckersBoard::initial(), p));
        QCOMPARE(stateOf(g), s);

        const CheckersBoard b = g.board();
        for (int v : {INT_MIN, -1, 8, 9, INT_MAX}) {
            QCOMPARE(b.at(v, 0), Piece{});
            QCOMPARE(b.at(0, v), Piece{});
            QVERIFY(movesFrom(b, Square{v, 1}, 2).isEmpty());
            QVERIFY(legalMoves(b, v).isEmpty());
            CheckersBoard c = b;
            c.set(v, v, Piece{1, 1});
            // One end of each move is off the board while the other is (2,1), where a black man
            // stands. Carrying out half of such a move would change the board and fail the
            // comparison.
            applyMove(c, Move{Square{v, 0}, Square{2, 1}, {}, false});
            applyMove(c, Move{Square{2, 1}, Square{0, v}, {}, false});
            QCOMPARE(c, b);
        }

        CheckersAI ai;
        for (int d : {-1, 3, INT_MIN})
            QVERIFY(!ai.setDifficulty(d));
        // The level is still the one a new player starts with.
        QCOMPARE(ai.difficulty(), 1);
        for (int p : {0, 3, -1})
            QCOMPARE(ai.bestMove(b, p), Move{});
        // Searching an empty board is a loss for whoever must move, never a crash.
        QCOMPARE(ai.search(CheckersBoard{}, 3, -100000, 100000, true, 2), -10003);
        // The depth left is added to 10000, so 3 gives 10003 above and 0 gives 10000 here. The
        // sign turns because now the other side is the one without a move.
        QCOMPARE(ai.search(CheckersBoard{}, 0, -100000, 100000, false, 2), 10000);
    }
};

// No window is needed here, so the test runs without a GUI application. The moc output is included
// because the test class is declared in a source file.
QTEST_GUILESS_MAIN(TestCheckersSoak)
#include "tst_checkers_soak.moc"
