/*
 * Holds the application style sheets and the small inline ones laid over them, and swaps them when
 * the theme is toggled. The toggle flips darkTheme, replaces the application sheet, then has
 * applyTheme restyle the banner labels and tool bar items and pass the new theme to the result
 * bars and move lists. That order matters, because the tool bar's sheets are worked out from the
 * font each item gets from the application sheet already in force. The home page and the texts
 * follow last.
 */
#include "app/theme.h"

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "app/gameselectionwidget.h"
#include "app/mainwindow.h"
#include "app/movelist.h"
#include "app/resultbar.h"

namespace Melvara {

// The :focus rule weighs the same as :hover and stands after it, so the later one wins and a
// focused button under the mouse keeps its #976914 border. Moved above the hover rules, it would
// lose that border on hover.
QString lightStyleSheet()
{
    // Same rules and order as the dark sheet, less the vertical scroll bars,
    // which stay native in the light theme.
    return QStringLiteral(R"(QMainWindow {
    background-color: #F4F4F6;
    color: #18181B;
}

QDialog {
    background-color: #F4F4F6;
}

QWidget {
    font-family: -apple-system, BlinkMacSystemFont, 'Segoe UI', Roboto, sans-serif;
    font-size: 13px;
    color: #18181B;
}

QToolBar {
    background-color: #FFFFFF;
    border-bottom: 1px solid #E4E4E7;
    padding: 6px 8px;
    spacing: 6px;
}

QPushButton {
    background-color: #F4F4F5;
    color: #18181B;
    border: 1px solid #D4D4D8;
    border-radius: 6px;
    padding: 6px 14px;
    font-weight: 500;
}

QPushButton:hover {
    background-color: #E4E4E7;
    border-color: #71717A;
    color: #000000;
}

QPushButton:pressed {
    background-color: #D4D4D8;
}

QPushButton:disabled {
    background-color: #F4F4F5;
    color: #A1A1AA;
    border-color: #E4E4E7;
}

QPushButton#toolbarBtn {
    padding: 6px 10px;
}

QComboBox {
    background-color: #FFFFFF;
    color: #18181B;
    border: 1px solid #D4D4D8;
    border-radius: 6px;
    padding: 5px 10px;
    min-width: 60px;
    combobox-popup: 0;
}

QComboBox:hover {
    border-color: #71717A;
}

QComboBox:disabled {
    background-color: #F4F4F5;
    color: #A1A1AA;
    border-color: #E4E4E7;
}

QPushButton:focus,
QComboBox:focus {
    border-color: #976914;
}

QComboBox::drop-down {
    border: none;
    width: 20px;
}

QComboBox::down-arrow {
    image: url(:/img/ui/down-light.png);
    width: 10px;
    height: 10px;
}

QComboBox::down-arrow:disabled {
    image: url(:/img/ui/down-light-off.png);
}

QComboBox QAbstractItemView {
    background-color: #FFFFFF;
    color: #18181B;
    border: 1px solid #D4D4D8;
    selection-background-color: #E4E4E7;
    selection-color: #000000;
}

#statusBanner {
    background-color: #FFFFFF;
    border: 1px solid #E4E4E7;
    border-radius: 10px;
}

QTabWidget::pane {
    border: 1px solid #E4E4E7;
    background-color: #FFFFFF;
    border-radius: 8px;
}

QTabBar::tab {
    background-color: #F4F4F5;
    color: #66666E;
    padding: 8px 12px;
    border-top-left-radius: 6px;
    border-top-right-radius: 6px;
    margin-right: 4px;
}

QTabBar::tab:selected {
    background-color: #FFFFFF;
    color: #18181B;
    font-weight: bold;
}

QTabBar QToolButton {
    background-color: #F4F4F5;
    border: 1px solid #D4D4D8;
    border-radius: 4px;
}

QTabBar QToolButton::left-arrow {
    image: url(:/img/ui/left-light.png);
}

QTabBar QToolButton::right-arrow {
    image: url(:/img/ui/right-light.png);
}

QToolTip {
    background-color: #FFFFFF;
    color: #18181B;
    border: 1px solid #D4D4D8;
    padding: 4px 6px;
}

QTextBrowser {
    background-color: #FFFFFF;
    border: 1px solid #E4E4E7;
    border-radius: 8px;
    color: #18181B;
    padding: 14px;
}
)");
}

// A readable but empty resource still gives a value, an empty string, so the caller can tell it
// from one that failed to open and leave the present sheet alone.
std::optional<QString> darkStyleSheet()
{
    QFile file(QString::fromLatin1(DarkStyleSheetPath));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

QString turnLabelStyleSheet(bool dark)
{
    return dark ? QStringLiteral("font-size: 16px; font-weight: bold; color: #FFFFFF;")
                : QStringLiteral("font-size: 16px; font-weight: bold; color: #18181B;");
}

// Searches the table row by row: ReversiPage with `dark` false gives the #1D8148 string. The
// pointers are to string literals, which live as long as the program, so the caller frees nothing.
const char *detailLabelStyleSheet(int page, bool dark)
{
    // Dark banner #1F1F23, light banner #FFFFFF: every pair reads at 4.5:1 or
    // more. Morris's purple is lifted on the dark banner, where it fell short.
    static const struct {
        int page;
        const char *dark;
        const char *light;
    } sheets[] = {
        {CheckersPage, "font-size: 14px; color: #E5A93C; font-weight: 500;",
         "font-size: 14px; color: #976914; font-weight: 500;"},
        {GoPage, "font-size: 14px; color: #4E95FF; font-weight: 500; margin-left: 12px;",
         "font-size: 14px; color: #0066FE; font-weight: 500; margin-left: 12px;"},
        {ReversiPage, "font-size: 14px; color: #2ECC71; font-weight: 500;",
         "font-size: 14px; color: #1D8148; font-weight: 500;"},
        {QuoridorPage, "font-size: 14px; color: #E67E22; font-weight: 500; margin-left: 12px;",
         "font-size: 14px; color: #AD5C14; font-weight: 500; margin-left: 12px;"},
        {MorrisPage, "font-size: 14px; color: #AD77C3; font-weight: 500;",
         "font-size: 14px; color: #9955B4; font-weight: 500;"},
        {DotsAndBoxesPage, "font-size: 14px; color: #1ABC9C; font-weight: 500;",
         "font-size: 14px; color: #12806A; font-weight: 500;"},
    };
    for (const auto &sheet : sheets) {
        if (sheet.page == page)
            return dark ? sheet.dark : sheet.light;
    }
    return nullptr;
}

// Leaves a side effect: the widget's own sheet is gone on return, and the caller has to set the
// returned one. Clearing it first keeps the family written by an earlier call from being read back
// as the theme's.
QString emojiFontStyleSheet(QWidget *widget)
{
    // Polished without its own sheet, the widget has the theme's font.
    widget->setStyleSheet(QString());
    // A widget not yet polished would still report the font it had before the theme's sheet
    // reached it.
    widget->ensurePolished();
    // QFontInfo names the family actually matched, where QFont::family() would repeat the one
    // asked for, installed or not.
    QString family = QFontInfo(widget->font()).family();
    // A quote inside the name would end the quoted family early and break the sheet.
    family.remove(QLatin1Char('"'));
    return QStringLiteral("font-family: \"%1\", \"Noto Color Emoji\";").arg(family);
}

void MainWindow::onToggleTheme()
{
    finishBoardAnimations();
    const bool wasDark = darkTheme;
    darkTheme = !darkTheme;

    // The branch goes by the theme being left. The light sheet is built in and cannot fail to
    // load, so only the way to dark has a check.
    if (wasDark) {
        qApp->setStyleSheet(lightStyleSheet());
    } else if (const std::optional<QString> sheet = darkStyleSheet()) {
        qApp->setStyleSheet(*sheet);
    }
    // Without the resource the light sheet stays, though darkTheme says dark.

    applyTheme();
    homePage->applyTheme(darkTheme);
    retranslateUi();
}

void MainWindow::applyTheme()
{
    // The banners turn white in the light theme; white turn text would vanish.
    const QString sheet = turnLabelStyleSheet(darkTheme);
    for (QLabel *label : {checkersTurnLabel, goTurnLabel, connectFourTurnLabel, reversiTurnLabel,
                          quoridorTurnLabel, morrisTurnLabel, dotsAndBoxesTurnLabel})
        label->setStyleSheet(sheet);
    // Connect Four has a turn label above but no pair here. A page added to this list needs a row
    // in detailLabelStyleSheet too: the null it would otherwise get clears the label's own sheet.
    const std::pair<QLabel *, int> details[] = {
        {checkersDetailLabel, CheckersPage}, {goDetailLabel, GoPage},
        {reversiDetailLabel, ReversiPage},   {quoridorDetailLabel, QuoridorPage},
        {morrisDetailLabel, MorrisPage},     {dotsAndBoxesDetailLabel, DotsAndBoxesPage},
    };
    for (const auto &[label, page] : details)
        label->setStyleSheet(detailLabelStyleSheet(page, darkTheme));
    for (ResultBar *result : std::as_const(resultBars))
        result->applyTheme(darkTheme);
    for (MoveList *moves : std::as_const(moveLists))
        moves->applyTheme(darkTheme);
    const QList<QWidget *> emojiItems = {languageCombo, homeButton,  newGameButton, undoButton,
                                         themeButton,   rulesButton, aboutButton};
    for (QWidget *item : emojiItems)
        item->setStyleSheet(emojiFontStyleSheet(item));
}

} // namespace Melvara
