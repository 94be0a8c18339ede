#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/mainwindow.h"

namespace Melvara {

// MainWindow befriends this one class. It holds the controls every game
// shares; a flow test takes its own game's nested view, which adds that
// game's model, player, board and labels:
//     using A = MainWindowTestAccess::Checkers;
// Members of a nested class have the same access as the class itself.
class MainWindowTestAccess
{
public:
    static QPushButton *undo(MainWindow &w) { return w.undoButton; }
    static QPushButton *newGame(MainWindow &w) { return w.newGameButton; }
    static QComboBox *mode(MainWindow &w) { return w.modeCombo; }
    static QComboBox *difficulty(MainWindow &w) { return w.difficultyCombo; }
    static void refresh(MainWindow &w) { w.updateGameDisplay(); }
    static int currentGame(MainWindow &w) { return w.currentGame; }
    static QWidget *boardView(MainWindow &w, int page) { return w.boardView(page); }
    static QLabel *turnLabel(MainWindow &w, int page) { return w.turnLabel(page); }
    // What the page's card does: shows the game, resuming it.
    static void openPage(MainWindow &w, int page) { w.startGame(page); }
    // A new game on `page` in `mode` and `difficulty`, whatever was there:
    // a game resumed keeps its own mode, so the boxes are set again.
    static void startFresh(MainWindow &w, int page, int mode, int difficulty)
    {
        restartOnModeChange(w);
        const auto setBoxes = [&] {
            w.modeCombo->setCurrentIndex(mode);
            w.difficultyCombo->setCurrentIndex(difficulty);
        };
        setBoxes();
        openPage(w, page);
        setBoxes();
        QTest::mouseClick(w.newGameButton, Qt::LeftButton);
    }
    // What Ctrl+H does on the current game's page.
    static void hint(MainWindow &w) { w.onHint(); }
    // Master (replies and hints) searches this many nodes instead of a time.
    static void masterOnNodes(MainWindow &w, std::uint64_t nodes) { w.masterNodes = nodes; }
    static Search::Limits masterLimits(MainWindow &w) { return {0, w.masterNodes, 1}; }
    static bool thinking(MainWindow &w) { return w.computerTurn->thinking(); }
    // A mode change restarts at once, without asking (the flow tests' way).
    static void restartOnModeChange(MainWindow &w) { w.confirmModeChange = false; }
    static void askBeforeRestart(MainWindow &w) { w.confirmModeChange = true; }
    static bool replyPending(MainWindow &w) { return w.computerTurn->pending(); }
    static bool hintPending(MainWindow &w) { return w.hintTurn->pending(); }
    // The computer's next `count` answers play nothing, as an engine fault would.
    static void dropAnswers(MainWindow &w, int count) { w.droppedAnswers = count; }
    static GameFlow *flow(MainWindow &w, int page) { return w.flow(page); }
    static MoveList *moveList(MainWindow &w, int page) { return w.moveLists.value(page - 1); }
    static int reviewMoves(MainWindow &w) { return w.reviewMoves; }
    // What Ctrl+Y does.
    static void redo(MainWindow &w) { w.onRedo(); }

    struct Checkers;
    struct Go;
    struct ConnectFour;
    struct Reversi;
    struct Quoridor;
    struct Morris;
    struct DotsAndBoxes;
};

// Inside these, a game's name means the nested class: its namespace is
// spelled in full.

struct MainWindowTestAccess::Checkers : MainWindowTestAccess
{
    static Melvara::Checkers::CheckersGame &game(MainWindow &w) { return w.checkersGame; }
    static Melvara::Checkers::CheckersAI &ai(MainWindow &w) { return w.checkersAI; }
    static Melvara::Checkers::CheckersWidget *view(MainWindow &w) { return w.checkersView; }
    static QLabel *turn(MainWindow &w) { return w.checkersTurnLabel; }
    static QLabel *detail(MainWindow &w) { return w.checkersDetailLabel; }
};

struct MainWindowTestAccess::Go : MainWindowTestAccess
{
    static Melvara::Go::GoGame &game(MainWindow &w) { return w.goGame; }
    static Melvara::Go::GoAI &ai(MainWindow &w) { return w.goAI; }
    static Melvara::Go::GoBoardWidget *view(MainWindow &w) { return w.goView; }
    static QLabel *turn(MainWindow &w) { return w.goTurnLabel; }
    static QLabel *detail(MainWindow &w) { return w.goDetailLabel; }
    static QPushButton *pass(MainWindow &w) { return w.goPassButton; }
    static QPushButton *done(MainWindow &w) { return w.goDoneButton; }
    static QPushButton *resume(MainWindow &w) { return w.goResumeButton; }
};

// Connect Four has no detail line.
struct MainWindowTestAccess::ConnectFour : MainWindowTestAccess
{
    static Melvara::ConnectFour::ConnectFourGame &game(MainWindow &w) { return w.connectFourGame; }
    static Melvara::ConnectFour::ConnectFourAI &ai(MainWindow &w) { return w.connectFourAI; }
    static Melvara::ConnectFour::ConnectFourWidget *view(MainWindow &w) { return w.connectFourView; }
    static QLabel *turn(MainWindow &w) { return w.connectFourTurnLabel; }
};

struct MainWindowTestAccess::Reversi : MainWindowTestAccess
{
    static Melvara::Reversi::ReversiGame &game(MainWindow &w) { return w.reversiGame; }
    static Melvara::Reversi::ReversiAI &ai(MainWindow &w) { return w.reversiAI; }
    static Melvara::Reversi::ReversiWidget *view(MainWindow &w) { return w.reversiView; }
    static QLabel *turn(MainWindow &w) { return w.reversiTurnLabel; }
    static QLabel *detail(MainWindow &w) { return w.reversiDetailLabel; }
};

struct MainWindowTestAccess::Quoridor : MainWindowTestAccess
{
    static Melvara::Quoridor::QuoridorGame &game(MainWindow &w) { return w.quoridorGame; }
    static Melvara::Quoridor::QuoridorAI &ai(MainWindow &w) { return w.quoridorAI; }
    static Melvara::Quoridor::QuoridorWidget *view(MainWindow &w) { return w.quoridorView; }
    static QLabel *turn(MainWindow &w) { return w.quoridorTurnLabel; }
    static QLabel *detail(MainWindow &w) { return w.quoridorDetailLabel; }
    static QPushButton *modeButton(MainWindow &w) { return w.quoridorModeButton; }
};

struct MainWindowTestAccess::Morris : MainWindowTestAccess
{
    static Melvara::Morris::MorrisGame &game(MainWindow &w) { return w.morrisGame; }
    static Melvara::Morris::MorrisAI &ai(MainWindow &w) { return w.morrisAI; }
    static Melvara::Morris::MorrisWidget *view(MainWindow &w) { return w.morrisView; }
    static QLabel *turn(MainWindow &w) { return w.morrisTurnLabel; }
    static QLabel *detail(MainWindow &w) { return w.morrisDetailLabel; }
};

struct MainWindowTestAccess::DotsAndBoxes : MainWindowTestAccess
{
    static Melvara::DotsAndBoxes::DotsAndBoxesGame &game(MainWindow &w) { return w.dotsAndBoxesGame; }
    static Melvara::DotsAndBoxes::DotsAndBoxesAI &ai(MainWindow &w) { return w.dotsAndBoxesAI; }
    static Melvara::DotsAndBoxes::DotsAndBoxesWidget *view(MainWindow &w) { return w.dotsAndBoxesView; }
    static QLabel *turn(MainWindow &w) { return w.dotsAndBoxesTurnLabel; }
    static QLabel *detail(MainWindow &w) { return w.dotsAndBoxesDetailLabel; }
    static QCheckBox *extraTurn(MainWindow &w) { return w.dotsAndBoxesExtraTurn; }
};

} // namespace Melvara
