// One full paint of each board view on a busy middle-game position, and the
// window's status refresh for each game.
#include <benchmark/benchmark.h>

#include <ctime>

#include <QImage>
#include <QWidget>

#include "app/boardframe.h"
#include "app/mainwindow.h"
#include "boardkit/boardkit.h"
#include "randomplay.h"

namespace Melvara {
// The refresh is private; the window befriends this class for tests and
// benchmarks. Defined here only, once in the whole executable.
class MainWindowTestAccess
{
public:
    static void refresh(MainWindow &w) { w.updateGameDisplay(); }
};
} // namespace Melvara

namespace {

using namespace Melvara;
using namespace MelvaraBench;

// Positions come from a fixed number of seeded random plies, stopping early
// only if the game ends, so each view has plenty on it.
constexpr std::uint32_t Seed = 2024;

double processCpuUs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// Times render() into an image made once, so only the paint is measured.
void renderTimed(benchmark::State &state, QWidget &view)
{
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    view.render(&image); // first paint polishes and warms caches
    // Qt's raster engine hands large fills to pooled threads, which the CPU
    // column (this thread only) leaves out: count the whole process too.
    const double cpuStart = processCpuUs();
    for (auto _ : state) {
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["process_cpu_us"] =
        benchmark::Counter(processCpuUs() - cpuStart, benchmark::Counter::kAvgIterations);
    state.SetLabel(QStringLiteral("%1x%2").arg(view.width()).arg(view.height()).toStdString());
}

// At the view's preferred size, as the default window shows it, unless
// given another.
void paint(benchmark::State &state, QWidget &view, QSize size = {})
{
    view.resize(size.isValid() ? size : view.sizeHint());
    renderTimed(state, view);
}

void BM_Paint_Checkers(benchmark::State &state)
{
    Checkers::CheckersGame g;
    Rng rng(Seed);
    Checkers::Move last;
    for (int i = 0; i < 24 && !g.isOver(); ++i)
        randomMove(g, rng, &last);
    Checkers::CheckersWidget view;
    view.setBoard(g.board());
    view.setCurrentPlayer(g.currentPlayer());
    view.setLastMove(last);
    paint(state, view);
}

// Views at the size a 2560 x 1440 window gives them, at rest and on a frame
// of a move (what moves is drawn outside the caches). No events run inside
// the loop, so the animation holds its first frame for every iteration.
namespace large {

constexpr QSize LargeRoom(2532, 1316); // the room below the banner

void place(QWidget &view)
{
    view.setGeometry(BoardFrame::viewRect(LargeRoom, view.sizeHint()));
}

// Lets the first, pending resize happen (some views end an animation on
// any resize), then makes sure animations are on.
void prepareAnimation(QWidget &view)
{
    view.grab();
    BoardKit::setAnimationsEnabled(true);
}

template <class View>
void renderAnimated(benchmark::State &state, View &view)
{
    renderTimed(state, view);
    state.counters["animating"] = view.isAnimating() ? 1 : 0;
}

// Which picture a paint benchmark times: the view at its preferred size, at
// a large window's, or there on the first frame of a move.
enum class Shot { Default, Large, Animated };

// Sets the view up for the shot and times it. `show` pushes the position
// and its last move; for Animated, `showBefore` first pushes the position
// before that move, so that `show` starts its animation.
template <class View, class ShowBefore, class Show>
void paintShot(benchmark::State &state, View &view, Shot shot, ShowBefore showBefore, Show show)
{
    if (shot == Shot::Default) {
        show();
        paint(state, view);
        return;
    }
    place(view);
    if (shot == Shot::Animated) {
        showBefore();
        prepareAnimation(view);
    }
    show();
    if (shot == Shot::Animated)
        renderAnimated(state, view);
    else
        renderTimed(state, view);
}

void checkersPosition(Checkers::CheckersGame &g, Checkers::CheckersBoard &before, Checkers::Move &last)
{
    Rng rng(Seed);
    for (int i = 0; i < 24 && !g.isOver(); ++i) {
        before = g.board();
        randomMove(g, rng, &last);
    }
}

} // namespace large

void BM_Paint_Checkers_Large(benchmark::State &state)
{
    Checkers::CheckersGame g;
    Checkers::CheckersBoard before;
    Checkers::Move last;
    large::checkersPosition(g, before, last);
    Checkers::CheckersWidget view;
    large::place(view);
    view.setBoard(g.board());
    view.setLastMove(last);
    renderTimed(state, view);
}

void BM_Paint_Checkers_Animated(benchmark::State &state)
{
    Checkers::CheckersGame g;
    Checkers::CheckersBoard before;
    Checkers::Move last;
    large::checkersPosition(g, before, last);
    Checkers::CheckersWidget view;
    large::place(view);
    view.setBoard(before);
    large::prepareAnimation(view);
    view.setLastMove(last);
    view.setBoard(g.board());
    large::renderAnimated(state, view);
}

// A Reversi position 30 moves in, at the preferred size or a large window's.
void paintReversi(benchmark::State &state, bool atLargeSize)
{
    Reversi::ReversiGame g;
    Rng rng(Seed);
    for (int i = 0; i < 30 && !g.isOver(); ++i)
        randomMove(g, rng);
    Reversi::ReversiWidget view;
    if (atLargeSize)
        large::place(view);
    else
        view.resize(view.sizeHint());
    view.setBoard(g.board());
    view.setCurrentPlayer(g.currentPlayer());
    view.setLastMove(g.lastMove(), g.hasLastMove());
    renderTimed(state, view);
}

void BM_Paint_Reversi_Large(benchmark::State &state) { paintReversi(state, true); }

void BM_Paint_Reversi_Animated(benchmark::State &state)
{
    Reversi::ReversiGame g;
    Rng rng(Seed);
    for (int i = 0; i < 30 && !g.isOver(); ++i)
        randomMove(g, rng);
    const Reversi::ReversiBoard after = g.board();
    const Reversi::Position last = g.lastMove();
    g.undo();
    const Reversi::ReversiBoard before = g.board();
    Reversi::ReversiWidget view;
    large::place(view);
    view.setBoard(before);
    large::prepareAnimation(view);
    view.setLastMove(last, true);
    view.setBoard(after);
    large::renderAnimated(state, view);
}

// The size a view gets in a maximised 2560 x 1440 window.
const QSize GoLarge(1326, 1326);
const QSize ConnectFourLarge(1483, 1335);

// Times frames of a move in progress: whenever the animation has ended, the
// position before the move and then after it is pushed again.
template <class View, class Board>
void renderReplaying(benchmark::State &state, View &view, QSize size, const Board &before,
                     const Board &after, const char *what)
{
    BoardKit::setAnimationsEnabled(true);
    view.resize(size.isValid() ? size : view.sizeHint());
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    view.render(&image);
    for (auto _ : state) {
        if (!view.isAnimating()) {
            view.setBoard(before);
            view.setBoard(after);
        }
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(
        QStringLiteral("%1x%2 %3").arg(view.width()).arg(view.height()).arg(what).toStdString());
}

void paintGo(benchmark::State &state, QSize size, bool settling)
{
    Go::GoGame g(9);
    Rng rng(Seed);
    for (int i = 0; i < 50 && !g.gameOver(); ++i)
        randomMove(g, rng);
    Go::GoBoardWidget view;
    view.setCurrentPlayer(g.currentPlayer());
    view.setLastMove(g.lastMove());
    if (!settling || !g.lastMove()) {
        view.setBoard(g.board());
        paint(state, view, size);
        return;
    }
    // Every frame with the last stone still settling in.
    Go::GoBoard before = g.board();
    before.setCell(*g.lastMove(), Go::Empty);
    renderReplaying(state, view, size, before, g.board(), "settling");
}

void BM_Paint_Go(benchmark::State &state) { paintGo(state, {}, false); }
void BM_Paint_GoLarge(benchmark::State &state) { paintGo(state, GoLarge, false); }
void BM_Paint_GoLargeSettling(benchmark::State &state) { paintGo(state, GoLarge, true); }

void paintConnectFour(benchmark::State &state, QSize size, bool falling)
{
    ConnectFour::ConnectFourGame g;
    Rng rng(Seed);
    for (int i = 0; i < 24 && !g.isOver(); ++i)
        randomMove(g, rng);
    ConnectFour::ConnectFourWidget view;
    view.setCurrentPlayer(g.currentPlayer());
    view.setLastMove(g.lastRow(), g.lastColumn());
    view.setWinningCells(g.winningLine());
    if (!falling) {
        view.setBoard(g.board());
        paint(state, view, size);
        return;
    }
    // Every frame with the last piece still falling.
    ConnectFour::ConnectFourBoard before = g.board();
    before.removePiece(g.lastRow(), g.lastColumn());
    renderReplaying(state, view, size, before, g.board(), "falling");
}

void BM_Paint_ConnectFour(benchmark::State &state) { paintConnectFour(state, {}, false); }
void BM_Paint_ConnectFourLarge(benchmark::State &state) { paintConnectFour(state, ConnectFourLarge, false); }
void BM_Paint_ConnectFourFalling(benchmark::State &state) { paintConnectFour(state, {}, true); }
void BM_Paint_ConnectFourLargeFalling(benchmark::State &state) { paintConnectFour(state, ConnectFourLarge, true); }

void BM_Paint_Reversi(benchmark::State &state) { paintReversi(state, false); }

void BM_Paint_Quoridor(benchmark::State &state)
{
    Quoridor::QuoridorGame g;
    Rng rng(Seed);
    for (int i = 0; i < 30 && !g.isGameOver(); ++i)
        randomMove(g, rng);
    Quoridor::QuoridorWidget view;
    view.setBoard(g.board());
    view.setCurrentPlayer(g.currentPlayer());
    view.setMode(Quoridor::UIMode::MovePawn);
    paint(state, view);
    state.counters["walls"] = double(g.board().walls().size());
}

// The Quoridor board as a 2560 x 1440 window shows it (about 1300 px a
// side), still and in the frames of a pawn's step, where the stepping pawn
// is drawn directly instead of from its sprite. No event loop runs here, so
// the step stays in its first frame.
Quoridor::QuoridorGame quoridorBenchGame()
{
    Quoridor::QuoridorGame g;
    Rng rng(Seed);
    for (int i = 0; i < 30 && !g.isGameOver(); ++i)
        randomMove(g, rng);
    return g;
}

void paintQuoridorLarge(benchmark::State &state, bool stepping)
{
    const Quoridor::QuoridorGame g = quoridorBenchGame();
    Quoridor::QuoridorWidget view;
    view.setBoard(g.board());
    view.setCurrentPlayer(g.currentPlayer());
    view.setMode(Quoridor::UIMode::MovePawn);
    Quoridor::PlayedMove step;
    step.kind = Quoridor::PlayedMove::Step;
    step.player = 1;
    step.to = g.board().pawn(1);
    step.from = {step.to.row == 8 ? 7 : step.to.row + 1, step.to.col};
    view.setLastMove(step);
    view.resize(1300, 1300);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    view.render(&image);
    for (auto _ : state) {
        if (stepping && !view.isAnimating()) {
            state.PauseTiming();
            view.showPlayedMove();
            state.ResumeTiming();
        }
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    view.finishAnimation();
    state.SetLabel("1300x1300");
}

void BM_Paint_Quoridor_Large(benchmark::State &state) { paintQuoridorLarge(state, false); }
void BM_Paint_Quoridor_LargeStepping(benchmark::State &state) { paintQuoridorLarge(state, true); }

// The Morris middle game. With toCapture, play goes on past the usual plies
// to the next capture: the computer's turn shows its placement or move and
// the capture at once, a piece in flight and a capture mark.
struct MorrisPlay
{
    Morris::MorrisGame game;
    Morris::MorrisBoard before{}; // before the last placement or move
    int captured = -1;
};

MorrisPlay morrisPlay(bool toCapture)
{
    MorrisPlay play;
    Morris::MorrisGame &g = play.game;
    Rng rng(Seed);
    for (int i = 0; !g.isOver() && i < 200; ++i) {
        if (i >= 26 && (!toCapture || play.captured >= 0))
            break;
        const bool capture = g.mustRemove();
        const Morris::MorrisBoard was = g.board();
        if (!randomMove(g, rng))
            break;
        play.captured = -1;
        if (!capture) {
            play.before = was;
            continue;
        }
        for (int p = 0; p < Morris::PointCount; ++p)
            if (was[std::size_t(p)] != 0 && g.board()[std::size_t(p)] == 0)
                play.captured = p;
    }
    return play;
}

void showMorris(Morris::MorrisWidget &view, const Morris::MorrisGame &g)
{
    const int player = g.currentPlayer();
    const Morris::MorrisMove last = g.lastMove();
    view.setLastMove(last.first, last.second, g.hasLastMove());
    view.setBoard(g.board());
    view.setCurrentPlayer(player);
    view.setPhase(g.phase(player));
    view.setMustRemove(g.mustRemove());
}

void paintMorris(benchmark::State &state, large::Shot shot)
{
    const bool animated = shot == large::Shot::Animated;
    const MorrisPlay play = morrisPlay(animated);
    Morris::MorrisWidget view;
    large::paintShot(state, view, shot, [&] { view.setBoard(play.before); }, [&] {
        showMorris(view, play.game);
        if (animated)
            view.setCapturedPoint(play.captured);
    });
    if (animated)
        state.counters["sliding"] = play.game.lastMove().first >= 0 ? 1 : 0;
}

void BM_Paint_Morris(benchmark::State &state) { paintMorris(state, large::Shot::Default); }
void BM_Paint_Morris_Large(benchmark::State &state) { paintMorris(state, large::Shot::Large); }
void BM_Paint_Morris_Animated(benchmark::State &state) { paintMorris(state, large::Shot::Animated); }

// The Dots and Boxes middle game, and the board before its last line.
DotsAndBoxes::DotsAndBoxesGame dotsAndBoxesPlay(DotsAndBoxes::DotsAndBoxesBoard *before)
{
    DotsAndBoxes::DotsAndBoxesGame g;
    Rng rng(Seed);
    for (int i = 0; i < 26 && !g.isGameOver(); ++i) {
        *before = g.board();
        randomMove(g, rng);
    }
    return g;
}

void showDotsAndBoxes(DotsAndBoxes::DotsAndBoxesWidget &view,
                      const DotsAndBoxes::DotsAndBoxesGame &g)
{
    view.setLastEdge(g.lastEdge(), g.hasLastEdge());
    view.setBoard(g.board());
    view.setCurrentPlayer(g.currentPlayer());
}

void paintDotsAndBoxes(benchmark::State &state, large::Shot shot)
{
    DotsAndBoxes::DotsAndBoxesBoard before;
    const DotsAndBoxes::DotsAndBoxesGame g = dotsAndBoxesPlay(&before);
    DotsAndBoxes::DotsAndBoxesWidget view;
    large::paintShot(state, view, shot, [&] { view.setBoard(before); },
                     [&] { showDotsAndBoxes(view, g); });
}

void BM_Paint_DotsAndBoxes(benchmark::State &state) { paintDotsAndBoxes(state, large::Shot::Default); }
void BM_Paint_DotsAndBoxes_Large(benchmark::State &state) { paintDotsAndBoxes(state, large::Shot::Large); }
void BM_Paint_DotsAndBoxes_Animated(benchmark::State &state) { paintDotsAndBoxes(state, large::Shot::Animated); }

// One window for all refresh benchmarks: building it is far slower than
// anything measured here. Shown, so label changes do their layout work.
// Never deleted: a static window would outlive the application object.
MainWindow &window()
{
    static MainWindow *w = [] {
        auto *created = new MainWindow;
        created->show();
        return created;
    }();
    return *w;
}

void refresh(benchmark::State &state, void (MainWindow::*start)())
{
    MainWindow &w = window();
    (w.*start)();
    MainWindowTestAccess::refresh(w);
    for (auto _ : state)
        MainWindowTestAccess::refresh(w);
}

void BM_StatusRefresh_Checkers(benchmark::State &s) { refresh(s, &MainWindow::startCheckers); }
void BM_StatusRefresh_Go(benchmark::State &s) { refresh(s, &MainWindow::startGo); }
void BM_StatusRefresh_ConnectFour(benchmark::State &s) { refresh(s, &MainWindow::startConnectFour); }
void BM_StatusRefresh_Reversi(benchmark::State &s) { refresh(s, &MainWindow::startReversi); }
void BM_StatusRefresh_Quoridor(benchmark::State &s) { refresh(s, &MainWindow::startQuoridor); }
void BM_StatusRefresh_Morris(benchmark::State &s) { refresh(s, &MainWindow::startMorris); }
void BM_StatusRefresh_DotsAndBoxes(benchmark::State &s) { refresh(s, &MainWindow::startDotsAndBoxes); }

} // namespace

BENCHMARK(BM_Paint_Checkers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint_Checkers_Large)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint_Checkers_Animated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint_Reversi_Large)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint_Reversi_Animated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint_Go)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint_GoLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint_GoLargeSettling)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint_ConnectFour)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint_ConnectFourLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint_ConnectFourFalling)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint_ConnectFourLargeFalling)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint_Reversi)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint_Quoridor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint_Quoridor_Large)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint_Quoridor_LargeStepping)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint_Morris)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint_Morris_Large)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint_Morris_Animated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint_DotsAndBoxes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint_DotsAndBoxes_Large)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint_DotsAndBoxes_Animated)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_StatusRefresh_Checkers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StatusRefresh_Go)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StatusRefresh_ConnectFour)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StatusRefresh_Reversi)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StatusRefresh_Quoridor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StatusRefresh_Morris)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StatusRefresh_DotsAndBoxes)->Unit(benchmark::kMicrosecond);
