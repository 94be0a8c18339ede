#include <QApplication>
#include <QIcon>

#include "app/mainwindow.h"
#include "app/theme.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName("Melvara");
    QGuiApplication::setApplicationDisplayName("Melvara - Board Games");
    QCoreApplication::setApplicationVersion(QStringLiteral(MELVARA_VERSION));
    QCoreApplication::setOrganizationName("Melvara");
    // Lets Wayland desktops match the window to its installed entry and icon.
    QGuiApplication::setDesktopFileName("io.github.melvara.melvara");

    QIcon icon(":/Tessaro.ico");
    if (icon.isNull())
        icon = QIcon(":/melvara.png");
    if (!icon.isNull())
        QGuiApplication::setWindowIcon(icon);

    if (const std::optional<QString> sheet = Melvara::darkStyleSheet())
        app.setStyleSheet(*sheet);

    Melvara::MainWindow window;
    window.show();
    // "melvara FILE" opens a game record, as the desktop entry does.
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1)
        window.openRecordAndReport(arguments.at(1));
    return app.exec();
}
