#pragma once

#include <QMainWindow>

#include <array>
#include <memory>

#include "app/computerturn.h"
#include "app/gameflows.h"
#include "app/languagemanager.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace Melvara {

class GameSelectionWidget;
class MoveList;
class ResultBar;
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

// Delay before the computer answers, so the person sees their own move land.
constexpr int ComputerMoveDelayMs = 400;

class MainWindow : public QMainWindow, private FlowHost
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
    // Opens a game record into its game's page, in the mode and level set;
    // empty when done, otherwise why not (and every game is as it was).
    QString openRecord(const QString &path);
    // The same, with a message for the person when it fails.
    void openRecordAndReport(const QString &path);
    // Saves the game on the current page; empty when done, otherwise why not.
    QString saveRecord(const QString &path);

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
    void onDotsAndBoxesRuleToggled(bool extraTurn);
    void onNewGame();
    // A new game with the person on the other side against the computer.
    void onSwapSides();
    void onUndo();
    void onHint();
    void onShowRules();
    void onShowAbout();
    void onModeChanged();
    void onDifficultyChanged();
    void onToggleTheme();
    void onOpenRecord();
    void onSaveRecord();
    // Plays again the moves undo took back, up to the person's next turn.
    void onRedo();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void retranslateUi();
    // The boards' tool tips and the Quoridor mode button's, in the current language.
    void setBoardTips();

    // What the window does for every game (FlowHost).
    int computerSide(int page) const override;
    int personSide(int page) const override;
    void updateGameDisplay() override;
    void moved(GameFlow &flow, const QString &said) override;
    Search::Limits masterLimits(int millis) override;
    void describeBoard(int page) override;
    void controlsChanged() override;

    // The game on `page`, or none on the home page.
    GameFlow *flow(int page) const;
    template <class FlowT>
    FlowT &flowOf(int page) const
    {
        return static_cast<FlowT &>(*flow(page));
    }
    void buildFlows();

    // The result strip of the game on `page`.
    ResultBar *resultBar(int page) const;
    void startGame(int page);
    void setGameControlsVisible(bool visible);
    // One height for every banner, the tallest any of them needs, so the
    // page does not jump from game to game or between Quoridor's modes.
    void fitBanners();
    // The level means nothing to two players: the box is greyed out then,
    // keeping its value for the next game against the computer.
    void syncDifficultyBox();
    // Whether a change that restarts the game may go ahead: asked when a
    // game is under way.
    bool mayRestart(const char *titleKey, const char *questionKey);
    void buildToolBar();
    void buildShortcuts();
    void buildPages();
    QWidget *buildGamePage(QWidget *view, QLabel **turnLabel, QLabel **detailLabel,
                           const char *detailSheet, QWidget *extraButton);
    bool isComputerTurn() const;
    // The move list of the current page, its undone moves kept until
    // another move is played; and the review of a past position.
    void syncMoves();
    void showReview(int moves);
    void endReview();
    bool reviewing() const { return reviewMoves >= 0; }
    void setMoveListsFolded(bool folded);
    // The game as a record, with its tags.
    Records::Record currentRecord() const;
    // Starts the computer's reply when it is to move; the one place that does.
    void scheduleComputerMove();
    // A reply that played nothing: the level's own player answers instead,
    // and if even that fails the banner says so.
    void computerFoundNoMove(int page, bool master);
    bool dropAnswer();
    // Drops a pending reply and a pending hint: the position they were for is gone.
    void cancelComputer();
    // Puts the thinking sign into the banner while a reply is searched.
    void showThinking();
    QLabel *turnLabel(int page) const;
    // Where the game on a page stood when a reply or hint was asked for: the
    // answer is played only while it still stands there.
    struct PositionGuard
    {
        const MainWindow *window;
        int page;
        quint64 serial;
        int history;
        bool allows() const;
    };
    PositionGuard guarded(int page) const;
    void applyTheme();
    // The board view of a game page, or none on the home page.
    QWidget *boardView(int page) const;
    void finishBoardAnimations();

    int currentGame = HomePage;
    // Per page: the mode its game was started in (-1: never started).
    int gameMode[DotsAndBoxesPage + 1] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int gameDifficulty[DotsAndBoxesPage + 1] = {};
    // Per page: the computer found no move at all; the banner says so.
    bool computerStuck[DotsAndBoxesPage + 1] = {};
    // The turn label's own text, to which the thinking sign is added.
    QString thinkingBase;
    quint64 masterSeed = 1;
    // Tests set a node budget: Master then answers the same on every machine.
    std::uint64_t masterNodes = 0;
    // Tests of a single game's flow turn the question off: a mode change then
    // starts the new game at once, as it does with nothing under way.
    bool confirmModeChange = true;
    // Tests drop this many of the computer's answers, as an engine fault would.
    int droppedAnswers = 0;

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

    // The seven status banners and result strips, in page order.
    QList<QWidget *> banners;
    QList<ResultBar *> resultBars;

    QPushButton *goPassButton = nullptr;
    QPushButton *goDoneButton = nullptr;
    QPushButton *goResumeButton = nullptr;
    QPushButton *quoridorModeButton = nullptr;
    QCheckBox *dotsAndBoxesExtraTurn = nullptr;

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

    QList<MoveList *> moveLists;
    // Per page: the moves played, then those undone and not yet replaced.
    std::vector<Records::PlayedMove> listedMoves[DotsAndBoxesPage + 1];
    // The moves of the position under review on the current page, or -1.
    int reviewMoves = -1;
    // The lists fold by the window's width until the person chooses.
    bool moveListsChosen = false;
    bool moveListsFolded = false;
    QPushButton *recordButton = nullptr;
    QAction *openRecordAction = nullptr;
    QAction *saveRecordAction = nullptr;

    // The seven games, in page order, each over the members above.
    std::array<std::unique_ptr<GameFlow>, DotsAndBoxesPage> flows;

    // The one worker thread of every search; declared after the Master
    // engines, so it ends (and with it any search) before they go.
    SearchWorker searchThread;
    ComputerTurn *computerTurn = nullptr;
    ComputerTurn *hintTurn = nullptr;
    QTimer *thinkingTimer = nullptr;
    int thinkingFrame = 0;

    friend class MainWindowTestAccess;
};

} // namespace Melvara
