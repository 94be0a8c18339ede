/*
 * Draws a Reversi board with its discs, legal moves and marks, and turns mouse and keyboard input
 * into cellClicked for legal squares. It never plays the move itself; board_ changes only when the
 * owner pushes a new position through setBoard. That call compares the new position with the old
 * one and with the square given to setLastMove, so setLastMove has to come first for flipped discs
 * to turn. Painting goes through paintDirect or paintCached, which share the same shapes and both
 * end with the turning discs, then the hint and keyboard cursor. While an animation runs, a click
 * or Enter on an interactive board finishes it instead of playing.
 */
#include "reversi/reversiwidget.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

#include "boardkit/moveanimation.h"
#include "reversi/reversinotation.h"

namespace Melvara::Reversi {

namespace {

const QColor FrameOutline(18, 55, 32);
const QColor FrameFill(24, 75, 45);
const QColor GridColor(14, 45, 26);
const QColor Amber(229, 169, 60);
const QColor LabelColour(200, 215, 200);
// Round the board on every side: the frame, which carries the coordinates.
constexpr qreal Margin = 12.0;
// The largest size whose descenders (g) stay in the margin.
constexpr qreal LabelSize = 10.0;
using BoardKit::HintColour;

// The squares of a board rectangle, worked out once per paint.
struct Grid
{
    // All measures follow from the board's width: at 496 px a cell is 62, a disc's radius 24.8 and
    // s is 1.
    explicit Grid(const QRectF &board)
        : rect(board), cell(board.width() / BoardSize), radius(0.4 * cell), s(board.width() / ReversiWidget::PreferredSide)
    {
    }
    QPointF centre(int r, int c) const
    {
        return QPointF(rect.left() + (c + 0.5) * cell, rect.top() + (r + 0.5) * cell);
    }

    QRectF rect;
    qreal cell;
    qreal radius; // of a disc
    qreal s;      // of line widths and marks, 1 at the preferred size
};

} // namespace

ReversiWidget::ReversiWidget(QWidget *parent)
    : QWidget(parent)
    , board_(startingBoard())
    , animation_(new BoardKit::MoveAnimation(this))
{
    // Without tracking, move events arrive only while a button is held, and the preview disc would
    // not follow the mouse.
    setAttribute(Qt::WA_MouseTracking);
    setFocusPolicy(Qt::StrongFocus);
    // Arrow keys follow the board as drawn, also in right-to-left languages.
    setLayoutDirection(Qt::LeftToRight);
    BoardKit::installAccessibleFactory();
}

// Call setLastMove before this: the move is recognised by lastMove_ being empty on the old board
// and filled on the new one. In the other order the flips are shown without turning.
void ReversiWidget::setBoard(const ReversiBoard &board)
{
    if (board == board_)
        return update();
    // Ends the previous turn before animBefore_ and animFlips_ are replaced, since painting reads
    // both while the animation runs.
    animation_->finish();
    // A move is one newly filled square, the last move, and discs that
    // changed colour; anything else (undo, new game) just shows.
    std::vector<Position> flips;
    int filled = 0;
    // hasLastMove_ is tested first so that lastMove_ is not used as an index when there is no last
    // move.
    bool move = hasLastMove_ && board_[lastMove_.row][lastMove_.column] == 0;
    for (int r = 0; r < BoardSize && move; ++r) {
        for (int c = 0; c < BoardSize; ++c) {
            const int was = board_[r][c];
            const int now = board[r][c];
            if (was == now)
                continue;
            if (was == 0 && Position{r, c} == lastMove_)
                ++filled;
            else if ((was == 1 || was == 2) && now == 3 - was)
                flips.push_back({r, c});
            else
                move = false;
        }
    }
    // A Reversi move turns at least one disc, so a lone new disc without flips is not treated as a
    // move.
    move = move && filled == 1 && !flips.empty();
    if (move) {
        // Saved before board_ is overwritten: the first half of the turn shows the old colours
        // from here, the second half the new ones from board_.
        animBefore_ = board_;
        animFlips_ = flips;
        // Read from the new board, as the square is still empty on the old one.
        const int mover = board[lastMove_.row][lastMove_.column];
        if (QAccessible::isActive())
            BoardKit::announce(this, BoardKit::text("reversi_move_said")
                                         .arg(BoardKit::text(mover == 1 ? "black" : "white"),
                                              cellName(lastMove_))
                                         .arg(flips.size()));
    }
    board_ = board;
    if (move)
        animation_->start(260);
    update();
}

void ReversiWidget::setCurrentPlayer(int player)
{
    currentPlayer_ = player;
    update();
}

// Governs the legal move marks, clicks and Enter. The arrow keys still move the cursor when it is
// off, so the position can be read out at any time.
void ReversiWidget::setInteractive(bool value)
{
    interactive = value;
    update();
}

void ReversiWidget::setLastMove(Position position, bool has)
{
    lastMove_ = position;
    hasLastMove_ = has;
    // A hint belongs to the position before the move, so every new last move drops it; set a hint
    // after this call, not before.
    hint_ = {-1, -1};
    update();
}

// Expects a square on the board, because its name is announced; use clearHint to remove the mark.
void ReversiWidget::setHint(Position position)
{
    hint_ = position;
    BoardKit::announce(this, BoardKit::text("reversi_hint").arg(cellName(position)));
    update();
}

void ReversiWidget::clearHint()
{
    hint_ = {-1, -1};
    update();
}

// Uses board_ and currentPlayer_ as they stand, so push both before calling this.
void ReversiWidget::resetCursor()
{
    const MoveList moves = legalMoves(board_, currentPlayer_);
    cursor_ = moves.empty() ? Position{3, 3} : moves.front();
    update();
}

bool ReversiWidget::isAnimating() const
{
    return animation_->isRunning();
}

void ReversiWidget::finishAnimation()
{
    animation_->finish();
}

// Row 4, column 3 becomes "D5": 'A' + 3 is D, and rows are counted from 1.
QString ReversiWidget::cellName(Position cell)
{
    return QChar(char('A' + cell.column)) + QString::number(cell.row + 1);
}

// Indexes board_ with cursor_ unchecked. This holds because moveCursor clamps, a mouse press
// stores only squares on the board, and resetCursor takes a legal move or the centre.
QString ReversiWidget::cursorText() const
{
    const int value = board_[cursor_.row][cursor_.column];
    QString what = BoardKit::text(value == 1   ? "reversi_black_disc"
                                  : value == 2 ? "reversi_white_disc"
                                               : "reversi_empty");
    if (interactive && isLegalMove(board_, cursor_.row, cursor_.column, currentPlayer_))
        what += BoardKit::text("reversi_legal_suffix");
    return BoardKit::text("reversi_cursor").arg(QChar(char('A' + cursor_.column))).arg(cursor_.row + 1).arg(what);
}

QSize ReversiWidget::sizeHint() const
{
    // PreferredSide plus the margin on both sides: 496 + 2 * 12, which gives a scale of 1.
    return {520, 520};
}

QSize ReversiWidget::minimumSizeHint() const
{
    return {340, 340};
}

// The largest centred square that leaves room for the frame. A 600 by 520 widget gives a side of
// 496 at left 52, top 12. Below 24 px the side turns negative, so callers that paint or divide by
// it test the width first.
QRectF ReversiWidget::boardRect() const
{
    const qreal w = width();
    const qreal h = height();
    const qreal side = std::min(w, h) - 2 * Margin;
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
    // The cast truncates toward zero, so without the range test above a point half a cell left of
    // the board would count as column 0.
    const int row = static_cast<int>((point.y() - rect.top()) / cell);
    const int column = static_cast<int>((point.x() - rect.left()) / cell);
    if (!onBoard(row, column))
        return {-1, -1};
    return {row, column};
}

// Any player other than 1 is drawn white. The painter's pen and brush are left changed.
void ReversiWidget::drawDiscFace(QPainter &p, const QPointF &centre, qreal radius, int player,
                                 qreal lines)
{
    // The light comes from the upper left. The far rim lies about 1.49 radii from this centre,
    // beyond the gradient's 1.3, and so keeps the colour of the last stop.
    QRadialGradient body(centre - QPointF(0.35 * radius, 0.35 * radius), 1.3 * radius);
    if (player == 1) {
        body.setColorAt(0.0, QColor(60, 60, 68));
        body.setColorAt(0.6, QColor(25, 25, 30));
        body.setColorAt(1.0, QColor(10, 10, 14));
        p.setPen(QPen(QColor(15, 15, 20), 1.5 * lines));
    } else {
        body.setColorAt(0.0, QColor(255, 255, 255));
        body.setColorAt(0.7, QColor(235, 235, 240));
        body.setColorAt(1.0, QColor(190, 190, 200));
        p.setPen(QPen(QColor(170, 170, 180), 1.5 * lines));
    }
    p.setBrush(body);
    p.drawEllipse(centre, radius, radius);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(player == 1 ? QColor(255, 255, 255, 30) : QColor(0, 0, 0, 25), lines));
    p.drawEllipse(centre, 0.75 * radius, 0.75 * radius);
}

namespace {

// Shapes shared by the direct and the cached paint, so both stay one look.

void drawBoard(QPainter &p, const QRectF &rect, qreal s)
{
    const qreal left = rect.left();
    const qreal top = rect.top();
    const qreal side = rect.width();
    const qreal cell = side / BoardSize;

    // Frame and felt. The frame fills the margin and does not grow with
    // the board, so neither do its letters and numbers.
    p.setPen(Qt::NoPen);
    p.setBrush(FrameOutline);
    // Painted before the felt, which then covers all but the margin. The corner radius is
    // absolute, like the margin itself.
    p.drawRoundedRect(rect.adjusted(-Margin, -Margin, Margin, Margin), 10, 10, Qt::AbsoluteSize);
    p.setBrush(FrameFill);
    p.drawRect(rect);
    for (int i = 0; i < BoardSize; ++i) {
        BoardKit::drawCoordinate(p, QRectF(left + i * cell, top - Margin, cell, Margin),
                                 QString::fromStdString(columnLabel(i)), LabelColour, LabelSize);
        BoardKit::drawCoordinate(p, QRectF(left - Margin, top + i * cell, Margin, cell),
                                 QString::fromStdString(rowLabel(i)), LabelColour, LabelSize);
    }

    // Grid.
    p.setPen(QPen(GridColor, 1.5 * s));
    p.setBrush(Qt::NoBrush);
    // One line more than there are squares, so that the far edges are closed too.
    for (int i = 0; i <= BoardSize; ++i) {
        const qreal x = left + i * cell;
        const qreal y = top + i * cell;
        p.drawLine(QPointF(x, top), QPointF(x, top + side));
        p.drawLine(QPointF(left, y), QPointF(left + side, y));
    }

    // Marker dots.
    p.setPen(Qt::NoPen);
    p.setBrush(GridColor);
    // The dots sit on grid crossings, not in squares: index 2 is the line between the second and
    // third column or row.
    for (int gy : {2, 6})
        for (int gx : {2, 6})
            p.drawEllipse(QPointF(left + gx * cell, top + gy * cell), 3.5 * s, 3.5 * s);
}

void drawPreview(QPainter &p, const QPointF &centre, qreal radius, int player)
{
    p.setPen(Qt::NoPen);
    p.setBrush(player == 1 ? QColor(20, 20, 20, 150) : QColor(240, 240, 240, 150));
    p.drawEllipse(centre, 0.9 * radius, 0.9 * radius);
}

void drawLegalDot(QPainter &p, const QPointF &centre, qreal s)
{
    p.setPen(Qt::NoPen);
    // The colour of the last move ring, partly transparent so that the felt shows through.
    p.setBrush(QColor(229, 169, 60, 160));
    p.drawEllipse(centre, 5.0 * s, 5.0 * s);
}

// The shadow goes first so that the face covers it. Its offset grows with s; callers that draw
// into a sprite or image must leave room for it, as paintCached and paintAnimation do with radius
// + 5 * s.
void drawDisc(QPainter &p, const QPointF &centre, qreal radius, int value, qreal s)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawEllipse(centre + QPointF(2 * s, 3 * s), radius, radius);
    ReversiWidget::drawDiscFace(p, centre, radius, value, s);
}

void drawLastMoveRing(QPainter &p, const QPointF &centre, qreal radius, qreal s)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Amber, 2.5 * s));
    p.drawEllipse(centre, 0.3 * radius, 0.3 * radius);
}

// Sprite looks.
enum Look : quint32 { PreviewLook = 0, LegalDotLook = 3, DiscLook = 4 };

} // namespace

void ReversiWidget::paintEvent(QPaintEvent *)
{
    const QRectF rect = boardRect();
    // A widget no larger than its margins has no board, and the sizes derived from it would be
    // zero or negative.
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
    // Discs in flight would land on the old geometry (the first, pending
    // resize of a widget never shown is no change).
    if (event->oldSize().isValid())
        animation_->finish();
    // The cached frame and sprites were painted for the old cell size.
    cache_.invalidate();
    QWidget::resizeEvent(event);
}

// Keep the drawing order in step with paintCached, as either may paint the next frame.
void ReversiWidget::paintDirect(QPainter &p) const
{
    const Grid grid(boardRect());
    const qreal radius = grid.radius;

    drawBoard(p, grid.rect, grid.s);

    // Legal moves, with the preview disc on the square under the mouse.
    if (interactive) {
        // hoverCell_ is (-1, -1) when the mouse is off the board, which matches no move, so every
        // legal square then gets a dot.
        for (const Position &m : legalMoves(board_, currentPlayer_)) {
            if (m == hoverCell_)
                drawPreview(p, grid.centre(m.row, m.column), radius, currentPlayer_);
            else
                drawLegalDot(p, grid.centre(m.row, m.column), grid.s);
        }
    }

    // Discs.
    for (int r = 0; r < BoardSize; ++r) {
        for (int c = 0; c < BoardSize; ++c) {
            const int value = board_[r][c];
            if (value != 1 && value != 2)
                continue;
            // A turning disc is left out here, or its still face would show on both sides of the
            // narrowed one.
            if (!turning(r, c))
                drawDisc(p, grid.centre(r, c), radius, value, grid.s);
            if (hasLastMove_ && lastMove_ == Position{r, c})
                drawLastMoveRing(p, grid.centre(r, c), radius, grid.s);
        }
    }
    paintAnimation(p);
    paintMarks(p);
}

void ReversiWidget::paintCached(QPainter &p)
{
    const Grid grid(boardRect());
    const qreal radius = grid.radius;

    // The layer spans the whole widget, not just the board, because the frame lies outside
    // grid.rect.
    cache_.drawLayer(p, size(), [&](QPainter &layer) { drawBoard(layer, grid.rect, grid.s); });

    if (interactive) {
        for (const Position &m : legalMoves(board_, currentPlayer_)) {
            const QPointF centre = grid.centre(m.row, m.column);
            if (m == hoverCell_) {
                const int player = currentPlayer_;
                // The looks must not overlap: players 1 and 2 give 1 and 2 here, the dot is 3, and
                // discs give 5 and 6. The extent is a little over the shape's 0.9 radius, leaving
                // room for smoothed edges.
                cache_.drawSprite(p, PreviewLook + quint32(player), centre, radius + 2,
                                  [&](QPainter &sp, const QPointF &at) {
                                      drawPreview(sp, at, radius, player);
                                  });
            } else {
                const qreal s = grid.s;
                cache_.drawSprite(p, LegalDotLook, centre, 7 * s,
                                  [s](QPainter &sp, const QPointF &at) { drawLegalDot(sp, at, s); });
            }
        }
    }

    for (int r = 0; r < BoardSize; ++r) {
        for (int c = 0; c < BoardSize; ++c) {
            const int value = board_[r][c];
            if (value != 1 && value != 2)
                continue;
            // The shadow sits 2 right and 3 down.
            if (!turning(r, c))
                cache_.drawSprite(p, DiscLook + quint32(value), grid.centre(r, c), radius + 5 * grid.s,
                                  [&](QPainter &sp, const QPointF &at) {
                                      drawDisc(sp, at, radius, value, grid.s);
                                  });
            if (hasLastMove_ && lastMove_ == Position{r, c})
                drawLastMoveRing(p, grid.centre(r, c), radius, grid.s);
        }
    }
    paintAnimation(p);
    paintMarks(p);
}

// animFlips_ keeps its squares after the animation ends, so the running test is what brings those
// discs back to the still board.
bool ReversiWidget::turning(int row, int column) const
{
    return animation_->isRunning()
        && std::find(animFlips_.begin(), animFlips_.end(), Position{row, column}) != animFlips_.end();
}

void ReversiWidget::paintAnimation(QPainter &p) const
{
    if (!animation_->isRunning())
        return;
    const Grid grid(boardRect());
    const double t = animation_->progress();
    // A disc turning over is seen edge-on half way: its width follows
    // |cos|, its old face shows until then and its new one after.
    const qreal squash = std::max(0.04, std::abs(std::cos(M_PI * t)));
    // Each face is painted once per size and then squeezed: painting every
    // turning disc anew each frame costs several milliseconds on a big board.
    const qreal extent = grid.radius + 5 * grid.s;
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // In device pixels, rounded up so that nothing is cut off: at the preferred size the extent is
    // 29.8, giving 60 pixels at a ratio of 1 and 120 at 2.
    const int side = int(std::ceil(2 * extent * dpr));
    for (const Position &f : animFlips_) {
        // At t = 0.25 the old face is about 0.71 wide, at 0.5 the new one takes over at the
        // minimum of 0.04, and at 0.75 it is back to 0.71.
        const int value = t < 0.5 ? animBefore_[f.row][f.column] : board_[f.row][f.column];
        if (value != 1 && value != 2)
            continue;
        QImage &face = turningFaces_[value - 1];
        // A face not yet painted is a null image of width 0, so it is painted on first use and
        // again when the pixel size changes.
        if (face.width() != side) {
            face = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
            // Set before the painter starts, so that drawing below is in logical units and
            // (extent, extent) is the middle of the image.
            face.setDevicePixelRatio(dpr);
            // A new QImage has undefined contents; without this, garbage would surround the disc.
            face.fill(Qt::transparent);
            QPainter fp(&face);
            fp.setRenderHint(QPainter::Antialiasing);
            drawDisc(fp, QPointF(extent, extent), grid.radius, value, grid.s);
        }
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Moving the origin to the disc's centre first makes the scaling narrow it about its own
        // axis rather than slide it toward the widget's left edge.
        p.translate(grid.centre(f.row, f.column));
        p.scale(squash, 1.0);
        p.drawImage(QRectF(-extent, -extent, 2 * extent, 2 * extent), face);
        p.restore();
    }
}

void ReversiWidget::paintMarks(QPainter &p) const
{
    const Grid grid(boardRect());
    // The off-board value (-1, -1) stands for no hint.
    if (onBoard(hint_.row, hint_.column)) {
        // A blue ring round the suggested square, over the dot or preview.
        const QPointF centre = grid.centre(hint_.row, hint_.column);
        p.setBrush(QColor(HintColour.red(), HintColour.green(), HintColour.blue(), 70));
        p.setPen(QPen(HintColour, 3.5 * grid.s));
        p.drawEllipse(centre, 0.9 * grid.radius, 0.9 * grid.radius);
    }
    if (hasFocus() && keyboardUsed_) {
        const QRectF cell(grid.rect.left() + cursor_.column * grid.cell,
                          grid.rect.top() + cursor_.row * grid.cell, grid.cell, grid.cell);
        const qreal s = grid.s;
        BoardKit::drawFocusCursor(p, cell.adjusted(3 * s, 3 * s, -3 * s, -3 * s), 4 * s);
    }
}

void ReversiWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Moving the mouse hides the keyboard cursor; the repaint is needed even when the hovered
    // square stays the same.
    if (std::exchange(keyboardUsed_, false))
        update();
    const Position cell = cellAtPoint(event->position());
    if (cell != hoverCell_) {
        hoverCell_ = cell;
        update();
    }
}

void ReversiWidget::mousePressEvent(QMouseEvent *event)
{
    keyboardUsed_ = false;
    if (!interactive || event->button() != Qt::LeftButton)
        return;
    // A click on a position not yet drawn would act on what is not seen.
    if (animation_->isRunning()) {
        animation_->finish();
        return;
    }
    const Position cell = cellAtPoint(event->position());
    if (cell.row < 0)
        return;
    // Set before the legality test, so a click on an illegal square still moves the point from
    // which the arrow keys continue.
    cursor_ = cell;
    if (isLegalMove(board_, cell.row, cell.column, currentPlayer_))
        emit cellClicked(cell.row, cell.column);
}

// Stops at the edges instead of wrapping. A key pressed against an edge leaves the cursor in place
// but announces the square again.
void ReversiWidget::moveCursor(Position to)
{
    cursor_ = {std::clamp(to.row, 0, BoardSize - 1), std::clamp(to.column, 0, BoardSize - 1)};
    update();
    BoardKit::announce(this, cursorText());
}

void ReversiWidget::keyPressEvent(QKeyEvent *event)
{
    keyboardUsed_ = true;
    const Position c = cursor_;
    switch (event->key()) {
    case Qt::Key_Left: moveCursor({c.row, c.column - 1}); break;
    case Qt::Key_Right: moveCursor({c.row, c.column + 1}); break;
    case Qt::Key_Up: moveCursor({c.row - 1, c.column}); break;
    case Qt::Key_Down: moveCursor({c.row + 1, c.column}); break;
    case Qt::Key_Home: moveCursor({c.row, 0}); break;
    case Qt::Key_End: moveCursor({c.row, BoardSize - 1}); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (!interactive)
            break;
        // As with a click, the first press only completes the turning discs; a second one is
        // needed to play.
        if (animation_->isRunning())
            animation_->finish();
        else if (isLegalMove(board_, c.row, c.column, currentPlayer_))
            emit cellClicked(c.row, c.column);
        break;
    default:
        // The base class leaves unhandled keys ignored, so they can reach the parent widget.
        QWidget::keyPressEvent(event);
        return;
    }
}

void ReversiWidget::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Arriving by Tab shows the cursor at once; focus gained by a click does not.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        keyboardUsed_ = true;
    update();
}

void ReversiWidget::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void ReversiWidget::leaveEvent(QEvent *)
{
    // No move events arrive once the mouse is outside, so the preview disc would otherwise stay
    // behind.
    hoverCell_ = {-1, -1};
    update();
}

} // namespace Melvara::Reversi
