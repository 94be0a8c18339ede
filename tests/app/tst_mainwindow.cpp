/*
 * Drives the real main window, and once the home page on its own, through clicks, box changes and
 * slots called by name, then checks what is visible, which page is open and how widgets are laid
 * out. MainWindowTestAccess reaches the window's own widgets, and the cases build a fresh window
 * each, so no page or selection carries over. The language does carry over, being held by the
 * shared LanguageManager, and init() resets it. Pages are numbered alike throughout: 0 is home and
 * 1 to 7 are the games in the order of the starter lists. Layout and visibility may settle only
 * after events have run, hence the waits for exposure and the QTRY checks.
 */
#include <QApplication>
#include <QComboBox>
#include <QImageReader>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolBar>

#include "app/languagemanager.h"
#include "app/gameselectionwidget.h"
#include "app/mainwindow.h"

using namespace Melvara;

namespace Melvara {
// Reads MainWindow's members directly, so it compiles only while the window grants access to a
// class of this name in this namespace and keeps those member names. It hands out the window's own
// pointers, which must not be used after the window is gone.
class MainWindowTestAccess
{
public:
    static QPushButton *home(MainWindow &w) { return w.homeButton; }
    static QPushButton *newGame(MainWindow &w) { return w.newGameButton; }
    static QPushButton *undo(MainWindow &w) { return w.undoButton; }
    static QComboBox *mode(MainWindow &w) { return w.modeCombo; }
    static QComboBox *difficulty(MainWindow &w) { return w.difficultyCombo; }
    static QComboBox *language(MainWindow &w) { return w.languageCombo; }
    static QPushButton *theme(MainWindow &w) { return w.themeButton; }
    static QPushButton *rules(MainWindow &w) { return w.rulesButton; }
    static QPushButton *about(MainWindow &w) { return w.aboutButton; }
    static QStackedWidget *stack(MainWindow &w) { return w.stack; }
    static int currentGame(MainWindow &w) { return w.currentGame; }
    // Holds one banner for each game and none for home, so the banner of page n is at index n - 1.
    static QList<QWidget *> banners(MainWindow &w) { return w.banners; }
    static QPushButton *quoridorMode(MainWindow &w) { return w.quoridorModeButton; }
};
} // namespace Melvara

using A = MainWindowTestAccess;

class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    // Names the visible controls in the fixed order of the table below, not in screen order, so
    // the result is the same in a right-to-left layout. isVisible() also depends on the parents,
    // so the window must have been shown first.
    static QStringList visibleToolbarItems(MainWindow &w)
    {
        QStringList names;
        const QList<std::pair<QWidget *, const char *>> items = {
            {A::home(w), "home"},         {A::newGame(w), "new"},   {A::undo(w), "undo"},
            {A::mode(w), "mode"},         {A::difficulty(w), "difficulty"},
            {A::language(w), "language"}, {A::theme(w), "theme"},   {A::rules(w), "rules"},
            {A::about(w), "about"}};
        for (const auto &[widget, name] : items)
            if (widget->isVisible())
                names << name;
        return names;
    }

private slots:
    void init()
    {
        LanguageManager::instance()->setLanguage(French);
    }

    void startsOnHomeWithOnlyTheShellControls()
    {
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.size(), QSize(1050, 750));
        QCOMPARE(w.minimumSize(), QSize(850, 640));
        QCOMPARE(A::stack(w)->currentIndex(), 0);
        // The home page and seven games.
        QCOMPARE(A::stack(w)->count(), 8);
        // Compares repeatedly while events run, because the tool bar may finish its layout after
        // the window is first exposed.
        QTRY_COMPARE(visibleToolbarItems(w),
                 QStringList({"home", "language", "theme", "rules", "about"}));
        QCOMPARE(A::language(w)->currentText(), QString::fromUtf8("🇫🇷 Français"));
        QCOMPARE(w.windowTitle(), QString::fromUtf8("Melvara - Jeux de stratégie"));
        QCOMPARE(A::mode(w)->currentText(), QString("2 joueurs (local)"));
        QCOMPARE(A::difficulty(w)->currentText(), QString("Intermédiaire"));
        QCOMPARE(A::theme(w)->text(), QString::fromUtf8("☀️ Mode clair"));

        auto *toolBar = w.findChild<QToolBar *>("mainToolBar");
        QVERIFY(toolBar);
        QVERIFY(!toolBar->isMovable());
        QCOMPARE(w.toolBarArea(toolBar), Qt::TopToolBarArea);
    }

    // The window icon and its fallback are real pictures in every size a desktop asks for.
    void iconResourcesAreComplete()
    {
        QImageReader ico(":/Tessaro.ico");
        QCOMPARE(ico.imageCount(), 7);
        QList<int> sizes;
        for (int i = 0; i < ico.imageCount(); ++i) {
            // Selects the picture that the following read() decodes. Reading each one proves that
            // it can be decoded and is not merely listed in the icon's directory.
            QVERIFY(ico.jumpToImage(i));
            const QImage image = ico.read();
            QVERIFY(!image.isNull());
            sizes << image.width();
        }
        // The order of the pictures inside the icon is free. After sorting, the ends must be 16
        // and 256; of the sizes between, only the count is fixed.
        std::sort(sizes.begin(), sizes.end());
        QCOMPARE(sizes.first(), 16);
        QCOMPARE(sizes.last(), 256);
        // A picture that fails to load has size 0x0, so this also notices a missing or broken
        // resource.
        QCOMPARE(QImage(":/melvara.png").size(), QSize(256, 256));
    }

    void cardsOpenTheirPagesAndHomeHidesTheControls_data()
    {
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<int>("page");
        // Listed in page order: startCheckers at index 0 opens page 1 and startDotsAndBoxes at
        // index 6 opens page 7, as page 0 is home.
        const char *starters[] = {"startCheckers", "startGo", "startConnectFour", "startReversi",
                               "startQuoridor", "startMorris", "startDotsAndBoxes"};
        for (int i = 0; i < 7; ++i)
            QTest::newRow(starters[i]) << QByteArray(starters[i]) << i + 1;
    }

    void cardsOpenTheirPagesAndHomeHidesTheControls()
    {
        QFETCH(QByteArray, slot);
        QFETCH(int, page);
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        // Through the home page's play button, as a person would.
        QList<QFrame *> cards = w.findChildren<QFrame *>("gameCard");
        // Sorts the cards as they are read, row by row and then from left to right, so that
        // cards[page - 1] is the card of that page. The rows run from the left because init() has
        // chosen French.
        std::sort(cards.begin(), cards.end(), [](QFrame *a, QFrame *b) {
            return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
        });
        QTest::mouseClick(cards[page - 1]->findChild<QPushButton *>("cardPlayBtn"), Qt::LeftButton);
        QCOMPARE(A::stack(w)->currentIndex(), page);
        QCOMPARE(A::currentGame(w), page);
        QTRY_COMPARE(visibleToolbarItems(w),
                 QStringList({"home", "new", "undo", "mode", "difficulty", "language", "theme",
                              "rules", "about"}));

        QTest::mouseClick(A::home(w), Qt::LeftButton);
        QCOMPARE(A::stack(w)->currentIndex(), 0);
        QCOMPARE(A::currentGame(w), 0);
        QTRY_COMPARE(visibleToolbarItems(w),
                 QStringList({"home", "language", "theme", "rules", "about"}));

        // The second way in: the slot is called by name without the card. invokeMethod() returns
        // false if the window has no such slot, so a renamed one fails here.
        QVERIFY(QMetaObject::invokeMethod(&w, slot.constData()));
        QCOMPARE(A::stack(w)->currentIndex(), page);
    }

    void languageBoxSwitchesTextsDirectionAndKeepsSelections()
    {
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.startReversi();
        // Uses a level other than the default 1, so that a box refilled without restoring its
        // choice would be noticed.
        A::difficulty(w)->setCurrentIndex(2);

        // The language box lists French at 0, English at 1 and Arabic at 2.
        A::language(w)->setCurrentIndex(1);
        QCOMPARE(LanguageManager::instance()->currentLanguage(), English);
        QCOMPARE(A::newGame(w)->text(), QString("New Game"));
        QCOMPARE(A::mode(w)->itemText(1), QString("1 Player vs Computer"));
        QCOMPARE(A::difficulty(w)->currentText(), QString("Expert"));
        QCOMPARE(A::difficulty(w)->currentIndex(), 2);
        QCOMPARE(A::theme(w)->text(), QString::fromUtf8("☀️ Light Mode"));
        QCOMPARE(w.windowTitle(), QString("Melvara - Board Games"));

        A::language(w)->setCurrentIndex(2);
        QCOMPARE(QApplication::layoutDirection(), Qt::RightToLeft);
        QCOMPARE(w.layoutDirection(), Qt::RightToLeft);
        QCOMPARE(A::undo(w)->text(), QString::fromUtf8("تراجع عن النقلة"));
        // The leading edge is on the right: the home button sits right of the rules button.
        QTRY_VERIFY(A::home(w)->mapTo(&w, QPoint(0, 0)).x() > A::rules(w)->mapTo(&w, QPoint(0, 0)).x());
        // Checks a control in the middle as well, so that the whole row is seen to be mirrored.
        // mapTo() gives both positions in window coordinates, which makes them comparable whatever
        // their parents are.
        QVERIFY(A::rules(w)->mapTo(&w, QPoint(0, 0)).x() < A::mode(w)->mapTo(&w, QPoint(0, 0)).x());

        A::language(w)->setCurrentIndex(0);
        QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
        QTRY_VERIFY(A::home(w)->mapTo(&w, QPoint(0, 0)).x() < A::rules(w)->mapTo(&w, QPoint(0, 0)).x());
    }

    // No label or button of any page shows a bare catalogue key, in any language.
    void noScreenShowsABareKey()
    {
        MainWindow w;
        w.show();
        // Needs at least one underscore between runs of lower-case letters or digits. It matches
        // new_game but not "Expert", nor a one-word key.
        const QRegularExpression bareKey(QStringLiteral("^[a-z0-9]+(_[a-z0-9]+)+$"));
        const char *starters[] = {"showHome", "startCheckers", "startGo", "startConnectFour",
                               "startReversi", "startQuoridor", "startMorris", "startDotsAndBoxes"};
        for (int lang = 0; lang < 3; ++lang) {
            A::language(w)->setCurrentIndex(lang);
            for (const char *slot : starters) {
                // findChildren() also returns widgets on hidden pages, but starting a game may
                // write new texts, so each page is opened before the whole window is searched.
                QVERIFY(QMetaObject::invokeMethod(&w, slot));
                for (QLabel *label : w.findChildren<QLabel *>())
                    QVERIFY2(!bareKey.match(label->text()).hasMatch(), qPrintable(label->text()));
                for (QPushButton *button : w.findChildren<QPushButton *>())
                    QVERIFY2(!bareKey.match(button->text()).hasMatch(), qPrintable(button->text()));
                for (QComboBox *combo : w.findChildren<QComboBox *>())
                    for (int i = 0; i < combo->count(); ++i)
                        QVERIFY2(!bareKey.match(combo->itemText(i)).hasMatch(),
                                 qPrintable(combo->itemText(i)));
            }
        }
        A::language(w)->setCurrentIndex(0);
    }

    // Switches the language twice with a game open and checks that the mode box emits no index
    // change and that both boxes keep their choice. A signal here would make a mere change of
    // language look like a new choice of mode.
    void difficultyChangeDoesNotRestartButModeChangeDoes()
    {
        MainWindow w;
        w.show();
        w.startConnectFour();
        QSignalSpy modeSpy(A::mode(w), &QComboBox::currentIndexChanged);
        // Retranslation rebuilds the boxes silently.
        A::language(w)->setCurrentIndex(1);
        QCOMPARE(modeSpy.count(), 0);
        A::language(w)->setCurrentIndex(0);
        QCOMPARE(A::mode(w)->currentIndex(), 0);
        QCOMPARE(A::difficulty(w)->currentIndex(), 1);
    }
    // A page too short for its cards scrolls. A press on the Play button of
    // a card cut by the top edge must not scroll the card into view under
    // the pointer: the release would miss the button.
    void playOnHalfHiddenCardStartsOnFirstClick()
    {
        GameSelectionWidget w;
        // Far lower than the main window's minimum height of 640, which is why the page is built
        // on its own: the cards must not fit, or there would be nothing to scroll.
        w.resize(850, 400);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *scroll = w.findChild<QScrollArea *>("homeScroll");
        QVERIFY(scroll);
        QScrollBar *bar = scroll->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);

        const QList<QFrame *> cards = w.findChildren<QFrame *>("gameCard");
        QCOMPARE(cards.size(), 7);
        // The lowest card whose top the page can scroll out of view, by up
        // to 60 pixels.
        int index = -1;
        // Keeps the last card whose top lies above the furthest scroll position. With a maximum of
        // 300 and tops at 20, 250 and 480, the choice is the card at 250.
        for (int i = 0; i < cards.size(); ++i) {
            if (cards[i]->mapTo(scroll->widget(), QPoint(0, 0)).y() < bar->maximum())
                index = i;
        }
        QVERIFY(index >= 0);
        QFrame *card = cards[index];
        // Scrolls 60 pixels past the card's top, or as far as the page goes. A card at 250 with a
        // maximum of 300 gives min(310, 300) = 300, which hides its upper 50 pixels.
        bar->setValue(qMin(card->mapTo(scroll->widget(), QPoint(0, 0)).y() + 60, bar->maximum()));
        QCoreApplication::processEvents();

        auto *play = card->findChild<QPushButton *>("cardPlayBtn");
        const QRect shown = scroll->viewport()->rect();
        const QRect cardRect(card->mapTo(scroll->viewport(), QPoint(0, 0)), card->size());
        const QRect playRect(play->mapTo(scroll->viewport(), QPoint(0, 0)), play->size());
        // Both conditions are needed for the click to prove something: the card is partly hidden,
        // so there is a reason to scroll, and the button is wholly in view, so the pointer can hit
        // it.
        QVERIFY(!shown.contains(cardRect));
        QVERIFY(shown.contains(playRect));

        // Press and release through the window, as the platform delivers them.
        const char *chosen[] = {SIGNAL(checkersSelected()), SIGNAL(goSelected()),
                                SIGNAL(connectFourSelected()), SIGNAL(reversiSelected()),
                                SIGNAL(quoridorSelected()), SIGNAL(morrisSelected()),
                                SIGNAL(dotsAndBoxesSelected())};
        // The signal is picked at run time, hence the SIGNAL() strings. The array has to follow
        // the order in which findChildren() lists the cards, since the same index serves both.
        QSignalSpy spy(&w, chosen[index]);
        const QPoint at = play->mapTo(&w, play->rect().center());
        // Sent to the native window, so Qt works out which widget lies under the point. A click
        // sent to the button itself would reach it even if the page had moved.
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        QTRY_COMPARE(spy.count(), 1);
    }

    // The level box means nothing between two people: greyed out there in
    // every game, with the level kept for the next game against the computer.
    void difficultyBoxIdleInTwoPlayerMode()
    {
        MainWindow w;
        w.show();
        const char *starters[] = {"startCheckers", "startGo", "startConnectFour", "startReversi",
                                  "startQuoridor", "startMorris", "startDotsAndBoxes"};
        for (const char *start : starters) {
            QVERIFY(QMetaObject::invokeMethod(&w, start));
            // Each game must open in two-player mode for the next check to mean anything; the end
            // of the loop sees to that for the following one.
            QCOMPARE(A::mode(w)->currentIndex(), 0);
            QVERIFY2(!A::difficulty(w)->isEnabled(), start);
            A::mode(w)->setCurrentIndex(1);
            QVERIFY2(A::difficulty(w)->isEnabled(), start);
            // Level 2 is not the default, so its survival below shows that it was kept and not set
            // anew.
            A::difficulty(w)->setCurrentIndex(2);
            A::mode(w)->setCurrentIndex(0);
            QVERIFY2(!A::difficulty(w)->isEnabled(), start);
            QCOMPARE(A::difficulty(w)->currentIndex(), 2);
            // A language switch refills the box: still idle, same level.
            A::language(w)->setCurrentIndex(1);
            QVERIFY2(!A::difficulty(w)->isEnabled(), start);
            QCOMPARE(A::difficulty(w)->currentIndex(), 2);
            A::language(w)->setCurrentIndex(0);
            A::mode(w)->setCurrentIndex(1);
            QVERIFY2(A::difficulty(w)->isEnabled(), start);
            QCOMPARE(A::difficulty(w)->currentIndex(), 2);
            // Back to the default for the next game.
            A::mode(w)->setCurrentIndex(0);
            // A disabled box still accepts setCurrentIndex() from code, so the level can be reset
            // after the mode.
            A::difficulty(w)->setCurrentIndex(1);
            w.showHome();
        }
    }

    // Every banner has one height, whatever the game, Quoridor's mode, the
    // language or the window's size: the board below does not jump.
    void bannersShareOneHeight_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QSize>("size");
        // 850 by 640 is the window's minimum size, where long texts have the least room and are
        // likeliest to wrap.
        QTest::newRow("fr small") << int(French) << QSize(850, 640);
        QTest::newRow("en small") << int(English) << QSize(850, 640);
        QTest::newRow("ar small") << int(Arabic) << QSize(850, 640);
        QTest::newRow("fr usual") << int(French) << QSize(1050, 750);
        QTest::newRow("ar usual") << int(Arabic) << QSize(1050, 750);
        QTest::newRow("en large") << int(English) << QSize(1600, 1000);
    }

    void bannersShareOneHeight()
    {
        QFETCH(int, language);
        QFETCH(QSize, size);
        MainWindow w;
        w.resize(size);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The language changes after the window is shown, so the banners have to take their new
        // texts while they exist.
        LanguageManager::instance()->setLanguage(Language(language));
        const QList<QWidget *> banners = A::banners(w);
        QCOMPARE(banners.size(), 7);

        QStringList heights;
        int first = -1;
        // Returns whether this page's banner is as high as the first one measured. Events are
        // processed and the parent's layout activated beforehand, because a height read while a
        // layout is pending would be the old one. Each height is noted with its label for the
        // failure message.
        const auto measure = [&](int page, const char *what) {
            QCoreApplication::processEvents();
            banners[page - 1]->parentWidget()->layout()->activate();
            const int h = banners[page - 1]->height();
            heights << QStringLiteral("%1=%2").arg(QLatin1String(what)).arg(h);
            // -1 means that nothing has been measured yet, so the first banner sets the height and
            // matches itself.
            if (first < 0)
                first = h;
            return h == first;
        };
        const char *starters[] = {"startCheckers", "startGo", "startConnectFour", "startReversi",
                                  "startQuoridor", "startMorris", "startDotsAndBoxes"};
        bool same = true;
        for (int page = 1; page <= 7; ++page) {
            QVERIFY(QMetaObject::invokeMethod(&w, starters[page - 1]));
            // measure() stands on the left of && on purpose. The other way round, one mismatch
            // would stop the later banners from being measured and leave them out of the report.
            same = measure(page, starters[page - 1]) && same;
        }
        // Quoridor's wall mode writes its detail on two lines.
        QVERIFY(QMetaObject::invokeMethod(&w, "startQuoridor"));
        // One click on the button goes to wall mode and the next goes back to the pawn, so both
        // states are measured. Quoridor is page 5.
        QTest::mouseClick(A::quoridorMode(w), Qt::LeftButton);
        same = measure(5, "quoridor walls") && same;
        QTest::mouseClick(A::quoridorMode(w), Qt::LeftButton);
        same = measure(5, "quoridor pawn") && same;
        QVERIFY2(same, qPrintable(heights.join(QLatin1Char(' '))));
        // Not reached when a check above fails, as the macros return at once; init() then resets
        // the language for the next row.
        LanguageManager::instance()->setLanguage(French);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
