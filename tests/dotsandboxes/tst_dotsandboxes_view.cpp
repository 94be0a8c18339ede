#include <algorithm>
#include <cmath>

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "boardkit/boardkit.h"
#include "dotsandboxes/dotsandboxeswidget.h"
#include "dotsandboxestesthelpers.h"
#include "imagecompare.h"
#include "contrast.h"

using namespace Melvara::DotsAndBoxes;
using DotsAndBoxesTest::H;
using DotsAndBoxesTest::V;

namespace Melvara::DotsAndBoxes {
// Reaches the uncached paint, the reference for the cached one.
class DotsAndBoxesWidgetTestAccess
{
public:
    static void paintDirect(const DotsAndBoxesWidget &view, QPainter &p) { view.paintBoard(p, nullptr); }
    static int spriteCount(const DotsAndBoxesWidget &view) { return view.m_cache.spriteCount(); }
};
} // namespace Melvara::DotsAndBoxes

namespace {

// 448 x 448: the grid square is 400 wide at (24, 24), dots 100 apart.
constexpr int Side = 448;
QPoint dot(int r, int c) { return QPoint(24 + 100 * c, 24 + 100 * r); }

const QColor FrameFill(24, 22, 32);

// Colour of `c` at `alpha` painted over the frame's fill.
QColor overFrame(const QColor &c, int alpha)
{
    auto mix = [alpha](int top, int bottom) { return (top * alpha + bottom * (255 - alpha)) / 255; };
    return QColor(mix(c.red(), FrameFill.red()), mix(c.green(), FrameFill.green()),
                  mix(c.blue(), FrameFill.blue()));
}

bool near(const QColor &a, const QColor &b, int tolerance = 4)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

QColor pixel(QWidget &w, QPoint p)
{
    return w.grab().toImage().pixelColor(p);
}

Edge edgeFrom(const QSignalSpy &spy, int i)
{
    return spy.at(i).at(0).value<Edge>();
}

QImage grabAt(DotsAndBoxesWidget &view, QSize size)
{
    view.resize(size);
    return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestDotsAndBoxesView : public QObject
{
    Q_OBJECT

    DotsAndBoxesWidget *w = nullptr;

private slots:
    void initTestCase()
    {
        // Pictures are compared at rest; the animation tests turn it back on.
        Melvara::BoardKit::setAnimationsEnabled(false);
        // Texts with the places of the real ones, for the cursor's words.
        Melvara::BoardKit::setTranslator([](const char *key) {
            return QString::fromUtf8(key) + QStringLiteral(" %1 %2 %3");
        });
    }

    void init()
    {
        w = new DotsAndBoxesWidget;
        w->resize(Side, Side);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The keyboard cursor shows only with focus; these pictures go without.
        w->clearFocus();
    }

    void cleanup()
    {
        delete w;
        w = nullptr;
    }

    void geometryFollowsTheShorterSide_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRectF>("grid");
        QTest::newRow("square") << QSize(448, 448) << QRectF(24, 24, 400, 400);
        QTest::newRow("wide") << QSize(700, 400) << QRectF(174, 24, 352, 352);
        QTest::newRow("tall") << QSize(360, 500) << QRectF(24, 94, 312, 312);
    }

    void geometryFollowsTheShorterSide()
    {
        QFETCH(QSize, size);
        QFETCH(QRectF, grid);
        w->resize(size);
        QCOMPARE(w->boardRect(), grid);
        QCOMPARE(w->dotPosition(0, 0), grid.topLeft());
        QCOMPARE(w->dotPosition(4, 4), grid.bottomRight());
        QCOMPARE(w->dotPosition(1, 2), grid.topLeft() + QPointF(grid.width() / 2, grid.height() / 4));

        // Clicks follow the new geometry.
        QSignalSpy spy(w, &DotsAndBoxesWidget::edgeClicked);
        const QPointF mid = (w->dotPosition(4, 1) + w->dotPosition(4, 2)) / 2;
        QTest::mouseClick(w, Qt::LeftButton, {}, mid.toPoint());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(edgeFrom(spy, 0), H(4, 1));

        // Only the frame is painted: the corners keep the page background.
        const QImage img = w->grab().toImage();
        QVERIFY(!near(img.pixelColor(1, 1), FrameFill, 2));
        const qreal cell = grid.width() / 4;
        QVERIFY(near(img.pixelColor((grid.topLeft() + QPointF(cell / 2, cell / 3)).toPoint()), FrameFill, 2));
    }

    void sizeHints()
    {
        QCOMPARE(w->sizeHint(), QSize(520, 520));
        QCOMPARE(w->minimumSizeHint(), QSize(340, 340));
    }

    void clickPicksTheNearestFreeLine_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<Edge>("expected");
        QTest::newRow("on a horizontal line") << dot(2, 1) + QPoint(50, 0) << H(2, 1);
        QTest::newRow("just below a horizontal line") << dot(3, 3) + QPoint(40, 6) << H(3, 3);
        QTest::newRow("right of a vertical line") << dot(1, 4) + QPoint(-10, 60) << V(1, 4);
        QTest::newRow("17 px from the line") << dot(2, 1) + QPoint(50, 17) << H(2, 1);
        QTest::newRow("nearer of two") << dot(1, 1) + QPoint(7, 12) << V(1, 1);
        // Equally far from the top and left lines of box (0,0): the earlier
        // line in visiting order, the horizontal one.
        QTest::newRow("tie, horizontal first") << dot(0, 0) + QPoint(5, 5) << H(0, 0);
        // On a dot four lines meet: the earliest, the horizontal to its left.
        QTest::newRow("on a dot") << dot(2, 3) << H(2, 2);
        // Just outside the right edge, as far from the dot's three lines.
        QTest::newRow("past an edge dot") << dot(2, 4) + QPoint(6, 0) << H(2, 3);
    }

    void clickPicksTheNearestFreeLine()
    {
        QFETCH(QPoint, pos);
        QFETCH(Edge, expected);
        QSignalSpy spy(w, &DotsAndBoxesWidget::edgeClicked);
        QTest::mouseClick(w, Qt::LeftButton, {}, pos);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(edgeFrom(spy, 0), expected);
    }

    void tiesSkipDrawnLines()
    {
        DotsAndBoxesBoard b;
        b.drawEdge(H(0, 0), 1);
        w->setBoard(b);
        QSignalSpy spy(w, &DotsAndBoxesWidget::edgeClicked);
        QTest::mouseClick(w, Qt::LeftButton, {}, dot(0, 0) + QPoint(5, 5));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(edgeFrom(spy, 0), V(0, 0));
    }

    void clicksThatEmitNothing_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("interactive");
        QTest::newRow("18 px away") << dot(2, 1) + QPoint(50, 18) << int(Qt::LeftButton) << true;
        QTest::newRow("box centre") << dot(1, 1) + QPoint(50, 50) << int(Qt::LeftButton) << true;
        QTest::newRow("outside the grid") << QPoint(2, 2) << int(Qt::LeftButton) << true;
        QTest::newRow("near a drawn line only") << dot(0, 1) + QPoint(50, 3) << int(Qt::LeftButton) << true;
        QTest::newRow("right button") << dot(2, 1) + QPoint(50, 0) << int(Qt::RightButton) << true;
        QTest::newRow("middle button") << dot(2, 1) + QPoint(50, 0) << int(Qt::MiddleButton) << true;
        QTest::newRow("not interactive") << dot(2, 1) + QPoint(50, 0) << int(Qt::LeftButton) << false;
    }

    void clicksThatEmitNothing()
    {
        QFETCH(QPoint, pos);
        QFETCH(int, button);
        QFETCH(bool, interactive);
        DotsAndBoxesBoard b;
        b.drawEdge(H(0, 1), 2);
        w->setBoard(b);
        w->setInteractive(interactive);
        QSignalSpy spy(w, &DotsAndBoxesWidget::edgeClicked);
        QTest::mouseClick(w, Qt::MouseButton(button), {}, pos);
        QCOMPARE(spy.count(), 0);
    }

    void previewFollowsTheTurn()
    {
        const QPoint mid = dot(2, 1) + QPoint(50, 0);
        // One pixel below the centre: inside the 4 px preview, clear of the
        // thin dash underneath.
        const QPoint probe = mid + QPoint(0, 1);
        const QColor before = pixel(*w, probe);
        QVERIFY(near(before, FrameFill, 1));

        QTest::mouseMove(w, mid + QPoint(0, 5));
        QVERIFY(w->hasHoverEdge());
        QCOMPARE(w->hoverEdge(), H(2, 1));
        QVERIFY(near(pixel(*w, probe), overFrame(QColor(78, 149, 255), 180)));

        w->setCurrentPlayer(2);
        QVERIFY(near(pixel(*w, probe), overFrame(QColor(224, 90, 71), 180)));

        // No preview while input is off, but the hover is still tracked.
        w->setInteractive(false);
        QCOMPARE(pixel(*w, probe), before);
        QTest::mouseMove(w, dot(1, 4) + QPoint(-3, 50));
        QCOMPARE(w->hoverEdge(), V(1, 4));
        w->setInteractive(true);
        QVERIFY(near(pixel(*w, dot(1, 4) + QPoint(1, 50)), overFrame(QColor(224, 90, 71), 180)));

        // Moving away from every line clears it; so does leaving.
        QTest::mouseMove(w, dot(1, 1) + QPoint(50, 50));
        QVERIFY(!w->hasHoverEdge());
        QTest::mouseMove(w, mid);
        QVERIFY(w->hasHoverEdge());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(w, &leave);
        QVERIFY(!w->hasHoverEdge());
        QCOMPARE(pixel(*w, probe), before);
    }

    void paintsLinesBoxesAndDots()
    {
        DotsAndBoxesBoard b;
        // Box (1,1) for Blue, box (2,3) for Red.
        for (const Edge &e : {H(1, 1), H(2, 1), V(1, 1), V(1, 2)})
            b.drawEdge(e, 1);
        for (const Edge &e : {H(2, 3), H(3, 3), V(2, 3), V(2, 4)})
            b.drawEdge(e, 2);
        b.drawEdge(H(4, 0), 2);
        QCOMPARE(b.boxOwner(1, 1), 1);
        QCOMPARE(b.boxOwner(2, 3), 2);
        w->setBoard(b);
        w->setLastEdge(H(4, 0), true);
        const QImage img = w->grab().toImage();

        // Claimed boxes: translucent owner colour inside, away from the number.
        QVERIFY(near(img.pixelColor(dot(1, 1) + QPoint(12, 12)), overFrame(QColor(78, 149, 255), 60)));
        QVERIFY(near(img.pixelColor(dot(2, 3) + QPoint(12, 12)), overFrame(QColor(224, 90, 71), 60)));
        QVERIFY(near(img.pixelColor(dot(0, 0) + QPoint(12, 12)), FrameFill, 1));
        // The number: some pixels near the centre in the owner's stronger tint.
        auto hasNumberInk = [&img](QPoint centre, bool blue) {
            for (int dy = -10; dy <= 10; ++dy)
                for (int dx = -8; dx <= 8; ++dx) {
                    const QColor c = img.pixelColor(centre + QPoint(dx, dy));
                    if (blue ? c.blue() > 180 && c.red() < 100 : c.red() > 160 && c.blue() < 90)
                        return true;
                }
            return false;
        };
        QVERIFY(hasNumberInk(dot(1, 1) + QPoint(50, 50), true));
        QVERIFY(hasNumberInk(dot(2, 3) + QPoint(50, 50), false));
        QVERIFY(!hasNumberInk(dot(0, 0) + QPoint(50, 50), true));

        // Drawn lines carry no owner colour; the last one is amber.
        QVERIFY(near(img.pixelColor(dot(1, 1) + QPoint(50, 0)), QColor(180, 175, 200), 2));
        QVERIFY(near(img.pixelColor(dot(2, 3) + QPoint(50, 0)), QColor(180, 175, 200), 2));
        QVERIFY(near(img.pixelColor(dot(4, 0) + QPoint(50, 0)), QColor(229, 169, 60), 2));

        // Dots are lit: white near the highlight, the outline dark.
        const QColor centre = img.pixelColor(dot(3, 2) + QPoint(-1, -1));
        QVERIFY(centre.red() > 230 && centre.green() > 230 && centre.blue() > 230);

        // Without the flag the amber goes.
        w->setLastEdge(H(4, 0), false);
        QVERIFY(near(pixel(*w, dot(4, 0) + QPoint(50, 0)), QColor(180, 175, 200), 2));
    }

    void freeLinesAreDashed()
    {
        const QImage img = w->grab().toImage();
        // Along an empty line some pixels show the dash and some the gap.
        int dash = 0, gap = 0;
        for (int x = 40; x < 110; ++x) {
            const QColor c = img.pixelColor(dot(2, 0) + QPoint(x, 0));
            if (near(c, FrameFill, 3))
                ++gap;
            else if (c.blue() > FrameFill.blue() + 8)
                ++dash;
        }
        QVERIFY(dash > 5);
        QVERIFY(gap > 5);
    }
    void freeLinesStandOutFromTheFrame()
    {
        // At the preferred size the dots sit on whole pixels, so a dash
        // shows its own colour; it must reach 3:1 against the frame.
        const QImage img = grabAt(*w, QSize(520, 520));
        const QPointF a = w->dotPosition(2, 0);
        double best = 0;
        for (int x = 10; x < 110; ++x)
            best = std::max(best, contrast(img.pixelColor(a.toPoint() + QPoint(x, 0)), FrameFill));
        QVERIFY2(best >= 3.0, qPrintable(QString::number(best)));
    }

    void boardGrowsWithTheView()
    {
        // Above the preferred size everything scales together: the doubled
        // picture, shrunk back, is the preferred one.
        DotsAndBoxesBoard b;
        for (const Edge &e : {H(1, 1), H(2, 1), V(1, 1), V(1, 2), H(4, 0), V(3, 4)})
            b.drawEdge(e, 1);
        w->setBoard(b);
        w->setLastEdge(H(4, 0), true);
        const QImage small = grabAt(*w, QSize(520, 520));
        const QImage big = grabAt(*w, QSize(1040, 1040));
        QCOMPARE(w->boardRect(), QRectF(48, 48, 944, 944));
        const QImage shrunk = big.scaled(520, 520, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        int off = 0;
        for (int y = 0; y < 520; ++y)
            for (int x = 0; x < 520; ++x) {
                const QColor p = small.pixelColor(x, y), q = shrunk.pixelColor(x, y);
                if (std::max({qAbs(p.red() - q.red()), qAbs(p.green() - q.green()), qAbs(p.blue() - q.blue())}) > 60)
                    ++off;
            }
        QVERIFY2(off < 520 * 520 / 200, qPrintable(QString::number(off)));

        // The catch distance grows too: 30 px off a line still takes it.
        QSignalSpy spy(w, &DotsAndBoxesWidget::edgeClicked);
        const QPointF mid = (w->dotPosition(0, 2) + w->dotPosition(0, 3)) / 2;
        QTest::mouseClick(w, Qt::LeftButton, {}, (mid + QPointF(0, 30)).toPoint());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(edgeFrom(spy, 0), H(0, 2));
    }

    void cursorWalksTheLines_data()
    {
        QTest::addColumn<Edge>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<Edge>("expected");
        QTest::newRow("right along a row") << H(0, 0) << int(Qt::Key_Right) << H(0, 1);
        QTest::newRow("right stops at the end") << H(0, 3) << int(Qt::Key_Right) << H(0, 3);
        QTest::newRow("left stops at the start") << V(2, 0) << int(Qt::Key_Left) << V(2, 0);
        QTest::newRow("down to the vertical below") << H(1, 2) << int(Qt::Key_Down) << V(1, 2);
        QTest::newRow("down to the horizontal below") << V(1, 2) << int(Qt::Key_Down) << H(2, 2);
        QTest::newRow("down from the last column") << V(1, 4) << int(Qt::Key_Down) << H(2, 3);
        QTest::newRow("down stops at the bottom") << H(4, 1) << int(Qt::Key_Down) << H(4, 1);
        QTest::newRow("up to the vertical above") << H(2, 1) << int(Qt::Key_Up) << V(1, 1);
        QTest::newRow("up to the horizontal above") << V(1, 1) << int(Qt::Key_Up) << H(1, 1);
        QTest::newRow("up stops at the top") << H(0, 2) << int(Qt::Key_Up) << H(0, 2);
        QTest::newRow("end of a vertical row") << V(3, 1) << int(Qt::Key_End) << V(3, 4);
        QTest::newRow("home") << H(3, 2) << int(Qt::Key_Home) << H(3, 0);
    }

    void cursorWalksTheLines()
    {
        QFETCH(Edge, start);
        QFETCH(int, key);
        QFETCH(Edge, expected);
        w->setCursorEdge(start);
        QTest::keyClick(w, Qt::Key(key));
        QCOMPARE(w->cursorEdge(), expected);
    }

    void keysMoveTheSameUnderRightToLeft()
    {
        w->setLayoutDirection(Qt::RightToLeft);
        QApplication::setLayoutDirection(Qt::RightToLeft);
        w->setCursorEdge(H(2, 1));
        QTest::keyClick(w, Qt::Key_Right);
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QCOMPARE(w->cursorEdge(), H(2, 2));
    }

    void enterAndSpaceDrawTheCursorLine()
    {
        DotsAndBoxesBoard b;
        b.drawEdge(H(1, 1), 1);
        w->setBoard(b);
        QSignalSpy spy(w, &DotsAndBoxesWidget::edgeClicked);
        w->setCursorEdge(V(2, 3));
        QTest::keyClick(w, Qt::Key_Return);
        w->setCursorEdge(H(3, 0));
        QTest::keyClick(w, Qt::Key_Space);
        // A drawn line, or a view that takes no input, emits nothing.
        w->setCursorEdge(H(1, 1));
        QTest::keyClick(w, Qt::Key_Enter);
        w->setCursorEdge(H(2, 0));
        w->setInteractive(false);
        QTest::keyClick(w, Qt::Key_Return);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(edgeFrom(spy, 0), V(2, 3));
        QCOMPARE(edgeFrom(spy, 1), H(3, 0));
    }

    void cursorShowsOnlyWithFocus()
    {
        w->setCursorEdge(H(2, 1));
        const QPoint ring = (w->dotPosition(2, 1) + QPointF(50, -10)).toPoint();
        const QColor without = pixel(*w, ring);
        // Tab is a key: the cursor shows.
        w->setFocus(Qt::TabFocusReason);
        QVERIFY(w->hasFocus());
        QVERIFY(!near(pixel(*w, ring), without, 20));
        QCOMPARE(w->focusPolicy(), Qt::StrongFocus);
    }

    void hintIsMarkedUntilTheBoardChanges()
    {
        const QPoint mid = dot(3, 2) + QPoint(50, 0);
        w->setHint(H(3, 2));
        QVERIFY(w->hasHint());
        const QColor c = pixel(*w, mid);
        // Violet, unlike the amber last line and the players' blue and red.
        QVERIFY2(c.blue() > 200 && c.red() > 140 && c.green() < 150, qPrintable(c.name()));
        DotsAndBoxesBoard b;
        b.drawEdge(V(0, 0), 1);
        w->setBoard(b);
        QVERIFY(!w->hasHint());
        QVERIFY(!near(pixel(*w, mid), c, 40));
    }

    void cachedPaintMatchesDirect_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("520x520") << QSize(520, 520) << 1.0;
        // Dots off the pixel grid, so sprites need sub-pixel offsets.
        QTest::newRow("613x577") << QSize(613, 577) << 1.0;
        QTest::newRow("613x577 at 2x") << QSize(613, 577) << 2.0;
        QTest::newRow("1316x1316") << QSize(1316, 1316) << 1.0;
    }

    void cachedPaintMatchesDirect()
    {
        QFETCH(QSize, size);
        QFETCH(qreal, ratio);
        DotsAndBoxesWidget view;
        view.resize(size);
        auto check = [&](const char *what) {
            const QImage reference = renderView(view, ratio, [&](QPainter &p) {
                DotsAndBoxesWidgetTestAccess::paintDirect(view, p);
            });
            const QImage cached = renderView(view, ratio);
            QVERIFY(DotsAndBoxesWidgetTestAccess::spriteCount(view) > 0);
            // Twice: the second paint comes wholly from the caches.
            const QImage again = renderView(view, ratio);
            for (const QImage &image : {cached, again}) {
                const ImageDifference d = compareImages(reference, image);
                QVERIFY(d.sizesMatch);
                QVERIFY2(d.maxChannel <= 3 && d.pixelsOver1 <= d.pixels / 1000,
                         qPrintable(QStringLiteral("%1: %2").arg(what, d.describe())));
            }
        };

        // A box each, free and drawn lines of both directions, the last line,
        // the hint and the mouse's preview.
        DotsAndBoxesBoard b;
        for (const Edge &e : {H(1, 1), H(2, 1), V(1, 1), V(1, 2)})
            b.drawEdge(e, 1);
        for (const Edge &e : {H(2, 3), H(3, 3), V(2, 3), V(2, 4), H(4, 0)})
            b.drawEdge(e, 2);
        view.setBoard(b);
        view.setCurrentPlayer(1);
        view.setLastEdge(H(4, 0), true);
        view.setHint(V(0, 0));
        const QPointF mid = (view.dotPosition(0, 2) + view.dotPosition(0, 3)) / 2;
        QMouseEvent move(QEvent::MouseMove, mid, view.mapToGlobal(mid), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
        QCOMPARE(view.hoverEdge(), H(0, 2));
        check("middle game");

        // A box claimed after the layer was made: the layer must follow.
        const QImage before = renderView(view, ratio);
        for (const Edge &e : {H(0, 0), H(1, 0), V(0, 0), V(0, 1)})
            b.drawEdge(e, 2);
        QCOMPARE(b.boxOwner(0, 0), 2);
        view.setBoard(b);
        view.setLastEdge(V(0, 1), true);
        QVERIFY(compareImages(before, renderView(view, ratio)).maxChannel > 40);
        check("box claimed");
    }

    void animatedLineEndsAsTheStillPicture()
    {
        DotsAndBoxesBoard before;
        before.drawEdge(H(2, 1), 1);
        DotsAndBoxesBoard after = before;
        after.drawEdge(V(1, 3), 2);
        auto still = [this](const DotsAndBoxesBoard &b, const Edge &last) {
            w->setLastEdge(last, true);
            w->setBoard(b);
            return w->grab().toImage();
        };
        const QImage stillBefore = still(before, H(2, 1));
        const QImage stillAfter = still(after, V(1, 3));
        w->setLastEdge(H(2, 1), true);
        w->setBoard(before);

        Melvara::BoardKit::setAnimationsEnabled(true);
        w->setLastEdge(V(1, 3), true);
        w->setBoard(after);
        QVERIFY(w->isAnimating());
        QVERIFY(w->grab().toImage() != stillAfter);
        // A click while the line is drawn in ends it and takes no line.
        QSignalSpy spy(w, &DotsAndBoxesWidget::edgeClicked);
        QTest::mouseClick(w, Qt::LeftButton, {}, dot(0, 0) + QPoint(50, 0));
        QCOMPARE(spy.count(), 0);
        QVERIFY(!w->isAnimating());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(w, &leave);
        w->clearFocus();
        QCOMPARE(w->grab().toImage(), stillAfter);

        // Taken back (undo) while drawn in: the true position at once.
        w->setLastEdge(H(2, 1), true);
        w->setBoard(before);
        w->setLastEdge(V(1, 3), true);
        w->setBoard(after);
        QVERIFY(w->isAnimating());
        w->setBoard(before);
        QVERIFY(!w->isAnimating());
        Melvara::BoardKit::setAnimationsEnabled(false);
        w->setLastEdge(H(2, 1), true);
        QCOMPARE(w->grab().toImage(), stillBefore);
    }
};

QTEST_MAIN(TestDotsAndBoxesView)
#include "tst_dotsandboxes_view.moc"
