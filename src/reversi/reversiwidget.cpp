#include "reversi/reversiwidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

namespace Melvara::Reversi {

namespace {

const QColor FrameOutline(18, 55, 32);
const QColor FrameFill(24, 75, 45);
const QColor GridColor(14, 45, 26);
const QColor Amber(229, 169, 60);

// The squares of a board rectangle, worked out once per paint.
struct Grid
{
    explicit Grid(const QRectF &board)
        : rect(board), cell(board.width() / BoardSize), radius(0.4 * cell)
    {
    }
    QPointF centre(int r, int c) const
    {
        return QPointF(rect.left() + (c + 0.5) * cell, rect.top() + (r + 0.5) * cell);
    }

    QRectF rect;
    qreal cell;
    qreal radius; // of a disc
};

} // namespace

ReversiWidget::ReversiWidget(QWidget *parent)
    : QWidget(parent)
    , board_(startingBoard())
{
    setAttribute(Qt::WA_MouseTracking);
}

void ReversiWidget::setBoard(const ReversiBoard &board)
{
    board_ = board;
    update();
}

void ReversiWidget::setCurrentPlayer(int player)
{
    currentPlayer_ = player;
    update();
}

void ReversiWidget::setInteractive(bool value)
{
    interactive = value;
    update();
}

void ReversiWidget::setLastMove(Position position, bool has)
{
    lastMove_ = position;
    hasLastMove_ = has;
    update();
}

QSize ReversiWidget::sizeHint() const
{
    return {520, 520};
}

QSize ReversiWidget::minimumSizeHint() const
{
    return {340, 340};
}

QRectF ReversiWidget::boardRect() const
{
    const qreal w = width();
    const qreal h = height();
    const qreal side = std::min(w, h) - 24.0;
    return QRectF((w - side) / 2.0, (h - side) / 2.0, side, side);
}

QPointF ReversiWidget::cellCentre(int row, int column) const
{
    return Grid(boardRect()).centre(row, column);
}

Position ReversiWidget::cellAtPoint(const QPointF &point) const
{
    const QRectF rect = boardRect();
    if (rect.width() <= 0.0)
        return {-1, -1};
    // Edges count as inside, so the far edge maps to row or column 8 and is
    // turned away below.
    if (point.x() < rect.left() || point.x() > rect.right() || point.y() < rect.top()
        || point.y() > rect.bottom())
        return {-1, -1};
    const qreal cell = rect.width() / BoardSize;
    const int row = static_cast<int>((point.y() - rect.top()) / cell);
    const int column = static_cast<int>((point.x() - rect.left()) / cell);
    if (!onBoard(row, column))
        return {-1, -1};
    return {row, column};
}

void ReversiWidget::drawDiscFace(QPainter &p, const QPointF &centre, qreal radius, int player)
{
    QRadialGradient body(centre - QPointF(0.35 * radius, 0.35 * radius), 1.3 * radius);
    if (player == 1) {
        body.setColorAt(0.0, QColor(60, 60, 68));
        body.setColorAt(0.6, QColor(25, 25, 30));
        body.setColorAt(1.0, QColor(10, 10, 14));
        p.setPen(QPen(QColor(15, 15, 20), 1.5));
    } else {
        body.setColorAt(0.0, QColor(255, 255, 255));
        body.setColorAt(0.7, QColor(235, 235, 240));
        body.setColorAt(1.0, QColor(190, 190, 200));
        p.setPen(QPen(QColor(170, 170, 180), 1.5));
    }
    p.setBrush(body);
    p.drawEllipse(centre, radius, radius);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(player == 1 ? QColor(255, 255, 255, 30) : QColor(0, 0, 0, 25), 1));
    p.drawEllipse(centre, 0.75 * radius, 0.75 * radius);
}

namespace {

// Shapes shared by the direct and the cached paint, so both stay one look.

void drawBoard(QPainter &p, const QRectF &rect)
{
    const qreal left = rect.left();
    const qreal top = rect.top();
    const qreal side = rect.width();
    const qreal cell = side / BoardSize;

    // Frame and felt.
    p.setPen(QPen(FrameOutline, 6));
    p.setBrush(FrameFill);
    p.drawRoundedRect(rect.adjusted(-3, -3, 3, 3), 8, 8, Qt::AbsoluteSize);

    // Grid.
    p.setPen(QPen(GridColor, 1.5));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i <= BoardSize; ++i) {
        const qreal x = left + i * cell;
        const qreal y = top + i * cell;
        p.drawLine(QPointF(x, top), QPointF(x, top + side));
        p.drawLine(QPointF(left, y), QPointF(left + side, y));
    }

    // Marker dots.
    p.setPen(Qt::NoPen);
    p.setBrush(GridColor);
    for (int gy : {2, 6})
        for (int gx : {2, 6})
            p.drawEllipse(QPointF(left + gx * cell, top + gy * cell), 3.5, 3.5);
}

void drawPreview(QPainter &p, const QPointF &centre, qreal radius, int player)
{
    p.setPen(Qt::NoPen);
    p.setBrush(player == 1 ? QColor(20, 20, 20, 150) : QColor(240, 240, 240, 150));
    p.drawEllipse(centre, 0.9 * radius, 0.9 * radius);
}

void drawLegalDot(QPainter &p, const QPointF &centre)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(229, 169, 60, 160));
    p.drawEllipse(centre, 5.0, 5.0);
}

void drawDisc(QPainter &p, const QPointF &centre, qreal radius, int value)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawEllipse(centre + QPointF(2, 3), radius, radius);
    ReversiWidget::drawDiscFace(p, centre, radius, value);
}

void drawLastMoveRing(QPainter &p, const QPointF &centre, qreal radius)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Amber, 2.5));
    p.drawEllipse(centre, 0.3 * radius, 0.3 * radius);
}

// Sprite looks.
enum Look : quint32 { PreviewLook = 0, LegalDotLook = 3, DiscLook = 4 };

} // namespace

void ReversiWidget::paintEvent(QPaintEvent *)
{
    const QRectF rect = boardRect();
    if (rect.width() <= 0.0)
        return;

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (PaintCache::canCache(p))
        paintCached(p);
    else
        paintDirect(p);
}

void ReversiWidget::resizeEvent(QResizeEvent *event)
{
    cache_.invalidate();
    QWidget::resizeEvent(event);
}

void ReversiWidget::paintDirect(QPainter &p) const
{
    const Grid grid(boardRect());
    const qreal radius = grid.radius;

    drawBoard(p, grid.rect);

    // Legal moves, with the preview disc on the square under the mouse.
    if (interactive) {
        for (const Position &m : legalMoves(board_, currentPlayer_)) {
            if (m == hoverCell_)
                drawPreview(p, grid.centre(m.row, m.column), radius, currentPlayer_);
            else
                drawLegalDot(p, grid.centre(m.row, m.column));
        }
    }

    // Discs.
    for (int r = 0; r < BoardSize; ++r) {
        for (int c = 0; c < BoardSize; ++c) {
            const int value = board_[r][c];
            if (value != 1 && value != 2)
                continue;
            drawDisc(p, grid.centre(r, c), radius, value);
            if (hasLastMove_ && lastMove_ == Position{r, c})
                drawLastMoveRing(p, grid.centre(r, c), radius);
        }
    }
}

void ReversiWidget::paintCached(QPainter &p)
{
    const Grid grid(boardRect());
    const qreal radius = grid.radius;

    cache_.drawLayer(p, size(), [&](QPainter &layer) { drawBoard(layer, grid.rect); });

    if (interactive) {
        for (const Position &m : legalMoves(board_, currentPlayer_)) {
            const QPointF centre = grid.centre(m.row, m.column);
            if (m == hoverCell_) {
                const int player = currentPlayer_;
                cache_.drawSprite(p, PreviewLook + quint32(player), centre, radius + 2,
                                  [&](QPainter &sp, const QPointF &at) {
                                      drawPreview(sp, at, radius, player);
                                  });
            } else {
                cache_.drawSprite(p, LegalDotLook, centre, 7,
                                  [](QPainter &sp, const QPointF &at) { drawLegalDot(sp, at); });
            }
        }
    }

    for (int r = 0; r < BoardSize; ++r) {
        for (int c = 0; c < BoardSize; ++c) {
            const int value = board_[r][c];
            if (value != 1 && value != 2)
                continue;
            // The shadow sits 2 right and 3 down.
            cache_.drawSprite(p, DiscLook + quint32(value), grid.centre(r, c), radius + 5,
                              [&](QPainter &sp, const QPointF &at) {
                                  drawDisc(sp, at, radius, value);
                              });
            if (hasLastMove_ && lastMove_ == Position{r, c})
                drawLastMoveRing(p, grid.centre(r, c), radius);
        }
    }
}

void ReversiWidget::mouseMoveEvent(QMouseEvent *event)
{
    const Position cell = cellAtPoint(event->position());
    if (cell != hoverCell_) {
        hoverCell_ = cell;
        update();
    }
}

void ReversiWidget::mousePressEvent(QMouseEvent *event)
{
    if (!interactive || event->button() != Qt::LeftButton)
        return;
    const Position cell = cellAtPoint(event->position());
    if (cell.row < 0)
        return;
    if (isLegalMove(board_, cell.row, cell.column, currentPlayer_))
        emit cellClicked(cell.row, cell.column);
}

void ReversiWidget::leaveEvent(QEvent *)
{
    hoverCell_ = {-1, -1};
    update();
}

} // namespace Melvara::Reversi
