#include "dotsandboxes/dotsandboxeswidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace Melvara::DotsAndBoxes {

namespace {
constexpr qreal Margin = 24;          // free space around the grid square
constexpr qreal CatchDistance = 18;   // fixed, does not scale with the widget
constexpr qreal FramePadding = 16;
constexpr qreal DotRadius = 5;

const QColor FrameOutline(52, 48, 66);
const QColor FrameFill(24, 22, 32);
const QColor FreeLineColour(42, 38, 54);
const QColor DrawnLineColour(180, 175, 200);
const QColor LastLineColour(229, 169, 60);
const QColor DotOutline(15, 14, 20);

QColor playerColour(int player, int alpha)
{
    return player == 1 ? QColor(78, 149, 255, alpha) : QColor(224, 90, 71, alpha);
}

qreal distanceToSegment(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF ab = b - a;
    const qreal len2 = QPointF::dotProduct(ab, ab);
    if (len2 <= 0) {
        const QPointF d = p - a;
        return std::sqrt(QPointF::dotProduct(d, d));
    }
    const qreal t = std::clamp(QPointF::dotProduct(p - a, ab) / len2, qreal(0), qreal(1));
    const QPointF d = p - (a + t * ab);
    return std::sqrt(QPointF::dotProduct(d, d));
}
} // namespace

DotsAndBoxesWidget::DotsAndBoxesWidget(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_MouseTracking);
}

void DotsAndBoxesWidget::setBoard(const DotsAndBoxesBoard &board)
{
    m_board = board;
    update();
}

void DotsAndBoxesWidget::setCurrentPlayer(int player)
{
    m_currentPlayer = player;
    update();
}

void DotsAndBoxesWidget::setInteractive(bool interactive)
{
    m_interactive = interactive;
    update();
}

void DotsAndBoxesWidget::setLastEdge(const Edge &edge, bool has)
{
    m_lastEdge = edge;
    m_hasLastEdge = has;
    update();
}

QSize DotsAndBoxesWidget::sizeHint() const
{
    return QSize(520, 520);
}

QSize DotsAndBoxesWidget::minimumSizeHint() const
{
    return QSize(340, 340);
}

QRectF DotsAndBoxesWidget::boardRect() const
{
    const qreal w = width();
    const qreal h = height();
    const qreal side = std::min(w, h) - 2 * Margin;
    return QRectF((w - side) / 2, (h - side) / 2, side, side);
}

QPointF DotsAndBoxesWidget::dotPosition(int row, int col) const
{
    const QRectF r = boardRect();
    const qreal cell = r.width() / BoxCount;
    return QPointF(r.left() + col * cell, r.top() + row * cell);
}

void DotsAndBoxesWidget::edgeEnds(const Edge &edge, QPointF *a, QPointF *b) const
{
    *a = dotPosition(edge.row, edge.col);
    *b = edge.orientation == Horizontal ? dotPosition(edge.row, edge.col + 1)
                                        : dotPosition(edge.row + 1, edge.col);
}

bool DotsAndBoxesWidget::edgeAtPoint(const QPointF &pos, Edge *edge) const
{
    qreal best = CatchDistance;
    bool found = false;
    // freeEdges visits horizontal then vertical lines row by row; the strict
    // comparison keeps the earliest line on equal distances.
    for (const Edge &e : m_board.freeEdges()) {
        QPointF a, b;
        edgeEnds(e, &a, &b);
        const qreal d = distanceToSegment(pos, a, b);
        if (d < best) {
            best = d;
            *edge = e;
            found = true;
        }
    }
    return found;
}

void DotsAndBoxesWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF grid = boardRect();
    const qreal cell = grid.width() / BoxCount;

    // Frame.
    p.setPen(QPen(FrameOutline, 3));
    p.setBrush(FrameFill);
    p.drawRoundedRect(grid.adjusted(-FramePadding, -FramePadding, FramePadding, FramePadding), 14, 14);

    // Claimed boxes, tinted and numbered with their owner.
    QFont numberFont = p.font();
    numberFont.setPointSize(16);
    numberFont.setWeight(QFont::Bold);
    for (int r = 0; r < BoxCount; ++r) {
        for (int c = 0; c < BoxCount; ++c) {
            const int owner = m_board.boxOwner(r, c);
            if (owner == 0)
                continue;
            const QRectF box(grid.left() + c * cell, grid.top() + r * cell, cell, cell);
            p.setPen(Qt::NoPen);
            p.setBrush(playerColour(owner, 60));
            p.drawRoundedRect(box.adjusted(3, 3, -3, -3), 6, 6);
            p.setFont(numberFont);
            p.setPen(playerColour(owner, 180));
            p.drawText(box, Qt::AlignCenter, QString::number(owner));
        }
    }
    p.setBrush(Qt::NoBrush);

    auto drawLine = [&](const Edge &e) {
        QPointF a, b;
        edgeEnds(e, &a, &b);
        p.drawLine(a, b);
    };

    // Free lines, dashed; freeEdges gives horizontal ones first.
    p.setPen(QPen(FreeLineColour, 1.5, Qt::DashLine));
    for (const Edge &e : m_board.freeEdges())
        drawLine(e);

    // Preview of the line under the mouse, in the mover's colour.
    if (m_interactive && m_hasHoverEdge) {
        p.setPen(QPen(playerColour(m_currentPlayer, 180), 4, Qt::SolidLine, Qt::RoundCap));
        drawLine(m_hoverEdge);
    }

    // Drawn lines; the newest in amber.
    const QPen drawnPen(DrawnLineColour, 4, Qt::SolidLine, Qt::RoundCap);
    const QPen lastPen(LastLineColour, 4.5, Qt::SolidLine, Qt::RoundCap);
    auto drawTaken = [&](const Edge &e) {
        p.setPen(m_hasLastEdge && e == m_lastEdge ? lastPen : drawnPen);
        drawLine(e);
    };
    for (int r = 0; r < DotCount; ++r)
        for (int c = 0; c < BoxCount; ++c)
            if (m_board.horizontalLines[r][c])
                drawTaken(Edge{Horizontal, r, c});
    for (int r = 0; r < BoxCount; ++r)
        for (int c = 0; c < DotCount; ++c)
            if (m_board.verticalLines[r][c])
                drawTaken(Edge{Vertical, r, c});

    // Dots, lit from the upper left.
    p.setPen(QPen(DotOutline, 1.5));
    for (int r = 0; r < DotCount; ++r) {
        for (int c = 0; c < DotCount; ++c) {
            const QPointF centre = dotPosition(r, c);
            QRadialGradient shade(centre - QPointF(1.5, 1.5), 6);
            shade.setColorAt(0, QColor(255, 255, 255));
            shade.setColorAt(0.7, QColor(200, 195, 215));
            shade.setColorAt(1, QColor(140, 135, 155));
            p.setBrush(shade);
            p.drawEllipse(centre, DotRadius, DotRadius);
        }
    }
}

void DotsAndBoxesWidget::mouseMoveEvent(QMouseEvent *event)
{
    Edge e;
    const bool found = edgeAtPoint(event->position(), &e);
    if (found != m_hasHoverEdge || (found && e != m_hoverEdge)) {
        m_hoverEdge = found ? e : Edge();
        m_hasHoverEdge = found;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void DotsAndBoxesWidget::mousePressEvent(QMouseEvent *event)
{
    if (!m_interactive || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    Edge e;
    if (edgeAtPoint(event->position(), &e))
        emit edgeClicked(e);
    event->accept();
}

void DotsAndBoxesWidget::leaveEvent(QEvent *event)
{
    m_hasHoverEdge = false;
    update();
    QWidget::leaveEvent(event);
}

} // namespace Melvara::DotsAndBoxes
