/*
 * Builds the rules and about windows and gives message boxes the program's icon. Each window
 * creates its widgets once in the constructor and leaves the wording to retranslateUi(), which
 * runs during construction and again on each languageChanged signal, so an open window follows a
 * change of language. The close button is found again by its object name, which must therefore be
 * the same in addCloseButton() and setCloseText().
 */
#include "app/dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "app/languagemanager.h"

namespace Melvara {

// Only the French and English words are compared; any other translation gets the Arabic text, so a
// further language needs its own test here.
QString closeButtonText()
{
    const QString quit = LanguageManager::instance()->translate(QStringLiteral("quit"));
    if (quit == QLatin1String("Quitter"))
        return QStringLiteral("Fermer");
    if (quit == QLatin1String("Quit"))
        return QStringLiteral("Close");
    return QString::fromUtf8("إغلاق");
}

void setProgramIcon(QMessageBox &box)
{
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = QIcon(QStringLiteral(":/melvara.png"));
    // The style's own message box size, in logical pixels; the device pixel ratio then gives a
    // sharp pixmap on dense screens.
    const int side = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    box.setIconPixmap(icon.pixmap(QSize(side, side), box.devicePixelRatio()));
}

namespace {

QPushButton *addCloseButton(QDialog *dialog, QVBoxLayout *layout, const char *objectName)
{
    auto *button = new QPushButton(dialog);
    button->setObjectName(QLatin1String(objectName));
    QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::accept);
    layout->addWidget(button, 0, Qt::AlignCenter);
    return button;
}

void setCloseText(QDialog *dialog, const char *objectName)
{
    // Without a button of that name, nothing happens.
    if (auto *button = dialog->findChild<QPushButton *>(QLatin1String(objectName)))
        button->setText(closeButtonText());
}

} // namespace

RulesDialog::RulesDialog(int initialTab, QWidget *parent)
    : QDialog(parent)
{
    resize(700, 560);
    auto *layout = new QVBoxLayout(this);
    tabs = new QTabWidget(this);
    // A reference to the pointer, so the assignment fills the array that retranslateUi() later
    // reads.
    for (QTextBrowser *&browser : browsers) {
        browser = new QTextBrowser(tabs);
        browser->setOpenExternalLinks(true);
        tabs->addTab(browser, QString());
    }
    tabs->setCurrentIndex(initialTab);
    layout->addWidget(tabs);
    addCloseButton(this, layout, "closeRulesBtn");

    // Comes after the widgets exist, since it writes to the tabs, the browsers and the button.
    retranslateUi();
    connect(LanguageManager::instance(), &LanguageManager::languageChanged, this,
            &RulesDialog::retranslateUi);
}

void RulesDialog::retranslateUi()
{
    LanguageManager *lm = LanguageManager::instance();
    setWindowTitle(lm->translate(QStringLiteral("rules")));
    setAccessibleName(windowTitle());

    // Same order as the texts below: entry i of both goes to tab i, so a new game needs a place in
    // each and a higher TabCount.
    static const char *const titleKeys[TabCount] = {
        "game_checkers", "game_go",    "game_connectfour", "game_reversi",
        "game_quoridor", "game_morris", "game_dotsandboxes",
    };
    const QString texts[TabCount] = {
        lm->checkersRulesHtml(), lm->goRulesHtml(),     lm->connectFourRulesHtml(),
        lm->reversiRulesHtml(),  lm->quoridorRulesHtml(), lm->morrisRulesHtml(),
        lm->dotsAndBoxesRulesHtml(),
    };
    for (int i = 0; i < TabCount; ++i) {
        tabs->setTabText(i, lm->translate(QLatin1String(titleKeys[i])));
        browsers[i]->setAccessibleName(tabs->tabText(i));
        browsers[i]->setHtml(texts[i]);
    }
    setCloseText(this, "closeRulesBtn");
    // Comes after the loop because the tab bar's width depends on the titles just set.
    fitTabs();
}

void RulesDialog::fitTabs()
{
    // Seven titles side by side are wider than 700 pixels in every language:
    // the dialog widens to show them all, as far as the screen allows, and
    // only past that do the tab bar's scroll buttons take over.
    ensurePolished();
    const QMargins margins = layout()->contentsMargins();
    int wanted = tabs->tabBar()->sizeHint().width() + margins.left() + margins.right() + 4;
    if (const QScreen *shown = screen())
        wanted = qMin(wanted, shown->availableGeometry().width());
    // Widens but never narrows: 900 wanted on a screen 800 wide gives 800, while 600 leaves a
    // window of 700 alone.
    if (wanted > width())
        resize(wanted, height());
}

AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent)
{
    resize(580, 420);
    auto *layout = new QVBoxLayout(this);
    browser = new QTextBrowser(this);
    // Web links go to the system's browser; without this the text view would try to load them
    // itself.
    browser->setOpenExternalLinks(true);
    layout->addWidget(browser);
    addCloseButton(this, layout, "closeAboutBtn");

    retranslateUi();
    connect(LanguageManager::instance(), &LanguageManager::languageChanged, this,
            &AboutDialog::retranslateUi);
}

void AboutDialog::retranslateUi()
{
    LanguageManager *lm = LanguageManager::instance();
    setWindowTitle(lm->translate(QStringLiteral("about")));
    setAccessibleName(windowTitle());
    browser->setAccessibleName(windowTitle());
    browser->setHtml(lm->aboutHtml());
    setCloseText(this, "closeAboutBtn");
}

} // namespace Melvara
