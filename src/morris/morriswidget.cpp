#include "morris/morriswidget.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

namespace Melvara::Morris {

namespace {

constexpr double SquareScale[3] = {1.0, 0.66, 0.33};
constexpr double CatchRadius = 24.0;
constexpr double PieceRadius = 18.0;

// Unit offsets of the eight points of a square, clockwise from its top-left corner.
constexpr int OffsetX[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
constexpr int OffsetY[8] = {-1, -1, -1, 0, 1, 1, 1, 0};

const QColor RemoveMark(230, 60, 60);
const QColor DestinationMark(80, 210, 120);
const QColor PlaceMark(229, 169, 60);

bool contains(const std::vector<int> &list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

MorrisWidget::MorrisWidget(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
}

void MorrisWidget::setBoard(const MorrisBoard &b)
{
    board = b;
    selectedPoint = -1;
    update();
}

void MorrisWidget::setCurrentPlayer(int player)
{
    currentPlayer = player;
    selectedPoint = -1;
    update();
}

void MorrisWidget::setPhase(MorrisPhase p)
{
    phase = p;
    selectedPoint = -1;
    update();
}

void MorrisWidget::setMustRemove(bool remove)
{
    mustRemove = remove;
    selectedPoint = -1;
    update();
}

void MorrisWidget::setInteractive(bool on)
{
    interactive = on;
    update();
}

void MorrisWidget::setLastMove(int from, int to, bool valid)
{
    lastMove = {from, to};
    hasLastMove = valid;
    update();
}

QSize MorrisWidget::sizeHint() const
{
    return {540, 540};
}

QSize MorrisWidget::minimumSizeHint() const
{
    return {350, 350};
}

double MorrisWidget::radius() const
{
    return (std::min(width(), height()) - 60) * 0.5;
}

QPointF MorrisWidget::pointPos(int point) const
{
    if (!isPoint(point))
        return {};
    const double d = radius() * SquareScale[point / 8];
    const int n = point % 8;
    return {width() / 2.0 + OffsetX[n] * d, height() / 2.0 + OffsetY[n] * d};
}

int MorrisWidget::pointAt(const QPointF &pos) const
{
    for (int p = 0; p < PointCount; ++p) {
        const QPointF delta = pos - pointPos(p);
        if (std::hypot(delta.x(), delta.y()) <= CatchRadius)
            return p;
    }
    return -1;
}

void MorrisWidget::mouseMoveEvent(QMouseEvent *event)
{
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
    if (!interactive || event->button() != Qt::LeftButton)
        return;
    const int p = pointAt(event->position());
    if (p < 0)
        return;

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
    if (board[static_cast<std::size_t>(p)] == currentPlayer) {
        selectedPoint = p;
        update();
        return;
    }
    if (selectedPoint < 0 || board[static_cast<std::size_t>(p)] != 0)
        return;
    if (contains(destinations(board, selectedPoint, phase == Flying), p)) {
        const int from = selectedPoint;
        selectedPoint = -1;
        update();
        emit moveRequested(from, p);
    }
}

std::vector<int> MorrisWidget::markedPoints(QColor *colour) const
{
    if (!interactive)
        return {};
    if (mustRemove) {
        *colour = RemoveMark;
        return removablePieces(board, opponentOf(currentPlayer));
    }
    if (phase == Moving || phase == Flying) {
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

void drawBoard(QPainter &painter, const QPointF &centre, double r, const QPointF (&at)[PointCount])
{
    // Panel.
    painter.setPen(QPen(QColor(54, 50, 70, 255), 4));
    painter.setBrush(QColor(26, 24, 34, 255));
    painter.drawRoundedRect(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r)
                                .adjusted(-20, -20, 20, 20),
                            16, 16);

    // Lines: three squares, then the four cross lines.
    QPen linePen(QColor(165, 160, 180, 255), 3.5);
    linePen.setCapStyle(Qt::RoundCap);
    linePen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(linePen);
    painter.setBrush(Qt::NoBrush);
    for (int s = 0; s < 3; ++s) {
        const int base = s * 8;
        const QPointF corners[4] = {at[base], at[base + 2], at[base + 4], at[base + 6]};
        painter.drawPolygon(corners, 4);
    }
    for (int n = 1; n < 8; n += 2)
        painter.drawLine(at[n], at[n + 16]);
}

void drawPlainPoint(QPainter &painter, const QPointF &at)
{
    painter.setPen(QPen(QColor(100, 95, 120, 255), 1.5));
    painter.setBrush(QColor(36, 32, 46, 255));
    painter.drawEllipse(at, 6.0, 6.0);
}

void drawMarkedPoint(QPainter &painter, const QPointF &at, const QColor &colour, bool filled)
{
    painter.setPen(QPen(colour, 2.5));
    painter.setBrush(filled ? colour : QColor(36, 32, 46, 255));
    painter.drawEllipse(at, 9.0, 9.0);
}

// rim: 0 plain, 1 selected, 2 removable, 3 last move.
void drawPiece(QPainter &painter, const QPointF &at, bool white, int rimKind)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 100));
    painter.drawEllipse(at + QPointF(2, 3), PieceRadius, PieceRadius);

    QRadialGradient gloss(at - QPointF(6.3, 6.3), 23.4);
    QPen rim;
    if (white) {
        gloss.setColorAt(0, QColor(255, 255, 255, 255));
        gloss.setColorAt(0.7, QColor(230, 230, 238, 255));
        gloss.setColorAt(1, QColor(180, 180, 195, 255));
        rim = QPen(QColor(150, 150, 165, 255), 1.5);
    } else {
        gloss.setColorAt(0, QColor(65, 65, 75, 255));
        gloss.setColorAt(0.7, QColor(30, 30, 36, 255));
        gloss.setColorAt(1, QColor(15, 15, 20, 255));
        rim = QPen(QColor(20, 20, 26, 255), 1.5);
    }
    if (rimKind == 1)
        rim = QPen(QColor(80, 210, 120, 255), 3.5);
    else if (rimKind == 2)
        rim = QPen(QColor(240, 60, 60, 255), 3);
    else if (rimKind == 3)
        rim = QPen(QColor(229, 169, 60, 255), 2);
    painter.setBrush(gloss);
    painter.setPen(rim);
    painter.drawEllipse(at, PieceRadius, PieceRadius);

    painter.setPen(QPen(white ? QColor(255, 255, 255, 80) : QColor(255, 255, 255, 30), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(at, 9.9, 9.9);
}

} // namespace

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
    if (radius() * SquareScale[2] >= 32 && PaintCache::canCache(painter))
        paintCached(painter);
    else
        paintDirect(painter);
}

void MorrisWidget::resizeEvent(QResizeEvent *event)
{
    // Sprites are keyed by sub-pixel offset, which a new size changes.
    cache.invalidate();
    QWidget::resizeEvent(event);
}

void MorrisWidget::paintDirect(QPainter &painter) const
{
    QPointF at[PointCount];
    for (int p = 0; p < PointCount; ++p)
        at[p] = pointPos(p);
    drawBoard(painter, QPointF(width() / 2.0, height() / 2.0), radius(), at);

    QColor markColour;
    const std::vector<int> marked = markedPoints(&markColour);

    for (int p = 0; p < PointCount; ++p) {
        const int piece = board[static_cast<std::size_t>(p)];
        const bool isMarked = contains(marked, p);
        if (piece != 0)
            drawPiece(painter, at[p], piece == 1, rimAt(p, isMarked));
        else if (isMarked)
            drawMarkedPoint(painter, at[p], markColour, p == hoverPoint);
        else
            drawPlainPoint(painter, at[p]);
    }
}

void MorrisWidget::paintCached(QPainter &painter)
{
    QPointF at[PointCount];
    for (int p = 0; p < PointCount; ++p)
        at[p] = pointPos(p);

    cache.drawLayer(painter, size(), [&](QPainter &layer) {
        drawBoard(layer, QPointF(width() / 2.0, height() / 2.0), radius(), at);
        // Pieces and marks cover a plain point wholly, so all can go here.
        for (const QPointF &point : at)
            drawPlainPoint(layer, point);
    });

    QColor markColour;
    const std::vector<int> marked = markedPoints(&markColour);

    for (int p = 0; p < PointCount; ++p) {
        const int piece = board[static_cast<std::size_t>(p)];
        const bool isMarked = contains(marked, p);
        if (piece != 0) {
            const bool white = piece == 1;
            const int rimKind = rimAt(p, isMarked);
            // Shadow reach: radius 18 shifted by (2, 3), plus the pen.
            cache.drawSprite(painter, quint32(piece * 4 + rimKind), at[p], PieceRadius + 5,
                             [&](QPainter &sp, const QPointF &c) {
                                 drawPiece(sp, c, white, rimKind);
                             });
        } else if (isMarked) {
            const bool filled = p == hoverPoint;
            // The top bit keeps mark looks apart from the pieces' small numbers.
            const quint32 look = 0x80000000u | (filled ? 0x40000000u : 0u)
                                 | (markColour.rgb() & 0xFFFFFFu);
            cache.drawSprite(painter, look, at[p], 11, [&](QPainter &sp, const QPointF &c) {
                drawMarkedPoint(sp, c, markColour, filled);
            });
        }
    }
}

} // namespace Melvara::Morris
