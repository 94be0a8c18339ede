// Saves what the window shows, for the README and for looking at the program
// without a display:
//   screenshot OUT.png [page 0-7] [fr|en|ar] [dark|light]
//              [rules|about|gameover|vs|first|counting|counted|extraturn|
//               record:FILE|review:FILE] [WxH]
// The size (for example 850x640) may stand anywhere after OUT; the window
// opens at its usual 1050 x 750 without it. "gameover" plays a short Connect
// Four game to its end; "vs" and "first" start the page's game against the
// computer, the person moving first or second; "counting" plays a short Go
// game to its two passes, "counted" then presses Done; "extraturn" ticks
// Dots and Boxes' rule; "record:FILE" opens a game record, "review:FILE"
// then shows its third move under review.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include "app/dialogs.h"
#include "app/languagemanager.h"
#include "app/mainwindow.h"
#include "app/movelist.h"
#include "app/theme.h"
#include "connectfour/connectfourwidget.h"
#include "go/goboardwidget.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    QStringList args;
    QSize size;
    static const QRegularExpression sizeArg(QStringLiteral("^(\\d+)x(\\d+)$"));
    for (int i = 2; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const QRegularExpressionMatch m = sizeArg.match(arg);
        if (m.hasMatch())
            size = QSize(m.captured(1).toInt(), m.captured(2).toInt());
        else
            args << arg;
    }
    const int page = args.size() > 0 ? args[0].toInt() : 0;
    const QString lang = args.size() > 1 ? args[1] : QStringLiteral("fr");
    const bool light = args.size() > 2 && args[2] == QLatin1String("light");
    const QString dialog = args.size() > 3 ? args[3] : QString();

    if (const std::optional<QString> sheet = Melvara::darkStyleSheet())
        app.setStyleSheet(*sheet);

    Melvara::MainWindow window;
    if (size.isValid())
        window.resize(size);
    window.show();
    // Switch the language through the toolbar's box, as a person would.
    const int langIndex = lang == QLatin1String("en") ? 1 : lang == QLatin1String("ar") ? 2 : 0;
    for (auto *combo : window.findChildren<QComboBox *>("toolbarCombo"))
        if (combo->count() == 3 && combo->itemData(2).toInt() == Melvara::Arabic)
            combo->setCurrentIndex(langIndex);
    const char *starts[] = {"showHome", "startCheckers", "startGo", "startConnectFour",
                            "startReversi", "startQuoridor", "startMorris", "startDotsAndBoxes"};
    const int shownPage = dialog == QLatin1String("gameover")   ? 3
        : dialog.startsWith(QLatin1String("count"))             ? 2
                                                                : page;
    if (shownPage >= 0 && shownPage < 8)
        QMetaObject::invokeMethod(&window, starts[shownPage]);
    if (light)
        QMetaObject::invokeMethod(&window, "onToggleTheme");
    if (dialog == QLatin1String("vs") || dialog == QLatin1String("first")) {
        for (auto *combo : window.findChildren<QComboBox *>("toolbarCombo"))
            if (combo->count() == 3 && combo->itemData(2).toInt() != Melvara::Arabic)
                combo->setCurrentIndex(dialog == QLatin1String("vs") ? 1 : 2);
    }
    QTimer::singleShot(300, [&] {
        if (dialog == QLatin1String("rules") || dialog == QLatin1String("about")) {
            QDialog *open = nullptr;
            if (dialog == QLatin1String("rules"))
                open = new Melvara::RulesDialog(page > 0 ? page - 1 : 0, &window);
            else
                open = new Melvara::AboutDialog(&window);
            open->show();
            QTimer::singleShot(200, [&, open] {
                open->grab().save(out);
                app.quit();
            });
            return;
        }
        if (dialog == QLatin1String("gameover")) {
            // Red fills column 0 while Yellow plays column 1: Red wins, and
            // the window shows the result beside the board.
            auto *view = window.findChild<Melvara::ConnectFour::ConnectFourWidget *>();
            for (int col : {0, 1, 0, 1, 0, 1, 0})
                emit view->columnSelected(col);
            QTimer::singleShot(300, [&] {
                window.grab().save(out);
                app.quit();
            });
            return;
        }
        if (dialog.startsWith(QLatin1String("record:")) || dialog.startsWith(QLatin1String("review:"))) {
            const QString error = window.openRecord(dialog.mid(7));
            if (!error.isEmpty())
                qWarning("%s", qPrintable(error));
            if (dialog.startsWith(QLatin1String("review:")))
                for (auto *moves : window.findChildren<Melvara::MoveList *>())
                    if (moves->isVisible())
                        emit moves->reviewRequested(3);
        }
        if (dialog == QLatin1String("extraturn")) {
            if (auto *box = window.findChild<QCheckBox *>())
                box->click();
        }
        if (dialog == QLatin1String("counting") || dialog == QLatin1String("counted")) {
            // Black walls the D line, White the F line; White's B5 is left
            // dead inside Black's side when both pass.
            auto *view = window.findChild<Melvara::Go::GoBoardWidget *>();
            for (int row = 0; row < 9; ++row) {
                emit view->pointClicked(Melvara::Go::Point{row, 3});
                emit view->pointClicked(Melvara::Go::Point{row, 5});
            }
            QMetaObject::invokeMethod(&window, "onGoPassTurn");
            emit view->pointClicked(Melvara::Go::Point{4, 1});
            for (int i = 0; i < 2; ++i)
                QMetaObject::invokeMethod(&window, "onGoPassTurn");
            // "counted": Done, and the result.
            if (dialog == QLatin1String("counted"))
                for (QPushButton *button : window.findChildren<QPushButton *>())
                    if (button->isVisible() && button->text() == Melvara::LanguageManager::instance()->translate("go_count_done"))
                        button->click();
        }
        QTimer::singleShot(100, [&] {
            window.grab().save(out);
            app.quit();
        });
    });
    return app.exec();
}
