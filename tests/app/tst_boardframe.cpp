/*
 * Opens real main windows and checks how each game's board view fills the room it is given, what
 * the keyboard shortcuts do on a game page, and what a screen reader is told. The sizing rule is
 * tested on its own first, with rows of sizes passed to BoardFrame::viewRect, and then through a
 * window at two sizes. Those window tests start the games in page order through startGame and
 * fetch the view from MainWindowTestAccess. The language is shared by the whole program, so init
 * puts it back to French before each test.
 */
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include "app/boardframe.h"
#include "app/languagemanager.h"
#include "mainwindowaccess.h"

using namespace Melvara;
using A = MainWindowTestAccess;

namespace {

constexpr int FirstGame = CheckersPage;
constexpr int LastGame = DotsAndBoxesPage;

void startGame(MainWindow &w, int page)
{
    // Indexed by page minus FirstGame, so the names must stay in the order of the page values,
    // with no gap between FirstGame and LastGame.
    static const char *const starts[] = {"startCheckers", "startGo",       "startConnectFour",
                                         "startReversi",  "startQuoridor", "startMorris",
                                         "startDotsAndBoxes"};
    // The call goes by name at run time: a renamed or non-invokable method fails here, not at
    // compile time. A failure leaves this helper only, and the caller's loop goes on.
    QVERIFY(QMetaObject::invokeMethod(&w, starts[page - FirstGame]));
}

void showAt(MainWindow &w, const QSize &size)
{
    w.resize(size);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCoreApplication::processEvents();
}

} // namespace

class TestBoardFrame : public QObject
{
    Q_OBJECT

private slots:
    void init() { LanguageManager::instance()->setLanguage(French); }

    void viewRectFollowsTheRoom_data()
    {
        QTest::addColumn<QSize>("room");
        QTest::addColumn<QSize>("preferred");
        QTest::addColumn<QRect>("expected");
        // Up to 1.45 times the preferred size the view keeps it, centred.
        QTest::newRow("default room") << QSize(1030, 620) << QSize(520, 520)
                                      << QRect(255, 50, 520, 520);
        // A smaller room bounds each side, as a centred view was bounded.
        QTest::newRow("small room") << QSize(830, 500) << QSize(520, 520)
                                    << QRect(155, 0, 520, 500);
        // Past the resting fit it grows faster than the room, proportions kept.
        QTest::newRow("growing") << QSize(1880, 910) << QSize(520, 520)
                                 << QRect(524, 39, 832, 832);
        // The height binds: 900 / 480 is 1.875, against 1880 / 560, about 3.36. The view takes
        // 1.85 times its preferred size, 1036 by 888, which leaves 422 on either side and 6 above
        // and below.
        QTest::newRow("wide board") << QSize(1880, 900) << QSize(560, 480)
                                    << QRect(422, 6, 1036, 888);
        // From 1.9 times on it fills the room.
        QTest::newRow("filling") << QSize(2540, 1300) << QSize(520, 520)
                                 << QRect(620, 0, 1300, 1300);
        QTest::newRow("empty preferred") << QSize(300, 200) << QSize(0, 0)
                                         << QRect(150, 100, 0, 0);
    }

    void viewRectFollowsTheRoom()
    {
        QFETCH(QSize, room);
        QFETCH(QSize, preferred);
        QFETCH(QRect, expected);
        const QRect rect = BoardFrame::viewRect(room, preferred);
        QCOMPARE(rect, expected);
        // An empty rectangle is not contained in any other by Qt's rule, so the row with no
        // preferred size needs the second condition.
        QVERIFY(QRect(QPoint(0, 0), room).contains(rect) || rect.isEmpty());
    }

    void defaultWindowKeepsEveryBoardAtItsPreferredSize()
    {
        MainWindow w;
        showAt(w, QSize(1050, 750));
        for (int page = FirstGame; page <= LastGame; ++page) {
            startGame(w, page);
            QCoreApplication::processEvents();
            QWidget *view = A::boardView(w, page);
            QCOMPARE(view->size(), view->sizeHint());
        }
    }

    void largeWindowGivesTheBoardsMostOfTheirRoom()
    {
        MainWindow w;
        showAt(w, QSize(1900, 1040));
        for (int page = FirstGame; page <= LastGame; ++page) {
            startGame(w, page);
            QCoreApplication::processEvents();
            QWidget *view = A::boardView(w, page);
            const QSize room = view->parentWidget()->size();
            // The larger of the two shares counts, because a board that keeps its proportions can
            // fill its room in one direction and fall well short in the other.
            const double share = std::max(double(view->height()) / room.height(),
                                          double(view->width()) / room.width());
            QVERIFY2(share >= 0.85, qPrintable(QStringLiteral("page %1: %2").arg(page).arg(share)));
            QVERIFY(QRect(QPoint(0, 0), room).contains(view->geometry()));
        }
    }

    void shortcutsActOnTheGamePage()
    {
        MainWindow w;
        showAt(w, QSize(1050, 750));
        w.activateWindow();
        // Shortcuts are matched against the active window, so the keys below would go nowhere
        // before it is active.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.startConnectFour();
        auto &game = A::ConnectFour::game(w);

        QVERIFY(game.makeMove(3));
        A::refresh(w);
        QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(game.board().pieceCount, 0);

        QVERIFY(game.makeMove(2));
        A::refresh(w);
        QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(game.historySize(), 0);

        QTest::keyClick(&w, Qt::Key_Home, Qt::AltModifier);
        QCOMPARE(A::currentGame(w), int(HomePage));

        // F1 opens the rules, modally; close it from inside its loop.
        bool sawRules = false;
        QTimer::singleShot(50, this, [&] {
            // If nothing modal is open when the timer fires, sawRules stays false and the check
            // after the key press fails.
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                sawRules = true;
                dialog->reject();
            }
        });
        QTest::keyClick(&w, Qt::Key_F1);
        QVERIFY(sawRules);
    }

    void boardsReadTheirBannerToScreenReaders()
    {
        MainWindow w;
        showAt(w, QSize(1050, 750));
        w.startCheckers();
        QWidget *view = A::boardView(w, CheckersPage);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(view);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), tr_("game_checkers"));
        QVERIFY(iface->text(QAccessible::Description).contains(tr_("white_turn")));

        // The interface fetched before the change is asked again, so its texts must follow the
        // language while the view lives on.
        LanguageManager::instance()->setLanguage(English);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Checkers"));
        QVERIFY(iface->text(QAccessible::Description).contains(tr_("white_turn")));
    }
};

QTEST_MAIN(TestBoardFrame)
#include "tst_boardframe.moc"
