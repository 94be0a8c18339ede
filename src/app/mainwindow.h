#pragma once

#include <QMainWindow>

#include "app/computerturn.h"
#include "app/languagemanager.h"
#include "checkers/checkersai.h"
#include "checkers/checkersgame.h"
#include "checkers/checkersmaster.h"
#include "checkers/checkerswidget.h"
#include "connectfour/connectfourai.h"
#include "connectfour/connectfourgame.h"
#include "connectfour/connectfourmaster.h"
#include "connectfour/connectfourwidget.h"
#include "dotsandboxes/dotsandboxesai.h"
#include "dotsandboxes/dotsandboxesgame.h"
#include "dotsandboxes/dotsandboxesmaster.h"
#include "dotsandboxes/dotsandboxeswidget.h"
#include "go/goai.h"
#include "go/goboardwidget.h"
#include "go/gogame.h"
#include "go/gomaster.h"
#include "morris/morrisai.h"
#include "morris/morrisgame.h"
#include "morris/morrismaster.h"
#include "morris/morriswidget.h"
#include "quoridor/quoridorai.h"
#include "quoridor/quoridorgame.h"
#include "quoridor/quoridormaster.h"
#include "quoridor/quoridorwidget.h"
#include "reversi/reversiai.h"
#include "reversi/reversigame.h"
#include "reversi/reversimaster.h"
#include "reversi/reversiwidget.h"

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace Melvara {

class GameSelectionWidget;
class ToolBarFitter;

// Page indices of the stack; also the values of currentGame.
enum GamePage {
    HomePage = 0,
    CheckersPage = 1,
    GoPage = 2,
    ConnectFourPage = 3,
    ReversiPage = 4,
    QuoridorPage = 5,
    MorrisPage = 6,
    DotsAndBoxesPage = 7
};

// Against the computer the person plays first (VsComputer) or second
// (ComputerFirst).
enum GameMode { TwoPlayers = 0, VsComputer = 1, ComputerFirst = 2 };
enum Difficulty { Easy = 0, Medium = 1, Expert = 2, Master = 3 };

// Delay before the computer answers, so the person sees their own move land.
constexpr int ComputerMoveDelayMs = 400;
// Master's thinking time for a reply and for a hint.
constexpr int MasterMoveMs = 1000;
constexpr int MasterHintMs = 500;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

public slots:
    void showHome();
    void startCheckers();
    void startGo();
    void startConnectFour();
    void startReversi();
    void startQuoridor();
    void startMorris();
    void startDotsAndBoxes();
    void onLanguageChanged(Melvara::Language lang);

private slots:
    void onCheckersMoveRequested(Melvara::Checkers::Move move);
    void onGoPointClicked(Melvara::Go::Point p);
    void onGoPassTurn();
    void onConnectFourColumnSelected(int col);
    void onReversiCellClicked(int r, int c);
    void onQuoridorPawnMove(Melvara::Quoridor::Position dest);
    void onQuoridorWall(Melvara::Quoridor::Wall wall);
    void onQuoridorToggleMode();
    void onMorrisPointClicked(int pt);
    void onMorrisMove(int from, int to);
    void onMorrisCapture(int pt);
    void onDotsAndBoxesEdge(Melvara::DotsAndBoxes::Edge edge);
    void onNewGame();
    void onUndo();
    void onHint();
    void onShowRules();
    void onShowAbout();
    void onModeChanged();
    void onDifficultyChanged();
    void onToggleTheme();

private:
    void retranslateUi();
    // The boards' tool tips and the Quoridor mode button's, in the current language.
    void setBoardTips();
    void updateGameDisplay();

    // Shared by the games' flows.
    // The score line with the translated keys and the two numbers.
    static QString detailText(const char *titleKey, const char *firstKey, int first,
                              const char *secondKey, int second);
    void showGameOver(const char *titleKey, const QString &text);
    void startGame(int page);
    void setGameControlsVisible(bool visible);
    // One height for every banner, the tallest any of them needs, so the
    // page does not jump from game to game or between Quoridor's modes.
    void fitBanners();
    // The level means nothing to two players: the box is greyed out then,
    // keeping its value for the next game against the computer.
    void syncDifficultyBox();
    void buildToolBar();
    void buildShortcuts();
    void buildPages();
    QWidget *buildGamePage(QWidget *view, QLabel **turnLabel, QLabel **detailLabel,
                           const char *detailSheet, QPushButton *extraButton);
    bool isComputerTurn() const;
    // Starts the computer's reply when it is to move; the one place that does.
    void scheduleComputerMove();
    // Drops a pending reply and a pending hint: the position they were for is gone.
    void cancelComputer();
    // The side the computer plays in the game on `page` (0: two players),
    // and the person's side against it (0: either, two players).
    int computerSide(int page) const;
    int personSide(int page) const;
    // Puts the thinking sign into the banner while a reply is searched.
    void showThinking();
    QLabel *turnLabel(int page) const;
    // A Master search on the worker for the side to move of `game`; `apply`
    // gets its result back on the interface thread.
    template <class EngineT, class GameT, class ApplyT>
    ComputerTurn::Think searchJob(EngineT &engine, const GameT &game, int millis, ApplyT apply);
    // Where the game on a page stood when a reply or hint was asked for: the
    // answer is played only while it still stands there.
    struct PositionGuard
    {
        const MainWindow *window;
        int page;
        int serial;
        int history;
        bool allows() const;
    };
    PositionGuard guarded(int page) const;
    void applyTheme();
    // The board view of a game page, or none on the home page.
    QWidget *boardView(int page) const;
    // Sets the view's accessible name and description from the page's banner.
    void describeBoard(int page);
    void finishBoardAnimations();

    // Per-game steps, each game's in its own file (src/app/<game>flow.cpp).
    struct GameSteps {
        void (MainWindow::*newGame)(int mode, int difficulty);
        // Takes back this many snapshots and mends the view's marks.
        void (MainWindow::*undo)(int steps);
        // The snapshots one Undo takes back (0: none).
        int (MainWindow::*undoCount)() const;
        void (MainWindow::*refresh)();
        bool (MainWindow::*computerTurn)() const;
        bool (MainWindow::*isOver)() const;
        void (MainWindow::*setDifficulty)(int difficulty);
        // The computer's decision: Master's search, or the level's player.
        ComputerTurn::Think (MainWindow::*think)(bool master);
        // Master's search for the person's move, whose answer gets marked.
        ComputerTurn::Think (MainWindow::*hint)();
        // Changes with every move, undo and new game of that game.
        int (MainWindow::*historySize)() const;
    };
    // The steps of the game on `page`, or none on the home page.
    static const GameSteps *stepsFor(int page);

    void checkersNewGame(int mode, int difficulty);
    void checkersPlayed(const Checkers::Move &move);
    void checkersUndo(int steps);
    int checkersUndoCount() const;
    bool checkersIsOver() const;
    int checkersHistorySize() const;
    ComputerTurn::Think checkersThink(bool master);
    void checkersRefresh();
    bool checkersComputerTurn() const;
    void checkersSetDifficulty(int difficulty);
    ComputerTurn::Think checkersHint();

    void goNewGame(int mode, int difficulty);
    void goPlayed(const QString &said);
    void goUndo(int steps);
    int goUndoCount() const;
    bool goIsOver() const;
    int goHistorySize() const;
    ComputerTurn::Think goThink(bool master);
    void goRefresh();
    bool goComputerTurn() const;
    void goSetDifficulty(int difficulty);
    void goSayRefused(const Go::Point &p, int player);
    ComputerTurn::Think goHint();

    void connectFourNewGame(int mode, int difficulty);
    void connectFourPlayed(int player, int col);
    void connectFourUndo(int steps);
    int connectFourUndoCount() const;
    bool connectFourIsOver() const;
    int connectFourHistorySize() const;
    ComputerTurn::Think connectFourThink(bool master);
    void connectFourRefresh();
    bool connectFourComputerTurn() const;
    void connectFourSetDifficulty(int difficulty);
    ComputerTurn::Think connectFourHint();

    void reversiNewGame(int mode, int difficulty);
    void reversiPlayed();
    void reversiUndo(int steps);
    int reversiUndoCount() const;
    bool reversiIsOver() const;
    int reversiHistorySize() const;
    ComputerTurn::Think reversiThink(bool master);
    void reversiRefresh();
    bool reversiComputerTurn() const;
    void reversiSetDifficulty(int difficulty);
    ComputerTurn::Think reversiHint();

    void quoridorNewGame(int mode, int difficulty);
    void quoridorPlayed();
    void quoridorUndo(int steps);
    int quoridorUndoCount() const;
    bool quoridorIsOver() const;
    int quoridorHistorySize() const;
    ComputerTurn::Think quoridorThink(bool master);
    void quoridorRefresh();
    QString quoridorDetail(bool wallMode) const;
    bool quoridorComputerTurn() const;
    void quoridorSetDifficulty(int difficulty);
    ComputerTurn::Think quoridorHint();

    void morrisNewGame(int mode, int difficulty);
    void morrisPlayTurn(const Morris::MorrisTurn &turn);
    void morrisUndo(int steps);
    int morrisUndoCount() const;
    bool morrisIsOver() const;
    int morrisHistorySize() const;
    ComputerTurn::Think morrisThink(bool master);
    void morrisRefresh();
    bool morrisComputerTurn() const;
    void morrisSetDifficulty(int difficulty);
    ComputerTurn::Think morrisHint();

    void dotsAndBoxesNewGame(int mode, int difficulty);
    void dotsAndBoxesPlayed(int mover, const DotsAndBoxes::Edge &edge);
    void dotsAndBoxesUndo(int steps);
    int dotsAndBoxesUndoCount() const;
    bool dotsAndBoxesIsOver() const;
    int dotsAndBoxesHistorySize() const;
    ComputerTurn::Think dotsAndBoxesThink(bool master);
    void dotsAndBoxesRefresh();
    bool dotsAndBoxesComputerTurn() const;
    void dotsAndBoxesSetDifficulty(int difficulty);
    ComputerTurn::Think dotsAndBoxesHint();

    int currentGame = HomePage;
    // Per page: the mode its game was started in (-1: never started), and a
    // count of its new games, so a step made for an earlier game never acts.
    int gameMode[DotsAndBoxesPage + 1] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int gameSerial[DotsAndBoxesPage + 1] = {};
    int gameDifficulty[DotsAndBoxesPage + 1] = {};
    // The turn label's own text, to which the thinking sign is added.
    QString thinkingBase;
    quint64 masterSeed = 1;
    // Tests set a node budget: Master then answers the same on every machine.
    std::uint64_t masterNodes = 0;
    // Tests of a single game's flow turn the question off: a mode change then
    // starts the new game at once, as it does with nothing under way.
    bool confirmModeChange = true;

    Checkers::CheckersGame checkersGame;
    Checkers::CheckersAI checkersAI;
    // Master: each searches on the worker thread only, for replies and hints.
    Checkers::CheckersMaster checkersMaster;
    Go::GoGame goGame{9};
    Go::GoAI goAI;
    Go::GoMaster goMaster;
    ConnectFour::ConnectFourGame connectFourGame;
    ConnectFour::ConnectFourAI connectFourAI;
    ConnectFour::ConnectFourMaster connectFourMaster;
    Reversi::ReversiGame reversiGame;
    Reversi::ReversiAI reversiAI;
    Reversi::ReversiMaster reversiMaster;
    Quoridor::QuoridorGame quoridorGame;
    Quoridor::QuoridorAI quoridorAI;
    Quoridor::QuoridorMaster quoridorMaster;
    Morris::MorrisGame morrisGame;
    Morris::MorrisAI morrisAI;
    Morris::MorrisMaster morrisMaster;
    DotsAndBoxes::DotsAndBoxesGame dotsAndBoxesGame;
    DotsAndBoxes::DotsAndBoxesAI dotsAndBoxesAI;
    DotsAndBoxes::DotsAndBoxesMaster dotsAndBoxesMaster;

    QStackedWidget *stack = nullptr;
    GameSelectionWidget *homePage = nullptr;

    QWidget *checkersPage = nullptr;
    Checkers::CheckersWidget *checkersView = nullptr;
    QLabel *checkersTurnLabel = nullptr;
    QLabel *checkersDetailLabel = nullptr;

    QWidget *goPage = nullptr;
    Go::GoBoardWidget *goView = nullptr;
    QLabel *goTurnLabel = nullptr;
    QLabel *goDetailLabel = nullptr;

    QWidget *connectFourPage = nullptr;
    ConnectFour::ConnectFourWidget *connectFourView = nullptr;
    QLabel *connectFourTurnLabel = nullptr;

    QWidget *reversiPage = nullptr;
    Reversi::ReversiWidget *reversiView = nullptr;
    QLabel *reversiTurnLabel = nullptr;
    QLabel *reversiDetailLabel = nullptr;

    QWidget *quoridorPage = nullptr;
    Quoridor::QuoridorWidget *quoridorView = nullptr;
    QLabel *quoridorTurnLabel = nullptr;
    QLabel *quoridorDetailLabel = nullptr;

    QWidget *morrisPage = nullptr;
    Morris::MorrisWidget *morrisView = nullptr;
    QLabel *morrisTurnLabel = nullptr;
    QLabel *morrisDetailLabel = nullptr;

    QWidget *dotsAndBoxesPage = nullptr;
    DotsAndBoxes::DotsAndBoxesWidget *dotsAndBoxesView = nullptr;
    QLabel *dotsAndBoxesTurnLabel = nullptr;
    QLabel *dotsAndBoxesDetailLabel = nullptr;

    // The seven status banners, in page order.
    QList<QWidget *> banners;

    QPushButton *goPassButton = nullptr;
    QPushButton *quoridorModeButton = nullptr;

    QPushButton *homeButton = nullptr;
    QPushButton *newGameButton = nullptr;
    QPushButton *undoButton = nullptr;
    QComboBox *modeCombo = nullptr;
    QComboBox *difficultyCombo = nullptr;
    QComboBox *languageCombo = nullptr;
    QPushButton *themeButton = nullptr;
    QPushButton *rulesButton = nullptr;
    QPushButton *aboutButton = nullptr;
    QAction *newGameAction = nullptr;
    QAction *undoAction = nullptr;
    QAction *gameControlsSeparator = nullptr;
    QAction *modeAction = nullptr;
    QAction *difficultyAction = nullptr;
    ToolBarFitter *toolBarFitter = nullptr;

    bool darkTheme = true;

    // The one worker thread of every search; declared after the Master
    // engines, so it ends (and with it any search) before they go.
    SearchWorker searchThread;
    ComputerTurn *computerTurn = nullptr;
    ComputerTurn *hintTurn = nullptr;
    QTimer *thinkingTimer = nullptr;
    int thinkingFrame = 0;

    friend class MainWindowTestAccess;
};

// "Captures: White 3 | Black 1": the score line of the banners and of the
// end-of-game boxes alike, with the translated keys.
QString scoreLine(const char *titleKey, const char *firstKey, const QString &first,
                  const char *secondKey, const QString &second);

// How many snapshots one Undo takes back: to the newest earlier position
// where a turn starts (`startsTurn`) with `side` to move, or with anyone to
// move when `side` is 0. None (0) when the history holds no such position.
template <class History, class StartsTurn>
int undoDepth(const History &history, int side, StartsTurn startsTurn)
{
    for (int i = int(history.size()) - 1; i >= 0; --i) {
        const auto &snapshot = history[i];
        if (startsTurn(snapshot) && (side == 0 || snapshot.currentPlayer == side))
            return int(history.size()) - i;
    }
    return 0;
}

template <class EngineT, class GameT, class ApplyT>
ComputerTurn::Think MainWindow::searchJob(EngineT &engine, const GameT &game, int millis, ApplyT apply)
{
    // The search owns a copy of the position; only the worker touches the
    // engine, one search at a time.
    const Search::Limits limits =
        masterNodes ? Search::Limits{0, masterNodes, 1} : Search::Limits{millis, 0, masterSeed++};
    return [&engine, game, limits, apply](const std::atomic<bool> *stop) -> ComputerTurn::Play {
        const auto result = engine.search(game, limits, stop);
        return [apply, result] { apply(result); };
    };
}

} // namespace Melvara
