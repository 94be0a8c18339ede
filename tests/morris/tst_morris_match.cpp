// Expert against Medium from seeded openings, each opening played twice with
// the colours swapped: with the draw rules every game must end, won or
// drawn, well short of the ply cap.
#include <random>

#include <QTest>

#include "morris/morrisai.h"
#include "morristesthelpers.h"

using namespace Melvara::Morris;
using namespace MorrisTest;

namespace {

struct MatchFigures
{
    int games = 0;
    int capped = 0; // still running at the ply cap
    int expertWins = 0;
    int mediumWins = 0;
    int repetitionDraws = 0;
    int noProgressDraws = 0;
    int longest = 0; // placements and moves of the longest game, opening included
};

// One whole turn of `ai`: a placement or move, then the capture of a mill.
bool playTurn(MorrisGame &g, MorrisAI &ai)
{
    const int me = g.currentPlayer();
    const MorrisPhase phase = g.phase(me);
    bool acted;
    if (phase == Placing) {
        acted = g.placePiece(ai.choosePlacement(g.board(), me));
    } else {
        const MorrisMove m = ai.chooseMove(g.board(), me, phase == Flying);
        acted = g.movePiece(m.first, m.second);
    }
    if (acted && g.mustRemove())
        acted = g.capturePiece(ai.chooseCapture(g.board(), me));
    return acted;
}

MatchFigures playMatch(int openings, int randomPlies, int plyCap)
{
    MatchFigures f;
    MorrisAI::restartSharedGenerators();
    MorrisAI expert, medium;
    expert.difficulty = 2;
    medium.difficulty = 1;
    expert.useOwnGenerators();
    medium.useOwnGenerators();
    for (int k = 0; k < openings; ++k) {
        // A few random placements, which form no mill this early.
        std::mt19937 rng(quint32(k + 1));
        MorrisGame opening;
        for (int i = 0; i < randomPlies; ++i) {
            const std::vector<int> empty = emptyPoints(opening.board());
            opening.placePiece(empty[rng() % empty.size()]);
        }
        for (int expertSide : {1, 2}) {
            MorrisGame g = opening;
            while (!g.isOver() && g.historySize() < plyCap) {
                MorrisAI &ai = g.currentPlayer() == expertSide ? expert : medium;
                if (!playTurn(g, ai)) {
                    QTest::qFail("a computer turn was refused", __FILE__, __LINE__);
                    return f;
                }
            }
            ++f.games;
            f.longest = qMax(f.longest, g.historySize());
            if (!g.isOver())
                ++f.capped;
            else if (g.drawReason() == DrawReason::Repetition)
                ++f.repetitionDraws;
            else if (g.drawReason() == DrawReason::NoProgress)
                ++f.noProgressDraws;
            else if (g.winner() == expertSide)
                ++f.expertWins;
            else
                ++f.mediumWins;
        }
    }
    return f;
}

} // namespace

class TestMorrisMatch : public QObject
{
    Q_OBJECT

private slots:
    void expertAgainstMedium()
    {
        // 50 openings of two random placements, each played with both colours.
        const MatchFigures f = playMatch(50, 2, 300);
        if (QTest::currentTestFailed())
            return;
        qInfo("%d games: Expert won %d, Medium won %d, drawn %d by repetition and %d without a "
              "mill, %d reached 300 plies, the longest lasted %d plies",
              f.games, f.expertWins, f.mediumWins, f.repetitionDraws, f.noProgressDraws, f.capped,
              f.longest);
        QCOMPARE(f.games, 100);
        QCOMPARE(f.expertWins + f.mediumWins + f.repetitionDraws + f.noProgressDraws, f.games);
        QCOMPARE(f.capped, 0);
        QVERIFY2(f.longest < 200, qPrintable(QString::number(f.longest)));
    }
};

QTEST_GUILESS_MAIN(TestMorrisMatch)
#include "tst_morris_match.moc"
