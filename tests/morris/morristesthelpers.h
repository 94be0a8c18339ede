#pragma once

#include <QString>
#include <QTest>

#include "morris/morrisgame.h"

namespace MorrisTest {

using namespace Melvara::Morris;

// 24 symbols, one per point in number order: 'W' White, 'B' Black, '.' empty;
// spaces and '|' are skipped so the three squares can be written apart.
inline MorrisBoard parseBoard(const char *text)
{
    MorrisBoard b{};
    int i = 0;
    for (const char *c = text; *c; ++c) {
        if (*c == ' ' || *c == '|')
            continue;
        if (i < PointCount)
            b[static_cast<std::size_t>(i)] = *c == 'W' ? 1 : *c == 'B' ? 2 : 0;
        ++i;
    }
    if (i != PointCount)
        qFatal("board text has %d points", i);
    return b;
}

// `quiet`: placements and moves already played since the last capture.
inline MorrisGame gameAt(const char *text, int player, int whiteInHand, int blackInHand,
                         int vsComputer = 0, int quiet = 0)
{
    MorrisGame g;
    g.reset(vsComputer, 1);
    if (!g.setPosition(parseBoard(text), player, whiteInHand, blackInHand, quiet))
        qFatal("bad test position");
    return g;
}

// Every observable field, for before/after comparisons.
struct State
{
    MorrisBoard board;
    int player;
    int white;
    int black;
    bool mustRemove;
    int winner;
    MorrisMove lastMove;
    bool hasLastMove;
    int history;
    int quiet;
    int repeats;
    DrawReason draw;

    bool operator==(const State &o) const
    {
        return board == o.board && player == o.player && white == o.white && black == o.black
            && mustRemove == o.mustRemove && winner == o.winner && hasLastMove == o.hasLastMove
            && (!hasLastMove || lastMove == o.lastMove) && history == o.history && quiet == o.quiet
            && repeats == o.repeats && draw == o.draw;
    }
    bool operator!=(const State &o) const { return !(*this == o); }
};

inline State stateOf(const MorrisGame &g)
{
    return {g.board(), g.currentPlayer(), g.piecesToPlace(1), g.piecesToPlace(2), g.mustRemove(),
            g.winner(), g.lastMove(), g.hasLastMove(), g.historySize(), g.pliesWithoutProgress(),
            g.repetitionCount(), g.drawReason()};
}

inline QString boardText(const MorrisBoard &b)
{
    QString s;
    for (int i = 0; i < PointCount; ++i) {
        if (i && i % 8 == 0)
            s += '|';
        s += b[static_cast<std::size_t>(i)] == 1 ? 'W' : b[static_cast<std::size_t>(i)] == 2 ? 'B' : '.';
    }
    return s;
}

} // namespace MorrisTest
