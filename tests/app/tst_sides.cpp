// The person's side against the computer: the banner's words, the end of
// a game with its reason, and the swap of sides.
#include <QTest>

#include "../checkers/checkersfixtures.h"
#include "boardkit/boardkit.h"
#include "mainwindowaccess.h"
#include "resultcatcher.h"

// Lets the finish column carry a std::function through addColumn and QFETCH, which pass values as
// metatypes. The macro has to stand at global scope, ahead of the using directive, so the type is
// spelled with its full namespace.
Q_DECLARE_METATYPE(std::function<void(Melvara::MainWindow &)>)

using namespace Melvara;
using A = MainWindowTestAccess;

namespace {

void startGame(MainWindow &w, int page, int mode, int difficulty = Easy)
{
    A::startFresh(w, page, mode, difficulty);
}

// Moves made so far on the page's game, read from the game itself and not from the window.
// Checkers and Go give the length of their history, the others a ready count; a page not listed is
// taken as Dots and Boxes.
int history(MainWindow &w, int page)
{
    switch (page) {
    case CheckersPage: return int(A::Checkers::game(w).history().size());
    case GoPage: return int(A::Go::game(w).history().size());
    case ConnectFourPage: return A::ConnectFour::game(w).historySize();
    case ReversiPage: return A::Reversi::game(w).historySize();
    case QuoridorPage: return A::Quoridor::game(w).historySize();
    case MorrisPage: return A::Morris::game(w).historySize();
    default: return A::DotsAndBoxes::game(w).historySize();
    }
}

// The two sides' names per language: as a sentence names them, then bare.
struct Names
{
    const char *named[2];
    const char *bare[2];
};

} // namespace

// Each test builds its own MainWindow, so only application-wide settings can leak from one to the
// next. init() and cleanup() put those in a known state around every data row.
class TestSides : public QObject
{
    Q_OBJECT

private slots:
    void init() { BoardKit::setAnimationsEnabled(false); }
    // Runs even after a failed check, so a row that switched to English or Arabic cannot change
    // the words the next test reads.
    void cleanup() { LanguageManager::instance()->setLanguage(French); }

    // Builds 42 rows: seven games, three languages, and either the person or the computer opening.
    void bannerNamesThePersonsSide_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("before"); // at the start of the game
        QTest::addColumn<QString>("after");  // once the computer has opened, or empty

        // These values index the name tables below, so each table must list its rows in this
        // order: fr[Red] is fr[2], "les Rouges" and "Rouge".
        enum Colour { White, Black, Red, Yellow, Blue };
        const Names fr[] = {{{"les Blancs"}, {"Blancs"}}, {{"les Noirs"}, {"Noirs"}},
                            {{"les Rouges"}, {"Rouge"}},  {{"les Jaunes"}, {"Jaune"}},
                            {{"les Bleus"}, {"Bleu"}}};
        const Names en[] = {{{"White"}, {"White"}}, {{"Black"}, {"Black"}}, {{"Red"}, {"Red"}},
                            {{"Yellow"}, {"Yellow"}}, {{"Blue"}, {"Blue"}}};
        const Names ar[] = {{{"الأبيض"}, {"الأبيض"}}, {{"الأسود"}, {"الأسود"}},
                            {{"الأحمر"}, {"الأحمر"}}, {{"الأصفر"}, {"الأصفر"}},
                            {{"الأزرق"}, {"الأزرق"}}};
        // first is the side that opens, whoever plays it; second is the side left to the person
        // when the computer opens.
        const struct {
            const char *name;
            int page;
            Colour first, second;
        } games[] = {
            {"checkers", CheckersPage, White, Black}, {"go", GoPage, Black, White},
            {"connect four", ConnectFourPage, Red, Yellow}, {"reversi", ReversiPage, Black, White},
            {"quoridor", QuoridorPage, Red, Blue},    {"morris", MorrisPage, White, Black},
            {"dots and boxes", DotsAndBoxesPage, Blue, Red},
        };
        const struct {
            const char *name;
            int language;
            const Names *names;
            // The French text has a no-break space before its colon. The banner is compared
            // character by character, so a plain space there would fail.
            const char *yours;
            const char *thinking;
        } languages[] = {
            {"fr", French, fr, "Vous jouez %1\u00a0: à vous", "L'ordinateur (%1) réfléchit…"},
            {"en", English, en, "You play %1: your turn", "The computer (%1) is thinking…"},
            {"ar", Arabic, ar, "أنت تلعب ب%1: دورك", "الحاسوب (%1) يفكّر…"},
        };
        for (const auto &g : games) {
            for (const auto &l : languages) {
                const QString yours = QString::fromUtf8(l.yours);
                const QString thinking = QString::fromUtf8(l.thinking);
                // The person opens, so the banner is final at once and the empty last column tells
                // the test not to wait for a move.
                QTest::addRow("%s person first %s", g.name, l.name)
                    << g.page << int(VsComputer) << l.language
                    << yours.arg(QString::fromUtf8(l.names[g.first].named[0])) << QString();
                // The computer opens, so the bare name goes in the brackets first and the person's
                // sentence follows with the second side. Checkers in French gives "L'ordinateur
                // (Blancs) réfléchit…", then "les Noirs" in the person's sentence.
                QTest::addRow("%s computer first %s", g.name, l.name)
                    << g.page << int(ComputerFirst) << l.language
                    << thinking.arg(QString::fromUtf8(l.names[g.first].bare[0]))
                    << yours.arg(QString::fromUtf8(l.names[g.second].named[0]));
            }
        }
    }

    void bannerNamesThePersonsSide()
    {
        QFETCH(int, page);
        QFETCH(int, mode);
        QFETCH(int, language);
        QFETCH(QString, before);
        QFETCH(QString, after);
        LanguageManager::instance()->setLanguage(Language(language));
        MainWindow w;
        w.show();
        startGame(w, page, mode);
        QLabel *turn = A::turnLabel(w, page);
        // While the computer is to move, a turning sign follows the words.
        QVERIFY2(turn->text().startsWith(before), qPrintable(turn->text()));
        // Together with the prefix check this fixes the whole text when the person opens. When the
        // computer opens it leaves room for exactly two more characters without tying the test to
        // which sign is showing.
        QCOMPARE(turn->text().size(), before.size() + (mode == ComputerFirst ? 2 : 0));
        if (after.isEmpty())
            return;
        // Runs the event loop until the computer's opening is in the history. The banner is then
        // compared without a further wait, so it must already have changed along with the move.
        QTRY_COMPARE(history(w, page), 1);
        QCOMPARE(turn->text(), after);
    }

    // One small position per kind of end, one move from it: the strip says
    // who won and why, and the board stays free of anything over it.
    void endSaysWhy_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("mode");
        QTest::addColumn<std::function<void(MainWindow &)>>("finish");
        QTest::addColumn<QString>("text");

        using Melvara::Checkers::Move;
        // Makes a finish step that sets up eight rows with side 1 to move and plays one move. The
        // rows are copied into a QList because an initializer_list's array is gone by the time the
        // step runs; the string literals themselves live on.
        const auto checkers = [](std::initializer_list<const char *> rows, Move move) {
            return [rows = QList<const char *>(rows), move](MainWindow &w) {
                auto &g = A::Checkers::game(w);
                QVERIFY(g.setPosition(CheckersFixtures::boardFrom({rows[0], rows[1], rows[2], rows[3], rows[4], rows[5],
                                                 rows[6], rows[7]}),
                                      1));
                // The position was set on the game directly, so the window is brought up to date
                // before the view asks for a move.
                A::refresh(w);
                // The move given holds only its two end squares. The matching legal move is sent
                // instead, so whatever else a move records comes from the rules.
                for (const Move &m : Melvara::Checkers::legalMoves(g.board(), 1)) {
                    if (m.from == move.from && m.to == move.to) {
                        A::Checkers::view(w)->moveRequested(m);
                        return;
                    }
                }
                QFAIL("no such move");
            };
        };
        // This step only hands the turn over. Black's man on (6,1) has White on (7,0) and (7,2) in
        // front and on (5,0) and (5,2) behind, and the man on (4,3) blocks a jump back over (5,2).
        // White has no capture either.
        Move step;
        step.from = {5, 6};
        step.to = {4, 7};
        // Goes from (5,0) over Black's only man on (4,1) to (3,2), which leaves Black without
        // pieces.
        Move jump;
        jump.from = {5, 0};
        jump.to = {3, 2};
        QTest::newRow("checkers no pieces")
            << int(CheckersPage) << int(TwoPlayers)
            << std::function<void(MainWindow &)>(checkers(
                   {"........", "........", "........", "........", ".b......", "w.......",
                    "........", "........"},
                   jump))
            << "White wins! — The loser has no pieces left";
        // Black's last man is walled in on the row before its crowning row.
        QTest::newRow("checkers no move")
            << int(CheckersPage) << int(VsComputer)
            << std::function<void(MainWindow &)>(checkers(
                   {"........", "........", "........", "........", "...w....", "w.w...w.",
                    ".b......", "w.w....."},
                   step))
            << "You won! — The loser has no move left";
        QTest::newRow("connect four in a row")
            << int(ConnectFourPage) << int(VsComputer)
            << std::function<void(MainWindow &)>([](MainWindow &w) {
                   auto &g = A::ConnectFour::game(w);
                   // Played on the game itself, so the computer does not answer. Red fills columns
                   // 0, 1 and 2 while Yellow's discs go to 6, 6 and 5, and the person's disc in
                   // column 3 makes the four.
                   for (int c : {0, 6, 1, 6, 2, 5})
                       QVERIFY(g.makeMove(c));
                   A::refresh(w);
                   A::ConnectFour::view(w)->columnSelected(3);
               })
            << "You won! — Four in a row";
        // Black's four corners walled in by White's pieces on the outer square.
        QTest::newRow("morris no move")
            << int(MorrisPage) << int(ComputerFirst)
            << std::function<void(MainWindow &)>([](MainWindow &w) {
                   Morris::MorrisBoard board{};
                   // Side 1 opens, so here it is the computer. Its corners 0, 2, 4 and 6 border
                   // only points 1, 3, 5 and 7, and 7 is the one still empty. The person, side 2,
                   // moves 15 to 7 and shuts the last way out.
                   for (int p : {0, 2, 4, 6})
                       board[std::size_t(p)] = 1;
                   for (int p : {1, 3, 5, 15})
                       board[std::size_t(p)] = 2;
                   QVERIFY(A::Morris::game(w).setPosition(board, 2, 0, 0));
                   A::refresh(w);
                   A::Morris::view(w)->moveRequested(15, 7);
               })
            << "You won! — The loser has no move left";
        QTest::newRow("quoridor far row")
            << int(QuoridorPage) << int(TwoPlayers)
            << std::function<void(MainWindow &)>([](MainWindow &w) {
                   auto &g = A::Quoridor::game(w);
                   // Red walks up column 4, Blue steps aside and back.
                   const Quoridor::Position moves[] = {{7, 4}, {0, 3}, {6, 4}, {0, 4}, {5, 4},
                                                       {0, 3}, {4, 4}, {0, 4}, {3, 4}, {0, 3},
                                                       {2, 4}, {0, 4}, {1, 4}, {0, 5}};
                   // Seven moves each bring Red to (1,4). Blue's last step goes to (0,5), which
                   // leaves (0,4) free for Red's winning move.
                   for (const auto &p : moves)
                       QVERIFY(g.movePawn(p));
                   A::refresh(w);
                   A::Quoridor::view(w)->pawnMoveRequested(Quoridor::Position{0, 4});
               })
            << "Red (player 1) wins! — The far row reached";
        QTest::newRow("go more points")
            << int(GoPage) << int(TwoPlayers)
            << std::function<void(MainWindow &)>([](MainWindow &w) {
                   // One stone on the 81 points leaves 80 as Black's territory. The two passes
                   // start the count and the last click accepts it: 80 less the komi of 5.5 gives
                   // 74.5.
                   A::Go::view(w)->pointClicked(Go::Point{4, 4});
                   A::Go::pass(w)->click();
                   A::Go::pass(w)->click();
                   A::Go::done(w)->click();
               })
            << "Black wins! — Black wins by 74.5 points\n"
               "Black: territory 80 + prisoners 0 = 80\n"
               "White: territory 0 + prisoners 0 + komi 5.5 = 5.5";
    }

    void endSaysWhy()
    {
        QFETCH(int, page);
        QFETCH(int, mode);
        QFETCH(std::function<void(MainWindow &)>, finish);
        QFETCH(QString, text);
        LanguageManager::instance()->setLanguage(English);
        MainWindow w;
        w.show();
        startGame(w, page, mode);
        // The catcher has to exist before the last move, or the result could be announced with
        // nobody listening.
        ResultCatcher catcher;
        finish(w);
        // A failed check inside finish returns only from that lambda, so the test must stop here
        // itself and not wait for a result that will not come.
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE(catcher.seen, 1);
        QCOMPARE(catcher.text, text);
        QCOMPARE(catcher.swapOffered, mode != TwoPlayers);
        QVERIFY(catcher.bar->isVisible());
        // geometry() is relative to a widget's parent, so this comparison relies on the bar and
        // the board's holder sharing one.
        QWidget *board = A::boardView(w, page)->parentWidget();
        QVERIFY(!catcher.bar->geometry().intersects(board->geometry()));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // Playing the side that starts at the top, the person sees the board
    // turned: their pieces at the bottom, and clicks land where they look.
    void boardTurnsToThePerson()
    {
        MainWindow w;
        w.resize(1050, 750);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        startGame(w, CheckersPage, ComputerFirst);
        auto *checkers = A::Checkers::view(w);
        auto &cg = A::Checkers::game(w);
        QVERIFY(checkers->isTurned());
        // The computer's opening must be on the board before the person's legal moves are asked
        // for and clicked.
        QTRY_COMPARE(cg.history().size(), 1);
        // Black's men start on rows 0 to 2, now below the middle.
        QVERIFY(checkers->squareRect(0, 1).center().y() > checkers->height() / 2.0);
        QVERIFY(checkers->squareRect(7, 0).center().y() < checkers->height() / 2.0);
        const Checkers::Move move = Checkers::legalMoves(cg.board(), 2).first();
        // The first click picks the man and the second its target. Both points come from
        // squareRect, so they follow the drawn, turned board.
        QTest::mouseClick(checkers, Qt::LeftButton, {},
                          checkers->squareRect(move.from.row, move.from.col).center().toPoint());
        QTest::mouseClick(checkers, Qt::LeftButton, {},
                          checkers->squareRect(move.to.row, move.to.col).center().toPoint());
        // Checked without waiting: the click itself must play the move, and a computer reply
        // already made would give 3.
        QCOMPARE(cg.history().size(), 2);
        QCOMPARE(cg.board().at(move.to.row, move.to.col).color, 2);
        // The keyboard's Up goes up the screen: towards row 7 on a turned board.
        const Checkers::Square cursor = checkers->cursorSquare();
        QTest::keyClick(checkers, Qt::Key_Up);
        // From row 3 the cursor goes to row 4; on row 7, the top edge of a turned board, it stays
        // where it is.
        QCOMPARE(checkers->cursorSquare().row, std::min(cursor.row + 1, 7));

        startGame(w, QuoridorPage, ComputerFirst);
        auto *quoridor = A::Quoridor::view(w);
        auto &qg = A::Quoridor::game(w);
        QVERIFY(quoridor->isTurned());
        QTRY_COMPARE(qg.historySize(), 1);
        QVERIFY(quoridor->cellRect(0, 4).center().y() > quoridor->height() / 2.0);
        // Cell (1,4) is one step ahead of side 2's pawn, which starts on (0,4). Had the click been
        // read as on an unturned board, it would have landed near the other edge.
        QTest::mouseClick(quoridor, Qt::LeftButton, {}, quoridor->cellRect(1, 4).center().toPoint());
        QCOMPARE(qg.board().pawn(2), (Quoridor::Position{1, 4}));

        // Between two people, the board is as it always was.
        startGame(w, QuoridorPage, TwoPlayers);
        // The same view served the turned game just before, so a new game must also clear the
        // turn.
        QVERIFY(!quoridor->isTurned());
        QVERIFY(quoridor->cellRect(0, 4).center().y() < quoridor->height() / 2.0);
        startGame(w, CheckersPage, VsComputer);
        QVERIFY(!checkers->isTurned());
    }

    // Swap sides: a new game with the person on the other side, the computer
    // then opening; and back again.
    void swapSidesStartsTheOtherSide()
    {
        MainWindow w;
        w.show();
        startGame(w, ConnectFourPage, VsComputer);
        // This reference is read again after the swap and after the new game, so both must restart
        // this same game object.
        auto &g = A::ConnectFour::game(w);
        for (int c : {0, 6, 1, 6, 2, 5})
            QVERIFY(g.makeMove(c));
        A::refresh(w);
        ResultCatcher catcher;
        A::ConnectFour::view(w)->columnSelected(3);
        QTRY_COMPARE(catcher.seen, 1);
        catcher.bar->swapButton()->click();
        QCOMPARE(A::mode(w)->currentIndex(), int(ComputerFirst));
        QVERIFY(!catcher.bar->isVisible());
        // One move by the computer leaves side 2 to play, which is now the person.
        QTRY_COMPARE(g.historySize(), 1);
        QCOMPARE(g.currentPlayer(), 2);
        // click() works on the button although the bar is hidden. The new game keeps the swapped
        // sides, and its history is read as empty before the computer has opened.
        catcher.bar->newGameButton()->click();
        QCOMPARE(A::mode(w)->currentIndex(), int(ComputerFirst));
        QCOMPARE(g.historySize(), 0);
    }
};

QTEST_MAIN(TestSides)
#include "tst_sides.moc"
