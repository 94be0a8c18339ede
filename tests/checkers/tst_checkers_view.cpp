/*
 * Drives the checkers board widget with simulated clicks, keys and mouse moves, and reads back its
 * selection, targets, cursor, requested moves and painted pixels. The widget only asks for a move
 * through a signal, so the tests push boards and last moves into it themselves, as a game would.
 * Animation and texts are settings shared by the whole process: they are fixed once before the
 * first test, and a test that turns animation on has to turn it off again. Pictures are checked
 * either against each other or at sample points computed from the square rectangles.
 */
#include <QSignalSpy>
#include <QTest>

#include <QAccessible>

#include "boardkit/boardkit.h"
#include "checkers/checkerswidget.h"
#include "checkersfixtures.h"
#include "imagecompare.h"

using namespace Melvara::Checkers;
using namespace CheckersFixtures;

namespace Melvara::Checkers {
// Reaches the uncached paint, the reference for the cached one.
class CheckersWidgetTestAccess
{
public:
    static void paintDirect(const CheckersWidget &view, QPainter &p) { view.paintDirect(p); }
    // Shows that sprites were really made, without which a comparison of cached and direct
    // painting would prove little.
    static int spriteCount(const CheckersWidget &view) { return view.m_cache.spriteCount(); }
};
} // namespace Melvara::Checkers

namespace {

// Texts with the placeholders of the program's, short enough to compare.
QString testText(const char *key)
{
    // Wrapped so that the comparisons below look at the characters and not at the pointers. A key
    // not listed comes back as its own text, which is why expected strings contain names such as
    // checkers_white_man.
    const QByteArray k(key);
    if (k == "checkers_cursor")
        return QStringLiteral("r%1 c%2: %3");
    if (k == "checkers_move_said")
        return QStringLiteral("%1 %2,%3-%4,%5");
    if (k == "checkers_captures_said")
        return QStringLiteral(" x%1");
    if (k == "checkers_hint")
        return QStringLiteral("hint %1");
    return QString::fromLatin1(key);
}

// Rounded to a whole pixel, which matters little for clicks since the centre is far from the edges
// of the square.
QPoint centreOf(const CheckersWidget &w, int row, int col)
{
    return w.squareRect(row, col).center().toPoint();
}

// The event goes straight to the widget, so most tests can click without showing a window.
void click(CheckersWidget &w, int row, int col, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(&w, button, Qt::NoModifier, centreOf(w, row, col));
}

// Keeps the order of the moves and any repeats, so two chains ending on one square would give that
// square twice.
QList<Square> targetSquares(const CheckersWidget &w)
{
    QList<Square> out;
    for (const Move &m : w.targetMoves())
        out << m.to;
    return out;
}

// Each channel is compared by itself. The small default tolerance absorbs rounding in blending and
// smoothing, yet still tells the board's colours apart.
bool near(QColor actual, QColor expected, int tolerance = 3)
{
    return qAbs(actual.red() - expected.red()) <= tolerance && qAbs(actual.green() - expected.green()) <= tolerance
           && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

QString colourText(QColor c)
{
    return QStringLiteral("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// White to move: (5,0) must take (4,1) and (2,3) in one move; (5,4) could only step.
CheckersBoard captureBoard()
{
    // The chain runs from (5,0) over (4,1) to (3,2), then over (2,3) to (1,4). The man on (5,4)
    // has free squares ahead but may not use them while a capture is due.
    return boardFrom({"........",
                      "........",
                      "...b....",
                      "........",
                      ".b......",
                      "w...w...",
                      "........",
                      "........"});
}

} // namespace

class TestCheckersView : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all the tests. Without the translator the comparisons of spoken texts would
    // not match.
    void initTestCase()
    {
        // Pictures are compared at rest; the animation tests turn it back on.
        Melvara::BoardKit::setAnimationsEnabled(false);
        Melvara::BoardKit::setTranslator(testText);
    }

    void cachedPaintMatchesDirect_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("ratio");
        // A board of 480 px gives squares of exactly 60 px, the simple case. At 523x549 the board
        // is 483 px and a square 60.375 px.
        QTest::newRow("520x520") << QSize(520, 520) << 1.0;
        // Squares off the pixel grid, so sprites need sub-pixel offsets.
        QTest::newRow("523x549") << QSize(523, 549) << 1.0;
        QTest::newRow("523x549 at 2x") << QSize(523, 549) << 2.0;
    }

    // The cached painting must look like the direct one, both when the caches are being filled and
    // when they are reused.
    void cachedPaintMatchesDirect()
    {
        QFETCH(QSize, size);
        QFETCH(qreal, ratio);
        CheckersWidget busy;
        busy.resize(size);
        // Men and kings of both colours, a last move and a selected man
        // with its capture target.
        busy.setBoard(boardFrom({".b.b.B.b", "b.b.....", "...b.b..", "........", ".b...W..",
                                 "w...w...", ".w.w.w.w", "w.W.w..."}));
        busy.setCurrentPlayer(1);
        busy.setInteractive(true);
        busy.setLastMove(step(6, 7, 5, 6));
        // A press without a release is enough to select, and it is sent at the exact centre,
        // unrounded, because squares here can have fractional sizes.
        QMouseEvent press(QEvent::MouseButtonPress, busy.squareRect(5, 0).center(), QPointF(),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&busy, &press);
        QVERIFY(busy.hasSelection());
        QVERIFY(!busy.targetMoves().isEmpty());

        const QImage reference = renderView(busy, ratio, [&](QPainter &p) {
            CheckersWidgetTestAccess::paintDirect(busy, p);
        });
        const QImage cached = renderView(busy, ratio);
        QVERIFY(CheckersWidgetTestAccess::spriteCount(busy) > 0);
        // Twice: the second paint comes wholly from the caches.
        const QImage again = renderView(busy, ratio);
        for (const QImage &image : {cached, again}) {
            const ImageDifference d = compareImages(reference, image);
            // The sizes come first, since pixel figures mean nothing for pictures of different
            // size.
            QVERIFY(d.sizesMatch);
            // Slight smoothing differences are allowed: no channel may be off by more than 3, and
            // at most one pixel in a thousand by more than 1, about 270 in a picture of 520x520.
            QVERIFY2(d.maxChannel <= 3 && d.pixelsOver1 <= d.pixels / 1000, qPrintable(d.describe()));
        }
        // And the comparison sees a real change: the last move gone.
        busy.clearLastMove();
        QVERIFY(compareImages(reference, renderView(busy, ratio)).maxChannel > 40);
    }

    void construction()
    {
        CheckersWidget w;
        QCOMPARE(w.sizeHint(), QSize(520, 520));
        QCOMPARE(w.minimumSizeHint(), QSize(360, 360));
        QCOMPARE(w.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(w.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        QVERIFY(w.hasMouseTracking());
        QCOMPARE(w.board(), CheckersBoard::initial());
        QCOMPARE(w.currentPlayer(), 1);
        QVERIFY(w.isInteractive());
        QVERIFY(!w.hasSelection());
        QVERIFY(!w.lastMove().has_value());
        // The row and column -1 stand for no square. The extra parentheses are needed because the
        // preprocessor would otherwise split the macro's arguments at the comma inside the braces.
        QCOMPARE(w.hoverSquare(), (Square{-1, -1}));
        QCOMPARE(QString(w.metaObject()->className()), QStringLiteral("Melvara::Checkers::CheckersWidget"));
    }

    void geometry()
    {
        CheckersWidget w;
        w.resize(500, 300);
        // The board is the shorter side less 20 px at each end, 300 - 40 = 260, and is centred:
        // (500 - 260) / 2 = 120 from the left. An eighth of it is 32.5.
        QCOMPARE(w.boardRect(), QRectF(120, 20, 260, 260));
        QCOMPARE(w.squareRect(0, 0), QRectF(120, 20, 32.5, 32.5));
        QCOMPARE(w.squareRect(7, 7), QRectF(120 + 7 * 32.5, 20 + 7 * 32.5, 32.5, 32.5));
        QCOMPARE(w.squareAt(QPointF(120, 20)), (Square{0, 0}));
        // A shared edge belongs to the first square in row-major order.
        QCOMPARE(w.squareAt(QPointF(152.5, 52.5)), (Square{0, 0}));
        // Half a pixel past the corner at (152.5, 52.5) shared by four squares, so the next square
        // on the diagonal answers.
        QCOMPARE(w.squareAt(QPointF(153, 53)), (Square{1, 1}));
        // The outer right and bottom edges still belong to the board; the two points after this
        // one lie just beyond an edge.
        QCOMPARE(w.squareAt(QPointF(380, 280)), (Square{7, 7}));
        QCOMPARE(w.squareAt(QPointF(119.9, 100)), (Square{-1, -1}));
        QCOMPARE(w.squareAt(QPointF(200, 280.5)), (Square{-1, -1}));

        // Too small: the board keeps 240 px and overflows the widget.
        w.resize(200, 260);
        // The width would leave 200 - 40 = 160, below the minimum, so 240 is used. Centring then
        // gives (200 - 240) / 2 = -20 and (260 - 240) / 2 = 10.
        QCOMPARE(w.boardRect(), QRectF(-20, 10, 240, 240));
        w.resize(600, 600);
        // Growing again shows that the minimum does not stick.
        QCOMPARE(w.boardRect(), QRectF(20, 20, 560, 560));
    }

    void selectionAndTargetsAtTheStart()
    {
        CheckersWidget w;
        w.resize(520, 520);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        click(w, 5, 2);
        QVERIFY(w.hasSelection());
        QCOMPARE(w.selectedSquare(), (Square{5, 2}));
        QCOMPARE(targetSquares(w), (QList<Square>{{4, 1}, {4, 3}}));

        // Clicking another piece of one's own moves the selection directly. This man stands at the
        // edge, so it has one target where the former had two.
        click(w, 5, 0);
        QCOMPARE(w.selectedSquare(), (Square{5, 0}));
        QCOMPARE(targetSquares(w), (QList<Square>{{4, 1}}));

        // A blocked man is selected, with nothing to show.
        click(w, 6, 1);
        QVERIFY(w.hasSelection());
        QCOMPARE(w.selectedSquare(), (Square{6, 1}));
        QVERIFY(w.targetMoves().isEmpty());
    }

    void clicksThatDropTheSelection_data()
    {
        QTest::addColumn<QPoint>("offset"); // from the centre of square (0,0), in squares
        QTest::addColumn<bool>("offBoard");
        // The point holds the column first and the row second, so this is row 3, column 2: dark,
        // empty and out of reach of the man on (5,2).
        QTest::newRow("empty dark square") << QPoint(2, 3) << false;
        QTest::newRow("light square") << QPoint(4, 4) << false;
        QTest::newRow("enemy piece") << QPoint(1, 2) << false;
        // The offset is not used in this case.
        QTest::newRow("outside the board") << QPoint(0, 0) << true;
    }
    void clicksThatDropTheSelection()
    {
        QFETCH(QPoint, offset);
        QFETCH(bool, offBoard);
        CheckersWidget w;
        w.resize(520, 520);
        QSignalSpy spy(&w, &CheckersWidget::moveRequested);
        click(w, 5, 2);
        QVERIFY(w.hasSelection());
        // The point (5, 5) lies in the margin of 20 px around the board.
        if (offBoard)
            QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        else
            click(w, offset.y(), offset.x());
        QVERIFY(!w.hasSelection());
        QVERIFY(w.targetMoves().isEmpty());
        // Dropping a selection must not be taken for a move.
        QCOMPARE(spy.count(), 0);
    }

    void clickOnATargetRequestsTheMove()
    {
        CheckersWidget w;
        w.resize(520, 520);
        QSignalSpy spy(&w, &CheckersWidget::moveRequested);
        click(w, 5, 2);
        click(w, 4, 3);
        QCOMPARE(spy.count(), 1);
        // The signal carries the whole move, so the receiver need not work out the captured pieces
        // from two squares.
        const Move m = spy.at(0).at(0).value<Move>();
        QCOMPARE(moveText(m), QStringLiteral("(5,2)-(4,3)"));
        QVERIFY(!w.hasSelection());
        QVERIFY(w.targetMoves().isEmpty());
        // The view decides nothing: its own board is unchanged until it is pushed.
        QCOMPARE(w.board(), CheckersBoard::initial());
    }

    void onlyCapturingPiecesShowDots()
    {
        CheckersWidget w;
        w.resize(520, 520);
        w.setBoard(captureBoard());
        // The man can be selected although it may not move, so the player gets an answer to the
        // click, but it offers no target.
        click(w, 5, 4);
        QVERIFY(w.hasSelection());
        QVERIFY(w.targetMoves().isEmpty());
        click(w, 5, 0);
        // The dot of the double jump is on its last landing square only.
        QCOMPARE(targetSquares(w), (QList<Square>{{1, 4}}));
    }

    void multiJumpPlayedByOneClick()
    {
        CheckersWidget w;
        w.resize(520, 520);
        w.setBoard(captureBoard());
        QSignalSpy spy(&w, &CheckersWidget::moveRequested);
        click(w, 5, 0);
        // The intermediate landing square is no target.
        click(w, 3, 2);
        QCOMPARE(spy.count(), 0);
        QVERIFY(!w.hasSelection());
        // The click on the square in between dropped the selection, so the man has to be picked
        // again before the target counts.
        click(w, 5, 0);
        click(w, 1, 4);
        QCOMPARE(spy.count(), 1);
        const Move m = spy.at(0).at(0).value<Move>();
        QCOMPARE(m.from, (Square{5, 0}));
        QCOMPARE(m.to, (Square{1, 4}));
        // The jumped pieces are listed in the order of the jumps, nearest first.
        QCOMPARE(m.captured, (QList<Square>{{4, 1}, {2, 3}}));
    }

    void twoChainsToOneSquareGiveTheFirst()
    {
        // The ring: both chains end on the start square; a click there plays the first.
        CheckersWidget w;
        w.resize(520, 520);
        const CheckersBoard ring = boardFrom({"........",
                                              "........",
                                              ".b.b....",
                                              "........",
                                              ".b.b....",
                                              "..w.....",
                                              "........",
                                              "........"});
        w.setBoard(ring);
        QSignalSpy spy(&w, &CheckersWidget::moveRequested);
        click(w, 5, 2);
        // One way round is (3,0), (1,2), (3,4) and back to (5,2), the other the reverse. They are
        // two moves with the same target.
        QCOMPARE(w.targetMoves().size(), 2);
        // The square holds the selected man and is a target as well; the target has to win, or the
        // ring could never be played.
        click(w, 5, 2);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<Move>(), legalMoves(ring, 1).first());
    }

    void ignoredInput()
    {
        CheckersWidget w;
        w.resize(520, 520);
        QSignalSpy spy(&w, &CheckersWidget::moveRequested);

        // Another button does nothing, not even dropping the selection.
        click(w, 5, 2);
        click(w, 4, 3, Qt::RightButton);
        click(w, 6, 3, Qt::MiddleButton);
        QCOMPARE(w.selectedSquare(), (Square{5, 2}));
        QCOMPARE(spy.count(), 0);

        // Locking the view keeps the selection but makes clicks dead, both on a target and on
        // another own piece.
        w.setInteractive(false);
        click(w, 4, 3);
        click(w, 5, 4);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(w.selectedSquare(), (Square{5, 2}));

        // Only the pieces of the player to move can be picked.
        w.setInteractive(true);
        w.setCurrentPlayer(2);
        // A white man while Black is to move counts as an enemy piece, so nothing stays selected.
        click(w, 5, 4);
        QVERIFY(!w.hasSelection());
        click(w, 2, 1);
        // Black men step down the board, towards higher rows.
        QCOMPARE(targetSquares(w), (QList<Square>{{3, 0}, {3, 2}}));
    }

    void pushingABoardDropsTheSelection()
    {
        CheckersWidget w;
        w.resize(520, 520);
        click(w, 5, 2);
        QVERIFY(w.hasSelection());
        // The same position again (a language or theme switch) keeps it.
        w.setBoard(CheckersBoard::initial());
        QVERIFY(w.hasSelection());
        CheckersBoard other = CheckersBoard::initial();
        // Any legal move will do here; the position just has to differ from the one shown.
        applyMove(other, legalMoves(other, 1).first());
        w.setBoard(other);
        QVERIFY(!w.hasSelection());
        QVERIFY(w.targetMoves().isEmpty());
    }

    void hoverDrivesTheCursor()
    {
        CheckersWidget w;
        w.resize(520, 520);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseMove(&w, centreOf(w, 5, 2));
        // Mouse moves may arrive only when the event loop runs, so the square is waited for before
        // the cursor is read.
        QTRY_COMPARE(w.hoverSquare(), (Square{5, 2}));
        // The hand marks a piece that can be picked.
        QCOMPARE(w.cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseMove(&w, centreOf(w, 4, 3));
        QTRY_COMPARE(w.hoverSquare(), (Square{4, 3}));
        // An empty square gets the plain arrow as long as nothing is selected; with the man on
        // (5,2) picked, a target gets the hand.
        QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
        // A target square of the selected piece points too.
        click(w, 5, 2);
        QTest::mouseMove(&w, centreOf(w, 4, 1));
        QTRY_COMPARE(w.hoverSquare(), (Square{4, 1}));
        QCOMPARE(w.cursor().shape(), Qt::PointingHandCursor);
        // Enemy pieces do not, nor anything while the view is locked.
        QTest::mouseMove(&w, centreOf(w, 2, 1));
        QTRY_COMPARE(w.hoverSquare(), (Square{2, 1}));
        QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
        w.setInteractive(false);
        QTest::mouseMove(&w, centreOf(w, 5, 4));
        QTRY_COMPARE(w.hoverSquare(), (Square{5, 4}));
        QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);

        w.setInteractive(true);
        QTest::mouseMove(&w, centreOf(w, 6, 5));
        // The man on (6,5) is blocked at the start, but it can be picked, and that is enough for
        // the hand.
        QTRY_COMPARE(w.cursor().shape(), Qt::PointingHandCursor);
        // The event is sent by hand, so the test does not depend on where the real pointer is.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&w, &leave);
        QCOMPARE(w.hoverSquare(), (Square{-1, -1}));
        QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
    }

    void marksScaleWithTheBoard()
    {
        // Squares of 95 px, 1.58 times those of the preferred size: the
        // target dots (10 px there) and the frame grow alike.
        CheckersWidget w;
        w.resize(800, 800);
        const qreal k = w.scale();
        // The board is 800 - 40 = 760 px wide, against 480 px at the preferred size. The margin
        // does not scale, so the ratio is taken from the board and not from the widget.
        QVERIFY(qAbs(k - 760.0 / 480.0) < 1e-9);
        click(w, 5, 2);
        const QImage img = w.grab().toImage();
        auto at = [&](QPointF p) { return img.pixelColor(p.toPoint()); };
        const QColor dark(72, 54, 42);
        for (Square t : {Square{4, 1}, Square{4, 3}}) {
            const QPointF c = w.squareRect(t.row, t.col).center();
            // With k near 1.58 these points lie 13 to 14 px from the centre, inside a dot of about
            // 16 px. A dot still drawn at 10 px would leave them dark and fail.
            for (QPointF inside : {QPointF(9 * k, 0), QPointF(0, -9 * k), QPointF(-6 * k, 6 * k)}) {
                const QColor g = at(c + inside);
                QVERIFY2(g.green() > 150 && g.red() < 80, qPrintable(colourText(g)));
            }
            // From 19 px on the square must be plain again, so a dot that grew too much fails as
            // well. The furthest point, about 32 px out, is still within the square's half width
            // of 47.5.
            for (QPointF outside : {QPointF(12 * k, 0), QPointF(0, 12 * k), QPointF(-20 * k, 0)})
                QVERIFY2(near(at(c + outside), dark), qPrintable(colourText(at(c + outside))));
        }
        const QRectF b = w.boardRect();
        // The frame is sampled about 8 px outside the board, on the left, the top and the right.
        for (QPointF edge : {QPointF(b.left() - 5 * k, b.center().y()), QPointF(b.center().x(), b.top() - 5 * k),
                             QPointF(b.right() + 5 * k, b.center().y())})
            QVERIFY2(near(at(edge), QColor(56, 44, 38)), qPrintable(colourText(at(edge))));
    }

    void keyboardSelectsAndPlaysACapture()
    {
        // Arrows walk the board as drawn, Enter picks and plays, Escape drops.
        CheckersWidget w;
        w.resize(520, 520);
        w.setBoard(captureBoard());
        w.resetCursor();
        QCOMPARE(w.cursorSquare(), (Square{5, 0})); // the piece that can move
        QSignalSpy spy(&w, &CheckersWidget::moveRequested);
        // Each press moves one column, light squares included, so four of them lead from column 0
        // to column 4.
        QTest::keyClick(&w, Qt::Key_Right);
        QTest::keyClick(&w, Qt::Key_Right);
        QTest::keyClick(&w, Qt::Key_Right);
        QTest::keyClick(&w, Qt::Key_Right);
        QCOMPARE(w.cursorSquare(), (Square{5, 4}));
        QTest::keyClick(&w, Qt::Key_Return);
        QCOMPARE(w.selectedSquare(), (Square{5, 4}));
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.hasSelection());
        // Home goes to the first column of the same row.
        QTest::keyClick(&w, Qt::Key_Home);
        QCOMPARE(w.cursorSquare(), (Square{5, 0}));
        QTest::keyClick(&w, Qt::Key_Space);
        QCOMPARE(targetSquares(w), (QList<Square>{{1, 4}}));
        // Four up and four right lead from (5,0) to (1,4). The selection has to survive the walk,
        // or the key below would find no target.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(&w, Qt::Key_Up);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(&w, Qt::Key_Right);
        QCOMPARE(w.cursorSquare(), (Square{1, 4}));
        // The keypad key is tried here, after Return and Space above, as all three pick and play.
        QTest::keyClick(&w, Qt::Key_Enter);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<Move>().captured, (QList<Square>{{4, 1}, {2, 3}}));
        // The cursor stops at the edges.
        for (int i = 0; i < 9; ++i)
            QTest::keyClick(&w, Qt::Key_Up);
        QTest::keyClick(&w, Qt::Key_End);
        // Nine presses up from row 1 end on row 0, and End goes to the last column.
        QCOMPARE(w.cursorSquare(), (Square{0, 7}));
    }

    void keysDoNothingWhenLocked()
    {
        CheckersWidget w;
        w.resize(520, 520);
        // On the starting board the cursor lands on (5,0), an own man, so the key below would
        // select it if the view were not locked.
        w.resetCursor();
        w.setInteractive(false);
        QSignalSpy spy(&w, &CheckersWidget::moveRequested);
        QTest::keyClick(&w, Qt::Key_Return);
        QVERIFY(!w.hasSelection());
        // The cursor still reads the board.
        QTest::keyClick(&w, Qt::Key_Up);
        QCOMPARE(w.cursorSquare(), (Square{4, 0}));
        QTest::keyClick(&w, Qt::Key_Return);
        QCOMPARE(spy.count(), 0);
    }

    void arrowsAreNotMirroredRightToLeft()
    {
        QWidget parent;
        parent.setLayoutDirection(Qt::RightToLeft);
        // The parent owns the view and deletes it at the end of the test.
        auto *w = new CheckersWidget(&parent);
        w->resize(520, 520);
        // A child normally takes its parent's direction, so the view has to hold its own.
        // Otherwise Right could lead towards column 0.
        QCOMPARE(w->layoutDirection(), Qt::LeftToRight);
        w->resetCursor();
        QTest::keyClick(w, Qt::Key_Right);
        QCOMPARE(w->cursorSquare(), (Square{5, 1}));
    }

    void cursorTextInWords()
    {
        CheckersWidget w;
        w.resize(520, 520);
        CheckersBoard b = captureBoard();
        b.set(7, 6, Piece{1, 1});
        w.setBoard(b);
        w.resetCursor();
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&w);
        QVERIFY(face);
        // A screen reader gets the very text the view builds for its cursor.
        QCOMPARE(face->text(QAccessible::Value), w.cursorText());
        // The texts count rows and columns from one, so (5,0) is read as r6 c1.
        QCOMPARE(w.cursorText(), QStringLiteral("r6 c1: checkers_white_man"));
        QTest::keyClick(&w, Qt::Key_Space);
        // Suffixes are put on without a separator, so a real translation has to bring its own
        // space or comma.
        QCOMPARE(w.cursorText(), QStringLiteral("r6 c1: checkers_white_mancheckers_selected_suffix"));
        QTest::keyClick(&w, Qt::Key_Up);
        QTest::keyClick(&w, Qt::Key_Up);
        QTest::keyClick(&w, Qt::Key_Up);
        QTest::keyClick(&w, Qt::Key_Up);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(&w, Qt::Key_Right);
        QCOMPARE(w.cursorText(), QStringLiteral("r2 c5: checkers_emptycheckers_target_suffix"));
        // Six presses down lead from row 1 to row 7; End and one press left then reach the king on
        // (7,6).
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(&w, Qt::Key_Down);
        QTest::keyClick(&w, Qt::Key_End);
        QTest::keyClick(&w, Qt::Key_Left);
        QCOMPARE(w.cursorText(), QStringLiteral("r8 c7: checkers_white_king"));
        // Squares are counted from one here too: (5,0) to (1,4) becomes 6,1-2,5, and the two
        // jumped pieces are added by the separate captures text.
        QCOMPARE(w.moveText(legalMoves(captureBoard(), 1).first(), 1), QStringLiteral("white 6,1-2,5 x2"));
    }

    void forcedCapturesAreMarked()
    {
        CheckersWidget w;
        w.resize(520, 520);
        w.setBoard(captureBoard());
        // A piece that could move: no mark. One that cannot while a capture
        // is due: the capturing piece is marked, in red, on the picture.
        click(w, 5, 0);
        // The capturing piece itself is selected, so there is nothing to point out.
        QVERIFY(w.mustCapture().isEmpty());
        click(w, 5, 4);
        QCOMPARE(w.mustCapture(), (QList<Square>{{5, 0}}));
        const QRectF cell = w.squareRect(5, 0);
        const QImage img = w.grab().toImage();
        bool red = false;
        // The mark is a thin line, so seven neighbouring pixels are tried. In a square of 60 px
        // they lie 24 to 30 px right of the centre, and one red pixel is enough.
        for (int dx = -3; dx <= 3 && !red; ++dx) {
            const QColor c = img.pixelColor((cell.center() + QPointF(0.45 * cell.width() + dx, 0)).toPoint());
            red = c.red() > 180 && c.green() < 110 && c.blue() < 100;
        }
        QVERIFY(red);
        // Without a capture due, a blocked piece marks nothing.
        w.setBoard(CheckersBoard::initial());
        QVERIFY(w.mustCapture().isEmpty());
        click(w, 6, 1);
        // Together with the empty list this shows that a blocked man is merely selected when no
        // capture explains why it cannot move.
        QVERIFY(w.hasSelection());
        QVERIFY(w.mustCapture().isEmpty());
    }

    void hintMarksThePathUntilTheNextMove()
    {
        CheckersWidget w;
        w.resize(520, 520);
        w.setBoard(captureBoard());
        // Taken before the hint is set, so the tint can be measured as a change and not as a fixed
        // colour.
        const QImage before = w.grab().toImage();
        const Move jump = legalMoves(captureBoard(), 1).first();
        w.setHint(jump);
        const QImage hinted = w.grab().toImage();
        // The landing square in between is tinted blue; the empty target ringed.
        auto bluer = [&](QPointF p) {
            const QColor a = before.pixelColor(p.toPoint());
            const QColor b = hinted.pixelColor(p.toPoint());
            // Only a clear rise in blue counts, more than 25, so smoothing noise is not taken for
            // a tint.
            return b.blue() - a.blue() > 25;
        };
        // (Bottom left corners: the top left ones carry the squares' numbers.)
        QVERIFY(bluer(w.squareRect(3, 2).bottomLeft() + QPointF(4, -4)));
        // In a square of 60 px this is 18 px right of the centre, on the ring and not in the
        // middle.
        QVERIFY(bluer(w.squareRect(1, 4).center() + QPointF(0.3 * w.squareRect(1, 4).width(), 0)));
        // A square off the path must keep its colour, which shows that the hint does not tint the
        // whole board.
        QVERIFY(!bluer(w.squareRect(5, 4).bottomLeft() + QPointF(4, -4)));
        w.setLastMove(jump);
        // A hint belongs to one position, so a new last move drops it without a call to clear it.
        QVERIFY(!w.hint().has_value());
    }

    void animatedMoveEndsOnThePictureAtRest()
    {
        // The slide is a picture on the way; once over, or cut short, the
        // view shows exactly what it shows without animation.
        CheckersWidget still;
        still.resize(520, 520);
        still.setBoard(captureBoard());
        const Move jump = legalMoves(captureBoard(), 1).first();
        CheckersBoard after = captureBoard();
        applyMove(after, jump);
        // The last move is set before the board in this test, so the view knows the move when the
        // new position arrives.
        still.setLastMove(jump);
        still.setBoard(after);
        QVERIFY(!still.isAnimating());

        Melvara::BoardKit::setAnimationsEnabled(true);
        CheckersWidget moving;
        moving.resize(520, 520);
        moving.setBoard(captureBoard());
        // The same calls as for the still view, but with animation on. The slide starts when the
        // board that results from the move is pushed.
        moving.setLastMove(jump);
        moving.setBoard(after);
        QVERIFY(moving.isAnimating());
        const QImage midway = moving.grab().toImage();
        // Refuses a click while the move is not yet drawn, and ends instead.
        QSignalSpy spy(&moving, &CheckersWidget::moveRequested);
        // White's man has landed on (1,4) in the new board and White is still to move, so an
        // accepted click would select it. The click only ends the slide.
        click(moving, 1, 4);
        QVERIFY(!moving.isAnimating());
        QVERIFY(!moving.hasSelection());
        Melvara::BoardKit::setAnimationsEnabled(false);
        const QImage end = moving.grab().toImage();
        const QImage rest = still.grab().toImage();
        // Both views now hold the same board and last move, so not one channel may differ.
        QCOMPARE(compareImages(end, rest).maxChannel, 0);
        // Guards the test itself: if the slide had never been drawn, the picture in between would
        // equal the one at rest.
        QVERIFY(compareImages(midway, rest).maxChannel > 40);
        // A board that is not the move's (undo) ends it too.
        Melvara::BoardKit::setAnimationsEnabled(true);
        moving.setBoard(captureBoard());
        moving.setLastMove(jump);
        moving.setBoard(after);
        QVERIFY(moving.isAnimating());
        moving.setBoard(captureBoard());
        QVERIFY(!moving.isAnimating());
        // The setting is shared by the process, and the tests that follow compare pictures at
        // rest.
        Melvara::BoardKit::setAnimationsEnabled(false);
    }

    void paintedColours()
    {
        CheckersWidget w;
        w.resize(520, 520);
        CheckersBoard b = captureBoard();
        b.set(7, 6, Piece{1, 1});
        b.set(0, 1, Piece{2, 1});
        w.setBoard(b);
        // Both squares are empty on this board, so no piece covers the tint. The view paints the
        // last move it is given without checking it against the board.
        w.setLastMove(step(5, 2, 4, 3));
        click(w, 5, 0);
        const QImage img = w.grab().toImage();

        auto at = [&](QPointF p) { return img.pixelColor(p.toPoint()); };
        // The bottom left corner: clear of the piece and of the square's number.
        auto corner = [&](int r, int c) { return w.squareRect(r, c).bottomLeft() + QPointF(3, -3); };

        const QColor light(228, 214, 192), dark(72, 54, 42);
        // Squares without tint or marks come first, (0,0) light and (3,0) dark, as the base for
        // the tints below.
        QVERIFY2(near(at(corner(0, 0)), light), qPrintable(colourText(at(corner(0, 0)))));
        QVERIFY2(near(at(corner(3, 0)), dark), qPrintable(colourText(at(corner(3, 0)))));
        // Amber over both squares of the last move, light or dark.
        const QColor tintedDark(121, 90, 48);
        QVERIFY2(near(at(corner(5, 2)), tintedDark), qPrintable(colourText(at(corner(5, 2)))));
        QVERIFY2(near(at(corner(4, 3)), tintedDark), qPrintable(colourText(at(corner(4, 3)))));
        // The green dot on the final landing square of the double jump.
        const QPointF target = w.squareRect(1, 4).center();
        const QColor green = at(target);
        QVERIFY2(green.green() > 150 && green.red() < 120, qPrintable(colourText(green)));
        // The square jumped through on the way must not carry a dot. The wide tolerance of 40
        // makes even a roughly similar green fail.
        QVERIFY(!near(at(w.squareRect(3, 2).center()), green, 40));
        // The selected man is ringed in orange; another man in its rim colour.
        const QRectF sel = w.squareRect(5, 0);
        // The radius of a piece: 0.38 of 60 px is 22.8 px. The samples below are placed as
        // fractions of it.
        const qreal p = sel.width() * 0.38;
        const QColor ring = at(QPointF(sel.center().x(), sel.center().y() - p));
        QVERIFY2(ring.red() > 200 && ring.green() > 130 && ring.blue() < 110, qPrintable(colourText(ring)));
        const QRectF other = w.squareRect(5, 4);
        // The same point on a man that is not selected, straight above the centre on the rim. The
        // blue part tells it from the orange ring.
        const QColor rim = at(QPointF(other.center().x(), other.center().y() - 0.38 * other.width()));
        QVERIFY2(rim.blue() > 80, qPrintable(colourText(rim)));
        // Ivory and ebony bodies between the grooves.
        const QColor ivory = at(other.center() + QPointF(-0.58 * p, 0));
        QVERIFY2(ivory.red() > 200 && ivory.green() > 190, qPrintable(colourText(ivory)));
        const QRectF ebonySq = w.squareRect(4, 1);
        const QColor ebony = at(ebonySq.center() + QPointF(-0.58 * p, 0));
        QVERIFY2(ebony.red() < 80 && ebony.green() < 80, qPrintable(colourText(ebony)));
        // Kings, of both colours, wear a golden crown; men do not.
        for (Square k : {Square{7, 6}, Square{0, 1}}) {
            // A little below the centre, about 4.6 px, where the crown is filled.
            const QPointF c = w.squareRect(k.row, k.col).center() + QPointF(0, 0.2 * p);
            const QColor gold = at(c);
            QVERIFY2(gold.red() > 200 && gold.green() > 140 && gold.blue() < 90, qPrintable(colourText(gold)));
        }
        // The same point on a plain man, so that gold painted on every piece would not pass.
        const QColor plain = at(other.center() + QPointF(0, 0.2 * p));
        QVERIFY2(!(plain.red() > 200 && plain.blue() < 90), qPrintable(colourText(plain)));

        // Clearing the last move removes the tint.
        w.clearLastMove();
        const QImage cleared = w.grab().toImage();
        // The corner of (5,2) is back to the plain dark colour it has without the amber.
        QVERIFY(near(cleared.pixelColor(corner(5, 2).toPoint()), dark));
    }
};

// Widgets need a full GUI application, which this macro creates before it runs the tests.
QTEST_MAIN(TestCheckersView)
#include "tst_checkers_view.moc"
