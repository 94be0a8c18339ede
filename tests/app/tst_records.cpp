// Game records in the window: the move list, review, redo, and records
// saved and opened again, good and bad.
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>

#include "app/movelist.h"
#include "boardkit/boardkit.h"
#include "mainwindowaccess.h"
#include "recordkit/record.h"

using namespace Melvara;
using A = MainWindowTestAccess;

namespace {

void startGame(MainWindow &w, int page, int mode = TwoPlayers, int difficulty = Easy)
{
    A::startFresh(w, page, mode, difficulty);
}

// `count` moves by the level's own player for whichever side is to move,
// as the computer would make them; fewer if the game ends first.
void playMoves(MainWindow &w, int page, int count)
{
    GameFlow *game = A::flow(w, page);
    for (int i = 0; i < count && !game->isOver(); ++i) {
        const quint64 before = game->serial();
        const ComputerTurn::Play play = game->think(false)(nullptr);
        QVERIFY(play);
        play();
        QVERIFY(game->serial() != before);
    }
}

QStringList texts(const std::vector<Records::PlayedMove> &moves)
{
    QStringList out;
    for (const Records::PlayedMove &m : moves)
        out << QString::number(m.player) + QLatin1Char(':') + QString::fromStdString(m.text);
    return out;
}

QStringList movesOf(MainWindow &w, int page)
{
    return texts(A::flow(w, page)->playedMoves());
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

const int AllPages[] = {CheckersPage, GoPage, ConnectFourPage, ReversiPage,
                        QuoridorPage, MorrisPage, DotsAndBoxesPage};

} // namespace

class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void init() { BoardKit::setAnimationsEnabled(false); }

    // Play, save, open into a new game: the same moves, the same side to
    // move, the same end.
    void savedGameOpensAgain_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("moves");
        for (const int page : AllPages)
            for (const int moves : {0, 9, 400})
                QTest::addRow("page %d, %d moves", page, moves) << page << moves;
    }
    void savedGameOpensAgain()
    {
        QFETCH(int, page);
        QFETCH(int, moves);
        MainWindow w;
        startGame(w, page);
        playMoves(w, page, moves);
        GameFlow *game = A::flow(w, page);
        const QStringList played = movesOf(w, page);
        const int toMove = game->toMove();
        const bool over = game->isOver();
        const int history = game->historySize();

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("game.%1").arg(Records::suffix(game->recordKind())));
        QCOMPARE(w.saveRecord(path), QString());

        // Opened from another page, into a fresh game of its own.
        startGame(w, page == GoPage ? CheckersPage : GoPage);
        QCOMPARE(w.openRecord(path), QString());
        QCOMPARE(A::currentGame(w), page);
        QCOMPARE(movesOf(w, page), played);
        QCOMPARE(game->toMove(), toMove);
        QCOMPARE(game->isOver(), over);
        QCOMPARE(game->historySize(), history);
        // Undo works through the opened moves.
        if (!played.isEmpty() && !over) {
            QVERIFY(A::undo(w)->isEnabled());
            QTest::mouseClick(A::undo(w), Qt::LeftButton);
            QCOMPARE(movesOf(w, page), played.mid(0, played.size() - 1));
        }
    }

    // Go played on after its count, and Morris saved before its mill's
    // capture is chosen: both open again where a whole turn ended.
    void unfinishedTurnsOpenAgain()
    {
        MainWindow w;
        startGame(w, GoPage);
        auto *go = static_cast<GoFlow *>(A::flow(w, GoPage));
        go->pointClicked(Melvara::Go::Point{4, 4});
        go->passTurn();
        go->passTurn();
        QVERIFY(go->isCounting());
        go->countResume();
        go->pointClicked(Melvara::Go::Point{2, 2});
        const QStringList goMoves = movesOf(w, GoPage);
        QCOMPARE(goMoves.size(), 4);
        QTemporaryDir dir;
        const QString goPath = dir.filePath("resumed.sgf");
        QCOMPARE(w.saveRecord(goPath), QString());
        startGame(w, GoPage);
        QCOMPARE(w.openRecord(goPath), QString());
        QCOMPARE(movesOf(w, GoPage), goMoves);
        QVERIFY(!go->isCounting());

        startGame(w, MorrisPage);
        auto *morris = static_cast<MorrisFlow *>(A::flow(w, MorrisPage));
        // White a7, d7; Black b6, d6; White g7 closes the top row's mill.
        for (const int point : {0, 8, 1, 9, 2})
            morris->pointClicked(point);
        QVERIFY(A::Morris::game(w).mustRemove());
        const QString morrisPath = dir.filePath("mill.melvara");
        QCOMPARE(w.saveRecord(morrisPath), QString());
        startGame(w, MorrisPage);
        QCOMPARE(w.openRecord(morrisPath), QString());
        QCOMPARE(movesOf(w, MorrisPage).size(), 4);
        QVERIFY(!A::Morris::game(w).mustRemove());
    }

    // A Dots and Boxes record brings its rule, and the rule's box follows.
    void dotsRuleComesWithTheRecord()
    {
        MainWindow w;
        startGame(w, DotsAndBoxesPage);
        auto *rule = w.findChild<QCheckBox *>();
        rule->setChecked(true);
        QCOMPARE(A::DotsAndBoxes::game(w).rules(), Melvara::DotsAndBoxes::Rules::ExtraTurn);
        playMoves(w, DotsAndBoxesPage, 30);
        const QStringList played = movesOf(w, DotsAndBoxesPage);
        QTemporaryDir dir;
        const QString path = dir.filePath("extra.melvara");
        QCOMPARE(w.saveRecord(path), QString());
        rule->setChecked(false);
        QCOMPARE(A::DotsAndBoxes::game(w).rules(), Melvara::DotsAndBoxes::Rules::NoExtraTurn);
        QCOMPARE(w.openRecord(path), QString());
        QCOMPARE(movesOf(w, DotsAndBoxesPage), played);
        QVERIFY(rule->isChecked());
        QCOMPARE(A::DotsAndBoxes::game(w).rules(), Melvara::DotsAndBoxes::Rules::ExtraTurn);

        const QString odd = writeFile(dir, "odd.melvara",
                                      "[Game \"Dots and Boxes\"]\n[Rules \"misere\"]\n\n1. a1-b1 *\n");
        QVERIFY(w.openRecord(odd).contains("règle"));
        QCOMPARE(movesOf(w, DotsAndBoxesPage), played);
    }

    // Opened against the computer with the computer to move: it moves.
    void computerMovesAfterOpening()
    {
        MainWindow w;
        startGame(w, ReversiPage);
        playMoves(w, ReversiPage, 1);   // Black has moved: White to move
        QTemporaryDir dir;
        const QString path = dir.filePath("r.sgf");
        QCOMPARE(w.saveRecord(path), QString());
        startGame(w, ReversiPage, VsComputer, Easy);
        QCOMPARE(w.openRecord(path), QString());
        QCOMPARE(A::mode(w)->currentIndex(), int(VsComputer));
        QTRY_COMPARE(movesOf(w, ReversiPage).size(), 2);
    }

    // Every bad file is refused with its reason, and the game on the board
    // stays exactly as it was.
    void badFilesLeaveTheGame_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("says");
        QTest::newRow("not a record") << QByteArray("Dear diary, today I won at Go.\n") << "partie enregistrée";
        QTest::newRow("truncated") << QByteArray("(;FF[4]GM[1]SZ[9];B[ee];W[cc") << "incomplète";
        QTest::newRow("illegal at move 3") << QByteArray("(;FF[4]GM[1]SZ[9];B[ee];W[cc];B[ee])")
                                          << "coup 3";
        QTest::newRow("unknown game") << QByteArray("[Game \"Chess\"]\n\n1. e4 e5 *\n") << "jeu";
        QTest::newRow("chess in sgf") << QByteArray("(;FF[4]GM[3];B[aa])") << "jeu";
        QTest::newRow("board size") << QByteArray("(;FF[4]GM[1]SZ[19];B[pd])") << "plateau";
        QRandomGenerator noise(42);
        QByteArray binary(4096, '\0');
        for (char &c : binary)
            c = char(noise.bounded(256));
        QTest::newRow("binary noise") << binary << "texte";
        QTest::newRow("empty") << QByteArray() << "vide";
    }
    void badFilesLeaveTheGame()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, says);
        MainWindow w;
        startGame(w, GoPage);
        playMoves(w, GoPage, 5);
        const QStringList before = movesOf(w, GoPage);
        const quint64 serial = A::flow(w, GoPage)->serial();
        QTemporaryDir dir;
        const QString path = writeFile(dir, "bad.sgf", bytes);
        QVERIFY(!path.isEmpty());
        const QString error = w.openRecord(path);
        QVERIFY2(error.contains(says), qPrintable(error));
        QCOMPARE(movesOf(w, GoPage), before);
        QCOMPARE(A::flow(w, GoPage)->serial(), serial);
        QCOMPARE(A::currentGame(w), int(GoPage));
    }

    // An illegal move in another game's record leaves that game alone too.
    void illegalRecordOfAnotherGame()
    {
        MainWindow w;
        startGame(w, ConnectFourPage);
        playMoves(w, ConnectFourPage, 3);
        const QStringList before = movesOf(w, ConnectFourPage);
        startGame(w, GoPage);
        QTemporaryDir dir;
        // The eighth disc in column 4 has no room.
        const QString path = writeFile(dir, "c4.melvara",
                                       "[Game \"Connect Four\"]\n\n1. 4 4 2. 4 4 3. 4 4 4. 4 *\n");
        const QString error = w.openRecord(path);
        QVERIFY2(error.contains("coup 7"), qPrintable(error));
        QCOMPARE(movesOf(w, ConnectFourPage), before);
        QCOMPARE(A::currentGame(w), int(GoPage));
    }

    // Files no record is read from: huge, missing, a folder, a pipe.
    void filesThatAreNotRead()
    {
        MainWindow w;
        startGame(w, GoPage);
        QTemporaryDir dir;
        const QString huge = dir.filePath("huge.sgf");
        {
            QFile file(huge);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(qint64(100) * 1024 * 1024));
        }
        QVERIFY(w.openRecord(huge).contains("Mo"));
        QVERIFY(w.openRecord(dir.filePath("missing.sgf")).contains("ne peut pas être lu"));
        QVERIFY(w.openRecord(dir.path()).contains("ne peut pas être lu"));
        const QString pipe = dir.filePath("pipe.sgf");
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        // Refused at once: nobody writes into the pipe.
        QVERIFY(w.openRecord(pipe).contains("ne peut pas être lu"));
        QCOMPARE(A::flow(w, GoPage)->historySize(), 0);
    }

    // A click on a listed move shows that position, read only; a click on
    // the board goes back to the game and plays nothing.
    void reviewShowsThePastAndPlaysNothing()
    {
        MainWindow w;
        w.resize(1200, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        startGame(w, ConnectFourPage);
        playMoves(w, ConnectFourPage, 6);
        const QStringList before = movesOf(w, ConnectFourPage);
        auto &board = A::ConnectFour::game(w).board();
        const auto current = board;
        MoveList *list = A::moveList(w, ConnectFourPage);
        QVERIFY(!list->isFolded());
        // Rows: the start, then the six moves.
        QCOMPARE(list->list()->count(), 7);
        QListWidget *rows = list->list();
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                          rows->visualItemRect(rows->item(2)).center());
        QCOMPARE(A::reviewMoves(w), 2);
        QVERIFY(A::ConnectFour::turn(w)->text().contains("2"));
        // The view shows two discs; the game still has six.
        QCOMPARE(movesOf(w, ConnectFourPage), before);
        QWidget *view = A::boardView(w, ConnectFourPage);
        QCOMPARE(view->grab().toImage() == QImage(), false);
        // Keys in the list step through the game.
        rows->setFocus();
        QTest::keyClick(rows, Qt::Key_Left);
        QCOMPARE(A::reviewMoves(w), 1);
        QTest::keyClick(rows, Qt::Key_Home);
        QCOMPARE(A::reviewMoves(w), 0);
        QTest::keyClick(rows, Qt::Key_Right);
        QCOMPARE(A::reviewMoves(w), 1);
        // A click on the board: back to the game, nothing played.
        QTest::mouseClick(view, Qt::LeftButton, {}, view->rect().center());
        QCOMPARE(A::reviewMoves(w), -1);
        QCOMPARE(movesOf(w, ConnectFourPage), before);
        QVERIFY(A::ConnectFour::game(w).board() == current);
        // End in the list is the game itself.
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                          rows->visualItemRect(rows->item(3)).center());
        QCOMPARE(A::reviewMoves(w), 3);
        rows->setFocus();
        QTest::keyClick(rows, Qt::Key_End);
        QCOMPARE(A::reviewMoves(w), -1);
    }

    // Undone moves stay listed, greyed, and come back with redo until
    // another move replaces them.
    void redoBringsBackUndoneMoves()
    {
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        startGame(w, GoPage);
        playMoves(w, GoPage, 4);
        const QStringList four = movesOf(w, GoPage);
        QTest::mouseClick(A::undo(w), Qt::LeftButton);
        QTest::mouseClick(A::undo(w), Qt::LeftButton);
        QCOMPARE(movesOf(w, GoPage), four.mid(0, 2));
        // Start, two moves, two greyed.
        QCOMPARE(A::moveList(w, GoPage)->list()->count(), 5);
        QTest::keyClick(&w, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(movesOf(w, GoPage), four.mid(0, 3));
        QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(movesOf(w, GoPage), four);
        A::redo(w);
        QCOMPARE(movesOf(w, GoPage), four);

        // Another move drops what was undone.
        QTest::mouseClick(A::undo(w), Qt::LeftButton);
        A::flow(w, GoPage)->playText("pass");
        A::refresh(w);
        A::redo(w);
        QCOMPARE(movesOf(w, GoPage).size(), 4);
        QCOMPARE(movesOf(w, GoPage).last(), QStringLiteral("2:pass"));
        QCOMPARE(A::moveList(w, GoPage)->list()->count(), 5);
    }

    // Against the computer redo replays both moves that undo took back.
    void redoAgainstTheComputer()
    {
        MainWindow w;
        startGame(w, ConnectFourPage, VsComputer, Easy);
        A::ConnectFour::view(w)->columnSelected(3);
        QTRY_COMPARE(movesOf(w, ConnectFourPage).size(), 2);
        const QStringList two = movesOf(w, ConnectFourPage);
        QTest::mouseClick(A::undo(w), Qt::LeftButton);
        QCOMPARE(movesOf(w, ConnectFourPage).size(), 0);
        A::redo(w);
        QCOMPARE(movesOf(w, ConnectFourPage), two);
        QVERIFY(!A::replyPending(w));
    }

    // The list folds at the smallest window and opens at the usual one,
    // and neither way takes room from the board.
    void listNeverShrinksTheBoard()
    {
        for (const QSize size : {QSize(850, 640), QSize(1050, 750)}) {
            MainWindow w;
            w.resize(size);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            for (const int page : AllPages) {
                startGame(w, page);
                QApplication::processEvents();
                MoveList *list = A::moveList(w, page);
                QCOMPARE(list->isFolded(), size.width() < 1000);
                QWidget *view = A::boardView(w, page);
                const QSize withList = view->size();
                list->hide();
                QApplication::processEvents();
                QCOMPARE(view->size(), withList);
                list->show();
            }
        }
    }
};

QTEST_MAIN(TestRecords)
#include "tst_records.moc"
