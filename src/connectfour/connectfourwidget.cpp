#include "connectfour/connectfourwidget.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

namespace Melvara::ConnectFour {

ConnectFourWidget::ConnectFourWidget(QWidget *parent) : QWidget(parent)
{
    // The preview follows the pointer without a pressed button.
    setMouseTracking(true);
}

QSize ConnectFourWidget::sizeHint() const
{
    return {560, 480};
}

QSize ConnectFourWidget::minimumSizeHint() const
{
    return {350, 300};
}

void ConnectFourWidget::setBoard(const ConnectFourBoard &board)
{
    m_board = board;
    update();
}

void ConnectFourWidget::setCurrentPlayer(int player)
{
    m_currentPlayer = player;
    update();
}

void ConnectFourWidget::setInteractive(bool interactive)
{
    m_interactive = interactive;
    update();
}

void ConnectFourWidget::setLastMove(int row, int col)
{
    m_lastRow = row;
    m_lastColumn = col;
    update();
}

void ConnectFourWidget::setWinningCells(const CellList &cells)
{
    m_winningCells = cells;
    update();
}

QRectF ConnectFourWidget::boardRect() const
{
    const qreal W = width();
    const qreal H = height();
    qreal w = W - 32;
    qreal h = w / (7.0 / 6.0);
    if (h > H - 48) {
        h = H - 48;
        w = h * 7.0 / 6.0;
    }
    return QRectF((W - w) / 2, (H + 32 - h) / 2, w, h);
}

int ConnectFourWidget::columnAt(qreal x) const
{
    const QRectF rect = boardRect();
    if (rect.width() <= 0 || x < rect.left() || x > rect.right())
        return -1;
    const int k = int((x - rect.left()) / (rect.width() / ColumnCount));
    return (k >= 0 && k < ColumnCount) ? k : -1;
}

void ConnectFourWidget::mousePressEvent(QMouseEvent *event)
{
    if (!m_interactive || event->button() != Qt::LeftButton)
        return;
    const int k = columnAt(event->position().x());
    if (k < 0 || m_board.isColumnFull(k))
        return;
    emit columnSelected(k);
}

void ConnectFourWidget::mouseMoveEvent(QMouseEvent *event)
{
    const int k = columnAt(event->position().x());
    if (k != m_hoverColumn) {
        m_hoverColumn = k;
        update();
    }
}

void ConnectFourWidget::leaveEvent(QEvent *)
{
    m_hoverColumn = -1;
    update();
}

namespace {

// The holes of a grid rectangle, worked out once per paint.
struct Grid
{
    explicit Grid(const QRectF &board)
        : rect(board), cellW(board.width() / ColumnCount), cellH(board.height() / RowCount),
          R(0.4 * std::min(cellH, cellW))
    {
    }
    // Row 0 is the bottom row.
    QPointF centre(int r, int k) const
    {
        return QRectF(rect.left() + k * cellW, rect.bottom() - (r + 1) * cellH, cellW, cellH)
            .center();
    }

    QRectF rect;
    qreal cellW;
    qreal cellH;
    qreal R; // of a hole
};

// Shapes shared by the direct and the cached paint, so both stay one look.

void drawHover(QPainter &p, const QRectF &rect, qreal cellW, qreal R, int column, int player)
{
    p.setPen(Qt::NoPen);
    p.setBrush(player == 1 ? QColor(224, 90, 71, 180) : QColor(245, 185, 45, 180));
    p.drawEllipse(QPointF(rect.left() + (column + 0.5) * cellW, rect.top() - R - 8), 0.85 * R,
                  0.85 * R);
    p.setBrush(QColor(255, 255, 255, 20));
    p.drawRoundedRect(QRectF(rect.left() + column * cellW + 2, rect.top(), cellW - 4, rect.height()),
                      8, 8);
}

void drawFrame(QPainter &p, const QRectF &rect)
{
    QPainterPath frame;
    frame.addRoundedRect(rect.adjusted(-8, -8, 8, 8), 16, 16);
    QLinearGradient frameFill(rect.topLeft(), rect.bottomRight());
    frameFill.setColorAt(0, QColor(28, 42, 85, 255));
    frameFill.setColorAt(1, QColor(16, 25, 52, 255));
    p.setBrush(frameFill);
    p.setPen(QPen(QColor(60, 95, 185, 255), 3));
    p.drawPath(frame);
}

void drawHole(QPainter &p, const QPointF &P, qreal R)
{
    QRadialGradient hole(P, R);
    hole.setColorAt(0, QColor(14, 12, 20, 255));
    hole.setColorAt(0.85, QColor(18, 16, 26, 255));
    hole.setColorAt(1, QColor(32, 28, 44, 255));
    p.setPen(QPen(QColor(12, 18, 38, 255), 2));
    p.setBrush(hole);
    p.drawEllipse(P, R, R);
}

// mark: 0 plain, 1 last move, 2 winning.
void drawPiece(QPainter &p, const QPointF &P, qreal R, int piece, int mark)
{
    QRadialGradient fill(P - QPointF(0.3 * R, 0.3 * R), 1.2 * R);
    if (piece == 1) {
        fill.setColorAt(0, QColor(255, 120, 100, 255));
        fill.setColorAt(0.7, QColor(220, 50, 40, 255));
        fill.setColorAt(1, QColor(140, 20, 20, 255));
    } else {
        fill.setColorAt(0, QColor(255, 235, 120, 255));
        fill.setColorAt(0.7, QColor(240, 180, 20, 255));
        fill.setColorAt(1, QColor(170, 110, 10, 255));
    }
    if (mark == 2)
        p.setPen(QPen(QColor(255, 255, 255, 255), 4));
    else if (mark == 1)
        p.setPen(QPen(QColor(255, 255, 255, 180), 2));
    else
        p.setPen(QPen(QColor(0, 0, 0, 80), 1.5));
    p.setBrush(fill);
    p.drawEllipse(P, 0.95 * R, 0.95 * R);

    p.setPen(QPen(QColor(255, 255, 255, 60), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(P, 0.6 * R, 0.6 * R);

    if (mark == 2) {
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawEllipse(P, 0.25 * R, 0.25 * R);
    }
}

} // namespace

int ConnectFourWidget::markAt(int row, int col) const
{
    if (m_winningCells.contains(Cell(row, col)))
        return 2;
    return (row == m_lastRow && col == m_lastColumn) ? 1 : 0;
}

void ConnectFourWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Below this radius a piece could reach a neighbouring hole, which the
    // cached order (all holes, then pieces) would paint over differently.
    if (Grid(boardRect()).R >= 10 && PaintCache::canCache(p))
        paintCached(p);
    else
        paintDirect(p);
}

void ConnectFourWidget::resizeEvent(QResizeEvent *event)
{
    m_cache.invalidate();
    QWidget::resizeEvent(event);
}

void ConnectFourWidget::paintDirect(QPainter &p) const
{
    const Grid grid(boardRect());
    const qreal R = grid.R;

    if (m_interactive && m_hoverColumn >= 0 && !m_board.isColumnFull(m_hoverColumn))
        drawHover(p, grid.rect, grid.cellW, R, m_hoverColumn, m_currentPlayer);

    drawFrame(p, grid.rect);

    for (int r = 0; r < RowCount; ++r) {
        for (int k = 0; k < ColumnCount; ++k) {
            const QPointF P = grid.centre(r, k);
            drawHole(p, P, R);
            const int piece = m_board.cellAt(r, k);
            if (piece != 0)
                drawPiece(p, P, R, piece, markAt(r, k));
        }
    }
}

void ConnectFourWidget::paintCached(QPainter &p)
{
    const Grid grid(boardRect());
    const qreal R = grid.R;

    // The hover strip lies under the frame, so it comes first as before.
    if (m_interactive && m_hoverColumn >= 0 && !m_board.isColumnFull(m_hoverColumn))
        drawHover(p, grid.rect, grid.cellW, R, m_hoverColumn, m_currentPlayer);

    m_cache.drawLayer(p, size(), [&](QPainter &layer) {
        drawFrame(layer, grid.rect);
        for (int r = 0; r < RowCount; ++r)
            for (int k = 0; k < ColumnCount; ++k)
                drawHole(layer, grid.centre(r, k), R);
    });

    for (int r = 0; r < RowCount; ++r) {
        for (int k = 0; k < ColumnCount; ++k) {
            const int piece = m_board.cellAt(r, k);
            if (piece == 0)
                continue;
            const int mark = markAt(r, k);
            // Pen reach included: the winning rim is 4 wide.
            m_cache.drawSprite(p, quint32(piece * 4 + mark), grid.centre(r, k), R + 3,
                               [&](QPainter &sp, const QPointF &P) { drawPiece(sp, P, R, piece, mark); });
        }
    }
}

} // namespace Melvara::ConnectFour
