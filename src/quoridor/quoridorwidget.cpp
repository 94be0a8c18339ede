/*
 * Draws the Quoridor board and turns mouse and keyboard input into requests for moves. It does not
 * change the position itself: a legal click or Enter emits a signal, and the new position comes
 * back through setBoard, setLastMove and showPlayedMove, in that order, since the first two end a
 * running animation when their value changes. Painting and hit testing share the same geometry
 * methods, which also handle the turned board, so stored squares and walls keep the engine's
 * coordinates. Painting takes a cached or a direct route, and the two must show the same picture.
 * Mouse and keys share the mode and the wall orientation but keep separate hover and cursor
 * positions.
 */
#include "quoridor/quoridorwidget.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainterPath>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

#include "boardkit/moveanimation.h"
#include "quoridor/quoridornotation.h"

namespace Melvara::Quoridor {

namespace {

// Milliseconds for a pawn's slide and a wall's fade; showPlayedMove picks one by the kind of move.
constexpr int StepMs = 220;
constexpr int WallFadeMs = 180;
// Light wood on the dark frame.
const QColor LabelColour(205, 178, 140);

// Any player other than 1 gets the blue.
QColor playerColour(int player, int alpha)
{
    return player == 1 ? QColor(224, 90, 71, alpha) : QColor(78, 149, 255, alpha);
}

using BoardKit::HintColour;

QString playerName(int player)
{
    return BoardKit::text(player == 1 ? "quoridor_player1" : "quoridor_player2");
}

// The groove comes first, then the two cells along it, so the arguments swap with the orientation.
// A horizontal wall at row 7, column 3 gives 8, 9, 4, 5.
QString wallWords(const Wall &w)
{
    // Rows and columns are counted from 1 for people.
    if (w.orientation == Vertical)
        return BoardKit::text("quoridor_wall_v")
            .arg(w.col + 1)
            .arg(w.col + 2)
            .arg(w.row + 1)
            .arg(w.row + 2);
    return BoardKit::text("quoridor_wall_h")
        .arg(w.row + 1)
        .arg(w.row + 2)
        .arg(w.col + 1)
        .arg(w.col + 2);
}

} // namespace

QuoridorWidget::QuoridorWidget(QWidget *parent) : QWidget(parent)
{
    registerMetaTypes();
    // Without tracking, Qt reports moves only while a button is held, and the hover marks would
    // not follow a bare pointer.
    setMouseTracking(true);
    // Strong focus accepts both Tab and a click, so the arrow keys work after either.
    setFocusPolicy(Qt::StrongFocus);
    // The board is drawn the same in every language, and the arrows follow it.
    setLayoutDirection(Qt::LeftToRight);
    m_animation = new BoardKit::MoveAnimation(this);
    BoardKit::installAccessibleFactory();
}

// An equal board leaves the animation and the hint alone, so a caller may send the same position
// again during a slide.
void QuoridorWidget::setBoard(const QuoridorBoard &board)
{
    if (board != m_board) {
        // Another position: whatever was travelling lands, the hint is stale.
        finishAnimation();
        m_hint = QuoridorAIMove{QuoridorAIMove::None};
    }
    m_board = board;
    update();
}

// The early return keeps a repeated call from cutting short the animation of the same move.
void QuoridorWidget::setLastMove(const PlayedMove &move)
{
    if (move == m_lastMove)
        return;
    finishAnimation();
    m_lastMove = move;
    update();
}

// Animates whatever setLastMove stored, so it is called after it. The move is also spoken, but the
// text is built only when an accessibility client is active.
void QuoridorWidget::showPlayedMove()
{
    if (m_lastMove.kind == PlayedMove::None)
        return;
    m_animation->start(m_lastMove.kind == PlayedMove::Step ? StepMs : WallFadeMs);
    if (QAccessible::isActive())
        BoardKit::announce(this, describe(m_lastMove));
}

void QuoridorWidget::setHint(const QuoridorAIMove &hint)
{
    m_hint = hint;
    update();
}

// {-1, -1} means the square cursor has not been placed yet, and cursorCell() then picks a square.
// The wall cursor has no such state and starts at slot 3, 3, near the middle of 0 to 7.
void QuoridorWidget::resetCursor()
{
    m_cursorCell = {-1, -1};
    m_cursorSlot = {3, 3};
    update();
}

void QuoridorWidget::finishAnimation()
{
    m_animation->finish();
}

bool QuoridorWidget::isAnimating() const
{
    return m_animation->isRunning();
}

void QuoridorWidget::setCurrentPlayer(int player)
{
    m_currentPlayer = player;
    update();
}

// Gates clicks, Enter, the legal-move marks and the wall preview. The arrows and the mode keys go
// on working, so the board can still be explored while it is off.
void QuoridorWidget::setInteractive(bool interactive)
{
    m_interactive = interactive;
    update();
}

// Does not emit modeChanged; the keyboard handler does that itself after calling this.
void QuoridorWidget::setMode(UIMode mode)
{
    // Only on entering wall mode, so setting the same mode again keeps the slot. There are 8 slots
    // a side for 9 squares, hence the limit: square row 8, column 4 starts at slot row 7, column
    // 4.
    if (mode == UIMode::PlaceWall && m_mode != UIMode::PlaceWall) {
        // The wall cursor starts at the corner of the square cursor.
        const Position c = cursorCell();
        m_cursorSlot = {qMin(c.row, 7), qMin(c.col, 7)};
    }
    m_mode = mode;
    update();
}

// The placed cursor if there is one, else the first legal move, else the player's own pawn, else
// the centre. The result is not stored, so an unplaced cursor follows the position as it changes.
Position QuoridorWidget::cursorCell() const
{
    if (m_cursorCell.isOnBoard())
        return m_cursorCell;
    const QList<Position> targets = m_board.legalPawnMoves(m_currentPlayer);
    if (!targets.isEmpty())
        return targets.first();
    const Position own = m_board.pawn(m_currentPlayer);
    return own.isOnBoard() ? own : Position{4, 4};
}

// The orientation is the one the right button and Space flip, so mouse and keys share it.
Wall QuoridorWidget::cursorWall() const
{
    return {m_cursorSlot.row, m_cursorSlot.col, m_wallOrientation};
}

QSize QuoridorWidget::sizeHint() const
{
    return {540, 540};
}

QSize QuoridorWidget::minimumSizeHint() const
{
    return {360, 360};
}

// ------------------------------------------------------------- geometry

qreal QuoridorWidget::scale() const
{
    // 1.0 at the preferred 540. Pen widths and insets are multiplied by this, so the drawing keeps
    // its proportions at other sizes.
    return qMin(width(), height()) / 540.0;
}

// The largest centred square inside the margin. A widget of 700 by 540 has scale 1 and side 512,
// placed at left 94, top 14.
QRectF QuoridorWidget::boardRect() const
{
    const qreal w = width();
    const qreal h = height();
    // A margin of 14 at the preferred 540, growing with the board.
    const qreal side = qMin(w, h) - 28 * scale();
    return {(w - side) * 0.5, (h - side) * 0.5, side, side};
}

// At the preferred size 512 / 10.6 is about 48.3, and the pitch with the gap about 58.
qreal QuoridorWidget::cellSize() const
{
    // Nine cells and eight gaps of a fifth of a cell fill the side.
    return boardRect().width() / 10.6;
}

// The 0.2 and the 10.6 in cellSize() belong together: 9 + 8 * 0.2 = 10.6. Changing one alone would
// make the grid miss the board's edge.
qreal QuoridorWidget::gapSize() const
{
    return 0.2 * cellSize();
}

// Takes engine coordinates and applies the half turn here, so callers need not know of it: turned,
// square 8, 4 is drawn where 0, 4 would be.
QRectF QuoridorWidget::cellRect(int row, int col) const
{
    const QRectF b = boardRect();
    const qreal cell = cellSize();
    const qreal pitch = cell + gapSize();
    if (m_turned) {
        row = 8 - row;
        col = 8 - col;
    }
    return {b.left() + col * pitch, b.top() + row * pitch, cell, cell};
}

void QuoridorWidget::setTurned(bool turned)
{
    if (m_turned == turned)
        return;
    m_turned = turned;
    // The goal rows' tints and the coordinates turn with the board.
    m_cache.invalidateLayer();
    update();
}

// Slots run from 0 to 7, so the turn mirrors with 7, not 8: row 7, column 3 becomes row 0, column
// 4. The groove after column k starts at (k + 1) * cell + k * gap, and the wall's length is two
// cells and the gap between them.
QRectF QuoridorWidget::wallRect(const Wall &wall) const
{
    const QRectF b = boardRect();
    const qreal cell = cellSize();
    const qreal gap = gapSize();
    // A wall spans two cells: turned, it lies in the mirrored slot.
    const int r = m_turned ? 7 - wall.row : wall.row;
    const int k = m_turned ? 7 - wall.col : wall.col;
    if (wall.orientation == Vertical)
        return {b.left() + (k + 1) * cell + k * gap, b.top() + r * (cell + gap), gap,
                2 * cell + gap};
    return {b.left() + k * (cell + gap), b.top() + (r + 1) * cell + r * gap, 2 * cell + gap, gap};
}

// The middle of the crossing of two grooves, which is the centre of both the horizontal and the
// vertical wall anchored there.
QPointF QuoridorWidget::wallSlotCentre(int row, int col) const
{
    const QRectF b = boardRect();
    const qreal cell = cellSize();
    const qreal gap = gapSize();
    if (m_turned) {
        row = 7 - row;
        col = 7 - col;
    }
    return {b.left() + (col + 1) * cell + col * gap + gap / 2,
            b.top() + (row + 1) * cell + row * gap + gap / 2};
}

// Tests the drawn squares, so the turn is already accounted for. A point in a groove or on the
// frame gives {-1, -1}.
Position QuoridorWidget::cellAtPoint(const QPointF &point) const
{
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            if (cellRect(row, col).contains(point))
                return {row, col};
        }
    }
    return {-1, -1};
}

// Takes the nearest slot centre within reach and gives it the current orientation; whether the
// wall is legal is for the caller to ask. wall may be null, and it is left as it was when nothing
// is found.
bool QuoridorWidget::wallAtPoint(const QPointF &point, Wall *wall) const
{
    // Three quarters of the pitch. Between four slot centres the farthest point is about 0.71 of
    // the pitch away, so there is no dead spot inside the grid, while the board's outer corners
    // find nothing.
    const qreal reach = 0.75 * (cellSize() + gapSize());
    qreal best = 1e9;
    bool found = false;
    for (int r = 0; r < 8; ++r) {
        for (int k = 0; k < 8; ++k) {
            const QPointF c = wallSlotCentre(r, k);
            const qreal d = std::hypot(point.x() - c.x(), point.y() - c.y());
            if (d < reach && d < best) {
                best = d;
                found = true;
                if (wall)
                    *wall = {r, k, m_wallOrientation};
            }
        }
    }
    return found;
}

// ---------------------------------------------------------------- input

void QuoridorWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_keys.mouseUsed())
        update();
    const QPointF pos = event->position();
    if (m_mode == UIMode::PlaceWall) {
        Wall w;
        const bool valid = wallAtPoint(pos, &w);
        // Repaints when the slot changes or when the pointer gains or loses one; moving about
        // within a slot's reach costs nothing.
        const bool changed = (valid && m_hoverWallValid && w != m_hoverWall)
                             || valid != m_hoverWallValid;
        if (changed) {
            // Each branch clears the other mode's hover, so a mark from before a mode change does
            // not linger.
            m_hoverCell = {-1, -1};
            m_hoverWall = valid ? w : Wall{};
            m_hoverWallValid = valid;
            update();
        }
    } else {
        const Position cell = cellAtPoint(pos);
        if (cell != m_hoverCell) {
            m_hoverCell = cell;
            m_hoverWallValid = false;
            update();
        }
    }
}

// No move event arrives once the pointer has left, so the hover marks are cleared here.
void QuoridorWidget::leaveEvent(QEvent *event)
{
    m_hoverCell = {-1, -1};
    m_hoverWallValid = false;
    update();
    QWidget::leaveEvent(event);
}

void QuoridorWidget::mousePressEvent(QMouseEvent *event)
{
    if (m_keys.mouseUsed())
        update();
    if (!m_interactive)
        return;
    const QPointF pos = event->position();
    if (event->button() == Qt::RightButton) {
        // Works in both modes and during an animation, because it comes before those checks.
        m_wallOrientation = m_wallOrientation == Horizontal ? Vertical : Horizontal;
        update();
        Wall w;
        // The stored hover wall still has the old orientation, so it is looked up again at the
        // same point and the preview turns without a mouse move.
        m_hoverWallValid = wallAtPoint(pos, &w);
        m_hoverWall = m_hoverWallValid ? w : Wall{};
        update();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (isAnimating()) {
        // The click was aimed at a position not yet drawn: land, ignore it.
        finishAnimation();
        return;
    }
    if (m_mode == UIMode::PlaceWall) {
        Wall w;
        if (!wallAtPoint(pos, &w))
            return;
        // The keyboard cursor follows the click even when the wall is refused, so the arrows carry
        // on from there.
        m_cursorSlot = {w.row, w.col};
        if (m_board.canPlaceWall(w))
            emit wallPlacementRequested(w);
    } else {
        const Position p = cellAtPoint(pos);
        // A click in a groove or on the frame.
        if (p.row < 0 || p.col < 0)
            return;
        m_cursorCell = p;
        if (m_board.isLegalPawnMove(m_currentPlayer, p))
            emit pawnMoveRequested(p);
    }
}

void QuoridorWidget::keyPressEvent(QKeyEvent *event)
{
    if (m_keys.keyPressed())
        update();
    switch (event->key()) {
    case Qt::Key_Space:
        m_wallOrientation = m_wallOrientation == Horizontal ? Vertical : Horizontal;
        update();
        if (m_mode == UIMode::PlaceWall)
            announceCursor();
        break;
    case Qt::Key_M:
        setMode(UIMode::MovePawn);
        // setMode is silent, so the change is reported here. It comes before announceCursor, which
        // words the cursor by the current mode.
        emit modeChanged(UIMode::MovePawn);
        announceCursor();
        break;
    case Qt::Key_W:
        setMode(UIMode::PlaceWall);
        emit modeChanged(UIMode::PlaceWall);
        announceCursor();
        break;
    // The arrows move the cursor on the screen, whichever way the board faces.
    case Qt::Key_Left:
        // On a turned board the screen's left is the higher column, so each arrow's step changes
        // sign.
        moveCursor(0, m_turned ? 1 : -1, false, false);
        break;
    case Qt::Key_Right:
        moveCursor(0, m_turned ? -1 : 1, false, false);
        break;
    case Qt::Key_Up:
        moveCursor(m_turned ? 1 : -1, 0, false, false);
        break;
    case Qt::Key_Down:
        moveCursor(m_turned ? -1 : 1, 0, false, false);
        break;
    case Qt::Key_Home:
        // Home goes to the left end as seen: column 0 normally, the last column when turned.
        moveCursor(0, 0, !m_turned, m_turned);
        break;
    case Qt::Key_End:
        moveCursor(0, 0, m_turned, !m_turned);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        activateCursor();
        break;
    default:
        QWidget::keyPressEvent(event);
        break;
    }
}

// Moves the cursor of the current mode in engine coordinates. Returns false when it stays where it
// was, and then nothing is repainted or spoken.
bool QuoridorWidget::moveCursor(int dRow, int dCol, bool toRowStart, bool toRowEnd)
{
    const bool walls = m_mode == UIMode::PlaceWall;
    const int last = walls ? 7 : 8;
    // Starts from cursorCell(), not the raw field, so the first arrow press steps from the square
    // where the cursor is drawn even if it was never placed.
    Position at = walls ? m_cursorSlot : cursorCell();
    if (toRowStart)
        at.col = 0;
    else if (toRowEnd)
        at.col = last;
    else
        at = {qBound(0, at.row + dRow, last), qBound(0, at.col + dCol, last)};
    // A reference, so the assignment below goes into the field of the current mode.
    Position &cursor = walls ? m_cursorSlot : m_cursorCell;
    // At an edge the clamp gives the same place: Right from column 8 is qBound(0, 9, 8) = 8.
    if (at == cursor && (walls || m_cursorCell.isOnBoard()))
        return false;
    cursor = at;
    update();
    announceCursor();
    return true;
}

void QuoridorWidget::activateCursor()
{
    // Keys act only when a click would.
    if (!m_interactive)
        return;
    if (isAnimating()) {
        finishAnimation();
        return;
    }
    if (m_mode == UIMode::PlaceWall) {
        const Wall w = cursorWall();
        if (m_board.canPlaceWall(w))
            emit wallPlacementRequested(w);
    } else {
        const Position p = cursorCell();
        // Fixes a fallback square as the cursor, so it stays there when the legal moves change.
        m_cursorCell = p;
        if (m_board.isLegalPawnMove(m_currentPlayer, p))
            emit pawnMoveRequested(p);
    }
}

void QuoridorWidget::announceCursor()
{
    // Words only for a listening screen reader.
    if (QAccessible::isActive())
        BoardKit::announce(this, cursorText());
}

// Describes the cursor as place and state. Pawns are tested before legal targets, and a target is
// named only while the board takes input, the same condition under which the moves are drawn.
QString QuoridorWidget::cursorText() const
{
    QString place;
    QString state;
    if (m_mode == UIMode::PlaceWall) {
        const Wall w = cursorWall();
        place = wallWords(w);
        // Tested before canPlaceWall, so a wall that stands there is reported as placed and not
        // merely as blocked.
        if (m_board.walls().contains(w))
            state = BoardKit::text("quoridor_wall_placed");
        else
            state = BoardKit::text(m_board.canPlaceWall(w) ? "quoridor_wall_free"
                                                           : "quoridor_wall_blocked");
    } else {
        const Position c = cursorCell();
        place = BoardKit::text("quoridor_cell").arg(c.row + 1).arg(c.col + 1);
        if (m_board.pawn(1) == c)
            state = BoardKit::text("quoridor_pawn1");
        else if (m_board.pawn(2) == c)
            state = BoardKit::text("quoridor_pawn2");
        else if (m_interactive && m_board.isLegalPawnMove(m_currentPlayer, c))
            state = BoardKit::text("quoridor_cell_target");
        else
            state = BoardKit::text("quoridor_cell_empty");
    }
    // Both strings go in through one arg() call, so a percent sign with a digit inside place is
    // not taken for the second slot.
    return BoardKit::text("quoridor_item_state").arg(place, state);
}

// A step uses move.to and a wall uses move.wall; other kinds give an empty string. Rows and
// columns count from 1, so a step to 7, 4 is told as 8 and 5.
QString QuoridorWidget::describe(const PlayedMove &move)
{
    switch (move.kind) {
    case PlayedMove::Step:
        return BoardKit::text("quoridor_moved")
            .arg(playerName(move.player))
            .arg(move.to.row + 1)
            .arg(move.to.col + 1);
    case PlayedMove::WallMove:
        return BoardKit::text("quoridor_walled").arg(playerName(move.player), wallWords(move.wall));
    default:
        return {};
    }
}

void QuoridorWidget::focusInEvent(QFocusEvent *event)
{
    m_keys.focusIn(event);
    QWidget::focusInEvent(event);
}

// ------------------------------------------------------------- painting

void QuoridorWidget::paintEvent(QPaintEvent *)
{
    // Both routes paint the same items in the same order. Something added to one has to be added
    // to the other, or the picture depends on the paint device.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (PaintCache::canCache(painter))
        paintCached(painter);
    else
        paintDirect(painter);
}

// The stored layer and sprites were drawn for the old cell size, so they are dropped together.
void QuoridorWidget::resizeEvent(QResizeEvent *event)
{
    finishAnimation();
    m_cache.invalidate();
    QWidget::resizeEvent(event);
}

// The part that depends on nothing but the size and the turn. paintCached keeps it as a layer, so
// anything that varies with the moves or the mode belongs in another method.
void QuoridorWidget::drawCells(QPainter &painter) const
{
    const qreal k = scale();
    const QRectF b = boardRect();
    // Dark grooves round light wooden squares, 3:1 apart, so the grid and
    // the walls in the grooves read on either theme's background.
    // The frame fills the margin; the coordinates stand in it, on the dark,
    // where no pawn or wall goes.
    painter.setPen(QPen(QColor(96, 74, 54, 255), 2 * k));
    painter.setBrush(QColor(18, 14, 11, 255));
    // The 2k pen is centred on an edge 13k out, so the frame ends 14k from the squares, just
    // filling the margin that boardRect() leaves.
    painter.drawRoundedRect(b.adjusted(-13 * k, -13 * k, 13 * k, 13 * k), 16 * k, 16 * k);
    // The largest size whose descenders (g) stay off the squares.
    const qreal band = 12 * k;
    const qreal text = 10 * k;
    for (int i = 0; i < 9; ++i) {
        // Only left and width are used. On a turned board cellRect(0, i) lies at the bottom, yet
        // the letters stay in the top margin and merely run the other way.
        const QRectF column = cellRect(0, i);
        BoardKit::drawCoordinate(painter, QRectF(column.left(), b.top() - band, column.width(), band),
                                 QString::fromStdString(columnLabel(i)), LabelColour, text);
        // Likewise only top and height count, so the numbers stay in the left margin.
        const QRectF row = cellRect(i, 0);
        BoardKit::drawCoordinate(painter, QRectF(b.left() - band, row.top(), band, row.height()),
                                 QString::fromStdString(rowLabel(i)), LabelColour, text);
    }

    painter.setPen(Qt::NoPen);
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            const QRectF r = cellRect(row, col);
            QLinearGradient g(r.topLeft(), r.bottomRight());
            g.setColorAt(0, QColor(138, 108, 80, 255));
            g.setColorAt(1, QColor(128, 100, 74, 255));
            painter.setBrush(g);
            painter.drawRoundedRect(r, 4 * k, 4 * k);
            // Faint tints on the goal rows: red for player 1, blue for player 2.
            if (row == 0) {
                painter.setBrush(QColor(224, 90, 71, 20));
                painter.drawRoundedRect(r, 4 * k, 4 * k);
            } else if (row == 8) {
                painter.setBrush(QColor(78, 149, 255, 20));
                painter.drawRoundedRect(r, 4 * k, 4 * k);
            }
        }
    }
}

// Has two looks, hovered and plain, which paintCached stores under separate sprite numbers. A
// further look would need a number of its own there.
void QuoridorWidget::drawPawnMove(QPainter &painter, const Position &p) const
{
    const qreal k = scale();
    const QColor amber(229, 169, 60);
    if (p == m_hoverCell) {
        QColor fill = amber;
        fill.setAlpha(140);
        painter.setPen(QPen(amber, 2.5 * k));
        painter.setBrush(fill);
    } else {
        QColor line = amber;
        line.setAlpha(150);
        // Strong enough to read on the light wood.
        QColor fill = amber;
        fill.setAlpha(55);
        QPen pen(line, 1.5 * k);
        pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(fill);
    }
    painter.drawRoundedRect(cellRect(p.row, p.col), 4 * k, 4 * k);
}

// The last step, under the pawns: a footprint where the pawn came from and
// a ring round the square it reached, in the mover's colour.
void QuoridorWidget::drawStepMark(QPainter &painter) const
{
    const qreal k = scale();
    const qreal cell = cellSize();
    if (m_lastMove.kind == PlayedMove::Step && m_lastMove.from.isOnBoard()
        && m_lastMove.to.isOnBoard()) {
        const QPointF from = cellRect(m_lastMove.from.row, m_lastMove.from.col).center();
        painter.setPen(QPen(playerColour(m_lastMove.player, 200), 2 * k));
        painter.setBrush(playerColour(m_lastMove.player, 45));
        painter.drawEllipse(from, 0.18 * cell, 0.18 * cell);
        const QRectF to = cellRect(m_lastMove.to.row, m_lastMove.to.col);
        painter.setPen(QPen(playerColour(m_lastMove.player, 220), 2 * k));
        painter.setBrush(Qt::NoBrush);
        // Inset by 1.5k with a pen 2k wide, so the ring's outer edge stays 0.5k inside the square.
        painter.drawRoundedRect(to.adjusted(1.5 * k, 1.5 * k, -1.5 * k, -1.5 * k), 4 * k, 4 * k);
    }
}

// The hinted step: a disc on its square, over the target's wash.
void QuoridorWidget::drawHintStep(QPainter &painter) const
{
    const qreal k = scale();
    const qreal cell = cellSize();
    if (m_hint.kind == QuoridorAIMove::PawnMove && m_hint.pawn.isOnBoard()) {
        const QPointF c = cellRect(m_hint.pawn.row, m_hint.pawn.col).center();
        QColor fill = HintColour;
        fill.setAlpha(160);
        painter.setPen(QPen(HintColour, 3 * k));
        painter.setBrush(fill);
        // Smaller than a pawn's radius of 0.38 cell, so the wash of the target square still shows
        // round it.
        painter.drawEllipse(c, 0.24 * cell, 0.24 * cell);
    }
}

// Painted last on both routes, so walls and pawns do not cover it.
void QuoridorWidget::drawCursor(QPainter &painter) const
{
    if (!m_keys.isShown(*this))
        return;
    const qreal k = scale();
    if (m_mode == UIMode::PlaceWall) {
        BoardKit::drawFocusCursor(painter, wallRect(cursorWall()).adjusted(-3 * k, -3 * k, 3 * k, 3 * k),
                                  4 * k);
    } else {
        const Position c = cursorCell();
        BoardKit::drawFocusCursor(painter, cellRect(c.row, c.col).adjusted(-2 * k, -2 * k, 2 * k, 2 * k),
                                  6 * k);
    }
}

// Where to draw the pawn now: between its old and new square while its own step is animated,
// otherwise at rest on its square.
QPointF QuoridorWidget::pawnCentre(int player) const
{
    const Position at = m_board.pawn(player);
    const QPointF centre = cellRect(at.row, at.col).center();
    // The slide applies only if the board already has the pawn on the move's target; with another
    // position on show the pawn is drawn where it stands.
    if (isAnimating() && m_lastMove.kind == PlayedMove::Step && m_lastMove.player == player
        && m_lastMove.to == at && m_lastMove.from.isOnBoard()) {
        const QPointF from = cellRect(m_lastMove.from.row, m_lastMove.from.col).center();
        // Progress 0 is the old square and 1 the new one. Halfway through a one-square step at the
        // preferred size the pawn is about 29 pixels along.
        return from + (centre - from) * m_animation->progress();
    }
    return centre;
}

// The last wall, outlined in its owner's colour, and the hinted wall, a
// hint-coloured wall with a dashed edge.
void QuoridorWidget::drawWallMarks(QPainter &painter) const
{
    const qreal k = scale();
    // Outlined outside the wall's own edge, so the wood stays visible within the colour.
    if (m_lastMove.kind == PlayedMove::WallMove) {
        painter.setPen(QPen(playerColour(m_lastMove.player, 230), 2.5 * k));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(
            wallRect(m_lastMove.wall).adjusted(-2.5 * k, -2.5 * k, 2.5 * k, 2.5 * k), 4 * k, 4 * k);
    }
    if (m_hint.kind == QuoridorAIMove::WallMove) {
        QColor fill = HintColour;
        fill.setAlpha(150);
        QPen pen(HintColour.lighter(130), 2 * k);
        pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(fill);
        painter.drawRoundedRect(wallRect(m_hint.wall).adjusted(-k, -k, k, k), 3 * k, 3 * k);
    }
}

// Green where the wall may be placed, red where it may not. Legality is asked at each paint, so
// the colour follows a change of board even if the pointer rests.
void QuoridorWidget::drawPreview(QPainter &painter) const
{
    if (m_interactive && m_mode == UIMode::PlaceWall && m_hoverWallValid) {
        const QColor colour = m_board.canPlaceWall(m_hoverWall) ? QColor(70, 210, 120, 180)
                                                                : QColor(240, 70, 70, 180);
        drawWall(painter, m_hoverWall, true, colour);
    }
}

// Paints from the bottom up: squares, step mark, legal moves and hint, then walls with their marks
// and preview, then pawns and cursor.
void QuoridorWidget::paintDirect(QPainter &painter) const
{
    drawCells(painter);
    drawStepMark(painter);
    if (m_interactive && m_mode == UIMode::MovePawn) {
        for (const Position &p : m_board.legalPawnMoves(m_currentPlayer))
            drawPawnMove(painter, p);
    }
    drawHintStep(painter);

    const bool fading = isAnimating() && m_lastMove.kind == PlayedMove::WallMove;
    for (const Wall &w : m_board.walls()) {
        // The newest wall fades in while its move is shown.
        painter.setOpacity(fading && w == m_lastMove.wall ? m_animation->progress() : 1.0);
        drawWall(painter, w, false, QColor());
    }
    // Opacity stays set on the painter, so without this a fading last wall would make the marks,
    // pawns and cursor faint too.
    painter.setOpacity(1.0);
    drawWallMarks(painter);
    drawPreview(painter);

    for (int player : {1, 2}) {
        if (m_board.pawn(player).isOnBoard())
            drawPawnAt(painter, pawnCentre(player), player);
    }
    drawCursor(painter);
}

// Same picture as paintDirect, with the squares from a stored layer and the repeated shapes from
// sprites. The step mark, hint, wall marks, preview and cursor are painted afresh each time.
void QuoridorWidget::paintCached(QPainter &painter)
{
    const qreal k = scale();
    const qreal cell = cellSize();
    m_cache.drawLayer(painter, size(), [&](QPainter &layer) { drawCells(layer); });
    drawStepMark(painter);

    // Sprite looks: 0-1 placed walls by orientation, 2-3 pawn moves (plain,
    // hovered), 4-5 pawns.
    if (m_interactive && m_mode == UIMode::MovePawn) {
        for (const Position &p : m_board.legalPawnMoves(m_currentPlayer)) {
            const bool hovered = p == m_hoverCell;
            // Half a square plus 3k leaves room for the pen, which at 2.5k wide reaches 1.25k past
            // the square's edge.
            m_cache.drawSprite(painter, hovered ? 3 : 2, cellRect(p.row, p.col).center(),
                               cell / 2 + 3 * k, [&](QPainter &sprite, const QPointF &) {
                                   drawPawnMove(sprite, p);
                               });
        }
    }
    drawHintStep(painter);

    const bool fading = isAnimating() && m_lastMove.kind == PlayedMove::WallMove;
    for (const Wall &w : m_board.walls()) {
        // Drawn directly, as its opacity changes with each frame. The opacity is put back at once
        // because the following walls are painted with the same painter.
        if (fading && w == m_lastMove.wall) {
            painter.setOpacity(m_animation->progress());
            drawWall(painter, w, false, QColor());
            painter.setOpacity(1.0);
            continue;
        }
        // Half the wall's length is cell + gap / 2; the extra 3k takes in the outline. At the
        // preferred size that comes to about 56.
        m_cache.drawSprite(painter, quint32(w.orientation == Vertical ? 1 : 0),
                           wallRect(w).center(), cell + gapSize() / 2 + 3 * k,
                           [&](QPainter &sprite, const QPointF &) {
                               drawWall(sprite, w, false, QColor());
                           });
    }
    drawWallMarks(painter);
    drawPreview(painter);

    // The shadow sits 2 right and 3 down at the preferred size. A pawn on its
    // way is drawn directly: a sprite per frame's offset would only pile up.
    for (int player : {1, 2}) {
        const Position at = m_board.pawn(player);
        if (!at.isOnBoard())
            continue;
        const QPointF centre = pawnCentre(player);
        // An exact comparison is enough: for a pawn at rest pawnCentre returns this very
        // expression.
        if (centre != cellRect(at.row, at.col).center()) {
            drawPawnAt(painter, centre, player);
            continue;
        }
        // 3 + player gives looks 4 and 5. The extra 5k covers the rim and the shadow, whose offset
        // is about 3.6k along the diagonal.
        m_cache.drawSprite(painter, quint32(3 + player), centre, 0.38 * cell + 5 * k,
                           [&](QPainter &sprite, const QPointF &) {
                               drawPawn(sprite, at, player);
                           });
    }
    drawCursor(painter);
}

// colour counts only for a preview; a placed wall has its own wood gradient, so callers pass an
// empty QColor for it.
void QuoridorWidget::drawWall(QPainter &painter, const Wall &wall, bool preview,
                              const QColor &colour) const
{
    const qreal k = scale();
    const QRectF r = wallRect(wall);
    if (preview) {
        painter.setBrush(colour);
        painter.setPen(QPen(colour.darker(120), 1.5 * k));
    } else {
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, QColor(220, 160, 80, 255));
        g.setColorAt(1, QColor(160, 100, 40, 255));
        painter.setBrush(g);
        painter.setPen(QPen(QColor(110, 65, 20, 255), 1.5 * k));
    }
    painter.drawRoundedRect(r, 3 * k, 3 * k);
}

// Pawn at rest on a square, used for the sprites; off the board it draws nothing. drawPawnAt takes
// any point, which the slide needs.
void QuoridorWidget::drawPawn(QPainter &painter, Position position, int player) const
{
    if (!position.isOnBoard())
        return;
    drawPawnAt(painter, cellRect(position.row, position.col).center(), player);
}

void QuoridorWidget::drawPawnAt(QPainter &painter, const QPointF &centre, int player) const
{
    const qreal k = scale();
    const qreal radius = 0.38 * cellSize();

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 100));
    // Painted before the body, which then covers most of it and leaves a crescent at the lower
    // right.
    painter.drawEllipse(centre + QPointF(2 * k, 3 * k), radius, radius);

    // The light spot sits up and to the left. The far edge of the disc is about 1.42 radii from
    // it, beyond the 1.3 of the gradient, and Qt's default spread fills that rim with the last
    // colour.
    QRadialGradient g(centre - QPointF(0.3 * radius, 0.3 * radius), 1.3 * radius);
    if (player == 1) {
        g.setColorAt(0, QColor(255, 120, 100, 255));
        g.setColorAt(0.7, QColor(210, 45, 35, 255));
        g.setColorAt(1, QColor(130, 15, 15, 255));
        // A dark rim: the pawn stands 3:1 from the light square by it.
        painter.setPen(QPen(QColor(56, 8, 6, 255), 2 * k));
    } else {
        g.setColorAt(0, QColor(120, 190, 255, 255));
        g.setColorAt(0.7, QColor(45, 120, 230, 255));
        g.setColorAt(1, QColor(15, 60, 150, 255));
        painter.setPen(QPen(QColor(8, 24, 66, 255), 2 * k));
    }
    painter.setBrush(g);
    painter.drawEllipse(centre, radius, radius);

    painter.setPen(QPen(QColor(255, 255, 255, 120), 1.5 * k));
    painter.setBrush(Qt::NoBrush);
    // A thin pale ring inside the body, with no fill so the gradient shows through.
    painter.drawEllipse(centre, 0.45 * radius, 0.45 * radius);
}

} // namespace Melvara::Quoridor
