#include "checkers/checkerswidget.h"

#include <algorithm>

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace Melvara::Checkers {

CheckersWidget::CheckersWidget(QWidget *parent)
    : QWidget(parent)
{
    registerMetaTypes();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMouseTracking(true);
}

QSize CheckersWidget::sizeHint() const
{
    return QSize(520, 520);
}

QSize CheckersWidget::minimumSizeHint() const
{
    return QSize(360, 360);
}

void CheckersWidget::setBoard(const CheckersBoard &board)
{
    m_board = board;
    // A new position invalidates whatever was selected in the old one.
    m_hasSelection = false;
    m_selectedSquare = Square{-1, -1};
    m_targetMoves.clear();
    update();
}

void CheckersWidget::setCurrentPlayer(int player)
{
    m_currentPlayer = player;
    update();
}

void CheckersWidget::setInteractive(bool interactive)
{
    m_interactive = interactive;
    update();
}

void CheckersWidget::setLastMove(const Move &move)
{
    m_lastMove = move;
    m_cache.invalidateLayer(); // the tint is in the layer
    update();
}

void CheckersWidget::clearLastMove()
{
    m_lastMove.reset();
    m_cache.invalidateLayer();
    update();
}

QRectF CheckersWidget::boardRect() const
{
    // Never smaller than 240 px, even if that overflows a tiny widget.
    const qreal side = std::max(240, std::min(width(), height()) - 40);
    return QRectF((width() - side) / 2.0, (height() - side) / 2.0, side, side);
}

QRectF CheckersWidget::squareRect(int row, int col) const
{
    const QRectF b = boardRect();
    const qreal q = b.width() / 8.0;
    return QRectF(b.x() + col * q, b.y() + row * q, q, q);
}

Square CheckersWidget::squareAt(const QPointF &point) const
{
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (squareRect(r, c).contains(point))
                return Square{r, c};
    return Square{-1, -1};
}

void CheckersWidget::dropSelection()
{
    m_hasSelection = false;
    m_selectedSquare = Square{-1, -1};
    m_targetMoves.clear();
}

void CheckersWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (!m_interactive || event->button() != Qt::LeftButton)
        return;
    const Square s = squareAt(event->position());
    if (!s.isOnBoard()) {
        dropSelection();
        update();
        return;
    }
    for (const Move &m : m_targetMoves) {
        if (m.to == s) {
            // Copy first: a receiver may push a new board into this view,
            // which empties the list under this loop.
            const Move chosen = m;
            emit moveRequested(chosen);
            dropSelection();
            update();
            return;
        }
    }
    if (m_board.at(s).color == m_currentPlayer && m_currentPlayer != 0) {
        m_selectedSquare = s;
        m_hasSelection = true;
        m_targetMoves = movesFrom(m_board, s, m_currentPlayer);
        update();
        return;
    }
    dropSelection();
    update();
}

void CheckersWidget::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    const Square s = squareAt(event->position());
    if (s == m_hoverSquare)
        return;
    m_hoverSquare = s;
    bool pointing = false;
    if (m_interactive && s.isOnBoard()) {
        if (m_board.at(s).color == m_currentPlayer && m_currentPlayer != 0)
            pointing = true;
        else
            pointing = std::any_of(m_targetMoves.cbegin(), m_targetMoves.cend(),
                                   [&](const Move &m) { return m.to == s; });
    }
    if (pointing)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    update();
}

void CheckersWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hoverSquare = Square{-1, -1};
    unsetCursor();
    update();
}

namespace {

// The board's shadow and frame, shared by both paints.
void drawFrame(QPainter &painter, const QRectF &b)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(10, 10, 16, 120));
    painter.drawRoundedRect(b.translated(0, 6), 16, 16);

    painter.setPen(QPen(QColor(56, 44, 38, 255), 6));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(b.adjusted(-3, -3, 3, 3), 12, 12);
}

// One square of the board, tinted when the last move started or ended there.
void drawSquare(QPainter &painter, const QRectF &cell, bool light, bool tinted)
{
    painter.fillRect(cell, light ? QColor(228, 214, 192, 255) : QColor(72, 54, 42, 255));
    if (tinted)
        painter.fillRect(cell, QColor(229, 169, 60, 80));
}

void drawTargetDot(QPainter &painter, const QPointF &centre)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(46, 204, 113, 190));
    painter.drawEllipse(centre, 10.0, 10.0);
}

} // namespace

bool CheckersWidget::inLastMove(Square square) const
{
    return m_lastMove && (m_lastMove->from == square || m_lastMove->to == square);
}

void CheckersWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // On squares under 34 pixels a piece's shadow reaches the next square,
    // which the direct order paints over and the cached order would not.
    if (boardRect().width() / 8 >= 34 && PaintCache::canCache(painter))
        paintCached(painter);
    else
        paintDirect(painter);
}

void CheckersWidget::resizeEvent(QResizeEvent *event)
{
    m_cache.invalidate();
    QWidget::resizeEvent(event);
}

void CheckersWidget::paintDirect(QPainter &painter) const
{
    drawFrame(painter, boardRect());

    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const QRectF cell = squareRect(r, c);
            const Square here{r, c};
            drawSquare(painter, cell, (r + c) % 2 == 0, inLastMove(here));
            const Piece piece = m_board.at(r, c);
            if (piece.color == 1 || piece.color == 2)
                drawPiece(painter, cell, piece, m_hasSelection && m_selectedSquare == here);
        }
    }

    for (const Move &m : m_targetMoves)
        drawTargetDot(painter, squareRect(m.to.row, m.to.col).center());
}

void CheckersWidget::paintCached(QPainter &painter)
{
    m_cache.drawLayer(painter, size(), [&](QPainter &layer) {
        drawFrame(layer, boardRect());

        // The last move's tint goes in square by square as well: the next
        // square's edge covers part of it.
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                drawSquare(layer, squareRect(r, c), (r + c) % 2 == 0, inLastMove(Square{r, c}));
    });

    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const QRectF cell = squareRect(r, c);
            const Square here{r, c};
            const Piece piece = m_board.at(r, c);
            if (piece.color != 1 && piece.color != 2)
                continue;
            const bool selected = m_hasSelection && m_selectedSquare == here;
            const quint32 look = quint32(piece.color * 4 + (piece.king ? 2 : 0) + (selected ? 1 : 0));
            // Radius 0.38 of the square, plus the shadow's offset and the pen.
            m_cache.drawSprite(painter, look, cell.center(), 0.38 * cell.width() + 5,
                               [&](QPainter &sprite, const QPointF &) {
                                   drawPiece(sprite, cell, piece, selected);
                               });
        }
    }

    for (const Move &m : m_targetMoves)
        m_cache.drawSprite(painter, 100, squareRect(m.to.row, m.to.col).center(), 12, drawTargetDot);
}

void CheckersWidget::drawPiece(QPainter &painter, const QRectF &cell, const Piece &piece, bool selected) const
{
    const QPointF centre = cell.center();
    const qreal p = std::min(cell.width(), cell.height()) * 0.76 * 0.5;

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(15, 12, 20, 100));
    painter.drawEllipse(centre + QPointF(1.5, 3.5), p, p);

    QRadialGradient body(centre - QPointF(0.3 * p, 0.3 * p), 1.3 * p);
    QColor rim;
    if (piece.color == 1) {
        body.setColorAt(0, QColor(255, 252, 245));
        body.setColorAt(0.7, QColor(230, 222, 205));
        body.setColorAt(1, QColor(190, 180, 160));
        rim = QColor(140, 130, 110);
    } else {
        body.setColorAt(0, QColor(68, 62, 70));
        body.setColorAt(0.7, QColor(42, 38, 44));
        body.setColorAt(1, QColor(22, 18, 24));
        rim = QColor(90, 80, 95);
    }
    painter.setBrush(body);
    painter.setPen(selected ? QPen(QColor(235, 168, 52), 3.5) : QPen(rim, 2));
    painter.drawEllipse(centre, p, p);

    painter.setPen(QPen(rim, 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 0.72 * p, 0.72 * p);
    painter.drawEllipse(centre, 0.44 * p, 0.44 * p);

    if (piece.king)
        drawCrown(painter, QRectF(centre.x() - 0.45 * p, centre.y() - 0.45 * p, 0.9 * p, 0.9 * p));
}

void CheckersWidget::drawCrown(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal x = rect.x();
    const qreal y = rect.y();
    const qreal w = rect.width();
    const qreal h = rect.height();
    const QPointF points[] = {
        {x + 0.1 * w, y + 0.85 * h},  {x + 0.05 * w, y + 0.25 * h}, {x + 0.32 * w, y + 0.52 * h},
        {x + 0.5 * w, y + 0.12 * h},  {x + 0.68 * w, y + 0.52 * h}, {x + 0.95 * w, y + 0.25 * h},
        {x + 0.9 * w, y + 0.85 * h},
    };
    QLinearGradient gold(rect.topLeft(), rect.bottomRight());
    gold.setColorAt(0, QColor(255, 225, 75));
    gold.setColorAt(1, QColor(220, 150, 20));
    painter.setBrush(gold);
    painter.setPen(QPen(QColor(160, 100, 10), 1.5));
    painter.drawPolygon(points, 7);
    painter.restore();
}

} // namespace Melvara::Checkers
