/*
 * Opens the rules and about dialogs, both through the main window's buttons and directly, and
 * checks their titles, selected tab, close button and rendered text in French, English and Arabic.
 * Buttons that start a modal loop are clicked through withModalDialog, which inspects the dialog
 * from inside that loop. Text checks flatten a browser's document into Block records with
 * blocksOf, so they judge what is rendered and not the markup source. The tests share one piece of
 * state, the language held by LanguageManager, which cleanup puts back to French after each run.
 */
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextList>
#include <QTimer>
#include <QtTest>

#include "app/dialogs.h"
#include "app/languagemanager.h"
#include "app/mainwindow.h"

namespace Melvara {

// Hands the tests two members of MainWindow. It sits in namespace Melvara and not in the anonymous
// one below, where the same name would be a different type.
class MainWindowTestAccess
{
public:
    static QPushButton *rulesButton(MainWindow &w) { return w.rulesButton; }
    static QPushButton *aboutButton(MainWindow &w) { return w.aboutButton; }
};

} // namespace Melvara

using namespace Melvara;
using Access = MainWindowTestAccess;

namespace {

// Indexed by tab number, so the order must stay that of the tabs in the rules dialog: index 4 is
// Quoridor in both. Used for the expected tab titles and for row names.
const char *const GameKeys[] = {"game_checkers", "game_go",     "game_connectfour",
                                "game_reversi",  "game_quoridor", "game_morris",
                                "game_dotsandboxes"};

// One block of a rendered text: what it says, the bold text it opens with,
// and whether it is a bulleted list item.
struct Block {
    QString text;
    // Joined from the leading bold fragments only; bold text later in the block is not included.
    QString boldLead;
    bool listItem = false;
    // 0 for an ordinary paragraph, 1 to 6 for an HTML heading.
    int headingLevel = 0;
    // Foreground of the first fragment; stays an invalid colour when the block has no text.
    QColor colour;
    bool rule = false;
};

// Walks the document block by block, in reading order. A QTextDocument holds at least one block
// even when empty, so callers may read element 0 of the result.
QList<Block> blocksOf(const QTextDocument *doc)
{
    QList<Block> blocks;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        Block block;
        block.text = b.text();
        block.listItem = b.textList() != nullptr;
        block.headingLevel = b.blockFormat().headingLevel();
        // Qt has no separate element for a horizontal rule: its HTML import marks a block with
        // this property.
        block.rule = b.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Taken before the weight test below, so a block that opens in normal weight still
            // gets its colour.
            if (it == b.begin())
                block.colour = f.charFormat().foreground().color();
            // The first fragment lighter than bold ends the lead. A block with bold "1. Goal:"
            // followed by plain text yields "1. Goal:", and one that opens in plain text yields an
            // empty lead.
            if (f.charFormat().fontWeight() < QFont::Bold)
                break;
            block.boldLead += f.text();
        }
        blocks.append(block);
    }
    return blocks;
}

// The rules dialog's browser on tab index, or the about dialog's browser.
QTextBrowser *browserOf(QDialog &dialog, int index)
{
    // Having a QTabWidget is what tells the two dialogs apart; without one, index is ignored. An
    // index with no tab gives a null widget, and so a null result.
    if (auto *tabs = dialog.findChild<QTabWidget *>())
        return qobject_cast<QTextBrowser *>(tabs->widget(index));
    return dialog.findChild<QTextBrowser *>();
}

// Runs the action from inside the modal loop that the click below opens.
void withModalDialog(QPushButton *opener, const std::function<void(QDialog *)> &action)
{
    // Set even when no dialog is found, so it proves only that the timer fired. Callers start from
    // values that cannot match, such as a tab of -1, and so still fail if the action was skipped.
    bool ran = false;
    // Must be queued before the click: the click does not return while the modal loop runs, and it
    // is that loop which fires the timer. Capturing by reference works because this frame is still
    // alive then.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ran = true;
        if (!dialog)
            return;
        action(dialog);
        // An action that leaves the dialog open would keep the modal loop, and with it the click,
        // from ever returning.
        if (dialog->isVisible())
            dialog->reject();
    });
    QTest::mouseClick(opener, Qt::LeftButton);
    // On failure this returns from the helper only; the calling test carries on to its own checks.
    QVERIFY2(ran, "no modal loop ran");
}

} // namespace

// Qt Test runs the private slots in declaration order, and a slot ending in _data supplies the
// rows for the one it is named after.
class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void rulesOpenOnCurrentGame_data();
    void rulesOpenOnCurrentGame();
    void aboutOpensFromToolbarAndCloses();
    void englishTitles();
    void closeButtonPerLanguage_data();
    void closeButtonPerLanguage();
    void textsFollowLanguageWhileOpen();
    void rulesMarkup_data();
    void rulesMarkup();
    void aboutMarkup_data();
    void aboutMarkup();
};

// Runs after every test function and every data row, even a failed one. The language outlives the
// dialogs, so without this a test that expects French, such as the about title, would depend on
// what ran before it.
void TestDialogs::cleanup()
{
    LanguageManager::instance()->setLanguage(French);
}

// Home has no game of its own and expects the first tab; each game page expects the tab one below
// its place in this list, so Go, third here, gives tab 1.
void TestDialogs::rulesOpenOnCurrentGame_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("tab");

    QTest::newRow("home") << int(HomePage) << 0;
    QTest::newRow("checkers") << int(CheckersPage) << 0;
    QTest::newRow("go") << int(GoPage) << 1;
    QTest::newRow("connect four") << int(ConnectFourPage) << 2;
    QTest::newRow("reversi") << int(ReversiPage) << 3;
    QTest::newRow("quoridor") << int(QuoridorPage) << 4;
    QTest::newRow("morris") << int(MorrisPage) << 5;
    QTest::newRow("dots and boxes") << int(DotsAndBoxesPage) << 6;
}

void TestDialogs::rulesOpenOnCurrentGame()
{
    QFETCH(int, page);
    QFETCH(int, tab);

    // Indexed by the page value itself, so the order must follow the page enumerators, starting
    // with HomePage at 0.
    static const char *const starts[] = {"showHome",       "startCheckers", "startGo",
                                         "startConnectFour", "startReversi", "startQuoridor",
                                         "startMorris",    "startDotsAndBoxes"};
    MainWindow window;
    window.show();
    // Called by name, so a renamed or non-invokable method compiles and is caught only by this
    // check.
    QVERIFY(QMetaObject::invokeMethod(&window, starts[page]));

    int shownTab = -1;
    QString shownTitle;
    // A QPointer becomes null when its object is destroyed, which lets the last check see whether
    // the dialog was deleted by the time the click returned.
    QPointer<QDialog> opened;
    withModalDialog(Access::rulesButton(window), [&](QDialog *dialog) {
        opened = dialog;
        auto *tabs = dialog->findChild<QTabWidget *>();
        if (!tabs)
            return;
        shownTab = tabs->currentIndex();
        shownTitle = tabs->tabText(shownTab);
        // Closing by its own button ends the modal run.
        auto *close = dialog->findChild<QPushButton *>(QStringLiteral("closeRulesBtn"));
        if (close)
            QTest::mouseClick(close, Qt::LeftButton);
    });
    QCOMPARE(shownTab, tab);
    QCOMPARE(shownTitle, tr_(GameKeys[tab]));
    QVERIFY2(!opened, "the dialog outlived its run");
}

void TestDialogs::aboutOpensFromToolbarAndCloses()
{
    MainWindow window;
    window.show();
    QString title;
    QPointer<QDialog> opened;
    bool closedByButton = false;
    withModalDialog(Access::aboutButton(window), [&](QDialog *dialog) {
        opened = dialog;
        title = dialog->windowTitle();
        // Only accept() emits this signal. The helper's fallback reject() does not, so the flag
        // proves that the button itself closed the dialog.
        connect(dialog, &QDialog::accepted, [&] { closedByButton = true; });
        if (auto *close = dialog->findChild<QPushButton *>(QStringLiteral("closeAboutBtn")))
            QTest::mouseClick(close, Qt::LeftButton);
    });
    QCOMPARE(title, QString::fromUtf8("À propos"));
    QVERIFY(closedByButton);
    QVERIFY(!opened);
}

void TestDialogs::englishTitles()
{
    LanguageManager::instance()->setLanguage(English);
    // The argument is the tab to open on, confirmed further down; 4 is Quoridor.
    RulesDialog rules(4);
    QCOMPARE(rules.windowTitle(), QStringLiteral("Game Rules"));
    auto *tabs = rules.findChild<QTabWidget *>();
    QVERIFY(tabs);
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    // Pins the order of the tabs as well as their wording; GameKeys and the tab numbers in the
    // data rows rely on it.
    QCOMPARE(titles, (QStringList{"Checkers", "Go Game (Baduk)", "Connect Four",
                                  "Reversi (Othello)", "Quoridor", "Nine Men's Morris",
                                  "Dots and Boxes"}));
    QCOMPARE(tabs->currentIndex(), 4);
    // At least 700 wide: wider where the seven tab titles need it.
    QCOMPARE(rules.height(), 560);
    QVERIFY(rules.width() >= 700);

    AboutDialog about;
    QCOMPARE(about.windowTitle(), QStringLiteral("About"));
    QCOMPARE(about.size(), QSize(580, 420));
}

void TestDialogs::closeButtonPerLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");

    QTest::newRow("French") << int(French) << QStringLiteral("Fermer");
    QTest::newRow("English") << int(English) << QStringLiteral("Close");
    QTest::newRow("Arabic") << int(Arabic) << QString::fromUtf8("إغلاق");
}

void TestDialogs::closeButtonPerLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, text);

    LanguageManager::instance()->setLanguage(Language(language));
    QCOMPARE(closeButtonText(), text);

    RulesDialog rules;
    auto *rulesClose = rules.findChild<QPushButton *>(QStringLiteral("closeRulesBtn"));
    QVERIFY(rulesClose);
    QCOMPARE(rulesClose->text(), text);

    AboutDialog about;
    auto *aboutClose = about.findChild<QPushButton *>(QStringLiteral("closeAboutBtn"));
    QVERIFY(aboutClose);
    QCOMPARE(aboutClose->text(), text);
}

// The tab widget and close buttons are looked up once and reused after every switch, so the
// dialogs have to retranslate these widgets in place; rebuilding them would leave the pointers
// dangling.
void TestDialogs::textsFollowLanguageWhileOpen()
{
    RulesDialog rules(1);
    AboutDialog about;
    rules.show();
    about.show();
    auto *tabs = rules.findChild<QTabWidget *>();
    auto *rulesClose = rules.findChild<QPushButton *>(QStringLiteral("closeRulesBtn"));
    auto *aboutClose = about.findChild<QPushButton *>(QStringLiteral("closeAboutBtn"));
    QVERIFY(tabs && rulesClose && aboutClose);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Jeu de dames"));

    LanguageManager::instance()->setLanguage(English);
    QCOMPARE(rules.windowTitle(), QStringLiteral("Game Rules"));
    QCOMPARE(tabs->tabText(0), QStringLiteral("Checkers"));
    // Opening on tab 1 and not 0 makes this meaningful: a switch that reset the selection would
    // show up here.
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(blocksOf(browserOf(rules, 1)->document()).first().text,
             QStringLiteral("Go Game Rules (Baduk)"));
    QCOMPARE(rulesClose->text(), QStringLiteral("Close"));
    QCOMPARE(about.windowTitle(), QStringLiteral("About"));
    QCOMPARE(blocksOf(browserOf(about, 0)->document()).first().text,
             QStringLiteral("Melvara - Strategy Board Games Suite"));
    QCOMPARE(aboutClose->text(), QStringLiteral("Close"));

    LanguageManager::instance()->setLanguage(Arabic);
    QCOMPARE(rules.layoutDirection(), Qt::RightToLeft);
    QCOMPARE(about.layoutDirection(), Qt::RightToLeft);
    QCOMPARE(tabs->tabText(6), QString::fromUtf8("النقاط والمربعات"));
    QCOMPARE(blocksOf(browserOf(rules, 1)->document()).first().text,
             QString::fromUtf8("قواعد لعبة الغو (Baduk)"));
    QCOMPARE(rulesClose->text(), QString::fromUtf8("إغلاق"));
    QCOMPARE(aboutClose->text(), QString::fromUtf8("إغلاق"));

    LanguageManager::instance()->setLanguage(French);
    // Coming back from Arabic must also undo the right-to-left layout, not only the text.
    QCOMPARE(rules.layoutDirection(), Qt::LeftToRight);
    QCOMPARE(rules.windowTitle(), QString::fromUtf8("Règles du jeu"));
    QCOMPARE(blocksOf(browserOf(rules, 1)->document()).first().text,
             QString::fromUtf8("Règles du jeu de go (Weiqi / Baduk)"));
    QCOMPARE(rulesClose->text(), QStringLiteral("Fermer"));
    QCOMPARE(aboutClose->text(), QStringLiteral("Fermer"));
}

void TestDialogs::rulesMarkup_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<int>("sections");

    // Rows are languages and columns are tabs. The row number is later cast to Language, so the
    // rows must follow the values of that enumeration.
    const char *const headings[3][7] = {
        {"Règles du jeu de dames (8x8)", "Règles du jeu de go (Weiqi / Baduk)",
         "Règles du Puissance 4", "Règles du Reversi (Othello)", "Règles de Quoridor",
         "Règles du jeu du moulin (mérelles)", "Règles de la pipopipette (Dots & Boxes)"},
        {"Checkers Rules (8x8)", "Go Game Rules (Baduk)", "Connect Four Rules",
         "Reversi (Othello) Rules", "Quoridor Rules", "Nine Men's Morris Rules",
         "Dots and Boxes Rules"},
        {"قواعد لعبة الدامة (8×8)", "قواعد لعبة الغو (Baduk)",
         "قواعد لعبة أربعة على التوالي (Connect Four)", "قواعد لعبة ريفيرسي (Othello)",
         "قواعد لعبة كوريدور (Quoridor)", "قواعد لعبة الطاحونة (Nine Men's Morris)",
         "قواعد لعبة النقاط والمربعات (La Pipopipette)"},
    };
    // Numbered sections per tab, the same in all three languages; with 3 languages and 7 tabs the
    // loops below make 21 rows.
    const int sections[7] = {6, 8, 5, 6, 6, 6, 5};
    const char *const names[3] = {"fr", "en", "ar"};
    for (int lang = 0; lang < 3; ++lang)
        for (int tab = 0; tab < 7; ++tab)
            QTest::addRow("%s %s", names[lang], GameKeys[tab])
                << lang << tab << QString::fromUtf8(headings[lang][tab]) << sections[tab];
}

void TestDialogs::rulesMarkup()
{
    QFETCH(int, language);
    QFETCH(int, tab);
    QFETCH(QString, heading);
    QFETCH(int, sections);

    LanguageManager::instance()->setLanguage(Language(language));
    RulesDialog dialog(tab);
    QTextBrowser *browser = browserOf(dialog, tab);
    QVERIFY(browser);
    QVERIFY(browser->isReadOnly());
    QVERIFY(browser->openExternalLinks());
    const QList<Block> blocks = blocksOf(browser->document());
    // The heading plus at least one block per section: 6 sections need 7 blocks or more. This also
    // guards the access to block 0.
    QVERIFY(blocks.size() > sections);

    QCOMPARE(blocks[0].text, heading);
    QCOMPARE(blocks[0].headingLevel, 2);
    QCOMPARE(blocks[0].colour, QColor("#E5A93C"));

    // French typography puts a no-break space before the colon; the others
    // put none.
    const QString colon = language == French ? QStringLiteral("\u00a0:") : QStringLiteral(":");
    // Counts the sections met so far, which is also the number the next section is checked against
    // once incremented.
    int numbered = 0;
    int listItems = 0;
    int listAfterSection = 0;
    for (int i = 1; i < blocks.size(); ++i) {
        const Block &b = blocks[i];
        if (b.text.isEmpty())
            continue;
        // Every non-empty block after the heading, section or list item, has to open with a bold
        // label that ends in the colon.
        QVERIFY2(b.boldLead.endsWith(colon), qPrintable(b.text));
        // A label ending in a no-break space and a colon also ends in a plain colon, so the check
        // above would let French spacing through in the other languages.
        if (language != French)
            QVERIFY2(!b.boldLead.endsWith(QStringLiteral("\u00a0:")), qPrintable(b.text));
        if (b.listItem) {
            ++listItems;
            // Overwritten by each item, so it ends up holding the section that the last list item
            // follows.
            listAfterSection = numbered;
            continue;
        }
        ++numbered;
        // Ties the printed number to the position: the third section must start with "3. ", so a
        // skipped, repeated or swapped number fails.
        QVERIFY2(b.boldLead.startsWith(QStringLiteral("%1. ").arg(numbered)), qPrintable(b.text));
        // Only the Morris phases heading stands alone above its list.
        if (b.boldLead.trimmed() == b.text.trimmed())
            QVERIFY2(tab == 5 && numbered == 3, qPrintable(b.text));
    }
    QCOMPARE(numbered, sections);
    if (tab == 5) {
        QCOMPARE(listItems, 3);
        // Morris is the one tab with a list: its three items come after section 3 and before
        // section 4.
        QCOMPARE(listAfterSection, 3);
    } else {
        QCOMPARE(listItems, 0);
    }
}

void TestDialogs::aboutMarkup_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("heading");

    QTest::newRow("French") << int(French)
                            << QString::fromUtf8("Melvara - Suite de jeux de stratégie");
    QTest::newRow("English") << int(English)
                             << QStringLiteral("Melvara - Strategy Board Games Suite");
    QTest::newRow("Arabic") << int(Arabic) << QString();
}

void TestDialogs::aboutMarkup()
{
    QFETCH(int, language);
    QFETCH(QString, heading);

    LanguageManager::instance()->setLanguage(Language(language));
    AboutDialog dialog;
    QTextBrowser *browser = browserOf(dialog, 0);
    QVERIFY(browser);
    QVERIFY(browser->isReadOnly());
    const QList<Block> blocks = blocksOf(browser->document());

    QCOMPARE(blocks[0].headingLevel, 2);
    if (heading.isEmpty()) // Arabic: the Arabic name of the program, then a dash.
        QVERIFY(blocks[0].text.startsWith(tr_("app_title").section(QLatin1Char(' '), 0, 0)
                                          + QStringLiteral(" - ")));
    else
        QCOMPARE(blocks[0].text, heading);

    int rules = 0;
    int items = 0;
    bool introBeforeList = false;
    for (int i = 1; i < blocks.size(); ++i) {
        // A rule is counted and skipped before the other tests, so its block can never pass for
        // the introduction.
        if (blocks[i].rule) {
            ++rules;
            continue;
        }
        if (blocks[i].listItem) {
            ++items;
            QVERIFY2(!blocks[i].boldLead.isEmpty(), qPrintable(blocks[i].text));
        } else if (!blocks[i].text.isEmpty() && items == 0 && rules == 1) {
            // Reached only by a non-empty block after the first rule and before any list item,
            // which fixes the order as rule, introduction, list.
            introBeforeList = true;
        }
    }
    QCOMPARE(rules, 1);
    QVERIFY(introBeforeList);
    QCOMPARE(items, 6);

    // One line names the four levels, the three modes and the GTP engine;
    // another the version the build was made for and the licence.
    const QString text = browser->toPlainText();
    QString modes;
    for (const Block &block : blocks) {
        if (block.text.contains(QStringLiteral("GTP")))
            modes = block.text;
    }
    // tr_ follows the language set above, so each level name is looked for in the language of the
    // dialog.
    for (const char *key : {"easy", "medium", "hard", "master"})
        QVERIFY2(modes.contains(tr_(key)), key);
    QVERIFY2(modes.contains(QString::fromUtf8(language == English ? "Computer vs 1 Player"
                                              : language == French ? "ordinateur contre 1 joueur"
                                                                   : "الحاسوب ضد لاعب واحد")),
             qPrintable(modes));
    QVERIFY(text.contains(QStringLiteral(MELVARA_VERSION)));
    // Pins the version the build defines, so raising it means changing this line too.
    QCOMPARE(QStringLiteral(MELVARA_VERSION), QStringLiteral("2.0.1"));
    QVERIFY(text.contains(QStringLiteral("GPL-3.0-or-later")));
    // A leftover %1 would mean that a placeholder was never filled in.
    QVERIFY(!text.contains(QStringLiteral("%1")));
}

// Supplies main() with an application object for the widgets. The moc output is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
