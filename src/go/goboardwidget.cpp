#include "go/goboardwidget.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

#include "boardkit/moveanimation.h"
#include "go/gonotation.h"

namespace Melvara::Go {

namespace {

// Outer lines sit this far inside the board square (at the preferred size):
// far enough that a stone on them leaves the coordinates, in the band
// between them and the board's edge, uncovered.
constexpr double Margin = 46.0;
// The coordinates' band, from the board's edge inwards.
constexpr double LabelInset = 6.0;
constexpr double LabelBand = 16.0;
constexpr double MinSide = 240.0;
constexpr double PreferredSide = 520.0;
const QColor LabelColour(80, 55, 30);

} // namespace

GoBoardWidget::GoBoardWidget(QWidget *parent)
    : QWidget(parent)
    , m_appear(new BoardKit::MoveAnimation(this))
{
    qRegisterMetaType<Melvara::Go::Point>("Melvara::Go::Point");
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The goban reads the same in every language: arrows follow it as drawn.
    setLayoutDirection(Qt::LeftToRight);
    BoardKit::installAccessibleFactory();
}

QSize GoBoardWidget::sizeHint() const
{
    return {520, 520};
}

QSize GoBoardWidget::minimumSizeHint() const
{
    return {360, 360};
}

void GoBoardWidget::setBoard(const GoBoard &board)
{
    // Spacing, and with it every cached image, follows the board size.
    if (board.size() != m_board.size())
        m_cache.invalidate();
    // One stone more on an empty point (captures aside): it settles in.
    // Anything else (undo, a new game) shows the true board at once.
    int added = 0;
    Point at{-1, -1};
    if (board.size() == m_board.size()) {
        for (int row = 0; row < board.size(); ++row) {
            for (int col = 0; col < board.size(); ++col) {
                if (m_board.cell(row, col) == Empty && board.cell(row, col) != Empty) {
                    ++added;
                    at = Point{row, col};
                }
            }
        }
    }
    const bool changed = !(board == m_board);
    m_board = board;
    if (added == 1) {
        m_appear->finish();
        m_appearing = at;
        m_appear->start(180);
    } else if (changed) {
        m_appear->finish();
    }
    if (!m_board.contains(m_cursor))
        m_cursor = Point{m_board.size() / 2, m_board.size() / 2};
    update();
}

void GoBoardWidget::setCounting(const std::optional<GoCounting> &counting)
{
    m_counting = counting;
    update();
}

QString GoBoardWidget::countingDescription() const
{
    if (!m_counting)
        return {};
    const int size = m_board.size();
    auto names = [size](const QList<Point> &points) {
        QStringList out;
        for (const Point &p : points)
            out.append(pointName(p, size));
        return out.join(QStringLiteral(", "));
    };
    const std::set<Point> &dead = m_counting->dead();
    QStringList lines;
    lines.append(dead.empty() ? BoardKit::text("go_count_no_dead")
                              : BoardKit::text("go_count_dead_list")
                                    .arg(names(QList<Point>(dead.begin(), dead.end()))));
    for (int color : {Black, White}) {
        const QList<Point> points = m_counting->territoryPoints(color);
        lines.append(BoardKit::text(color == Black ? "go_count_territory_black"
                                                   : "go_count_territory_white")
                         .arg(points.size())
                         .arg(names(points)));
    }
    return lines.join(QStringLiteral(". "));
}

bool GoBoardWidget::canPlayAt(const Point &p) const
{
    return m_board.contains(p) && m_board.isLegalMove(p, m_currentPlayer, m_koPoint);
}

bool GoBoardWidget::isAnimating() const
{
    return m_appear->isRunning();
}

void GoBoardWidget::finishAnimation()
{
    m_appear->finish();
}

void GoBoardWidget::setCurrentPlayer(int player)
{
    m_currentPlayer = player;
    update();
}

void GoBoardWidget::setInteractive(bool interactive)
{
    m_interactive = interactive;
    update();
}

void GoBoardWidget::setLastMove(const OptionalPoint &point)
{
    m_lastMove = point;
    update();
}

void GoBoardWidget::setKoPoint(const OptionalPoint &point)
{
    m_koPoint = point;
}

void GoBoardWidget::setHint(const OptionalPoint &point)
{
    m_hint = point;
    update();
}

void GoBoardWidget::setCursorPoint(const Point &point)
{
    if (m_board.contains(point)) {
        m_cursor = point;
        update();
    }
}

double GoBoardWidget::scale() const
{
    return std::max(1.0, std::min(width(), height()) / PreferredSide);
}

QRectF GoBoardWidget::boardRect() const
{
    const double w = width();
    const double h = height();
    const double side = std::max(std::min(w, h) - 40.0 * scale(), MinSide);
    return {(w - side) / 2.0, (h - side) / 2.0, side, side};
}

double GoBoardWidget::spacing() const
{
    return (boardRect().width() - 2 * Margin * scale()) / (m_board.size() - 1);
}

QPointF GoBoardWidget::intersection(int row, int col) const
{
    const QRectF square = boardRect();
    const double d = spacing();
    const double margin = Margin * scale();
    return {square.x() + margin + col * d, square.y() + margin + row * d};
}

OptionalPoint GoBoardWidget::pointAt(const QPointF &pos) const
{
    const double reach = 0.48 * spacing();
    for (int row = 0; row < m_board.size(); ++row) {
        for (int col = 0; col < m_board.size(); ++col) {
            const QPointF delta = pos - intersection(row, col);
            if (std::hypot(delta.x(), delta.y()) <= reach)
                return Point{row, col};
        }
    }
    return std::nullopt;
}

QString GoBoardWidget::pointName(const Point &p, int boardSize)
{
    return QString::fromStdString(columnLabel(p.col) + rowLabel(p.row, boardSize));
}

QString GoBoardWidget::cursorText() const
{
    const QString name = pointName(m_cursor, m_board.size());
    if (m_counting) {
        const int stone = m_board.cell(m_cursor);
        if (stone != Empty && m_counting->isDead(m_cursor))
            return BoardKit::text(stone == Black ? "go_point_black_dead" : "go_point_white_dead")
                .arg(name);
        if (stone == Empty || m_counting->territoryOwner(m_cursor) != Empty) {
            const int owner = m_counting->territoryOwner(m_cursor);
            return BoardKit::text(owner == Black   ? "go_point_territory_black"
                                  : owner == White ? "go_point_territory_white"
                                                   : "go_point_neutral")
                .arg(name);
        }
    }
    switch (m_board.cell(m_cursor)) {
    case Black: return BoardKit::text("go_point_black").arg(name);
    case White: return BoardKit::text("go_point_white").arg(name);
    default:
        return BoardKit::text(m_board.isLegalMove(m_cursor, m_currentPlayer, m_koPoint)
                                  ? "go_point_legal"
                                  : "go_point_illegal")
            .arg(name);
    }
}

void GoBoardWidget::moveCursorTo(const Point &point)
{
    if (!m_board.contains(point) || point == m_cursor)
        return;
    m_cursor = point;
    update();
    BoardKit::announce(this, cursorText());
}

void GoBoardWidget::mousePressEvent(QMouseEvent *event)
{
    if (m_keys.mouseUsed())
        update();
    QWidget::mousePressEvent(event);
    if (!m_interactive || event->button() != Qt::LeftButton)
        return;
    // A click while a stone still settles only ends that.
    if (isAnimating()) {
        m_appear->finish();
        return;
    }
    const OptionalPoint p = pointAt(event->position());
    if (!p)
        return;
    // Keys carry on from where the mouse played.
    m_cursor = *p;
    // Counting: a stone stands for its group; empty points do nothing.
    if ((m_board.cell(*p) != Empty) != isCounting())
        return;
    emit pointClicked(*p);
}

void GoBoardWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_keys.mouseUsed())
        update();
    QWidget::mouseMoveEvent(event);
    const OptionalPoint p = pointAt(event->position());
    if (p == m_hoverPoint)
        return;
    m_hoverPoint = p;
    if (m_interactive && p && (isCounting() ? m_board.cell(*p) != Empty : canPlayAt(*p)))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    update();
}

void GoBoardWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hoverPoint.reset();
    unsetCursor();
    update();
}

void GoBoardWidget::keyPressEvent(QKeyEvent *event)
{
    if (m_keys.keyPressed())
        update();
    const int last = m_board.size() - 1;
    Point next = m_cursor;
    switch (event->key()) {
    case Qt::Key_Left: next.col = std::max(0, next.col - 1); break;
    case Qt::Key_Right: next.col = std::min(last, next.col + 1); break;
    case Qt::Key_Up: next.row = std::max(0, next.row - 1); break;
    case Qt::Key_Down: next.row = std::min(last, next.row + 1); break;
    case Qt::Key_Home: next.col = 0; break;
    case Qt::Key_End: next.col = last; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // As a click on the cursor's point: only a person to move may play.
        if (m_interactive && isAnimating())
            m_appear->finish();
        else if (m_interactive && (m_board.cell(m_cursor) != Empty) == isCounting())
            emit pointClicked(m_cursor);
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    moveCursorTo(next);
}

void GoBoardWidget::focusInEvent(QFocusEvent *event)
{
    m_keys.focusIn(event);
    QWidget::focusInEvent(event);
    update();
    BoardKit::announce(this, cursorText());
}

void GoBoardWidget::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void GoBoardWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (PaintCache::canCache(painter))
        paintCached(painter);
    else
        paintDirect(painter);
}

void GoBoardWidget::resizeEvent(QResizeEvent *event)
{
    // A real resize ends a settling stone; Qt also resends the size (no old
    // size) to hidden widgets it renders, which changes nothing.
    if (event->oldSize().isValid() && event->size() != event->oldSize())
        m_appear->finish();
    m_cache.invalidate();
    QWidget::resizeEvent(event);
}

void GoBoardWidget::drawBoard(QPainter &painter) const
{
    const QRectF square = boardRect();
    const int size = m_board.size();
    const double s = scale();

    // Shadow under the board.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(10, 10, 16, 120));
    painter.drawRoundedRect(square.translated(0, 6 * s), 16 * s, 16 * s);

    // Wood.
    QLinearGradient wood(square.topLeft(), square.bottomRight());
    wood.setColorAt(0.0, QColor(226, 185, 120));
    wood.setColorAt(0.5, QColor(212, 168, 100));
    wood.setColorAt(1.0, QColor(194, 148, 80));
    painter.setBrush(wood);
    painter.setPen(QPen(QColor(120, 85, 45), 3 * s));
    painter.drawRoundedRect(square, 10 * s, 10 * s);

    // Grid.
    painter.setPen(QPen(QColor(50, 35, 20), 1.5 * s));
    for (int i = 0; i < size; ++i) {
        painter.drawLine(intersection(i, 0), intersection(i, size - 1));
        painter.drawLine(intersection(0, i), intersection(size - 1, i));
    }

    // Star points.
    if (size == 9) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(50, 35, 20));
        const Point stars[] = {{2, 2}, {2, 6}, {6, 2}, {6, 6}, {4, 4}};
        for (const Point &star : stars)
            painter.drawEllipse(intersection(star.row, star.col), 3.5 * s, 3.5 * s);
    }

    // Coordinates: letters above the top line, numbers left of the first
    // line, outside the reach of any stone.
    const double text = 12 * s;
    for (int i = 0; i < size; ++i) {
        const QPointF column = intersection(0, i);
        BoardKit::drawCoordinate(painter,
                                 QRectF(column.x() - 10 * s, square.y() + LabelInset * s, 20 * s,
                                        LabelBand * s),
                                 QString::fromStdString(columnLabel(i)), LabelColour, text);
        const QPointF row = intersection(i, 0);
        BoardKit::drawCoordinate(painter,
                                 QRectF(square.x() + LabelInset * s, row.y() - 8 * s,
                                        LabelBand * s, 16 * s),
                                 QString::fromStdString(rowLabel(i, size)), LabelColour, text);
    }
}

void GoBoardWidget::drawLastMoveRing(QPainter &painter, const QPointF &centre, int color) const
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(
        QPen(color == Black ? QColor(229, 169, 60) : QColor(220, 60, 60), 2.5 * scale()));
    painter.drawEllipse(centre, 0.45 * stoneRadius(), 0.45 * stoneRadius());
}

void GoBoardWidget::drawOverlays(QPainter &painter) const
{
    const double radius = stoneRadius();
    // The suggested point: a disc with a dark rim, unlike any stone or ring.
    if (m_hint && m_board.contains(*m_hint) && m_board.cell(*m_hint) == Empty) {
        painter.save();
        QColor fill = BoardKit::HintColour;
        fill.setAlpha(170);
        painter.setPen(QPen(BoardKit::HintColour.darker(220), 2.5 * scale()));
        painter.setBrush(fill);
        painter.drawEllipse(intersection(m_hint->row, m_hint->col), 0.55 * radius, 0.55 * radius);
        painter.restore();
    }
    if (m_keys.isShown(*this)) {
        QPainterPath ring;
        ring.addEllipse(intersection(m_cursor.row, m_cursor.col), radius + 3 * scale(),
                        radius + 3 * scale());
        BoardKit::drawFocusCursor(painter, ring);
    }
}

void GoBoardWidget::drawCountingMarks(QPainter &painter) const
{
    if (!m_counting)
        return;
    const double radius = stoneRadius();
    const double half = 0.28 * radius;
    // Each square has a rim of the other colour, so both stand out from the
    // wood (and from a faded stone) by more than 3:1.
    const QColor dark(20, 16, 22);
    const QColor light(250, 248, 242);
    painter.save();
    for (int row = 0; row < m_board.size(); ++row) {
        for (int col = 0; col < m_board.size(); ++col) {
            const Point p{row, col};
            const QPointF c = intersection(row, col);
            const int owner = m_counting->territoryOwner(p);
            if (owner != Empty) {
                painter.setPen(QPen(owner == Black ? light : dark, 1.5 * scale()));
                painter.setBrush(owner == Black ? dark : light);
                painter.drawRect(QRectF(c.x() - half, c.y() - half, 2 * half, 2 * half));
            }
            if (m_board.cell(p) != Empty && m_counting->isDead(p)) {
                // A dark red cross, wider than the square under it.
                const double arm = 0.5 * radius;
                painter.setPen(QPen(QColor(150, 20, 20), 3 * scale(), Qt::SolidLine, Qt::RoundCap));
                painter.drawLine(c + QPointF(-arm, -arm), c + QPointF(arm, arm));
                painter.drawLine(c + QPointF(-arm, arm), c + QPointF(arm, -arm));
            }
        }
    }
    painter.restore();
}

void GoBoardWidget::drawStones(QPainter &painter,
                               const std::function<void(const QPointF &, int)> &stone) const
{
    const int size = m_board.size();
    const bool settling = isAnimating();
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            const int color = m_board.cell(row, col);
            if (color == Empty)
                continue;
            const QPointF centre = intersection(row, col);
            if (settling && m_appearing == Point{row, col}) {
                // Put down from a little above the board: larger, fading in.
                const double t = m_appear->progress();
                painter.save();
                painter.setOpacity(0.35 + 0.65 * t);
                drawStone(painter, centre, stoneRadius() * (1.25 - 0.25 * t), color, false);
                painter.restore();
            } else if (m_counting && m_counting->isDead(Point{row, col})) {
                painter.save();
                painter.setOpacity(0.45);
                stone(centre, color);
                painter.restore();
            } else {
                stone(centre, color);
            }
            if (m_lastMove && *m_lastMove == Point{row, col})
                drawLastMoveRing(painter, centre, color);
        }
    }
}

void GoBoardWidget::paintDirect(QPainter &painter) const
{
    const double radius = stoneRadius();

    drawBoard(painter);

    drawStones(painter, [&](const QPointF &centre, int color) {
        drawStone(painter, centre, radius, color, false);
    });

    // The stone the player to move would put down.
    drawCountingMarks(painter);
    if (m_interactive && !isCounting() && m_hoverPoint && canPlayAt(*m_hoverPoint))
        drawStone(painter, intersection(m_hoverPoint->row, m_hoverPoint->col), radius,
                  m_currentPlayer, true);
    drawOverlays(painter);
}

void GoBoardWidget::paintCached(QPainter &painter)
{
    const double radius = stoneRadius();
    // The shadow sits 1.5 right and 3 down, outlines reach half a pixel out.
    const double extent = radius + 5 * scale();
    auto stone = [&](const QPointF &centre, int color, bool translucent) {
        m_cache.drawSprite(painter, quint32(color * 2 + (translucent ? 1 : 0)), centre, extent,
                           [&](QPainter &sprite, const QPointF &at) {
                               drawStone(sprite, at, radius, color, translucent);
                           });
    };

    m_cache.drawLayer(painter, this->size(), [&](QPainter &layer) { drawBoard(layer); });

    drawStones(painter, [&](const QPointF &centre, int color) { stone(centre, color, false); });

    drawCountingMarks(painter);
    if (m_interactive && !isCounting() && m_hoverPoint && canPlayAt(*m_hoverPoint))
        stone(intersection(m_hoverPoint->row, m_hoverPoint->col), m_currentPlayer, true);
    drawOverlays(painter);
}

void GoBoardWidget::drawStone(QPainter &painter, const QPointF &centre, double radius, int color,
                              bool translucent) const
{
    const double s = scale();
    painter.save();
    if (translucent)
        painter.setOpacity(0.45);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(10, 8, 15, 90));
    painter.drawEllipse(centre + QPointF(1.5 * s, 3 * s), radius, radius);

    QRadialGradient shading(centre - QPointF(0.32 * radius, 0.32 * radius), 1.35 * radius);
    if (color == Black) {
        shading.setColorAt(0.0, QColor(75, 70, 78));
        shading.setColorAt(0.65, QColor(32, 28, 34));
        shading.setColorAt(1.0, QColor(10, 8, 12));
        painter.setPen(QPen(QColor(15, 12, 18), s));
    } else {
        shading.setColorAt(0.0, QColor(255, 255, 255));
        shading.setColorAt(0.7, QColor(235, 232, 226));
        shading.setColorAt(1.0, QColor(195, 190, 180));
        painter.setPen(QPen(QColor(160, 155, 145), s));
    }
    painter.setBrush(shading);
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
}

} // namespace Melvara::Go
