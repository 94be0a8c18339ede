#include <algorithm>
#include <random>
#include <set>

#include <QTest>

#include "checkers/checkersai.h"
#include "checkersfixtures.h"

using namespace Melvara::Checkers;
using namespace CheckersFixtures;

namespace {

// Plain minimax with no pruning: the reference the alpha-beta search must
// agree with. `plain` scores every win and loss +-10000 whatever its depth,
// the scores whose order a tie-break may never overturn.
int minimax(const CheckersBoard &board, int depth, bool maximizing, int player, bool plain = false)
{
    const int other = player == 1 ? 2 : 1;
    const QList<Move> moves = legalMoves(board, maximizing ? player : other);
    if (moves.isEmpty()) {
        const int loss = plain ? 10000 : 10000 + depth;
        return maximizing ? -loss : loss;
    }
    if (depth == 0)
        return CheckersAI::evaluate(board, player);
    int best = maximizing ? INT_MIN : INT_MAX;
    for (const Move &m : moves) {
        CheckersBoard copy = board;
        applyMove(copy, m);
        const int s = minimax(copy, depth - 1, !maximizing, player, plain);
        best = maximizing ? std::max(best, s) : std::min(best, s);
    }
    return best;
}

QList<int> plainScores(const CheckersBoard &board, int player, int depth)
{
    QList<int> scores;
    for (const Move &m : legalMoves(board, player)) {
        CheckersBoard copy = board;
        applyMove(copy, m);
        scores << minimax(copy, depth, false, player, true);
    }
    return scores;
}

bool aheadInMaterial(const CheckersBoard &board, int player)
{
    int balance = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const Piece p = board.at(r, c);
            if (p.color != 0)
                balance += (p.color == player ? 1 : -1) * (p.king ? 300 : 100);
        }
    return balance > 0;
}

// Black to move: (4,3)-(5,2) walls in White's last man on (7,0); it is the
// third of five moves in generation order.
CheckersBoard blockadePosition()
{
    return boardFrom({".b......",
                      "........",
                      "........",
                      "........",
                      "...b....",
                      "........",
                      ".b......",
                      "w......."});
}

} // namespace

class TestCheckersAI : public QObject
{
    Q_OBJECT

private slots:
    void difficultySetting()
    {
        CheckersAI ai;
        QCOMPARE(ai.difficulty(), 1);
        QVERIFY(ai.setDifficulty(2));
        QVERIFY(!ai.setDifficulty(3));
        QVERIFY(!ai.setDifficulty(-1));
        QCOMPARE(ai.difficulty(), 2);
        QVERIFY(ai.setDifficulty(0));
        QCOMPARE(ai.difficulty(), 0);
    }

    void noMoveGivesDefaultMove()
    {
        CheckersAI ai;
        CheckersBoard b;
        b.set(5, 2, Piece{1, 0});
        for (int level = 0; level < 3; ++level) {
            ai.setDifficulty(level);
            QCOMPARE(ai.bestMove(b, 2), Move{});
            QCOMPARE(ai.bestMove(blockadePosition(), 7), Move{});
        }
    }

    void singleLegalMoveAtEveryLevel()
    {
        // Black's one capture is compulsory; it is played at once at every level.
        const CheckersBoard b = boardFrom({".b...b..",
                                           "........",
                                           "...b....",
                                           "....w...",
                                           "........",
                                           "........",
                                           "........",
                                           "w......."});
        const QList<Move> moves = legalMoves(b, 2);
        QCOMPARE(moves.size(), 1);
        CheckersAI ai;
        for (int level = 0; level < 3; ++level) {
            QVERIFY(ai.setDifficulty(level));
            QCOMPARE(ai.bestMove(b, 2), moves.first());
        }
    }

    void mediumAnswersTheOpening()
    {
        CheckersBoard b = CheckersBoard::initial();
        applyMove(b, step(5, 0, 4, 1));
        CheckersAI ai;
        QCOMPARE(moveText(ai.bestMove(b, 2)), QStringLiteral("(2,1)-(3,2)"));
    }

    void moveLeavingNoReplyScoresTheWin()
    {
        const CheckersBoard b = blockadePosition();
        const QList<Move> moves = legalMoves(b, 2);
        QCOMPARE(movesText(moves), (QStringList{"(0,1)-(1,0)", "(0,1)-(1,2)", "(4,3)-(5,2)", "(4,3)-(5,4)",
                                                "(6,1)-(7,2)"}));
        CheckersBoard after = b;
        applyMove(after, moves.at(2));
        CheckersAI ai;
        // The depth left is added, so a win found sooner scores higher.
        for (int depth : {0, 1, 3})
            QCOMPARE(ai.search(after, depth, -100000, 100000, false, 2), 10000 + depth);
        // Seen from White, to move and stuck, the same position is a loss.
        QCOMPARE(ai.search(after, 2, -100000, 100000, true, 1), -10002);

        for (int level : {1, 2}) {
            ai.setDifficulty(level);
            QCOMPARE(ai.bestMove(b, 2), moves.at(2));
        }
    }

    void evaluation_data()
    {
        QTest::addColumn<CheckersBoard>("board");
        QTest::addColumn<int>("forWhite");
        CheckersBoard b;
        QTest::newRow("empty") << b << 0;
        b = CheckersBoard{};
        b.set(7, 0, Piece{1, 0});
        QTest::newRow("white man, back row") << b << 100;
        b = CheckersBoard{};
        b.set(5, 2, Piece{1, 0});
        QTest::newRow("white man, two rows up") << b << 110;
        b = CheckersBoard{};
        b.set(4, 3, Piece{1, 0});
        QTest::newRow("white man, centre") << b << 100 + 15 + 10;
        b = CheckersBoard{};
        b.set(3, 0, Piece{1, 0});
        QTest::newRow("white man, row 3 edge") << b << 100 + 20;
        // The centre bonus covers columns 2 to 5 of rows 3 and 4, no more.
        b = CheckersBoard{};
        b.set(4, 1, Piece{1, 0});
        QTest::newRow("white man, row 4 column 1") << b << 100 + 15;
        b = CheckersBoard{};
        b.set(3, 2, Piece{1, 0});
        QTest::newRow("white man, row 3 column 2") << b << 100 + 20 + 10;
        b = CheckersBoard{};
        b.set(4, 5, Piece{2, 0});
        QTest::newRow("black man, row 4 column 5") << b << -(100 + 20 + 10);
        b = CheckersBoard{};
        b.set(3, 6, Piece{2, 0});
        QTest::newRow("black man, row 3 column 6") << b << -(100 + 15);
        b = CheckersBoard{};
        b.set(2, 3, Piece{2, 1});
        QTest::newRow("black king, row 2") << b << -300;
        b = CheckersBoard{};
        b.set(5, 4, Piece{1, 1});
        QTest::newRow("white king, row 5") << b << 300;
        b = CheckersBoard{};
        b.set(2, 1, Piece{2, 0});
        QTest::newRow("black man") << b << -(100 + 10);
        b = CheckersBoard{};
        b.set(3, 4, Piece{2, 1});
        QTest::newRow("black king, centre") << b << -310;
        b = CheckersBoard{};
        b.set(0, 1, Piece{1, 1});
        QTest::newRow("white king") << b << 300;
        QTest::newRow("initial") << CheckersBoard::initial() << 0;
    }
    void evaluation()
    {
        QFETCH(CheckersBoard, board);
        QFETCH(int, forWhite);
        QCOMPARE(CheckersAI::evaluate(board, 1), forWhite);
        QCOMPARE(CheckersAI::evaluate(board, 2), -forWhite);
    }

    void easyDrawsAmongAllLegalMoves()
    {
        const CheckersBoard b = CheckersBoard::initial();
        const QList<Move> moves = legalMoves(b, 2);
        CheckersAI ai;
        ai.setDifficulty(0);
        ai.seed(12345);
        std::set<int> seen;
        QList<Move> first;
        for (int i = 0; i < 200; ++i) {
            const Move m = ai.bestMove(b, 2);
            const int idx = int(moves.indexOf(m));
            QVERIFY2(idx >= 0, qPrintable(moveText(m)));
            seen.insert(idx);
            if (i < 20)
                first << m;
        }
        QCOMPARE(int(seen.size()), int(moves.size()));
        // The same seed replays the same choices.
        ai.seed(12345);
        for (int i = 0; i < 20; ++i)
            QCOMPARE(ai.bestMove(b, 2), first.at(i));
    }

    void searchAgreesWithPlainMinimax()
    {
        // Alpha-beta must not change a score, and the choice must be a move
        // the plain scores rank best: the first of them unless ahead in
        // material, where progress may pick another equally scored one.
        std::mt19937 rng(2024);
        CheckersAI ai;
        ai.seed(5);
        int compared = 0, aheadWithTies = 0;
        for (int game = 0; game < 60; ++game) {
            CheckersBoard b = CheckersBoard::initial();
            int player = 1;
            const int plies = std::uniform_int_distribution<int>(1, 60)(rng);
            for (int ply = 0; ply < plies; ++ply) {
                const QList<Move> moves = legalMoves(b, player);
                if (moves.isEmpty())
                    break;
                applyMove(b, moves.at(std::uniform_int_distribution<int>(0, int(moves.size()) - 1)(rng)));
                player = player == 1 ? 2 : 1;
            }
            const QList<Move> moves = legalMoves(b, player);
            if (moves.size() < 2)
                continue;
            for (int level : {1, 2}) {
                ai.setDifficulty(level);
                const int depth = level == 2 ? 3 : 1;
                const QList<int> plain = plainScores(b, player, depth);
                const int top = *std::max_element(plain.begin(), plain.end());
                const int chosen = int(moves.indexOf(ai.bestMove(b, player)));
                QVERIFY(chosen >= 0);
                QCOMPARE(plain.at(chosen), top);
                if (!aheadInMaterial(b, player))
                    QCOMPARE(chosen, int(plain.indexOf(top)));
                else if (plain.count(top) > 1)
                    ++aheadWithTies;
                for (const Move &m : moves) {
                    CheckersBoard copy = b;
                    applyMove(copy, m);
                    QCOMPARE(ai.search(copy, depth, -100000, 100000, false, player),
                             minimax(copy, depth, false, player));
                }
            }
            ++compared;
        }
        QVERIFY(compared >= 30);
        QVERIFY(aheadWithTies > 0);
    }

    void immediateWinBeatsASlowerOne()
    {
        // Black to move. (4,7)-(5,6) leaves White stuck at once; the king's
        // step, generated first, wins only a move later and scored the same
        // before wins were told apart by depth.
        const CheckersBoard b = boardFrom({"........",
                                           "........",
                                           "........",
                                           "........",
                                           ".....B.b",
                                           "........",
                                           ".......w",
                                           "........"});
        const QList<Move> moves = legalMoves(b, 2);
        const Move slow = step(4, 5, 3, 4), now = step(4, 7, 5, 6);
        QCOMPARE(moves.first(), slow);
        QVERIFY(moves.contains(now));
        CheckersAI ai;
        CheckersBoard afterSlow = b, afterNow = b;
        applyMove(afterSlow, slow);
        applyMove(afterNow, now);
        QCOMPARE(ai.search(afterSlow, 3, -100000, 100000, false, 2), 10001);
        QCOMPARE(ai.search(afterNow, 3, -100000, 100000, false, 2), 10003);
        for (int level : {1, 2}) {
            for (quint32 seed : {1u, 2u, 3u}) {
                ai.setDifficulty(level);
                ai.seed(seed);
                QCOMPARE(moveText(ai.bestMove(b, 2)), moveText(now));
            }
        }
    }

    void expertFinishesAWonKingEnding()
    {
        // Three kings against one in its double corner: without a tie-break
        // every king move scores the same and Expert walks in circles. The
        // player knows nothing of the draw rules, so its progress is followed
        // on a bare board; under the game's rules most of these seeds meet a
        // position for the third time first and the game ends drawn.
        const CheckersBoard start = boardFrom({".W......",
                                               "........",
                                               "...B.B..",
                                               "....B...",
                                               "........",
                                               "........",
                                               "........",
                                               "........"});
        int drawn = 0;
        for (quint32 seed = 1; seed <= 8; ++seed) {
            CheckersAI expert, medium;
            expert.setDifficulty(2);
            medium.setDifficulty(1);
            expert.seed(seed);
            medium.seed(seed + 100);
            CheckersBoard board = start;
            int me = 2, ply = 0;
            for (; ply < 150 && hasLegalMove(board, me); ++ply, me = me == 1 ? 2 : 1)
                applyMove(board, (me == 2 ? expert : medium).bestMove(board, me));
            QVERIFY2(me == 1 && !hasLegalMove(board, 1),
                     qPrintable(QStringLiteral("seed %1: %2 plies").arg(seed).arg(ply)));

            // The same players and seeds in a game: it ends either way.
            CheckersGame g;
            QVERIFY(g.setPosition(start, 2));
            expert.seed(seed);
            medium.seed(seed + 100);
            for (ply = 0; ply < 150 && !g.isOver(); ++ply) {
                me = g.currentPlayer();
                QVERIFY(g.makeMove((me == 2 ? expert : medium).bestMove(g.board(), me)));
            }
            QVERIFY2(g.result() == BlackWon || g.drawReason() == DrawReason::Repetition,
                     qPrintable(QStringLiteral("seed %1: %2 plies").arg(seed).arg(ply)));
            drawn += g.result() == Draw;
        }
        qInfo("%d of 8 won king endings drawn by repetition under the game's rules", drawn);
    }

    void singleBestMoveKeptWhenAhead()
    {
        // Black is ahead, so progress breaks ties here, but the centre step
        // (3,2)-(4,3), generated last, is the one best move: every seed plays it.
        const CheckersBoard b = boardFrom({".....b..",
                                           "........",
                                           ".....W..",
                                           "..B.....",
                                           "........",
                                           "........",
                                           "........",
                                           "........"});
        const QList<Move> moves = legalMoves(b, 2);
        const QList<int> plain = plainScores(b, 2, 3);
        const int best = int(moves.indexOf(step(3, 2, 4, 3)));
        QCOMPARE(best, int(moves.size()) - 1);
        QCOMPARE(plain.at(best), *std::max_element(plain.begin(), plain.end()));
        QCOMPARE(plain.count(plain.at(best)), 1);
        CheckersAI ai;
        ai.setDifficulty(2);
        for (quint32 seed = 1; seed <= 10; ++seed) {
            ai.seed(seed);
            QCOMPARE(ai.bestMove(b, 2), moves.at(best));
        }
    }

    void playerOneCanBeSearchedToo()
    {
        // Nothing in the player is tied to Black: White finds the same blockade.
        const CheckersBoard b = boardFrom({".......b",
                                           "......w.",
                                           "........",
                                           "....w...",
                                           "........",
                                           "........",
                                           "........",
                                           "......w."});
        CheckersAI ai;
        const QList<Move> moves = legalMoves(b, 1);
        QVERIFY(moves.size() > 1);
        CheckersBoard after = b;
        const Move chosen = ai.bestMove(b, 1);
        applyMove(after, chosen);
        QVERIFY2(legalMoves(after, 2).isEmpty(), qPrintable(moveText(chosen)));
    }
};

QTEST_GUILESS_MAIN(TestCheckersAI)
#include "tst_checkers_ai.moc"
