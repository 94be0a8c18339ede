#include <QtTest>

#include <climits>
#include <random>

#include "connectfour/connectfourai.h"

using namespace Melvara::ConnectFour;

namespace {

// Builds a board from six picture rows, top row first: 'R' red, 'Y' yellow.
ConnectFourBoard picture(const QStringList &rows)
{
    ConnectFourBoard board;
    for (int i = 0; i < RowCount; ++i) {
        const int row = RowCount - 1 - i;
        for (int c = 0; c < ColumnCount; ++c) {
            const QString line = rows.value(i);
            const QChar ch = c < line.size() ? line.at(c) : QChar();
            const int v = ch == 'R' ? 1 : (ch == 'Y' ? 2 : 0);
            board.cells[row][c] = v;
            board.pieceCount += v != 0;
        }
    }
    return board;
}

ConnectFourBoard fromMoves(const char *columns, int count = -1)
{
    ConnectFourBoard board;
    int player = 1;
    for (int i = 0; columns[i] && (count < 0 || i < count); ++i) {
        board.dropPiece(columns[i] - '0', player);
        player = opponentOf(player);
    }
    return board;
}

const char *const DrawGame = "331650114266141231434452363064260555520200";

int choose(int difficulty, const ConnectFourBoard &board, int player = 2)
{
    ConnectFourAI ai;
    ai.setDifficulty(difficulty);
    return ai.bestMove(board, player);
}

} // namespace

class TestConnectFourAI : public QObject
{
    Q_OBJECT

private slots:
    // Must stay first: it needs the shared generator untouched.
    void easyReplaysSeededSequence();
    void easyPicksAmongLegalColumns();
    void immediateWinOrBlock_data();
    void immediateWinOrBlock();
    void openingReplies_data();
    void openingReplies();
    void searchAvoidsGivingAwayAWin();
    void noOrOneColumnLeft();
    void badPlayerGivesNoMove();
    void minimaxDepthBonus();
    void evaluateWindows_data();
    void evaluateWindows();
};

void TestConnectFourAI::easyReplaysSeededSequence()
{
    // The same positions get the same choices in every run: the generator is
    // seeded with 1337 on first use and shared by all players.
    std::mt19937 reference(1337);
    ConnectFourAI first;
    ConnectFourAI second;
    first.setDifficulty(0);
    second.setDifficulty(0);
    ConnectFourBoard board;
    for (int i = 0; i < 30; ++i) {
        const QList<int> legal = board.validColumns();
        std::uniform_int_distribution<int> pick(0, int(legal.size()) - 1);
        const int expected = legal.at(pick(reference));
        ConnectFourAI &ai = i % 2 ? second : first;
        QCOMPARE(ai.bestMove(board, 2), expected);
        // Fill column 6 to vary the number of legal columns.
        if (i < 6)
            board.dropPiece(6, 1 + i % 2);
    }
}

void TestConnectFourAI::easyPicksAmongLegalColumns()
{
    ConnectFourBoard board = picture({"Y.R.Y.R",
                                      "R.Y.R.Y",
                                      "R.Y.R.Y",
                                      "Y.R.Y.R",
                                      "R.Y.R.Y",
                                      "Y.R.Y.R"});
    QSet<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int c = choose(0, board);
        QVERIFY2(c == 1 || c == 3 || c == 5, qPrintable(QString::number(c)));
        seen.insert(c);
    }
    QCOMPARE(seen.size(), 3);
}

// Every level takes a win at once, else blocks the opponent's.
void TestConnectFourAI::immediateWinOrBlock_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("column");
    QTest::newRow("win: row") << QStringList{".......", ".......", ".......", ".......",
                                             "RRR....", "YYY..R."}
                              << 3;
    // Columns 0 and 6 both win; 0 comes first in the order 3,2,4,1,5,0,6.
    QTest::newRow("win: two wins") << QStringList{".......", ".......", ".......", "Y.....Y",
                                                  "Y.....Y", "YRRYRRY"}
                                   << 0;
    // Red threatens in column 0, which comes first, but winning beats blocking.
    QTest::newRow("win: before block") << QStringList{".......", ".......", ".......", "R.....Y",
                                                      "R.....Y", "R.Y..RY"}
                                       << 6;
    QTest::newRow("win: diagonal") << QStringList{".......", ".......", "..R....", "..YR...",
                                                  ".YRR...", "YRRY..."}
                                   << 3;
    QTest::newRow("block: one threat") << QStringList{".......", ".......", ".......", ".....R.",
                                                      ".....R.", "YY...R."}
                                       << 5;
    // Threats at columns 0 and 4: 4 is earlier in the centre-first order.
    QTest::newRow("block: two threats") << QStringList{".......", ".......", ".......", ".......",
                                                       ".YY....", ".RRR.Y."}
                                        << 4;
}

void TestConnectFourAI::immediateWinOrBlock()
{
    QFETCH(QStringList, rows);
    QFETCH(int, column);
    const ConnectFourBoard board = picture(rows);
    QVERIFY(!board.hasWon(1) && !board.hasWon(2));
    for (int level : {0, 1, 2})
        QCOMPARE(choose(level, board), column);
}

void TestConnectFourAI::openingReplies_data()
{
    QTest::addColumn<int>("redColumn");
    QTest::addColumn<int>("reply");
    QTest::newRow("empty board") << -1 << 3;
    for (int c = 0; c < ColumnCount; ++c) {
        const int reply = (c == 2 || c == 4) ? c : 3;
        QTest::addRow("red in %d", c) << c << reply;
    }
}

void TestConnectFourAI::openingReplies()
{
    QFETCH(int, redColumn);
    QFETCH(int, reply);
    ConnectFourBoard board;
    if (redColumn >= 0)
        board.dropPiece(redColumn, 1);
    QCOMPARE(choose(1, board), reply);
    QCOMPARE(choose(2, board), reply);
}

void TestConnectFourAI::searchAvoidsGivingAwayAWin()
{
    // Red waits on row 1 at both ends: a yellow piece in column 0 or 4 would
    // let Red complete the row next move.
    const ConnectFourBoard board = picture({".......", ".......", ".......", ".......",
                                            ".RRR...", ".YRY..Y"});
    for (int level : {1, 2}) {
        const int c = choose(level, board);
        QVERIFY2(c != 0 && c != 4, qPrintable(QStringLiteral("level %1 played %2").arg(level).arg(c)));
    }
}

void TestConnectFourAI::noOrOneColumnLeft()
{
    const ConnectFourBoard full = fromMoves(DrawGame);
    QVERIFY(full.isFull());
    const ConnectFourBoard oneLeft = fromMoves(DrawGame, 41);
    QCOMPARE(oneLeft.validColumns(), QList<int>{0});
    for (int level : {0, 1, 2}) {
        QCOMPARE(choose(level, full), -1);
        QCOMPARE(choose(level, oneLeft), 0);
    }
}

void TestConnectFourAI::badPlayerGivesNoMove()
{
    ConnectFourAI ai;
    ConnectFourBoard board = fromMoves("3324");
    for (int p : {0, 3, -1, INT_MAX})
        QCOMPARE(ai.bestMove(board, p), -1);
    const ConnectFourBoard before = board;
    QCOMPARE(ai.minimax(board, 2, INT_MIN, INT_MAX, true, 0), 0);
    QCOMPARE(board, before);
}

void TestConnectFourAI::minimaxDepthBonus()
{
    ConnectFourAI ai;
    // Already won or lost: the remaining depth is added.
    ConnectFourBoard won = picture({".......", ".......", ".......", ".......", "RRR....", "YYYY..."});
    for (int depth : {0, 1, 4}) {
        QCOMPARE(ai.minimax(won, depth, INT_MIN, INT_MAX, true, 2), 100000 + depth);
        QCOMPARE(ai.minimax(won, depth, INT_MIN, INT_MAX, false, 1), -100000 - depth);
    }

    // Yellow to move with an open three wins at once: the win is found one ply
    // down, with 3 plies left, and beats any slower win.
    ConnectFourBoard open = picture({".......", ".......", ".......", ".......", ".RRR...", ".YYY.R."});
    const ConnectFourBoard before = open;
    QCOMPARE(ai.minimax(open, 4, INT_MIN, INT_MAX, true, 2), 100003);
    QCOMPARE(open, before);
    // Red to move there wins on row 0 first: the same, from the loser's side.
    QCOMPARE(ai.minimax(open, 4, INT_MIN, INT_MAX, false, 1), -100003);
    QCOMPARE(ai.minimax(open, 2, INT_MIN, INT_MAX, true, 2), 100001);
    QCOMPARE(open, before);
}

void TestConnectFourAI::evaluateWindows_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("forYellow");
    QTest::addColumn<int>("forRed");
    const QStringList empty(5, ".......");
    QTest::newRow("empty") << QStringList(6, ".......") << 0 << 0;
    QTest::newRow("one in the centre") << empty + QStringList{"...Y..."} << 6 << -6;
    // Three row windows hold both pieces.
    QTest::newRow("open two") << empty + QStringList{"..YY..."} << 36 << -30;
    // Windows from column 0 and 1 hold three, from column 2 two.
    QTest::newRow("open three") << empty + QStringList{".YYY..."} << 216 << -194;
    // A vertical window full of Red counts 10000 for Red and nothing for Yellow.
    QTest::newRow("four of one") << QStringList{".......", ".......", "R......", "R......",
                                                "R......", "R......"}
                                 << 0 - 8 - 90 << 10000 + 100 + 10;
}

void TestConnectFourAI::evaluateWindows()
{
    QFETCH(QStringList, rows);
    QFETCH(int, forYellow);
    QFETCH(int, forRed);
    const ConnectFourBoard board = picture(rows);
    QCOMPARE(ConnectFourAI::evaluate(board, 2), forYellow);
    QCOMPARE(ConnectFourAI::evaluate(board, 1), forRed);
}

QTEST_GUILESS_MAIN(TestConnectFourAI)
#include "tst_connectfour_ai.moc"
