// SPDX-License-Identifier: GPL-3.0-or-later
// melvara-engine's GTP sessions: framing, every game's notation through a
// short game, refusals that leave the position alone, undo, passes.
#include <QProcess>
#include <QtTest>

#include "gtpdriver.h"

#include "reversi/reversigame.h"

using namespace Melvara::Engine;

Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {

std::vector<std::string> split(const char *text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

std::string other(const std::string &colour)
{
    return colour == "black" ? "white" : "black";
}

bool contains(const std::vector<std::string> &list, const std::string &item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

class TestEngineGtp : public QObject
{
    Q_OBJECT

private slots:
    void framing();
    void session_data();
    void session();
    void genmoveEveryLevel_data();
    void genmoveEveryLevel();
    void finishedGame_data();
    void finishedGame();
    void reversiPass();
    void quoridorWalls();
    void morrisWholeTurn();
    void dotsAndBoxesBox();
    void dotsAndBoxesExtraTurn();
    void goKomiAndScore();
    void goCountAndHandicap();
    void program();
    void longLines();
    void ids();
    void komiForms_data();
    void komiForms();
    void listAndSetGame_data();
    void listAndSetGame();
    void clockShares();
    void quarryPlaysReversi();
};

void TestEngineGtp::framing()
{
    GtpDriver d("connectfour");
    QCOMPARE(d.ask("7 name").raw, std::string("=7 Melvara\n\n"));
    QCOMPARE(d.ask("8 frobnicate").raw, std::string("?8 unknown command\n\n"));
    QCOMPARE(d.ask("protocol_version\r").raw, std::string("= 2\n\n"));
    QCOMPARE(d.ask("").raw, std::string());
    QCOMPARE(d.ask("   \t ").raw, std::string());
    QCOMPARE(d.ask("# a comment").raw, std::string());
    QCOMPARE(d.ask("9\tplay\tb 4 # the centre").raw, std::string("=9\n\n"));
    QCOMPARE(d.toMove(), std::string("white"));
    QCOMPARE(d.ask("known_command melvara-result").text, std::string("true"));
    QCOMPARE(d.ask("known_command komi").text, std::string("false"));
    QCOMPARE(GtpDriver("go").ask("known_command komi").text, std::string("true"));
    const std::string listed = d.ask("list_commands").text;
    for (const char *c : {"play", "genmove", "undo", "showboard", "final_score", "melvara-to_move",
                          "melvara-legal_moves", "melvara-result"})
        QVERIFY2(contains(split(listed.c_str()), c), c);

    // A board of several lines still ends at the first blank line.
    const std::string board = d.ask("showboard").raw;
    QCOMPARE(board.find("\n\n"), board.size() - 2);

    const std::string before = d.state();
    for (const char *bad : {"boardsize 8", "boardsize x", "play", "play b", "play b 4 4",
                            "genmove", "genmove purple", "play purple 4"}) {
        QVERIFY2(!d.ask(bad).ok, bad);
        QCOMPARE(d.state(), before);
    }
    QVERIFY(d.ask("boardsize 7").ok);
    QCOMPARE(d.toMove(), std::string("black"));
    QVERIFY(!d.session().quitRequested());
    QCOMPARE(d.ask("quit").raw, std::string("=\n\n"));
    QVERIFY(d.session().quitRequested());
}

// Per game: a short opening in that game's notation, then moves refused
// as illegal there and moves refused as malformed.
void TestEngineGtp::session_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<std::vector<std::string>>("opening");
    QTest::addColumn<std::vector<std::string>>("refused");

    QTest::newRow("go") << "go" << split("E5 D5 pass E4 A1 J9")
                        << split("E5 D5 I5 K1 A0 A10 E 55 e5e5 resign");
    QTest::newRow("reversi") << "reversi" << split("d3 c3 c4 e3")
                             << split("a1 d3 pass i1 a9 a0 d33 3d");
    QTest::newRow("checkers") << "checkers" << split("11-15 22-18 15x22 25x18 9-14")
                              << split("11-15 18-15 18x11 33-29 0-4 18- -18 18--14 18-14x9 18x");
    QTest::newRow("connectfour") << "connectfour" << split("4 4 4 4 4 4 3")
                                 << split("4 0 8 44 a -1");
    QTest::newRow("quoridor") << "quoridor" << split("e2 e8 e3h e7 d6v")
                              << split("e3h e5 e1 d6v d7v i1h j1 e0 e10 e3x pass");
    QTest::newRow("morris") << "morris" << split("d2 a7 f2 g7 b2xa7 g1")
                            << split("d2 d2-d3 b4xg1 h1 d8 d2- xg1 d1xz9 pass");
    QTest::newRow("dotsandboxes") << "dotsandboxes" << split("a1-b1 a1-a2 b2-b1 a2-b2 e5-d5 c3-c2")
                                  << split("a1-b1 b1-a1 a1-c1 a1-b2 a1b1 f1-f2 a0-a1 a1-");
}

void TestEngineGtp::session()
{
    QFETCH(QString, game);
    QFETCH(std::vector<std::string>, opening);
    QFETCH(std::vector<std::string>, refused);

    GtpDriver d(game.toStdString());
    std::vector<std::string> states{d.state()};
    for (const std::string &m : opening) {
        const std::string colour = d.toMove();
        const GtpAnswer a = d.ask("play " + colour + ' ' + m);
        QVERIFY2(a.ok, (m + ": " + a.text).c_str());
        states.push_back(d.state());
        QVERIFY2(states.back() != states[states.size() - 2], m.c_str());
    }
    QCOMPARE(d.result(), std::string("none"));

    const std::string colour = d.toMove();
    for (const std::string &m : refused) {
        QVERIFY2(!d.ask("play " + colour + ' ' + m).ok, m.c_str());
        QCOMPARE(d.state(), states.back());
    }
    // The other colour may not move, even a move legal for the side to move
    // (Go lets either colour move, but not onto a stone).
    const std::vector<std::string> legal = d.legal();
    QVERIFY(!legal.empty());
    if (game == "go") {
        QVERIFY(!d.ask("play " + other(colour) + " E5").ok);
    } else {
        QVERIFY(!d.ask("play " + other(colour) + ' ' + legal.front()).ok);
        QVERIFY(!d.ask("genmove " + other(colour)).ok);
    }
    QCOMPARE(d.state(), states.back());

    // Undo walks the opening back one GTP move at a time.
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        QVERIFY(d.ask("undo").ok);
        QCOMPARE(d.state(), states[i - 1]);
    }
    QVERIFY(!d.ask("undo").ok);
    QCOMPARE(d.state(), states.front());

    // clear_board forgets the game and its history.
    for (const std::string &m : opening)
        QVERIFY(d.ask("play " + d.toMove() + ' ' + m).ok);
    QVERIFY(d.ask("clear_board").ok);
    QCOMPARE(d.state(), states.front());
    QVERIFY(!d.ask("undo").ok);
}

void TestEngineGtp::genmoveEveryLevel_data()
{
    QTest::addColumn<QString>("game");
    for (const std::string &g : gameNames())
        QTest::newRow(g.c_str()) << QString::fromStdString(g);
}

// Every level of every game answers a legal move and plays it.
void TestEngineGtp::genmoveEveryLevel()
{
    QFETCH(QString, game);
    for (Level level : {Level::Easy, Level::Medium, Level::Expert, Level::Master}) {
        GtpDriver d(game.toStdString(), level);
        for (int ply = 0; ply < 6; ++ply) {
            const std::string before = d.state();
            const std::vector<std::string> legal = d.legal();
            const std::string colour = d.toMove();
            const GtpAnswer a = d.ask("genmove " + colour);
            QVERIFY2(a.ok, a.text.c_str());
            QVERIFY2(contains(legal, a.text), a.text.c_str());
            QVERIFY(d.state() != before);
            // The same move, played by hand from the same position, gives the
            // same position: the answer names the move the engine made.
            const std::string after = d.state();
            QVERIFY(d.ask("undo").ok);
            QCOMPARE(d.state(), before);
            QVERIFY(d.ask("play " + colour + ' ' + a.text).ok);
            QCOMPARE(d.state(), after);
        }
    }
}

void TestEngineGtp::finishedGame_data()
{
    // Go's computer players rarely pass early: after a few moves both sides
    // pass, which ends the game as well.
    QTest::addColumn<QString>("game");
    QTest::addColumn<int>("passAfter");
    for (const std::string &g : gameNames())
        QTest::newRow(g.c_str()) << QString::fromStdString(g) << (g == "go" ? 12 : 0);
}

// A whole game by genmove: it ends with a result, the finished game takes no
// move, and undo reopens it (by a replay where the rules engine refuses).
void TestEngineGtp::finishedGame()
{
    QFETCH(QString, game);
    QFETCH(int, passAfter);
    GtpDriver d(game.toStdString(), Level::Expert);
    std::vector<std::string> moves;
    std::string lastColour;
    for (int ply = 0; ply < 600 && d.toMove() != "none"; ++ply) {
        lastColour = d.toMove();
        const bool pass = passAfter > 0 && ply >= passAfter;
        const GtpAnswer a = d.ask((pass ? "play " : "genmove ") + lastColour + (pass ? " pass" : ""));
        QVERIFY2(a.ok, a.text.c_str());
        moves.push_back("play " + lastColour + ' ' + (pass ? "pass" : a.text));
    }
    QCOMPARE(d.toMove(), std::string("none"));
    // The same game without its last move, played by hand.
    GtpDriver replay(game.toStdString());
    for (std::size_t i = 0; i + 1 < moves.size(); ++i)
        QVERIFY2(replay.ask(moves[i]).ok, moves[i].c_str());
    const std::string last = replay.state();
    const std::string result = d.result();
    QVERIFY2(result == "black" || result == "white" || result == "draw", result.c_str());
    const GtpAnswer score = d.ask("final_score");
    QVERIFY(score.ok);
    QCOMPARE(score.text == "0" ? std::string("draw")
                               : score.text[0] == 'B' ? std::string("black") : std::string("white"),
             result);
    QVERIFY(d.legal().empty());
    QVERIFY(!d.ask("genmove black").ok);
    QVERIFY(!d.ask("genmove white").ok);
    const std::string over = d.state();
    QVERIFY(d.ask("undo").ok);
    QCOMPARE(d.result(), std::string("none"));
    QCOMPARE(d.toMove(), lastColour);
    QCOMPARE(d.state(), last);
    QVERIFY(over != last);
}

// After white's c1 black has no move: black is shown to move with pass as
// its only move, pass is refused elsewhere, and undo restores the pass.
void TestEngineGtp::reversiPass()
{
    GtpDriver d("reversi");
    for (const std::string &m : split("d3 c3 b3 b2 f5 a3 a1"))
        QVERIFY(d.ask("play " + d.toMove() + ' ' + m).ok);
    QVERIFY(!d.ask("play white pass").ok);
    QVERIFY(d.ask("play white c1").ok);
    QCOMPARE(d.toMove(), std::string("black"));
    QCOMPARE(d.legal(), std::vector<std::string>{"pass"});
    const std::string pending = d.state();
    // White may be asked at once (black's pass goes without saying), but
    // not for a move it cannot make.
    for (const char *bad : {"play black a2", "play white h8", "play white pass", "play white z9"}) {
        QVERIFY2(!d.ask(bad).ok, bad);
        QCOMPARE(d.state(), pending);
    }
    QCOMPARE(d.ask("genmove black").text, std::string("pass"));
    QCOMPARE(d.toMove(), std::string("white"));
    QVERIFY(d.ask("undo").ok);
    QCOMPARE(d.state(), pending);
    QVERIFY(d.ask("play b pass").ok);
    QCOMPARE(d.toMove(), std::string("white"));
    QVERIFY(!contains(d.legal(), "pass"));
    QVERIFY(d.ask("undo").ok);
    QVERIFY(d.ask("undo").ok);
    QCOMPARE(d.toMove(), std::string("white"));
    QVERIFY(contains(d.legal(), "c1"));
}

// Walls by the square at their lower left; a pawn cannot cross one.
void TestEngineGtp::quoridorWalls()
{
    GtpDriver d("quoridor");
    QVERIFY(contains(d.legal(), "e2"));
    QVERIFY(!contains(d.legal(), "e3"));
    QVERIFY(d.ask("play b e1h").ok);   // between e1/f1 and e2/f2
    QVERIFY(d.ask("play w d8v").ok);   // between d and e, ranks 8 and 9
    const std::vector<std::string> legal = d.legal();
    QVERIFY(!contains(legal, "e2"));
    QVERIFY(contains(legal, "d1") && contains(legal, "f1"));
    QVERIFY(!contains(legal, "e1h") && !contains(legal, "f1h") && !contains(legal, "e1v"));
    QVERIFY(contains(legal, "g1h"));
    QVERIFY(d.ask("play b f1").ok);
    QVERIFY(!contains(d.legal(), "d9"));   // the d8v wall stands between e9 and d9
    QVERIFY(contains(d.legal(), "f9"));
}

// A mill's capture is part of its turn: refused without it, taken back
// with it by one undo.
void TestEngineGtp::morrisWholeTurn()
{
    GtpDriver d("morris");
    for (const std::string &m : split("d2 a7 f2 g7"))
        QVERIFY(d.ask("play " + d.toMove() + ' ' + m).ok);
    const std::string before = d.state();
    const std::vector<std::string> legal = d.legal();
    QVERIFY(contains(legal, "b2xa7") && contains(legal, "b2xg7") && !contains(legal, "b2"));
    QVERIFY(!d.ask("play b b2").ok);
    QVERIFY(!d.ask("play b b2xd2").ok);
    QVERIFY(!d.ask("play b b4xa7").ok);
    QCOMPARE(d.state(), before);
    QVERIFY(d.ask("play b b2xa7").ok);
    QCOMPARE(d.toMove(), std::string("white"));
    QVERIFY(d.ask("undo").ok);
    QCOMPARE(d.state(), before);
}

// The line that closes a box scores it, and the turn passes as after any
// line (the rules engine gives no extra turn).
void TestEngineGtp::dotsAndBoxesBox()
{
    GtpDriver d("dotsandboxes");
    for (const std::string &m : split("a1-b1 a1-a2 b1-b2"))
        QVERIFY(d.ask("play " + d.toMove() + ' ' + m).ok);
    QCOMPARE(d.toMove(), std::string("white"));
    QVERIFY(d.ask("play white a2-b2").ok);
    QCOMPARE(d.ask("final_score").text, std::string("W+1"));
    QCOMPARE(d.toMove(), std::string("black"));
    QVERIFY(d.ask("undo").ok);
    QCOMPARE(d.toMove(), std::string("white"));
    QCOMPARE(d.ask("final_score").text, std::string("0"));
}

// With the extra turn, a line that closes a box keeps the turn: genmove
// gives one line, and the same colour is asked again.
void TestEngineGtp::dotsAndBoxesExtraTurn()
{
    GtpDriver d("dotsandboxes", Level::Easy, 7, true);
    // Two boxes side by side, both with three sides but their shared one.
    for (const std::string &m : split("a1-b1 a1-a2 a2-b2 b1-c1 b2-c2 c1-c2"))
        QVERIFY(d.ask("play " + d.toMove() + ' ' + m).ok);
    QCOMPARE(d.toMove(), std::string("black"));
    QCOMPARE(d.ask("genmove black").text, std::string("b1-b2"));
    QCOMPARE(d.ask("final_score").text, std::string("B+2"));
    QCOMPARE(d.toMove(), std::string("black"));
    QVERIFY(!d.ask("genmove white").ok);
    QVERIFY(d.ask("play black e5-d5").ok);
    QCOMPARE(d.toMove(), std::string("white"));
    QVERIFY(d.ask("undo").ok);
    QVERIFY(d.ask("undo").ok);
    QCOMPARE(d.toMove(), std::string("black"));
    QCOMPARE(d.ask("final_score").text, std::string("0"));

    // Master takes a box line by line too, then gives nothing away.
    GtpDriver m("dotsandboxes", Level::Master, 7, true);
    for (const std::string &line : split("a1-b1 a1-a2 c5-d5 a2-b2"))
        QVERIFY(m.ask("play " + m.toMove() + ' ' + line).ok);
    QCOMPARE(m.toMove(), std::string("black"));
    QCOMPARE(m.ask("genmove black").text, std::string("b1-b2"));
    QCOMPARE(m.toMove(), std::string("black"));
    QVERIFY(m.ask("genmove black").ok);
    QCOMPARE(m.toMove(), std::string("white"));
}

void TestEngineGtp::goKomiAndScore()
{
    GtpDriver d("go");
    QVERIFY(d.ask("komi 0").ok);
    QVERIFY(!d.ask("komi lots").ok);
    QVERIFY(d.ask("play b pass").ok);
    QVERIFY(d.ask("play w pass").ok);
    QCOMPARE(d.result(), std::string("draw"));
    QCOMPARE(d.ask("final_score").text, std::string("0"));
    QVERIFY(d.ask("komi 6.5").ok);
    QCOMPARE(d.result(), std::string("white"));
    QCOMPARE(d.ask("final_score").text, std::string("W+6.5"));
    QVERIFY(!d.ask("play b pass").ok);
    // Bottom left is A1: a stone there leaves the other corners empty.
    QVERIFY(d.ask("clear_board").ok);
    QVERIFY(d.ask("play b A1").ok);
    const std::string board = d.ask("showboard").text;
    QVERIFY(board.find(" 1 X . .") != std::string::npos);
}

// The count with dead stones off, either colour to move, and handicap
// stones placed as GNU Go places them.
void TestEngineGtp::goCountAndHandicap()
{
    GtpDriver d("go");
    for (int row = 1; row <= 9; ++row) {
        QVERIFY(d.ask("play b D" + std::to_string(row)).ok);
        QVERIFY(d.ask("play w F" + std::to_string(row)).ok);
    }
    // Either colour may play: White twice in a row.
    QVERIFY(d.ask("play w B5").ok);
    QVERIFY(d.ask("play w pass").ok);
    QVERIFY(d.ask("play b pass").ok);
    QCOMPARE(d.toMove(), std::string("none"));
    QCOMPARE(d.ask("final_status_list dead").text, std::string("B5"));
    QCOMPARE(d.ask("final_status_list seki").text, std::string(""));
    const std::string alive = d.ask("final_status_list alive").text;
    QCOMPARE(alive, std::string("D9 D8 D7 D6 D5 D4 D3 D2 D1\nF9 F8 F7 F6 F5 F4 F3 F2 F1"));
    QVERIFY(!d.ask("final_status_list mostly").ok);
    QCOMPARE(d.ask("final_score").text, std::string("W+4.5"));
    QCOMPARE(d.result(), std::string("white"));
    QVERIFY(d.ask("komi 3.5").ok);
    QCOMPARE(d.ask("final_score").text, std::string("W+2.5"));
    // No handicap once stones are down.
    const std::string before = d.state();
    QVERIFY(!d.ask("fixed_handicap 2").ok);
    QVERIFY(!d.ask("set_free_handicap A1 B2").ok);
    QCOMPARE(d.state(), before);

    GtpDriver h("go");
    QVERIFY(!h.ask("fixed_handicap 1").ok);
    QVERIFY(!h.ask("fixed_handicap 10").ok);
    QVERIFY(!h.ask("set_free_handicap A1").ok);
    QVERIFY(!h.ask("set_free_handicap A1 A1").ok);
    QVERIFY(!h.ask("set_free_handicap A1 Z9").ok);
    QCOMPARE(h.ask("fixed_handicap 9").text, std::string("C7 E7 G7 C5 E5 G5 C3 E3 G3"));
    QCOMPARE(h.toMove(), std::string("white"));
    QVERIFY(h.ask("clear_board").ok);
    QCOMPARE(h.ask("fixed_handicap 3").text, std::string("C7 G7 C3"));
    QVERIFY(h.ask("clear_board").ok);
    QVERIFY(h.ask("set_free_handicap e5 A1").ok);
    QVERIFY(h.ask("genmove w").ok);
    QVERIFY(h.ask("genmove w").ok);   // either colour: White again
    QVERIFY(h.ask("undo").ok);
    QCOMPARE(h.toMove(), std::string("white"));
    QVERIFY(h.ask("showboard").text.find(" 1 X . .") != std::string::npos);
}

// The program itself: options, and a session over its standard streams.
void TestEngineGtp::program()
{
    QProcess p;
    p.start(QStringLiteral(MELVARA_ENGINE), {"--game", "checkers", "--level", "easy", "--seed", "3"});
    QVERIFY(p.waitForStarted());
    p.write("1 play b 11-15\r\nplay w 11-15\n\n# nothing\n2 melvara-to_move\nquit\nname\n");
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(p.readAllStandardOutput(),
             QByteArray("=1\n\n? illegal move\n\n=2 white\n\n=\n\n"));

    // Dots and Boxes with the extra turn: the box's taker draws again.
    QProcess dots;
    dots.start(QStringLiteral(MELVARA_ENGINE), {"--game", "dotsandboxes", "--rules", "standard"});
    QVERIFY(dots.waitForStarted());
    dots.write("play b a1-b1\nplay w a1-a2\nplay b b1-b2\nplay w a2-b2\nmelvara-to_move\nquit\n");
    dots.closeWriteChannel();
    QVERIFY(dots.waitForFinished(10000));
    QCOMPARE(dots.exitCode(), 0);
    QCOMPARE(dots.readAllStandardOutput(), QByteArray("=\n\n=\n\n=\n\n=\n\n= white\n\n=\n\n"));

    for (const QStringList &args : {QStringList{}, QStringList{"--game", "chess"},
                                    QStringList{"--game", "go", "--level", "grand"},
                                    QStringList{"--game", "go", "--time"},
                                    QStringList{"--game", "go", "--nodes", "-5"},
                                    QStringList{"--game", "go", "--time", "0"},
                                    QStringList{"--game", "go", "--rules", "standard"},
                                    QStringList{"--game", "dotsandboxes", "--rules", "chinese"}}) {
        QProcess bad;
        bad.start(QStringLiteral(MELVARA_ENGINE), args);
        QVERIFY(bad.waitForFinished(10000));
        QCOMPARE(bad.exitCode(), 2);
    }
}

// A line past the cap is refused whole, with its id, and the session reads
// on; one at the cap is a command like any other.
void TestEngineGtp::longLines()
{
    const std::size_t cap = GtpSession::MaxLineBytes;
    std::string input = "1 name\n";
    input += "2 play b " + std::string(5 << 20, 'x') + "\n";
    input += "3 name" + std::string(cap - 6, ' ') + "\n";
    input += "4 name" + std::string(cap - 5, ' ') + "\n";
    input += "5 melvara-to_move\n";
    input += "6 name";   // the last line may lack its newline
    std::istringstream in(input);
    std::ostringstream out;
    GtpSession session(makeAdapter("connectfour", Settings{}));
    QCOMPARE(session.run(in, out), 0);
    QCOMPARE(out.str(), std::string("=1 Melvara\n\n?2 line too long\n\n=3 Melvara\n\n"
                                    "?4 line too long\n\n=5 black\n\n=6 Melvara\n\n"));
}

void TestEngineGtp::ids()
{
    GtpDriver d("reversi");
    QCOMPARE(d.ask("1234567890123456789012 name").raw,
             std::string("=1234567890123456789012 Melvara\n\n"));
    QCOMPARE(d.ask("0000000000042 play b d3").raw, std::string("=0000000000042\n\n"));
    QCOMPARE(d.ask("99999999999 frobnicate").raw, std::string("?99999999999 unknown command\n\n"));
    QCOMPARE(d.ask("12345678901").raw, std::string("?12345678901 missing command\n\n"));
    // Not an id: a word that merely starts with digits is the command.
    QCOMPARE(d.ask("12x name").raw, std::string("? unknown command\n\n"));
}

void TestEngineGtp::komiForms_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("accepted");
    for (const char *ok : {"6.5", "7", "-3", "+0.5", "0", "7.", ".5", "999.99"})
        QTest::newRow(ok) << QString(ok) << true;
    for (const char *bad : {"0x10", "1e1", "inf", "nan", "6,5", "-", ".", "+-1", "1000", "5.5.5",
                            "6.5x", "0x1p3"})
        QTest::newRow(bad) << QString(bad) << false;
}

void TestEngineGtp::komiForms()
{
    QFETCH(QString, value);
    QFETCH(bool, accepted);
    GtpDriver d("go");
    QVERIFY(d.ask("komi 2").ok);
    const GtpAnswer a = d.ask("komi " + value.toStdString());
    QCOMPARE(a.ok, accepted);
    // The komi in force, as a plain komi command would have set it; a
    // refused one leaves the last in place.
    GtpDriver reference("go");
    const QString canonical = accepted ? QString::number(value.toDouble()) : QStringLiteral("2");
    QVERIFY(reference.ask("komi " + canonical.toStdString()).ok);
    QCOMPARE(d.ask("showboard").text, reference.ask("showboard").text);
}

void TestEngineGtp::listAndSetGame_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("alsoAccepted");
    QTest::newRow("go") << "go" << "Go" << "go";
    QTest::newRow("reversi") << "reversi" << "Othello" << "othello";
    QTest::newRow("checkers") << "checkers" << "Checkers" << "CHECKERS";
    QTest::newRow("connectfour") << "connectfour" << "Connect Four" << "ConnectFour";
    QTest::newRow("quoridor") << "quoridor" << "Quoridor" << "quoridor";
    QTest::newRow("morris") << "morris" << "Nine Men's Morris" << "NineMensMorris";
    QTest::newRow("dotsandboxes") << "dotsandboxes" << "Dots and Boxes" << "dots-and-boxes";
}

// What a client asks before a game: the game's name, its choice of game,
// and a clock, which every game takes.
void TestEngineGtp::listAndSetGame()
{
    QFETCH(QString, game);
    QFETCH(QString, name);
    QFETCH(QString, alsoAccepted);
    GtpDriver d(game.toStdString());
    const std::string listed = d.ask("list_commands").text;
    for (const char *c : {"list_games", "set_game", "time_settings", "time_left"})
        QVERIFY2(contains(split(listed.c_str()), c), c);
    QCOMPARE(d.ask("list_games").raw, "= " + name.toStdString() + "\n\n");
    QVERIFY(d.ask("play " + d.toMove() + ' ' + d.legal().front()).ok);
    const std::string before = d.state();
    QVERIFY(d.ask("set_game " + name.toStdString()).ok);
    QVERIFY(d.ask("set_game " + alsoAccepted.toStdString()).ok);
    for (const char *other : {"Go", "Othello", "Chess", "Amazons"})
        if (name != other)
            QCOMPARE(d.ask(std::string("set_game ") + other).raw, std::string("? unsupported game\n\n"));
    QVERIFY(!d.ask("set_game").ok);
    QVERIFY(d.ask("time_settings 300 30 5").ok);
    QVERIFY(d.ask("time_left white 250 0").ok);
    QVERIFY(d.ask("time_left b 20 3").ok);
    for (const char *bad : {"time_settings 300 30", "time_settings -1 0 0", "time_settings 0x10 0 0",
                            "time_left purple 10 0", "time_left b 10", "time_left w 1.5 0"})
        QVERIFY2(!d.ask(bad).ok, bad);
    QCOMPARE(d.state(), before);
    QVERIFY(d.ask("genmove " + d.toMove()).ok);
}

namespace {

// A game of nothing, for what the session hands its adapter: the time a
// Master search gets from the client's clock.
class ClockProbe : public GameAdapter
{
public:
    std::vector<std::int64_t> *seen;
    explicit ClockProbe(std::vector<std::int64_t> *s) : seen(s) {}
    std::string gameName() const override { return "Probe"; }
    int boardSize() const override { return 1; }
    void reset() override {}
    int toMove() const override { return m_toMove; }
    int outcome() const override { return Running; }
    std::vector<std::string> legalMoves() const override { return {"x"}; }
    std::string play(const std::string &) override
    {
        m_toMove = m_toMove == Black ? White : Black;
        return {};
    }
    std::string choose() override
    {
        Melvara::Search::Limits configured;
        configured.millis = 1000;
        seen->push_back(masterLimits(configured).millis);
        return "x";
    }
    bool undo() override { return false; }
    std::string board() const override { return {}; }
    std::string score() const override { return {}; }
    int movesLeftGuess() const override { return 40; }

private:
    int m_toMove = Black;
};

} // namespace

// Without a clock Master keeps its own move time; with one it takes a share
// of what is left (a fortieth here, as the game guesses forty moves to go),
// the period's time over its stones in byo-yomi, less a margin.
void TestEngineGtp::clockShares()
{
    std::vector<std::int64_t> seen;
    GtpSession s(std::make_unique<ClockProbe>(&seen));
    auto genmove = [&](const std::string &colour) {
        QVERIFY(s.handleLine("genmove " + colour)[0] == '=');
    };
    genmove("b");
    QVERIFY(s.handleLine("time_settings 400 0 0")[0] == '=');
    genmove("w");   // 400 s over 40 moves, 90%, 50 ms off
    QVERIFY(s.handleLine("time_left b 80 0")[0] == '=');
    genmove("b");
    QVERIFY(s.handleLine("time_left w 30 5")[0] == '=');
    genmove("w");   // byo-yomi: 30 s for 5 stones
    QVERIFY(s.handleLine("time_left b 0 0")[0] == '=');
    genmove("b");   // out of time: a floor, not nothing
    QVERIFY(s.handleLine("time_settings 0 60 10")[0] == '=');
    QVERIFY(s.handleLine("time_left w 0 0")[0] == '=');
    genmove("w");   // main time over, byo-yomi next: 6 s a stone
    QVERIFY(s.handleLine("time_settings 0 60 0")[0] == '=');
    genmove("b");   // no limits
    QVERIFY(s.handleLine("time_left w 5 0")[0] == '=');
    genmove("w");   // time_left does not turn a clock on that the settings said is off
    QCOMPARE(seen, (std::vector<std::int64_t>{1000, 8950, 1750, 5350, 20, 5350, 1000, 1000}));
}

// Quarry relays moves between two engines and never sends an Othello pass:
// a side without a move is skipped and the other colour asked to move. Here
// our engine (Master, white) plays through such a relay against another
// instance (black), a referee board deciding turns, from an opening that
// leaves black without a move.
void TestEngineGtp::quarryPlaysReversi()
{
    GtpDriver ours("reversi", Level::Master, 3);
    GtpDriver theirs("reversi", Level::Medium, 5);
    for (GtpDriver *d : {&ours, &theirs}) {
        for (const char *c : {"protocol_version", "name", "version"})
            QVERIFY(d->ask(c).ok);
        QCOMPARE(d->ask("list_games").text, std::string("Othello"));
        QVERIFY(d->ask("set_game Othello").ok);
        QVERIFY(d->ask("boardsize 8").ok);
        QVERIFY(d->ask("clear_board").ok);
        QVERIFY(d->ask("time_settings 600 0 0").ok);
    }
    Melvara::Reversi::ReversiGame board;
    board.reset(0, 1);
    auto colour = [](int player) { return std::string(player == 1 ? "black" : "white"); };
    auto apply = [&board](const std::string &m) { return board.makeMove(m[1] - '1', m[0] - 'a'); };
    for (const std::string &m : split("d3 c3 b3 b2 f5 a3 a1 c1")) {
        const std::string line = "play " + colour(board.currentPlayer()) + ' ' + m;
        QVERIFY(apply(m));
        QVERIFY(ours.ask(line).ok);
        QVERIFY(theirs.ask(line).ok);
    }
    // Black has no move; the referee passed it.
    QCOMPARE(board.currentPlayer(), 2);
    QCOMPARE(ours.legal(), std::vector<std::string>{"pass"});

    // Asked for white at once, ours passes for black and moves; undo takes
    // both back, and the same question gets the same answer.
    QVERIFY(ours.ask("time_left white 590 0").ok);
    const GtpAnswer first = ours.ask("genmove white");
    QVERIFY2(first.ok, first.raw.c_str());
    QVERIFY(ours.ask("undo").ok);
    QCOMPARE(ours.toMove(), std::string("black"));
    QCOMPARE(ours.legal(), std::vector<std::string>{"pass"});
    QVERIFY(ours.ask("undo").ok);   // and c1 with it, as played
    QCOMPARE(ours.toMove(), std::string("white"));
    QVERIFY(contains(ours.legal(), "c1"));
    QVERIFY(ours.ask("play white c1").ok);
    QCOMPARE(ours.ask("genmove white").text, first.text);
    QVERIFY(apply(first.text));
    QVERIFY(theirs.ask("play white " + first.text).ok);

    // The rest of the game, as the relay runs it.
    int seconds[3] = {0, 590, 590};
    while (!board.isOver()) {
        const int mover = board.currentPlayer();
        GtpDriver &engine = mover == 2 ? ours : theirs;
        GtpDriver &peer = mover == 2 ? theirs : ours;
        seconds[mover] -= 5;
        QVERIFY(engine.ask("time_left " + colour(mover) + ' ' + std::to_string(seconds[mover]) + " 0").ok);
        const GtpAnswer a = engine.ask("genmove " + colour(mover));
        QVERIFY2(a.ok && a.text != "pass", a.raw.c_str());
        QVERIFY2(apply(a.text), a.text.c_str());
        const GtpAnswer told = peer.ask("play " + colour(mover) + ' ' + a.text);
        QVERIFY2(told.ok, told.raw.c_str());
    }
    static const char *const names[] = {"none", "black", "white", "draw"};
    for (GtpDriver *d : {&ours, &theirs}) {
        QCOMPARE(d->result(), std::string(names[board.result()]));
        QVERIFY(!d->ask("final_score").text.empty());
    }
    QCOMPARE(ours.ask("final_score").text, theirs.ask("final_score").text);
}

QTEST_GUILESS_MAIN(TestEngineGtp)
#include "tst_engine_gtp.moc"
