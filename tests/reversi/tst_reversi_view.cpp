#include <QtTest>

#include <QAccessible>
#include <QMetaMethod>

#include "boardkit/boardkit.h"
#include "reversi/reversiwidget.h"
#include "imagecompare.h"
#include "reversitestutil.h"

using namespace Melvara::Reversi;

namespace Melvara::Reversi {
// Reaches the uncached paint, the reference for the cached one.
class ReversiWidgetTestAccess
{
public:
    static void paintDirect(const ReversiWidget &view, QPainter &p) { view.paintDirect(p); }
    static int spriteCount(const ReversiWidget &view) { return view.cache_.spriteCount(); }
};
} // namespace Melvara::Reversi

namespace {

const QColor Felt(24, 75, 45);

bool near(const QColor &a, const QColor &b, int tolerance = 6)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

// Texts with the placeholders of the program's, short enough to compare.
QString testText(const char *key)
{
    const QByteArray k(key);
    if (k == "reversi_cursor")
        return QStringLiteral("%1%2 %3");
    if (k == "reversi_hint")
        return QStringLiteral("hint %1");
    if (k == "reversi_move_said")
        return QStringLiteral("%1 %2 %3");
    return QString::fromLatin1(key);
}

QString describe(const QColor &c)
{
    return QStringLiteral("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

} // namespace

class TestReversiView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void metaObjectAndDefaults();
    void geometryFollowsSize_data();
    void geometryFollowsSize();
    void clicks_data();
    void clicks();
    void nonInteractiveIgnoresClicks();
    void legalDotsAndPreview();
    void whitePreviewIsLight();
    void leavingRemovesPreview();
    void lastMoveRingAndDiscs();
    void cachedPaintMatchesDirect_data();
    void cachedPaintMatchesDirect();
    void keyboardPlaysAtTheCursor();
    void cursorTextInWords();
    void hintRingedUntilTheNextMove();
    void flipEndsOnThePictureAtRest();
    void marksScaleWithTheBoard();

private:
    QPoint centreOf(int row, int column) const;
    QColor pixelAt(const QImage &img, QPoint p) const;

    QWidget *holder = nullptr;
    ReversiWidget *view = nullptr;
};

void TestReversiView::initTestCase()
{
    // Pictures are compared at rest; the animation test turns it back on.
    Melvara::BoardKit::setAnimationsEnabled(false);
    Melvara::BoardKit::setTranslator(testText);
}

void TestReversiView::init()
{
    // The view sits inside a margin so the mouse can leave it for real.
    holder = new QWidget;
    holder->resize(600, 600);
    view = new ReversiWidget(holder);
    view->setGeometry(40, 40, 520, 520);
    holder->show();
    QVERIFY(QTest::qWaitForWindowExposed(holder));
}

void TestReversiView::cleanup()
{
    delete holder;
    holder = nullptr;
    view = nullptr;
}

QPoint TestReversiView::centreOf(int row, int column) const
{
    const QRectF r = view->boardRect();
    const qreal cell = r.width() / 8;
    return QPointF(r.left() + (column + 0.5) * cell, r.top() + (row + 0.5) * cell).toPoint();
}

QColor TestReversiView::pixelAt(const QImage &img, QPoint p) const
{
    const qreal ratio = img.devicePixelRatio();
    return img.pixelColor(int(p.x() * ratio), int(p.y() * ratio));
}

void TestReversiView::metaObjectAndDefaults()
{
    const QMetaObject *mo = view->metaObject();
    QCOMPARE(QByteArray(mo->className()), QByteArray("Melvara::Reversi::ReversiWidget"));
    QCOMPARE(mo->methodCount() - mo->methodOffset() >= 1, true);
    QCOMPARE(mo->method(mo->methodOffset()).methodSignature(), QByteArray("cellClicked(int,int)"));
    QVERIFY(view->testAttribute(Qt::WA_MouseTracking));
    QCOMPARE(view->sizeHint(), QSize(520, 520));
    QCOMPARE(view->minimumSizeHint(), QSize(340, 340));
    QCOMPARE(view->board(), startingBoard());
    QCOMPARE(view->currentPlayer(), 1);
    QVERIFY(view->isInteractive());
    QVERIFY(!view->hasLastMove());
    QVERIFY(view->hoverCell() == (Position{-1, -1}));
}

void TestReversiView::geometryFollowsSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRectF>("board");
    QTest::newRow("square") << QSize(520, 520) << QRectF(12, 12, 496, 496);
    QTest::newRow("wide") << QSize(700, 400) << QRectF(162, 12, 376, 376);
    QTest::newRow("tall") << QSize(360, 500) << QRectF(12, 82, 336, 336);
}

void TestReversiView::geometryFollowsSize()
{
    QFETCH(QSize, size);
    QFETCH(QRectF, board);
    view->resize(size);
    QCOMPARE(view->boardRect(), board);
    const qreal cell = board.width() / 8;
    // Corners and edges of the square.
    QVERIFY(view->cellAtPoint(board.topLeft()) == (Position{0, 0}));
    QVERIFY(view->cellAtPoint(board.topLeft() + QPointF(cell * 7.5, cell * 2.5))
            == (Position{2, 7}));
    QVERIFY(view->cellAtPoint(board.bottomRight() - QPointF(0.5, 0.5)) == (Position{7, 7}));
    // The far edges compute index 8 and map to nothing, as does the outside.
    QVERIFY(view->cellAtPoint(board.bottomRight()) == (Position{-1, -1}));
    QVERIFY(view->cellAtPoint(QPointF(board.right(), board.top() + 1)) == (Position{-1, -1}));
    QVERIFY(view->cellAtPoint(board.topLeft() - QPointF(1, 0)) == (Position{-1, -1}));
    QVERIFY(view->cellAtPoint(QPointF(-5, -5)) == (Position{-1, -1}));
    // Centres: row down, column across, and each maps back to its own square.
    QCOMPARE(view->cellCentre(2, 7), board.topLeft() + QPointF(cell * 7.5, cell * 2.5));
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            QVERIFY(view->cellAtPoint(view->cellCentre(r, c)) == (Position{r, c}));
}

void TestReversiView::clicks_data()
{
    QTest::addColumn<QPoint>("where");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("row"); // -1: no signal
    QTest::addColumn<int>("column");
    // Board square (12, 12, 496, 496), cells of 62 pixels.
    QTest::newRow("legal d3") << QPoint(12 + 3 * 62 + 31, 12 + 2 * 62 + 31) << int(Qt::LeftButton) << 2 << 3;
    QTest::newRow("legal e6") << QPoint(12 + 4 * 62 + 5, 12 + 5 * 62 + 60) << int(Qt::LeftButton) << 5 << 4;
    QTest::newRow("illegal empty") << QPoint(12 + 31, 12 + 31) << int(Qt::LeftButton) << -1 << -1;
    QTest::newRow("occupied") << QPoint(12 + 3 * 62 + 31, 12 + 3 * 62 + 31) << int(Qt::LeftButton) << -1 << -1;
    QTest::newRow("right button on legal") << QPoint(12 + 3 * 62 + 31, 12 + 2 * 62 + 31) << int(Qt::RightButton) << -1 << -1;
    QTest::newRow("margin") << QPoint(5, 200) << int(Qt::LeftButton) << -1 << -1;
    QTest::newRow("far edge") << QPoint(508, 508) << int(Qt::LeftButton) << -1 << -1;
}

void TestReversiView::clicks()
{
    QFETCH(QPoint, where);
    QFETCH(int, button);
    QFETCH(int, row);
    QFETCH(int, column);
    QSignalSpy spy(view, &ReversiWidget::cellClicked);
    QTest::mouseClick(view, Qt::MouseButton(button), Qt::NoModifier, where);
    if (row < 0) {
        QCOMPARE(spy.count(), 0);
    } else {
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), row);
        QCOMPARE(spy.at(0).at(1).toInt(), column);
    }
}

void TestReversiView::nonInteractiveIgnoresClicks()
{
    QSignalSpy spy(view, &ReversiWidget::cellClicked);
    view->setInteractive(false);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, centreOf(2, 3));
    QCOMPARE(spy.count(), 0);
    // Legal moves follow the player the view is told about.
    view->setInteractive(true);
    view->setCurrentPlayer(2);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, centreOf(2, 3));
    QCOMPARE(spy.count(), 0);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, centreOf(2, 4));
    QCOMPARE(spy.count(), 1);
    // ... and the board it was given: here White brackets only (4,3).
    view->setBoard(ReversiTest::boardFrom({"........", "........", "........", "...WWW..", "...BW..."}));
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, centreOf(2, 4));
    QCOMPARE(spy.count(), 1);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, centreOf(5, 2));
    QCOMPARE(spy.count(), 2);
}

void TestReversiView::legalDotsAndPreview()
{
    QImage img = view->grab().toImage();
    // Legal squares carry an amber dot; an illegal empty square shows felt.
    for (const QPoint &p : {centreOf(2, 3), centreOf(3, 2), centreOf(4, 5), centreOf(5, 4)}) {
        const QColor c = pixelAt(img, p);
        QVERIFY2(c.red() > 120 && c.green() > 100 && c.blue() < 80, qPrintable(describe(c)));
    }
    QVERIFY2(near(pixelAt(img, centreOf(0, 4)), Felt), qPrintable(describe(pixelAt(img, centreOf(0, 4)))));
    QVERIFY(near(pixelAt(img, centreOf(2, 2)), Felt));

    // Hovering a legal square swaps its dot for a dark translucent disc,
    // wide enough to cover most of the cell.
    QTest::mouseMove(view, centreOf(2, 3));
    QTRY_VERIFY(view->hoverCell() == (Position{2, 3}));
    img = view->grab().toImage();
    const QColor centre = pixelAt(img, centreOf(2, 3));
    QVERIFY2(centre.red() < 40 && centre.green() < 55 && centre.blue() < 40, qPrintable(describe(centre)));
    const QColor rim = pixelAt(img, centreOf(2, 3) + QPoint(20, 0));
    QVERIFY2(!near(rim, Felt) && rim.green() < 55, qPrintable(describe(rim)));
    // The other legal squares keep their dots.
    QVERIFY(pixelAt(img, centreOf(3, 2)).red() > 120);

    // Over an illegal square nothing is drawn.
    const QImage before = img;
    QTest::mouseMove(view, centreOf(0, 0));
    QTRY_VERIFY(view->hoverCell() == (Position{0, 0}));
    img = view->grab().toImage();
    QVERIFY(near(pixelAt(img, centreOf(0, 0)), Felt));
    QVERIFY(pixelAt(img, centreOf(2, 3)).red() > 120); // back to a dot

    // Not interactive: neither dots nor preview, though the hover is tracked.
    view->setInteractive(false);
    QTest::mouseMove(view, centreOf(2, 3));
    QTRY_VERIFY(view->hoverCell() == (Position{2, 3}));
    img = view->grab().toImage();
    QVERIFY(near(pixelAt(img, centreOf(2, 3)), Felt));
    QVERIFY(near(pixelAt(img, centreOf(3, 2)), Felt));
}

void TestReversiView::whitePreviewIsLight()
{
    view->setCurrentPlayer(2);
    QTest::mouseMove(view, centreOf(2, 4));
    QTRY_VERIFY(view->hoverCell() == (Position{2, 4}));
    const QColor c = pixelAt(view->grab().toImage(), centreOf(2, 4));
    QVERIFY2(c.red() > 140 && c.green() > 150 && c.blue() > 140, qPrintable(describe(c)));
}

void TestReversiView::leavingRemovesPreview()
{
    QTest::mouseMove(view, centreOf(4, 5));
    QTRY_VERIFY(view->hoverCell() == (Position{4, 5}));
    QVERIFY(pixelAt(view->grab().toImage(), centreOf(4, 5)).red() < 40);
    // Into the holder's margin: the view gets a leave event.
    QTest::mouseMove(holder, QPoint(10, 10));
    QTRY_VERIFY(view->hoverCell() == (Position{-1, -1}));
    QVERIFY(pixelAt(view->grab().toImage(), centreOf(4, 5)).red() > 120);
}

void TestReversiView::lastMoveRingAndDiscs()
{
    ReversiBoard b = startingBoard();
    applyMove(b, 2, 3, 1);
    view->setBoard(b);
    view->setCurrentPlayer(2);
    view->setLastMove({2, 3}, true);
    const QImage img = view->grab().toImage();
    const qreal radius = 0.4 * view->boardRect().width() / 8;
    const QPoint c = centreOf(2, 3);
    // Amber ring at 0.3 R on the black disc, dark body around it.
    const QColor ring = pixelAt(img, c + QPoint(qRound(0.3 * radius), 0));
    QVERIFY2(ring.red() > 150 && ring.green() > 100 && ring.blue() < 110, qPrintable(describe(ring)));
    QVERIFY(pixelAt(img, c + QPoint(qRound(0.55 * radius), 0)).red() < 60);
    // White disc body is light; a black disc without the ring stays dark at its centre.
    const QColor white = pixelAt(img, centreOf(4, 4));
    QVERIFY2(white.red() > 200 && white.blue() > 200, qPrintable(describe(white)));
    QVERIFY(pixelAt(img, centreOf(3, 3)).red() < 60);

    // The flag off removes the ring; a ring on an empty square draws nothing.
    view->setLastMove({2, 3}, false);
    QVERIFY(pixelAt(view->grab().toImage(), c + QPoint(qRound(0.3 * radius), 0)).red() < 80);
    view->setLastMove({0, 0}, true);
    QVERIFY(near(pixelAt(view->grab().toImage(), centreOf(0, 0) + QPoint(qRound(0.3 * radius), 0)), Felt));
}

void TestReversiView::cachedPaintMatchesDirect_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("520x520") << QSize(520, 520) << 1.0;
    // Cell centres off the pixel grid, so sprites need sub-pixel offsets.
    QTest::newRow("531x547") << QSize(531, 547) << 1.0;
    QTest::newRow("531x547 at 2x") << QSize(531, 547) << 2.0;
}

void TestReversiView::cachedPaintMatchesDirect()
{
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    ReversiWidget busy;
    busy.resize(size);
    busy.setBoard(ReversiTest::boardFrom({"........", "..BW....", ".WBBBW..", "..WBWB..",
                                          ".BBWWW..", "...BW...", "....B...", "........"}));
    busy.setCurrentPlayer(1);
    busy.setLastMove(Position{3, 4}, true);
    busy.setInteractive(true);
    const MoveList legal = legalMoves(busy.board(), 1);
    QVERIFY(legal.size() > 3);
    QMouseEvent move(QEvent::MouseMove, busy.cellCentre(legal[1].row, legal[1].column), QPointF(),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&busy, &move);
    QVERIFY(busy.hoverCell() == legal[1]);

    const QImage reference = renderView(busy, ratio, [&](QPainter &p) {
        ReversiWidgetTestAccess::paintDirect(busy, p);
    });
    const QImage cached = renderView(busy, ratio);
    QVERIFY(ReversiWidgetTestAccess::spriteCount(busy) > 0);
    // Twice: the second paint comes wholly from the caches.
    const QImage again = renderView(busy, ratio);
    for (const QImage &image : {cached, again}) {
        const ImageDifference d = compareImages(reference, image);
        QVERIFY(d.sizesMatch);
        QVERIFY2(d.maxChannel <= 3 && d.pixelsOver1 <= d.pixels / 1000, qPrintable(d.describe()));
    }
    // And the comparison sees a real change: the preview gone.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&busy, &leave);
    QVERIFY(compareImages(reference, renderView(busy, ratio)).maxChannel > 40);
}

void TestReversiView::keyboardPlaysAtTheCursor()
{
    QSignalSpy spy(view, &ReversiWidget::cellClicked);
    view->resetCursor();
    QCOMPARE(view->cursorCell(), (Position{2, 3})); // the first legal square
    // An illegal square plays nothing; arrows stop at the edges.
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(spy.count(), 0);
    QTest::keyClick(view, Qt::Key_End);
    QTest::keyClick(view, Qt::Key_Right);
    QCOMPARE(view->cursorCell(), (Position{2, 7}));
    QTest::keyClick(view, Qt::Key_Home);
    QCOMPARE(view->cursorCell(), (Position{2, 0}));
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(view->cursorCell(), (Position{3, 2}));
    view->setInteractive(false);
    QTest::keyClick(view, Qt::Key_Space);
    QCOMPARE(spy.count(), 0);
    view->setInteractive(true);
    QTest::keyClick(view, Qt::Key_Space);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0), (QList<QVariant>{3, 2}));
    // Not mirrored under a right-to-left parent.
    holder->setLayoutDirection(Qt::RightToLeft);
    QCOMPARE(view->layoutDirection(), Qt::LeftToRight);
    QTest::keyClick(view, Qt::Key_Right);
    QCOMPARE(view->cursorCell(), (Position{3, 3}));
}

void TestReversiView::cursorTextInWords()
{
    view->resetCursor();
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(view);
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Value), QStringLiteral("D3 reversi_emptyreversi_legal_suffix"));
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(view->cursorText(), QStringLiteral("D4 reversi_white_disc"));
    QTest::keyClick(view, Qt::Key_Right);
    QCOMPARE(view->cursorText(), QStringLiteral("E4 reversi_black_disc"));
    QTest::keyClick(view, Qt::Key_Up);
    QCOMPARE(view->cursorText(), QStringLiteral("E3 reversi_empty"));
}

void TestReversiView::hintRingedUntilTheNextMove()
{
    const QImage before = view->grab().toImage();
    view->setHint({4, 5});
    const QImage hinted = view->grab().toImage();
    const QPointF c = view->cellCentre(4, 5);
    const qreal r = 0.4 * view->boardRect().width() / 8;
    const QColor ring = hinted.pixelColor((c + QPointF(0.9 * r, 0)).toPoint());
    QVERIFY2(ring.blue() > 200 && ring.red() > 140 && ring.green() < 150, qPrintable(describe(ring)));
    // Nothing else moved.
    const QPointF other = view->cellCentre(2, 3) + QPointF(0.9 * r, 0);
    QCOMPARE(hinted.pixelColor(other.toPoint()), before.pixelColor(other.toPoint()));
    view->setLastMove({2, 3}, true);
    QCOMPARE(view->hint(), (Position{-1, -1}));
}

void TestReversiView::flipEndsOnThePictureAtRest()
{
    ReversiBoard after = startingBoard();
    applyMove(after, 2, 3, 1);

    ReversiWidget still;
    still.resize(520, 520);
    still.setLastMove({2, 3}, true);
    still.setBoard(after);
    QVERIFY(!still.isAnimating());

    Melvara::BoardKit::setAnimationsEnabled(true);
    ReversiWidget moving;
    moving.resize(520, 520);
    moving.grab(); // the first, pending resize
    moving.setLastMove({2, 3}, true);
    moving.setBoard(after);
    QVERIFY(moving.isAnimating());
    // The first frame: the turned disc at (3,3) still shows its old face.
    const QImage midway = moving.grab().toImage();
    QSignalSpy spy(&moving, &ReversiWidget::cellClicked);
    // A click while discs turn ends the turn and plays nothing.
    QTest::mouseClick(&moving, Qt::LeftButton, Qt::NoModifier, moving.cellCentre(2, 2).toPoint());
    QVERIFY(!moving.isAnimating());
    QCOMPARE(spy.count(), 0);
    Melvara::BoardKit::setAnimationsEnabled(false);
    const QImage rest = still.grab().toImage();
    QCOMPARE(compareImages(moving.grab().toImage(), rest).maxChannel, 0);
    QVERIFY(compareImages(midway, rest).maxChannel > 40);

    // Undo (a board that is not the move's) ends it at once.
    Melvara::BoardKit::setAnimationsEnabled(true);
    moving.setBoard(startingBoard());
    moving.setLastMove({2, 3}, true);
    moving.setBoard(after);
    QVERIFY(moving.isAnimating());
    moving.setBoard(startingBoard());
    QVERIFY(!moving.isAnimating());
    Melvara::BoardKit::setAnimationsEnabled(false);
}

void TestReversiView::marksScaleWithTheBoard()
{
    // At twice the preferred board the amber dots (5 px there) are 10 px.
    view->setGeometry(0, 0, 1016, 1016);
    QCOMPARE(view->scale(), 2.0);
    const QImage img = view->grab().toImage();
    const QPointF c = view->cellCentre(2, 3);
    QVERIFY(!near(img.pixelColor((c + QPointF(8, 0)).toPoint()), Felt));
    QVERIFY(near(img.pixelColor((c + QPointF(12, 0)).toPoint()), Felt));
    // The frame is 12 px wide around the board.
    const QRectF b = view->boardRect();
    QVERIFY(!near(img.pixelColor(QPoint(int(b.left() - 10), int(b.center().y()))), QColor(70, 74, 82), 2));
}

QTEST_MAIN(TestReversiView)
#include "tst_reversi_view.moc"
