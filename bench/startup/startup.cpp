// Start-up probe: time from process launch to the first painted window, and
// resident memory once every page has been shown. With "bare" it measures an
// empty QMainWindow the same way, for comparison; with "text", a QMainWindow
// showing one label under the program's style sheet: what text alone costs.
//   melvara_startup melvara|bare|text [first]
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMetaObject>
#include <QTimer>

#include <ctime>
#include <unistd.h>

#include "app/mainwindow.h"
#include "app/theme.h"

namespace {

// Seconds since this process was started, from the kernel's own record.
double secondsSinceLaunch()
{
    QFile stat("/proc/self/stat");
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble(); // field 22 of the whole line
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return now.tv_sec + now.tv_nsec / 1e9 - startTicks / double(sysconf(_SC_CLK_TCK));
}

long residentKiB()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The window's own paint event comes first, before any child is painted, so
// the frame is complete only once that round of painting has returned to the
// event loop.
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!started && event->type() == QEvent::Paint) {
            started = true;
            QTimer::singleShot(0, this, [this] {
                elapsed = secondsSinceLaunch();
                seen = true;
            });
        }
        return QObject::eventFilter(watched, event);
    }
    bool started = false;
    bool seen = false;
    double elapsed = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QByteArray what = argc > 1 ? QByteArray(argv[1]) : QByteArray("melvara");
    const bool bare = what == "bare" || what == "text";
    // "first" stops at the first paint, for profiling start-up alone.
    const bool firstOnly = argc > 2 && QByteArray(argv[2]) == "first";
    FirstPaint probe;

    QMainWindow *window = nullptr;
    if (what != "bare") {
        if (const std::optional<QString> sheet = Melvara::darkStyleSheet())
            app.setStyleSheet(*sheet);
    }
    if (bare) {
        window = new QMainWindow;
        window->resize(1050, 750);
        if (what == "text")
            window->setCentralWidget(new QLabel(QStringLiteral("Choisissez votre jeu")));
    } else {
        window = new Melvara::MainWindow;
    }
    window->installEventFilter(&probe);
    window->show();

    QTimer::singleShot(0, [&] {
        // Wait for the first paint, then visit every page once.
        while (!probe.seen)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!bare && !firstOnly) {
            for (const char *slot : {"startCheckers", "startGo", "startConnectFour", "startReversi",
                                     "startQuoridor", "startMorris", "startDotsAndBoxes", "showHome"}) {
                QMetaObject::invokeMethod(window, slot);
                window->repaint();
                QCoreApplication::processEvents();
            }
        }
        printf("%s first_paint_ms=%.1f rss_kib=%ld\n", what.constData(),
               probe.elapsed * 1000.0, residentKiB());
        app.quit();
    });
    const int code = app.exec();
    delete window;
    return code;
}
