#pragma once

#include <QMainWindow>

#include "app/languagemanager.h"
#include "checkers/checkersai.h"
#include "checkers/checkersgame.h"
#include "checkers/checkerswidget.h"
#include "connectfour/connectfourai.h"
#include "connectfour/connectfourgame.h"
#include "connectfour/connectfourwidget.h"
#include "dotsandboxes/dotsandboxesai.h"
#include "dotsandboxes/dotsandboxesgame.h"
#include "dotsandboxes/dotsandboxeswidget.h"
#include "go/goai.h"
#include "go/goboardwidget.h"
#include "go/gogame.h"
#include "morris/morrisai.h"
#include "morris/morrisgame.h"
#include "morris/morriswidget.h"
#include "quoridor/quoridorai.h"
#include "quoridor/quoridorgame.h"
#include "quoridor/quoridorwidget.h"
#include "reversi/reversiai.h"
#include "reversi/reversigame.h"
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

enum GameMode { TwoPlayers = 0, VsComputer = 1 };
enum Difficulty { Easy = 0, Medium = 1, Expert = 2 };

// Delay before the computer answers, so the person sees their own move land.
constexpr int ComputerMoveDelayMs = 400;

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
    void onCheckersAIMove();
    void onGoPointClicked(Melvara::Go::Point p);
    void onGoAIMove();
    void onGoPassTurn();
    void onConnectFourColumnSelected(int col);
    void onConnectFourAIMove();
    void onReversiCellClicked(int r, int c);
    void onReversiAIMove();
    void onQuoridorPawnMove(Melvara::Quoridor::Position dest);
    void onQuoridorWall(Melvara::Quoridor::Wall wall);
    void onQuoridorAIMove();
    void onQuoridorToggleMode();
    void onMorrisPointClicked(int pt);
    void onMorrisMove(int from, int to);
    void onMorrisCapture(int pt);
    void onMorrisAIMove();
    void onDotsAndBoxesEdge(Melvara::DotsAndBoxes::Edge edge);
    void onDotsAndBoxesAIMove();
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
    // "%1: %2 %3 | %4 %5" with the translated keys and the two numbers.
    static QString detailText(const char *titleKey, const char *firstKey, int first,
                              const char *secondKey, int second);
    void showGameOver(const char *titleKey, const QString &text);
    void startGame(int page);
    void setGameControlsVisible(bool visible);
    void buildToolBar();
    void buildShortcuts();
    void buildPages();
    QWidget *buildGamePage(QWidget *view, QLabel **turnLabel, QLabel **detailLabel,
                           const char *detailSheet, QPushButton *extraButton);
    bool isComputerTurn() const;
    void scheduleComputerMove();
    void applyTheme();
    // The board view of a game page, or none on the home page.
    QWidget *boardView(int page) const;
    // Sets the view's accessible name and description from the page's banner.
    void describeBoard(int page);
    void finishBoardAnimations();

    // Per-game steps, each game's in its own file (src/app/<game>flow.cpp).
    struct GameSteps {
        void (MainWindow::*newGame)(int mode, int difficulty);
        void (MainWindow::*undo)();
        void (MainWindow::*refresh)();
        bool (MainWindow::*computerTurn)() const;
        void (MainWindow::*setDifficulty)(int difficulty);
        void (MainWindow::*computerMove)();
        // Marks the move the computer would play for the person.
        void (MainWindow::*hint)();
    };
    // The steps of the game on `page`, or none on the home page.
    static const GameSteps *stepsFor(int page);

    void checkersNewGame(int mode, int difficulty);
    void checkersUndo();
    void checkersRefresh();
    bool checkersComputerTurn() const;
    void checkersSetDifficulty(int difficulty);
    void checkersHint();

    void goNewGame(int mode, int difficulty);
    void goUndo();
    void goRefresh();
    bool goComputerTurn() const;
    void goSetDifficulty(int difficulty);
    void goHint();

    void connectFourNewGame(int mode, int difficulty);
    void connectFourUndo();
    void connectFourRefresh();
    bool connectFourComputerTurn() const;
    void connectFourSetDifficulty(int difficulty);
    void connectFourHint();

    void reversiNewGame(int mode, int difficulty);
    void reversiUndo();
    void reversiRefresh();
    bool reversiComputerTurn() const;
    void reversiSetDifficulty(int difficulty);
    void reversiHint();

    void quoridorNewGame(int mode, int difficulty);
    void quoridorUndo();
    void quoridorRefresh();
    bool quoridorComputerTurn() const;
    void quoridorSetDifficulty(int difficulty);
    void quoridorHint();

    void morrisNewGame(int mode, int difficulty);
    void morrisUndo();
    void morrisRefresh();
    bool morrisComputerTurn() const;
    void morrisSetDifficulty(int difficulty);
    void morrisHint();

    void dotsAndBoxesNewGame(int mode, int difficulty);
    void dotsAndBoxesUndo();
    void dotsAndBoxesRefresh();
    bool dotsAndBoxesComputerTurn() const;
    void dotsAndBoxesSetDifficulty(int difficulty);
    void dotsAndBoxesHint();

    int currentGame = HomePage;

    Checkers::CheckersGame checkersGame;
    Checkers::CheckersAI checkersAI;
    // Answers Ctrl+H; apart from checkersAI so hints leave its choices alone.
    Checkers::CheckersAI checkersHintAI;
    Go::GoGame goGame{9};
    Go::GoAI goAI;
    // Answers Ctrl+H; its own generator, so the computer's choices never change.
    Go::GoAI goHintAI;
    ConnectFour::ConnectFourGame connectFourGame;
    ConnectFour::ConnectFourAI connectFourAI;
    // Answers Ctrl+H at Expert, which draws no random numbers.
    ConnectFour::ConnectFourAI connectFourHintAI;
    Reversi::ReversiGame reversiGame;
    Reversi::ReversiAI reversiAI;
    // Answers Ctrl+H, always at Expert.
    Reversi::ReversiAI reversiHintAI;
    Quoridor::QuoridorGame quoridorGame;
    Quoridor::QuoridorAI quoridorAI;
    // Hints sample walls from their own generator: asking never changes what
    // quoridorAI will play.
    Quoridor::QuoridorAI quoridorHintAI = Quoridor::QuoridorAI::withOwnGenerator(42);
    Morris::MorrisGame morrisGame;
    Morris::MorrisAI morrisAI;
    // Answers Ctrl+H with generators of its own (taken on its first hint),
    // so hints leave the computer's sequences as they were.
    Morris::MorrisAI morrisHintAI;
    DotsAndBoxes::DotsAndBoxesGame dotsAndBoxesGame;
    DotsAndBoxes::DotsAndBoxesAI dotsAndBoxesAI;
    // Answers Ctrl+H with generators of its own, so hints leave the
    // computer's choices as they were.
    DotsAndBoxes::DotsAndBoxesAI dotsAndBoxesHintAI;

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

    friend class MainWindowTestAccess;
};

} // namespace Melvara
