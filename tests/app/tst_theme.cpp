/*
 * Drives a real MainWindow through its theme button and checks that the dark and light looks
 * replace each other and come back exactly. Small helpers snapshot style sheets and label texts or
 * read pixels from a grabbed image, so some tests compare strings and others what is really drawn.
 * The style sheet on qApp and the language in LanguageManager outlive each window, so init and
 * cleanup set both around every test. The tests count on that dark start: one click means light,
 * two clicks mean dark again.
 */
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QtTest>

#include <cmath>

#include "app/dialogs.h"
#include "app/gameselectionwidget.h"
#include "app/languagemanager.h"
#include "app/mainwindow.h"
#include "app/theme.h"
#include "contrast.h"

namespace Melvara {

// Reaches the window's own widgets and flag so that the tests need no public getters.
// tst_window.cpp defines a class of the same name with other members; each file has its own
// QTEST_MAIN, so the two must stay separate programs.
class MainWindowTestAccess
{
public:
    static QPushButton *themeButton(MainWindow &w) { return w.themeButton; }
    static QComboBox *languageCombo(MainWindow &w) { return w.languageCombo; }
    static GameSelectionWidget *homePage(MainWindow &w) { return w.homePage; }
    static bool darkTheme(const MainWindow &w) { return w.darkTheme; }
    // The checkers label must stay first: turnLabelsReadableInBothThemes starts checkers and then
    // measures first() as the label on screen.
    static QList<QLabel *> turnLabels(MainWindow &w)
    {
        return {w.checkersTurnLabel, w.goTurnLabel,     w.connectFourTurnLabel,
                w.reversiTurnLabel,  w.quoridorTurnLabel, w.morrisTurnLabel,
                w.dotsAndBoxesTurnLabel};
    }
    // The order must match the list of start methods in detailLabelsReadableInBothThemes, which
    // pairs the two by index. Connect Four has no entry in either.
    static QList<QLabel *> detailLabels(MainWindow &w)
    {
        return {w.checkersDetailLabel, w.goDetailLabel,     w.reversiDetailLabel,
                w.quoridorDetailLabel, w.morrisDetailLabel, w.dotsAndBoxesDetailLabel};
    }
    static QList<QPushButton *> bannerButtons(MainWindow &w)
    {
        return {w.goPassButton, w.quoridorModeButton};
    }
};

} // namespace Melvara

using namespace Melvara;
using Access = MainWindowTestAccess;

namespace {

// Compared as whole strings with QCOMPARE, so even a changed space or a reordered property in the
// window's sheet fails the test.
const QString DarkTurnSheet = QStringLiteral("font-size: 16px; font-weight: bold; color: #FFFFFF;");
const QString LightTurnSheet = QStringLiteral("font-size: 16px; font-weight: bold; color: #18181B;");

// Gives an empty string when the resource can't be opened; initTestCase turns that into a failure
// before any test relies on it.
QString resourceSheet()
{
    QFile file(QStringLiteral(":/src/style/style.qss"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Every style sheet that the window and its pages carry, by widget, so a
// round trip can be compared whole.
QMap<QString, QString> sheetsOf(MainWindow &window)
{
    QMap<QString, QString> sheets;
    const QList<QWidget *> widgets = window.findChildren<QWidget *>();
    // The index keeps keys apart when widgets share a class and an object name; without it, later
    // ones would overwrite earlier ones in the map. It also means that a widget added or removed
    // between two snapshots shifts the keys and makes them differ.
    for (int i = 0; i < widgets.size(); ++i)
        sheets.insert(QStringLiteral("%1 %2 %3")
                          .arg(i)
                          .arg(QLatin1String(widgets[i]->metaObject()->className()))
                          .arg(widgets[i]->objectName()),
                      widgets[i]->styleSheet());
    return sheets;
}

// Keyed by label address, so two snapshots compare only when they come from the same living
// window.
QMap<QLabel *, QString> textsOf(MainWindow &window)
{
    QMap<QLabel *, QString> texts;
    for (QLabel *label : window.findChildren<QLabel *>())
        texts.insert(label, label->text());
    return texts;
}

void clickTheme(MainWindow &window)
{
    QTest::mouseClick(Access::themeButton(window), Qt::LeftButton);
}

// The pixel farthest from the background: the brightest on a dark one, the
// darkest on a light one. Text is drawn at its full colour in its strokes.
QColor extremePixel(const QImage &image, bool darkBackground)
{
    // The search is seeded from the top left pixel, so the image must not be empty. The comparison
    // is strict: in a plain image the seed itself comes back, which is then the background colour.
    QColor best = QColor(image.pixel(0, 0));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c(image.pixel(x, y));
            if (darkBackground ? luminance(c) > luminance(best) : luminance(c) < luminance(best))
                best = c;
        }
    }
    return best;
}

QRect rectIn(QWidget *widget, QWidget *ancestor)
{
    // mapTo needs `ancestor` to be a parent of `widget`, directly or further up. The result is in
    // the ancestor's coordinates, ready for grab() or for reading pixels of its image.
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

} // namespace

// Qt Test finds the private slots by name: initTestCase runs once, init and cleanup run around
// each test and each of its data rows, and a slot ending in _data fills the table for the test of
// the same name.
class TestTheme : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void twoTogglesRestoreStartup();
    void themeButtonNamesTheOtherTheme_data();
    void themeButtonNamesTheOtherTheme();
    void windowColours_data();
    void windowColours();
    void turnLabelsReadableInBothThemes();
    void detailLabelsReadableInBothThemes();
    void languageBoxKeepsThemeFont();
    void dialogScrollBarsFollowTheme();
};

void TestTheme::initTestCase()
{
    // A failure here stops the whole run, rather than letting each test fail on colours for want
    // of a sheet.
    QVERIFY2(!resourceSheet().isEmpty(), "the dark sheet resource is missing");
}

void TestTheme::init()
{
    // The start-up state: French and the dark sheet, as the program begins.
    LanguageManager::instance()->setLanguage(French);
    qApp->setStyleSheet(resourceSheet());
}

// Runs after a failed check too, which leaves its test early. The light row of windowColours, for
// one, ends with the light sheet still on qApp.
void TestTheme::cleanup()
{
    LanguageManager::instance()->setLanguage(French);
    qApp->setStyleSheet(resourceSheet());
}

void TestTheme::twoTogglesRestoreStartup()
{
    MainWindow window;
    window.show();
    window.startCheckers();

    // Snapshots are taken after startCheckers, so that the only thing between them and the later
    // ones is the two clicks.
    const QString startSheet = qApp->styleSheet();
    const QMap<QString, QString> startSheets = sheetsOf(window);
    const QMap<QLabel *, QString> startTexts = textsOf(window);
    GameSelectionWidget *home = Access::homePage(window);
    auto *homeTitle = home->findChild<QLabel *>(QStringLiteral("homeTitle"));
    QVERIFY(homeTitle);
    const QString darkTitleSheet = homeTitle->styleSheet();

    clickTheme(window);
    QVERIFY(!Access::darkTheme(window));
    QCOMPARE(qApp->styleSheet(), lightStyleSheet());
    // Checked both ways: the title's sheet has to change, and it has to hold the dark text colour
    // that LightTurnSheet also uses.
    QVERIFY(homeTitle->styleSheet() != darkTitleSheet);
    QVERIFY(homeTitle->styleSheet().contains(QLatin1String("#18181B")));
    for (QFrame *card : home->findChildren<QFrame *>(QStringLiteral("gameCard")))
        QVERIFY(card->styleSheet().contains(QLatin1String("#FFFFFF")));
    // Restyling touches no label text: positions and banners stay as they were.
    QCOMPARE(textsOf(window), startTexts);

    clickTheme(window);
    QVERIFY(Access::darkTheme(window));
    QCOMPARE(qApp->styleSheet(), startSheet);
    // The sheet must equal both the one before the clicks and the resource itself, so going back
    // to dark can't settle on a slightly different text.
    QCOMPARE(qApp->styleSheet(), resourceSheet());
    QCOMPARE(sheetsOf(window), startSheets);
    QCOMPARE(textsOf(window), startTexts);
}

void TestTheme::themeButtonNamesTheOtherTheme_data()
{
    // The button names the theme a click leads to, not the current one, so the dark start shows
    // the light mode text.
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("atStart");
    QTest::addColumn<QString>("afterOneClick");

    QTest::newRow("French") << int(French) << QString::fromUtf8("☀️ Mode clair")
                            << QString::fromUtf8("🌙 Mode sombre");
    QTest::newRow("English") << int(English) << QString::fromUtf8("☀️ Light Mode")
                             << QString::fromUtf8("🌙 Dark Mode");
}

void TestTheme::themeButtonNamesTheOtherTheme()
{
    QFETCH(int, language);
    QFETCH(QString, atStart);
    QFETCH(QString, afterOneClick);

    MainWindow window;
    window.show();
    // The language is set after the window is shown, so the English row also checks that an
    // existing button takes its new text.
    LanguageManager::instance()->setLanguage(Language(language));
    QPushButton *button = Access::themeButton(window);
    QCOMPARE(button->text(), atStart);
    clickTheme(window);
    QCOMPARE(button->text(), afterOneClick);
    clickTheme(window);
    QCOMPARE(button->text(), atStart);
}

void TestTheme::windowColours_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QColor>("window");
    QTest::addColumn<QColor>("toolbar");
    QTest::addColumn<QColor>("toolbarBorder");
    QTest::addColumn<QColor>("banner");
    QTest::addColumn<QColor>("bannerBorder");

    // In each row the tool bar and the banner share a border colour, and in the light row they
    // share white as well; only the window background tells a light banner from its surroundings.
    QTest::newRow("dark") << true << QColor("#141416") << QColor("#1C1C1F") << QColor("#2C2C30")
                          << QColor("#1F1F23") << QColor("#2C2C30");
    QTest::newRow("light") << false << QColor("#F4F4F6") << QColor("#FFFFFF")
                           << QColor("#E4E4E7") << QColor("#FFFFFF") << QColor("#E4E4E7");
}

void TestTheme::windowColours()
{
    QFETCH(bool, dark);
    QFETCH(QColor, window);
    QFETCH(QColor, toolbar);
    QFETCH(QColor, toolbarBorder);
    QFETCH(QColor, banner);
    QFETCH(QColor, bannerBorder);

    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The game page opens before the theme click, so the light row tests the restyling of a page
    // already on screen.
    w.startConnectFour();
    if (!dark)
        clickTheme(w);

    // One grab serves all the checks below. Widget positions are used directly as image positions,
    // which holds at a device pixel ratio of 1.
    const QImage shot = w.grab().toImage();
    auto pixel = [&](QPoint p) { return QColor(shot.pixel(p)); };

    auto *bar = w.findChild<QToolBar *>(QStringLiteral("mainToolBar"));
    QVERIFY(bar);
    const QRect barRect = rectIn(bar, &w);
    // Two pixels down keeps clear of the top edge. QRect::bottom() is the last row inside the
    // rectangle, top + height - 1, so a bar 48 high from 0 has its border line read at 47.
    QCOMPARE(pixel(QPoint(barRect.center().x(), barRect.top() + 2)), toolbar);
    QCOMPARE(pixel(QPoint(barRect.center().x(), barRect.bottom())), toolbarBorder);

    // The central area's margin shows the window's own background.
    const QRect central = rectIn(w.centralWidget(), &w);
    QCOMPARE(pixel(central.bottomLeft() + QPoint(3, -3)), window);

    auto *stack = w.findChild<QStackedWidget *>();
    QVERIFY(stack);
    // Searched from the current page only, since other pages can have a banner of the same name
    // that isn't shown.
    auto *bannerWidget = stack->currentWidget()->findChild<QWidget *>(QStringLiteral("statusBanner"));
    QVERIFY(bannerWidget);
    const QRect bannerRect = rectIn(bannerWidget, &w);
    QCOMPARE(pixel(bannerRect.center()), banner);
    QCOMPARE(pixel(QPoint(bannerRect.center().x(), bannerRect.top())), bannerBorder);
    // Rounded corners: the very corner lies outside the banner.
    QCOMPARE(pixel(bannerRect.topLeft()), window);
    QCOMPARE(pixel(bannerRect.bottomRight()), window);
}

void TestTheme::turnLabelsReadableInBothThemes()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.startCheckers();

    const QList<QLabel *> turnLabels = Access::turnLabels(window);
    // The banner buttons carry sheets of their own that must stay the same in both themes; they
    // are noted here and compared after the click.
    QMap<QObject *, QString> otherSheets;
    for (QPushButton *button : Access::bannerButtons(window))
        otherSheets.insert(button, button->styleSheet());

    // Covers the labels of pages that aren't showing too, so a game opened after a theme change
    // already has the right colour.
    for (QLabel *label : turnLabels)
        QCOMPARE(label->styleSheet(), DarkTurnSheet);

    clickTheme(window);
    for (QLabel *label : turnLabels)
        QCOMPARE(label->styleSheet(), LightTurnSheet);
    for (auto it = otherSheets.cbegin(); it != otherSheets.cend(); ++it)
        QCOMPARE(qobject_cast<QWidget *>(it.key())->styleSheet(), it.value());

    // The text really is dark on the white banner.
    QLabel *shown = turnLabels.first();
    // A known text makes sure there are strokes to measure, whatever the game had written there.
    shown->setText(QStringLiteral("Au tour des Blancs"));
    const QImage shot = window.grab(rectIn(shown, &window)).toImage();
    int darkest = 255;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            darkest = qMin(darkest, qGray(shot.pixel(x, y)));
    // White is grey 255 and #18181B is about 24, so 60 leaves room for smoothed edges, while white
    // text on the white banner would stay at 255 and fail.
    QVERIFY2(darkest < 60, qPrintable(QStringLiteral("darkest grey %1").arg(darkest)));

    clickTheme(window);
    for (QLabel *label : turnLabels)
        QCOMPARE(label->styleSheet(), DarkTurnSheet);
}

// The detail labels' own colours, measured on the banner they sit on: at
// least 4.5:1 in both themes, and each theme's sheets come back whole.
void TestTheme::detailLabelsReadableInBothThemes()
{
    MainWindow window;
    window.resize(1050, 750);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QList<QLabel *> details = Access::detailLabels(window);
    QStringList darkSheets;
    for (QLabel *label : details)
        darkSheets << label->styleSheet();

    const auto starts = {&MainWindow::startCheckers, &MainWindow::startGo,
                         &MainWindow::startReversi,  &MainWindow::startQuoridor,
                         &MainWindow::startMorris,   &MainWindow::startDotsAndBoxes};
    // Each pass ends with a click: the first goes from dark to light, the second back to dark,
    // which is what lets the sheets be compared with darkSheets afterwards.
    for (bool dark : {true, false}) {
        int i = 0;
        for (auto start : starts) {
            (window.*start)();
            QLabel *label = details[i++];
            // Only the current page's label is visible, so this also catches a start method paired
            // with the wrong label.
            QVERIFY(label->isVisible());
            const QImage shot = window.grab(rectIn(label, &window)).toImage();
            const QColor text = label->palette().color(QPalette::WindowText);
            const QColor banner = dark ? QColor("#1F1F23") : QColor("#FFFFFF");
            // The colour in the sheet is the one drawn: its darkest (light
            // theme) or brightest (dark theme) pixel matches it.
            const QColor drawn = extremePixel(shot, dark);
            QVERIFY2(contrast(drawn, banner) >= 4.5,
                     qPrintable(QStringLiteral("%1 on %2: %3 (%4)")
                                    .arg(drawn.name(), banner.name())
                                    .arg(contrast(drawn, banner))
                                    .arg(label->styleSheet())));
            // Checks the colour the palette asks for as well as the one drawn, since smoothing can
            // make thin strokes paler than their nominal colour.
            QVERIFY(contrast(text, banner) >= 4.5);
        }
        clickTheme(window);
    }
    QStringList back;
    for (QLabel *label : details)
        back << label->styleSheet();
    QCOMPARE(back, darkSheets);
}

void TestTheme::languageBoxKeepsThemeFont()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QComboBox *combo = Access::languageCombo(window);
    QPushButton *button = Access::themeButton(window);

    for (bool dark : {true, false}) {
        // Same text face as its neighbours; the emoji font only adds the flags.
        QCOMPARE(QFontInfo(combo->font()).family(), QFontInfo(button->font()).family());
        QCOMPARE(QFontInfo(combo->font()).pixelSize(), QFontInfo(button->font()).pixelSize());
        QVERIFY(combo->styleSheet().contains(QLatin1String("\"Noto Color Emoji\"")));
        if (dark)
            clickTheme(window);
    }
    // The loop clicks only once and leaves the window light; this click brings the dark theme back
    // before the flag is drawn.
    clickTheme(window);

    // The font checks above hold without an emoji font, so only the colour part is skipped.
    if (!QFontDatabase::families().contains(QStringLiteral("Noto Color Emoji")))
        QSKIP("no colour emoji font on this machine");
    // The French flag is drawn in colour: some blue and some red in the box.
    const QImage shot = combo->grab().toImage();
    bool blue = false;
    bool red = false;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c(shot.pixel(x, y));
            // Each range rules out greys and white: (0, 80, 200) counts as blue and (220, 40, 50)
            // as red, while (255, 255, 255) fails both. One matching pixel is enough.
            blue = blue || (c.blue() > 120 && c.red() < 60 && c.green() < 120);
            red = red || (c.red() > 180 && c.green() < 90 && c.blue() < 90);
        }
    }
    QVERIFY(blue);
    QVERIFY(red);
}

void TestTheme::dialogScrollBarsFollowTheme()
{
    MainWindow window;
    window.show();

    RulesDialog darkDialog(0, &window);
    auto *browser = darkDialog.findChild<QTextBrowser *>();
    QVERIFY(browser);
    // The dark sheet fixes the bar at exactly 8 pixels; the light theme must give more than that,
    // so a dark rule left over after the click fails below.
    QCOMPARE(browser->verticalScrollBar()->sizeHint().width(), 8);

    clickTheme(window);
    // A second dialog is built after the click, so this measures one created under the light theme
    // rather than one restyled while open.
    RulesDialog lightDialog(0, &window);
    browser = lightDialog.findChild<QTextBrowser *>();
    QVERIFY(browser->verticalScrollBar()->sizeHint().width() > 8);
}

// Supplies main() with a QApplication and runs the slots. The moc file is included after it
// because a Q_OBJECT class defined in a .cpp file needs its generated code in the same file.
QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
