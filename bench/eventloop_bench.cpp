// SPDX-License-Identifier: GPL-3.0-or-later
// The interface thread while Master thinks: the longest gap between two ticks
// of a 1 ms timer, from the person's move until the computer's reply is on
// the board. Master searches on the worker, so the gap should stay a frame's
// worth of painting, far below 20 ms.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <functional>

#include "boardkit/boardkit.h"
#include "mainwindowaccess.h"

using namespace Melvara;
using A = MainWindowTestAccess;

namespace {

struct Game
{
    int page;
    std::function<void(MainWindow &)> start;
    std::function<void(MainWindow &)> move;
    std::function<int(MainWindow &)> history;
};

const Game &game(int index)
{
    static const Game games[] = {
        {CheckersPage, [](MainWindow &w) { w.startCheckers(); },
         [](MainWindow &w) {
             A::Checkers::view(w)->moveRequested(Checkers::legalMoves(A::Checkers::game(w).board(), 1).first());
         },
         [](MainWindow &w) { return int(A::Checkers::game(w).history().size()); }},
        {GoPage, [](MainWindow &w) { w.startGo(); },
         [](MainWindow &w) { A::Go::view(w)->pointClicked(Go::Point{4, 4}); },
         [](MainWindow &w) { return int(A::Go::game(w).history().size()); }},
        {ConnectFourPage, [](MainWindow &w) { w.startConnectFour(); },
         [](MainWindow &w) { A::ConnectFour::view(w)->columnSelected(3); },
         [](MainWindow &w) { return A::ConnectFour::game(w).historySize(); }},
        {ReversiPage, [](MainWindow &w) { w.startReversi(); },
         [](MainWindow &w) { A::Reversi::view(w)->cellClicked(2, 3); },
         [](MainWindow &w) { return A::Reversi::game(w).historySize(); }},
        {QuoridorPage, [](MainWindow &w) { w.startQuoridor(); },
         [](MainWindow &w) { A::Quoridor::view(w)->pawnMoveRequested(Quoridor::Position{7, 4}); },
         [](MainWindow &w) { return A::Quoridor::game(w).historySize(); }},
        {MorrisPage, [](MainWindow &w) { w.startMorris(); },
         [](MainWindow &w) { A::Morris::view(w)->pointClicked(0); },
         [](MainWindow &w) { return A::Morris::game(w).historySize(); }},
        {DotsAndBoxesPage, [](MainWindow &w) { w.startDotsAndBoxes(); },
         [](MainWindow &w) { A::DotsAndBoxes::view(w)->edgeClicked(DotsAndBoxes::Edge{0, 0, 0}); },
         [](MainWindow &w) { return A::DotsAndBoxes::game(w).historySize(); }},
    };
    return games[index];
}

void BM_EventLoopWhileMasterThinks(benchmark::State &state)
{
    const Game &g = game(int(state.range(0)));
    qint64 worstGapNs = 0;
    qint64 thinkNs = 0;
    for (auto _ : state) {
        MainWindow w;
        w.resize(1050, 750);
        w.show();
        g.start(w);
        A::mode(w)->setCurrentIndex(VsComputer);
        A::difficulty(w)->setCurrentIndex(Master);
        // The window's first paint (and its cached board layers) is start-up
        // work, not thinking: let it happen before the clock starts.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QElapsedTimer clock;
        qint64 last = 0;
        QTimer tick;
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            worstGapNs = std::max(worstGapNs, now - last);
            last = now;
        });
        g.move(w);
        const int before = g.history(w);
        clock.start();
        tick.start();
        while (g.history(w) == before && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        thinkNs = std::max(thinkNs, clock.nsecsElapsed());
        tick.stop();
    }
    state.counters["worst_gap_ms"] = double(worstGapNs) / 1e6;
    state.counters["reply_ms"] = double(thinkNs) / 1e6;
}

} // namespace

BENCHMARK(BM_EventLoopWhileMasterThinks)
    ->DenseRange(0, 6)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->ArgName("game");
