#include "dotsandboxes/dotsandboxeswidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

#include "boardkit/moveanimation.h"
#include "dotsandboxes/dotsandboxesnotation.h"

namespace Melvara::DotsAndBoxes {

namespace {
// Measures at the preferred size; above it they grow with the view.
constexpr qreal PreferredSide = 520;
constexpr qreal Margin = 24;          // free space around the grid square
constexpr qreal CatchDistance = 18;
// The frame fills the margin: its rim ends at the view's edge. The
// coordinates stand in it, clear of the dots, the lines' marks and the
// keyboard cursor round an outer line (10 from it).
constexpr qreal FramePadding = Margin - 1.5;
constexpr qreal LabelNear = 10;
constexpr qreal DotRadius = 5;
constexpr int LineAnimationMs = 180;

const QColor FrameOutline(52, 48, 66);
const QColor FrameFill(24, 22, 32);
// Light enough to stand out 3:1 from the frame's fill, still well below a
// drawn line.
const QColor FreeLineColour(112, 106, 134);
const QColor DrawnLineColour(180, 175, 200);
const QColor LastLineColour(229, 169, 60);
using BoardKit::HintColour;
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

int lastCol(int orientation) { return orientation == Horizontal ? BoxCount - 1 : BoxCount; }

// Sprite looks; a line's look is followed by its vertical twin.
enum SpriteLook : quint32 {
    FreeLineLook = 1,
    DrawnLineLook = 3,
    LastLineLook = 5,
    DotLook = 7,
};

bool sameBoxes(const DotsAndBoxesBoard &a, const DotsAndBoxesBoard &b)
{
    for (int r = 0; r < BoxCount; ++r)
        for (int c = 0; c < BoxCount; ++c)
            if (a.boxOwner(r, c) != b.boxOwner(r, c))
                return false;
    return true;
}
} // namespace

DotsAndBoxesWidget::DotsAndBoxesWidget(QWidget *parent)
    : QWidget(parent)
    , m_animation(new BoardKit::MoveAnimation(this))
{
    setAttribute(Qt::WA_MouseTracking);
    setFocusPolicy(Qt::StrongFocus);
    // The grid reads the same in every language; arrows follow it as drawn.
    setLayoutDirection(Qt::LeftToRight);
    BoardKit::installAccessibleFactory();
}

void DotsAndBoxesWidget::setBoard(const DotsAndBoxesBoard &board)
{
    // A line taken back while it was still being drawn in: show the truth.
    if (m_animation->isRunning() && !board.isEdgeTaken(m_lastEdge.orientation, m_lastEdge.row,
                                                       m_lastEdge.col))
        m_animation->finish();
    if (!(board == m_board))
        m_hasHint = false;
    // The claimed boxes are in the cached layer.
    if (!sameBoxes(board, m_board))
        m_cache.invalidateLayer();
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
    const bool isNew = has && (!m_hasLastEdge || !(edge == m_lastEdge));
    m_animation->finish();
    m_lastEdge = edge;
    m_hasLastEdge = has;
    if (isNew)
        m_animation->start(LineAnimationMs);
    update();
}

void DotsAndBoxesWidget::setHint(const Edge &edge)
{
    m_hintEdge = edge;
    m_hasHint = true;
    update();
}

void DotsAndBoxesWidget::clearHint()
{
    m_hasHint = false;
    update();
}

void DotsAndBoxesWidget::resetCursor()
{
    setCursorEdge(Edge{Horizontal, 0, 0});
}

void DotsAndBoxesWidget::setCursorEdge(const Edge &edge)
{
    m_cursor = edge;
    update();
}

bool DotsAndBoxesWidget::isAnimating() const
{
    return m_animation->isRunning();
}

void DotsAndBoxesWidget::finishAnimation()
{
    m_animation->finish();
}

QSize DotsAndBoxesWidget::sizeHint() const
{
    return QSize(520, 520);
}

QSize DotsAndBoxesWidget::minimumSizeHint() const
{
    return QSize(340, 340);
}

qreal DotsAndBoxesWidget::scale() const
{
    return std::max(qreal(1), std::min(width(), height()) / PreferredSide);
}

QRectF DotsAndBoxesWidget::boardRect() const
{
    const qreal w = width();
    const qreal h = height();
    const qreal side = std::min(w, h) - 2 * Margin * scale();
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
    qreal best = CatchDistance * scale();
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

QString DotsAndBoxesWidget::edgeText(const Edge &edge)
{
    // People count rows, columns and dots from 1.
    if (edge.orientation == Horizontal)
        return BoardKit::text("dab_line_h").arg(edge.row + 1).arg(edge.col + 1).arg(edge.col + 2);
    return BoardKit::text("dab_line_v").arg(edge.col + 1).arg(edge.row + 1).arg(edge.row + 2);
}

QString DotsAndBoxesWidget::cursorText() const
{
    const bool drawn = m_board.isEdgeTaken(m_cursor.orientation, m_cursor.row, m_cursor.col);
    QString text = QStringLiteral("%1: %2").arg(
        edgeText(m_cursor), BoardKit::text(drawn ? "dab_line_drawn" : "dab_line_free"));
    if (m_hasHint && m_hintEdge == m_cursor)
        text += QStringLiteral(", ") + BoardKit::text("dab_line_hint");
    return text;
}

void DotsAndBoxesWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintBoard(p, PaintCache::canCache(p) ? &m_cache : nullptr);
}

void DotsAndBoxesWidget::paintBoard(QPainter &p, PaintCache *cache) const
{
    const qreal s = scale();
    const QRectF grid = boardRect();
    const qreal cell = grid.width() / BoxCount;

    // A shape repeated at many places: drawn into a sprite once when cached.
    auto sprite = [&](SpriteLook look, const QPointF &centre, const QSizeF &extent,
                      const std::function<void(QPainter &)> &draw) {
        if (cache)
            cache->drawSprite(p, look, centre, extent, [&](QPainter &sp, const QPointF &) { draw(sp); });
        else
            draw(p);
    };

    // Frame, then the claimed boxes, tinted and numbered with their owner.
    QFont numberFont = p.font();
    numberFont.setPointSizeF(16 * s);
    numberFont.setWeight(QFont::Bold);
    auto drawFrameAndBoxes = [&](QPainter &fp) {
        fp.setPen(QPen(FrameOutline, 3 * s));
        fp.setBrush(FrameFill);
        const qreal pad = FramePadding * s;
        fp.drawRoundedRect(grid.adjusted(-pad, -pad, pad, pad), 14 * s, 14 * s);
        const qreal far = pad - 1.5 * s;
        const qreal near = LabelNear * s;
        for (int i = 0; i < DotCount; ++i) {
            const QPointF top = dotPosition(0, i);
            BoardKit::drawCoordinate(fp, QRectF(top.x() - far, grid.top() - far, 2 * far, far - near),
                                     QString::fromStdString(columnLabel(i)), DrawnLineColour,
                                     11 * s);
            const QPointF left = dotPosition(i, 0);
            BoardKit::drawCoordinate(fp, QRectF(grid.left() - far, left.y() - far, far - near, 2 * far),
                                     QString::fromStdString(rowLabel(i)), DrawnLineColour,
                                     11 * s);
        }
        for (int r = 0; r < BoxCount; ++r) {
            for (int c = 0; c < BoxCount; ++c) {
                const int owner = m_board.boxOwner(r, c);
                if (owner == 0)
                    continue;
                const QRectF box(grid.left() + c * cell, grid.top() + r * cell, cell, cell);
                fp.setPen(Qt::NoPen);
                fp.setBrush(playerColour(owner, 60));
                fp.drawRoundedRect(box.adjusted(3 * s, 3 * s, -3 * s, -3 * s), 6 * s, 6 * s);
                fp.setFont(numberFont);
                fp.setPen(playerColour(owner, 180));
                fp.drawText(box, Qt::AlignCenter, QString::number(owner));
            }
        }
    };
    if (cache)
        cache->drawLayer(p, size(), drawFrameAndBoxes);
    else
        drawFrameAndBoxes(p);
    p.setBrush(Qt::NoBrush);

    auto drawLine = [&](const Edge &e) {
        QPointF a, b;
        edgeEnds(e, &a, &b);
        p.drawLine(a, b);
    };
    auto lineSprite = [&](SpriteLook look, const Edge &e, const QPen &pen) {
        QPointF a, b;
        edgeEnds(e, &a, &b);
        // Square and round caps reach half the pen's width past the ends.
        const qreal along = cell / 2 + pen.widthF() / 2;
        const qreal across = pen.widthF() / 2;
        const bool horizontal = e.orientation == Horizontal;
        sprite(SpriteLook(look + (horizontal ? 0 : 1)), (a + b) / 2,
               horizontal ? QSizeF(along, across) : QSizeF(across, along), [&](QPainter &lp) {
                   lp.setPen(pen);
                   lp.drawLine(a, b);
               });
    };

    // Free lines, dashed; freeEdges gives horizontal ones first.
    const QPen freePen(FreeLineColour, 2 * s, Qt::DashLine);
    for (const Edge &e : m_board.freeEdges())
        lineSprite(FreeLineLook, e, freePen);

    // The suggested line, with a soft glow so it reads as advice
    // rather than as a line drawn.
    if (m_hasHint && !m_board.isEdgeTaken(m_hintEdge.orientation, m_hintEdge.row, m_hintEdge.col)) {
        QColor glow = HintColour;
        glow.setAlpha(70);
        p.setPen(QPen(glow, 12 * s, Qt::SolidLine, Qt::RoundCap));
        drawLine(m_hintEdge);
        p.setPen(QPen(HintColour, 3 * s, Qt::SolidLine, Qt::RoundCap));
        drawLine(m_hintEdge);
    }

    // Preview of the line under the mouse, in the mover's colour.
    if (m_interactive && m_hasHoverEdge) {
        p.setPen(QPen(playerColour(m_currentPlayer, 180), 4 * s, Qt::SolidLine, Qt::RoundCap));
        drawLine(m_hoverEdge);
    }

    // Drawn lines; the newest in amber, drawn in from its middle while it
    // animates.
    const QPen drawnPen(DrawnLineColour, 4 * s, Qt::SolidLine, Qt::RoundCap);
    const QPen lastPen(LastLineColour, 4.5 * s, Qt::SolidLine, Qt::RoundCap);
    auto drawTaken = [&](const Edge &e) {
        const bool last = m_hasLastEdge && e == m_lastEdge;
        if (last && m_animation->isRunning()) {
            QPointF a, b;
            edgeEnds(e, &a, &b);
            const QPointF mid = (a + b) / 2;
            const qreal t = m_animation->progress();
            p.setPen(lastPen);
            p.drawLine(mid + (a - mid) * t, mid + (b - mid) * t);
            return;
        }
        lineSprite(last ? LastLineLook : DrawnLineLook, e, last ? lastPen : drawnPen);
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
    for (int r = 0; r < DotCount; ++r) {
        for (int c = 0; c < DotCount; ++c) {
            const QPointF centre = dotPosition(r, c);
            // The outline's pen reaches 0.75 past the radius.
            sprite(DotLook, centre, QSizeF(6 * s, 6 * s), [&](QPainter &dp) {
                dp.setPen(QPen(DotOutline, 1.5 * s));
                QRadialGradient shade(centre - QPointF(1.5, 1.5) * s, 6 * s);
                shade.setColorAt(0, QColor(255, 255, 255));
                shade.setColorAt(0.7, QColor(200, 195, 215));
                shade.setColorAt(1, QColor(140, 135, 155));
                dp.setBrush(shade);
                dp.drawEllipse(centre, DotRadius * s, DotRadius * s);
            });
        }
    }

    // Keyboard cursor: a capsule round its line, only while the board has focus.
    if (m_keys.isShown(*this)) {
        QPointF a, b;
        edgeEnds(m_cursor, &a, &b);
        const qreal half = 10 * s;
        const QRectF around = QRectF(a, b).normalized().adjusted(-half, -half, half, half);
        QPainterPath capsule;
        capsule.addRoundedRect(around, half, half);
        BoardKit::drawFocusCursor(p, capsule);
    }
}

void DotsAndBoxesWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_keys.mouseUsed())
        update();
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
    if (m_keys.mouseUsed())
        update();
    if (!m_interactive || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    // A line still being drawn in: show it whole and take no new one yet.
    if (m_animation->isRunning()) {
        m_animation->finish();
        return;
    }
    Edge e;
    if (edgeAtPoint(event->position(), &e)) {
        m_cursor = e;
        emit edgeClicked(e);
    }
}

void DotsAndBoxesWidget::leaveEvent(QEvent *event)
{
    m_hasHoverEdge = false;
    update();
    QWidget::leaveEvent(event);
}

void DotsAndBoxesWidget::moveCursor(int key)
{
    Edge e = m_cursor;
    const bool horizontal = e.orientation == Horizontal;
    // Lines are walked by their midpoints: left and right along a row of
    // like lines, up and down half a box at a time, so horizontal and
    // vertical lines alternate.
    switch (key) {
    case Qt::Key_Left:
        e.col = std::max(0, e.col - 1);
        break;
    case Qt::Key_Right:
        e.col = std::min(lastCol(e.orientation), e.col + 1);
        break;
    case Qt::Key_Home:
        e.col = 0;
        break;
    case Qt::Key_End:
        e.col = lastCol(e.orientation);
        break;
    case Qt::Key_Down:
        if (horizontal && e.row < BoxCount)
            e = Edge{Vertical, e.row, e.col};
        else if (!horizontal)
            e = Edge{Horizontal, e.row + 1, std::min(e.col, BoxCount - 1)};
        break;
    case Qt::Key_Up:
        if (horizontal && e.row > 0)
            e = Edge{Vertical, e.row - 1, e.col};
        else if (!horizontal)
            e = Edge{Horizontal, e.row, std::min(e.col, BoxCount - 1)};
        break;
    default:
        return;
    }
    if (e == m_cursor)
        return;
    m_cursor = e;
    update();
    BoardKit::announce(this, cursorText());
}

void DotsAndBoxesWidget::keyPressEvent(QKeyEvent *event)
{
    if (m_keys.keyPressed())
        update();
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        moveCursor(event->key());
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        event->accept();
        if (!m_interactive)
            return;
        if (m_animation->isRunning()) {
            m_animation->finish();
            return;
        }
        if (!m_board.isEdgeTaken(m_cursor.orientation, m_cursor.row, m_cursor.col))
            emit edgeClicked(m_cursor);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void DotsAndBoxesWidget::resizeEvent(QResizeEvent *event)
{
    m_animation->finish();
    // Every cached shape scales with the view and sits at sub-pixel offsets
    // the new size changes.
    m_cache.invalidate();
    QWidget::resizeEvent(event);
}

void DotsAndBoxesWidget::changeEvent(QEvent *event)
{
    // The numbers in the cached boxes use the widget's font.
    if (event->type() == QEvent::FontChange)
        m_cache.invalidate();
    QWidget::changeEvent(event);
}

void DotsAndBoxesWidget::focusInEvent(QFocusEvent *event)
{
    m_keys.focusIn(event);
    update();
    QWidget::focusInEvent(event);
}

void DotsAndBoxesWidget::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}

} // namespace Melvara::DotsAndBoxes
