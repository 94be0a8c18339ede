#include "app/mainwindow.h"

#include <cstdio>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/boardframe.h"
#include "app/dialogs.h"
#include "app/gameselectionwidget.h"
#include "app/movelist.h"
#include "app/resultbar.h"
#include "app/theme.h"
#include "app/toolbarfit.h"
#include "boardkit/boardkit.h"

namespace Melvara {

namespace {

QPushButton *toolbarButton(QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName("toolbarBtn");
    // Reached by Tab; a click leaves the focus (and its mark) where it was.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// The banners' own buttons (Go's pass, Quoridor's mode) in the game's
// accent; greyed out when they do nothing, as after the end of a game.
QString bannerButtonStyleSheet(const char *accent)
{
    return QStringLiteral("QPushButton { background-color: #383248; border: 1px solid %1; "
                          "color: #F0EDF6; padding: 6px 14px; font-weight: bold; }"
                          "QPushButton:disabled { background-color: #2A2733; "
                          "border-color: #4A4556; color: #7C7788; }")
        .arg(QLatin1String(accent));
}

QComboBox *toolbarCombo(QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName("toolbarCombo");
    return combo;
}

// Rebuilds a combo box's items in the current language without letting it
// signal, keeping its selection (or taking the default on the first fill).
void refillCombo(QComboBox *combo, std::initializer_list<const char *> keys, int firstIndex)
{
    const int remembered = combo->currentIndex();
    const bool wasBlocked = combo->blockSignals(true);
    combo->clear();
    for (const char *key : keys)
        combo->addItem(tr_(key));
    combo->setCurrentIndex(remembered == -1 ? firstIndex : remembered);
    combo->blockSignals(wasBlocked);
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(tr_("app_title"));
    resize(1050, 750);
    setMinimumSize(850, 640);

    BoardKit::setTranslator(&tr_);
    computerTurn = new ComputerTurn(&searchThread, this);
    hintTurn = new ComputerTurn(&searchThread, this);
    // While the computer works on its reply, the banner says so with a sign
    // that turns.
    thinkingTimer = new QTimer(this);
    thinkingTimer->setInterval(160);
    connect(thinkingTimer, &QTimer::timeout, this, [this] {
        if (!computerTurn->pending()) {
            thinkingTimer->stop();
            return;
        }
        ++thinkingFrame;
        showThinking();
    });
    connect(computerTurn, &ComputerTurn::thinkingChanged, this, [this] { updateGameDisplay(); });
    buildToolBar();
    buildPages();
    buildFlows();
    buildShortcuts();
    retranslateUi();
    connect(LanguageManager::instance(), &LanguageManager::languageChanged, this,
            &MainWindow::onLanguageChanged);
    showHome();
    // The window opens with the focus on the home page itself, which shows no
    // mark: the first Tab stop is the home button, whose focus edge would
    // otherwise greet every start.
    homePage->setFocusPolicy(Qt::ClickFocus);
    homePage->setFocus(Qt::OtherFocusReason);
}

MainWindow::~MainWindow()
{
    // Searches end before the engines they read go; the turns need the
    // worker until then.
    computerTurn->disconnect(this);
    delete computerTurn;
    delete hintTurn;
    searchThread.waitIdle();
}

void MainWindow::buildToolBar()
{
    QToolBar *toolBar = addToolBar("Navigation");
    toolBar->setMovable(false);
    toolBar->setObjectName("mainToolBar");
    // A quiet separator that reads on both themes; the style's own is a bright bar.
    toolBar->setStyleSheet("QToolBar::separator { background-color: rgba(113, 113, 122, 120); "
                           "width: 1px; margin: 7px 2px; }");

    homeButton = toolbarButton(toolBar);
    connect(homeButton, &QPushButton::clicked, this, &MainWindow::showHome);
    toolBar->addWidget(homeButton);

    // Records open from any page; only a game can be saved.
    recordButton = toolbarButton(toolBar);
    auto *recordMenu = new QMenu(recordButton);
    openRecordAction = recordMenu->addAction(QString(), this, &MainWindow::onOpenRecord);
    // The keys are the window's (buildShortcuts); the menu only shows them.
    openRecordAction->setShortcut(QKeySequence::Open);
    openRecordAction->setShortcutContext(Qt::WidgetShortcut);
    saveRecordAction = recordMenu->addAction(QString(), this, &MainWindow::onSaveRecord);
    saveRecordAction->setShortcut(QKeySequence::Save);
    saveRecordAction->setShortcutContext(Qt::WidgetShortcut);
    // Opened by hand rather than setMenu(): the menu's arrow would take
    // width the smallest window has not got.
    connect(recordButton, &QPushButton::clicked, this, [this, recordMenu] {
        const int x = recordButton->isRightToLeft()
            ? recordButton->width() - recordMenu->sizeHint().width()
            : 0;
        recordMenu->popup(recordButton->mapToGlobal(QPoint(x, recordButton->height())));
    });
    toolBar->addWidget(recordButton);
    toolBar->addSeparator();

    newGameButton = toolbarButton(toolBar);
    connect(newGameButton, &QPushButton::clicked, this, &MainWindow::onNewGame);
    newGameAction = toolBar->addWidget(newGameButton);

    undoButton = toolbarButton(toolBar);
    connect(undoButton, &QPushButton::clicked, this, &MainWindow::onUndo);
    undoAction = toolBar->addWidget(undoButton);
    // Belongs to the game controls: without them it would stand beside the first one.
    gameControlsSeparator = toolBar->addSeparator();

    modeCombo = toolbarCombo(toolBar);
    // Both boxes follow their texts' width in every language.
    modeCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(modeCombo, &QComboBox::currentIndexChanged, this, &MainWindow::onModeChanged);
    modeAction = toolBar->addWidget(modeCombo);

    difficultyCombo = toolbarCombo(toolBar);
    difficultyCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(difficultyCombo, &QComboBox::currentIndexChanged, this,
            &MainWindow::onDifficultyChanged);
    difficultyAction = toolBar->addWidget(difficultyCombo);

    auto *spacer = new QWidget(toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolBar->addWidget(spacer);

    languageCombo = toolbarCombo(toolBar);
    // Sized without measuring every item: that would load the emoji and Arabic
    // fonts at start-up, before anyone opens the list.
    languageCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    languageCombo->setMinimumContentsLength(9);
    languageCombo->setStyleSheet(emojiFontStyleSheet(languageCombo));
    languageCombo->addItem(QIcon(), QString::fromUtf8("🇫🇷 Français"), int(French));
    languageCombo->addItem(QIcon(), QString::fromUtf8("🇬🇧 English"), int(English));
    languageCombo->addItem(QIcon(), QString::fromUtf8("🇸🇦 العربية"), int(Arabic));
    connect(languageCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0)
            return;
        LanguageManager::instance()->setLanguage(
            static_cast<Language>(languageCombo->itemData(index).toInt()));
    });
    toolBar->addWidget(languageCombo);

    themeButton = toolbarButton(toolBar);
    connect(themeButton, &QPushButton::clicked, this, &MainWindow::onToggleTheme);
    toolBar->addWidget(themeButton);
    toolBar->addSeparator();

    rulesButton = toolbarButton(toolBar);
    connect(rulesButton, &QPushButton::clicked, this, &MainWindow::onShowRules);
    toolBar->addWidget(rulesButton);

    aboutButton = toolbarButton(toolBar);
    connect(aboutButton, &QPushButton::clicked, this, &MainWindow::onShowAbout);
    toolBar->addWidget(aboutButton);

    // Where the words of every item do not fit the window, the buttons show
    // a sign instead, the least used first; the boxes keep their words.
    for (QPushButton *button :
         {homeButton, recordButton, newGameButton, undoButton, themeButton, rulesButton, aboutButton})
        button->setStyleSheet(emojiFontStyleSheet(button));
    toolBarFitter = new ToolBarFitter(toolBar);
    for (QPushButton *button :
         {themeButton, aboutButton, rulesButton, recordButton, homeButton, undoButton, newGameButton})
        toolBarFitter->addButton(button);
}

QWidget *MainWindow::buildGamePage(QWidget *view, QLabel **turnLabel, QLabel **detailLabel,
                                   const char *detailSheet, QWidget *extraButton)
{
    auto *page = new QWidget(stack);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(6, 6, 6, 6);

    auto *banner = new QWidget(page);
    banner->setObjectName("statusBanner");
    auto *bannerLayout = new QHBoxLayout(banner);
    bannerLayout->setContentsMargins(16, 8, 16, 8);

    *turnLabel = new QLabel(banner);
    (*turnLabel)->setStyleSheet(turnLabelStyleSheet(true));
    bannerLayout->addWidget(*turnLabel);
    bannerLayout->addStretch();
    if (extraButton) {
        extraButton->setParent(banner);
        bannerLayout->addWidget(extraButton);
    }
    if (detailLabel) {
        *detailLabel = new QLabel(banner);
        (*detailLabel)->setStyleSheet(detailSheet);
        bannerLayout->addWidget(*detailLabel);
    }
    pageLayout->addWidget(banner, 0);
    banners << banner;

    // Hidden until the end, then between the banner and the board: it
    // covers none of the final position.
    auto *result = new ResultBar(page);
    connect(result, &ResultBar::newGameRequested, this, &MainWindow::onNewGame);
    connect(result, &ResultBar::swapRequested, this, &MainWindow::onSwapSides);
    pageLayout->addWidget(result, 0);
    resultBars << result;

    // The board and, beside it, the moves (on its left in Arabic).
    auto *play = new QHBoxLayout;
    play->setContentsMargins(0, 0, 0, 0);
    play->addWidget(new BoardFrame(view, page), 1);
    auto *moves = new MoveList(page);
    moves->setFolded(moveListsFolded);
    connect(moves, &MoveList::reviewRequested, this, &MainWindow::showReview);
    connect(moves, &MoveList::foldRequested, this, [this](bool folded) {
        moveListsChosen = true;
        setMoveListsFolded(folded);
    });
    play->addWidget(moves, 0);
    moveLists << moves;
    pageLayout->addLayout(play, 1);
    // A past position under review is read only: a click or a key on the
    // board goes back to the game instead.
    view->installEventFilter(this);
    connect(*turnLabel, &QLabel::linkActivated, this, [this] { endReview(); });
    stack->addWidget(page);
    return page;
}

void MainWindow::buildPages()
{
    auto *central = new QWidget(this);
    auto *centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(8, 8, 8, 8);
    centralLayout->setSpacing(8);
    setCentralWidget(central);

    stack = new QStackedWidget(central);
    centralLayout->addWidget(stack);

    homePage = new GameSelectionWidget(stack);
    connect(homePage, &GameSelectionWidget::checkersSelected, this, &MainWindow::startCheckers);
    connect(homePage, &GameSelectionWidget::goSelected, this, &MainWindow::startGo);
    connect(homePage, &GameSelectionWidget::connectFourSelected, this,
            &MainWindow::startConnectFour);
    connect(homePage, &GameSelectionWidget::reversiSelected, this, &MainWindow::startReversi);
    connect(homePage, &GameSelectionWidget::quoridorSelected, this, &MainWindow::startQuoridor);
    connect(homePage, &GameSelectionWidget::morrisSelected, this, &MainWindow::startMorris);
    connect(homePage, &GameSelectionWidget::dotsAndBoxesSelected, this,
            &MainWindow::startDotsAndBoxes);
    stack->addWidget(homePage);

    checkersView = new Checkers::CheckersWidget;
    checkersPage = buildGamePage(checkersView, &checkersTurnLabel, &checkersDetailLabel,
                                 detailLabelStyleSheet(CheckersPage, true), nullptr);
    connect(checkersView, &Checkers::CheckersWidget::moveRequested, this,
            &MainWindow::onCheckersMoveRequested);

    goView = new Go::GoBoardWidget;
    // Pass while playing; Done and Resume while the players count.
    auto *goButtons = new QWidget;
    auto *goButtonsLayout = new QHBoxLayout(goButtons);
    goButtonsLayout->setContentsMargins(0, 0, 0, 0);
    goPassButton = new QPushButton(goButtons);
    goDoneButton = new QPushButton(goButtons);
    goResumeButton = new QPushButton(goButtons);
    for (QPushButton *button : {goPassButton, goDoneButton, goResumeButton}) {
        button->setStyleSheet(bannerButtonStyleSheet("#E5A93C"));
        goButtonsLayout->addWidget(button);
    }
    goDoneButton->hide();
    goResumeButton->hide();
    connect(goPassButton, &QPushButton::clicked, this, &MainWindow::onGoPassTurn);
    connect(goDoneButton, &QPushButton::clicked, this, [this] { flowOf<GoFlow>(GoPage).countDone(); });
    connect(goResumeButton, &QPushButton::clicked, this,
            [this] { flowOf<GoFlow>(GoPage).countResume(); });
    goPage = buildGamePage(goView, &goTurnLabel, &goDetailLabel,
                           detailLabelStyleSheet(GoPage, true),
                           goButtons);
    connect(goView, &Go::GoBoardWidget::pointClicked, this, &MainWindow::onGoPointClicked);

    connectFourView = new ConnectFour::ConnectFourWidget;
    connectFourPage = buildGamePage(connectFourView, &connectFourTurnLabel, nullptr, nullptr,
                                    nullptr);
    connect(connectFourView, &ConnectFour::ConnectFourWidget::columnSelected, this,
            &MainWindow::onConnectFourColumnSelected);

    reversiView = new Reversi::ReversiWidget;
    reversiPage = buildGamePage(reversiView, &reversiTurnLabel, &reversiDetailLabel,
                                detailLabelStyleSheet(ReversiPage, true), nullptr);
    connect(reversiView, &Reversi::ReversiWidget::cellClicked, this,
            &MainWindow::onReversiCellClicked);

    quoridorView = new Quoridor::QuoridorWidget;
    quoridorModeButton = new QPushButton;
    quoridorModeButton->setStyleSheet(bannerButtonStyleSheet("#E67E22"));
    connect(quoridorModeButton, &QPushButton::clicked, this, &MainWindow::onQuoridorToggleMode);
    quoridorPage = buildGamePage(
        quoridorView, &quoridorTurnLabel, &quoridorDetailLabel,
        detailLabelStyleSheet(QuoridorPage, true),
        quoridorModeButton);
    // In wall mode the detail takes a second line; both end at the banner's edge.
    quoridorDetailLabel->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    connect(quoridorView, &Quoridor::QuoridorWidget::pawnMoveRequested, this,
            &MainWindow::onQuoridorPawnMove);
    connect(quoridorView, &Quoridor::QuoridorWidget::wallPlacementRequested, this,
            &MainWindow::onQuoridorWall);
    // The mode button names the view's other input mode.
    connect(quoridorView, &Quoridor::QuoridorWidget::modeChanged, this,
            [this](Quoridor::UIMode) { retranslateUi(); });

    morrisView = new Morris::MorrisWidget;
    morrisPage = buildGamePage(morrisView, &morrisTurnLabel, &morrisDetailLabel,
                               detailLabelStyleSheet(MorrisPage, true), nullptr);
    connect(morrisView, &Morris::MorrisWidget::pointClicked, this,
            &MainWindow::onMorrisPointClicked);
    connect(morrisView, &Morris::MorrisWidget::moveRequested, this, &MainWindow::onMorrisMove);
    connect(morrisView, &Morris::MorrisWidget::captureRequested, this,
            &MainWindow::onMorrisCapture);

    dotsAndBoxesView = new DotsAndBoxes::DotsAndBoxesWidget;
    // The rule: off by default, as the game has always been played here.
    dotsAndBoxesExtraTurn = new QCheckBox;
    dotsAndBoxesExtraTurn->setStyleSheet(
        QStringLiteral("QCheckBox { background-color: #383248; border: 1px solid #3498DB; "
                       "color: #F0EDF6; padding: 6px 10px; font-weight: bold; }"
                       "QCheckBox::indicator { width: 12px; height: 12px; border: 2px solid #F0EDF6; "
                       "border-radius: 3px; background-color: #1F1F23; }"
                       "QCheckBox::indicator:checked { background-color: #3498DB; }"));
    connect(dotsAndBoxesExtraTurn, &QCheckBox::toggled, this, &MainWindow::onDotsAndBoxesRuleToggled);
    dotsAndBoxesPage = buildGamePage(dotsAndBoxesView, &dotsAndBoxesTurnLabel,
                                     &dotsAndBoxesDetailLabel,
                                     detailLabelStyleSheet(DotsAndBoxesPage, true),
                                     dotsAndBoxesExtraTurn);
    connect(dotsAndBoxesView, &DotsAndBoxes::DotsAndBoxesWidget::edgeClicked, this,
            &MainWindow::onDotsAndBoxesEdge);
}

void MainWindow::buildShortcuts()
{
    // The platform's usual keys; each does what its button does, when it may.
    const auto add = [this](const QKeySequence &keys, auto slot) {
        auto *shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, slot);
    };
    add(QKeySequence::New, [this] {
        if (currentGame != HomePage)
            onNewGame();
    });
    add(QKeySequence::Undo, [this] {
        if (currentGame != HomePage && undoButton->isEnabled())
            onUndo();
    });
    add(QKeySequence(Qt::Key_F1), [this] { onShowRules(); });
    add(QKeySequence(Qt::ALT | Qt::Key_Home), [this] { showHome(); });
    add(QKeySequence(Qt::CTRL | Qt::Key_H), [this] { onHint(); });
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { onRedo(); });
    add(QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { onRedo(); });
    // The menu's own keys work only while it is open.
    add(QKeySequence::Open, [this] { onOpenRecord(); });
    add(QKeySequence::Save, [this] { onSaveRecord(); });
}

void MainWindow::setGameControlsVisible(bool visible)
{
    // Widgets inside a tool bar are shown and hidden through their actions.
    for (QAction *action :
         {newGameAction, undoAction, gameControlsSeparator, modeAction, difficultyAction})
        action->setVisible(visible);
    // Only a game can be saved; a record opens from anywhere.
    saveRecordAction->setEnabled(visible);
}

void MainWindow::showHome()
{
    // A reply or hint belongs to the page it was asked on.
    cancelComputer();
    endReview();
    finishBoardAnimations();
    currentGame = HomePage;
    stack->setCurrentIndex(HomePage);
    setGameControlsVisible(false);
}

void MainWindow::startGame(int page)
{
    endReview();
    finishBoardAnimations();
    // A game chosen from a focused card: its board takes the focus and shows
    // its cursor at once, rather than whatever follows the hidden card in the
    // Tab chain (Go's pass button, which Space or Enter would press).
    QWidget *focus = QApplication::focusWidget();
    const bool fromCard = focus && homePage->isAncestorOf(focus);
    currentGame = page;
    stack->setCurrentIndex(page);
    setGameControlsVisible(true);
    if (gameMode[page] < 0) {
        onNewGame();
    } else {
        // The game goes on where it was left, in its own mode and level.
        for (auto [combo, index] : {std::pair{modeCombo, gameMode[page]},
                                    std::pair{difficultyCombo, gameDifficulty[page]}}) {
            const bool wasBlocked = combo->blockSignals(true);
            combo->setCurrentIndex(index);
            combo->blockSignals(wasBlocked);
        }
        updateGameDisplay();
        scheduleComputerMove();
    }
    syncDifficultyBox();
    if (fromCard)
        boardView(page)->setFocus(Qt::TabFocusReason);
}

void MainWindow::startCheckers() { startGame(CheckersPage); }
void MainWindow::startGo() { startGame(GoPage); }
void MainWindow::startConnectFour() { startGame(ConnectFourPage); }
void MainWindow::startReversi() { startGame(ReversiPage); }
void MainWindow::startQuoridor() { startGame(QuoridorPage); }
void MainWindow::startMorris() { startGame(MorrisPage); }
void MainWindow::startDotsAndBoxes() { startGame(DotsAndBoxesPage); }

void MainWindow::onLanguageChanged(Language)
{
    finishBoardAnimations();
    retranslateUi();
}

void MainWindow::buildFlows()
{
    // One line a game: its flow over the parts the window owns.
    FlowHost &host = *this;
    flows = {
        std::make_unique<CheckersFlow>(host, CheckersPage, CheckersFlow::Parts{checkersGame, checkersAI, checkersMaster, checkersView, checkersTurnLabel, checkersDetailLabel}),
        std::make_unique<GoFlow>(host, GoPage, GoFlow::Parts{goGame, goAI, goMaster, goView, goTurnLabel, goDetailLabel}, GoFlow::Buttons{goPassButton, goDoneButton, goResumeButton}),
        std::make_unique<ConnectFourFlow>(host, ConnectFourPage, ConnectFourFlow::Parts{connectFourGame, connectFourAI, connectFourMaster, connectFourView, connectFourTurnLabel, nullptr}),
        std::make_unique<ReversiFlow>(host, ReversiPage, ReversiFlow::Parts{reversiGame, reversiAI, reversiMaster, reversiView, reversiTurnLabel, reversiDetailLabel}),
        std::make_unique<QuoridorFlow>(host, QuoridorPage, QuoridorFlow::Parts{quoridorGame, quoridorAI, quoridorMaster, quoridorView, quoridorTurnLabel, quoridorDetailLabel}),
        std::make_unique<MorrisFlow>(host, MorrisPage, MorrisFlow::Parts{morrisGame, morrisAI, morrisMaster, morrisView, morrisTurnLabel, morrisDetailLabel}),
        std::make_unique<DotsAndBoxesFlow>(host, DotsAndBoxesPage, DotsAndBoxesFlow::Parts{dotsAndBoxesGame, dotsAndBoxesAI, dotsAndBoxesMaster, dotsAndBoxesView, dotsAndBoxesTurnLabel, dotsAndBoxesDetailLabel}),
    };
}

GameFlow *MainWindow::flow(int page) const
{
    if (page < CheckersPage || page > DotsAndBoxesPage)
        return nullptr;
    return flows[std::size_t(page - CheckersPage)].get();
}

// The board views' requests, each to its game's flow.
void MainWindow::onCheckersMoveRequested(Checkers::Move move) { flowOf<CheckersFlow>(CheckersPage).moveRequested(move); }
void MainWindow::onGoPointClicked(Go::Point p) { flowOf<GoFlow>(GoPage).pointClicked(p); }
void MainWindow::onGoPassTurn() { flowOf<GoFlow>(GoPage).passTurn(); }
void MainWindow::onConnectFourColumnSelected(int col) { flowOf<ConnectFourFlow>(ConnectFourPage).columnSelected(col); }
void MainWindow::onReversiCellClicked(int r, int c) { flowOf<ReversiFlow>(ReversiPage).cellClicked(r, c); }
void MainWindow::onQuoridorPawnMove(Quoridor::Position dest) { flowOf<QuoridorFlow>(QuoridorPage).pawnMove(dest); }
void MainWindow::onQuoridorWall(Quoridor::Wall wall) { flowOf<QuoridorFlow>(QuoridorPage).wall(wall); }
void MainWindow::onMorrisPointClicked(int pt) { flowOf<MorrisFlow>(MorrisPage).pointClicked(pt); }
void MainWindow::onMorrisMove(int from, int to) { flowOf<MorrisFlow>(MorrisPage).move(from, to); }
void MainWindow::onMorrisCapture(int pt) { flowOf<MorrisFlow>(MorrisPage).capture(pt); }
void MainWindow::onDotsAndBoxesEdge(DotsAndBoxes::Edge edge) { flowOf<DotsAndBoxesFlow>(DotsAndBoxesPage).edgeClicked(edge); }

void MainWindow::onQuoridorToggleMode()
{
    quoridorView->setMode(quoridorView->mode() == Quoridor::UIMode::MovePawn
                              ? Quoridor::UIMode::PlaceWall
                              : Quoridor::UIMode::MovePawn);
    retranslateUi();
}

void MainWindow::controlsChanged()
{
    retranslateUi();
}

void MainWindow::onNewGame()
{
    cancelComputer();
    if (GameFlow *game = flow(currentGame)) {
        const int mode = modeCombo->currentIndex();
        const int difficulty = difficultyCombo->currentIndex();
        gameMode[currentGame] = mode;
        gameDifficulty[currentGame] = difficulty;
        computerStuck[currentGame] = false;
        // A new game has no moves to redo.
        listedMoves[currentGame].clear();
        endReview();
        // The players of the three given levels know nothing of Master.
        game->newGame(mode, std::min(difficulty, int(Expert)));
        game->touch();
    }
    updateGameDisplay();
    scheduleComputerMove();
}

void MainWindow::onSwapSides()
{
    const int mode = modeCombo->currentIndex();
    if (mode == TwoPlayers)
        return;
    const bool wasBlocked = modeCombo->blockSignals(true);
    modeCombo->setCurrentIndex(mode == VsComputer ? ComputerFirst : VsComputer);
    modeCombo->blockSignals(wasBlocked);
    onNewGame();
}

void MainWindow::onUndo()
{
    // Also while the computer works on its reply: the reply is dropped and
    // the move it answered taken back, so the person is to move again.
    GameFlow *game = flow(currentGame);
    if (!game)
        return;
    const int count = game->undoCount();
    if (count == 0)
        return;
    cancelComputer();
    endReview();
    game->undo(count);
    game->touch();
    computerStuck[currentGame] = false;
    updateGameDisplay();
    scheduleComputerMove();
}

void MainWindow::onHint()
{
    // Only for a person about to move, in a game still running.
    GameFlow *game = flow(currentGame);
    if (!game || isComputerTurn() || game->isOver())
        return;
    // The hint is for the game, not for a past position.
    endReview();
    const ComputerTurn::Think think = game->hint();
    const int page = currentGame;
    hintTurn->start(
        [think, guard = guarded(page)](const std::atomic<bool> *stop) -> ComputerTurn::Play {
            const ComputerTurn::Play show = think(stop);
            return [guard, show] {
                if (guard.allows() && show)
                    show();
            };
        },
        true, 0);
}

void MainWindow::syncDifficultyBox()
{
    difficultyCombo->setEnabled(modeCombo->currentIndex() != TwoPlayers);
}

void MainWindow::onModeChanged()
{
    syncDifficultyBox();
    const GameFlow *game = flow(currentGame);
    if (!game)
        return;
    if (gameMode[currentGame] != modeCombo->currentIndex()
        && !mayRestart("mode_change_title", "mode_change_question")) {
        const bool wasBlocked = modeCombo->blockSignals(true);
        modeCombo->setCurrentIndex(gameMode[currentGame]);
        modeCombo->blockSignals(wasBlocked);
        syncDifficultyBox();
        return;
    }
    onNewGame();
}

bool MainWindow::mayRestart(const char *titleKey, const char *questionKey)
{
    // A game under way is not thrown away without asking.
    const GameFlow *game = flow(currentGame);
    if (!confirmModeChange || !game || game->historySize() == 0 || game->isOver())
        return true;
    QMessageBox box(QMessageBox::Question, tr_(titleKey), tr_(questionKey),
                    QMessageBox::Yes | QMessageBox::No, this);
    setProgramIcon(box);
    box.button(QMessageBox::Yes)->setText(tr_("mode_change_yes"));
    box.button(QMessageBox::No)->setText(tr_("mode_change_no"));
    box.setDefaultButton(QMessageBox::No);
    box.setAccessibleName(box.windowTitle());
    box.setAccessibleDescription(box.text());
    return box.exec() == QMessageBox::Yes;
}

void MainWindow::onDotsAndBoxesRuleToggled(bool extraTurn)
{
    const auto rules = extraTurn ? DotsAndBoxes::Rules::ExtraTurn : DotsAndBoxes::Rules::NoExtraTurn;
    if (rules == dotsAndBoxesGame.rules())
        return;
    if (!mayRestart("dab_rule_change_title", "dab_rule_change_question")) {
        const bool wasBlocked = dotsAndBoxesExtraTurn->blockSignals(true);
        dotsAndBoxesExtraTurn->setChecked(!extraTurn);
        dotsAndBoxesExtraTurn->blockSignals(wasBlocked);
        return;
    }
    dotsAndBoxesGame.setRules(rules);
    onNewGame();
}

void MainWindow::onDifficultyChanged()
{
    GameFlow *game = flow(currentGame);
    if (!game)
        return;
    // From the computer's next move on: a reply already being worked out
    // starts again at the new level.
    const bool replying = computerTurn->pending();
    cancelComputer();
    const int difficulty = difficultyCombo->currentIndex();
    gameDifficulty[currentGame] = difficulty;
    game->setDifficulty(std::min(difficulty, int(Expert)));
    if (replying)
        scheduleComputerMove();
}

void MainWindow::onShowRules()
{
    RulesDialog dialog(currentGame > HomePage ? currentGame - 1 : 0, this);
    dialog.exec();
}

void MainWindow::onShowAbout()
{
    AboutDialog dialog(this);
    dialog.exec();
}

bool MainWindow::isComputerTurn() const
{
    const GameFlow *game = flow(currentGame);
    return game && game->computerToMove();
}

int MainWindow::computerSide(int page) const
{
    switch (gameMode[page]) {
    case VsComputer: return 2;
    case ComputerFirst: return 1;
    default: return 0;
    }
}

int MainWindow::personSide(int page) const
{
    const int computer = computerSide(page);
    return computer == 0 ? 0 : 3 - computer;
}

MainWindow::PositionGuard MainWindow::guarded(int page) const
{
    const GameFlow *game = flow(page);
    return PositionGuard{this, page, game->serial(), game->historySize()};
}

bool MainWindow::PositionGuard::allows() const
{
    const GameFlow *game = window->flow(page);
    return window->currentGame == page && game->serial() == serial
        && game->historySize() == history;
}

Search::Limits MainWindow::masterLimits(int millis)
{
    // Tests set a node budget: Master then answers the same on every machine.
    return masterNodes ? Search::Limits{0, masterNodes, 1} : Search::Limits{millis, 0, masterSeed++};
}

void MainWindow::moved(GameFlow &game, const QString &said)
{
    // A hint asked for the position before is stale, and would hold up the
    // reply on the one worker.
    hintTurn->cancel();
    // A move brings the board back from a review to the game.
    endReview();
    updateGameDisplay();
    game.shown();
    if (!said.isEmpty())
        BoardKit::announce(game.view(), said);
    if (game.isOver())
        resultBar(game.page())->announce();
    else
        scheduleComputerMove();
}

void MainWindow::scheduleComputerMove()
{
    GameFlow *game = flow(currentGame);
    if (!game || !isComputerTurn() || computerStuck[currentGame])
        return;
    const int page = currentGame;
    const bool master = gameDifficulty[page] == Master;
    const ComputerTurn::Think think = game->think(master);
    const PositionGuard guard = guarded(page);
    // The answer is played only on the position it was worked out for.
    thinkingTimer->start();
    computerTurn->start(
        [this, think, guard, master](const std::atomic<bool> *stop) -> ComputerTurn::Play {
            const ComputerTurn::Play play = think(stop);
            return [this, guard, play, master] {
                if (!guard.allows())
                    return;
                if (play && !dropAnswer())
                    play();
                // An answer that played nothing would leave the game stuck.
                if (guard.allows())
                    computerFoundNoMove(guard.page, master);
            };
        },
        master, ComputerMoveDelayMs);
    showThinking();
}

bool MainWindow::dropAnswer()
{
    if (droppedAnswers == 0)
        return false;
    --droppedAnswers;
    return true;
}

void MainWindow::computerFoundNoMove(int page, bool master)
{
    GameFlow *game = flow(page);
    const quint64 before = game->serial();
    if (master) {
        std::fprintf(stderr, "melvara: Master found no move in %s; the level's player answers\n",
                     game->titleKey());
        // The level's own players answer at once, on this thread.
        const ComputerTurn::Think think = game->think(false);
        if (const ComputerTurn::Play play = think(nullptr); play && !dropAnswer())
            play();
        if (game->serial() != before)
            return;
    }
    std::fprintf(stderr, "melvara: the computer found no move in %s\n", game->titleKey());
    computerStuck[page] = true;
    updateGameDisplay();
}

void MainWindow::cancelComputer()
{
    computerTurn->cancel();
    hintTurn->cancel();
}

QLabel *MainWindow::turnLabel(int page) const
{
    const GameFlow *game = flow(page);
    return game ? game->turnLabel() : nullptr;
}

void MainWindow::showThinking()
{
    // From the person's move to the reply, at every level.
    QLabel *label = turnLabel(currentGame);
    if (!label || !computerTurn->pending() || reviewing())
        return;
    static const char16_t frames[] = {u'◐', u'◓', u'◑', u'◒'};
    label->setText(thinkingBase + QLatin1Char(' ') + QChar(frames[thinkingFrame % 4]));
}

void MainWindow::updateGameDisplay()
{
    GameFlow *game = flow(currentGame);
    if (!game)
        return;
    game->refresh();
    if (computerStuck[currentGame] && isComputerTurn())
        game->turnLabel()->setText(tr_("computer_no_move"));
    ResultBar *result = resultBar(currentGame);
    if (game->isOver()) {
        const QString headline = game->resultText();
        game->turnLabel()->setText(headline);
        result->setResult(tr_(game->titleKey()), headline, game->endReason(),
                          personSide(currentGame) != 0);
    } else {
        result->hide();
    }
    // Undo goes back to the person's previous turn, even after the end or
    // while the computer is working on its reply.
    undoButton->setEnabled(game->undoCount() > 0);
    thinkingBase = game->turnLabel()->text();
    syncMoves();
    showThinking();
    describeBoard(currentGame);
}

QWidget *MainWindow::boardView(int page) const
{
    const GameFlow *game = flow(page);
    return game ? game->view() : nullptr;
}

void MainWindow::describeBoard(int page)
{
    // A screen reader hears the game's name, then the banner's lines.
    const GameFlow *game = flow(page);
    if (!game)
        return;
    QWidget *view = game->view();
    QStringList lines;
    for (QLabel *label : view->parentWidget()->parentWidget()->findChildren<QLabel *>()) {
        // The move list speaks for itself.
        if (qobject_cast<MoveList *>(label->parentWidget()))
            continue;
        // The review's sign is a link: its words without the markup.
        if (!label->text().isEmpty())
            lines << QString(label->text()).remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    }
    view->setAccessibleName(tr_(game->titleKey()));
    view->setAccessibleDescription(lines.join(QStringLiteral(". ")));
}

void MainWindow::finishBoardAnimations()
{
    for (int page = CheckersPage; page <= DotsAndBoxesPage; ++page) {
        if (auto *view = dynamic_cast<BoardKit::BoardView *>(boardView(page)))
            view->finishAnimation();
    }
}

void MainWindow::retranslateUi()
{
    // The platform adds the display name to a title that does not end with
    // it: both name the program once, in the interface language.
    QGuiApplication::setApplicationDisplayName(tr_("app_title"));
    setWindowTitle(tr_("app_title"));
    goPassButton->setText(tr_("pass_turn"));
    goDoneButton->setText(tr_("go_count_done"));
    dotsAndBoxesExtraTurn->setText(tr_("dab_extra_turn"));
    dotsAndBoxesExtraTurn->setToolTip(tr_("dab_extra_turn_tip"));
    goResumeButton->setText(tr_("go_count_resume"));
    // The signs take the buttons' text colour of the theme.
    const QColor ink(darkTheme ? "#F4F4F5" : "#18181B");
    const QColor faded(darkTheme ? "#52525B" : "#A1A1AA");
    const struct {
        QPushButton *button;
        const char *key;
        ToolBarSign sign;
    } buttons[] = {
        {homeButton, "main_menu", ToolBarSign::Home},
        {newGameButton, "new_game", ToolBarSign::NewGame},
        {undoButton, "undo", ToolBarSign::Undo},
        {recordButton, "record_menu", ToolBarSign::Record},
        {rulesButton, "rules", ToolBarSign::Rules},
        {aboutButton, "about", ToolBarSign::About},
    };
    for (const auto &b : buttons) {
        toolBarFitter->setText(b.button, tr_(b.key), toolBarIcon(b.sign, ink, faded));
        b.button->setAccessibleName(tr_(b.key));
    }
    const ToolBarSign themeSign = darkTheme ? ToolBarSign::Sun : ToolBarSign::Moon;
    toolBarFitter->setText(themeButton,
                           darkTheme ? QString::fromUtf8("☀️ ") + tr_("theme_light")
                                     : QString::fromUtf8("🌙 ") + tr_("theme_dark"),
                           toolBarIcon(themeSign, ink, faded));
    // Says what a press does, whatever the button shows.
    themeButton->setAccessibleName(tr_(darkTheme ? "theme_to_light" : "theme_to_dark"));
    modeCombo->setAccessibleName(tr_("mode"));
    difficultyCombo->setAccessibleName(tr_("difficulty"));
    languageCombo->setAccessibleName(tr_("language"));
    quoridorModeButton->setText(quoridorView->mode() == Quoridor::UIMode::PlaceWall
                                    ? tr_("mode_move")
                                    : tr_("mode_wall"));
    for (ResultBar *result : std::as_const(resultBars))
        result->retranslate();
    openRecordAction->setText(tr_("record_open"));
    saveRecordAction->setText(tr_("record_save"));
    for (MoveList *moves : std::as_const(moveLists))
        moves->retranslate();
    refillCombo(modeCombo, {"mode_2p", "mode_ai", "mode_ai_first"}, TwoPlayers);
    refillCombo(difficultyCombo, {"easy", "medium", "hard", "master"}, Medium);
    syncDifficultyBox();
    toolBarFitter->fit();
    setBoardTips();
    fitBanners();
    updateGameDisplay();
}

void MainWindow::fitBanners()
{
    // Quoridor's detail takes two lines in wall mode: room for them is kept
    // in both modes, measured as the label measures its text.
    quoridorDetailLabel->ensurePolished();
    const QMargins margins = quoridorDetailLabel->contentsMargins();
    const int twoLines = quoridorDetailLabel->fontMetrics()
                             .boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft,
                                           flowOf<QuoridorFlow>(QuoridorPage).detailText(true))
                             .height();
    quoridorDetailLabel->setMinimumHeight(twoLines + margins.top() + margins.bottom()
                                          + 2 * quoridorDetailLabel->margin());
    // The labels are measured on a text of the current language rather than
    // on what they hold: a banner not refreshed since the language changed
    // still holds the old words, whose script may be taller or shorter.
    const QString sample = tr_("app_title");
    int content = 0;
    for (QWidget *banner : std::as_const(banners)) {
        for (QWidget *child : banner->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            child->ensurePolished();
            if (auto *label = qobject_cast<QLabel *>(child)) {
                const QMargins m = label->contentsMargins();
                const int line = label->fontMetrics()
                                     .boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, sample)
                                     .height()
                                 + m.top() + m.bottom() + 2 * label->margin();
                content = qMax(content, qMax(line, label->minimumHeight()));
            } else {
                content = qMax(content, child->sizeHint().height());
            }
        }
    }
    const QWidget *first = banners.constFirst();
    const QMargins inner = first->layout()->contentsMargins();
    const QMargins outer = first->contentsMargins();
    const int height = content + inner.top() + inner.bottom() + outer.top() + outer.bottom();
    for (QWidget *banner : std::as_const(banners))
        banner->setFixedHeight(height);
}

void MainWindow::setBoardTips()
{
    // Set on a language switch (and a Quoridor mode change), not on every move.
    checkersView->setToolTip(tr_("checkers_board_tip"));
    goView->setToolTip(tr_("go_board_tip"));
    connectFourView->setToolTip(tr_("c4_board_tip"));
    reversiView->setToolTip(tr_("reversi_board_tip"));
    morrisView->setToolTip(tr_("morris_board_tip"));
    dotsAndBoxesView->setToolTip(tr_("dab_board_tip"));

    quoridorModeButton->setToolTip(tr_("rotate_wall"));
    quoridorModeButton->setStatusTip(tr_("rotate_wall"));
    QString tip = tr_("quoridor_board_tip");
    if (quoridorView->mode() == Quoridor::UIMode::PlaceWall)
        tip += QLatin1Char('\n') + tr_("rotate_wall");
    quoridorView->setToolTip(tip);
}

QString GameFlow::turnText(int player) const
{
    const SideKeys &keys = sides();
    const int index = player == 2 ? 1 : 0;
    const int person = personSide();
    if (person == 0)
        return tr_(keys.turn[index]);
    if (player == person)
        return tr_("you_play_your_turn").arg(tr_(keys.named[index]));
    return tr_("computer_side_thinking").arg(tr_(keys.name[index]));
}

QString GameFlow::resultText() const
{
    const int won = winner();
    if (won == 0)
        return tr_("result_draw");
    if (const int person = personSide())
        return tr_(won == person ? "result_you_won" : "result_you_lost");
    return tr_(sides().won[won == 2 ? 1 : 0]);
}

QString GameFlow::countReason(const char *key, const QString &first, const QString &second) const
{
    const SideKeys &keys = sides();
    return tr_(key).arg(tr_("score_pair").arg(tr_(keys.name[0]), first, tr_(keys.name[1]), second));
}

QString scoreLine(const char *titleKey, const char *firstKey, int first, const char *secondKey,
                  int second)
{
    return scoreLine(titleKey, firstKey, QString::number(first), secondKey, QString::number(second));
}

QString scoreLine(const char *titleKey, const char *firstKey, const QString &first,
                  const char *secondKey, const QString &second)
{
    return tr_("score_line").arg(tr_(titleKey), tr_(firstKey), first, tr_(secondKey), second);
}

ResultBar *MainWindow::resultBar(int page) const
{
    return page > HomePage ? resultBars.at(page - 1) : nullptr;
}

} // namespace Melvara
