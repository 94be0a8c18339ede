/*
 * Draws a checkers position, slides the move that led to it, and turns clicks and keys into move
 * requests. The owner pushes state in, setLastMove first and then setBoard, which compares the old
 * and new boards to decide whether a slide is due. Mouse and keyboard both lead to actAt, which
 * selects a piece or emits moveRequested; the position itself changes only when setBoard is
 * called. Painting and hit testing share squareRect as their mapping from board to screen. The
 * picture is drawn directly or through a cache, and a change to what the cached layer holds must
 * invalidate it.
 */
#include "checkers/checkerswidget.h"

#include <algorithm>
#include <cmath>

#include <QAccessible>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "boardkit/moveanimation.h"
#include "checkers/checkersnotation.h"

namespace Melvara::Checkers {

namespace {

using BoardKit::HintColour;
// Pieces that must capture.
const QColor MustCaptureColour(231, 76, 60);

// The squares a move passes through: its start, then each landing square.
QList<Square> movePath(const Move &move)
{
    // The list always ends up with at least two squares, which alongPath relies on.
    QList<Square> path{move.from};
    if (move.captured.isEmpty()) {
        path << move.to;
        return path;
    }
    // A jumped piece lies midway between take-off and landing, so the landing is the take-off
    // mirrored in it. From (5,0) over (4,1) gives (3,2), then over (2,3) gives (1,4). This needs
    // the captures in the order they are jumped, each next to the square before it.
    for (const Square &c : move.captured) {
        const Square prev = path.last();
        path << Square{2 * c.row - prev.row, 2 * c.col - prev.col};
    }
    return path;
}

// Text key for what stands on a square; any colour other than 1 or 2 counts as empty.
const char *pieceKey(const Piece &piece)
{
    if (piece.color == 1)
        return piece.king ? "checkers_white_king" : "checkers_white_man";
    if (piece.color == 2)
        return piece.king ? "checkers_black_king" : "checkers_black_man";
    return "checkers_empty";
}

} // namespace

CheckersWidget::CheckersWidget(QWidget *parent)
    : QWidget(parent)
    , m_animation(new BoardKit::MoveAnimation(this))
{
    registerMetaTypes();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Without tracking, Qt sends move events only while a button is held, and the hover pointer in
    // mouseMoveEvent would not follow the mouse.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Arrow keys follow the board as drawn, also in right-to-left languages.
    setLayoutDirection(Qt::LeftToRight);
    BoardKit::installAccessibleFactory();
    // Replaces the cursor's default square with one that suits the starting position, so the
    // members it reads must be set up by now.
    resetCursor();
}

QSize CheckersWidget::sizeHint() const
{
    return QSize(520, 520);
}

QSize CheckersWidget::minimumSizeHint() const
{
    return QSize(360, 360);
}

// Takes a new position and decides whether to slide into it. The slide runs only if the fresh last
// move, played on a copy of the old board, gives exactly the new one; a new game, an undo or a
// jump in the history just appears.
void CheckersWidget::setBoard(const CheckersBoard &board)
{
    if (board != m_board) {
        // Ends a slide still in flight before the members it is painted from are overwritten.
        m_animation->finish();
        bool slide = false;
        if (m_lastMoveFresh && m_lastMove && m_board.at(m_lastMove->from).color != 0) {
            CheckersBoard played = m_board;
            applyMove(played, *m_lastMove);
            slide = played == board;
        }
        if (slide) {
            // The old board is kept for the slide because the captured pieces and the moving
            // piece's old square are gone from the new one.
            m_animBefore = m_board;
            m_animMove = *m_lastMove;
        }
        m_board = board;
        // Longer paths get more time, up to a limit: one step takes 210 ms, two jumps 270 ms, and
        // three would take 330 ms but are held to 300.
        if (slide)
            m_animation->start(std::min(300, 150 + 60 * int(movePath(m_animMove).size() - 1)));
        // A new position invalidates whatever was selected in the old one;
        // a refresh of the same one (a language or theme switch) keeps it.
        dropSelection();
    }
    // The announcement of a move is good for one push, even of an unchanged board, so an old move
    // cannot make a later position slide.
    m_lastMoveFresh = false;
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

// Call this before setBoard: the mover's colour is read from the start square, which the piece has
// not yet left on the board shown.
void CheckersWidget::setLastMove(const Move &move)
{
    if (QAccessible::isActive())
        BoardKit::announce(this, moveText(move, m_board.at(move.from).color));
    m_lastMove = move;
    m_lastMoveFresh = true;
    m_hint.reset();
    m_cache.invalidateLayer(); // the tint is in the layer
    update();
}

void CheckersWidget::clearLastMove()
{
    m_lastMove.reset();
    // Also withdraws a move still waiting for its board, so the next setBoard does not slide.
    m_lastMoveFresh = false;
    m_cache.invalidateLayer();
    update();
}

// The hint is painted afresh on each paint and is not part of the cached layer, so the cache can
// stay as it is.
void CheckersWidget::setHint(const Move &move)
{
    m_hint = move;
    BoardKit::announce(this, BoardKit::text("checkers_hint").arg(moveText(move, m_board.at(move.from).color)));
    update();
}

void CheckersWidget::clearHint()
{
    m_hint.reset();
    update();
}

// Works from the board and player held now; after changing either, call it again if the cursor
// should follow.
void CheckersWidget::resetCursor()
{
    const QList<Move> moves = legalMoves(m_board, m_currentPlayer);
    m_cursor = moves.isEmpty() ? Square{4, 3} : moves.first().from;
    update();
}

bool CheckersWidget::isAnimating() const
{
    return m_animation->isRunning();
}

void CheckersWidget::finishAnimation()
{
    m_animation->finish();
}

QRectF CheckersWidget::boardRect() const
{
    // Never smaller than 240 px, even if that overflows a tiny widget.
    const qreal side = std::max(240, std::min(width(), height()) - 40);
    // Centres the board. A 520 px widget gives a side of 480 and a margin of 20, which makes
    // scale() exactly 1; a 200 px one keeps 240 and starts at -20.
    return QRectF((width() - side) / 2.0, (height() - side) / 2.0, side, side);
}

// Takes board coordinates and returns the place on the screen. When turned, (0,0) is drawn where
// (7,7) normally is, and clicks, marks and slides follow because they all ask here.
QRectF CheckersWidget::squareRect(int row, int col) const
{
    const QRectF b = boardRect();
    const qreal q = b.width() / 8.0;
    if (m_turned) {
        row = 7 - row;
        col = 7 - col;
    }
    return QRectF(b.x() + col * q, b.y() + row * q, q, q);
}

void CheckersWidget::setTurned(bool turned)
{
    if (m_turned == turned)
        return;
    m_turned = turned;
    m_cache.invalidateLayer(); // the last move's tint and the numbers turn too
    update();
}

// Tries each square's drawn rectangle, so it stays right when the board is turned. A point on a
// shared edge lies in both rectangles and goes to the square with the lower row or column.
Square CheckersWidget::squareAt(const QPointF &point) const
{
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (squareRect(r, c).contains(point))
                return Square{r, c};
    return Square{-1, -1};
}

QString CheckersWidget::cursorText() const
{
    QString what = BoardKit::text(pieceKey(m_board.at(m_cursor)));
    if (m_hasSelection && m_selectedSquare == m_cursor)
        what += BoardKit::text("checkers_selected_suffix");
    if (std::any_of(m_targetMoves.cbegin(), m_targetMoves.cend(), [&](const Move &m) { return m.to == m_cursor; }))
        what += BoardKit::text("checkers_target_suffix");
    // Rows and columns are spoken from 1 and are those of the board, so a square keeps its name
    // when the view is turned.
    return BoardKit::text("checkers_cursor").arg(m_cursor.row + 1).arg(m_cursor.col + 1).arg(what);
}

// The mover is passed in because the board may not tell it; any value but 2 is spoken as White.
QString CheckersWidget::moveText(const Move &move, int mover) const
{
    QString text = BoardKit::text("checkers_move_said")
                       .arg(BoardKit::text(mover == 2 ? "black" : "white"))
                       .arg(move.from.row + 1)
                       .arg(move.from.col + 1)
                       .arg(move.to.row + 1)
                       .arg(move.to.col + 1);
    if (!move.captured.isEmpty())
        text += BoardKit::text("checkers_captures_said").arg(move.captured.size());
    return text;
}

// Clears the selection, its targets and the must-capture marks together, so none outlives the
// others. It does not repaint; callers do that.
void CheckersWidget::dropSelection()
{
    m_hasSelection = false;
    m_selectedSquare = Square{-1, -1};
    m_targetMoves.clear();
    m_mustCapture.clear();
}

// The order of the tests matters: off the board, then a landing square, then a piece of one's own,
// then anything else, which deselects. Were own pieces tested first, a capture ending on its
// starting square would only reselect the piece.
void CheckersWidget::actAt(Square s)
{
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
            // The move is only asked for. The board here stays as it is until the receiver pushes
            // the result through setBoard.
            emit moveRequested(chosen);
            dropSelection();
            update();
            return;
        }
    }
    // Player 0 has to be ruled out, since empty squares have colour 0 too and would count as that
    // player's pieces.
    if (m_board.at(s).color == m_currentPlayer && m_currentPlayer != 0) {
        dropSelection();
        m_selectedSquare = s;
        m_hasSelection = true;
        m_targetMoves = movesFrom(m_board, s, m_currentPlayer);
        if (m_targetMoves.isEmpty()) {
            // Picked a piece that cannot move: when that is because a capture
            // is compulsory, show which pieces must take.
            const QList<Move> all = legalMoves(m_board, m_currentPlayer);
            // Looking at the first move alone relies on legalMoves never mixing captures with
            // quiet moves.
            if (!all.isEmpty() && !all.first().captured.isEmpty()) {
                // A piece with several captures appears once for each in the list but is marked
                // only once.
                for (const Move &m : all)
                    if (!m_mustCapture.contains(m.from))
                        m_mustCapture << m.from;
                BoardKit::announce(this, BoardKit::text("checkers_must_capture"));
            }
        }
        update();
        return;
    }
    dropSelection();
    update();
}

void CheckersWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    // Cleared before the early returns, so any mouse button puts the keyboard cursor away, even
    // when the board takes no input.
    m_keyboardUsed = false;
    if (!m_interactive || event->button() != Qt::LeftButton)
        return;
    // A click on a position not yet drawn would act on what is not seen.
    if (m_animation->isRunning()) {
        // The click is used up by ending the slide; a second one is needed to act on the position
        // then shown.
        m_animation->finish();
        return;
    }
    const Square s = squareAt(event->position());
    // The keyboard cursor follows the click, so the arrow keys carry on from there.
    if (s.isOnBoard())
        m_cursor = s;
    actAt(s);
}

// Steps past the edge are clamped: up from row 0 asks for -1 and stays at 0. The square is
// announced again even then.
void CheckersWidget::moveCursor(Square to)
{
    to.row = std::clamp(to.row, 0, 7);
    to.col = std::clamp(to.col, 0, 7);
    m_cursor = to;
    update();
    BoardKit::announce(this, cursorText());
}

void CheckersWidget::keyPressEvent(QKeyEvent *event)
{
    m_keyboardUsed = true;
    // With the board turned the step is -1, so Right from column 5 goes to column 4, which is
    // drawn to its right.
    const Square c = m_cursor;
    // The arrows move the cursor on the screen, whichever way the board faces.
    const int step = m_turned ? -1 : 1;
    switch (event->key()) {
    case Qt::Key_Left: moveCursor({c.row, c.col - step}); break;
    case Qt::Key_Right: moveCursor({c.row, c.col + step}); break;
    case Qt::Key_Up: moveCursor({c.row - step, c.col}); break;
    case Qt::Key_Down: moveCursor({c.row + step, c.col}); break;
    // Home means the left edge of the screen, which is column 7 when the board is turned.
    case Qt::Key_Home: moveCursor({c.row, m_turned ? 7 : 0}); break;
    case Qt::Key_End: moveCursor({c.row, m_turned ? 0 : 7}); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Moving the cursor works without this flag, so the position can be read out while input
        // is off; only acting on a square needs it.
        if (m_interactive) {
            if (m_animation->isRunning())
                m_animation->finish();
            else
                actAt(m_cursor);
            // Read after actAt, so the text already tells whether the square is now selected.
            BoardKit::announce(this, cursorText());
        }
        break;
    case Qt::Key_Escape:
        if (m_hasSelection) {
            dropSelection();
            update();
        } else {
            // With nothing to deselect, Escape is passed on for the parent to use.
            event->ignore();
        }
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
}

void CheckersWidget::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Focus reached with Tab shows the cursor at once; focus gained by a click does not.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        m_keyboardUsed = true;
    update();
}

void CheckersWidget::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    // paintMarks draws the cursor only with focus, so it has to be painted away here.
    update();
}

void CheckersWidget::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    // Reads and clears the flag in one step, so the repaint that hides the cursor happens once and
    // not on every mouse move.
    if (std::exchange(m_keyboardUsed, false))
        update();
    const Square s = squareAt(event->position());
    if (s == m_hoverSquare)
        return;
    // The pointer shape is worked out only when the mouse enters another square: a hand over the
    // player's own pieces and over landing squares.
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
    // Forgetting the square makes a return to the same one count as a change, so the pointer shape
    // is set again.
    m_hoverSquare = Square{-1, -1};
    unsetCursor();
    update();
}

namespace {

// The board's shadow and frame, shared by both paints.
void drawFrame(QPainter &painter, const QRectF &b, qreal s)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(10, 10, 16, 120));
    painter.drawRoundedRect(b.translated(0, 6 * s), 16 * s, 16 * s);

    painter.setPen(QPen(QColor(56, 44, 38, 255), 6 * s));
    painter.setBrush(Qt::NoBrush);
    // The 6-unit pen is centred 3 units outside the board, so its inner edge just meets the
    // squares.
    painter.drawRoundedRect(b.adjusted(-3 * s, -3 * s, 3 * s, 3 * s), 12 * s, 12 * s);
}

// One square of the board, tinted when the last move started or ended there,
// and a dark one's number in its top left corner, where no piece reaches:
// light enough to read on the tint as well.
void drawSquare(QPainter &painter, const QRectF &cell, int number, bool tinted)
{
    // Number 0 stands for a light square, which gets no label. The half-transparent tint goes on
    // before the number so that it does not dull it.
    painter.fillRect(cell, number == 0 ? QColor(228, 214, 192, 255) : QColor(72, 54, 42, 255));
    if (tinted)
        painter.fillRect(cell, QColor(229, 169, 60, 80));
    if (number != 0) {
        // Line's top at the square's: the digits start about 0.03 of the
        // square below it, and two of them end just outside a piece's rim.
        const qreal q = cell.width();
        BoardKit::drawCoordinate(painter, QRectF(cell.x() + 0.04 * q, cell.y(), 0.5 * q, 0.3 * q),
                                 QString::number(number), QColor(250, 240, 220), 0.16 * q,
                                 Qt::AlignLeft | Qt::AlignTop);
    }
}

void drawTargetDot(QPainter &painter, const QPointF &centre, qreal s)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(46, 204, 113, 190));
    painter.drawEllipse(centre, 10.0 * s, 10.0 * s);
}

// Where the piece in flight is at eased progress t along its path, and how
// many jumps it has completed.
QPointF alongPath(const QList<QPointF> &points, double t, int *passed)
{
    // Every step of the path gets the same share of the time. With three points and t = 0.8, at is
    // 1.6: the piece is 0.6 along the second step, and rounding gives two pieces passed, since a
    // jumped piece counts from the middle of its jump. Two points are the least this can handle.
    const int segments = int(points.size()) - 1;
    const double at = std::clamp(t, 0.0, 1.0) * segments;
    // The cap keeps t = 1 in the last step with a fraction of 1; otherwise points[i + 1] would lie
    // past the end of the list.
    const int i = std::min(segments - 1, int(std::floor(at)));
    if (passed)
        *passed = int(std::floor(at + 0.5));
    const double f = at - i;
    return points[i] + (points[i + 1] - points[i]) * f;
}

} // namespace

bool CheckersWidget::inLastMove(Square square) const
{
    return m_lastMove && (m_lastMove->from == square || m_lastMove->to == square);
}

bool CheckersWidget::hiddenByAnimation(Square square) const
{
    // The board already holds the position after the move, so without this the piece would be seen
    // on its landing square and in flight at once.
    return m_animation->isRunning() && square == m_animMove.to;
}

void CheckersWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (PaintCache::canCache(painter))
        paintCached(painter);
    else
        paintDirect(painter);
}

void CheckersWidget::resizeEvent(QResizeEvent *event)
{
    // A move in flight would land on the old geometry (the first, pending
    // resize of a widget never shown is no change).
    if (event->oldSize().isValid())
        m_animation->finish();
    // Pieces and target dots are sized with the board too, so the whole cache goes and not the
    // layer alone.
    m_cache.invalidate();
    QWidget::resizeEvent(event);
}

// The order is the stacking: squares, hint path, resting pieces, moving piece, target dots, marks.
// paintCached must keep the same order and the same shapes, or the picture would depend on the
// paint device.
void CheckersWidget::paintDirect(QPainter &painter) const
{
    const qreal s = scale();
    drawFrame(painter, boardRect(), s);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            drawSquare(painter, squareRect(r, c), squareNumber(r, c), inLastMove(Square{r, c}));
    paintHintPath(painter);

    // Pieces never reach past their square, so they may follow the squares.
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const Square here{r, c};
            const Piece piece = m_board.at(r, c);
            if ((piece.color == 1 || piece.color == 2) && !hiddenByAnimation(here))
                drawPiece(painter, squareRect(r, c), piece, m_hasSelection && m_selectedSquare == here);
        }
    }
    paintAnimation(painter);

    for (const Move &m : m_targetMoves)
        drawTargetDot(painter, squareRect(m.to.row, m.to.col).center(), s);
    paintMarks(painter);
}

void CheckersWidget::paintCached(QPainter &painter)
{
    const qreal s = scale();
    // The layer depends on the size, the turn and the last move. Anything else drawn in here would
    // go stale unless its setter invalidates the layer.
    m_cache.drawLayer(painter, size(), [&](QPainter &layer) {
        drawFrame(layer, boardRect(), s);

        // The last move's tint goes in square by square as well: the next
        // square's edge covers part of it.
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                drawSquare(layer, squareRect(r, c), squareNumber(r, c), inLastMove(Square{r, c}));
    });
    paintHintPath(painter);

    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const QRectF cell = squareRect(r, c);
            const Square here{r, c};
            const Piece piece = m_board.at(r, c);
            if ((piece.color != 1 && piece.color != 2) || hiddenByAnimation(here))
                continue;
            const bool selected = m_hasSelection && m_selectedSquare == here;
            // Pieces that look alike share a sprite. The key runs from 4 for a plain white man to
            // 11 for a selected black king, well clear of the 100 used for target dots; a new
            // feature of a piece's look needs its own place in the key.
            const quint32 look = quint32(piece.color * 4 + (piece.king ? 2 : 0) + (selected ? 1 : 0));
            // Radius 0.38 of the square, plus the shadow's offset and the pen.
            m_cache.drawSprite(painter, look, cell.center(), 0.38 * cell.width() + 5 * s,
                               [&](QPainter &sprite, const QPointF &) {
                                   drawPiece(sprite, cell, piece, selected);
                               });
        }
    }
    paintAnimation(painter);

    for (const Move &m : m_targetMoves)
        m_cache.drawSprite(painter, 100, squareRect(m.to.row, m.to.col).center(), 12 * s,
                           [s](QPainter &sprite, const QPointF &at) { drawTargetDot(sprite, at, s); });
    paintMarks(painter);
}

void CheckersWidget::paintHintPath(QPainter &painter) const
{
    if (!m_hint)
        return;
    // Under the pieces: a blue tint on every square of the path and a
    // dashed line through their centres.
    const QList<Square> path = movePath(*m_hint);
    QPolygonF line;
    for (const Square &sq : path) {
        painter.fillRect(squareRect(sq.row, sq.col), QColor(HintColour.red(), HintColour.green(), HintColour.blue(), 90));
        line << squareRect(sq.row, sq.col).center();
    }
    const qreal s = scale();
    QPen pen(HintColour, 4 * s, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(line);
}

void CheckersWidget::paintAnimation(QPainter &painter) const
{
    if (!m_animation->isRunning())
        return;
    // Taken from squareRect on each paint, so the path fits the board as it is drawn now.
    QList<QPointF> points;
    for (const Square &sq : movePath(m_animMove))
        points << squareRect(sq.row, sq.col).center();
    int passed = 0;
    const QPointF at = alongPath(points, m_animation->progress(), &passed);
    // The jumped pieces stay until the piece has passed over them.
    for (int i = passed; i < m_animMove.captured.size(); ++i) {
        // Captured pieces come from the board before the move, as the current one no longer has
        // them.
        const Square c = m_animMove.captured[i];
        drawPiece(painter, squareRect(c.row, c.col), m_animBefore.at(c), false);
    }
    const QRectF from = squareRect(m_animMove.from.row, m_animMove.from.col);
    // The whole cell is shifted so that its centre lies on the path. The piece is the one from
    // before the move, so a man crowned by it would show its crown only after landing.
    drawPiece(painter, from.translated(at - from.center()), m_animBefore.at(m_animMove.from), false);
}

void CheckersWidget::paintMarks(QPainter &painter) const
{
    const qreal s = scale();
    painter.setBrush(Qt::NoBrush);
    if (m_hint) {
        // A ring round the piece to move and one on its landing square.
        const QRectF from = squareRect(m_hint->from.row, m_hint->from.col);
        const QRectF to = squareRect(m_hint->to.row, m_hint->to.col);
        painter.setPen(QPen(HintColour, 3.5 * s));
        // The radius of 0.44 of a square leaves this ring just outside the piece, whose own radius
        // is 0.38.
        painter.drawEllipse(from.center(), 0.44 * from.width(), 0.44 * from.width());
        painter.drawEllipse(to.center(), 0.3 * to.width(), 0.3 * to.width());
    }
    for (const Square &sq : m_mustCapture) {
        const QRectF cell = squareRect(sq.row, sq.col);
        painter.setPen(QPen(MustCaptureColour, 3.5 * s, Qt::DashLine));
        painter.drawEllipse(cell.center(), 0.45 * cell.width(), 0.45 * cell.width());
    }
    // Both conditions are needed: focus alone would show the cursor after a click as well.
    if (hasFocus() && m_keyboardUsed) {
        const QRectF cell = squareRect(m_cursor.row, m_cursor.col);
        BoardKit::drawFocusCursor(painter, cell.adjusted(3 * s, 3 * s, -3 * s, -3 * s), 4 * s);
    }
}

void CheckersWidget::drawPiece(QPainter &painter, const QRectF &cell, const Piece &piece, bool selected) const
{
    const QPointF centre = cell.center();
    // The radius is 0.38 of the square, 22.8 px on a 60 px one. The sprite size in paintCached is
    // built on the same figure, so the two must change together.
    const qreal p = std::min(cell.width(), cell.height()) * 0.76 * 0.5;
    // Line widths and offsets are those of a 60 px square, scaled.
    const qreal s = std::min(cell.width(), cell.height()) / 60.0;

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(15, 12, 20, 100));
    painter.drawEllipse(centre + QPointF(1.5 * s, 3.5 * s), p, p);

    // The gradient starts up and to the left of the centre, as if lit from there. Its far rim is
    // about 1.42 radii away, beyond the gradient's 1.3, and takes the last colour.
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
    painter.setPen(selected ? QPen(QColor(235, 168, 52), 3.5 * s) : QPen(rim, 2 * s));
    painter.drawEllipse(centre, p, p);

    painter.setPen(QPen(rim, 1.2 * s));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 0.72 * p, 0.72 * p);
    painter.drawEllipse(centre, 0.44 * p, 0.44 * p);

    // The crown's box has a half diagonal of about 0.64 of the piece's radius, so it stays inside
    // the outer ring at 0.72.
    if (piece.king)
        drawCrown(painter, QRectF(centre.x() - 0.45 * p, centre.y() - 0.45 * p, 0.9 * p, 0.9 * p));
}

void CheckersWidget::drawCrown(QPainter &painter, const QRectF &rect)
{
    // Saved and restored so that the caller keeps its own pen and brush.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal x = rect.x();
    const qreal y = rect.y();
    const qreal w = rect.width();
    const qreal h = rect.height();
    // Runs from the lower left corner over three tips and two valleys to the lower right; y grows
    // downwards, so 0.12 makes the middle tip the highest. The polygon closes itself along the
    // base.
    const QPointF points[] = {
        {x + 0.1 * w, y + 0.85 * h},  {x + 0.05 * w, y + 0.25 * h}, {x + 0.32 * w, y + 0.52 * h},
        {x + 0.5 * w, y + 0.12 * h},  {x + 0.68 * w, y + 0.52 * h}, {x + 0.95 * w, y + 0.25 * h},
        {x + 0.9 * w, y + 0.85 * h},
    };
    QLinearGradient gold(rect.topLeft(), rect.bottomRight());
    gold.setColorAt(0, QColor(255, 225, 75));
    gold.setColorAt(1, QColor(220, 150, 20));
    painter.setBrush(gold);
    // The crown's rect is 0.342 of the square: 20.52 px on a 60 px square.
    painter.setPen(QPen(QColor(160, 100, 10), 1.5 * w / 20.52));
    painter.drawPolygon(points, 7);
    painter.restore();
}

} // namespace Melvara::Checkers
