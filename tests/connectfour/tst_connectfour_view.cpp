#include <QtTest>

#include "connectfour/connectfourwidget.h"
#include "boardkit/boardkit.h"
#include "imagecompare.h"

using namespace Melvara;
using namespace Melvara::ConnectFour;

namespace Melvara::ConnectFour {
// Reaches the uncached paint, the reference for the cached one.
class ConnectFourWidgetTestAccess
{
public:
    static void paintDirect(const ConnectFourWidget &view, QPainter &p) { view.paintDirect(p); }
    static int spriteCount(const ConnectFourWidget &view) { return view.m_cache.spriteCount(); }
};
} // namespace Melvara::ConnectFour

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

ConnectFourGame gameFrom(const char *columns)
{
    ConnectFourGame game;
    for (const char *c = columns; *c; ++c)
        game.makeMove(*c - '0');
    return game;
}

void pushGame(ConnectFourWidget &view, const ConnectFourGame &game)
{
    view.setBoard(game.board());
    view.setCurrentPlayer(game.currentPlayer());
    view.setLastMove(game.lastRow(), game.lastColumn());
    view.setWinningCells(game.winningLine());
    view.setInteractive(game.result() == InProgress);
}

// The preferred size: the grid (28, 64, 504, 432) with room above it for the
// whole preview piece.
const QSize Preferred(560, 504);

// Centre of a cell of a view at the preferred size.
QPoint cellCentre(int row, int column)
{
    return QPoint(28 + 72 * column + 36, 64 + 432 - 72 * row - 36);
}

int brightness(QRgb c)
{
    return qRed(c) + qGreen(c) + qBlue(c);
}

} // namespace

class TestConnectFourView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { BoardKit::setAnimationsEnabled(false); }
    void geometry_data();
    void geometry();
    void columnAtEdges();
    void clickAnywhereInStripPlaysColumn_data();
    void clickAnywhereInStripPlaysColumn();
    void ignoredClicks_data();
    void ignoredClicks();
    void hoverRepaintsOnlyOnColumnChange();
    void previewShownOnlyWhenPlayable_data();
    void previewShownOnlyWhenPlayable();
    void piecesAndMarks();
    void cachedPaintMatchesDirect_data();
    void cachedPaintMatchesDirect();
    void gridDrawnAsBeforeBelowTheNewBand();
    void everythingGrowsTogether();
    void fallingPieceEndsAsTheStillPicture();
    void keyboardCursor();
    void hintRingsTheLandingHole();

private:
    void showAndWait(QWidget &w, QSize size)
    {
        w.resize(size);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }
};

void TestConnectFourView::geometry_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRectF>("grid");
    // Height-bound: the top stays at 64 and the bottom 8 above the edge.
    QTest::newRow("560x504") << QSize(560, 504) << QRectF(28, 64, 504, 432);
    QTest::newRow("900x504") << QSize(900, 504) << QRectF(198, 64, 504, 432);
    // Width-bound: 16 pixels left and right.
    QTest::newRow("400x600") << QSize(400, 600) << QRectF(16, 170.2857, 368, 315.4286);
    // Past the preferred size the bands grow with the grid.
    QTest::newRow("1120x1008") << QSize(1120, 1008) << QRectF(56, 128, 1008, 864);
}

void TestConnectFourView::geometry()
{
    QFETCH(QSize, size);
    QFETCH(QRectF, grid);
    ConnectFourWidget view;
    view.resize(size);
    const QRectF r = view.boardRect();
    QVERIFY2(qAbs(r.x() - grid.x()) < 0.01 && qAbs(r.y() - grid.y()) < 0.01
                 && qAbs(r.width() - grid.width()) < 0.01 && qAbs(r.height() - grid.height()) < 0.01,
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
    QVERIFY(qAbs(r.width() * 6 - r.height() * 7) < 0.01);
    QCOMPARE(view.sizeHint(), Preferred);
    QCOMPARE(view.minimumSizeHint(), QSize(350, 300));
}

void TestConnectFourView::columnAtEdges()
{
    ConnectFourWidget view;
    view.resize(Preferred); // grid from x 28 to 532, 72 per column
    QCOMPARE(view.columnAt(27.9), -1);
    QCOMPARE(view.columnAt(28), 0);
    QCOMPARE(view.columnAt(99.9), 0);
    QCOMPARE(view.columnAt(100), 1);
    QCOMPARE(view.columnAt(531.9), 6);
    QCOMPARE(view.columnAt(532), -1); // exactly on the right edge
    QCOMPARE(view.columnAt(-500), -1);
}

void TestConnectFourView::clickAnywhereInStripPlaysColumn_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("column");
    QTest::newRow("above grid") << QPoint(250, 3) << 3;
    QTest::newRow("inside grid") << QPoint(60, 200) << 0;
    QTest::newRow("below grid") << QPoint(500, 501) << 6;
    QTest::newRow("frame band") << QPoint(180, 60) << 2;
}

void TestConnectFourView::clickAnywhereInStripPlaysColumn()
{
    QFETCH(QPoint, pos);
    QFETCH(int, column);
    ConnectFourWidget view;
    showAndWait(view, Preferred);
    QSignalSpy spy(&view, &ConnectFourWidget::columnSelected);
    const ConnectFourBoard before = view.board();
    QTest::mouseClick(&view, Qt::LeftButton, {}, pos);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), column);
    // The view only asks; the window decides.
    QCOMPARE(view.board(), before);
}

void TestConnectFourView::ignoredClicks_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("interactive");
    QTest::newRow("left of grid") << QPoint(10, 200) << int(Qt::LeftButton) << true;
    QTest::newRow("right of grid") << QPoint(545, 200) << int(Qt::LeftButton) << true;
    QTest::newRow("right button") << QPoint(250, 200) << int(Qt::RightButton) << true;
    QTest::newRow("middle button") << QPoint(250, 200) << int(Qt::MiddleButton) << true;
    QTest::newRow("not interactive") << QPoint(250, 200) << int(Qt::LeftButton) << false;
    QTest::newRow("full column") << QPoint(60, 200) << int(Qt::LeftButton) << true;
}

void TestConnectFourView::ignoredClicks()
{
    QFETCH(QPoint, pos);
    QFETCH(int, button);
    QFETCH(bool, interactive);
    ConnectFourWidget view;
    pushGame(view, gameFrom("000000")); // column 0 full
    view.setInteractive(interactive);
    showAndWait(view, Preferred);
    QSignalSpy spy(&view, &ConnectFourWidget::columnSelected);
    QTest::mouseClick(&view, Qt::MouseButton(button), {}, pos);
    QCOMPARE(spy.count(), 0);
}

void TestConnectFourView::hoverRepaintsOnlyOnColumnChange()
{
    ConnectFourWidget view;
    showAndWait(view, Preferred);
    PaintCounter counter;
    view.installEventFilter(&counter);

    QTest::mouseMove(&view, QPoint(190, 200)); // column 2
    QTRY_COMPARE(view.hoverColumn(), 2);
    QTest::qWait(50);
    counter.count = 0;

    QTest::mouseMove(&view, QPoint(260, 200)); // column 3
    QCOMPARE(view.hoverColumn(), 3);
    QTRY_COMPARE(counter.count, 1);
    QTest::mouseMove(&view, QPoint(300, 420)); // still column 3
    QTest::qWait(50);
    QCOMPARE(counter.count, 1);
    QCOMPARE(view.hoverColumn(), 3);

    // Hover follows the pointer even while input is refused.
    view.setInteractive(false);
    QTest::mouseMove(&view, QPoint(520, 100));
    QCOMPARE(view.hoverColumn(), 6);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&view, &leave);
    QCOMPARE(view.hoverColumn(), -1);
}

void TestConnectFourView::previewShownOnlyWhenPlayable_data()
{
    QTest::addColumn<QString>("moves");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("interactive");
    QTest::addColumn<bool>("shown");
    QTest::newRow("red to move") << "" << 3 << true << true;
    QTest::newRow("yellow to move") << "1" << 3 << true << true;
    QTest::newRow("computer to move") << "1" << 3 << false << false;
    QTest::newRow("full column") << "333333" << 3 << true << false;
    QTest::newRow("game over") << "0101010" << 3 << false << false;
}

void TestConnectFourView::previewShownOnlyWhenPlayable()
{
    QFETCH(QString, moves);
    QFETCH(int, column);
    QFETCH(bool, interactive);
    QFETCH(bool, shown);
    ConnectFourWidget view;
    const ConnectFourGame game = gameFrom(moves.toLatin1().constData());
    pushGame(view, game);
    view.setInteractive(interactive);
    showAndWait(view, Preferred);
    const QImage plain = view.grab().toImage();

    // Qt drops a move to the pointer's last position: step off it first.
    QTest::mouseMove(&view, QPoint(2, 2));
    QTest::mouseMove(&view, QPoint(28 + 72 * column + 36, 300));
    QTRY_COMPARE(view.hoverColumn(), column);
    const QImage hovered = view.grab().toImage();

    // The preview piece sits whole in the band above the grid: centre y = 64 -
    // R - 8 = 27.2 with R = 28.8, radius 0.85 R = 24.48. Its top and bottom.
    const QPoint probe(28 + 72 * column + 36, 5);
    const QPoint bottom(28 + 72 * column + 36, 49);
    const QRgb before = plain.pixel(probe);
    const QRgb after = hovered.pixel(probe);
    QCOMPARE(after != before, shown);
    QCOMPARE(hovered.pixel(bottom) != plain.pixel(bottom), shown);
    if (shown) {
        const bool red = game.currentPlayer() == 1;
        // Red preview: strong red, little green; yellow: red and green high.
        QVERIFY(qRed(after) > qBlue(after) + 60);
        QCOMPARE(qGreen(after) > 150, !red);
    }
    // Elsewhere in the band nothing changes.
    QCOMPARE(hovered.pixel(QPoint(28 + 72 * ((column + 3) % 7) + 36, 8)),
             plain.pixel(QPoint(28 + 72 * ((column + 3) % 7) + 36, 8)));
}

void TestConnectFourView::piecesAndMarks()
{
    ConnectFourWidget view;
    view.resize(Preferred);
    // Red wins on column 0; Yellow's last piece at (1, 1) is an ordinary one.
    pushGame(view, gameFrom("0101010"));
    const QImage img = view.grab().toImage();

    // Winning pieces carry a white centre dot and a white rim.
    for (int row = 0; row < 4; ++row) {
        const QRgb centre = img.pixel(cellCentre(row, 0));
        QVERIFY2(qRed(centre) > 230 && qGreen(centre) > 220 && qBlue(centre) > 220,
                 qPrintable(QString::number(centre, 16)));
    }
    // A yellow piece: red and green high, blue low; its centre has no dot.
    const QRgb yellow = img.pixel(cellCentre(0, 1));
    QVERIFY(qRed(yellow) > 200 && qGreen(yellow) > 140 && qBlue(yellow) < 100);
    // An empty hole is near black.
    QVERIFY(brightness(img.pixel(cellCentre(3, 4))) < 120);
    // Frame between holes: the dark blue gradient.
    const QRgb frame = img.pixel(QPoint(28 + 72, 64 + 72));
    QVERIFY(qBlue(frame) > qRed(frame) && qBlue(frame) > 40);

    // The rim sits at 0.95 R = 27.36 from the centre. A winning rim is
    // white; the last move's rim is lighter than an ordinary piece's edge.
    const QPoint winRim = cellCentre(3, 0) + QPoint(27, 0);
    QVERIFY(brightness(img.pixel(winRim)) > 600);

    ConnectFourGame open = gameFrom("0101");
    pushGame(view, open); // last move: Yellow at (1, 1)
    const QImage marked = view.grab().toImage();
    const int lastRim = brightness(marked.pixel(cellCentre(1, 1) + QPoint(27, 0)));
    const int plainRim = brightness(marked.pixel(cellCentre(0, 1) + QPoint(27, 0)));
    QVERIFY2(lastRim > plainRim + 80, qPrintable(QStringLiteral("%1 %2").arg(lastRim).arg(plainRim)));
    // And no piece shows a winning dot.
    const QRgb redCentre = marked.pixel(cellCentre(0, 0));
    QVERIFY(qRed(redCentre) > 180 && qGreen(redCentre) < 140);

    view.setLastMove(-1, -1);
    const QImage cleared = view.grab().toImage();
    QVERIFY(brightness(cleared.pixel(cellCentre(1, 1) + QPoint(27, 0))) < lastRim - 80);
}

void TestConnectFourView::cachedPaintMatchesDirect_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("560x504") << Preferred << 1.0;
    QTest::newRow("1253x1101, grown") << QSize(1253, 1101) << 1.0;
    // Cell centres off the pixel grid, so sprites need sub-pixel offsets.
    QTest::newRow("613x517") << QSize(613, 517) << 1.0;
    QTest::newRow("613x517 at 2x") << QSize(613, 517) << 2.0;
}

void TestConnectFourView::cachedPaintMatchesDirect()
{
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    ConnectFourWidget view;
    view.resize(size);
    // Both colours, a last move and winning marks (the view takes any cells).
    pushGame(view, gameFrom("33442256611055020"));
    view.setLastMove(2, 5);
    view.setWinningCells({Cell(0, 3), Cell(1, 3), Cell(0, 4), Cell(1, 4)});
    view.setInteractive(true);
    const QRectF grid = view.boardRect();
    QMouseEvent move(QEvent::MouseMove, QPointF(grid.left() + grid.width() * 1.5 / 7, 100),
                     QPointF(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    QCOMPARE(view.hoverColumn(), 1);

    const QImage reference = renderView(view, ratio, [&](QPainter &p) {
        ConnectFourWidgetTestAccess::paintDirect(view, p);
    });
    const QImage cached = renderView(view, ratio);
    QVERIFY(ConnectFourWidgetTestAccess::spriteCount(view) > 0);
    // Twice: the second paint comes wholly from the caches.
    const QImage again = renderView(view, ratio);
    for (const QImage &image : {cached, again}) {
        const ImageDifference d = compareImages(reference, image);
        QVERIFY(d.sizesMatch);
        QVERIFY2(d.maxChannel <= 3 && d.pixelsOver1 <= d.pixels / 1000, qPrintable(d.describe()));
    }
    // And the comparison sees a real change: the preview gone.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&view, &leave);
    QVERIFY(compareImages(reference, renderView(view, ratio)).maxChannel > 40);
}

void TestConnectFourView::gridDrawnAsBeforeBelowTheNewBand()
{
    // The grid as drawn in a 560 x 480 view before the preview got its room:
    // now the same picture, 24 pixels lower, but for the column numbers
    // since written in the frame below the holes (from y 486 of the view
    // down to the frame's rim, across the grid).
    QImage before(QStringLiteral(CONNECTFOUR_TEST_DATA "/connectfour_560x480.png"));
    QVERIFY(!before.isNull());
    ConnectFourWidget view;
    view.resize(Preferred);
    const ConnectFourGame game = gameFrom("3344225661105502");
    view.setBoard(game.board());
    view.setLastMove(game.lastRow(), game.lastColumn());
    QImage now = renderView(view, 1.0).copy(0, 24, 560, 480);
    const QRect numbers(28, 486 - 24, 504, 502 - 486);
    before = before.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (QImage *image : {&before, &now}) {
        QPainter mask(image);
        mask.fillRect(numbers, Qt::black);
    }
    const ImageDifference d = compareImages(before, now);
    QVERIFY(d.sizesMatch);
    QVERIFY2(d.maxChannel <= 3 && d.pixelsOver1 <= d.pixels / 1000, qPrintable(d.describe()));
}

void TestConnectFourView::everythingGrowsTogether()
{
    // Twice the preferred size draws the preferred picture at twice the scale.
    ConnectFourWidget small;
    ConnectFourWidget large;
    small.resize(Preferred);
    large.resize(Preferred * 2);
    for (ConnectFourWidget *v : {&small, &large}) {
        pushGame(*v, gameFrom("0101010"));   // a win: the widest rims
        QMouseEvent move(QEvent::MouseMove, v->cellCentre(2, 4), QPointF(), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        v->setInteractive(true);
        QApplication::sendEvent(v, &move);
    }
    QCOMPARE(large.scale(), 2.0);
    QCOMPARE(large.columnAt(large.cellCentre(0, 6).x()), 6);
    const ImageDifference d = compareImages(renderView(small, 2.0), renderView(large, 1.0));
    QVERIFY(d.sizesMatch);
    QVERIFY2(d.pixelsOver1 <= d.pixels / 200, qPrintable(d.describe()));
}

void TestConnectFourView::fallingPieceEndsAsTheStillPicture()
{
    BoardKit::setAnimationsEnabled(true);
    ConnectFourWidget view;
    // Shown: a hidden widget gets a resize with every grab, which ends a fall.
    showAndWait(view, Preferred);
    ConnectFourGame game = gameFrom("334");
    pushGame(view, game);
    QVERIFY(!view.isAnimating());   // three pieces at once: no fall
    game.makeMove(3);
    pushGame(view, game);
    QVERIFY(view.isAnimating());
    // Mid-fall the landing hole is still empty.
    const QRgb landing = view.grab().toImage().pixel(cellCentre(2, 3));
    QVERIFY(qRed(landing) + qGreen(landing) + qBlue(landing) < 120);
    QTRY_VERIFY(!view.isAnimating());
    BoardKit::setAnimationsEnabled(false);
    view.clearFocus();   // the keyboard cursor is no part of the position

    ConnectFourWidget still;
    still.resize(Preferred);
    pushGame(still, game);
    const ImageDifference d = compareImages(renderView(still, 1.0), renderView(view, 1.0));
    QVERIFY2(d.maxChannel <= 3 && d.pixelsOver1 <= d.pixels / 1000, qPrintable(d.describe()));
}

void TestConnectFourView::keyboardCursor()
{
    BoardKit::setTranslator([](const char *key) { return QString::fromLatin1(key) + " %1 %2"; });
    ConnectFourWidget view;
    pushGame(view, gameFrom("00000")); // column 0: one hole left
    showAndWait(view, Preferred);
    view.setFocus();
    QTRY_VERIFY(view.hasFocus());
    QSignalSpy spy(&view, &ConnectFourWidget::columnSelected);
    QCOMPARE(view.cursorText(), QStringLiteral("c4_column_free 4 6"));
    struct Step { Qt::Key key; int presses; int column; };
    const Step steps[] = {{Qt::Key_Right, 5, 6}, {Qt::Key_Left, 2, 4}, {Qt::Key_Home, 1, 0},
                          {Qt::Key_Left, 1, 0}, {Qt::Key_End, 1, 6}};
    for (const Step &step : steps) {
        for (int i = 0; i < step.presses; ++i)
            QTest::keyClick(&view, step.key);
        QCOMPARE(view.cursorColumn(), step.column);
    }
    QTest::keyClick(&view, Qt::Key_Return);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 6);

    QTest::keyClick(&view, Qt::Key_Home);
    QCOMPARE(view.cursorText(), QStringLiteral("c4_column_one 1 %2"));
    QTest::keyClick(&view, Qt::Key_Space);
    QCOMPARE(spy.count(), 2);
    pushGame(view, gameFrom("0000"));
    QCOMPARE(view.cursorText(), QStringLiteral("c4_column_two 1 %2"));
    pushGame(view, gameFrom("000000"));
    QCOMPARE(view.cursorText(), QStringLiteral("c4_column_full 1 %2"));
    QTest::keyClick(&view, Qt::Key_Space);   // full
    view.setInteractive(false);
    QTest::keyClick(&view, Qt::Key_Right);
    QTest::keyClick(&view, Qt::Key_Space);   // not the person's turn
    QCOMPARE(spy.count(), 2);
    BoardKit::setTranslator(nullptr);
}

void TestConnectFourView::hintRingsTheLandingHole()
{
    ConnectFourWidget view;
    view.resize(Preferred);
    pushGame(view, gameFrom("22"));
    const QPoint ring = cellCentre(2, 2) + QPoint(22, 0);   // 0.78 R from the centre
    const QImage plain = view.grab().toImage();
    view.setHintColumn(2);
    const QImage hinted = view.grab().toImage();
    const QRgb c = hinted.pixel(ring);
    // Violet, the hint colour of every board.
    QVERIFY2(qBlue(c) > 200 && qRed(c) > 140 && qGreen(c) < 150, qPrintable(QString::number(c, 16)));
    // Only that hole changes.
    QCOMPARE(hinted.pixel(cellCentre(3, 2) + QPoint(22, 0)), plain.pixel(cellCentre(3, 2) + QPoint(22, 0)));
    view.setHintColumn(-1);
    QCOMPARE(view.grab().toImage().pixel(ring), plain.pixel(ring));
}

QTEST_MAIN(TestConnectFourView)
#include "tst_connectfour_view.moc"
