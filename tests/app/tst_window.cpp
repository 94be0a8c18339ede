// The window as a player meets it at its usual and its smallest size, in each
// language and theme: every tool bar item in its row, every home card apart
// and reachable, the keyboard on the home page, readable dialogs and names
// for assistive technology.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <functional>

#include "app/dialogs.h"
#include "app/gameselectionwidget.h"
#include "app/languagemanager.h"
#include "app/mainwindow.h"
#include "app/resultbar.h"
#include "app/theme.h"
#include "connectfour/connectfourwidget.h"
#include "contrast.h"

namespace Melvara {

class MainWindowTestAccess
{
public:
    static QList<QWidget *> toolbarItems(MainWindow &w)
    {
        return {w.homeButton,  w.recordButton, w.newGameButton, w.undoButton,  w.modeCombo,  w.difficultyCombo,
                w.languageCombo, w.themeButton,  w.rulesButton, w.aboutButton};
    }
    static QPushButton *theme(MainWindow &w) { return w.themeButton; }
    static QPushButton *rules(MainWindow &w) { return w.rulesButton; }
    static QPushButton *about(MainWindow &w) { return w.aboutButton; }
    static QComboBox *mode(MainWindow &w) { return w.modeCombo; }
    static QComboBox *language(MainWindow &w) { return w.languageCombo; }
    static GameSelectionWidget *home(MainWindow &w) { return w.homePage; }
    static ConnectFour::ConnectFourWidget *connectFour(MainWindow &w) { return w.connectFourView; }
    static ConnectFour::ConnectFourGame &connectFourGame(MainWindow &w) { return w.connectFourGame; }
    static void refresh(MainWindow &w) { w.updateGameDisplay(); }
};

} // namespace Melvara

using namespace Melvara;
using A = MainWindowTestAccess;

namespace {

const char *const Starts[] = {"showHome",     "startCheckers",    "startGo",
                              "startConnectFour", "startReversi", "startQuoridor",
                              "startMorris",  "startDotsAndBoxes"};

// The largest contrast any pixel of `area` has with `background`: for a
// piece of text, that of its strokes' full colour.
double textContrast(const QImage &image, const QRect &area, const QColor &background)
{
    double best = 1.0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            best = std::max(best, contrast(QColor(image.pixel(x, y)), background));
    return best;
}

// The commonest colour of `area`: what the text there is drawn on.
QColor backgroundOf(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            best = it.key();
            most = it.value();
        }
    }
    return QColor(best);
}

QRect rectIn(QWidget *widget, QWidget *ancestor)
{
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

// Lets the tool bar and the page finish laying out after a change.
void settle()
{
    for (int i = 0; i < 6; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void setLanguage(MainWindow &w, Language lang)
{
    // Through the box, as a person does.
    QComboBox *box = A::language(w);
    box->setCurrentIndex(box->findData(int(lang)));
    QCOMPARE(LanguageManager::instance()->currentLanguage(), lang);
}

void setTheme(MainWindow &w, bool dark)
{
    if (A::theme(w)->accessibleName() != tr_(dark ? "theme_to_light" : "theme_to_dark"))
        QTest::mouseClick(A::theme(w), Qt::LeftButton);
}

// Runs `inside` while the modal dialog that `open` brings is up, then closes it.
void withModal(const std::function<void()> &open, const std::function<void(QDialog *)> &inside)
{
    bool ran = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || ran)
            return;
        ran = true;
        settle();
        inside(dialog);
        dialog->reject();
    });
    poll.start(20);
    open();
    QVERIFY(ran);
}

QString darkSheet()
{
    return darkStyleSheet().value_or(QString());
}

} // namespace

class TestWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As main() does: the dark sheet and the display name the platform
        // would add to every title.
        qApp->setStyleSheet(darkSheet());
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Melvara - Board Games"));
        QVERIFY(!qApp->styleSheet().isEmpty());
    }

    void init()
    {
        LanguageManager::instance()->setLanguage(French);
        qApp->setStyleSheet(darkSheet());
    }

    void toolbarKeepsEveryItemInTheRow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        for (const QSize size : {QSize(1050, 750), QSize(850, 640)})
            for (bool dark : {true, false})
                QTest::addRow("%dx%d %s", size.width(), size.height(), dark ? "dark" : "light")
                    << size << dark;
    }

    // No page in any language puts an item behind the tool bar's "»", and
    // the mode and difficulty boxes are as wide as their texts after a
    // language switch in the middle of a game.
    void toolbarKeepsEveryItemInTheRow()
    {
        QFETCH(QSize, size);
        QFETCH(bool, dark);
        MainWindow w;
        w.resize(size);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.size(), size);
        setTheme(w, dark);
        auto *bar = w.findChild<QToolBar *>(QStringLiteral("mainToolBar"));
        QVERIFY(bar);
        auto *extension = bar->findChild<QWidget *>(QStringLiteral("qt_toolbar_ext_button"));
        QVERIFY(extension);

        // Start a game first, so the boxes change language while shown.
        QMetaObject::invokeMethod(&w, "startConnectFour");
        for (Language lang : {French, English, Arabic}) {
            setLanguage(w, lang);
            for (int page = 0; page < 8; ++page) {
                QMetaObject::invokeMethod(&w, Starts[page]);
                settle();
                const QString where = QStringLiteral("page %1, language %2").arg(page).arg(lang);
                QVERIFY2(!extension->isVisible(), qPrintable(where));
                QList<QRect> taken;
                for (QWidget *item : A::toolbarItems(w)) {
                    if (!item->isVisibleTo(bar))
                        continue;
                    QVERIFY2(item->isVisible(), qPrintable(where));
                    QVERIFY2(bar->rect().contains(item->geometry()), qPrintable(where));
                    for (const QRect &other : taken)
                        QVERIFY2(!other.intersects(item->geometry()), qPrintable(where));
                    taken << item->geometry();
                    if (auto *box = qobject_cast<QComboBox *>(item))
                        QVERIFY2(box->width() >= box->sizeHint().width(),
                                 qPrintable(where + QLatin1String(" ") + box->currentText()));
                }
                // Four game controls on a game page, none on the home page; the File
                // button on both.
                QCOMPARE(A::mode(w)->isVisible(), page != 0);
                QCOMPARE(taken.size(), page == 0 ? 6 : 10);
            }
        }
    }

    // The full words come back when there is room again, and a button that
    // shows only its sign keeps its words as tool tip and accessible name.
    void toolbarButtonsGetTheirWordsBack()
    {
        MainWindow w;
        w.resize(850, 640);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.startQuoridor();
        settle();
        QPushButton *rules = A::rules(w);
        QVERIFY(rules->text().isEmpty());
        QVERIFY(!rules->icon().isNull());
        QCOMPARE(rules->toolTip(), QStringLiteral("Règles du jeu"));
        QCOMPARE(rules->accessibleName(), QStringLiteral("Règles du jeu"));

        w.resize(1900, 1040);
        settle();
        QCOMPARE(rules->text(), QStringLiteral("Règles du jeu"));
        QVERIFY(rules->icon().isNull());
        QVERIFY(rules->toolTip().isEmpty());
        QCOMPARE(A::theme(w)->text(), QString::fromUtf8("☀️ Mode clair"));
    }

    void homeCardsApartAndReachable_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("columns");
        QTest::newRow("850x640 French") << QSize(850, 640) << int(French) << 4;
        QTest::newRow("850x640 Arabic") << QSize(850, 640) << int(Arabic) << 4;
        QTest::newRow("1050x750 English") << QSize(1050, 750) << int(English) << 4;
        QTest::newRow("1900x1040 French") << QSize(1900, 1040) << int(French) << 4;
    }

    // No two cards overlap, and every card can be scrolled into full view
    // and played with a real click.
    void homeCardsApartAndReachable()
    {
        QFETCH(QSize, size);
        QFETCH(int, language);
        QFETCH(int, columns);
        MainWindow w;
        w.resize(size);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        setLanguage(w, Language(language));
        settle();

        GameSelectionWidget *home = A::home(w);
        QCOMPARE(home->columns(), columns);
        const QList<QFrame *> cards = home->findChildren<QFrame *>(QStringLiteral("gameCard"));
        QCOMPARE(cards.size(), 7);
        for (int i = 0; i < cards.size(); ++i) {
            // One size for all, growing with the window, taller than its
            // picture asks only where a description needs the room.
            QCOMPARE(cards[i]->size(), cards[0]->size());
            QCOMPARE(cards[i]->width(), home->cardWidth());
            const QLabel *picture = cards[i]->findChild<QLabel *>(QStringLiteral("cardImage"));
            QCOMPARE(picture->width(), cards[i]->width() - 24);
            QCOMPARE(picture->pixmap().size(), picture->size());
            QVERIFY(cards[i]->height() >= 155 + picture->height());
            for (int j = i + 1; j < cards.size(); ++j)
                QVERIFY2(!rectIn(cards[i], home).intersects(rectIn(cards[j], home)),
                         qPrintable(QStringLiteral("cards %1 and %2").arg(i).arg(j)));
        }

        auto *scroll = home->findChild<QScrollArea *>();
        QVERIFY(scroll);
        // The cards grow with the window; while some of them are hidden
        // below, a sign says so.
        QVERIFY(home->cardWidth() >= (size.width() >= 1900 ? 400 : 180));
        const QScrollBar *bar = scroll->verticalScrollBar();
        auto *more = home->findChild<QPushButton *>(QStringLiteral("homeMoreSign"));
        QVERIFY(more);
        QCOMPARE(more->isVisible(), bar->value() < bar->maximum());
        const char *signals_[] = {SIGNAL(checkersSelected()), SIGNAL(goSelected()),
                                  SIGNAL(connectFourSelected()), SIGNAL(reversiSelected()),
                                  SIGNAL(quoridorSelected()), SIGNAL(morrisSelected()),
                                  SIGNAL(dotsAndBoxesSelected())};
        for (int i = 0; i < cards.size(); ++i) {
            scroll->ensureWidgetVisible(cards[i], 0, 0);
            settle();
            const QRect shown = rectIn(cards[i], scroll->viewport());
            QVERIFY2(scroll->viewport()->rect().contains(shown),
                     qPrintable(QStringLiteral("card %1 at %2,%3 %4x%5")
                                    .arg(i)
                                    .arg(shown.x())
                                    .arg(shown.y())
                                    .arg(shown.width())
                                    .arg(shown.height())));
            QSignalSpy spy(home, signals_[i]);
            auto *play = cards[i]->findChild<QPushButton *>(QStringLiteral("cardPlayBtn"));
            QTest::mouseClick(play, Qt::LeftButton);
            QCOMPARE(spy.count(), 1);
            w.showHome();
            settle();
        }
    }

    // On a large screen the cards stay one centred block, rows apart by the
    // same spacing as the cards of a row.
    void homeRowsKeepTheGridSpacingWhenLarge()
    {
        MainWindow w;
        w.resize(1900, 1040);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        settle();
        GameSelectionWidget *home = A::home(w);
        const QList<QFrame *> cards = home->findChildren<QFrame *>(QStringLiteral("gameCard"));
        QCOMPARE(home->columns(), 4);
        const QRect first = rectIn(cards[0], home);
        const QRect second = rectIn(cards[1], home);
        const QRect below = rectIn(cards[4], home);
        const int spacing = second.left() - first.right() - 1;
        QCOMPARE(spacing, 16);
        QCOMPARE(below.top() - first.bottom() - 1, spacing);
        // Centred: as much room left of the first row as right of it.
        const QRect last = rectIn(cards[3], home);
        QVERIFY(std::abs(first.left() - (home->width() - 1 - last.right())) <= 16);
        auto *title = home->findChild<QLabel *>(QStringLiteral("homeTitle"));
        const int above = rectIn(title, home).top();
        const int underneath = home->height() - rectIn(cards[6], home).bottom();
        QVERIFY2(std::abs(above - underneath) <= 40,
                 qPrintable(QStringLiteral("%1 above, %2 below").arg(above).arg(underneath)));
    }

    void homeKeyboard_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("dark");
        QTest::newRow("French dark") << int(French) << true;
        QTest::newRow("Arabic light") << int(Arabic) << false;
    }

    // Arrows move between cards as they are drawn, the focused card is
    // marked, and Enter or Space starts its game.
    void homeKeyboard()
    {
        QFETCH(int, language);
        QFETCH(bool, dark);
        MainWindow w;
        w.resize(1050, 750);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        setLanguage(w, Language(language));
        setTheme(w, dark);
        settle();
        GameSelectionWidget *home = A::home(w);
        const QList<QFrame *> cards = home->findChildren<QFrame *>(QStringLiteral("gameCard"));
        const auto x = [&](int i) { return rectIn(cards[i], home).center().x(); };

        const QImage before = cards[1]->grab().toImage();
        cards[1]->setFocus();
        QVERIFY(cards[1]->hasFocus());
        settle();
        const QImage focused = cards[1]->grab().toImage();
        // The mark: the card's edge takes the focus colour, clear against
        // the page.
        const QColor edge(focused.pixel(focused.width() / 2, 0));
        const QColor page(dark ? "#141416" : "#F4F4F6");
        QVERIFY(before != focused);
        QVERIFY2(contrast(edge, page) >= 3.0, qPrintable(edge.name()));

        // Right goes to the card drawn on the right: the next one in a
        // left-to-right layout, the previous one in Arabic.
        const int right = language == Arabic ? 0 : 2;
        QTest::keyClick(cards[1], Qt::Key_Right);
        QVERIFY(cards[right]->hasFocus());
        QVERIFY(x(right) > x(1));
        QTest::keyClick(cards[right], Qt::Key_Left);
        QVERIFY(cards[1]->hasFocus());
        // Down to the nearest card of the second row, and back up.
        QTest::keyClick(cards[1], Qt::Key_Down);
        QFrame *down = qobject_cast<QFrame *>(QApplication::focusWidget());
        QVERIFY(cards.indexOf(down) >= 4);
        QVERIFY(std::abs(rectIn(down, home).center().x() - x(1)) <= 130);
        QTest::keyClick(down, Qt::Key_Up);
        QVERIFY(cards[1]->hasFocus());
        // Nothing beyond the first card of the first row.
        QTest::keyClick(cards[1], Qt::Key_Up);
        QVERIFY(cards[1]->hasFocus());

        QSignalSpy go(home, &GameSelectionWidget::goSelected);
        QTest::keyClick(cards[1], Qt::Key_Return);
        QCOMPARE(go.count(), 1);
        w.showHome();
        cards[3]->setFocus();
        QSignalSpy reversi(home, &GameSelectionWidget::reversiSelected);
        QTest::keyClick(cards[3], Qt::Key_Space);
        QCOMPARE(reversi.count(), 1);
    }

    void dialogsReadable_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark") << true;
        QTest::newRow("light") << false;
    }

    // The end-of-game strip, the rules and the about dialog as shown: each
    // on its theme's background, with text at 4.5:1 or more, measured on
    // the grabbed pixels.
    void dialogsReadable()
    {
        QFETCH(bool, dark);
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        setTheme(w, dark);
        const QColor themeBackground(dark ? "#18181B" : "#F4F4F6");

        // Red fills column 0 while Yellow plays column 1.
        w.startConnectFour();
        for (int col : {0, 1, 0, 1, 0, 1, 0})
            emit A::connectFour(w)->columnSelected(col);
        settle();
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        ResultBar *strip = nullptr;
        for (ResultBar *bar : w.findChildren<ResultBar *>()) {
            if (bar->isVisible())
                strip = bar;
        }
        QVERIFY(strip);
        QCOMPARE(strip->accessibleName(), QStringLiteral("Puissance 4"));
        QCOMPARE(strip->accessibleDescription(),
                 QStringLiteral("Victoire des Rouges\u00a0! Quatre jetons alignés"));
        {
            const QImage shot = strip->grab().toImage();
            QList<QWidget *> texts;
            for (QLabel *label : strip->findChildren<QLabel *>())
                texts << label;
            for (QPushButton *button : strip->findChildren<QPushButton *>()) {
                if (button->isVisible())
                    texts << button;
            }
            QCOMPARE(texts.size(), 3); // headline, reason, New game
            for (QWidget *text : texts) {
                const QRect area = rectIn(text, strip).adjusted(4, 4, -4, -4);
                const QColor behind = backgroundOf(shot, area);
                QVERIFY2(textContrast(shot, area, behind) >= 4.5,
                         qPrintable(QString::number(textContrast(shot, area, behind))));
            }
        }

        withModal([&] { QTest::mouseClick(A::rules(w), Qt::LeftButton); },
                  [&](QDialog *dialog) {
                      QCOMPARE(dialog->accessibleName(), QStringLiteral("Règles du jeu"));
                      const QImage shot = dialog->grab().toImage();
                      QCOMPARE(QColor(shot.pixel(2, shot.height() - 3)), themeBackground);
                      // Opened from the Connect Four page, on its tab.
                      auto *pages = dialog->findChild<QTabWidget *>();
                      QVERIFY(pages);
                      QCOMPARE(pages->currentIndex(), 2);
                      auto *browser = qobject_cast<QTextBrowser *>(pages->currentWidget());
                      QTabBar *tabs = pages->tabBar();
                      QVERIFY(browser);
                      QVERIFY(browser->isVisible());
                      const QRect text = rectIn(browser, dialog).adjusted(4, 4, -4, -4);
                      QVERIFY(textContrast(shot, text, backgroundOf(shot, text)) >= 4.5);
                      // Every tab title, the chosen one and the others.
                      for (int i = 0; i < tabs->count(); ++i) {
                          const QRect tab = tabs->tabRect(i).translated(tabs->mapTo(dialog, QPoint()));
                          const QColor behind = backgroundOf(shot, tab);
                          QVERIFY2(textContrast(shot, tab, behind) >= 4.5,
                                   qPrintable(tabs->tabText(i)));
                      }
                  });

        withModal([&] { QTest::mouseClick(A::about(w), Qt::LeftButton); },
                  [&](QDialog *dialog) {
                      QCOMPARE(dialog->accessibleName(), QStringLiteral("À propos"));
                      const QImage shot = dialog->grab().toImage();
                      QCOMPARE(QColor(shot.pixel(2, shot.height() - 3)), themeBackground);
                      auto *browser = dialog->findChild<QTextBrowser *>();
                      const QRect text = rectIn(browser, dialog).adjusted(4, 4, -4, -4);
                      QVERIFY(textContrast(shot, text, backgroundOf(shot, text)) >= 4.5);
                  });
    }

    void rulesTabsReadableAndReachable_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("dark");
        for (Language lang : {French, English, Arabic})
            for (bool dark : {true, false})
                QTest::addRow("%d %s", int(lang), dark ? "dark" : "light") << int(lang) << dark;
    }

    // Each tab title shows whole once its tab is chosen, never under a
    // scroll button; where the scroll buttons show, their arrows stand out.
    void rulesTabsReadableAndReachable()
    {
        QFETCH(int, language);
        QFETCH(bool, dark);
        MainWindow w;
        w.show();
        setLanguage(w, Language(language));
        setTheme(w, dark);
        RulesDialog dialog(0, &w);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.width() >= 700);
        auto *tabs = dialog.findChild<QTabWidget *>();
        QTabBar *bar = tabs->tabBar();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            settle();
            const QRect tab = bar->tabRect(i);
            QVERIFY2(bar->rect().contains(tab), qPrintable(bar->tabText(i)));
            for (QToolButton *scroller : bar->findChildren<QToolButton *>()) {
                if (scroller->isVisible())
                    QVERIFY2(!scroller->geometry().intersects(tab), qPrintable(bar->tabText(i)));
            }
        }

        // Narrowed until it must scroll: the arrows are drawn and visible.
        dialog.resize(420, dialog.height());
        settle();
        int shown = 0;
        for (QToolButton *scroller : bar->findChildren<QToolButton *>()) {
            if (!scroller->isVisible())
                continue;
            ++shown;
            const QImage image = scroller->grab().toImage();
            const QRect inner = image.rect().adjusted(3, 3, -3, -3);
            const QColor behind = backgroundOf(image, inner);
            QVERIFY2(textContrast(image, inner, behind) >= 3.0, qPrintable(behind.name()));
        }
        QCOMPARE(shown, 2);
    }

    void toolbarFocusMarked_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark") << true;
        QTest::newRow("light") << false;
    }

    // Tab on the tool bar shows where it is: the focused item's edge takes
    // a colour clear against the bar.
    void toolbarFocusMarked()
    {
        QFETCH(bool, dark);
        MainWindow w;
        w.resize(1050, 750);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        setTheme(w, dark);
        w.startGo();
        settle();
        const QColor bar(dark ? "#1C1C1F" : "#FFFFFF");
        for (QWidget *item : A::toolbarItems(w)) {
            if (!item->isVisible() || !item->isEnabled())
                continue;
            if (QWidget *focus = QApplication::focusWidget())
                focus->clearFocus();
            settle();
            const QImage before = item->grab().toImage();
            item->setFocus(Qt::TabFocusReason);
            settle();
            QVERIFY(item->hasFocus());
            const QImage focused = item->grab().toImage();
            QVERIFY2(before != focused, qPrintable(item->accessibleName()));
            double edge = 1.0;
            for (int y = 0; y < 2; ++y)
                edge = std::max(edge, contrast(QColor(focused.pixel(focused.width() / 2, y)), bar));
            QVERIFY2(edge >= 3.0, qPrintable(item->accessibleName()));
        }
    }

    void bannerTextsWhole_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("fr") << int(French);
        QTest::newRow("en") << int(English);
        QTest::newRow("ar") << int(Arabic);
    }

    // The longest banners at the smallest window: every text in it whole,
    // inside the banner.
    void bannerTextsWhole()
    {
        QFETCH(int, language);
        MainWindow w;
        w.resize(850, 640);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        setLanguage(w, Language(language));
        const auto check = [&](const char *what, const char *name = "statusBanner") {
            settle();
            QWidget *banner = nullptr;
            for (QWidget *b : w.findChildren<QWidget *>(QString::fromLatin1(name)))
                if (b->isVisible())
                    banner = b;
            QVERIFY2(banner, what);
            for (QWidget *item : banner->findChildren<QWidget *>()) {
                if (!item->isVisible())
                    continue;
                QVERIFY2(item->width() >= item->sizeHint().width(), what);
                QVERIFY2(banner->rect().contains(rectIn(item, banner)), what);
            }
        };
        // Wall mode adds how to turn the wall to the walls left.
        w.startQuoridor();
        QVERIFY(QMetaObject::invokeMethod(&w, "onQuoridorToggleMode"));
        check("quoridor wall mode");
        // A pass told before the turn.
        w.startGo();
        QVERIFY(QMetaObject::invokeMethod(&w, "onGoPassTurn"));
        check("go pass");
        // A mill asks for a capture while the placing phase is told.
        w.startMorris();
        for (int point : {0, 8, 1, 9, 2})
            QVERIFY(QMetaObject::invokeMethod(&w, "onMorrisPointClicked", Q_ARG(int, point)));
        check("morris capture");

        // Against the computer the banner speaks to the person, and names
        // the side thinking after a pass.
        w.showHome();
        A::mode(w)->setCurrentIndex(VsComputer);
        w.startGo();
        QVERIFY(QMetaObject::invokeMethod(&w, "onNewGame"));
        QVERIFY(QMetaObject::invokeMethod(&w, "onGoPassTurn"));
        check("go pass, the computer thinking");
        w.startQuoridor();
        QVERIFY(QMetaObject::invokeMethod(&w, "onNewGame"));
        QVERIFY(QMetaObject::invokeMethod(&w, "onQuoridorToggleMode"));
        check("quoridor wall mode, the person's turn");
        // The end, with both actions, beside the board.
        w.startConnectFour();
        QVERIFY(QMetaObject::invokeMethod(&w, "onNewGame"));
        for (int col : {0, 6, 1, 6, 2, 5})
            QVERIFY(A::connectFourGame(w).makeMove(col));
        A::refresh(w);
        A::connectFour(w)->columnSelected(3);
        QVERIFY(A::connectFourGame(w).isOver());
        check("the end", "resultBar");
    }

    // The title names the program once: it ends with the display name the
    // platform would otherwise add after it.
    void titleNamesTheProgramOnce()
    {
        MainWindow w;
        for (Language lang : {French, English, Arabic}) {
            setLanguage(w, lang);
            QCOMPARE(w.windowTitle(), tr_("app_title"));
            QCOMPARE(QGuiApplication::applicationDisplayName(), w.windowTitle());
        }
    }

    // Every tool bar item and home card has a name in the interface
    // language, renewed on a switch; the theme button's says what it does.
    void accessibleNamesFollowTheLanguage()
    {
        MainWindow w;
        w.resize(850, 640);
        w.show();
        w.startGo();
        for (Language lang : {French, English, Arabic}) {
            setLanguage(w, lang);
            settle();
            const QStringList expected = {tr_("main_menu"), tr_("record_menu"), tr_("new_game"), tr_("undo"),
                                          tr_("mode"),      tr_("difficulty"), tr_("language"),
                                          tr_("theme_to_light"), tr_("rules"), tr_("about")};
            QStringList names;
            for (QWidget *item : A::toolbarItems(w))
                names << item->accessibleName();
            QCOMPARE(names, expected);
            QVERIFY(!A::theme(w)->accessibleName().contains(QString::fromUtf8("☀")));

            const QList<QFrame *> cards =
                A::home(w)->findChildren<QFrame *>(QStringLiteral("gameCard"));
            for (QFrame *card : cards) {
                QCOMPARE(card->accessibleName(),
                         LanguageManager::instance()->translate(card->property("titleKey").toString()));
                QCOMPARE(card->accessibleDescription(),
                         LanguageManager::instance()->translate(card->property("descKey").toString()));
                auto *play = card->findChild<QPushButton *>(QStringLiteral("cardPlayBtn"));
                QVERIFY(play->accessibleName().contains(card->accessibleName()));
            }
        }
        QTest::mouseClick(A::theme(w), Qt::LeftButton);
        QCOMPARE(A::theme(w)->accessibleName(), tr_("theme_to_dark"));
    }
};

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
