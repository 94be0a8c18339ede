// SPDX-License-Identifier: GPL-3.0-or-later
// Random and malformed lines, seeded: the engine never crashes, frames every
// answer, and a refused command never changes the position.
#include <QtTest>

#include <random>

#include "gtpdriver.h"

using namespace Melvara::Engine;

// Feeds up to 400 generated lines per data row to one engine session and checks the answers. Qt
// Test runs the test body once for each row, which gives a game and whether its extra-turn rule is
// on. Real moves are mixed with malformed input, so the game advances while it is being disturbed.
// The position is captured as text before a line is sent and compared again if that line is
// refused.
class TestEngineFuzz : public QObject
{
    Q_OBJECT

private slots:
    void randomLines_data();
    void randomLines();
};

void TestEngineFuzz::randomLines_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<bool>("extraTurn");
    for (const std::string &g : gameNames())
        QTest::newRow(g.c_str()) << QString::fromStdString(g) << false;
    // The extra-turn rule, with Master's own search answering genmove.
    QTest::newRow("dotsandboxes --rules standard") << QStringLiteral("dotsandboxes") << true;
}

void TestEngineFuzz::randomLines()
{
    QFETCH(QString, game);
    QFETCH(bool, extraTurn);
    // The extra 1 gives the two dotsandboxes rows different sequences, as their game names hash
    // alike.
    std::mt19937 rng(2718 + qHash(game) + (extraTurn ? 1 : 0));
    // Yields 0 to n - 1, so n must be at least 1; callers guard against empty lists.
    auto pick = [&rng](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };

    const std::vector<std::string> commands = {
        "play", "genmove", "undo", "boardsize", "clear_board", "komi", "showboard", "final_score",
        "known_command", "list_commands", "melvara-to_move", "melvara-legal_moves",
        "melvara-result", "name", "version", "protocol_version", "plya", "", "quit"};
    const std::vector<std::string> words = {
        "b", "w", "black", "white", "B", "WHITE", "none", "pass", "PASS", "resign", "0", "-1", "9",
        "99999999999", "1e999", "nan", "x", "-", "a1", "e5", "e3h", "i9v", "d1-d2xa7", "11-15",
        "15x24x31", "a1-b1", "e5-e4", "A1", "J9", "T19", "4", "7", "8", "h8", "i1", "z", "--",
        "xx", "a1-a1", "d2xd2", "1-1", "32x32"};
    const std::string junk = "\t\r\v\f #=?-x0123456789abcdefghijklmnopqrstuvwxyzABCHIJ\x01\x7f\xc3\xa9";

    GtpDriver d(game.toStdString(), extraTurn ? Level::Master : Level::Easy, 7, extraTurn);
    int refused = 0, played = 0;
    for (int i = 0; i < 400; ++i) {
        std::string line;
        const int kind = pick(10);
        // Out of ten: three moves, one genmove, four commands with random arguments, two lines of
        // junk.
        if (kind < 3) {
            // A real move of the side to move, now and then for the wrong
            // colour: keeps the game going and walks through its phases.
            const std::vector<std::string> legal = d.legal();
            std::string colour = d.toMove();
            if (pick(4) == 0)
                colour = colour == "black" ? "white" : "black";
            // With no legal move, "pass" stands in, which also keeps the edits below from indexing
            // an empty string.
            std::string move = legal.empty() ? "pass" : legal[pick(int(legal.size()))];
            // Or a near miss: cut short, one character changed, or a tail added.
            switch (pick(6)) {
            case 0:
                // The + 1 lets the cut keep anything from nothing to the whole move: "e5" becomes
                // "", "e" or "e5".
                move.resize(std::size_t(pick(int(move.size()) + 1)));
                break;
            case 1:
                move[std::size_t(pick(int(move.size())))] = junk[std::size_t(pick(int(junk.size())))];
                break;
            case 2:
                move += words[std::size_t(pick(int(words.size())))];
                break;
            default:
                break;
            }
            line = "play " + colour + ' ' + move;
        } else if (kind < 4) {
            line = "genmove " + d.toMove();
        } else if (kind < 8) {
            if (pick(3) == 0)
                line = std::to_string(pick(1000)) + ' ';
            line += commands[pick(int(commands.size()))];
            // A quit would end the session and fail the check after the loop; the skipped line
            // still uses up a turn of it.
            if (line.find("quit") != std::string::npos)
                continue;
            for (int n = pick(4); n > 0; --n)
                line += (pick(5) ? " " : "\t") + words[pick(int(words.size()))];
        } else {
            for (int n = pick(40); n > 0; --n)
                line += junk[pick(int(junk.size()))];
            if (line.find("quit") != std::string::npos)
                continue;
        }

        const std::string before = d.state();
        const GtpAnswer a = d.ask(line);
        if (a.raw.empty())
            continue;
        QVERIFY2(a.raw[0] == '=' || a.raw[0] == '?', line.c_str());
        // The first blank line must be the end of the answer: "=7 Melvara\n\n" has 12 characters
        // and the match is at 10.
        QCOMPARE(a.raw.find("\n\n"), a.raw.size() - 2);
        if (!a.ok) {
            ++refused;
            QVERIFY2(d.state() == before, line.c_str());
        } else if (line.rfind("play ", 0) == 0) {
            ++played;
        }
        // Restarts only half the time, so finished games also receive lines.
        if (d.toMove() == "none" && pick(2) == 0)
            QVERIFY(d.ask("clear_board").ok);
    }
    QVERIFY(!d.session().quitRequested());
    // The run did reach both kinds of line.
    QVERIFY(refused > 50);
    // Without these minimums the run could pass having hardly tested refusals or real play.
    QVERIFY(played > 20);
}

QTEST_GUILESS_MAIN(TestEngineFuzz)
#include "tst_engine_fuzz.moc"
