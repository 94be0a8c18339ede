// SPDX-License-Identifier: GPL-3.0-or-later
// The seven notations: every game's moves as listed from its history, played
// back from their text into a fresh game, give the same game; text that
// names no move, or a move the position refuses, leaves the game as it was.
#include <QtTest>

#include <random>
#include <sstream>

#include "checkers/checkersnotation.h"
#include "connectfour/connectfournotation.h"
#include "dotsandboxes/dotsandboxesnotation.h"
#include "go/gonotation.h"
#include "morris/morrisnotation.h"
#include "morristesthelpers.h"
#include "quoridor/quoridornotation.h"
#include "quoridortesthelpers.h"
#include "reversi/reversinotation.h"

using namespace Melvara;
using Records::MoveStatus;
using Records::PlayedMove;

Q_DECLARE_METATYPE(Records::MoveStatus)

namespace Melvara::Records {

bool operator==(const PlayedMove &a, const PlayedMove &b)
{
    return a.text == b.text && a.player == b.player && a.captures == b.captures
           && a.snapshot == b.snapshot;
}

char *toString(const PlayedMove &m)
{
    return QTest::toString(QString("%1 by %2, %3 taken, snapshot %4")
                               .arg(QString::fromStdString(m.text))
                               .arg(m.player)
                               .arg(m.captures)
                               .arg(m.snapshot));
}

} // namespace Melvara::Records

namespace {

using Rng = std::mt19937;

int pick(Rng &rng, int n)
{
    return std::uniform_int_distribution<int>(0, n - 1)(rng);
}

// Per game: everything a move may change, as text, so that "unchanged" and
// "the same game" are one comparison; a random legal move played through
// the rules engine itself (false once there is none); the pieces, stones or
// boxes a player has taken in all.
template <class G>
struct Game;

template <>
struct Game<Checkers::CheckersGame>
{
    using G = Checkers::CheckersGame;
    static std::string state(const G &g)
    {
        std::ostringstream s;
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                s << g.board().cells[r][c].color << g.board().cells[r][c].king;
        s << ' ' << g.currentPlayer() << ' ' << g.result() << ' ' << g.whiteCaptures() << ' '
          << g.blackCaptures() << ' ' << g.pliesWithoutProgress() << ' ' << int(g.drawReason())
          << ' ' << g.history().size();
        return s.str();
    }
    static bool randomMove(G &g, Rng &rng)
    {
        const QList<Checkers::Move> moves = legalMoves(g.board(), g.currentPlayer());
        return !g.isOver() && !moves.isEmpty() && g.makeMove(moves[pick(rng, int(moves.size()))]);
    }
    static int taken(const G &g, int player)
    {
        return player == 1 ? g.whiteCaptures() : g.blackCaptures();
    }
};

template <>
struct Game<Go::GoGame>
{
    using G = Go::GoGame;
    static std::string state(const G &g)
    {
        std::ostringstream s;
        for (int r = 0; r < g.board().size(); ++r)
            for (int c = 0; c < g.board().size(); ++c)
                s << g.board().cell(r, c);
        auto point = [&s](const Go::OptionalPoint &p) {
            if (p)
                s << ' ' << p->row << ',' << p->col;
            else
                s << " -";
        };
        s << ' ' << g.currentPlayer() << ' ' << g.gameOver() << ' ' << g.blackCaptures() << ' '
          << g.whiteCaptures() << ' ' << g.consecutivePasses();
        point(g.koPoint());
        point(g.lastMove());
        s << ' ' << g.history().size();
        return s.str();
    }
    // Passes now and then, and readily late on, so that games end.
    static bool randomMove(G &g, Rng &rng)
    {
        if (g.gameOver())
            return false;
        QList<Go::Point> legal;
        for (int r = 0; r < g.board().size(); ++r)
            for (int c = 0; c < g.board().size(); ++c)
                if (g.isLegalMove({r, c}))
                    legal.append({r, c});
        if (legal.isEmpty() || pick(rng, g.history().size() > 90 ? 3 : 25) == 0)
            g.pass();
        else
            return g.playMove(legal[pick(rng, int(legal.size()))]);
        return true;
    }
    static int taken(const G &g, int player)
    {
        return player == Go::Black ? g.blackCaptures() : g.whiteCaptures();
    }
};

template <>
struct Game<ConnectFour::ConnectFourGame>
{
    using G = ConnectFour::ConnectFourGame;
    static std::string state(const G &g)
    {
        std::ostringstream s;
        for (int r = 0; r < ConnectFour::RowCount; ++r)
            for (int c = 0; c < ConnectFour::ColumnCount; ++c)
                s << g.board().cellAt(r, c);
        s << ' ' << g.currentPlayer() << ' ' << g.result() << ' ' << g.lastRow() << ' '
          << g.lastColumn() << ' ' << g.historySize();
        return s.str();
    }
    static bool randomMove(G &g, Rng &rng)
    {
        QList<int> open;
        for (int c = 0; c < ConnectFour::ColumnCount; ++c)
            if (!g.board().isColumnFull(c))
                open.append(c);
        return !g.isOver() && !open.isEmpty() && g.makeMove(open[pick(rng, int(open.size()))]);
    }
    static int taken(const G &, int) { return 0; }
};

template <>
struct Game<Reversi::ReversiGame>
{
    using G = Reversi::ReversiGame;
    static std::string state(const G &g)
    {
        std::ostringstream s;
        for (const auto &row : g.board())
            for (int v : row)
                s << v;
        s << ' ' << g.currentPlayer() << ' ' << g.result() << ' ' << g.hasLastMove() << ' '
          << g.lastMove().row << ',' << g.lastMove().column << ' ' << g.historySize();
        return s.str();
    }
    static bool randomMove(G &g, Rng &rng)
    {
        const Reversi::MoveList moves = Reversi::legalMoves(g.board(), g.currentPlayer());
        if (g.isOver() || moves.empty())
            return false;
        const Reversi::Position p = moves[std::size_t(pick(rng, int(moves.size())))];
        return g.makeMove(p.row, p.column);
    }
    static int taken(const G &, int) { return 0; }
};

template <>
struct Game<Quoridor::QuoridorGame>
{
    using G = Quoridor::QuoridorGame;
    static std::string state(const G &g)
    {
        std::ostringstream s;
        for (int p = 1; p <= 2; ++p)
            s << g.board().pawn(p).row << ',' << g.board().pawn(p).col << ' ';
        for (const Quoridor::Wall &w : g.board().walls())
            s << w.row << w.col << w.orientation << ' ';
        s << g.currentPlayer() << ' ' << g.wallsLeft(1) << ' ' << g.wallsLeft(2) << ' '
          << g.winner() << ' ' << g.historySize();
        for (const Quoridor::QuoridorSnapshot &snap : g.history())
            s << snap.automaticPass;
        return s.str();
    }
    // A pawn step twice as often as a wall, so games also come to an end.
    static bool randomMove(G &g, Rng &rng)
    {
        if (g.isGameOver())
            return false;
        const int me = g.currentPlayer();
        QList<Quoridor::Wall> walls;
        if (g.wallsLeft(me) > 0)
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 8; ++c)
                    for (int o = Quoridor::Horizontal; o <= Quoridor::Vertical; ++o)
                        if (g.board().canPlaceWall({r, c, o}))
                            walls.append({r, c, o});
        const QList<Quoridor::Position> steps = g.board().legalPawnMoves(me);
        if (!steps.isEmpty() && (walls.isEmpty() || pick(rng, 3) != 0))
            return g.movePawn(steps[pick(rng, int(steps.size()))]);
        return !walls.isEmpty() && g.placeWall(walls[pick(rng, int(walls.size()))]);
    }
    static int taken(const G &, int) { return 0; }
};

template <>
struct Game<Morris::MorrisGame>
{
    using G = Morris::MorrisGame;
    static std::string state(const G &g)
    {
        std::ostringstream s;
        for (int v : g.board())
            s << v;
        s << ' ' << g.currentPlayer() << ' ' << g.piecesToPlace(1) << ' ' << g.piecesToPlace(2)
          << ' ' << g.mustRemove() << ' ' << g.winner() << ' ' << int(g.drawReason()) << ' '
          << g.hasLastMove() << ' ' << g.lastMove().first << ',' << g.lastMove().second << ' '
          << g.pliesWithoutProgress() << ' ' << g.historySize();
        return s.str();
    }
    // A whole turn: the placement or move, then the capture a mill earns.
    static bool randomMove(G &g, Rng &rng)
    {
        if (g.isOver())
            return false;
        const int me = g.currentPlayer();
        if (g.piecesToPlace(me) > 0) {
            const std::vector<int> empty = Morris::emptyPoints(g.board());
            if (!g.placePiece(empty[std::size_t(pick(rng, int(empty.size())))]))
                return false;
        } else {
            const std::vector<Morris::MorrisMove> moves =
                Morris::legalMoves(g.board(), me, g.phase(me) == Morris::Flying);
            if (moves.empty())
                return false;
            const Morris::MorrisMove m = moves[std::size_t(pick(rng, int(moves.size())))];
            if (!g.movePiece(m.first, m.second))
                return false;
        }
        if (g.mustRemove()) {
            const std::vector<int> victims = Morris::removablePieces(g.board(), Morris::opponentOf(me));
            return g.capturePiece(victims[std::size_t(pick(rng, int(victims.size())))]);
        }
        return true;
    }
    static int taken(const G &g, int player)
    {
        const int other = Morris::opponentOf(player);
        return Morris::PiecesPerPlayer - g.countPieces(other) - g.piecesToPlace(other);
    }
};

template <>
struct Game<DotsAndBoxes::DotsAndBoxesGame>
{
    using G = DotsAndBoxes::DotsAndBoxesGame;
    static std::string state(const G &g)
    {
        std::ostringstream s;
        const DotsAndBoxes::DotsAndBoxesBoard &b = g.board();
        for (const auto &row : b.horizontalLines)
            for (bool v : row)
                s << v;
        for (const auto &row : b.verticalLines)
            for (bool v : row)
                s << v;
        for (const auto &row : b.boxOwners)
            for (int v : row)
                s << v;
        s << ' ' << g.currentPlayer() << ' ' << g.result() << ' ' << g.hasLastEdge() << ' '
          << g.lastEdge().orientation << g.lastEdge().row << g.lastEdge().col << ' '
          << int(g.rules()) << ' ' << g.historySize();
        return s.str();
    }
    static bool randomMove(G &g, Rng &rng)
    {
        const QVector<DotsAndBoxes::Edge> free = g.board().freeEdges();
        return !g.isGameOver() && !free.isEmpty() && g.makeMove(free[pick(rng, int(free.size()))]);
    }
    static int taken(const G &g, int player) { return g.score(player); }
};

template <class G>
std::string state(const G &g)
{
    return Game<G>::state(g);
}

// Calls `f` with a new game of that name.
template <class F>
void withGame(const QString &name, F &&f)
{
    if (name == "checkers") {
        Checkers::CheckersGame g;
        g.reset(0, 1);
        f(g);
    } else if (name == "go") {
        Go::GoGame g;
        g.reset(0, 1);
        f(g);
    } else if (name == "connectfour") {
        ConnectFour::ConnectFourGame g;
        g.reset(0, 1);
        f(g);
    } else if (name == "reversi") {
        Reversi::ReversiGame g;
        g.reset(0, 1);
        f(g);
    } else if (name == "quoridor") {
        Quoridor::QuoridorGame g;
        g.reset(0, 1);
        f(g);
    } else if (name == "morris") {
        Morris::MorrisGame g;
        g.reset(0, 1);
        f(g);
    } else if (name == "dotsandboxes" || name == "dotsandboxes extra turn") {
        DotsAndBoxes::DotsAndBoxesGame g;
        g.setRules(name == "dotsandboxes" ? DotsAndBoxes::Rules::NoExtraTurn
                                          : DotsAndBoxes::Rules::ExtraTurn);
        g.reset(0, 1);
        f(g);
    } else {
        QFAIL(qPrintable("no game " + name));
    }
}

const QStringList &gameNames()
{
    static const QStringList names = {"checkers", "go",     "connectfour", "reversi",
                                      "quoridor", "morris", "dotsandboxes", "dotsandboxes extra turn"};
    return names;
}

// Plays `texts` in order, each of which must be played.
template <class G>
void playAll(G &g, const QStringList &texts)
{
    for (const QString &t : texts) {
        const Records::MoveOutcome o = playMove(g, t.toStdString());
        QVERIFY2(o.played(), qPrintable(t + ": " + QString::fromStdString(o.detail)));
    }
}

// The moves of `played`, played from their text into `start` (the position
// `played` began from), give the same game and list the same moves; each
// listed snapshot is the history's size just before its move.
template <class G>
void checkReplay(const G &played, G start)
{
    const std::vector<PlayedMove> moves = playedMoves(played);
    // What the listed moves took is all that was taken since the start.
    int taken[3] = {0, Game<G>::taken(played, 1) - Game<G>::taken(start, 1),
                    Game<G>::taken(played, 2) - Game<G>::taken(start, 2)};
    for (const PlayedMove &m : moves) {
        QVERIFY(m.player == 1 || m.player == 2);
        QCOMPARE(int(start.history().size()), m.snapshot);
        const Records::MoveOutcome o = playMove(start, m.text);
        QVERIFY2(o.played(), (m.text + ": " + o.detail).c_str());
        taken[m.player] -= m.captures;
    }
    QCOMPARE(state(start), state(played));
    QCOMPARE(playedMoves(start), moves);
    QCOMPARE(taken[1], 0);
    QCOMPARE(taken[2], 0);
}

} // namespace

class TestNotation : public QObject
{
    Q_OBJECT

private slots:
    void replayGivesTheSameGame_data();
    void replayGivesTheSameGame();
    void refusedTextLeavesTheGameAlone_data();
    void refusedTextLeavesTheGameAlone();
    void anyCaseAndSpaces_data();
    void anyCaseAndSpaces();

    void goCaptureCountsTheStonesTaken();
    void goHandicapStonesAreNotMoves();
    void goResumedGameKeepsItsPasses();
    void checkersDoubleJumpListsEveryLanding();
    void checkersEverySquareByItsNumber();
    void morrisMillCaptureIsOneMove();
    void morrisMovingRefusals();
    void reversiPassIsNotListed();
    void quoridorAutomaticPassIsNotListed();
};

void TestNotation::replayGivesTheSameGame_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("plies");
    // Whole games, and games stopped half way.
    for (const QString &g : gameNames())
        for (unsigned seed : {11u, 12u, 13u})
            for (int plies : {400, 17 + int(seed)})
                QTest::addRow("%s seed %u, %d plies", qPrintable(g), seed, plies) << g << seed << plies;
}

void TestNotation::replayGivesTheSameGame()
{
    QFETCH(QString, game);
    QFETCH(unsigned, seed);
    QFETCH(int, plies);
    withGame(game, [&](auto &g) {
        using G = std::decay_t<decltype(g)>;
        const G start = g;
        Rng rng(seed);
        int n = 0;
        while (n < plies && Game<G>::randomMove(g, rng))
            ++n;
        QVERIFY(n > 0);
        checkReplay(g, start);
        if (QTest::currentTestFailed())
            return;
        // After the end, even the first move's text is refused: game over.
        if (n < plies) {
            const std::string before = state(g);
            QCOMPARE(playMove(g, playedMoves(g).front().text).status, MoveStatus::GameOver);
            QCOMPARE(state(g), before);
        }
    });
}

void TestNotation::refusedTextLeavesTheGameAlone_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<MoveStatus>("status");
    QTest::addColumn<QString>("detail");
    const MoveStatus no = MoveStatus::NotAMove, taken = MoveStatus::Taken,
                     illegal = MoveStatus::Illegal, over = MoveStatus::GameOver;
    auto row = [](const char *name, const char *game, const QStringList &before, const char *text,
                  MoveStatus status, const char *detail = "") {
        QTest::newRow(name) << QString(game) << before << QString(text) << status << QString(detail);
    };

    // Text that names nothing, whatever the game.
    for (const QString &g : gameNames())
        for (const char *text : {"", "   ", "?", "x", "-", "pass pass", "\xc3\xa9"})
            QTest::addRow("%s '%s'", qPrintable(g), text) << g << QStringList() << QString(text)
                                                         << no << QString();

    row("checkers beyond 32", "checkers", {}, "33-29", no);
    row("checkers square 0", "checkers", {}, "0-4", no);
    row("checkers open end", "checkers", {}, "11-", no);
    row("checkers three steps", "checkers", {}, "11-15-19", no);
    row("checkers dash and cross", "checkers", {}, "11x15-19", no);
    row("checkers letters", "checkers", {}, "c3-d4", no);
    row("checkers onto a man", "checkers", {}, "8-12", taken, "occupied");
    row("checkers from an empty square", "checkers", {}, "15-19", illegal,
        "no piece of the side to move there");
    row("checkers the other side's man", "checkers", {}, "22-18", illegal,
        "no piece of the side to move there");
    row("checkers not a step", "checkers", {}, "11-14", illegal, "not a move of this piece");
    row("checkers jump over nothing", "checkers", {}, "11x18", illegal, "not a move of this piece");

    row("go letter I", "go", {}, "i5", no);
    row("go beyond the board", "go", {}, "k5", no);
    row("go rank 10", "go", {}, "e10", no);
    row("go rank 0", "go", {}, "e0", no);
    row("go reversed", "go", {}, "5e", no);
    row("go twice", "go", {}, "e5e5", no);
    row("go occupied", "go", {"e5"}, "E5", taken, "occupied");
    // Black d5, e6, e4 round White e5; Black f5 takes it back into ko.
    row("go ko", "go", {"d5", "f6", "e6", "f4", "e4", "g5", "a1", "e5", "f5"}, "e5", illegal, "ko");
    row("go suicide", "go", {"a2", "j9", "b1"}, "a1", illegal, "suicide");
    row("go after two passes", "go", {"e5", "pass", "pass"}, "d4", over);
    row("go pass after two passes", "go", {"pass", "pass"}, "pass", over);

    row("connectfour column 0", "connectfour", {}, "0", no);
    row("connectfour column 8", "connectfour", {}, "8", no);
    row("connectfour two digits", "connectfour", {}, "11", no);
    row("connectfour letter", "connectfour", {}, "a", no);
    row("connectfour full column", "connectfour", {"1", "1", "1", "1", "1", "1"}, "1", taken,
        "column full");
    row("connectfour after a win", "connectfour", {"1", "2", "1", "2", "1", "2", "1"}, "3", over);

    row("reversi column i", "reversi", {}, "i4", no);
    row("reversi row 9", "reversi", {}, "d9", no);
    row("reversi row 0", "reversi", {}, "d0", no);
    row("reversi three characters", "reversi", {}, "d33", no);
    row("reversi occupied", "reversi", {}, "d4", taken, "occupied");
    row("reversi turns nothing", "reversi", {}, "a1", illegal, "it turns no disc");
    row("reversi pass with a move", "reversi", {}, "pass", illegal, "pass only without a legal move");

    row("quoridor column j", "quoridor", {}, "j1", no);
    row("quoridor rank 0", "quoridor", {}, "e0", no);
    row("quoridor rank 10", "quoridor", {}, "e10", no);
    row("quoridor wall in column i", "quoridor", {}, "i5h", no);
    row("quoridor wall on rank 9", "quoridor", {}, "a9h", no);
    row("quoridor wall of no side", "quoridor", {}, "e3x", no);
    row("quoridor own square", "quoridor", {}, "e1", taken, "occupied");
    row("quoridor the other pawn", "quoridor", {"e2", "e8", "e3", "e7", "e4", "e6", "e5"}, "e5",
        taken, "occupied");
    row("quoridor out of reach", "quoridor", {}, "e3", illegal, "out of the pawn's reach");
    row("quoridor same wall", "quoridor", {"e3h"}, "e3h", taken, "the slot is taken");
    row("quoridor overlapping wall", "quoridor", {"e3h"}, "d3h", taken, "the slot is taken");
    row("quoridor crossing wall", "quoridor", {"e3h"}, "e3v", taken, "the slot is taken");
    // d1v and e1v flank e1 and e2; d2h would close them in.
    row("quoridor wall shuts the path", "quoridor", {"d1v", "a8h", "e1v", "h8h"}, "d2h", illegal,
        "it would shut a path");
    row("quoridor no walls left", "quoridor",
        {"a2h", "e8", "c2h", "e9", "e2h", "e8", "g2h", "e9", "a4h", "e8", "c4h", "e9", "e4h", "e8",
         "g4h", "e9", "a6h", "e8", "c6h", "e9"},
        "e6h", illegal, "no walls left");
    row("quoridor pass with a move", "quoridor", {}, "pass", illegal,
        "pass only without a legal move");
    row("quoridor after a win", "quoridor",
        {"e2", "d9", "e3", "d8", "e4", "d7", "e5", "d6", "e6", "d5", "e7", "d4", "e8", "d3", "e9"},
        "d2", over);

    row("morris not a point", "morris", {}, "a2", no);
    row("morris off the board", "morris", {}, "h1", no);
    row("morris open move", "morris", {}, "d1-", no);
    row("morris open capture", "morris", {}, "d2x", no);
    row("morris two captures", "morris", {}, "d2xa1xa7", no);
    row("morris two moves", "morris", {}, "a1-a4-a7", no);
    row("morris occupied", "morris", {"a1"}, "a1", taken, "occupied");
    row("morris moving while placing", "morris", {}, "a1-a4", illegal,
        "pieces are still to be placed");
    row("morris capture without a mill", "morris", {}, "d2xa1", illegal, "no mill, no capture");
    row("morris mill without its capture", "morris", {"a1", "b2", "a4", "b4"}, "a7", illegal,
        "the mill must capture");
    row("morris capturing an empty point", "morris", {"a1", "b2", "a4", "b4"}, "a7xg7", illegal,
        "cannot capture there");
    row("morris capturing its own piece", "morris", {"a1", "b2", "a4", "b4"}, "a7xa1", illegal,
        "cannot capture there");

    for (const char *g : {"dotsandboxes", "dotsandboxes extra turn"}) {
        const QString n(g);
        row(qPrintable(n + " the same dot"), g, {}, "a1-a1", no, "the dots are not neighbours");
        row(qPrintable(n + " two apart"), g, {}, "a1-c1", no, "the dots are not neighbours");
        row(qPrintable(n + " diagonal"), g, {}, "a1-b2", no, "the dots are not neighbours");
        row(qPrintable(n + " column f"), g, {}, "e1-f1", no);
        row(qPrintable(n + " rank 0"), g, {}, "a0-a1", no);
        row(qPrintable(n + " no dash"), g, {}, "a1b1", no);
        row(qPrintable(n + " drawn"), g, {"a1-b1"}, "a1-b1", taken, "line already drawn");
        row(qPrintable(n + " drawn, other way round"), g, {"c2-c3"}, "c3-c2", taken,
            "line already drawn");
    }
}

void TestNotation::refusedTextLeavesTheGameAlone()
{
    QFETCH(QString, game);
    QFETCH(QStringList, before);
    QFETCH(QString, text);
    QFETCH(MoveStatus, status);
    QFETCH(QString, detail);
    withGame(game, [&](auto &g) {
        playAll(g, before);
        if (QTest::currentTestFailed())
            return;
        const std::string was = state(g);
        const auto listed = playedMoves(g);
        const Records::MoveOutcome o = playMove(g, text.toStdString());
        QCOMPARE(o.status, status);
        if (!detail.isEmpty())
            QCOMPARE(QString::fromStdString(o.detail), detail);
        QCOMPARE(state(g), was);
        QCOMPARE(playedMoves(g), listed);
    });
}

void TestNotation::anyCaseAndSpaces_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("listed");
    QTest::newRow("checkers") << "checkers" << " 11-15\t" << "11-15";
    QTest::newRow("go") << "go" << "  d4 " << "D4";
    QTest::newRow("go pass") << "go" << "PASS" << "pass";
    QTest::newRow("connectfour") << "connectfour" << " 4 " << "4";
    QTest::newRow("reversi") << "reversi" << " D3" << "d3";
    QTest::newRow("quoridor") << "quoridor" << "E2 " << "e2";
    QTest::newRow("quoridor wall") << "quoridor" << "C5V" << "c5v";
    QTest::newRow("morris") << "morris" << "\tD2\n" << "d2";
    QTest::newRow("dotsandboxes") << "dotsandboxes" << " B1-A1 " << "a1-b1";
    QTest::newRow("dotsandboxes vertical") << "dotsandboxes" << "c3-c2" << "c2-c3";
}

void TestNotation::anyCaseAndSpaces()
{
    QFETCH(QString, game);
    QFETCH(QString, text);
    QFETCH(QString, listed);
    withGame(game, [&](auto &g) {
        QCOMPARE(playMove(g, text.toStdString()).status, MoveStatus::Played);
        const std::vector<PlayedMove> moves = playedMoves(g);
        QCOMPARE(int(moves.size()), 1);
        QCOMPARE(moves[0], (PlayedMove{listed.toStdString(), 1, 0, 0}));
    });
}

void TestNotation::goCaptureCountsTheStonesTaken()
{
    // White a1 and b1 lose their last liberty to Black c1.
    Go::GoGame g;
    playAll(g, {"a2", "a1", "b2", "b1", "c1", "pass"});
    QCOMPARE(g.blackCaptures(), 2);
    const std::vector<PlayedMove> moves = playedMoves(g);
    QCOMPARE(int(moves.size()), 6);
    QCOMPARE(moves[4], (PlayedMove{"C1", 1, 2, 4}));
    QCOMPARE(moves[5], (PlayedMove{"pass", 2, 0, 5}));
    checkReplay(g, Go::GoGame());
}

void TestNotation::goHandicapStonesAreNotMoves()
{
    Go::GoGame g;
    const QList<Go::Point> stones = {*Go::parsePoint("c3", 9), *Go::parsePoint("g7", 9)};
    QVERIFY(g.placeHandicap(stones));
    const Go::GoGame start = g;
    playAll(g, {"e5", "d5"});
    const std::vector<PlayedMove> moves = playedMoves(g);
    QCOMPARE(int(moves.size()), 2);
    QCOMPARE(moves[0], (PlayedMove{"E5", 2, 0, 0}));
    QCOMPARE(moves[1], (PlayedMove{"D5", 1, 0, 1}));
    checkReplay(g, start);
}

// Two passes end the game; the window may resume it when the players do not
// agree on the count. The passes stay in the list, and a replay resumes
// where the game went on.
void TestNotation::goResumedGameKeepsItsPasses()
{
    Go::GoGame g;
    playAll(g, {"e5", "pass", "pass"});
    QVERIFY(g.gameOver());
    QCOMPARE(playMove(g, "d4").status, MoveStatus::GameOver);
    QVERIFY(g.resume());
    playAll(g, {"d4", "c3"});
    const std::vector<PlayedMove> moves = playedMoves(g);
    QCOMPARE(int(moves.size()), 5);
    QCOMPARE(moves[1], (PlayedMove{"pass", 2, 0, 1}));
    QCOMPARE(moves[2], (PlayedMove{"pass", 1, 0, 2}));
    QCOMPARE(moves[3], (PlayedMove{"D4", 2, 0, 3}));
    QCOMPARE(moves[4], (PlayedMove{"C3", 1, 0, 4}));

    Go::GoGame replay;
    for (const PlayedMove &m : moves) {
        if (playMove(replay, m.text).status == MoveStatus::GameOver) {
            QVERIFY(replay.resume());
            QVERIFY(playMove(replay, m.text).played());
        }
    }
    QCOMPARE(state(replay), state(g));
}

void TestNotation::checkersDoubleJumpListsEveryLanding()
{
    // The first player's man on 4 jumps the men on 8 and 15, landing on 11
    // and then 18; its man on 2 could step, but a capture is compulsory.
    Checkers::CheckersBoard b;
    b.clear();
    b.set(7, 0, {1, 0});
    b.set(7, 4, {1, 0});
    b.set(6, 1, {2, 0});
    b.set(4, 3, {2, 0});
    b.set(0, 1, {2, 0});
    Checkers::CheckersGame g;
    QVERIFY(g.setPosition(b, 1));
    const Checkers::CheckersGame start = g;
    QCOMPARE(playMove(g, "2-7").detail, std::string("a capture is compulsory"));
    QCOMPARE(state(g), state(start));
    QCOMPARE(playMove(g, "4x11").detail, std::string("not a move of this piece"));
    // The two ends alone name the one chain that joins them.
    QCOMPARE(playMove(g, "4X18").status, MoveStatus::Played);
    QCOMPARE(g.whiteCaptures(), 2);
    QCOMPARE(playedMoves(g), (std::vector<PlayedMove>{{"4x11x18", 1, 2, 0}}));
    checkReplay(g, start);
}

void TestNotation::checkersEverySquareByItsNumber()
{
    // From the opening, the man on 9 is sent to each of the 32 squares: the
    // occupied ones are taken, two empty ones are its steps, the rest out
    // of its reach. Every number must find its own square for that.
    for (int n = 1; n <= 32; ++n) {
        Checkers::CheckersGame g;
        const std::string was = state(g);
        const Records::MoveOutcome o = playMove(g, "9-" + std::to_string(n));
        const MoveStatus expected = n == 13 || n == 14 ? MoveStatus::Played
                                    : n == 9 || (n > 12 && n < 21) ? MoveStatus::Illegal
                                                                   : MoveStatus::Taken;
        QVERIFY2(o.status == expected, qPrintable(QString::number(n)));
        if (!o.played())
            QCOMPARE(state(g), was);
    }
}

void TestNotation::morrisMillCaptureIsOneMove()
{
    Morris::MorrisGame g;
    playAll(g, {"a1", "b2", "a4", "b4", "A7XB2"});
    QCOMPARE(g.pieceAt(Morris::pointAt("b2")), 0);
    QCOMPARE(g.historySize(), 5);
    const std::vector<PlayedMove> moves = playedMoves(g);
    QCOMPARE(int(moves.size()), 5);
    QCOMPARE(moves[4], (PlayedMove{"a7xb2", 1, 1, 4}));
    checkReplay(g, Morris::MorrisGame());

    // A mill made on the board but not yet paid for is listed as it stands,
    // and no text finishes it.
    Morris::MorrisGame half;
    playAll(half, {"a1", "b2", "a4", "b4"});
    QVERIFY(half.placePiece(Morris::pointAt("a7")));
    QVERIFY(half.mustRemove());
    QCOMPARE(playedMoves(half).back(), (PlayedMove{"a7", 1, 0, 4}));
    const std::string was = state(half);
    QCOMPARE(playMove(half, "a7xb2").detail, std::string("the mill must capture"));
    QCOMPARE(state(half), was);
}

void TestNotation::morrisMovingRefusals()
{
    // Every piece placed: White on the outer corners, Black on the middle ones.
    const Morris::MorrisGame start =
        MorrisTest::gameAt("W.W.W.W. | B.B.B.B. | ........", 1, 0, 0);
    const struct
    {
        const char *text;
        MoveStatus status;
        const char *detail;
    } refusals[] = {
        {"d1", MoveStatus::Illegal, "every piece is placed, move one"},
        {"a1-a7", MoveStatus::Taken, "occupied"},
        {"b2-b4", MoveStatus::Illegal, "no piece of the side to move there"},
        {"a4-d1", MoveStatus::Illegal, "no piece of the side to move there"},
        {"a1-d2", MoveStatus::Illegal, "not a neighbouring point"},
        {"a1-a4xb2", MoveStatus::Illegal, "no mill, no capture"},
    };
    for (const auto &r : refusals) {
        Morris::MorrisGame g = start;
        const Records::MoveOutcome o = playMove(g, r.text);
        QCOMPARE(o.status, r.status);
        QCOMPARE(o.detail, std::string(r.detail));
        QCOMPARE(state(g), state(start));
    }
    Morris::MorrisGame g = start;
    playAll(g, {"a1-a4", "b2-d2"});
    QCOMPARE(playedMoves(g), (std::vector<PlayedMove>{{"a1-a4", 1, 0, 0}, {"b2-d2", 2, 0, 1}}));
    checkReplay(g, start);
}

void TestNotation::reversiPassIsNotListed()
{
    // White's b1 and g8 sit against Black's corners, which nothing can
    // turn: White never has a move, and Black plays twice.
    Reversi::ReversiBoard b = Reversi::emptyBoard();
    b[0][0] = 1;
    b[0][1] = 2;
    b[7][7] = 1;
    b[7][6] = 2;
    Reversi::ReversiGame g;
    QVERIFY(g.setPosition(b, 1));
    const Reversi::ReversiGame start = g;
    playAll(g, {"c1"});
    QCOMPARE(g.currentPlayer(), 1);
    playAll(g, {"f8"});
    QVERIFY(g.isOver());
    QCOMPARE(playedMoves(g), (std::vector<PlayedMove>{{"c1", 1, 0, 0}, {"f8", 1, 0, 1}}));
    checkReplay(g, start);
}

void TestNotation::quoridorAutomaticPassIsNotListed()
{
    // The first player is walled in on e5: each of the second player's
    // moves is followed by the rules' own pass.
    Quoridor::QuoridorGame g;
    g.reset(0, 1);
    Quoridor::QuoridorGameTestAccess::setPosition(g, QuoridorTest::boxedPlayerOne(), 2);
    const Quoridor::QuoridorGame start = g;
    playAll(g, {"d9", "d8"});
    QCOMPARE(g.historySize(), 4);
    QVERIFY(g.history()[1].automaticPass);
    QCOMPARE(playedMoves(g), (std::vector<PlayedMove>{{"d9", 2, 0, 0}, {"d8", 2, 0, 2}}));
    checkReplay(g, start);
}

QTEST_GUILESS_MAIN(TestNotation)
#include "tst_notation.moc"
