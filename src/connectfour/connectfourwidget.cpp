#include "connectfour/connectfourwidget.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

#include "boardkit/moveanimation.h"
#include "connectfour/connectfournotation.h"

namespace Melvara::ConnectFour {

namespace {

constexpr qreal PreferredWidth = 560;
// Room above the grid for the whole preview piece, below it for the frame.
constexpr qreal PreferredHeight = 504;
constexpr qreal TopBand = 64;
constexpr qreal BottomBand = 8;

} // namespace

ConnectFourWidget::ConnectFourWidget(QWidget *parent)
    : QWidget(parent)
    , m_drop(new BoardKit::MoveAnimation(this))
{
    // The preview follows the pointer without a pressed button.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The grid is the same in every language: arrows follow it as drawn.
    setLayoutDirection(Qt::LeftToRight);
    BoardKit::installAccessibleFactory();
}

QSize ConnectFourWidget::sizeHint() const
{
    return {int(PreferredWidth), int(PreferredHeight)};
}

QSize ConnectFourWidget::minimumSizeHint() const
{
    return {350, 300};
}

void ConnectFourWidget::setBoard(const ConnectFourBoard &board)
{
    const ConnectFourBoard before = m_board;
    m_board = board;
    // One piece more than before: it falls into place. Anything else (undo,
    // a new game) shows the true grid at once.
    int added = 0;
    int row = -1;
    int col = -1;
    if (board.pieceCount == before.pieceCount + 1) {
        for (int r = 0; r < RowCount; ++r) {
            for (int k = 0; k < ColumnCount; ++k) {
                if (board.cells[r][k] == before.cells[r][k])
                    continue;
                ++added;
                if (before.cells[r][k] == 0) {
                    row = r;
                    col = k;
                }
            }
        }
    }
    if (added == 1 && row >= 0) {
        m_drop->finish();
        m_dropRow = row;
        m_dropColumn = col;
        // A longer fall takes a little longer.
        m_drop->start(150 + 25 * (RowCount - 1 - row));
    } else if (board != before) {
        m_drop->finish();
    }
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

void ConnectFourWidget::setHintColumn(int col)
{
    m_hintColumn = (col >= 0 && col < ColumnCount) ? col : -1;
    update();
}

void ConnectFourWidget::setCursorColumn(int col)
{
    m_cursorColumn = std::clamp(col, 0, ColumnCount - 1);
    update();
}

bool ConnectFourWidget::isAnimating() const
{
    return m_drop->isRunning();
}

void ConnectFourWidget::finishAnimation()
{
    m_drop->finish();
}

qreal ConnectFourWidget::scale() const
{
    return std::max<qreal>(1.0, std::min(width() / PreferredWidth, height() / PreferredHeight));
}

QRectF ConnectFourWidget::boardRect() const
{
    const qreal W = width();
    const qreal H = height();
    const qreal s = scale();
    qreal w = W - 32 * s;
    qreal h = w / (7.0 / 6.0);
    if (h > H - (TopBand + BottomBand) * s) {
        h = H - (TopBand + BottomBand) * s;
        w = h * 7.0 / 6.0;
    }
    return QRectF((W - w) / 2, (H + (TopBand - BottomBand) * s - h) / 2, w, h);
}

int ConnectFourWidget::columnAt(qreal x) const
{
    const QRectF rect = boardRect();
    if (rect.width() <= 0 || x < rect.left() || x > rect.right())
        return -1;
    const int k = int((x - rect.left()) / (rect.width() / ColumnCount));
    return (k >= 0 && k < ColumnCount) ? k : -1;
}

QString ConnectFourWidget::cursorText() const
{
    int free = 0;
    for (int r = 0; r < RowCount; ++r)
        free += m_board.cellAt(r, m_cursorColumn) == 0;
    const QString column = QString::number(m_cursorColumn + 1);
    if (free == 0)
        return BoardKit::text("c4_column_full").arg(column);
    if (free == 1)
        return BoardKit::text("c4_column_one").arg(column);
    if (free == 2)
        return BoardKit::text("c4_column_two").arg(column);
    return BoardKit::text("c4_column_free").arg(column, QString::number(free));
}

void ConnectFourWidget::mousePressEvent(QMouseEvent *event)
{
    if (m_keys.mouseUsed())
        update();
    if (!m_interactive || event->button() != Qt::LeftButton)
        return;
    // A click while a piece still falls would act on a grid not yet drawn.
    if (isAnimating()) {
        m_drop->finish();
        return;
    }
    const int k = columnAt(event->position().x());
    if (k < 0)
        return;
    m_cursorColumn = k;
    if (m_board.isColumnFull(k))
        return;
    emit columnSelected(k);
}

void ConnectFourWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_keys.mouseUsed())
        update();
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

void ConnectFourWidget::keyPressEvent(QKeyEvent *event)
{
    if (m_keys.keyPressed())
        update();
    int next = m_cursorColumn;
    switch (event->key()) {
    case Qt::Key_Left: next = std::max(0, next - 1); break;
    case Qt::Key_Right: next = std::min(ColumnCount - 1, next + 1); break;
    case Qt::Key_Home: next = 0; break;
    case Qt::Key_End: next = ColumnCount - 1; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        event->accept();
        if (!m_interactive)
            return;
        if (isAnimating()) {
            m_drop->finish();
            return;
        }
        if (!m_board.isColumnFull(m_cursorColumn))
            emit columnSelected(m_cursorColumn);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (next != m_cursorColumn) {
        m_cursorColumn = next;
        update();
        BoardKit::announce(this, cursorText());
    }
}

void ConnectFourWidget::focusInEvent(QFocusEvent *event)
{
    m_keys.focusIn(event);
    QWidget::focusInEvent(event);
    update();
    BoardKit::announce(this, cursorText());
}

void ConnectFourWidget::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

namespace {

// The holes of a grid rectangle, worked out once per paint.
struct Grid
{
    Grid(const QRectF &board, qreal scale)
        : rect(board), cellW(board.width() / ColumnCount), cellH(board.height() / RowCount),
          R(0.4 * std::min(cellH, cellW)), s(scale)
    {
    }
    // Row 0 is the bottom row.
    QPointF centre(int r, int k) const
    {
        return QRectF(rect.left() + k * cellW, rect.bottom() - (r + 1) * cellH, cellW, cellH)
            .center();
    }
    // Where the preview piece of a column hangs, above the grid.
    QPointF above(int k) const
    {
        return QPointF(rect.left() + (k + 0.5) * cellW, rect.top() - R - 8 * s);
    }

    QRectF rect;
    qreal cellW;
    qreal cellH;
    qreal R; // of a hole
    qreal s; // growth past the preferred size
};

// Shapes shared by the direct and the cached paint, so both stay one look.

void drawHover(QPainter &p, const Grid &g, int column, int player)
{
    p.setPen(Qt::NoPen);
    p.setBrush(player == 1 ? QColor(224, 90, 71, 180) : QColor(245, 185, 45, 180));
    p.drawEllipse(g.above(column), 0.85 * g.R, 0.85 * g.R);
    p.setBrush(QColor(255, 255, 255, 20));
    p.drawRoundedRect(QRectF(g.rect.left() + column * g.cellW + 2 * g.s, g.rect.top(),
                             g.cellW - 4 * g.s, g.rect.height()),
                      8 * g.s, 8 * g.s);
}

void drawFrame(QPainter &p, const Grid &g)
{
    QPainterPath frame;
    const qreal out = 8 * g.s;
    frame.addRoundedRect(g.rect.adjusted(-out, -out, out, out), 16 * g.s, 16 * g.s);
    QLinearGradient frameFill(g.rect.topLeft(), g.rect.bottomRight());
    // Blue enough that the dark holes stand 3:1 from it at its darkest.
    frameFill.setColorAt(0, QColor(52, 110, 222, 255));
    frameFill.setColorAt(1, QColor(44, 100, 210, 255));
    p.setBrush(frameFill);
    p.setPen(QPen(QColor(90, 140, 235, 255), 3 * g.s));
    p.drawPath(frame);

    // Column numbers in the frame below the holes: pieces hang above the
    // grid, never below it. White on the blue reads 4.5:1 at its darkest.
    for (int k = 0; k < ColumnCount; ++k) {
        const qreal top = g.centre(0, k).y() + g.R + g.s;
        const qreal bottom = g.rect.bottom() + out - 1.5 * g.s;
        BoardKit::drawCoordinate(p, QRectF(g.rect.left() + k * g.cellW, top, g.cellW, bottom - top),
                                 QString::fromStdString(columnLabel(k)), Qt::white, 11 * g.s);
    }
}

void drawHole(QPainter &p, const QPointF &P, qreal R, qreal s)
{
    QRadialGradient hole(P, R);
    hole.setColorAt(0, QColor(14, 12, 20, 255));
    hole.setColorAt(0.85, QColor(18, 16, 26, 255));
    hole.setColorAt(1, QColor(32, 28, 44, 255));
    p.setPen(QPen(QColor(12, 18, 38, 255), 2 * s));
    p.setBrush(hole);
    p.drawEllipse(P, R, R);
}

// mark: 0 plain, 1 last move, 2 winning.
void drawPiece(QPainter &p, const QPointF &P, qreal R, qreal s, int piece, int mark)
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
        p.setPen(QPen(QColor(255, 255, 255, 255), 4 * s));
    else if (mark == 1)
        p.setPen(QPen(QColor(255, 255, 255, 180), 2 * s));
    else
        p.setPen(QPen(QColor(0, 0, 0, 80), 1.5 * s));
    p.setBrush(fill);
    p.drawEllipse(P, 0.95 * R, 0.95 * R);

    p.setPen(QPen(QColor(255, 255, 255, 60), 1.5 * s));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(P, 0.6 * R, 0.6 * R);

    if (mark == 2) {
        p.setPen(QPen(Qt::white, 2 * s));
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawEllipse(P, 0.25 * R, 0.25 * R);
    }
}

} // namespace

QPointF ConnectFourWidget::cellCentre(int row, int col) const
{
    return Grid(boardRect(), scale()).centre(row, col);
}

int ConnectFourWidget::markAt(int row, int col) const
{
    if (m_winningCells.contains(Cell(row, col)))
        return 2;
    return (row == m_lastRow && col == m_lastColumn) ? 1 : 0;
}

bool ConnectFourWidget::isFalling(int row, int col) const
{
    return row == m_dropRow && col == m_dropColumn && isAnimating();
}

void ConnectFourWidget::drawOverlays(QPainter &p) const
{
    const Grid g(boardRect(), scale());

    // The suggested column: a ring in the hole its piece would fill.
    if (m_hintColumn >= 0 && !m_board.isColumnFull(m_hintColumn)) {
        int row = 0;
        while (m_board.cellAt(row, m_hintColumn) != 0)
            ++row;
        const QPointF P = g.centre(row, m_hintColumn);
        p.save();
        p.setPen(QPen(BoardKit::HintColour, 3 * g.s));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(P, 0.78 * g.R, 0.78 * g.R);
        p.setPen(Qt::NoPen);
        QColor dot = BoardKit::HintColour;
        dot.setAlpha(200);
        p.setBrush(dot);
        p.drawEllipse(P, 0.3 * g.R, 0.3 * g.R);
        p.restore();
    }

    // The falling piece shows above the grid and through the holes of its
    // column, behind the frame between them.
    if (isAnimating() && m_dropRow >= 0) {
        const int piece = m_board.cellAt(m_dropRow, m_dropColumn);
        const QPointF from = g.above(m_dropColumn);
        const QPointF to = g.centre(m_dropRow, m_dropColumn);
        // The animation eases out; a falling piece speeds up instead.
        const qreal t = 1.0 - std::cbrt(1.0 - m_drop->progress());
        const QPointF at = from + (to - from) * (t * t);
        // Only the part around the piece: a clip as large as the view
        // would cost more than the rest of the paint.
        const QRectF near(at.x() - g.R - 2 * g.s, at.y() - g.R - 2 * g.s, 2 * g.R + 4 * g.s,
                          2 * g.R + 4 * g.s);
        QPainterPath window;
        window.addRect(near.intersected(QRectF(0, 0, width(), g.rect.top() - 8 * g.s)));
        for (int r = 0; r < RowCount; ++r) {
            const QPointF hole = g.centre(r, m_dropColumn);
            if (std::abs(hole.y() - at.y()) < 2 * g.R + 4 * g.s)
                window.addEllipse(hole, g.R, g.R);
        }
        window.setFillRule(Qt::WindingFill);
        p.save();
        p.setClipPath(window, Qt::IntersectClip);
        drawPiece(p, at, g.R, g.s, piece, 0);
        p.restore();
    }

    if (m_keys.isShown(*this)) {
        const qreal inset = 3 * g.s;
        BoardKit::drawFocusCursor(
            p,
            QRectF(g.rect.left() + m_cursorColumn * g.cellW + inset, g.rect.top() + inset,
                   g.cellW - 2 * inset, g.rect.height() - 2 * inset),
            10 * g.s);
    }
}

void ConnectFourWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Below this radius a piece could reach a neighbouring hole, which the
    // cached order (all holes, then pieces) would paint over differently.
    if (Grid(boardRect(), scale()).R >= 10 && PaintCache::canCache(p))
        paintCached(p);
    else
        paintDirect(p);
}

void ConnectFourWidget::resizeEvent(QResizeEvent *event)
{
    // A real resize ends a fall; Qt also resends the size (no old size) to
    // hidden widgets it renders, which changes nothing.
    if (event->oldSize().isValid() && event->size() != event->oldSize())
        m_drop->finish();
    m_cache.invalidate();
    QWidget::resizeEvent(event);
}

void ConnectFourWidget::paintDirect(QPainter &p) const
{
    const Grid g(boardRect(), scale());

    if (m_interactive && m_hoverColumn >= 0 && !m_board.isColumnFull(m_hoverColumn))
        drawHover(p, g, m_hoverColumn, m_currentPlayer);

    drawFrame(p, g);

    for (int r = 0; r < RowCount; ++r) {
        for (int k = 0; k < ColumnCount; ++k) {
            const QPointF P = g.centre(r, k);
            drawHole(p, P, g.R, g.s);
            const int piece = m_board.cellAt(r, k);
            if (piece != 0 && !isFalling(r, k))
                drawPiece(p, P, g.R, g.s, piece, markAt(r, k));
        }
    }
    drawOverlays(p);
}

void ConnectFourWidget::paintCached(QPainter &p)
{
    const Grid g(boardRect(), scale());

    // The hover strip lies under the frame, so it comes first as before.
    if (m_interactive && m_hoverColumn >= 0 && !m_board.isColumnFull(m_hoverColumn))
        drawHover(p, g, m_hoverColumn, m_currentPlayer);

    m_cache.drawLayer(p, size(), [&](QPainter &layer) {
        drawFrame(layer, g);
        for (int r = 0; r < RowCount; ++r)
            for (int k = 0; k < ColumnCount; ++k)
                drawHole(layer, g.centre(r, k), g.R, g.s);
    });

    for (int r = 0; r < RowCount; ++r) {
        for (int k = 0; k < ColumnCount; ++k) {
            const int piece = m_board.cellAt(r, k);
            if (piece == 0 || isFalling(r, k))
                continue;
            const int mark = markAt(r, k);
            // Pen reach included: the winning rim is 4 wide.
            m_cache.drawSprite(p, quint32(piece * 4 + mark), g.centre(r, k), g.R + 3 * g.s,
                               [&](QPainter &sp, const QPointF &P) {
                                   drawPiece(sp, P, g.R, g.s, piece, mark);
                               });
        }
    }
    drawOverlays(p);
}

} // namespace Melvara::ConnectFour
