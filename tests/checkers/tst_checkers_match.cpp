// Expert against Medium from seeded openings, each opening played twice with
// the colours swapped: every game must end (won or drawn by the rules) well
// short of the ply cap, and Expert must never let an immediate win go.
#include <random>

#include <QTest>

#include "checkers/checkersai.h"
#include "checkersfixtures.h"

using namespace Melvara::Checkers;
using namespace CheckersFixtures;

namespace {

struct MatchFigures
{
    int games = 0;
    int capped = 0;        // still running at the ply cap
    int expertWins = 0;
    int mediumWins = 0;
    int repetitionDraws = 0;
    int noProgressDraws = 0;
    int longest = 0;       // plies of the longest game, opening included
    int winsPassedUp = 0;  // Expert had a move that won on the spot and played another
    int expertDecisions = 0;
};

bool winsAtOnce(const CheckersBoard &board, const Move &m, int player)
{
    CheckersBoard after = board;
    applyMove(after, m);
    // No piece left also means no legal move.
    return !hasLegalMove(after, player == 1 ? 2 : 1);
}

MatchFigures playMatch(int openings, int randomPlies, int plyCap)
{
    MatchFigures f;
    CheckersAI expert, medium;
    expert.setDifficulty(2);
    medium.setDifficulty(1);
    expert.seed(1);
    medium.seed(2);
    for (int k = 0; k < openings; ++k) {
        std::mt19937 rng(quint32(k + 1));
        CheckersGame opening;
        for (int i = 0; i < randomPlies && !opening.isOver(); ++i) {
            const QList<Move> moves = legalMoves(opening.board(), opening.currentPlayer());
            opening.makeMove(moves.at(int(rng() % quint32(moves.size()))));
        }
        if (opening.isOver())
            continue;
        for (int expertSide : {1, 2}) {
            CheckersGame g = opening;
            int ply = randomPlies;
            for (; !g.isOver() && ply < plyCap; ++ply) {
                const int me = g.currentPlayer();
                if (me == expertSide) {
                    const Move m = expert.bestMove(g.board(), me);
                    ++f.expertDecisions;
                    if (!winsAtOnce(g.board(), m, me)) {
                        for (const Move &other : legalMoves(g.board(), me)) {
                            if (winsAtOnce(g.board(), other, me)) {
                                ++f.winsPassedUp;
                                break;
                            }
                        }
                    }
                    QTest::qVerify(g.makeMove(m), "makeMove", "expert move", __FILE__, __LINE__);
                } else {
                    g.makeMove(medium.bestMove(g.board(), me));
                }
            }
            ++f.games;
            f.longest = qMax(f.longest, ply);
            if (!g.isOver())
                ++f.capped;
            else if (g.drawReason() == DrawReason::Repetition)
                ++f.repetitionDraws;
            else if (g.drawReason() == DrawReason::NoProgress)
                ++f.noProgressDraws;
            else if (g.result() == expertSide)
                ++f.expertWins;
            else
                ++f.mediumWins;
        }
    }
    return f;
}

} // namespace

class TestCheckersMatch : public QObject
{
    Q_OBJECT

private slots:
    void expertAgainstMedium()
    {
        // 50 openings of four random plies, each played with both colours.
        const MatchFigures f = playMatch(50, 4, 300);
        qInfo("%d games: Expert won %d, Medium won %d, drawn %d by repetition and %d without "
              "progress, %d reached 300 plies, the longest lasted %d plies; "
              "%d of %d Expert decisions passed up a win on the spot",
              f.games, f.expertWins, f.mediumWins, f.repetitionDraws, f.noProgressDraws, f.capped,
              f.longest, f.winsPassedUp, f.expertDecisions);
        QCOMPARE(f.games, 100);
        QCOMPARE(f.winsPassedUp, 0);
        QCOMPARE(f.expertWins + f.mediumWins + f.repetitionDraws + f.noProgressDraws, f.games);
        // Before the draw rules about a fifth of these games ran to the cap,
        // kings going back and forth; now the rules end every one of them.
        QCOMPARE(f.capped, 0);
        QVERIFY2(f.longest < 200, qPrintable(QString::number(f.longest)));
    }
};

QTEST_GUILESS_MAIN(TestCheckersMatch)
#include "tst_checkers_match.moc"
