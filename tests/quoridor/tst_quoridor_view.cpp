#include <QtTest>

#include "boardkit/boardkit.h"
#include "imagecompare.h"
#include "quoridor/quoridorwidget.h"
#include "quoridortesthelpers.h"

using namespace Melvara::Quoridor;

namespace Melvara::Quoridor {
// Reaches the uncached paint, the reference for the cached one.
class QuoridorWidgetTestAccess
{
public:
    static void paintDirect(const QuoridorWidget &view, QPainter &p) { view.paintDirect(p); }
    static int spriteCount(const QuoridorWidget &view) { return view.m_cache.spriteCount(); }
};
} // namespace Melvara::Quoridor

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

QPoint centreOf(const QuoridorWidget &w, int row, int col)
{
    return w.cellRect(row, col).center().toPoint();
}

QPoint slotCentre(const QuoridorWidget &w, int row, int col)
{
    return w.wallSlotCentre(row, col).toPoint();
}

QColor pixel(QuoridorWidget &w, QPoint p)
{
    return w.grab().toImage().pixelColor(p);
}

} // namespace

class TestQuoridorView : public QObject
{
    Q_OBJECT

private slots:
    void cachedPaintMatchesDirect_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("540x540") << QSize(540, 540) << 1.0;
        // Cells off the pixel grid, so sprites need sub-pixel offsets.
        QTest::newRow("551x563") << QSize(551, 563) << 1.0;
        QTest::newRow("551x563 at 2x") << QSize(551, 563) << 2.0;
    }

    void cachedPaintMatchesDirect()
    {
        QFETCH(QSize, size);
        QFETCH(qreal, ratio);
        QuoridorWidget busy;
        busy.resize(size);
        // Walls both ways, pawns face to face (a jump among the moves).
        busy.setBoard(QuoridorTest::boardWith(
            {4, 4}, {3, 4},
            {Wall{0, 0, Horizontal}, Wall{2, 3, Vertical}, Wall{5, 5, Horizontal},
             Wall{6, 1, Vertical}, Wall{3, 6, Horizontal}, Wall{7, 7, Vertical}}));
        busy.setCurrentPlayer(1);
        busy.setInteractive(true);
        busy.setMode(UIMode::MovePawn);
        QMouseEvent move(QEvent::MouseMove, busy.cellRect(5, 4).center(), QPointF(),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&busy, &move);
        QCOMPARE(busy.hoverCell(), (Position{5, 4}));

        const QImage reference = renderView(busy, ratio, [&](QPainter &p) {
            QuoridorWidgetTestAccess::paintDirect(busy, p);
        });
        const QImage cached = renderView(busy, ratio);
        QVERIFY(QuoridorWidgetTestAccess::spriteCount(busy) > 0);
        // Twice: the second paint comes wholly from the caches.
        const QImage again = renderView(busy, ratio);
        for (const QImage &image : {cached, again}) {
            const ImageDifference d = compareImages(reference, image);
            QVERIFY(d.sizesMatch);
            QVERIFY2(d.maxChannel <= 3 && d.pixelsOver1 <= d.pixels / 1000, qPrintable(d.describe()));
        }
        // And the comparison sees a real change: the hover gone.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&busy, &leave);
        QVERIFY(compareImages(reference, renderView(busy, ratio)).maxChannel > 40);
    }

    void init();
    void cleanup();
    void geometryAtSizeHint();
    void cellAndSlotHitTests();
    void pawnTargetsPreviewed();
    void leftClickOnTargetRequestsMove();
    void clicksIgnoredWhenNotInteractive();
    void modeKeys();
    void wallPreviewColours();
    void wallClicks();
    void rightClickRotatesAtOnce();
    void spaceRotatesForNextMove();
    void hoverRepaintsOnlyOnChange();
    void leavingRemovesPreview();
    void paintsBoardWallsAndPawns();
    void largerViewDrawsTheSamePictureLarger();
    void keysWalkAndPlay_data();
    void keysWalkAndPlay();
    void keysReadButDoNotActWhenNotInteractive();
    void cursorDrawnOnlyWithFocus();
    void arrowsFollowTheBoardInRightToLeft();
    void lastMoveAndHintMarks();
    void animationEndsAtTruePosition();
    void clickDuringStepIsIgnored();

private:
    QuoridorWidget *view = nullptr;
};

void TestQuoridorView::init()
{
    view = new QuoridorWidget;
    view->resize(view->sizeHint());
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
}

void TestQuoridorView::cleanup()
{
    delete view;
    view = nullptr;
}

void TestQuoridorView::geometryAtSizeHint()
{
    QCOMPARE(view->sizeHint(), QSize(540, 540));
    QCOMPARE(view->minimumSizeHint(), QSize(360, 360));
    QCOMPARE(view->size(), QSize(540, 540));
    QCOMPARE(view->boardRect(), QRectF(14, 14, 512, 512));
    QVERIFY(qAbs(view->cellSize() - 48.30) < 0.005);
    QVERIFY(qAbs(view->gapSize() - 9.66) < 0.005);
    QVERIFY(qAbs(view->cellRect(0, 1).left() - view->cellRect(0, 0).left() - 57.96) < 0.005);
    QVERIFY(qAbs(view->cellRect(8, 8).right() - 526) < 1e-9);
    QVERIFY(qAbs(view->cellRect(8, 8).bottom() - 526) < 1e-9);
    const QPointF slot = view->wallSlotCentre(0, 0);
    QVERIFY(qAbs(slot.x() - 67.13) < 0.005 && qAbs(slot.y() - 67.13) < 0.005);
    // Wall rectangles fill the gap beside or below two cells.
    QCOMPARE(view->wallRect({0, 0, 0}),
             QRectF(14, 14 + view->cellSize(), 2 * view->cellSize() + view->gapSize(),
                    view->gapSize()));

    // A wider widget centres the board.
    view->resize(800, 540);
    QCOMPARE(view->boardRect(), QRectF(144, 14, 512, 512));
}

void TestQuoridorView::cellAndSlotHitTests()
{
    QCOMPARE(view->cellAtPoint({14, 14}), (Position{0, 0}));
    QCOMPARE(view->cellAtPoint(view->cellRect(8, 8).bottomRight()), (Position{8, 8}));
    QCOMPARE(view->cellAtPoint(view->cellRect(4, 4).center()), (Position{4, 4}));
    QCOMPARE(view->cellAtPoint(view->wallSlotCentre(3, 3)), (Position{-1, -1})); // gap
    QCOMPARE(view->cellAtPoint({5, 5}), (Position{-1, -1}));                   // frame
    QCOMPARE(view->cellAtPoint({530, 200}), (Position{-1, -1}));

    // The slot of anchor (0, 0) catches points closer than 43.47 to its centre.
    Wall w;
    const qreal reach = 0.75 * (view->cellSize() + view->gapSize());
    QVERIFY(qAbs(reach - 43.47) < 0.005);
    const QPointF c = view->wallSlotCentre(0, 0);
    QVERIFY(view->wallAtPoint(c - QPointF(0, 43.4), &w));
    QCOMPARE(w, (Wall{0, 0, 0}));
    QVERIFY(!view->wallAtPoint(c - QPointF(0, 43.5), &w));
    QVERIFY(!view->wallAtPoint({2, 2}, &w));
    // Nearest centre wins.
    QVERIFY(view->wallAtPoint(view->wallSlotCentre(5, 6) + QPointF(10, -8), &w));
    QCOMPARE(w, (Wall{5, 6, 0}));
}

void TestQuoridorView::pawnTargetsPreviewed()
{
    const QColor target = pixel(*view, centreOf(*view, 7, 4));
    const QColor plain = pixel(*view, centreOf(*view, 6, 4));
    // The amber wash lifts red and green over the wooden square.
    QVERIFY2(target.red() > plain.red() + 15 && target.green() > plain.green() + 10,
             qPrintable(target.name() + " vs " + plain.name()));
    // The targets on the bottom row carry the same wash over the row's tint.
    const QColor sideTarget = pixel(*view, centreOf(*view, 8, 3));
    const QColor bottomPlain = pixel(*view, centreOf(*view, 8, 0));
    QVERIFY(sideTarget.red() > bottomPlain.red() + 15);
    QCOMPARE(pixel(*view, centreOf(*view, 8, 5)), sideTarget);

    QTest::mouseMove(view, centreOf(*view, 8, 3));
    QCOMPARE(view->hoverCell(), (Position{8, 3}));
    const QColor hovered = pixel(*view, centreOf(*view, 8, 3));
    QVERIFY2(hovered.red() > sideTarget.red() + 30, qPrintable(hovered.name()));
    QCOMPARE(pixel(*view, centreOf(*view, 7, 4)), target);

    // Player 2's targets when it is to move.
    view->setCurrentPlayer(2);
    QCOMPARE(pixel(*view, centreOf(*view, 1, 4)), target);
    QCOMPARE(pixel(*view, centreOf(*view, 7, 4)), plain);
}

void TestQuoridorView::leftClickOnTargetRequestsMove()
{
    QSignalSpy moves(view, &QuoridorWidget::pawnMoveRequested);
    QSignalSpy walls(view, &QuoridorWidget::wallPlacementRequested);
    QTest::mouseClick(view, Qt::LeftButton, {}, centreOf(*view, 6, 4)); // not a target
    QTest::mouseClick(view, Qt::LeftButton, {}, centreOf(*view, 8, 4)); // own square
    QTest::mouseClick(view, Qt::LeftButton, {}, slotCentre(*view, 7, 4));
    QTest::mouseClick(view, Qt::MiddleButton, {}, centreOf(*view, 7, 4));
    QCOMPARE(moves.count(), 0);
    QTest::mouseClick(view, Qt::LeftButton, {}, centreOf(*view, 7, 4));
    QCOMPARE(moves.count(), 1);
    QCOMPARE(moves.at(0).at(0).value<Position>(), (Position{7, 4}));
    QCOMPARE(walls.count(), 0);
    // The view waits for the window's push: its board is unchanged.
    QCOMPARE(view->board().pawn(1), (Position{8, 4}));
}

void TestQuoridorView::clicksIgnoredWhenNotInteractive()
{
    view->setInteractive(false);
    QSignalSpy moves(view, &QuoridorWidget::pawnMoveRequested);
    QSignalSpy walls(view, &QuoridorWidget::wallPlacementRequested);
    const QColor plain = pixel(*view, centreOf(*view, 6, 4));
    QCOMPARE(pixel(*view, centreOf(*view, 7, 4)), plain); // no previews
    QTest::mouseClick(view, Qt::LeftButton, {}, centreOf(*view, 7, 4));
    QTest::mouseClick(view, Qt::RightButton, {}, slotCentre(*view, 3, 3));
    QCOMPARE(view->wallOrientation(), 0);
    QTest::keyClick(view, Qt::Key_W);
    QCOMPARE(view->mode(), UIMode::PlaceWall); // keys still work
    QTest::mouseClick(view, Qt::LeftButton, {}, slotCentre(*view, 3, 3));
    QCOMPARE(moves.count() + walls.count(), 0);
}

void TestQuoridorView::modeKeys()
{
    QCOMPARE(view->focusPolicy(), Qt::StrongFocus);
    QVERIFY(view->hasMouseTracking());
    QSignalSpy modes(view, &QuoridorWidget::modeChanged);
    QTest::keyClick(view, Qt::Key_W);
    QCOMPARE(view->mode(), UIMode::PlaceWall);
    QTest::keyClick(view, Qt::Key_W);
    QTest::keyClick(view, Qt::Key_M);
    QCOMPARE(view->mode(), UIMode::MovePawn);
    QTest::keyClick(view, Qt::Key_X);
    QCOMPARE(modes.count(), 3);
    QCOMPARE(modes.at(0).at(0).value<UIMode>(), UIMode::PlaceWall);
    QCOMPARE(modes.at(2).at(0).value<UIMode>(), UIMode::MovePawn);

    // setMode emits nothing.
    view->setMode(UIMode::PlaceWall);
    QCOMPARE(view->mode(), UIMode::PlaceWall);
    QCOMPARE(modes.count(), 3);
}

void TestQuoridorView::wallPreviewColours()
{
    QuoridorBoard b;
    QVERIFY(b.placeWall({3, 3, 0}));
    view->setBoard(b);
    view->setMode(UIMode::PlaceWall);

    // No preview in pawn targets' place.
    const QColor plain = pixel(*view, centreOf(*view, 6, 4));
    QCOMPARE(pixel(*view, centreOf(*view, 7, 4)), plain);

    QTest::mouseMove(view, slotCentre(*view, 5, 5));
    QVERIFY(view->hoverWallValid());
    QCOMPARE(view->hoverWall(), (Wall{5, 5, 0}));
    const QColor green = pixel(*view, slotCentre(*view, 5, 5));
    QVERIFY2(green.green() > 150 && green.red() < 120, qPrintable(green.name()));

    QTest::mouseMove(view, slotCentre(*view, 3, 4)); // overlaps the wall at (3, 3)
    QCOMPARE(view->hoverWall(), (Wall{3, 4, 0}));
    const QColor red = pixel(*view, view->wallRect({3, 4, 0}).topRight().toPoint()
                                          + QPoint(-8, 5));
    QVERIFY2(red.red() > 150 && red.green() < 120, qPrintable(red.name()));

    // Closing a pawn's last path shows red too.
    QuoridorBoard pocket;
    QVERIFY(pocket.placeWall({7, 0, 1}));
    pocket.setPawn(1, {7, 0});
    view->setBoard(pocket);
    QTest::mouseMove(view, slotCentre(*view, 6, 0));
    QCOMPARE(view->hoverWall(), (Wall{6, 0, 0}));
    const QColor closing =
        pixel(*view, view->wallRect({6, 0, 0}).topLeft().toPoint() + QPoint(8, 5));
    QVERIFY2(closing.red() > 150 && closing.green() < 120, qPrintable(closing.name()));
}

void TestQuoridorView::wallClicks()
{
    QuoridorBoard b;
    QVERIFY(b.placeWall({3, 3, 0}));
    view->setBoard(b);
    QSignalSpy walls(view, &QuoridorWidget::wallPlacementRequested);
    QSignalSpy moves(view, &QuoridorWidget::pawnMoveRequested);
    QTest::keyClick(view, Qt::Key_W);
    QTest::mouseClick(view, Qt::LeftButton, {}, slotCentre(*view, 3, 4)); // red
    QTest::mouseClick(view, Qt::LeftButton, {}, slotCentre(*view, 3, 3)); // taken
    QTest::mouseClick(view, Qt::LeftButton, {}, {3, 3});                  // no slot
    QCOMPARE(walls.count(), 0);
    QTest::mouseClick(view, Qt::LeftButton, {}, slotCentre(*view, 6, 1) + QPoint(6, -4));
    QCOMPARE(walls.count(), 1);
    QCOMPARE(walls.at(0).at(0).value<Wall>(), (Wall{6, 1, 0}));
    QCOMPARE(moves.count(), 0);
    QCOMPARE(view->board(), b);
}

void TestQuoridorView::rightClickRotatesAtOnce()
{
    QSignalSpy walls(view, &QuoridorWidget::wallPlacementRequested);
    QTest::keyClick(view, Qt::Key_W);
    QTest::mouseMove(view, slotCentre(*view, 4, 4));
    QCOMPARE(view->hoverWall(), (Wall{4, 4, 0}));
    const QPoint below = view->wallRect({4, 4, 1}).center().toPoint() + QPoint(0, 30);
    const QColor before = pixel(*view, below);

    QTest::mouseClick(view, Qt::RightButton, {}, slotCentre(*view, 4, 4));
    QCOMPARE(view->wallOrientation(), 1);
    QCOMPARE(view->hoverWall(), (Wall{4, 4, 1}));
    QVERIFY(pixel(*view, below) != before); // the vertical preview reaches down there
    QCOMPARE(walls.count(), 0);

    QTest::mouseClick(view, Qt::LeftButton, {}, slotCentre(*view, 4, 4));
    QCOMPARE(walls.count(), 1);
    QCOMPARE(walls.at(0).at(0).value<Wall>(), (Wall{4, 4, 1}));

    // Right click in pawn mode flips the orientation as well.
    QTest::keyClick(view, Qt::Key_M);
    QTest::mouseClick(view, Qt::RightButton, {}, centreOf(*view, 2, 2));
    QCOMPARE(view->wallOrientation(), 0);
}

void TestQuoridorView::spaceRotatesForNextMove()
{
    QSignalSpy walls(view, &QuoridorWidget::wallPlacementRequested);
    QTest::keyClick(view, Qt::Key_W);
    const QPoint at = slotCentre(*view, 2, 5);
    QTest::mouseMove(view, at);
    QTest::keyClick(view, Qt::Key_Space);
    QCOMPARE(view->wallOrientation(), 1);
    QCOMPARE(view->hoverWall(), (Wall{2, 5, 0})); // the preview waits for the mouse
    QTest::mouseMove(view, at + QPoint(1, 0));
    QCOMPARE(view->hoverWall(), (Wall{2, 5, 1}));
    QTest::keyClick(view, Qt::Key_Space);
    // A click always takes the orientation of the moment.
    QTest::mouseClick(view, Qt::LeftButton, {}, at);
    QCOMPARE(walls.count(), 1);
    QCOMPARE(walls.at(0).at(0).value<Wall>(), (Wall{2, 5, 0}));
}

void TestQuoridorView::hoverRepaintsOnlyOnChange()
{
    PaintCounter counter;
    view->installEventFilter(&counter);
    QTest::mouseMove(view, centreOf(*view, 5, 5));
    QTRY_VERIFY(counter.paints > 0);
    QTest::qWait(50);
    int settled = counter.paints;
    QTest::mouseMove(view, centreOf(*view, 5, 5) + QPoint(5, 3));
    QTest::mouseMove(view, centreOf(*view, 5, 5) + QPoint(-6, 2));
    QTest::qWait(50);
    QCOMPARE(counter.paints, settled);
    QTest::mouseMove(view, centreOf(*view, 5, 6));
    QTRY_COMPARE(counter.paints, settled + 1);

    QTest::keyClick(view, Qt::Key_W);
    QTest::mouseMove(view, slotCentre(*view, 2, 2));
    QTest::qWait(50);
    settled = counter.paints;
    QTest::mouseMove(view, slotCentre(*view, 2, 2) + QPoint(4, 4));
    QTest::qWait(50);
    QCOMPARE(counter.paints, settled);
    QTest::mouseMove(view, slotCentre(*view, 2, 3));
    QTRY_COMPARE(counter.paints, settled + 1);
    view->removeEventFilter(&counter);
}

void TestQuoridorView::leavingRemovesPreview()
{
    const QColor target = pixel(*view, centreOf(*view, 7, 4));
    QTest::mouseMove(view, centreOf(*view, 7, 4));
    QVERIFY(pixel(*view, centreOf(*view, 7, 4)) != target);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view, &leave);
    QCOMPARE(view->hoverCell(), (Position{-1, -1}));
    QCOMPARE(pixel(*view, centreOf(*view, 7, 4)), target);

    QTest::keyClick(view, Qt::Key_W);
    QTest::mouseMove(view, slotCentre(*view, 4, 4));
    QVERIFY(view->hoverWallValid());
    QApplication::sendEvent(view, &leave);
    QVERIFY(!view->hoverWallValid());
}

void TestQuoridorView::paintsBoardWallsAndPawns()
{
    QuoridorBoard b;
    QVERIFY(b.placeWall({2, 2, 1}));
    b.setPawn(1, {6, 3});
    b.setPawn(2, {2, 6});
    view->setBoard(b);
    view->setInteractive(false);
    const QImage img = view->grab().toImage();
    img.save(QDir::temp().filePath("quoridor_view_test.png"));

    const QColor wall = img.pixelColor(view->wallRect({2, 2, 1}).center().toPoint());
    QVERIFY2(wall.red() > 150 && wall.red() > wall.green() && wall.green() > wall.blue(),
             qPrintable(wall.name()));
    const QColor red = img.pixelColor(view->cellRect(6, 3).center().toPoint());
    QVERIFY2(red.red() > 150 && red.blue() < 100, qPrintable(red.name()));
    const QColor blue = img.pixelColor(view->cellRect(2, 6).center().toPoint());
    QVERIFY2(blue.blue() > 150 && blue.red() < 100, qPrintable(blue.name()));
    // The old squares of the pawns are empty now.
    const QColor empty = img.pixelColor(view->cellRect(8, 4).center().toPoint());
    // Light wood, no pawn colour.
    QVERIFY2(empty.red() > 110 && empty.red() < 160 && empty.blue() < 110 && empty.red() > empty.blue() + 30,
             qPrintable(empty.name()));
    // Goal rows: faint red tint on top, faint blue at the bottom.
    const QColor top = img.pixelColor(view->cellRect(0, 0).center().toPoint());
    const QColor bottom = img.pixelColor(view->cellRect(8, 0).center().toPoint());
    QVERIFY(top.red() > bottom.red());
    QVERIFY(bottom.blue() > top.blue());
    // Frame colour just outside the squares, beside a groove (between two
    // row numbers).
    const QColor frame = img.pixelColor(10, int(view->cellRect(4, 0).bottom() + view->gapSize() / 2));
    QVERIFY2(qAbs(frame.red() - 18) <= 2 && qAbs(frame.green() - 14) <= 2, qPrintable(frame.name()));
}

// Everything drawn scales with the view: the board in a view twice the
// preferred size is the preferred picture at twice the pixel density.
void TestQuoridorView::largerViewDrawsTheSamePictureLarger()
{
    const QuoridorBoard b = QuoridorTest::boardWith(
        {4, 4}, {3, 4}, {Wall{0, 0, Horizontal}, Wall{2, 3, Vertical}, Wall{6, 1, Vertical}});
    PlayedMove last;
    last.kind = PlayedMove::WallMove;
    last.player = 2;
    last.wall = {6, 1, Vertical};
    QuoridorAIMove hint;
    hint.kind = QuoridorAIMove::WallMove;
    hint.wall = {5, 5, Horizontal};
    QuoridorWidget big;
    for (QuoridorWidget *v : {view, &big}) {
        v->setBoard(b);
        v->setLastMove(last);
        v->setHint(hint);
    }
    big.resize(1080, 1080);
    view->clearFocus(); // the cursor's rings keep their width
    QImage small = renderView(*view, 2.0);
    QImage large = renderView(big, 1.0);
    // Text is hinted anew at each size: the coordinates' strips (above and
    // left of the squares, 12 wide at the preferred size) are left out.
    for (QImage *image : {&small, &large}) {
        const QRectF b = big.boardRect();
        image->setDevicePixelRatio(1.0);   // both in the large view's pixels
        QPainter mask(image);
        mask.fillRect(QRectF(b.left() - 24, b.top() - 24, b.width() + 24, 24), Qt::black);
        mask.fillRect(QRectF(b.left() - 24, b.top(), 24, b.height()), Qt::black);
    }
    const ImageDifference d = compareImages(small, large);
    QVERIFY(d.sizesMatch);
    // Curves meet the pixel grid a little differently under a scale: a few
    // edge pixels differ slightly. A width or offset left unscaled differs
    // by far more, along whole edges. The pawns' dark rims on light squares
    // make their edge pixels differ the most.
    QVERIFY2(d.maxChannel <= 40 && d.pixelsOver1 <= d.pixels / 400, qPrintable(d.describe()));
    QCOMPARE(big.cellAtPoint(big.cellRect(6, 2).center()), (Position{6, 2}));
    Wall w;
    QVERIFY(big.wallAtPoint(big.wallSlotCentre(4, 6) + QPointF(20, -14), &w));
    QCOMPARE(w, (Wall{4, 6, Horizontal}));
}

namespace {
enum Expect { Nothing, Step, Place };
}

void TestQuoridorView::keysWalkAndPlay_data()
{
    QTest::addColumn<bool>("walls");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("expect");
    QTest::addColumn<Position>("cell");
    QTest::addColumn<Wall>("wall");
    const int enter = Qt::Key_Return;
    // The cursor starts on player 1's first target, (7, 4).
    QTest::newRow("enter on the start") << false << QList<int>{enter} << int(Step)
                                        << Position{7, 4} << Wall{};
    QTest::newRow("left: not a target") << false << QList<int>{Qt::Key_Left, enter}
                                        << int(Nothing) << Position{7, 3} << Wall{};
    QTest::newRow("own square") << false << QList<int>{Qt::Key_Down, Qt::Key_Enter}
                                << int(Nothing) << Position{8, 4} << Wall{};
    QTest::newRow("down, left: side step") << false
                                           << QList<int>{Qt::Key_Down, Qt::Key_Left, enter}
                                           << int(Step) << Position{8, 3} << Wall{};
    QTest::newRow("edge holds") << false << QList<int>(10, Qt::Key_Up) << int(Nothing)
                                << Position{0, 4} << Wall{};
    QTest::newRow("home") << false << QList<int>{Qt::Key_Home} << int(Nothing)
                          << Position{7, 0} << Wall{};
    QTest::newRow("end") << false << QList<int>{Qt::Key_End} << int(Nothing) << Position{7, 8}
                         << Wall{};
    // Wall slots start at the square cursor's corner and stop at 7.
    QTest::newRow("wall at the start") << true << QList<int>{enter} << int(Place)
                                       << Position{} << Wall{7, 4, Horizontal};
    QTest::newRow("space turns it") << true << QList<int>{Qt::Key_Space, enter} << int(Place)
                                    << Position{} << Wall{7, 4, Vertical};
    QTest::newRow("slots end at 7") << true
                                    << QList<int>{Qt::Key_Down, Qt::Key_End, Qt::Key_Right, enter}
                                    << int(Place) << Position{} << Wall{7, 7, Horizontal};
    QTest::newRow("top left slot") << true
                                   << (QList<int>(9, Qt::Key_Up) << Qt::Key_Home << enter)
                                   << int(Place) << Position{} << Wall{0, 0, Horizontal};
    // (3, 4) overlaps the wall at (3, 3).
    QTest::newRow("refused slot") << true
                                  << (QList<int>(4, Qt::Key_Up) << enter) << int(Nothing)
                                  << Position{} << Wall{3, 4, Horizontal};
}

void TestQuoridorView::keysWalkAndPlay()
{
    QFETCH(bool, walls);
    QFETCH(QList<int>, keys);
    QFETCH(int, expect);
    QFETCH(Position, cell);
    QFETCH(Wall, wall);
    QuoridorBoard b;
    QVERIFY(b.placeWall({3, 3, Horizontal}));
    view->setBoard(b);
    QSignalSpy moves(view, &QuoridorWidget::pawnMoveRequested);
    QSignalSpy placed(view, &QuoridorWidget::wallPlacementRequested);
    if (walls)
        QTest::keyClick(view, Qt::Key_W);
    for (int key : keys)
        QTest::keyClick(view, Qt::Key(key));
    if (walls)
        QCOMPARE(view->cursorWall(), wall);
    else
        QCOMPARE(view->cursorCell(), cell);
    QCOMPARE(moves.count(), expect == Step ? 1 : 0);
    QCOMPARE(placed.count(), expect == Place ? 1 : 0);
    if (expect == Step)
        QCOMPARE(moves.at(0).at(0).value<Position>(), cell);
    if (expect == Place)
        QCOMPARE(placed.at(0).at(0).value<Wall>(), wall);
    QCOMPARE(view->board(), b); // the view waits for the window's push
}

void TestQuoridorView::keysReadButDoNotActWhenNotInteractive()
{
    view->setInteractive(false);
    QSignalSpy moves(view, &QuoridorWidget::pawnMoveRequested);
    QSignalSpy walls(view, &QuoridorWidget::wallPlacementRequested);
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClick(view, Qt::Key_Up);
    QCOMPARE(view->cursorCell(), (Position{6, 4}));
    QTest::keyClick(view, Qt::Key_W);
    QTest::keyClick(view, Qt::Key_Enter);
    QCOMPARE(moves.count() + walls.count(), 0);
}

void TestQuoridorView::cursorDrawnOnlyWithFocus()
{
    view->clearFocus();
    const QImage without = view->grab().toImage();
    view->activateWindow();
    // Tab is a key: the cursor shows.
    view->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(view->hasFocus());
    const QImage with = view->grab().toImage();
    // Every changed pixel lies on the ring round the cursor's square, (7, 4).
    const QRect around = view->cellRect(7, 4).adjusted(-6, -6, 6, 6).toAlignedRect();
    int changed = 0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y)) {
                ++changed;
                QVERIFY2(around.contains(x, y), qPrintable(QString("%1,%2").arg(x).arg(y)));
            }
        }
    }
    QVERIFY2(changed > 150, qPrintable(QString::number(changed)));
    view->clearFocus();
    QCOMPARE(view->grab().toImage(), without);
}

void TestQuoridorView::arrowsFollowTheBoardInRightToLeft()
{
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    QuoridorWidget rtl;
    rtl.resize(rtl.sizeHint());
    QCOMPARE(rtl.layoutDirection(), Qt::LeftToRight);
    QTest::keyClick(&rtl, Qt::Key_Right);
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    QCOMPARE(rtl.cursorCell(), (Position{7, 5}));
    QCOMPARE(rtl.cellRect(0, 0).left(), 14.0); // column 0 drawn on the left
}

void TestQuoridorView::lastMoveAndHintMarks()
{
    QuoridorBoard b = QuoridorTest::boardWith({8, 4}, {1, 4}, {Wall{5, 0, Horizontal}});
    view->setBoard(b);
    view->setInteractive(false); // no target washes
    const QPoint from = centreOf(*view, 0, 4);
    const QRectF wr = view->wallRect({5, 0, Horizontal});
    const QPoint halo(int(wr.center().x()), int(wr.top() - 2.5));
    const QPoint hinted = centreOf(*view, 2, 2);
    const QImage before = view->grab().toImage();

    PlayedMove step;
    step.kind = PlayedMove::Step;
    step.player = 2;
    step.from = {0, 4};
    step.to = {1, 4};
    view->setLastMove(step);
    QuoridorAIMove hint;
    hint.kind = QuoridorAIMove::PawnMove;
    hint.pawn = {2, 2};
    view->setHint(hint);
    QImage img = view->grab().toImage();
    // Player 2's footprint is blue; the hint violet.
    const QColor foot = img.pixelColor(from + QPoint(int(0.18 * view->cellSize()), 0));
    QVERIFY2(foot.blue() > before.pixelColor(from).blue() + 60 && foot.red() < 120,
             qPrintable(foot.name()));
    const QColor violet = img.pixelColor(hinted + QPoint(int(0.24 * view->cellSize()), 0));
    QVERIFY2(violet.blue() > 200 && violet.red() > 140 && violet.green() < 150, qPrintable(violet.name()));
    QCOMPARE(img.pixelColor(halo), before.pixelColor(halo));

    // A wall by player 1: a red outline round it; the hint goes with a new board.
    PlayedMove wall;
    wall.kind = PlayedMove::WallMove;
    wall.player = 1;
    wall.wall = {5, 0, Horizontal};
    view->setLastMove(wall);
    b.setPawn(2, {1, 3});
    view->setBoard(b);
    QCOMPARE(view->hint().kind, int(QuoridorAIMove::None));
    img = view->grab().toImage();
    const QColor red = img.pixelColor(halo);
    QVERIFY2(red.red() > 150 && red.blue() < 110, qPrintable(red.name()));
    QCOMPARE(img.pixelColor(hinted), before.pixelColor(hinted));
    QCOMPARE(img.pixelColor(from), before.pixelColor(from));
}

void TestQuoridorView::animationEndsAtTruePosition()
{
    Melvara::BoardKit::setAnimationsEnabled(true);
    const QuoridorBoard after = QuoridorTest::boardWith({7, 4}, {0, 4});
    PlayedMove step;
    step.kind = PlayedMove::Step;
    step.player = 1;
    step.from = {8, 4};
    step.to = {7, 4};
    // The picture without any animation, for reference.
    QuoridorWidget still;
    still.resize(still.sizeHint());
    still.setBoard(after);
    still.setLastMove(step);
    const QImage reference = renderView(still, 1.0);

    view->clearFocus();
    view->setBoard(after);
    view->setLastMove(step);
    view->showPlayedMove();
    QVERIFY(view->isAnimating());
    // The pawn sets off from its old square.
    const QColor leaving = pixel(*view, centreOf(*view, 8, 4));
    QVERIFY2(leaving.red() > 150 && leaving.blue() < 100, qPrintable(leaving.name()));
    // Run to the end: the last frame is the still picture.
    QTRY_VERIFY(!view->isAnimating());
    ImageDifference d = compareImages(reference, renderView(*view, 1.0));
    QVERIFY2(d.maxChannel == 0, qPrintable(d.describe()));

    // Cut short by another position (an undo): it lands there at once.
    view->showPlayedMove();
    QVERIFY(view->isAnimating());
    view->setBoard(QuoridorBoard());
    view->setLastMove({});
    QVERIFY(!view->isAnimating());
    still.setBoard(QuoridorBoard());
    still.setLastMove({});
    d = compareImages(renderView(still, 1.0), renderView(*view, 1.0));
    QVERIFY2(d.maxChannel == 0, qPrintable(d.describe()));
    Melvara::BoardKit::setAnimationsEnabled(false);
}

void TestQuoridorView::clickDuringStepIsIgnored()
{
    Melvara::BoardKit::setAnimationsEnabled(true);
    view->setBoard(QuoridorTest::boardWith({7, 4}, {0, 4}));
    PlayedMove step;
    step.kind = PlayedMove::Step;
    step.player = 1;
    step.from = {8, 4};
    step.to = {7, 4};
    view->setLastMove(step);
    view->showPlayedMove();
    QSignalSpy moves(view, &QuoridorWidget::pawnMoveRequested);
    QTest::mouseClick(view, Qt::LeftButton, {}, centreOf(*view, 6, 4));
    QCOMPARE(moves.count(), 0);
    QVERIFY(!view->isAnimating()); // the click landed the pawn
    QTest::mouseClick(view, Qt::LeftButton, {}, centreOf(*view, 6, 4));
    QCOMPARE(moves.count(), 1);
    Melvara::BoardKit::setAnimationsEnabled(false);
}

QTEST_MAIN(TestQuoridorView)
#include "tst_quoridor_view.moc"
