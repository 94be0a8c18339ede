// Saves what the window shows, for the README and for looking at the program
// without a display: screenshot OUT.png [page 0-7] [fr|en|ar] [dark|light] [rules|about]
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include "app/dialogs.h"
#include "app/languagemanager.h"
#include "app/mainwindow.h"
#include "app/theme.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    const int page = argc > 2 ? QString(argv[2]).toInt() : 0;
    const QString lang = argc > 3 ? QString(argv[3]) : QStringLiteral("fr");
    const bool light = argc > 4 && QString(argv[4]) == QLatin1String("light");

    if (const std::optional<QString> sheet = Melvara::darkStyleSheet())
        app.setStyleSheet(*sheet);

    Melvara::MainWindow window;
    window.show();
    // Switch the language through the toolbar's box, as a person would.
    const int langIndex = lang == QLatin1String("en") ? 1 : lang == QLatin1String("ar") ? 2 : 0;
    for (auto *combo : window.findChildren<QComboBox *>("toolbarCombo"))
        if (combo->count() == 3 && combo->itemData(2).toInt() == Melvara::Arabic)
            combo->setCurrentIndex(langIndex);
    const char *starts[] = {"showHome", "startCheckers", "startGo", "startConnectFour",
                            "startReversi", "startQuoridor", "startMorris", "startDotsAndBoxes"};
    if (page >= 0 && page < 8)
        QMetaObject::invokeMethod(&window, starts[page]);
    if (light) {
        // The theme button is the one whose text starts with the sun sign.
        for (auto *button : window.findChildren<QPushButton *>("toolbarBtn"))
            if (button->text().startsWith(QString::fromUtf8("☀")))
                button->click();
    }
    const QString dialog = argc > 5 ? QString(argv[5]) : QString();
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
        window.grab().save(out);
        app.quit();
    });
    return app.exec();
}
