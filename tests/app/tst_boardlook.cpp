// What every board view shares in how it looks: a keyboard cursor that only
// keys bring up, marks kept inside the board's frame, pieces and holes that
// stand out from what lies behind them, and Go's coordinates clear of stones.
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "app/languagemanager.h"
#include "boardkit/boardkit.h"
#include "checkers/checkerswidget.h"
#include "connectfour/connectfourwidget.h"
#include "contrast.h"
#include "dotsandboxes/dotsandboxeswidget.h"
#include "go/goboardwidget.h"
#include "imagecompare.h"
#include "mainwindowaccess.h"
#include "morris/morriswidget.h"
#include "quoridor/quoridorwidget.h"
#include "reversi/reversiwidget.h"

using namespace Melvara;

namespace {

// The two themes' window backgrounds: the views paint on either.
const QColor DarkWindow(0x14, 0x14, 0x16);
const QColor LightWindow(0xF4, 0xF4, 0xF6);

QImage paintOver(QWidget &view, const QColor &background)
{
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    view.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

void moveMouse(QWidget &view, const QPointF &at)
{
    QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
}

// The darkest pixel on a circle of radius r round c, over a few angles.
QColor darkestOnCircle(const QImage &image, const QPointF &c, double from, double to)
{
    QColor darkest(255, 255, 255);
    for (double r = from; r <= to; r += 0.5) {
        for (int a = 0; a < 16; ++a) {
            const double t = a * M_PI / 8;
            const QPoint p = (c + QPointF(std::cos(t), std::sin(t)) * r).toPoint();
            const QColor here = image.pixelColor(p);
            if (luminance(here) < luminance(darkest))
                darkest = here;
        }
    }
    return darkest;
}

} // namespace

class TestBoardLook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        BoardKit::setAnimationsEnabled(false);
        BoardKit::setTranslator(&tr_);
    }

    // A mouse player never sees the keyboard cursor; a key brings it up, a
    // mouse move over the board takes it away, and while shown it stays
    // inside the board's own picture.
    void cursorOnlyAfterKeys_data()
    {
        QTest::addColumn<int>("game");
        const char *names[] = {"checkers", "go", "connect four", "reversi", "quoridor", "morris",
                               "dots and boxes"};
        for (int g = 0; g < 7; ++g)
            QTest::newRow(names[g]) << g;
    }
    void cursorOnlyAfterKeys()
    {
        QFETCH(int, game);
        std::unique_ptr<QWidget> view;
        switch (game) {
        case 0: view = std::make_unique<Checkers::CheckersWidget>(); break;
        case 1: view = std::make_unique<Go::GoBoardWidget>(); break;
        case 2: view = std::make_unique<ConnectFour::ConnectFourWidget>(); break;
        case 3: view = std::make_unique<Reversi::ReversiWidget>(); break;
        case 4: view = std::make_unique<Quoridor::QuoridorWidget>(); break;
        case 5: view = std::make_unique<Morris::MorrisWidget>(); break;
        default: view = std::make_unique<DotsAndBoxes::DotsAndBoxesWidget>(); break;
        }
        view->resize(view->sizeHint());
        view->show();
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        view->setFocus(Qt::MouseFocusReason);
        QVERIFY(view->hasFocus());

        const QPointF centre(view->width() / 2.0, view->height() / 2.0);
        const QColor fill(70, 74, 82);
        moveMouse(*view, centre);
        const QImage mouse = paintOver(*view, fill);
        QTest::keyClick(view.get(), Qt::Key_Right);
        QTest::keyClick(view.get(), Qt::Key_Left);
        const QImage keys = paintOver(*view, fill);
        moveMouse(*view, centre);
        const QImage mouseAgain = paintOver(*view, fill);

        const ImageDifference shown = compareImages(mouse, keys);
        QVERIFY2(shown.pixelsOver1 > 20, qPrintable(shown.describe()));
        const ImageDifference hidden = compareImages(mouse, mouseAgain);
        QVERIFY2(hidden.pixelsOver1 == 0, qPrintable(hidden.describe()));

        // Every pixel the cursor changed lies on the board's picture, none on
        // the bare background round it.
        int outside = 0;
        for (int y = 0; y < keys.height(); ++y)
            for (int x = 0; x < keys.width(); ++x)
                if (keys.pixel(x, y) != mouse.pixel(x, y) && mouse.pixelColor(x, y) == fill)
                    ++outside;
        QCOMPARE(outside, 0);
    }

    // Empty holes stand 3:1 from the frame round them, pieces 3:1 from the
    // ring of the hole they sit in.
    void connectFourHolesAndPieces_data() { themes(); }
    void connectFourHolesAndPieces()
    {
        QFETCH(QColor, window);
        ConnectFour::ConnectFourWidget view;
        view.resize(view.sizeHint());
        ConnectFour::ConnectFourBoard board;
        board.dropPiece(0, 1);
        board.dropPiece(1, 2);
        view.setBoard(board);
        const QImage image = paintOver(view, window);
        const QPointF a = view.cellCentre(0, 0);
        const QPointF b = view.cellCentre(0, 1);
        const QPointF up = view.cellCentre(1, 0);
        const double R = 0.4 * std::min(b.x() - a.x(), a.y() - up.y());

        for (int row = 1; row < 6; ++row) {
            for (int col = 0; col + 1 < 7; ++col) {
                const QPointF hole = view.cellCentre(row, col);
                const QPointF frame = (hole + view.cellCentre(row, col + 1)) / 2;
                const QColor holeColour = image.pixelColor((hole + QPointF(0.8 * R, 0)).toPoint());
                const QColor frameColour = image.pixelColor(frame.toPoint());
                QVERIFY2(contrast(holeColour, frameColour) >= 3.0,
                         qPrintable(holeColour.name() + " in " + frameColour.name()));
            }
        }
        for (int col : {0, 1}) {
            const QPointF c = view.cellCentre(0, col);
            const QColor body = image.pixelColor((c + QPointF(0.3 * R, 0.3 * R)).toPoint());
            const QColor ring = darkestOnCircle(image, c, 0.97 * R, 1.03 * R);
            QVERIFY2(contrast(body, ring) >= 3.0, qPrintable(body.name() + " in " + ring.name()));
        }
    }

    // Squares stand 3:1 from the grooves between them, pawns 3:1 from their
    // square by their rim.
    void quoridorSquaresAndPawns_data() { themes(); }
    void quoridorSquaresAndPawns()
    {
        QFETCH(QColor, window);
        Quoridor::QuoridorWidget view;
        view.resize(view.sizeHint());
        view.setBoard(Quoridor::QuoridorBoard());
        const QImage image = paintOver(view, window);
        const double cell = view.cellSize();
        for (int row : {1, 4, 7}) {
            for (int col : {1, 4, 7}) {
                const QRectF r = view.cellRect(row, col);
                if (row == 4 && col == 4)
                    continue;
                const QColor square = image.pixelColor(r.center().toPoint() + QPoint(int(cell / 3), 0));
                const QPointF between = (r.center() + view.cellRect(row, col + 1).center()) / 2;
                const QColor groove = image.pixelColor(between.toPoint());
                QVERIFY2(contrast(square, groove) >= 3.0,
                         qPrintable(square.name() + " on " + groove.name()));
            }
        }
        for (int player : {1, 2}) {
            const Quoridor::Position at = Quoridor::QuoridorBoard().pawn(player);
            const QRectF r = view.cellRect(at.row, at.col);
            const QColor square = image.pixelColor((r.topLeft() + QPointF(4, 4)).toPoint());
            const QColor rim = darkestOnCircle(image, r.center(), 0.38 * cell - 1, 0.38 * cell + 0.5);
            QVERIFY2(contrast(square, rim) >= 3.0, qPrintable(rim.name() + " on " + square.name()));
        }
    }

    // A point where the stone would be suicide or break the ko shows no
    // hover stone; a click there says why in the banner for a moment.
    void goRefusalSaidAndNoHoverStone_data()
    {
        QTest::addColumn<bool>("ko");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("said");
        QTest::newRow("suicide en") << false << int(English)
                                    << "Not allowed: the stone would have no liberties (suicide)";
        QTest::newRow("suicide fr") << false << int(French)
                                    << "Coup interdit\u00a0: la pierre n'aurait aucune liberté (suicide)";
        QTest::newRow("suicide ar") << false << int(Arabic) << "نقلة ممنوعة: لن تبقى للحجر أي حرية (انتحار)";
        QTest::newRow("ko en") << true << int(English) << "Not allowed: ko, the stone cannot be retaken at once";
        QTest::newRow("ko fr") << true << int(French) << "Coup interdit\u00a0: ko, reprise immédiate impossible";
        QTest::newRow("ko ar") << true << int(Arabic) << "نقلة ممنوعة: كو، لا يجوز الاسترداد فورًا";
    }
    void goRefusalSaidAndNoHoverStone()
    {
        using A = MainWindowTestAccess::Go;
        QFETCH(bool, ko);
        QFETCH(int, language);
        QFETCH(QString, said);
        LanguageManager::instance()->setLanguage(Language(language));
        MainWindow w;
        A::restartOnModeChange(w);
        w.resize(1050, 750);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.startGo();
        A::mode(w)->setCurrentIndex(TwoPlayers);
        // Suicide: White walls in the corner point A9 and Black is to play.
        // Ko: Black has just taken White's stone on B8; White may not take
        // back there at once.
        Go::GoGame &game = A::game(w);
        const std::vector<Go::Point> suicide = {{8, 8}, {0, 1}, {8, 7}, {1, 0}};
        const std::vector<Go::Point> koFight = {{0, 1}, {0, 2}, {1, 0}, {1, 3}, {2, 1},
                                               {2, 2}, {8, 8}, {1, 1}, {1, 2}};
        for (const Go::Point &p : ko ? koFight : suicide)
            QVERIFY(game.playMove(p));
        const Go::Point refused = ko ? Go::Point{1, 1} : Go::Point{0, 0};
        QVERIFY(!game.isLegalMove(refused));
        A::refresh(w);
        Go::GoBoardWidget *view = A::view(w);
        const QString before = A::turn(w)->text();

        moveMouse(*view, view->intersection(refused.row, refused.col));
        const QImage illegal = paintOver(*view, DarkWindow);
        moveMouse(*view, view->intersection(4, 4));
        moveMouse(*view, view->intersection(5, 5));
        const QImage legal = paintOver(*view, DarkWindow);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(view, &leave);
        const QImage none = paintOver(*view, DarkWindow);
        QCOMPARE(compareImages(illegal, none).pixelsOver1, 0);
        QVERIFY(compareImages(legal, none).pixelsOver1 > 50);

        const qsizetype played = game.history().size();
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier,
                          view->intersection(refused.row, refused.col).toPoint());
        QCOMPARE(game.board().cell(refused), Go::Empty);
        QCOMPARE(game.history().size(), played);
        QCOMPARE(A::turn(w)->text(), said);
        // The turn comes back to the banner (waited for once: it takes a while).
        if (!ko && language == English)
            QTRY_COMPARE_WITH_TIMEOUT(A::turn(w)->text(), before, 4000);
        LanguageManager::instance()->setLanguage(English);
    }

    void morrisPointNames()
    {
        using Morris::MorrisWidget;
        QCOMPARE(MorrisWidget::pointName(0), QStringLiteral("a7"));
        QCOMPARE(MorrisWidget::pointName(1), QStringLiteral("d7"));
        QCOMPARE(MorrisWidget::pointName(4), QStringLiteral("g1"));
        QCOMPARE(MorrisWidget::pointName(12), QStringLiteral("f2"));
        QCOMPARE(MorrisWidget::pointName(23), QStringLiteral("c4"));
        QCOMPARE(MorrisWidget::pointName(24), QString());
    }

private:
    void themes()
    {
        QTest::addColumn<QColor>("window");
        QTest::newRow("dark") << DarkWindow;
        QTest::newRow("light") << LightWindow;
    }
};

QTEST_MAIN(TestBoardLook)
#include "tst_boardlook.moc"
