#include "app/theme.h"

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFile>
#include <QLabel>

#include "app/gameselectionwidget.h"
#include "app/mainwindow.h"

namespace Melvara {

QString lightStyleSheet()
{
    // Same rules and order as the dark sheet, less the combo drop-down arrow
    // and the vertical scroll bars, which stay native in the light theme.
    return QStringLiteral(R"(QMainWindow {
    background-color: #F4F4F6;
    color: #18181B;
}

QWidget {
    font-family: -apple-system, BlinkMacSystemFont, 'Segoe UI', Roboto, sans-serif;
    font-size: 13px;
    color: #18181B;
}

QToolBar {
    background-color: #FFFFFF;
    border-bottom: 1px solid #E4E4E7;
    padding: 6px 12px;
    spacing: 8px;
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

QComboBox {
    background-color: #FFFFFF;
    color: #18181B;
    border: 1px solid #D4D4D8;
    border-radius: 6px;
    padding: 5px 12px;
    min-width: 120px;
}

QComboBox:hover {
    border-color: #71717A;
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
    color: #71717A;
    padding: 8px 18px;
    border-top-left-radius: 6px;
    border-top-right-radius: 6px;
    margin-right: 4px;
}

QTabBar::tab:selected {
    background-color: #FFFFFF;
    color: #18181B;
    font-weight: bold;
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

QString languageComboStyleSheet(QWidget *combo)
{
    // Polished without its own sheet, the box has the theme's font.
    combo->setStyleSheet(QString());
    combo->ensurePolished();
    QString family = QFontInfo(combo->font()).family();
    family.remove(QLatin1Char('"'));
    return QStringLiteral("font-family: \"%1\", \"Noto Color Emoji\";").arg(family);
}

void MainWindow::onToggleTheme()
{
    finishBoardAnimations();
    const bool wasDark = darkTheme;
    darkTheme = !darkTheme;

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
    languageCombo->setStyleSheet(languageComboStyleSheet(languageCombo));
}

} // namespace Melvara
