/*
 * Draws the morris board and turns mouse and keyboard input into requests to place, move or
 * capture. The owner pushes the position, phase and last move in through the setters; input never
 * changes the board here, it only moves the selection and cursor or emits a signal. Mouse presses
 * and the action keys both end in actAt(), while markedPoints() supplies the choices that are
 * highlighted and spoken. setCapturedPoint() must follow setLastMove(), which wipes the capture
 * mark, and setHint() must follow a setBoard() that changes the position. Painting goes through a
 * cached or a direct route that have to look the same, with marks and the travelling piece drawn
 * last.
 */
#include "morris/morriswidget.h"

#include <algorithm>
#include <cmath>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "boardkit/moveanimation.h"
#include "morris/morrisnotation.h"

namespace Melvara::Morris {

namespace {

// Half-size of each square as a share of radius(), outermost first. A point's number divided by 8
// picks the square.
constexpr double SquareScale[3] = {1.0, 0.66, 0.33};
// In a 540 pixel view the closest points are about 79 apart, so these circles stay clear of each
// other there.
constexpr double CatchRadius = 24.0;
constexpr double PieceRadius = 18.0;
// The panel reaches this far past the outer square, its rim to the view's
// edge; the coordinates stand in the band beyond the pieces' reach (18 and
// half the widest rim), over the rim too, which they read on as well. The
// band's middle is where a g's tail just misses the piece on g7.
constexpr double PanelMargin = 28.0;
constexpr double LabelBand = 10.0;
constexpr double LabelMiddle = 25.7;
const QColor LineColour(165, 160, 180);
// The keyboard cursor's ring: just clear of a piece, inside the panel.
constexpr double CursorRadius = 20.5;
// Up to this side length pieces and pens keep their base size; beyond it scale() enlarges them
// with the view.
constexpr double PreferredSide = 540.0;
constexpr int SlideMs = 220;
constexpr int AppearMs = 180;

// Unit offsets of the eight points of a square, clockwise from its top-left corner.
constexpr int OffsetX[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
constexpr int OffsetY[8] = {-1, -1, -1, 0, 1, 1, 1, 0};

const QColor RemoveMark(230, 60, 60);
const QColor DestinationMark(80, 210, 120);
const QColor PlaceMark(229, 169, 60);
const QColor LastMoveColour(229, 169, 60);
const QColor CaptureColour(240, 60, 60);
using BoardKit::HintColour;

bool contains(const std::vector<int> &list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

// The animation is a child of the widget, so Qt deletes it along with the board.
MorrisWidget::MorrisWidget(QWidget *parent)
    : QWidget(parent)
    , m_animation(new BoardKit::MoveAnimation(this))
{
    // Without tracking Qt reports moves only while a button is held, and hovering would not light
    // up a point.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The board reads the same in every language; arrows follow it as drawn.
    setLayoutDirection(Qt::LeftToRight);
    BoardKit::installAccessibleFactory();
}

void MorrisWidget::setBoard(const MorrisBoard &b)
{
    // This works with setLastMove() called first: the old board is still empty at the new target,
    // so movingPoint() gives -1 and the animation just started survives the change of board.
    if (b != board) {
        // The travelling piece already stood on the board shown: this is a
        // later position (undo, new game, next action), so show it as it is.
        if (movingPoint() >= 0)
            m_animation->finish();
        m_hasHint = false;
        // A new position drops what was chosen in the old one; a refresh of
        // the same one (a language or theme switch) keeps it.
        selectedPoint = -1;
    }
    board = b;
    update();
}

void MorrisWidget::setCurrentPlayer(int player)
{
    if (player != currentPlayer)
        selectedPoint = -1;
    currentPlayer = player;
    update();
}

void MorrisWidget::setPhase(MorrisPhase p)
{
    if (p != phase)
        selectedPoint = -1;
    phase = p;
    update();
}

void MorrisWidget::setMustRemove(bool remove)
{
    if (remove != mustRemove)
        selectedPoint = -1;
    mustRemove = remove;
    update();
}

void MorrisWidget::setInteractive(bool on)
{
    interactive = on;
    update();
}

void MorrisWidget::setLastMove(int from, int to, bool valid)
{
    // Worked out before lastMove is overwritten. Passing the same move again, as a refresh does,
    // must not replay its animation.
    const bool isNew = valid && (!hasLastMove || lastMove != MorrisMove{from, to});
    m_animation->finish();
    lastMove = {from, to};
    hasLastMove = valid;
    // A capture's mark lasts until the next placement or move.
    m_captured = -1;
    m_mill = NoMill;
    // Without a valid starting point the piece came from the hand, so it appears in place instead
    // of sliding.
    if (isNew && isPoint(to))
        m_animation->start(isPoint(from) ? SlideMs : AppearMs);
    update();
}

// The mill is optional and kept whole or not at all: one invalid point, or no valid capture, drops
// it. paintMarks() relies on this when it tests only the first point.
void MorrisWidget::setCapturedPoint(int point, const Mill &mill)
{
    m_captured = isPoint(point) ? point : -1;
    const bool whole = std::all_of(mill.begin(), mill.end(), [](int p) { return isPoint(p); });
    m_mill = m_captured >= 0 && whole ? mill : NoMill;
    update();
}

void MorrisWidget::setHint(HintKind kind, int from, int to)
{
    m_hintKind = kind;
    m_hint = {from, to};
    // Only the target decides whether there is a hint; from may be invalid, as for a placement or
    // a capture.
    m_hasHint = isPoint(to);
    update();
}

void MorrisWidget::clearHint()
{
    m_hasHint = false;
    update();
}

// An invalid point is ignored, so the cursor stays on the board.
void MorrisWidget::setCursorPoint(int point)
{
    if (isPoint(point)) {
        m_cursor = point;
        update();
    }
}

bool MorrisWidget::isAnimating() const
{
    return m_animation->isRunning();
}

void MorrisWidget::finishAnimation()
{
    m_animation->finish();
}

// The point whose piece is still travelling, or -1. The board must already show a piece there;
// until then nothing is held back from the normal drawing.
int MorrisWidget::movingPoint() const
{
    return m_animation->isRunning() && hasLastMove && isPoint(lastMove.second)
               && board[static_cast<std::size_t>(lastMove.second)] != 0
        ? lastMove.second
        : -1;
}

QSize MorrisWidget::sizeHint() const
{
    return {540, 540};
}

QSize MorrisWidget::minimumSizeHint() const
{
    return {350, 350};
}

// Never below 1, so a view smaller than 540 shrinks the grid but not the pieces. A side of 1080
// gives 2.
double MorrisWidget::scale() const
{
    return std::max(1.0, std::min(width(), height()) / PreferredSide);
}

// The 60 is twice the panel margin of 28 plus half its 4 wide rim, so the panel just fills the
// shorter side. A 540 view gives 240, a 350 view 145.
double MorrisWidget::radius() const
{
    return (std::min(width(), height()) - 60 * scale()) * 0.5;
}

QPointF MorrisWidget::pointPos(int point) const
{
    if (!isPoint(point))
        return {};
    // Point 10 is the top right corner of the middle square: in a 540 by 540 view d is 158.4 and
    // the point lies at (428.4, 111.6).
    const double d = radius() * SquareScale[point / 8];
    const int n = point % 8;
    return {width() / 2.0 + OffsetX[n] * d, height() / 2.0 + OffsetY[n] * d};
}

// Gives -1 when no point is near enough. Should two catch circles overlap, the lower number wins.
int MorrisWidget::pointAt(const QPointF &pos) const
{
    for (int p = 0; p < PointCount; ++p) {
        const QPointF delta = pos - pointPos(p);
        if (std::hypot(delta.x(), delta.y()) <= CatchRadius * scale())
            return p;
    }
    return -1;
}

void MorrisWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_keys.mouseUsed())
        update();
    const int p = pointAt(event->position());
    if (p != hoverPoint) {
        hoverPoint = p;
        update();
    }
}

void MorrisWidget::leaveEvent(QEvent *)
{
    hoverPoint = -1;
    update();
}

void MorrisWidget::mousePressEvent(QMouseEvent *event)
{
    if (m_keys.mouseUsed())
        update();
    if (!interactive || event->button() != Qt::LeftButton)
        return;
    // A piece still travelling: show it landed and take no action yet.
    if (m_animation->isRunning()) {
        m_animation->finish();
        return;
    }
    const int p = pointAt(event->position());
    if (p < 0)
        return;
    // The keyboard cursor follows the click, so the arrow keys carry on from there.
    m_cursor = p;
    actAt(p);
}

// The shared path for clicks and the action keys; p must be a valid point. A pending capture comes
// before the phase, so nothing can be placed or moved until it is made. An action that does not
// fit the position is ignored without a signal.
void MorrisWidget::actAt(int p)
{
    if (mustRemove) {
        if (contains(removablePieces(board, opponentOf(currentPlayer)), p))
            emit captureRequested(p);
        return;
    }
    if (phase == Placing) {
        if (board[static_cast<std::size_t>(p)] == 0)
            emit pointClicked(p);
        return;
    }
    // Pressing another piece of one's own moves the selection to it instead of counting as a
    // failed move.
    if (board[static_cast<std::size_t>(p)] == currentPlayer) {
        selectedPoint = p;
        update();
        return;
    }
    if (selectedPoint < 0 || board[static_cast<std::size_t>(p)] != 0)
        return;
    if (contains(destinations(board, selectedPoint, phase == Flying), p)) {
        const int from = selectedPoint;
        // Cleared before the signal goes out, since a directly connected slot may call the setters
        // before emit returns.
        selectedPoint = -1;
        update();
        emit moveRequested(from, p);
    }
}

// The points that can be acted on now, for both painting and cursorText(). The colour is written
// only when a choice is on offer, so callers must not read it when the list is empty; the pointer
// must not be null.
std::vector<int> MorrisWidget::markedPoints(QColor *colour) const
{
    if (!interactive)
        return {};
    if (mustRemove) {
        *colour = RemoveMark;
        return removablePieces(board, opponentOf(currentPlayer));
    }
    if (phase == Moving || phase == Flying) {
        // Nothing is marked until a piece is chosen, as destinations depend on where it starts.
        if (selectedPoint < 0)
            return {};
        *colour = DestinationMark;
        return destinations(board, selectedPoint, phase == Flying);
    }
    *colour = PlaceMark;
    return emptyPoints(board);
}

namespace {

// Shapes shared by the direct and the cached paint, so both stay one look.
// k scales every measure with the view above its preferred size.

void drawBoard(QPainter &painter, const QPointF &centre, double r, double k,
               const QPointF (&at)[PointCount])
{
    // Panel.
    // Wide enough round the outer square to hold the keyboard cursor and
    // the coordinates.
    painter.setPen(QPen(QColor(54, 50, 70, 255), 4 * k));
    painter.setBrush(QColor(26, 24, 34, 255));
    painter.drawRoundedRect(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r)
                                .adjusted(-PanelMargin * k, -PanelMargin * k, PanelMargin * k,
                                          PanelMargin * k),
                            16 * k, 16 * k);

    // Letters above the outer square, numbers left of it, on the grid's
    // seven columns and rows.
    const double step = r / 3;
    // The far edge of the label band, 25.7 + 5 = 30.7 units beyond the outer square.
    const double outside = (LabelMiddle + LabelBand / 2) * k;
    for (int i = 0; i < 7; ++i) {
        const double along = (i - 3) * step;
        BoardKit::drawCoordinate(painter,
                                 QRectF(centre.x() + along - step / 2, centre.y() - r - outside,
                                        step, LabelBand * k),
                                 QString::fromStdString(columnLabel(i)), LineColour, 10 * k);
        BoardKit::drawCoordinate(painter,
                                 QRectF(centre.x() - r - outside, centre.y() + along - step / 2,
                                        LabelBand * k, step),
                                 QString::fromStdString(rowLabel(i)), LineColour, 10 * k);
    }

    // Lines: three squares, then the four cross lines.
    QPen linePen(LineColour, 3.5 * k);
    linePen.setCapStyle(Qt::RoundCap);
    linePen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(linePen);
    painter.setBrush(Qt::NoBrush);
    for (int s = 0; s < 3; ++s) {
        const int base = s * 8;
        // Even numbers are a square's corners and odd ones the middles of its sides, so four
        // points outline it.
        const QPointF corners[4] = {at[base], at[base + 2], at[base + 4], at[base + 6]};
        painter.drawPolygon(corners, 4);
    }
    // From the middle of an outer side to the same place on the inner square, passing through the
    // middle square's point n + 8.
    for (int n = 1; n < 8; n += 2)
        painter.drawLine(at[n], at[n + 16]);
}

void drawPlainPoint(QPainter &painter, const QPointF &at, double k)
{
    painter.setPen(QPen(QColor(100, 95, 120, 255), 1.5 * k));
    painter.setBrush(QColor(36, 32, 46, 255));
    painter.drawEllipse(at, 6.0 * k, 6.0 * k);
}

void drawMarkedPoint(QPainter &painter, const QPointF &at, const QColor &colour, bool filled,
                     double k)
{
    // The pen is centred on the edge, so the mark reaches 9 + 1.25 units; paintCached() has to
    // allow at least that for its sprite.
    painter.setPen(QPen(colour, 2.5 * k));
    painter.setBrush(filled ? colour : QColor(36, 32, 46, 255));
    painter.drawEllipse(at, 9.0 * k, 9.0 * k);
}

// rim: 0 plain, 1 selected, 2 removable, 3 last move.
void drawPiece(QPainter &painter, const QPointF &at, bool white, int rimKind, double k)
{
    // The shadow goes down first, shifted right and down, so that the piece covers most of it.
    const double r = PieceRadius * k;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 100));
    painter.drawEllipse(at + QPointF(2, 3) * k, r, r);

    // The highlight sits up and to the left of the centre, opposite the shadow.
    QRadialGradient gloss(at - QPointF(6.3, 6.3) * k, 23.4 * k);
    QPen rim;
    if (white) {
        gloss.setColorAt(0, QColor(255, 255, 255, 255));
        gloss.setColorAt(0.7, QColor(230, 230, 238, 255));
        gloss.setColorAt(1, QColor(180, 180, 195, 255));
        rim = QPen(QColor(150, 150, 165, 255), 1.5 * k);
    } else {
        gloss.setColorAt(0, QColor(65, 65, 75, 255));
        gloss.setColorAt(0.7, QColor(30, 30, 36, 255));
        gloss.setColorAt(1, QColor(15, 15, 20, 255));
        // A light edge, so the dark piece stands out well past 3:1 from the
        // dark panel.
        rim = QPen(QColor(175, 172, 195, 255), 2.5 * k);
    }
    // Kind 0 leaves the colour's own edge chosen above; the others replace it on white and black
    // alike.
    if (rimKind == 1)
        rim = QPen(QColor(80, 210, 120, 255), 3.5 * k);
    else if (rimKind == 2)
        rim = QPen(QColor(240, 60, 60, 255), 3 * k);
    else if (rimKind == 3)
        rim = QPen(QColor(229, 169, 60, 255), 2 * k);
    painter.setBrush(gloss);
    painter.setPen(rim);
    painter.drawEllipse(at, r, r);

    painter.setPen(QPen(white ? QColor(255, 255, 255, 80) : QColor(255, 255, 255, 30), 1 * k));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(at, 9.9 * k, 9.9 * k);
}

} // namespace

// One rim per piece, so the order decides: the selection hides the capture mark, which hides the
// last move. The numbers are those drawPiece() expects, and must stay within 0 to 3 for the sprite
// keys in paintCached().
int MorrisWidget::rimAt(int p, bool isMarked) const
{
    if (p == selectedPoint)
        return 1;
    if (mustRemove && isMarked)
        return 2;
    if (hasLastMove && (p == lastMove.second || p == lastMove.first))
        return 3;
    return 0;
}

void MorrisWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The cache paints all plain points before any piece; that only matches
    // while a piece and its shadow cannot reach a neighbouring point.
    if (radius() * SquareScale[2] >= 32 * scale() && PaintCache::canCache(painter))
        paintCached(painter);
    else
        paintDirect(painter);
}

void MorrisWidget::resizeEvent(QResizeEvent *event)
{
    // Sprites are keyed by sub-pixel offset, which a new size changes.
    cache.invalidate();
    m_animation->finish();
    QWidget::resizeEvent(event);
}

// Draws everything afresh without touching the cache. A change of look or order here has to be
// made in paintCached() as well.
void MorrisWidget::paintDirect(QPainter &painter) const
{
    QPointF at[PointCount];
    for (int p = 0; p < PointCount; ++p)
        at[p] = pointPos(p);
    const double k = scale();
    drawBoard(painter, QPointF(width() / 2.0, height() / 2.0), radius(), k, at);

    QColor markColour;
    const std::vector<int> marked = markedPoints(&markColour);
    const int moving = movingPoint();

    for (int p = 0; p < PointCount; ++p) {
        const int piece = board[static_cast<std::size_t>(p)];
        const bool isMarked = contains(marked, p);
        // While a piece travels, its target is drawn as if still empty; paintMovingPiece() adds
        // the piece itself.
        if (piece != 0 && p != moving)
            drawPiece(painter, at[p], piece == 1, rimAt(p, isMarked), k);
        else if (isMarked)
            drawMarkedPoint(painter, at[p], markColour, p == hoverPoint, k);
        else
            drawPlainPoint(painter, at[p], k);
    }
    // Marks go over the standing pieces, and the moving piece goes over the marks.
    paintMarks(painter, at);
    paintMovingPiece(painter, at);
}

void MorrisWidget::paintCached(QPainter &painter)
{
    QPointF at[PointCount];
    for (int p = 0; p < PointCount; ++p)
        at[p] = pointPos(p);

    const double k = scale();
    // The layer holds only what follows from the view's size. Anything that changes with the
    // position, selection or hover has to stay outside it.
    cache.drawLayer(painter, size(), [&](QPainter &layer) {
        drawBoard(layer, QPointF(width() / 2.0, height() / 2.0), radius(), k, at);
        // Pieces and marks cover a plain point wholly, so all can go here.
        for (const QPointF &point : at)
            drawPlainPoint(layer, point, k);
    });

    QColor markColour;
    const std::vector<int> marked = markedPoints(&markColour);
    const int moving = movingPoint();

    for (int p = 0; p < PointCount; ++p) {
        const int piece = board[static_cast<std::size_t>(p)];
        const bool isMarked = contains(marked, p);
        // The layer already shows a plain point here.
        if (piece != 0 && p == moving)
            continue;
        if (piece != 0) {
            const bool white = piece == 1;
            // The sprite key is the piece times 4 plus the rim: plain white is 4, black with the
            // last-move rim 11. A fifth rim kind would make white share a key with black.
            const int rimKind = rimAt(p, isMarked);
            // Shadow reach: radius 18 shifted by (2, 3), plus the pen.
            cache.drawSprite(painter, quint32(piece * 4 + rimKind), at[p], (PieceRadius + 5) * k,
                             [&](QPainter &sp, const QPointF &c) {
                                 drawPiece(sp, c, white, rimKind, k);
                             });
        } else if (isMarked) {
            // Whether the point is filled and its colour both enter the key, so a hovered point
            // never gets the unhovered sprite.
            const bool filled = p == hoverPoint;
            // The top bit keeps mark looks apart from the pieces' small numbers.
            const quint32 look = 0x80000000u | (filled ? 0x40000000u : 0u)
                                 | (markColour.rgb() & 0xFFFFFFu);
            cache.drawSprite(painter, look, at[p], 11 * k, [&](QPainter &sp, const QPointF &c) {
                drawMarkedPoint(sp, c, markColour, filled, k);
            });
        }
    }
    paintMarks(painter, at);
    paintMovingPiece(painter, at);
}

// Expects all 24 point positions in at. The capture and origin marks are drawn only while their
// points are empty, so a piece standing there hides them.
void MorrisWidget::paintMarks(QPainter &painter, const QPointF (&at)[PointCount]) const
{
    const double k = scale();
    painter.save();

    // Where the last move came from: a faint amber disc on the emptied point.
    if (hasLastMove && isPoint(lastMove.first)
        && board[static_cast<std::size_t>(lastMove.first)] == 0) {
        QColor fill = LastMoveColour;
        fill.setAlpha(70);
        painter.setPen(QPen(LastMoveColour, 1.5 * k));
        painter.setBrush(fill);
        painter.drawEllipse(at[lastMove.first], 11 * k, 11 * k);
    }

    // The piece a capture took: a red ghost with a cross.
    if (isPoint(m_captured) && board[static_cast<std::size_t>(m_captured)] == 0) {
        const QPointF c = at[m_captured];
        QColor fill = CaptureColour;
        fill.setAlpha(45);
        painter.setPen(QPen(CaptureColour, 2 * k));
        painter.setBrush(fill);
        painter.drawEllipse(c, PieceRadius * k, PieceRadius * k);
        const double d = 6 * k;
        painter.setPen(QPen(CaptureColour, 2.5 * k, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(c + QPointF(-d, -d), c + QPointF(d, d));
        painter.drawLine(c + QPointF(-d, d), c + QPointF(d, -d));

        // The mill that took it: its pieces ringed and joined in red.
        if (isPoint(m_mill[0])) {
            const double ring = (PieceRadius + 2) * k;
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(CaptureColour, 3 * k));
            for (int p : m_mill)
                painter.drawEllipse(at[p], ring, ring);
            painter.setPen(QPen(CaptureColour, 4 * k, Qt::SolidLine, Qt::RoundCap));
            // Joins first to second and second to third, so the mill's points have to come in
            // order along their line.
            for (int i = 0; i + 1 < 3; ++i) {
                const QPointF a = at[m_mill[i]];
                const QPointF b = at[m_mill[i + 1]];
                const QPointF along = b - a;
                const double length = std::hypot(along.x(), along.y());
                // The line runs from ring edge to ring edge: points 79.2 apart with rings of 20
                // leave 39.2 between them. Closer than two rings it would turn back on itself, so
                // it is left out.
                if (length > 2 * ring)
                    painter.drawLine(a + along / length * ring, b - along / length * ring);
            }
        }
    }

    // The hint: a ring round the piece or point concerned, and for
    // a move a line on to a ringed target.
    if (m_hasHint) {
        const double ring = (PieceRadius + 5) * k;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(HintColour, 3 * k));
        // Only a move with a valid start has two ends to show; other hints mark the target alone.
        if (m_hintKind == HintMove && isPoint(m_hint.first)) {
            const QPointF a = at[m_hint.first];
            const QPointF b = at[m_hint.second];
            painter.drawEllipse(a, ring, ring);
            const QPointF along = b - a;
            const double length = std::hypot(along.x(), along.y());
            if (length > 2 * ring) {
                const QPointF unit = along / length;
                QColor line = HintColour;
                line.setAlpha(200);
                painter.setPen(QPen(line, 2.5 * k, Qt::SolidLine, Qt::RoundCap));
                // Stops 13 units short of the target, just outside the 12 unit ring drawn there.
                painter.drawLine(a + unit * ring, b - unit * 13 * k);
            }
            painter.setPen(QPen(HintColour, 3 * k));
            painter.drawEllipse(b, 12 * k, 12 * k);
            painter.setPen(Qt::NoPen);
            painter.setBrush(HintColour);
            painter.drawEllipse(b, 4 * k, 4 * k);
        } else {
            const QPointF c = at[m_hint.second];
            painter.drawEllipse(c, ring, ring);
            // A capture gets a second ring and no centre dot, so it can be told from a placement
            // by shape as well.
            if (m_hintKind == HintCapture) {
                painter.setPen(QPen(HintColour, 1.5 * k));
                painter.drawEllipse(c, ring + 5 * k, ring + 5 * k);
            } else {
                painter.setPen(Qt::NoPen);
                painter.setBrush(HintColour);
                painter.drawEllipse(c, 4 * k, 4 * k);
            }
        }
    }
    painter.restore();

    // The keyboard cursor, once keys are in use on the focused board.
    if (m_keys.isShown(*this)) {
        // Drawn after the painter is restored and above the marks, so neither a capture cross nor
        // a hint hides the cursor.
        QPainterPath ring;
        const double r = CursorRadius * k;
        ring.addEllipse(at[m_cursor], r, r);
        BoardKit::drawFocusCursor(painter, ring);
    }
}

void MorrisWidget::paintMovingPiece(QPainter &painter, const QPointF (&at)[PointCount]) const
{
    const int p = movingPoint();
    if (p < 0)
        return;
    const double k = scale();
    const double t = m_animation->progress();
    const bool white = board[static_cast<std::size_t>(p)] == 1;
    // The point is the last move's target, so it gets the last-move rim unless selected, the same
    // one it will wear once landed.
    const int rim = rimAt(p, false);
    painter.save();
    if (isPoint(lastMove.first)) {
        // A straight line from start to target, with t as the share of the way covered.
        drawPiece(painter, at[lastMove.first] + (at[p] - at[lastMove.first]) * t, white, rim, k);
    } else {
        // A placed piece grows into place.
        painter.setOpacity(t);
        // Moving the origin to the point first makes the piece grow about its own centre, from
        // half size to full: at t = 0.5 it is three quarters wide.
        painter.translate(at[p]);
        painter.scale(0.5 + 0.5 * t, 0.5 + 0.5 * t);
        drawPiece(painter, QPointF(0, 0), white, rim, k);
    }
    painter.restore();
}

// Gives the point an arrow key leads to, or p itself when nothing lies that way. It works on unit
// coordinates, so the answer does not change with the view's size.
int MorrisWidget::pointToward(int p, int dx, int dy)
{
    auto unit = [](int q) {
        const double f = SquareScale[q / 8];
        return QPointF(OffsetX[q % 8] * f, OffsetY[q % 8] * f);
    };
    const QPointF from = unit(p);
    const QPointF dir(dx, dy);
    // Along a line first: the neighbour straight in that direction.
    for (int q : neighbours(p)) {
        const QPointF d = unit(q) - from;
        const double along = QPointF::dotProduct(d, dir);
        // The cross product measures how far q strays from the direction; zero means it lies
        // exactly along it.
        const double across = std::abs(d.x() * dir.y() - d.y() * dir.x());
        if (along > 1e-9 && across < 1e-9)
            return q;
    }
    // Otherwise the nearest point that way, straying sideways as little as may be.
    int best = p;
    double bestScore = 0;
    for (int q = 0; q < PointCount; ++q) {
        const QPointF d = unit(q) - from;
        const double along = QPointF::dotProduct(d, dir);
        if (along <= 1e-9)
            continue;
        // Straying sideways costs double. Going down from 17, the top middle of the inner square,
        // point 21 straight across scores 0.66 while 19 and 23 at the sides score 0.33 + 0.66 =
        // 0.99, so the cursor crosses the open centre.
        const double score = along + 2 * std::abs(d.x() * dir.y() - d.y() * dir.x());
        // best still being p means no candidate has been found yet. Equal scores keep the lower
        // number.
        if (best == p || score < bestScore - 1e-9) {
            best = q;
            bestScore = score;
        }
    }
    return best;
}

void MorrisWidget::keyPressEvent(QKeyEvent *event)
{
    if (m_keys.keyPressed())
        update();
    int dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    case Qt::Key_Escape:
        // Taken even with nothing selected, so Escape on the board is not passed on to a parent
        // widget.
        event->accept();
        if (selectedPoint >= 0) {
            selectedPoint = -1;
            update();
            BoardKit::announce(this, cursorText());
        }
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        event->accept();
        if (!interactive)
            return;
        // As with the mouse, the first press only lands a travelling piece; it takes another to
        // act.
        if (m_animation->isRunning()) {
            m_animation->finish();
            return;
        }
        actAt(m_cursor);
        update();
        return;
    default:
        // Keys the board does not use go to the base class, which lets them travel on to the
        // parent.
        QWidget::keyPressEvent(event);
        return;
    }
    // Arrow keys are taken even at the edge of the board, where the cursor stays put and nothing
    // is announced.
    event->accept();
    const int next = pointToward(m_cursor, dx, dy);
    if (next != m_cursor) {
        m_cursor = next;
        update();
        BoardKit::announce(this, cursorText());
    }
}

void MorrisWidget::focusInEvent(QFocusEvent *event)
{
    m_keys.focusIn(event);
    update();
    QWidget::focusInEvent(event);
}

void MorrisWidget::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}

// The spoken place of a point, its square and then its position on it, looked up by key so that it
// follows the language. An invalid point gives an empty string.
QString MorrisWidget::pointText(int point)
{
    static const char *const squares[3] = {"morris_sq_outer", "morris_sq_middle", "morris_sq_inner"};
    static const char *const places[8] = {"morris_pos_0", "morris_pos_1", "morris_pos_2",
                                          "morris_pos_3", "morris_pos_4", "morris_pos_5",
                                          "morris_pos_6", "morris_pos_7"};
    if (!isPoint(point))
        return {};
    return QStringLiteral("%1, %2").arg(BoardKit::text(squares[point / 8]),
                                        BoardKit::text(places[point % 8]));
}

QString MorrisWidget::pointName(int point)
{
    if (!isPoint(point))
        return {};
    // Half-sizes 3, 2 and 1 on the grid, round d4.
    const int half = 3 - point / 8;
    const int n = point % 8;
    return QString::fromStdString(columnLabel(3 + OffsetX[n] * half)
                                  + rowLabel(3 + OffsetY[n] * half));
}

// What a screen reader is told about the cursor's point: its place, what stands there, then its
// state.
QString MorrisWidget::cursorText() const
{
    const int piece = board[static_cast<std::size_t>(m_cursor)];
    QString text = QStringLiteral("%1: %2").arg(
        pointText(m_cursor), BoardKit::text(piece == 1   ? "morris_pt_white"
                                            : piece == 2 ? "morris_pt_black"
                                                         : "morris_pt_empty"));
    QColor colour;
    const std::vector<int> marked = markedPoints(&colour);
    // A selected piece is called selected only; otherwise a marked point is announced as
    // capturable or legal, using the same list that painting highlights.
    if (m_cursor == selectedPoint)
        text += QStringLiteral(", ") + BoardKit::text("morris_pt_selected");
    else if (contains(marked, m_cursor))
        text += QStringLiteral(", ")
            + BoardKit::text(mustRemove ? "morris_pt_capturable" : "morris_pt_legal");
    // Either end of a hint counts, so both the piece to move and its target are announced.
    if (m_hasHint && (m_hint.first == m_cursor || m_hint.second == m_cursor))
        text += QStringLiteral(", ") + BoardKit::text("morris_pt_hint");
    return text;
}

} // namespace Melvara::Morris
