#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QTest>

#include <functional>

#include "app/gameselectionwidget.h"
#include "app/languagemanager.h"
#include "boardkit/boardkit.h"
#include "mainwindowaccess.h"

using namespace Melvara;
using A = MainWindowTestAccess;

Q_DECLARE_METATYPE(std::function<int(Melvara::MainWindow &)>)

namespace {

using History = std::function<int(MainWindow &)>;

QWidget *focused()
{
    return QApplication::focusWidget();
}

// Sends `key` where the keyboard focus is, as the platform would, and lets
// the window lay itself out as it would between two key presses.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = focused();
    QVERIFY(target);
    QTest::keyClick(target, Qt::Key(key), modifiers);
    QCoreApplication::processEvents();
}

void pressAll(const QList<int> &keys)
{
    for (int key : keys)
        press(key);
}

// Tabs forward until `widget` has the focus; false when a whole round of the
// window's Tab chain never reaches it.
bool tabTo(QWidget *widget)
{
    for (int i = 0; i < 20 && focused() != widget; ++i)
        press(Qt::Key_Tab);
    return focused() == widget;
}

} // namespace

// A person with no mouse: chooses a game on the home page, plays against the
// computer, takes the moves back, starts again and goes back home, all by
// keys sent where the focus is.
class TestKeyboardPlay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { BoardKit::setAnimationsEnabled(false); }

    void wholeRoundByKeys_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QList<int>>("move");
        QTest::addColumn<History>("history");
        QTest::addColumn<int>("language");

        // Each move starts from the cursor the board puts at its start.
        // Checkers: the first movable man, then the square up and right.
        QTest::newRow("checkers")
            << int(CheckersPage)
            << QList<int>{Qt::Key_Return, Qt::Key_Up, Qt::Key_Right, Qt::Key_Return}
            << History([](MainWindow &w) { return int(A::Checkers::game(w).history().size()); })
            << int(French);
        QTest::newRow("go") << int(GoPage) << QList<int>{Qt::Key_Return}
                            << History([](MainWindow &w) {
                                   return int(A::Go::game(w).history().size());
                               })
                            << int(English);
        QTest::newRow("connect four")
            << int(ConnectFourPage) << QList<int>{Qt::Key_Right, Qt::Key_Return}
            << History([](MainWindow &w) { return A::ConnectFour::game(w).historySize(); })
            << int(Arabic);
        QTest::newRow("reversi")
            << int(ReversiPage) << QList<int>{Qt::Key_Return}
            << History([](MainWindow &w) { return A::Reversi::game(w).historySize(); })
            << int(French);
        // The cursor starts on the pawn's first legal step.
        QTest::newRow("quoridor")
            << int(QuoridorPage) << QList<int>{Qt::Key_Return}
            << History([](MainWindow &w) { return A::Quoridor::game(w).historySize(); })
            << int(English);
        QTest::newRow("morris")
            << int(MorrisPage) << QList<int>{Qt::Key_Right, Qt::Key_Return}
            << History([](MainWindow &w) { return A::Morris::game(w).historySize(); })
            << int(Arabic);
        QTest::newRow("dots and boxes")
            << int(DotsAndBoxesPage) << QList<int>{Qt::Key_Down, Qt::Key_Return}
            << History([](MainWindow &w) { return A::DotsAndBoxes::game(w).historySize(); })
            << int(French);
    }

    void opensWithNoFocusMark()
    {
        MainWindow w;
        w.resize(1050, 750);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *home = w.findChild<GameSelectionWidget *>();
        QCOMPARE(focused(), home);
        // The first Tab goes to the first card.
        press(Qt::Key_Tab);
        QCOMPARE(focused(), home->findChildren<QFrame *>(QStringLiteral("gameCard")).first());
    }

    void wholeRoundByKeys()
    {
        QFETCH(int, page);
        QFETCH(QList<int>, move);
        QFETCH(History, history);
        QFETCH(int, language);
        LanguageManager::instance()->setLanguage(Language(language));
        MainWindow w;
        w.resize(1050, 750);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));

        // Home page: Tab goes from the tool bar through the cards, and
        // rests on nothing else.
        auto *home = w.findChild<GameSelectionWidget *>();
        const QList<QFrame *> cards = home->findChildren<QFrame *>(QStringLiteral("gameCard"));
        const int index = page - CheckersPage;
        for (int i = 0; i < 20 && focused() != cards[index]; ++i) {
            press(Qt::Key_Tab);
            QVERIFY2(cards.contains(focused()) || !home->isAncestorOf(focused()),
                     focused()->metaObject()->className());
        }
        QCOMPARE(focused(), cards[index]);
        press(Qt::Key_Return);
        QCOMPARE(A::currentGame(w), page);

        // The board has the focus at once.
        QWidget *view = A::boardView(w, page);
        QCOMPARE(focused(), view);

        // Enter on a tool bar box neither opens nor changes anything; the
        // arrow chooses the computer as opponent, and a new game starts.
        QComboBox *mode = A::mode(w);
        QVERIFY(tabTo(mode));
        press(Qt::Key_Return);
        QCOMPARE(mode->currentIndex(), int(TwoPlayers));
        QCOMPARE(A::currentGame(w), page);
        press(Qt::Key_Down);
        QCOMPARE(mode->currentIndex(), int(VsComputer));
        QVERIFY(tabTo(view));

        // A move by keys, and the computer's answer.
        pressAll(move);
        QVERIFY2(history(w) >= 1, "the keys played no move");
        QTRY_VERIFY_WITH_TIMEOUT(history(w) >= 2, 10000);
        QCOMPARE(focused(), view);

        // Ctrl+N starts afresh, its cursor back at the start, with nothing
        // of the game before still due to play.
        press(Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(history(w), 0);
        QCOMPARE(mode->currentIndex(), int(VsComputer));
        QCOMPARE(focused(), view);
        QTest::qWait(ComputerMoveDelayMs + 100);
        QCOMPARE(history(w), 0);

        // The same move again; Ctrl+Z takes it back with the computer's
        // answer, and the computer does not answer again.
        pressAll(move);
        QVERIFY(history(w) >= 1);
        QTRY_VERIFY_WITH_TIMEOUT(history(w) >= 2, 10000);
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(history(w), 0);
        QTest::qWait(ComputerMoveDelayMs + 100);
        QCOMPARE(history(w), 0);
        QCOMPARE(focused(), view);

        // Alt+Home: the home page, its focus on the card of the game left;
        // Enter there starts that game again.
        press(Qt::Key_Home, Qt::AltModifier);
        QCOMPARE(A::currentGame(w), int(HomePage));
        QCOMPARE(focused(), cards[index]);
        press(Qt::Key_Return);
        QCOMPARE(A::currentGame(w), page);
        QCOMPARE(focused(), view);
    }
};

QTEST_MAIN(TestKeyboardPlay)
#include "tst_keyboardplay.moc"
