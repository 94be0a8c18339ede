// SPDX-License-Identifier: GPL-3.0-or-later
// Game records: every game saved and opened again, SGF as other programs
// write it, bad files refused with the game left alone, the GTP record
// commands, GNU Go reading ours and we reading its, and a seeded fuzz run
// of the reader.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <iterator>
#include <random>
#include <set>

#include <sys/stat.h>

#include "gtpdriver.h"
#include "recordkit/record.h"

using namespace Melvara::Engine;
namespace Records = Melvara::Records;
using Records::GameKind;
using Records::ReadError;

// QTest::addColumn and QFETCH carry values by metatype, so badRecords_data can use ReadError as a
// column type because of this line. GameKind is not declared this way here, which is why
// roundTrip_data passes it as an int.
Q_DECLARE_METATYPE(Records::ReadError)

namespace {

// Reversi's moves as SGF keeps them: a pass only at the end.
std::vector<std::string> withoutPasses(const std::vector<std::string> &moves)
{
    std::vector<std::string> out;
    // The last element is kept whatever it is: {"d3", "pass", "c3", "pass"} gives {"d3", "c3",
    // "pass"}, and two closing passes shrink to one. An empty list gives an empty list.
    for (std::size_t i = 0; i < moves.size(); ++i)
        if (moves[i] != "pass" || i + 1 == moves.size())
            out.push_back(moves[i]);
    return out;
}

// False when the file cannot be opened or when fewer bytes were taken than given. The QFile is
// local, so the file is closed before the caller hands the path to a driver.
bool writeBytes(const QString &path, const std::string &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly)
           && f.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

// An unreadable file and an empty one both come back as an empty string; the callers notice
// because they compare or search the content afterwards.
std::string readBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

std::string at(const QTemporaryDir &dir, const char *name)
{
    return dir.filePath(QString::fromLatin1(name)).toStdString();
}

// A game played by the seeded Easy players, as genmove answered it.
std::vector<std::string> playOut(GtpDriver &d, int plies)
{
    std::vector<std::string> moves;
    // The result can be shorter than `plies`: the loop also ends when the game is over (toMove is
    // "none") or when a genmove is refused. A pass is recorded as the text "pass" like any other
    // move.
    for (int i = 0; i < plies && d.toMove() != "none"; ++i) {
        const GtpAnswer a = d.ask("genmove " + d.toMove());
        if (!a.ok)
            break;
        moves.push_back(a.text);
    }
    return moves;
}

// GNU Go in GTP mode, one command at a time.
class GnuGo
{
public:
    // The lowest level keeps genmove quick and the fixed seed makes GNU Go's own game repeatable.
    // False if the process has not started within ten seconds.
    bool start(const QString &program)
    {
        m_process.start(program, {"--mode", "gtp", "--level", "1", "--seed", "1"});
        return m_process.waitForStarted(10000);
    }
    ~GnuGo()
    {
        // A running GNU Go is asked to quit and given five seconds to go; after that QProcess's
        // own destructor kills whatever is left.
        if (m_process.state() != QProcess::NotRunning) {
            ask("quit");
            m_process.waitForFinished(5000);
        }
    }
    GtpAnswer ask(const std::string &command)
    {
        m_process.write((command + "\n").c_str());
        std::string raw;
        // A GTP answer ends with an empty line, so reading goes on until the last two bytes are
        // both newlines; one read may bring only part of an answer. The size test comes first
        // because size() - 2 would wrap on a shorter string. Thirty seconds without output ends
        // the wait with what has arrived.
        while (raw.size() < 2 || raw.compare(raw.size() - 2, 2, "\n\n") != 0) {
            if (!m_process.waitForReadyRead(30000))
                break;
            raw += m_process.readAll().toStdString();
        }
        GtpAnswer a;
        a.raw = raw;
        a.ok = !raw.empty() && raw[0] == '=';
        // Drops the status character and the space in front and the two newlines behind. "=
        // black\n\n" has 9 characters, so 5 are taken from position 2: "black". Under 4 characters
        // there is no text to cut out, and the subtraction would wrap.
        a.text = raw.size() >= 4 ? raw.substr(2, raw.size() - 4) : std::string();
        return a;
    }
    std::set<std::string> stones(const char *colour)
    {
        // Sets, here and in ourStones, because the two programs need not list their stones in the
        // same order.
        std::set<std::string> out;
        std::istringstream in(ask(std::string("list_stones ") + colour).text);
        std::string v;
        while (in >> v)
            out.insert(v);
        return out;
    }

private:
    QProcess m_process;
};

// Our stones, as printsgf writes them.
std::set<std::string> ourStones(GtpDriver &d, bool black)
{
    // The position takes the way through our own writer and reader: printsgf puts black's stones
    // in AB and white's in AW, which read returns as setupFirst and setupSecond. A fault in either
    // would show up as a difference from GNU Go's board.
    const GtpAnswer a = d.ask("printsgf -");
    const Records::ReadResult r = Records::read(a.text);
    const auto &list = black ? r.record.setupFirst : r.record.setupSecond;
    return {list.begin(), list.end()};
}

} // namespace

// Qt Test runs the private slots as tests and feeds the rows of a slot named x_data to the slot
// named x, so the names of a pair must match. There are no fields: each test builds its own
// drivers and temporary directories and depends on no other test having run.
class TestEngineRecords : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void sgfAsOthersWriteIt();
    void tagPairsAsOthersWriteThem();
    void badRecords_data();
    void badRecords();
    void badFilesLeaveTheGame_data();
    void badFilesLeaveTheGame();
    void loadsgfAndPrintsgf();
    void reversiPassesShownByColour();
    void dotsRuleTravelsWithTheRecord();
    void saveReplacesWholeFiles();
    void gnuGoReadsOursAndWeReadItsOwn();
    void fuzzRead();
    void fuzzLoad();
};

void TestEngineRecords::roundTrip_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("before");   // GTP commands before the game
    QTest::addColumn<int>("plies");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("opening");  // how the file begins
    QTest::newRow("checkers") << "checkers" << "" << 60 << int(GameKind::Checkers) << "[Event";
    QTest::newRow("go") << "go" << "komi 7.5" << 40 << int(GameKind::Go) << "(;FF[4]GM[1]SZ[9]";
    QTest::newRow("go handicap") << "go" << "fixed_handicap 3" << 20 << int(GameKind::Go) << "(;FF[4]GM[1]SZ[9]";
    // Seven columns of six make 42 cells, so this limit lets the board fill up completely.
    QTest::newRow("connect four") << "connectfour" << "" << 42 << int(GameKind::ConnectFour) << "[Game \"Connect Four\"]";
    // Only 60 squares are empty at the start, so 200 plies are more than any game needs, and
    // playOut stops when no side is to move.
    QTest::newRow("reversi to the end") << "reversi" << "" << 200 << int(GameKind::Reversi) << "(;FF[4]GM[2]SZ[8]";
    QTest::newRow("quoridor") << "quoridor" << "" << 40 << int(GameKind::Quoridor) << "[Game \"Quoridor\"]";
    QTest::newRow("morris") << "morris" << "" << 60 << int(GameKind::Morris) << "[Game \"Nine Men's Morris\"]";
    QTest::newRow("dots and boxes") << "dotsandboxes" << "" << 40 << int(GameKind::DotsAndBoxes) << "[Game \"Dots and Boxes\"]";
}

void TestEngineRecords::roundTrip()
{
    QFETCH(QString, game);
    QFETCH(QString, before);
    QFETCH(int, plies);
    QFETCH(int, kind);
    QFETCH(QString, opening);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string file = at(dir, "game.rec");

    GtpDriver d(game.toStdString());
    if (!before.isEmpty())
        QVERIFY(d.ask(before.toStdString()).ok);
    // Checkers' first line is the roster; PDN has no Game tag.
    const bool pdn = kind == int(GameKind::Checkers);
    const std::vector<std::string> moves = playOut(d, plies);
    // A playout that broke off at once would make the comparisons below pass on next to nothing.
    QVERIFY(moves.size() >= 10);
    QVERIFY(d.ask("melvara-save " + file).ok);

    const std::string bytes = readBytes(QString::fromStdString(file));
    const Records::ReadResult read = Records::read(bytes);
    QVERIFY2(read.ok(), Records::describe(read.error));
    const Records::Record &r = read.record;
    // Compared as ints, the form in which the row holds the kind.
    QCOMPARE(int(r.game), kind);
    if (kind == int(GameKind::Reversi))
        QCOMPARE(r.moves, withoutPasses(moves));   // the colours show the passes
    else
        QCOMPARE(r.moves, moves);
    // Lines stay short, and the format says what it is at once.
    for (const QByteArray &line : QByteArray::fromStdString(bytes).split('\n'))
        QVERIFY2(line.size() < 80, line.constData());
    // The checkers file is known by its GameType tag, wherever it stands among the tags; the other
    // formats must name the game from the first byte on.
    if (pdn)
        QVERIFY(bytes.find("[GameType \"21,W,8,8,N1,0\"]") != std::string::npos);
    else
        QVERIFY2(QString::fromStdString(bytes).startsWith(opening), bytes.c_str());
    // Writing what was read gives the same file.
    QCOMPARE(Records::write(r), bytes);
    // The result, when the game has one.
    if (d.result() != "none")
        QVERIFY(!r.tag("Result").empty() && r.tag("Result") != "*" && r.tag("Result") != "?");

    // Opened elsewhere, the game is the same: board, side to move, result,
    // score; and undo takes back the last move as it would have.
    GtpDriver other(game.toStdString());
    const GtpAnswer loaded = other.ask("melvara-load " + file);
    QVERIFY2(loaded.ok, loaded.raw.c_str());
    QCOMPARE(other.state(), d.state());
    // Both drivers undo one move and must still agree. A load that only set up the final position
    // would pass the comparison above and fail here, since it would have no moves to take back.
    if (d.toMove() != "none") {
        QVERIFY(d.ask("undo").ok);
        QVERIFY(other.ask("undo").ok);
        QCOMPARE(other.state(), d.state());
    }
}

// Comments, markup, escaped brackets, soft line breaks, FF[3] names,
// variations at two levels, a second game in the collection: the main line
// is read, and nothing else.
void TestEngineRecords::sgfAsOthersWriteIt()
{
    // At a fork the first variation is the main line: B[gc] is followed and B[ii] dropped, then
    // inside it B[gg] is followed and B[aa] dropped. GaMe stands for GM because older SGF allows
    // lowercase letters in a property name, which do not count. The second game after the closing
    // bracket must add nothing.
    const std::string sgf =
        "(;FF[3]GaMe[1]SZ[9]CA[UTF-8]AP[SomeEditor:1.2]\n"
        "  PB[Honinbo \\] Shusaku]PW[Gen\\\\an \\\n"
        "Inseki]KM[6.5]RE[W+2.5]DT[1846-09-11]\n"
        "  C[A comment with ) and ( and ; inside, and an escaped \\] bracket]\n"
        "  ;B[ee]C[centre]LB[ee:A]TR[dd][ff]\n"
        "  ;W [ cc ] \n"
        "  (;B[gc];W[cg]\n"
        "     (;B[gg]MN[4];W[])\n"
        "     (;B[aa];W[bb]))\n"
        "  (;B[ii]C[a variation of move 3];W[hh])\n"
        ")\n"
        "(;GM[1]SZ[9];B[aa];W[bb])\n";
    const Records::ReadResult r = Records::read(sgf);
    QVERIFY2(r.ok(), r.detail.c_str());
    QCOMPARE(int(r.record.game), int(GameKind::Go));
    // SGF counts rows from the top and Go vertices from the bottom: "cc" is column C and the third
    // row down, so 9 - 2 = 7 and C7; "gg" is G3. The empty W[] is a pass.
    QCOMPARE(r.record.moves, (std::vector<std::string>{"E5", "C7", "G7", "C3", "G3", "pass"}));
    // 1 stands for black and 2 for white, one entry per move, passes included.
    QCOMPARE(r.record.movers, (std::vector<int>{1, 2, 1, 2, 1, 2}));
    QCOMPARE(r.record.tag("Black"), std::string("Honinbo ] Shusaku"));
    // The doubled backslash yields one, and a backslash before a line break removes both, so the
    // name comes out on a single line.
    QCOMPARE(r.record.tag("White"), std::string("Gen\\an Inseki"));
    QCOMPARE(r.record.tag("Result"), std::string("W+2.5"));
    QCOMPARE(r.record.tag("Date"), std::string("1846-09-11"));
    QVERIFY(r.record.hasKomi);
    QCOMPARE(r.record.komi, 6.5);

    // GNU Go's static positions, a compressed point list, a handicap, and
    // Reversi's start written out by its editor.
    const Records::ReadResult setup = Records::read(
        "(;GM[1]FF[4]SZ[9]HA[0]AW[df][cg]AB[ee][aa:bb]AE[ab]PL[W])");
    QVERIFY(setup.ok());
    // "aa:bb" is the rectangle between two corners: A9, B9, A8 and B8. AE[ab] then clears A8,
    // which leaves three of the four behind E5. The order is checked too, as these are plain
    // vectors.
    QCOMPARE(setup.record.setupFirst, (std::vector<std::string>{"E5", "A9", "B9", "B8"}));
    QCOMPARE(setup.record.setupSecond, (std::vector<std::string>{"D4", "C3"}));
    QCOMPARE(setup.record.setupToMove, 2);
    const Records::ReadResult othello = Records::read(
        "(;GM[2]FF[4]SZ[8]AW[dd][ee]AB[de][ed]PL[B];B[dc];W[ec];B[tt];W[])");
    QVERIFY(othello.ok());
    QCOMPARE(int(othello.record.game), int(GameKind::Reversi));
    // The four stones are Reversi's normal start, so they are accepted but not kept as a setup. A
    // different set of stones is refused with BadBoard, as a row of badRecords_data checks.
    QVERIFY(othello.record.setupFirst.empty());
    // Reversi squares are counted from the top, unlike Go's: "dc" is d3, where on the Go board it
    // would be D7. Both B[tt] and the empty W[] are read as passes.
    QCOMPARE(othello.record.moves, (std::vector<std::string>{"d3", "e3", "pass", "pass"}));

    // Dates in SGF's own form, whichever form they came in.
    Records::Record dated;
    // The same record is written twice to cover both directions: SGF wants dashes and the tag pair
    // formats want dots, whatever the tag was set with. The first write relies on a default Record
    // being one that is written as SGF.
    dated.setTag("Date", "1999.01.02");
    QVERIFY(Records::write(dated).find("DT[1999-01-02]") != std::string::npos);
    dated.game = GameKind::Quoridor;
    dated.setTag("Date", "1999-01-02");
    QVERIFY(Records::write(dated).find("[Date \"1999.01.02\"]") != std::string::npos);

    // Without SZ a Go file is read when it fits the 9x9 board.
    const Records::ReadResult small = Records::read("(;GM[1];B[ee];W[ii])");
    QVERIFY(small.ok());
    // Go columns skip the letter I, so the ninth column is J and "ii" becomes J1.
    QCOMPARE(small.record.moves, (std::vector<std::string>{"E5", "J1"}));
}

void TestEngineRecords::tagPairsAsOthersWriteThem()
{
    // What must be skipped: the comment in braces, the number glued to its move in "2.9-14", the
    // $1 mark, a variation nested in another, the rest of the line after the semicolon, the "3..."
    // and the "!" after a move. The result ends the game, so 9-13 from the next one must not
    // appear.
    const std::string pdn =
        "[Event \"Club \\\"night\\\" \\\\ 3\"]\n"
        "[White \"Ann\"]  [Black \"Bob\"]\n"
        "[GameType \"21,W,8,8,N1,0\"]\n"
        "\n"
        "1. 11-15 {a quiet start} 23-19 2.9-14 $1 (2. 10-14 22-17 (3. 1-5)) 22-17\n"
        "; to the end of the line 17-13\n"
        "3... 5-9! 1/2-1/2\n"
        "[Event \"the next game\"]\n1. 9-13 *\n";
    const Records::ReadResult r = Records::read(pdn);
    QVERIFY2(r.ok(), r.detail.c_str());
    QCOMPARE(int(r.record.game), int(GameKind::Checkers));
    QCOMPARE(r.record.moves, (std::vector<std::string>{"11-15", "23-19", "9-14", "22-17", "5-9"}));
    QCOMPARE(r.record.tag("Event"), std::string("Club \"night\" \\ 3"));
    QCOMPARE(r.record.tag("White"), std::string("Ann"));
    // The text has no Result tag; the value comes from the result mark that closes the moves.
    QCOMPARE(r.record.tag("Result"), std::string("1/2-1/2"));
    // A PDN without a type is this program's checkers too.
    QCOMPARE(int(Records::read("[Event \"?\"]\n1. 11-15 *").record.game), int(GameKind::Checkers));

    // The game name matches in lowercase as well, and the seventh move stands alone in its pair
    // before the result.
    const Records::ReadResult c4 = Records::read(
        "[Game \"connect four\"]\n[First \"Red\"]\n[Result \"1-0\"]\n1. 4 4 2. 3 5 3. 2 6 4. 1 1-0");
    QVERIFY(c4.ok());
    QCOMPARE(int(c4.record.game), int(GameKind::ConnectFour));
    QCOMPARE(c4.record.moves, (std::vector<std::string>{"4", "4", "3", "5", "2", "6", "1"}));

    // Written back: Game first, the sides and the result, numbered pairs.
    Records::Record m;
    m.game = GameKind::Morris;
    m.setTag("Result", "0-1");
    m.setTag("Second", "Computer \"Expert\"");
    m.setTag("Date", "2026.12.18");
    m.moves = {"d2", "d6", "f4"};
    // The tags were set as Result, Second, Date and come out as Date, Second, Result: the writer
    // has its own order. The First tag was never set and is left out, not written empty. The
    // result appears twice, as a tag and as the mark after the last move.
    QCOMPARE(Records::write(m),
             std::string("[Game \"Nine Men's Morris\"]\n[Date \"2026.12.18\"]\n"
                         "[Second \"Computer \\\"Expert\\\"\"]\n[Result \"0-1\"]\n\n"
                         "1. d2 d6 2. f4 0-1\n"));
}

void TestEngineRecords::badRecords_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Records::ReadError>("error");
    QTest::addColumn<int>("move");
    // `move` is the number ReadResult must report, counted from 1; the default 0 says that the
    // fault belongs to no particular move. The bytes come as std::string so that a row can hold
    // NULs.
    auto row = [](const char *name, const std::string &bytes, ReadError e, int move = 0) {
        QTest::newRow(name) << QByteArray::fromStdString(bytes) << e << move;
    };
    row("empty", "", ReadError::Empty);
    row("blank", " \r\n\t\n", ReadError::Empty);
    row("prose", "Dear diary, today I played Go.\n", ReadError::NotARecord);
    row("an html page", "<html><body>(;GM[1])</body></html>", ReadError::NotARecord);
    row("sgf junk between nodes", "(;GM[1]SZ[9];B[ee] % ;W[cc])", ReadError::NotARecord);
    row("sgf value left open", "(;GM[1]SZ[9];B[ee];W[c", ReadError::Truncated);
    row("sgf tree left open", "(;GM[1]SZ[9];B[ee](;W[cc])", ReadError::Truncated);
    row("sgf escape at the end", "(;GM[1]C[ends in \\", ReadError::Truncated);
    // A reader that called itself for each opening bracket would run out of stack here long before
    // it could answer Truncated.
    row("deep variations left open", std::string(400000, '('), ReadError::Truncated);
    row("tag left open", "[Game \"Connect Fo", ReadError::Truncated);
    row("comment left open", "[Game \"Quoridor\"]\n1. e2 {the rest is lost", ReadError::Truncated);
    row("variation left open", "[Event \"x\"]\n1. 11-15 (1. 9-13 ", ReadError::Truncated);
    row("chess", "[Event \"Casual\"]\n[GameType \"0\"]\n1. e4 e5 *", ReadError::UnknownGame);
    row("international draughts", "[GameType \"20\"]\n1. 32-28 *", ReadError::UnknownGame);
    row("a game we do not have", "[Game \"Hex\"]\n1. a1 *", ReadError::UnknownGame);
    row("sgf backgammon", "(;GM[6];B[ab])", ReadError::UnknownGame);
    row("go on 19 lines", "(;GM[1]SZ[19];B[pd])", ReadError::BadBoard);
    // The letter p is the sixteenth column, so the missing size cannot be 9 and the file is
    // refused for its board, not for a bad move.
    row("go without SZ beyond 9x9", "(;GM[1];B[ee];W[pd])", ReadError::BadBoard);
    row("reversi on 10 lines", "(;GM[2]SZ[10];B[ee])", ReadError::BadBoard);
    row("reversi from another start", "(;GM[2]SZ[8]AB[aa][de][ed]AW[dd][ee];B[dc])", ReadError::BadBoard);
    row("setup in mid-game", "(;GM[1]SZ[9];B[ee];AW[cc])", ReadError::BadBoard);
    row("a point off the board at move 3", "(;GM[1]SZ[9];B[ee];W[cc];B[zz])", ReadError::BadMove, 3);
    row("a point that is no point", "(;GM[2]SZ[8];B[d3])", ReadError::BadMove, 1);
    // The same brackets as in the deep variations row, but 104,857,600 of them. The answer has to
    // be TooLarge and not Truncated, so the size limit must be applied before the text is parsed.
    row("100 MB", std::string(100u << 20, '('), ReadError::TooLarge);
    // The explicit length of 20 counts the NUL and the bracket behind it; without it the string
    // would end at the NUL and the row would test a merely truncated file.
    row("a NUL byte", std::string("(;GM[1]SZ[9];B[ee]\0)", 20), ReadError::Binary);
    // In UTF-8 the byte E9 opens a three-byte sequence, which the bracket after it cannot
    // continue. Text that is not valid UTF-8 counts as Binary.
    row("Latin-1", "(;GM[1]PB[Jos\xe9])", ReadError::Binary);
    // These two bytes are a slash spelled in more bytes than needed, a form UTF-8 forbids; a
    // decoder that merely adds up the bits would let it through.
    row("an overlong slash", "[Game \"Quoridor\"] \xc0\xaf", ReadError::Binary);
    row("a control character", "[Game \"Quoridor\"]\x1b[2J", ReadError::Binary);
    // The standard fixes the output of mt19937 for a given seed, so the noise is the same on every
    // run.
    std::mt19937 rng(42);
    std::string noise(4096, '\0');
    for (char &c : noise)
        c = char(rng());
    row("binary noise", noise, ReadError::Binary);
}

void TestEngineRecords::badRecords()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Records::ReadError, error);
    QFETCH(int, move);
    // The view is built with its length, since a plain C string would be cut at the NUL in some of
    // the rows.
    const Records::ReadResult r = Records::read(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    QCOMPARE(int(r.error), int(error));
    QCOMPARE(r.move, move);
    // A refusal hands out no moves at all, even when the fault comes after good ones, as in the
    // row with the bad point at move 3.
    QVERIFY(r.record.moves.empty());
}

// Through GTP, on disk: every refusal names its reason and leaves the game
// being played exactly as it was.
void TestEngineRecords::badFilesLeaveTheGame_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QByteArray>("bytes");   // empty: `name` is no plain file
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("answer");
    auto row = [](const char *tag, const char *game, const std::string &bytes, const char *name,
                  const char *answer) {
        // `answer` need only be part of the real answer; a %1 in it is replaced by the full path
        // in the test.
        QTest::newRow(tag) << game << QByteArray::fromStdString(bytes) << name << answer;
    };
    // The number in the answer counts single moves, not pairs: six discs fill column 1, so the
    // first move of pair 4 is move 7 and fails.
    row("illegal at move 7", "connectfour", "[Game \"Connect Four\"]\n1. 1 1 2. 1 1 3. 1 1 4. 1 2 *",
        "full.melvara", "illegal move at move 7: 1 (illegal move: column full)");
    row("a taken point at move 4", "go", "(;GM[1]SZ[9]KM[0.5];B[ee];W[cc];B[gg];W[ee])", "taken.sgf",
        "illegal move at move 4: E5 (illegal move)");
    row("a move that is no move", "morris", "[Game \"Nine Men's Morris\"]\n1. d2 zz9 *", "zz.melvara",
        "illegal move at move 2: zz9");
    // After two moves black is to play, but 23-19 is white's move again.
    row("a colour out of turn", "checkers", "[White \"x\"]\n1. 11-15 23-19 2. 23-19 *", "again.pdn",
        "illegal move at move 3: 23-19");
    // A9 touches only A8 and B9, and both are white here, so it would stand on the board without a
    // liberty. The answer names B9, the last stone listed.
    row("a setup without liberties", "go", "(;GM[1]SZ[9]AB[aa][bb]AW[ab][ba];W[ee])", "dead.sgf",
        "cannot load %1: invalid setup at B9");
    row("another game's record", "reversi", "(;GM[1]SZ[9];B[ee])", "go.sgf",
        "cannot load %1: a record of Go");
    row("not a record", "quoridor", "just some words\n", "words.melvara", "not a game record");
    row("truncated", "dotsandboxes", "[Game \"Dots and Boxes\"]\n1. a1-b1 {", "cut.melvara",
        "truncated record");
    row("a game we do not have", "checkers", "[GameType \"25\"]\n1. c3-d4 *", "russian.pdn",
        "record of a game this program does not have");
    row("binary noise", "go", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", "image.sgf", "not a text file");
    row("a directory", "go", "", "folder", "not a regular file");
    // Opening a FIFO for reading normally blocks until a writer comes, so a loader that does not
    // take care would hang on this row instead of answering.
    row("a FIFO without a writer", "connectfour", "", "fifo", "not a regular file");
    // Reading this device never reaches an end, so it must be refused for what it is, not for its
    // content.
    row("a device", "go", "", "/dev/zero", "not a regular file");
    row("no such file", "go", "", "missing.sgf", "cannot open");
    row("too large on disk", "morris", "", "sparse.melvara", "file too large");
}

void TestEngineRecords::badFilesLeaveTheGame()
{
    QFETCH(QString, game);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(QString, answer);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // An absolute name is used as it is, which the device row needs. "missing.sgf" matches none of
    // the branches below, so nothing is created for it.
    const QString path = name.startsWith('/') ? name : dir.filePath(name);
    if (!bytes.isEmpty())
        QVERIFY(writeBytes(path, bytes.toStdString()));
    else if (name == "folder")
        QVERIFY(QDir(dir.path()).mkdir(name));
    else if (name == "fifo")
        QCOMPARE(::mkfifo(path.toLocal8Bit().constData(), 0600), 0);
    else if (name == "sparse.melvara") {
        // 100 MB that take no room: read up to the cap and no further.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(100 << 20));
    }

    GtpDriver d(game.toStdString());
    // Five plies give the refusal something to spoil and leave a move for the undo at the end.
    playOut(d, 5);
    const std::string before = d.state();
    const GtpAnswer a = d.ask("melvara-load " + path.toStdString());
    QVERIFY(!a.ok);
    const std::string expected = (answer.contains("%1") ? answer.arg(path) : answer).toStdString();
    QVERIFY2(a.text.find(expected) != std::string::npos, a.text.c_str());
    QCOMPARE(d.state(), before);
    // The history is whole too: undo still takes back the last move.
    QVERIFY(d.ask("undo").ok);
    // The undo must change something; an answer of success with the position untouched would mean
    // that the history was lost.
    QVERIFY(d.state() != before);
}

void TestEngineRecords::loadsgfAndPrintsgf()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string file = at(dir, "game.sgf");
    QVERIFY(writeBytes(QString::fromStdString(file),
                       "(;GM[1]FF[4]SZ[9]KM[6.5]\n;B[ee];W[cc];B[gg];W[gc];B[cg];W[]\n;B[ge])"));
    GtpDriver d("go");
    for (const char *c : {"loadsgf", "printsgf"}) {
        QVERIFY(d.ask(std::string("known_command ") + c).text == "true");
        QVERIFY(d.ask("list_commands").text.find(c) != std::string::npos);
    }
    // The command belongs to Go and must not be offered when another game is being played.
    QVERIFY(GtpDriver("connectfour").ask("known_command loadsgf").text == "false");

    // Up to a move number, up to the first move at a vertex, or whole;
    // the answer is the colour to move, the komi the file's.
    QCOMPARE(d.ask("loadsgf " + file + " 3").text, std::string("black"));
    QVERIFY(d.ask("showboard").text.find("komi 6.5") != std::string::npos);
    GtpDriver twoMoves("go");
    QVERIFY(twoMoves.ask("komi 6.5").ok);
    QVERIFY(twoMoves.ask("play b e5").ok && twoMoves.ask("play w c7").ok);
    QCOMPARE(d.state(), twoMoves.state());
    // A vertex works the same way. G7 is white's fourth move, so E5, C7 and G3 are on the board
    // and white is to play.
    QCOMPARE(d.ask("loadsgf " + file + " g7").text, std::string("white"));
    QVERIFY(twoMoves.ask("play b g3").ok);
    QCOMPARE(d.state(), twoMoves.state());
    QCOMPARE(d.ask("loadsgf " + file).text, std::string("white"));
    // The file has seven moves, one of them a pass, so six stones stand on 81 points; the added 1
    // is the pass, which is legal too.
    QCOMPARE(d.legal().size(), std::size_t(81 - 6 + 1));
    QVERIFY(!d.ask("loadsgf " + file + " 0").ok);
    QVERIFY(!d.ask("loadsgf").ok);

    // printsgf: the position as setup stones, to a file or in the answer.
    QVERIFY(d.ask("printsgf " + at(dir, "position.sgf")).ok);
    const std::string printed = readBytes(dir.filePath("position.sgf"));
    // The answer's text comes without the final newline that the file has; otherwise the two
    // outputs must be identical.
    QCOMPARE(d.ask("printsgf -").text + "\n", printed);
    const Records::ReadResult p = Records::read(printed);
    QVERIFY(p.ok());
    QVERIFY(p.record.moves.empty());
    QCOMPARE(std::set<std::string>(p.record.setupFirst.begin(), p.record.setupFirst.end()),
             (std::set<std::string>{"E5", "G3", "C3", "G5"}));
    QCOMPARE(std::set<std::string>(p.record.setupSecond.begin(), p.record.setupSecond.end()),
             (std::set<std::string>{"C7", "G7"}));
    QCOMPARE(p.record.setupToMove, 2);
    // Loaded back, the stones and the side to move are the same.
    GtpDriver again("go");
    // `again` is a fresh driver, so the stones and the side to move can only have come from the
    // file.
    QCOMPARE(again.ask("loadsgf " + at(dir, "position.sgf")).text, std::string("white"));
    QCOMPARE(again.ask("showboard").text, d.ask("showboard").text);
    QVERIFY(!again.ask("undo").ok);   // a setup is not a move

    // A handicap game: HA and AB, White first.
    GtpDriver h("go");
    QVERIFY(h.ask("fixed_handicap 2").ok && h.ask("play w e5").ok);
    QVERIFY(h.ask("melvara-save " + file).ok);
    const std::string saved = readBytes(QString::fromStdString(file));
    // The two handicap stones are C3 and G7, written as "cg" and "gc", and must stand as setup and
    // not as two black moves in a row.
    QVERIFY2(saved.find("HA[2]AB[cg][gc]") != std::string::npos, saved.c_str());
    QCOMPARE(again.ask("loadsgf " + file).text, std::string("black"));
    // `again` still held the position loaded above, so this also checks that a load replaces the
    // old game entirely.
    QCOMPARE(again.state(), h.state());
}

// Reversi's SGF leaves a pass out; opened again, the colour that moves
// twice running tells where black passed.
void TestEngineRecords::reversiPassesShownByColour()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string file = at(dir, "pass.sgf");
    GtpDriver d("reversi");
    // The eight moves alternate from black and end with white at c1, after which black has no
    // legal move and genmove can only pass.
    for (const char *m : {"d3", "c3", "b3", "b2", "f5", "a3", "a1", "c1"})
        QVERIFY(d.ask("play " + d.toMove() + ' ' + m).ok);
    QCOMPARE(d.ask("genmove black").text, std::string("pass"));
    // A pass that ends the record is written: no later colour shows it.
    const std::string passed = at(dir, "passed.sgf");
    QVERIFY(d.ask("melvara-save " + passed).ok);
    // Either form is right, because the writer may break the line before the pass or not,
    // depending on how long the line has become.
    QVERIFY(readBytes(QString::fromStdString(passed)).find(";W[ca]\n;B[]") != std::string::npos
            || readBytes(QString::fromStdString(passed)).find(";W[ca];B[]") != std::string::npos);
    GtpDriver afterPass("reversi");
    QCOMPARE(afterPass.ask("melvara-load " + passed).text, std::string("white"));
    QCOMPARE(afterPass.state(), d.state());
    // White now moves straight after its own c1, which is what makes the pass visible from the
    // colours alone.
    QVERIFY(d.ask("play white " + d.legal().front()).ok);
    QVERIFY(d.ask("melvara-save " + file).ok);
    const std::string saved = readBytes(QString::fromStdString(file));
    // Two white moves in a row, with at most white space between them; neither spelling of a pass
    // may appear for black.
    QVERIFY2(QString::fromStdString(saved).contains(QRegularExpression(R"(;W\[ca\]\s*;W\[)")), saved.c_str());
    QVERIFY(saved.find("B[]") == std::string::npos && saved.find("B[tt]") == std::string::npos);
    GtpDriver other("reversi");
    QCOMPARE(other.ask("melvara-load " + file).text, d.toMove());
    QCOMPARE(other.state(), d.state());
}

// A Dots and Boxes record names its rule; an engine running the other one
// refuses it rather than replay another game.
void TestEngineRecords::dotsRuleTravelsWithTheRecord()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string file = at(dir, "extra.melvara");
    // The last argument selects the rule that the record calls "standard"; the driver built
    // without it further down plays by the other one.
    GtpDriver extra("dotsandboxes", Melvara::Engine::Level::Easy, 7, true);
    playOut(extra, 12);
    QVERIFY(extra.ask("melvara-save " + file).ok);
    QVERIFY(readBytes(QString::fromStdString(file)).find("[Rules \"standard\"]") != std::string::npos);
    GtpDriver same("dotsandboxes", Melvara::Engine::Level::Easy, 7, true);
    QVERIFY(same.ask("melvara-load " + file).ok);
    QCOMPARE(same.state(), extra.state());
    GtpDriver other("dotsandboxes");
    const std::string before = other.state();
    const GtpAnswer refused = other.ask("melvara-load " + file);
    QVERIFY(!refused.ok);
    // The refusal names the rule of the file, so the user can tell why it was not loaded.
    QVERIFY2(refused.text.find("standard") != std::string::npos, refused.text.c_str());
    QCOMPARE(other.state(), before);
}

// A save goes whole or not at all, and never over what is not a file.
void TestEngineRecords::saveReplacesWholeFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    GtpDriver d("connectfour");
    QVERIFY(d.ask("play b 4").ok);
    const std::string file = at(dir, "c4.melvara");
    // The old content is far longer than a record of one move, so anything left of it behind the
    // new end would be read along with the record.
    QVERIFY(writeBytes(QString::fromStdString(file), std::string(5000, 'x')));
    QVERIFY(d.ask("melvara-save " + file).ok);
    QCOMPARE(Records::read(readBytes(QString::fromStdString(file))).record.moves,
             std::vector<std::string>{"4"});
    // Saving must leave no helper file beside the target: the directory holds this one name and
    // nothing else.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"c4.melvara"});

    QVERIFY(QDir(dir.path()).mkdir("folder"));
    GtpAnswer a = d.ask("melvara-save " + at(dir, "folder"));
    QVERIFY(!a.ok && a.text.find("not a regular file") != std::string::npos);
    a = d.ask("melvara-save " + at(dir, "no/such/folder/x.melvara"));
    QVERIFY(!a.ok && a.text.find("cannot write") != std::string::npos);
    QVERIFY(!d.ask("melvara-save").ok);
    QVERIFY(!d.ask("melvara-load a b").ok);
}

// GNU Go reads our records, moves and static positions alike, and we read
// its printsgf: the same stones on both boards afterwards.
void TestEngineRecords::gnuGoReadsOursAndWeReadItsOwn()
{
    // Debian and its relatives install games in /usr/games, which is often not in the PATH of a
    // build, so it is searched as well before the test is skipped.
    QString program = QStandardPaths::findExecutable("gnugo");
    if (program.isEmpty())
        program = QStandardPaths::findExecutable("gnugo", {"/usr/games"});
    if (program.isEmpty())
        QSKIP("GNU Go is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    GnuGo gnugo;
    QVERIFY(gnugo.start(program));
    // GNU Go starts on 19 lines, and our records are for 9.
    QVERIFY(gnugo.ask("boardsize 9").ok);

    // Our game, with captures and a pass on the way.
    GtpDriver d("go");
    for (const char *m : {"b e5", "w e4", "b d4", "w f4", "b e3", "w pass", "b f5", "w d5", "b c5"})
        QVERIFY(d.ask(std::string("play ") + m).ok);
    playOut(d, 30);
    QVERIFY(d.ask("melvara-save " + at(dir, "ours.sgf")).ok);
    QVERIFY(d.ask("printsgf " + at(dir, "position.sgf")).ok);
    // Both files describe the same final position, one as moves to replay and one as setup stones,
    // so GNU Go must end up with the same stones after each.
    for (const char *file : {"ours.sgf", "position.sgf"}) {
        const GtpAnswer a = gnugo.ask("loadsgf " + at(dir, file));
        QVERIFY2(a.ok, a.raw.c_str());
        QCOMPARE(gnugo.stones("black"), ourStones(d, true));
        QCOMPARE(gnugo.stones("white"), ourStones(d, false));
    }

    // GNU Go's game, printed by it, loaded by us.
    QVERIFY(gnugo.ask("clear_board").ok && gnugo.ask("komi 6.5").ok);
    // Black plays on the even counts. After 16 moves black is to play again, which loadsgf must
    // answer below.
    for (int i = 0; i < 16; ++i)
        QVERIFY(gnugo.ask(i % 2 ? "genmove white" : "genmove black").ok);
    QVERIFY(gnugo.ask("printsgf " + at(dir, "theirs.sgf")).ok);
    GtpDriver us("go");
    const GtpAnswer loaded = us.ask("loadsgf " + at(dir, "theirs.sgf"));
    QVERIFY2(loaded.ok, loaded.raw.c_str());
    QCOMPARE(loaded.text, std::string("black"));
    QCOMPARE(ourStones(us, true), gnugo.stones("black"));
    QCOMPARE(ourStones(us, false), gnugo.stones("white"));
    QVERIFY(us.ask("showboard").text.find("komi 6.5") != std::string::npos);
}

// Mutations of valid records of every format, and random bytes: the reader
// never crashes, refuses with a reason, and what it accepts it writes back
// as a record that reads the same.
void TestEngineRecords::fuzzRead()
{
    std::vector<std::string> seeds;
    // One played seed for each game, so that each writer's output gets mutated; the handicap adds
    // HA and AB to the Go seed. The two written by hand after the loop bring in what our writer
    // has no need to produce, such as variations, comments and old property names.
    for (const char *game : {"go", "reversi", "checkers", "connectfour", "quoridor", "morris", "dotsandboxes"}) {
        GtpDriver d(game);
        if (std::string(game) == "go")
            QVERIFY(d.ask("fixed_handicap 2").ok);
        playOut(d, 30);
        QTemporaryDir dir;
        QVERIFY(d.ask("melvara-save " + at(dir, "seed")).ok);
        seeds.push_back(readBytes(dir.filePath("seed")));
    }
    seeds.push_back("(;FF[3]GaMe[1]SZ[9]C[x\\]y]AB[aa:bb];B[ee](;W[cc];B[])(;W[dd]))");
    seeds.push_back("[Event \"a\\\"b\"]\n1. 11-15 {c} 23-19 (2. 9-14) $3 ; x\n1-0");
    // Pieces that mean something to one of the formats: a stray bracket, quote or SZ[19] reaches
    // deeper into the reader than a random byte does. The byte FF is never valid in UTF-8, while
    // C3 A9 is a proper two-byte character.
    const std::string pieces[] = {"(", ")", ";", "[", "]", "\\", "\"", "{", "}", "$", "B[", "W[tt]",
                                  "AB[", ":", "1.", "1-0", "*", "\n", "\xc3\xa9", "\xff", "\0", "SZ[19]",
                                  "GM[2]", "[Game \"Quoridor\"]", "pass", "aa", "zz"};
    std::mt19937 rng(20261218);
    // Gives a number from 0 to n - 1. n must not be 0, as n - 1 would wrap around to the largest
    // value.
    auto pick = [&rng](std::size_t n) { return std::size_t(std::uniform_int_distribution<std::size_t>(0, n - 1)(rng)); };
    int accepted = 0, refused = 0;
    for (int i = 0; i < 6000; ++i) {
        std::string bytes;
        // Every tenth input is pure noise of up to 299 bytes; the other nine are seeds with one to
        // four mutations.
        if (i % 10 == 9) {
            bytes.resize(pick(300));
            for (char &c : bytes)
                c = char(rng());
        } else {
            bytes = seeds[pick(seeds.size())];
            for (int n = 1 + int(pick(4)); n > 0; --n) {
                // The position may be the end of the text itself, where erase, insert and resize
                // are still valid; only the overwrite below has to check for it. The added 1 also
                // keeps pick's argument above 0 once the text has been emptied.
                const std::size_t p = pick(bytes.size() + 1);
                switch (pick(4)) {
                case 0: bytes.erase(p, 1 + pick(8)); break;
                case 1: bytes.insert(p, pieces[pick(std::size(pieces))]); break;
                case 2: bytes.resize(p); break;
                default:
                    if (p < bytes.size())
                        bytes[p] = char(rng());
                }
            }
        }
        const Records::ReadResult r = Records::read(bytes);
        if (!r.ok()) {
            ++refused;
            QVERIFY(r.error != ReadError::None);
            // A refusal for a bad move must say which one, counted from 1.
            QVERIFY(r.error != ReadError::BadMove || r.move > 0);
            continue;
        }
        ++accepted;
        // The comparison starts from the record and not from the bytes, because the input may hold
        // comments and variations that are not part of the main line and are not written back.
        const Records::ReadResult again = Records::read(Records::write(r.record));
        QVERIFY2(again.ok(), bytes.c_str());
        QCOMPARE(int(again.record.game), int(r.record.game));
        const std::vector<std::string> expected =
            r.record.game == GameKind::Reversi ? withoutPasses(r.record.moves) : r.record.moves;
        QVERIFY2(again.record.moves == expected, bytes.c_str());
        QCOMPARE(again.record.setupFirst, r.record.setupFirst);
        QCOMPARE(again.record.setupSecond, r.record.setupSecond);
    }
    // Both sides of the reader were reached.
    QVERIFY(accepted > 500);
    // Mutations that were nearly all refused, or nearly all accepted, would leave half of the
    // checks above without work; the limits make such a drift fail the test.
    QVERIFY(refused > 500);
}

// Mutated records of every game loaded through GTP: a refusal leaves the
// game as it was, and a load leaves a game that saves and loads the same.
void TestEngineRecords::fuzzLoad()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string file = at(dir, "mutant");
    const std::string copy = at(dir, "copy");
    std::mt19937 rng(1218);
    auto pick = [&rng](std::size_t n) { return std::size_t(std::uniform_int_distribution<std::size_t>(0, n - 1)(rng)); };
    int loaded = 0, refused = 0;
    for (const char *game : {"go", "reversi", "checkers", "connectfour", "quoridor", "morris", "dotsandboxes"}) {
        GtpDriver d(game);
        playOut(d, 40);
        QVERIFY(d.ask("melvara-save " + file).ok);
        // The seed is kept in memory because `file` is overwritten by each mutant below.
        const std::string seed = readBytes(QString::fromStdString(file));
        QVERIFY(d.ask("clear_board").ok);
        // Clearing and playing three plies puts a different game on the board, so the first loads
        // have something of their own to leave alone or replace.
        playOut(d, 3);
        for (int i = 0; i < 80; ++i) {
            std::string bytes = seed;
            // Moves dropped, swapped for another's or cut: most turn illegal.
            for (int n = 1 + int(pick(3)); n > 0; --n) {
                const std::size_t p = pick(bytes.size());
                const std::size_t q = pick(bytes.size());
                switch (pick(4)) {
                case 0: bytes.erase(p, 1 + pick(6)); break;
                // Copies up to six bytes from elsewhere in the same file, which often yields
                // well-formed but illegal moves. substr stops at the end of the text by itself.
                case 1: bytes.insert(p, bytes.substr(q, 1 + pick(6))); break;
                // Taking the larger of two positions cuts late more often than early: with 100 and
                // 400 the first 400 bytes stay, so more moves survive to be replayed.
                case 2: bytes.resize(std::max(p, q)); break;
                default: std::swap(bytes[p], bytes[q]);
                }
            }
            QVERIFY(writeBytes(QString::fromStdString(file), bytes));
            // Taken anew in each round, since after a successful load the driver holds the
            // mutant's game and that is what the next refusal must preserve.
            const std::string before = d.state();
            const GtpAnswer a = d.ask("melvara-load " + file);
            if (!a.ok) {
                ++refused;
                QVERIFY2(d.state() == before, bytes.c_str());
                continue;
            }
            ++loaded;
            const std::string after = d.state();
            // Saved under a second name, so what comes back is our writer's version and not the
            // mutant that was loaded.
            QVERIFY(d.ask("melvara-save " + copy).ok);
            QVERIFY(d.ask("melvara-load " + copy).ok);
            QVERIFY2(d.state() == after, bytes.c_str());
        }
    }
    QVERIFY(loaded > 40);
    QVERIFY(refused > 40);
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestEngineRecords)
#include "tst_engine_records.moc"
