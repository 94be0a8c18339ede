/*
 * Drives a real MorrisWidget with mouse and keys and judges it by its signals, its queries and the
 * colours of single pixels in its picture. The show helper sets a position, click and at turn
 * point numbers into positions in the view, and pixel reads a colour at a given distance from a
 * point's centre. Points are numbered ring by ring from the outside in, eight to a ring, clockwise
 * from the top left corner. The distances used in the samples hold for the 540 by 540 view that
 * init builds for each test.
 */
#include <cmath>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "boardkit/boardkit.h"
#include "imagecompare.h"
#include "morris/morriswidget.h"
#include "morristesthelpers.h"
#include "contrast.h"

using namespace Melvara::Morris;
using namespace MorrisTest;

namespace Melvara::Morris {
// Reaches the uncached paint, the reference for the cached one.
class MorrisWidgetTestAccess
{
public:
    static void paintDirect(const MorrisWidget &view, QPainter &p) { view.paintDirect(p); }
    static int spriteCount(const MorrisWidget &view) { return view.cache.spriteCount(); }
};
} // namespace Melvara::Morris

namespace {

const QColor Amber(229, 169, 60);
const QColor Green(80, 210, 120);
const QColor Red(240, 60, 60);
const QColor EmptyFill(36, 32, 46);
const QColor PanelFill(26, 24, 34);

// Adds up the differences of the three channels. Amber and Green are 149 + 41 + 60 = 250 apart,
// far over the default of 40, but EmptyFill and PanelFill only 10 + 8 + 12 = 30, so checks on dark
// fills pass a tolerance of 6.
bool near(const QColor &a, const QColor &b, int tolerance = 40)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue())
        <= tolerance;
}

QString describe(const QColor &c)
{
    return QStringLiteral("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

} // namespace

class TestMorrisView : public QObject
{
    Q_OBJECT

private:
    MorrisWidget *view = nullptr;

    // Sets these four values and nothing else: the last move and the interactive state are up to
    // the test. The phase is taken as given and need not fit the number of pieces on the board.
    void show(const char *board, int player, MorrisPhase phase, bool mustRemove = false)
    {
        view->setBoard(parseBoard(board));
        view->setCurrentPlayer(player);
        view->setPhase(phase);
        view->setMustRemove(mustRemove);
    }
    // Rounding moves the position by at most half a pixel each way, far less than the catch radius
    // of 24.
    QPoint at(int point) const { return view->pointPos(point).toPoint(); }
    void click(int point, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(view, button, Qt::NoModifier, at(point));
    }
    // Colour of the pixel dx to the right of a point's centre.
    QColor pixel(const QImage &img, int point, int dx = 0) const
    {
        // The pixel that contains the position is wanted, hence floor and not rounding: 111.6 lies
        // in pixel 111.
        const QPointF p = view->pointPos(point) + QPointF(dx, 0);
        return img.pixelColor(int(std::floor(p.x())), int(std::floor(p.y())));
    }
    // The samples use view coordinates as image coordinates, which needs a device pixel ratio of
    // 1.
    QImage picture() const { return view->grab().toImage(); }

private slots:
    void initTestCase()
    {
        // Pictures are compared at rest; the animation test turns it back on.
        Melvara::BoardKit::setAnimationsEnabled(false);
        // Texts with the places of the real ones, for the cursor's words.
        Melvara::BoardKit::setTranslator([](const char *key) {
            // QString::arg warns when a text has no place left to fill, and a bare key has none.
            return QString::fromUtf8(key) + QStringLiteral(" %1 %2 %3");
        });
    }
    void init()
    {
        // Built anew for each test function and each data row, so no selection, mark or hint
        // carries over. It has no parent, so cleanup has to delete it.
        view = new MorrisWidget;
        view->resize(540, 540);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        // The keyboard cursor shows only with focus; these pictures go without.
        view->clearFocus();
    }
    void cleanup()
    {
        delete view;
        view = nullptr;
    }

    void sizeHints();
    void geometryAt540();
    void catchCirclesAtMinimumSize();
    void placingClicks();
    void placingMarksAndHover();
    void selectionAndMoves();
    void flyingDestinations();
    void captureClicks();
    void captureMarks();
    void notInteractive();
    void lastMoveRing();
    void settersClearSelection();
    void cachedPaintMatchesDirect_data();
    void cachedPaintMatchesDirect();
    void blackPiecesStandOutFromThePanel();
    void boardGrowsWithTheView();
    void cursorFollowsTheLines_data();
    void cursorFollowsTheLines();
    void keysActAsClicks();
    void hintAndCaptureMarks();
    void animatedMoveEndsAsTheStillPicture();
};

void TestMorrisView::sizeHints()
{
    QCOMPARE(view->sizeHint(), QSize(540, 540));
    QCOMPARE(view->minimumSizeHint(), QSize(350, 350));
}

void TestMorrisView::geometryAt540()
{
    QCOMPARE(view->pointPos(0), QPointF(30, 30));
    QCOMPARE(view->pointPos(4), QPointF(510, 510));
    QCOMPARE(view->pointPos(7), QPointF(30, 270));
    // The board's centre is 270 and the outer ring lies 240 from it. The middle ring is at 0.66 of
    // that, 270 - 158.4 = 111.6, and the inner one at 0.33, 270 - 79.2 = 190.8.
    QCOMPARE(view->pointPos(8), QPointF(111.6, 111.6));
    QCOMPARE(view->pointPos(12), QPointF(428.4, 428.4));
    QCOMPARE(view->pointPos(16), QPointF(190.8, 190.8));
    QCOMPARE(view->pointPos(20), QPointF(349.2, 349.2));
    QCOMPARE(view->pointPos(19), QPointF(349.2, 270));
    // The catch radius is 24 with the edge included; one pixel further no point is hit.
    QCOMPARE(view->pointAt(QPointF(30 + 24, 30)), 0);
    QCOMPARE(view->pointAt(QPointF(30 + 25, 30)), -1);

    // Panel: the board square grown by 28, i.e. (2, 2, 536, 536), with a
    // 4-pixel rim reaching the view's edge.
    const QImage img = picture();
    QVERIFY2(near(img.pixelColor(20, 150), PanelFill, 6), qPrintable(describe(img.pixelColor(20, 150))));
    QVERIFY(near(img.pixelColor(2, 150), QColor(54, 50, 70), 12));
    QVERIFY(near(img.pixelColor(537, 400), QColor(54, 50, 70), 12));
    // The rim is centred on the panel's edge at 2 and covers 0 to 4, so column 5 is already past
    // it.
    QVERIFY(!near(img.pixelColor(5, 150), QColor(54, 50, 70), 12));
    // Lines between the points.
    QVERIFY(near(img.pixelColor(150, 30), QColor(165, 160, 180), 12));
    // This is the cross line from point 1 to point 9, running down column 270 from 30 to 111.6.
    QVERIFY(near(img.pixelColor(270, 60), QColor(165, 160, 180), 12));
    // No cross line runs through the inner square.
    QVERIFY(near(img.pixelColor(270, 230), PanelFill, 6));
}

void TestMorrisView::catchCirclesAtMinimumSize()
{
    view->resize(350, 350);
    // The window system may take its time over a resize, so the check is repeated until the size
    // arrives.
    QTRY_COMPARE(view->size(), QSize(350, 350));
    const QPointF p16 = view->pointPos(16);
    const QPointF p17 = view->pointPos(17);
    // The margin stays at 30 here, so the outer ring is 175 - 30 = 145 from the centre and the
    // inner one 0.33 of that, 47.85. Two radii of 24 make 48, just more than this gap.
    QCOMPARE(p17.x() - p16.x(), 47.85);
    // Between 16 and 17 the catch circles overlap: the lower number wins.
    QCOMPARE(view->pointAt(QPointF(151.1, p16.y())), 16);
    // Column 151.1 is 23.95 from 16 and 23.9 from 17, so the lower number wins even though 17 is
    // nearer. Here, at 24.5, point 16 is out of reach and 17 takes it.
    QCOMPARE(view->pointAt(QPointF(p16.x() + 24.5, p16.y())), 17);

    QSignalSpy placed(view, &MorrisWidget::pointClicked);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(151, qRound(p16.y())));
    QCOMPARE(placed.count(), 1);
    QCOMPARE(placed.at(0).at(0).toInt(), 16);
}

void TestMorrisView::placingClicks()
{
    show("W.......|B.......|........", 1, Placing);
    QSignalSpy placed(view, &MorrisWidget::pointClicked);
    QSignalSpy moved(view, &MorrisWidget::moveRequested);
    QSignalSpy captured(view, &MorrisWidget::captureRequested);

    click(0);                                                     // occupied by White
    click(8);                                                     // occupied by Black
    click(5, Qt::RightButton);                                    // wrong button
    // (70, 70) is about 57 from point 0 and 59 from point 8, outside both catch circles.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(70, 70));  // between points
    QCOMPARE(placed.count(), 0);

    click(5);
    click(23);
    QCOMPARE(placed.count(), 2);
    QCOMPARE(placed.at(0).at(0).toInt(), 5);
    QCOMPARE(placed.at(1).at(0).toInt(), 23);
    QCOMPARE(moved.count(), 0);
    QCOMPARE(captured.count(), 0);
}

void TestMorrisView::placingMarksAndHover()
{
    show("W.......|B.......|........", 1, Placing);
    QTest::mouseMove(view, at(3));
    // The move may reach the view through the event loop, so the hover is polled before the
    // picture is taken.
    QTRY_COMPARE(view->hovered(), 3);
    const QImage img = picture();
    // Every empty point has an amber ring of radius 9; the hovered one is filled.
    for (int p : {1, 3, 9, 23}) {
        QVERIFY2(near(pixel(img, p, 9), Amber), qPrintable(QString::number(p)));
    }
    // At 9 from the centre the ring is amber with or without the hover; the fill shows only at the
    // centre itself.
    QVERIFY2(near(pixel(img, 3), Amber, 6), qPrintable(describe(pixel(img, 3))));
    QVERIFY2(near(pixel(img, 5), EmptyFill, 6), qPrintable(describe(pixel(img, 5))));
    QVERIFY(!near(pixel(img, 0, 9), Amber));

    QTest::mouseMove(view, QPoint(70, 70));
    QTRY_COMPARE(view->hovered(), -1);
    QVERIFY(near(pixel(picture(), 3), EmptyFill, 6));
}

void TestMorrisView::selectionAndMoves()
{
    // White has 0, 1 and 9. Three pieces could fly, but the phase given is Moving, so the view
    // must offer neighbours only.
    show("WW..B...|.W......|B.B.B.B.", 1, Moving);
    QSignalSpy moved(view, &MorrisWidget::moveRequested);

    // No marks before a selection; clicking an empty point does nothing.
    QImage img = picture();
    QVERIFY(!near(pixel(img, 2, 9), Green));
    QVERIFY(!near(pixel(img, 2, 9), Amber));
    click(2);
    QCOMPARE(view->selected(), -1);

    click(9);
    QCOMPARE(view->selected(), 9);
    img = picture();
    QVERIFY2(near(pixel(img, 9, 18), Green), qPrintable(describe(pixel(img, 9, 18))));
    // Point 9 has lines to 1, 8, 10 and 17; White stands on 1, which leaves these three.
    for (int d : {8, 10, 17})
        QVERIFY2(near(pixel(img, d, 9), Green), qPrintable(QString::number(d)));
    QVERIFY(!near(pixel(img, 2, 9), Green));

    click(1);  // another own piece takes over the selection
    QCOMPARE(view->selected(), 1);
    click(7);  // empty but not a destination of 1: selection kept
    QCOMPARE(view->selected(), 1);
    click(4);  // opponent's piece: nothing
    QCOMPARE(view->selected(), 1);
    QCOMPARE(moved.count(), 0);

    click(2);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(0).toInt(), 1);
    QCOMPARE(moved.at(0).at(1).toInt(), 2);
    // The request ends the selection at once, before any new board is set.
    QCOMPARE(view->selected(), -1);
}

void TestMorrisView::flyingDestinations()
{
    show("W.......|..W.....|B.B.W.B.", 1, Flying);
    QSignalSpy moved(view, &MorrisWidget::moveRequested);
    click(0);
    const QImage img = picture();
    // One empty point on each ring and a second on the outer one: when flying, the lines no longer
    // limit the destinations, and 23 is not next to 0.
    for (int d : {1, 5, 13, 23})
        QVERIFY2(near(pixel(img, d, 9), Green), qPrintable(QString::number(d)));
    click(23);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(0).toInt(), 0);
    QCOMPARE(moved.at(0).at(1).toInt(), 23);
}

void TestMorrisView::captureClicks()
{
    // White to capture: Black's 8-9-10 is a mill, 20 stands alone.
    show("WWW.....|BBB.....|....B...", 1, Moving, true);
    QSignalSpy captured(view, &MorrisWidget::captureRequested);
    QSignalSpy moved(view, &MorrisWidget::moveRequested);
    // A piece in a mill while 20 stands free, an own piece and an empty point: none may be taken.
    for (int p : {9, 0, 5})
        click(p);
    QCOMPARE(captured.count(), 0);
    // In the Moving phase a click on the own piece at 0 would select it, but a due capture comes
    // first.
    QCOMPARE(view->selected(), -1);
    click(20);
    QCOMPARE(captured.count(), 1);
    QCOMPARE(captured.at(0).at(0).toInt(), 20);
    QCOMPARE(moved.count(), 0);

    // Everything in mills: any Black piece may go.
    show("WWW.....|BBB.....|........", 1, Moving, true);
    click(9);
    // The spy keeps the earlier capture of 20, so the second signal is at index 1.
    QCOMPARE(captured.count(), 2);
    QCOMPARE(captured.at(1).at(0).toInt(), 9);
}

void TestMorrisView::captureMarks()
{
    // The phase is Placing on purpose: a mill closed while placing must show capture marks in
    // place of the placing marks.
    show("WWW.....|BBB.....|....B...", 1, Placing, true);
    const QImage img = picture();
    QVERIFY2(near(pixel(img, 20, 18), Red), qPrintable(describe(pixel(img, 20, 18))));
    QVERIFY(!near(pixel(img, 9, 18), Red));
    QVERIFY(!near(pixel(img, 5, 9), Amber));  // no placing marks while removing
}

void TestMorrisView::notInteractive()
{
    show("W.......|B.......|........", 1, Placing);
    view->setInteractive(false);
    QSignalSpy placed(view, &MorrisWidget::pointClicked);
    click(5);
    QCOMPARE(placed.count(), 0);
    const QImage img = picture();
    QVERIFY(!near(pixel(img, 5, 9), Amber));
    // Hover is still tracked, but nothing is filled.
    QTest::mouseMove(view, at(5));
    QTRY_COMPARE(view->hovered(), 5);
    QVERIFY(near(pixel(picture(), 5), EmptyFill, 6));

    view->setInteractive(true);
    click(5);
    QCOMPARE(placed.count(), 1);
}

void TestMorrisView::lastMoveRing()
{
    show("W.......|B.......|........", 2, Placing);
    // A placement has no starting point, which is passed as -1; with -1 for both points there is
    // no last move to mark.
    view->setLastMove(-1, 0, true);
    QImage img = picture();
    QVERIFY2(near(pixel(img, 0, 18), Amber), qPrintable(describe(pixel(img, 0, 18))));
    QVERIFY(!near(pixel(img, 8, 18), Amber));
    view->setLastMove(-1, -1, false);
    img = picture();
    QVERIFY(!near(pixel(img, 0, 18), Amber));
}

void TestMorrisView::settersClearSelection()
{
    show("WW..B...|.W......|B.B.B.B.", 1, Moving);
    click(9);
    QCOMPARE(view->selected(), 9);
    view->setLastMove(1, 2, true);
    view->setInteractive(true);
    QCOMPARE(view->selected(), 9);
    // A refresh of the same position (a language or theme switch) keeps
    // the half-made move; anything that changes the position drops it.
    view->setBoard(view->boardShown());
    view->setPhase(Moving);
    view->setMustRemove(false);
    view->setCurrentPlayer(1);
    QCOMPARE(view->selected(), 9);
    MorrisBoard other = view->boardShown();
    // Point 3 is not next to the selected 9, yet the selection must go: any change of the board
    // drops it, not just one that affects the piece.
    other[3] = 2;
    view->setBoard(other);
    QCOMPARE(view->selected(), -1);
    click(9);
    view->setMustRemove(true);
    QCOMPARE(view->selected(), -1);
    // Has to be off before the next click, since a click on an own piece selects nothing while a
    // capture is due.
    view->setMustRemove(false);
    click(9);
    view->setCurrentPlayer(2);
    QCOMPARE(view->selected(), -1);
}

void TestMorrisView::cachedPaintMatchesDirect_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("540x540") << QSize(540, 540) << 1.0;
    // Points off the pixel grid, so sprites need sub-pixel offsets.
    QTest::newRow("613x577") << QSize(613, 577) << 1.0;
    QTest::newRow("613x577 at 2x") << QSize(613, 577) << 2.0;
}

void TestMorrisView::cachedPaintMatchesDirect()
{
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    MorrisWidget w;
    w.resize(size);
    // This view is never shown, so events go straight to it. They carry the exact position of the
    // point, which at 613 by 577 need not be a whole pixel.
    auto sendMouse = [&](QEvent::Type type, int point) {
        const QPointF pos = w.pointPos(point);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, pos, w.mapToGlobal(pos), button, button, Qt::NoModifier);
        QApplication::sendEvent(&w, &event);
    };
    // A QVERIFY that fails in here leaves only the lambda: the failure is recorded, but the test
    // goes on to the next position.
    auto check = [&](const char *what) {
        const QImage reference = renderView(w, ratio, [&](QPainter &p) {
            MorrisWidgetTestAccess::paintDirect(w, p);
        });
        const QImage cached = renderView(w, ratio);
        // Without sprites in the cache the second picture might have been painted directly too,
        // and the comparison would prove nothing.
        QVERIFY(MorrisWidgetTestAccess::spriteCount(w) > 0);
        // Twice: the second paint comes wholly from the caches.
        const QImage again = renderView(w, ratio);
        for (const QImage &image : {cached, again}) {
            const ImageDifference d = compareImages(reference, image);
            QVERIFY(d.sizesMatch);
            // No channel may be off by more than 3, and at most one pixel in a thousand by more
            // than 1; for 540 by 540 that is 291 of 291600.
            QVERIFY2(d.maxChannel <= 3 && d.pixelsOver1 <= d.pixels / 1000,
                     qPrintable(QStringLiteral("%1: %2").arg(what, d.describe())));
        }
    };

    // Moving: both colours, a selection, its destinations with one hovered,
    // and a last-move ring.
    w.setBoard(parseBoard("WW..B.WB|.W.B..W.|B.B.B.BW"));
    w.setCurrentPlayer(1);
    w.setPhase(Moving);
    w.setMustRemove(false);
    w.setInteractive(true);
    w.setLastMove(3, 11, true);
    sendMouse(QEvent::MouseButtonPress, 9);
    QCOMPARE(w.selected(), 9);
    sendMouse(QEvent::MouseMove, 10);
    QCOMPARE(w.hovered(), 10);
    check("moving");
    const QImage hovered = renderView(w, ratio);
    // And the comparison sees a real change: the hover fill gone.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&w, &leave);
    QVERIFY(compareImages(hovered, renderView(w, ratio)).maxChannel > 40);

    // Removing: red rims on the removable pieces, while placing.
    w.setBoard(parseBoard("WWW.B.W.|BBB..W..|B...B.WB"));
    w.setPhase(Placing);
    w.setMustRemove(true);
    w.setLastMove(-1, 2, true);
    check("removing");

    // Placing: every empty point marked, one hovered.
    w.setMustRemove(false);
    sendMouse(QEvent::MouseMove, 3);
    QCOMPARE(w.hovered(), 3);
    check("placing");
}

void TestMorrisView::blackPiecesStandOutFromThePanel()
{
    // Point 8 has no line up and left of it: there the piece's edge meets
    // the bare panel, and must stand out from it 3:1.
    show("........|B.......|........", 1, Moving);
    const QImage img = picture();
    const QPointF c = view->pointPos(8);
    // Taken 26 from the centre along the diagonal, outside the piece; the next check makes sure it
    // really is bare panel.
    const QColor panel = img.pixelColor((c + QPointF(-26, -26) / std::sqrt(2.0)).toPoint());
    QVERIFY(near(panel, PanelFill, 6));
    double best = 0;
    // Steps outwards across the edge in half pixels and keeps the best contrast, so the test does
    // not depend on the exact radius of the piece.
    for (double r = 12; r <= 20; r += 0.5) {
        const QPointF p = c + QPointF(-r, -r) / std::sqrt(2.0);
        best = std::max(best, contrast(img.pixelColor(int(std::floor(p.x())), int(std::floor(p.y()))), panel));
    }
    QVERIFY2(best >= 3.0, qPrintable(QString::number(best)));
}

void TestMorrisView::boardGrowsWithTheView()
{
    show("WB......|..W.....|.......B", 1, Moving);
    view->setLastMove(3, 10, true);
    const QImage small = picture();
    view->resize(1080, 1080);
    // Twice the preferred size: every measure doubles.
    QCOMPARE(view->pointPos(0), QPointF(60, 60));
    // The inner ring's top right corner: 540 + 158.4 = 698.4 across and 540 - 158.4 = 381.6 down.
    QCOMPARE(view->pointPos(18), QPointF(540 + 480 * 0.33, 540 - 480 * 0.33));
    const QImage shrunk = picture().scaled(540, 540, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int off = 0;
    for (int y = 0; y < 540; ++y)
        for (int x = 0; x < 540; ++x) {
            const QColor p = small.pixelColor(x, y), q = shrunk.pixelColor(x, y);
            // Edges are smoothed differently after scaling down, so a pixel counts only if a
            // channel is off by more than 60, and up to 1458 of them, one in 200, are allowed.
            if (std::max({qAbs(p.red() - q.red()), qAbs(p.green() - q.green()), qAbs(p.blue() - q.blue())}) > 60)
                ++off;
        }
    QVERIFY2(off < 540 * 540 / 200, qPrintable(QString::number(off)));
    // The catch circle grows too: 40 px off a point still takes it.
    QSignalSpy spy(view, &MorrisWidget::moveRequested);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at(0));
    // The radius of 24 has doubled to 48; at the preferred size 40 pixels would have missed.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at(7) + QPoint(0, 40));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().at(1).toInt(), 7);
}

void TestMorrisView::cursorFollowsTheLines_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    QTest::newRow("along the top") << 0 << int(Qt::Key_Right) << 1;
    QTest::newRow("down the left side") << 0 << int(Qt::Key_Down) << 7;
    QTest::newRow("in along a cross line") << 1 << int(Qt::Key_Down) << 9;
    QTest::newRow("out along a cross line") << 17 << int(Qt::Key_Up) << 9;
    // As a corner of the middle ring, 8 has no line going up. Of the points above it, 0 is about
    // 115 away and 1 about 178, so the cursor goes to 0.
    QTest::newRow("off a line: nearest that way") << 8 << int(Qt::Key_Up) << 0;
    // No line crosses the inner square, so this step also falls back to the nearest point to the
    // right, at the same height.
    QTest::newRow("across the middle") << 23 << int(Qt::Key_Right) << 19;
    QTest::newRow("edge of the board stays") << 2 << int(Qt::Key_Right) << 2;
    QTest::newRow("middle of the left side, left") << 15 << int(Qt::Key_Left) << 7;
}

void TestMorrisView::cursorFollowsTheLines()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, expected);
    view->setCursorPoint(start);
    // The key event is sent to the view itself, so it arrives although init has taken the focus
    // away.
    QTest::keyClick(view, Qt::Key(key));
    QCOMPARE(view->cursorPoint(), expected);
}

void TestMorrisView::keysActAsClicks()
{
    show("WW..B...|.W......|B.B.B.B.", 1, Moving);
    QSignalSpy moves(view, &MorrisWidget::moveRequested);
    view->setCursorPoint(9);
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(view->selected(), 9);
    QTest::keyClick(view, Qt::Key_Escape);
    QCOMPARE(view->selected(), -1);
    // Escape dropped the selection but left the cursor on 9, so the same piece can be picked up
    // again without moving the cursor.
    QTest::keyClick(view, Qt::Key_Space);
    QCOMPARE(view->selected(), 9);
    QTest::keyClick(view, Qt::Key_Right);
    QCOMPARE(view->cursorPoint(), 10);
    QTest::keyClick(view, Qt::Key_Enter);
    QCOMPARE(moves.count(), 1);
    QCOMPARE(moves.first().at(0).toInt(), 9);
    QCOMPARE(moves.first().at(1).toInt(), 10);

    // Placing and capturing too; nothing while input is off.
    QSignalSpy places(view, &MorrisWidget::pointClicked);
    QSignalSpy captures(view, &MorrisWidget::captureRequested);
    show("WW......|........|B.......", 1, Placing);
    view->setCursorPoint(2);
    QTest::keyClick(view, Qt::Key_Return);
    show("WWW.....|........|B.......", 1, Placing, true);
    view->setCursorPoint(16);
    QTest::keyClick(view, Qt::Key_Return);
    // The cursor still stands on 16 with a capture due, so the next Return would count as a second
    // capture if input were on.
    view->setInteractive(false);
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(places.count(), 1);
    QCOMPARE(places.first().at(0).toInt(), 2);
    QCOMPARE(captures.count(), 1);
    QCOMPARE(captures.first().at(0).toInt(), 16);
}

void TestMorrisView::hintAndCaptureMarks()
{
    const QColor Violet = Melvara::BoardKit::HintColour;
    show("W.......|B.......|........", 1, Placing);
    // Without input there are no amber placing marks that could mix with the hint's colour.
    view->setInteractive(false);
    const QImage plain = picture();
    // A placement hint: a violet ring round the point.
    view->setHint(MorrisWidget::HintPlace, -1, 5);
    QImage img = picture();
    // The hint's ring is sampled at 23 from the centre, further out than the rings for selection,
    // last move and capture at 18.
    QVERIFY2(near(pixel(img, 5, 23), Violet), qPrintable(describe(pixel(img, 5, 23))));
    // A new board clears it.
    show("W.......|B.......|W.......", 2, Placing);
    QVERIFY(!view->hasHint());

    // A capture's point: red until the next move.
    show("W.......|........|........", 2, Placing);
    // Set after the board, as a caller has to: here the captured piece is already gone and 8 is
    // empty.
    view->setCapturedPoint(8);
    img = picture();
    QVERIFY2(near(pixel(img, 8, 18), Red), qPrintable(describe(pixel(img, 8, 18))));
    view->setLastMove(-1, 20, true);
    QCOMPARE(view->capturedPoint(), -1);
    QVERIFY(!near(pixel(picture(), 8, 18), Red));

    // With the mill that took it: the mill is drawn red between its pieces
    // while the capture's mark shows, and not without it.
    show("W.......|........|BBB.....", 1, Placing);
    // Halfway, at about (230, 191), the sample lies on the line and nearly 40 from both centres,
    // clear of the pieces and their rings.
    const QPoint between = ((view->pointPos(16) + view->pointPos(17)) / 2).toPoint();
    view->setCapturedPoint(8, Mill{16, 17, 18});
    QVERIFY2(near(picture().pixelColor(between), Red), qPrintable(describe(picture().pixelColor(between))));
    // Naming the captured point without a mill must also drop the mill from the call before.
    view->setCapturedPoint(8);
    QVERIFY(!near(picture().pixelColor(between), Red));
    view->setCapturedPoint(8, Mill{16, 17, 18});
    view->setLastMove(-1, 20, true);
    QCOMPARE(view->capturingMill(), MorrisWidget::NoMill);
    QVERIFY(!near(picture().pixelColor(between), Red));
    Q_UNUSED(plain);
}

void TestMorrisView::animatedMoveEndsAsTheStillPicture()
{
    const char *before = "W.......|B.......|........";
    const char *after = ".W......|B.......|........";
    show(after, 2, Moving);
    view->setLastMove(0, 1, true);
    // The reference, made with animations off: the board after the move, with its last-move mark.
    const QImage still = picture();
    view->setLastMove(-1, -1, false);
    show(before, 1, Moving);

    Melvara::BoardKit::setAnimationsEnabled(true);
    // The move is given before the new board, the reverse of the order used for the still picture;
    // when the board then changes, the view is animating.
    view->setLastMove(0, 1, true);
    show(after, 2, Moving);
    QVERIFY(view->isAnimating());
    QVERIFY(picture() != still);
    view->finishAnimation();
    // Compared exactly, with no tolerance: a finished animation must leave nothing behind, not
    // even a shift of part of a pixel.
    QCOMPARE(picture(), still);

    // Cut short by an undo: the earlier position at once.
    show(before, 1, Moving);
    // The view already holds this move from the first half. Passing false first makes the next
    // call a change and not a repeat.
    view->setLastMove(0, 1, false);
    view->setLastMove(0, 1, true);
    show(after, 2, Moving);
    QVERIFY(view->isAnimating());
    show(before, 1, Moving);
    QVERIFY(!view->isAnimating());
    // The switch is shared by all views, so it is turned off again for whatever is painted next.
    Melvara::BoardKit::setAnimationsEnabled(false);
}

// Widgets need a QApplication, which this macro creates; the guiless one used for the engine tests
// would not do.
QTEST_MAIN(TestMorrisView)
#include "tst_morris_view.moc"
