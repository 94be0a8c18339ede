#pragma once

#include <optional>

#include <QList>
#include <QRectF>
#include <QWidget>

#include "boardkit/boardkit.h"
#include "checkers/checkersgame.h"
#include "paintcache/paintcache.h"

namespace Melvara::BoardKit {
class MoveAnimation;
}

namespace Melvara::Checkers {

// Wooden board with ivory and ebony pieces. Paints its own copy of the
// position; a click (or Enter at the keyboard cursor) on a piece of the
// player to move shows the landing squares of its legal moves, and a click
// on one of them asks for that move.
class CheckersWidget : public QWidget, public BoardKit::BoardView
{
    Q_OBJECT

public:
    explicit CheckersWidget(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void setBoard(const CheckersBoard &board);
    void setCurrentPlayer(int player);
    void setInteractive(bool interactive);
    // The move just played; when the next pushed board is this move played
    // on the current one, the piece slides along its jumps.
    void setLastMove(const Move &move);
    void clearLastMove();
    // The move suggested to the person, until the next move or clearHint.
    void setHint(const Move &move);
    void clearHint();
    // Puts the keyboard cursor on the first piece of the player to move that
    // has a legal move (the centre when none).
    void resetCursor();
    // Turned half round, so that Black's pieces start at the bottom: for a
    // person playing Black against the computer. Clicks, the keyboard
    // cursor, animations and hints follow.
    void setTurned(bool turned);
    bool isTurned() const { return m_turned; }

    const CheckersBoard &board() const { return m_board; }
    int currentPlayer() const { return m_currentPlayer; }
    bool isInteractive() const { return m_interactive; }
    bool hasSelection() const { return m_hasSelection; }
    Square selectedSquare() const { return m_selectedSquare; }
    const QList<Move> &targetMoves() const { return m_targetMoves; }
    const std::optional<Move> &lastMove() const { return m_lastMove; }
    const std::optional<Move> &hint() const { return m_hint; }
    // Pieces marked because they must capture, after the person picked one
    // that cannot.
    const QList<Square> &mustCapture() const { return m_mustCapture; }
    Square hoverSquare() const { return m_hoverSquare; }
    Square cursorSquare() const { return m_cursor; }
    bool isAnimating() const;

    // Geometry of the current size: the board square and one cell.
    QRectF boardRect() const;
    QRectF squareRect(int row, int col) const;
    // The square under `point` (edges included), or (-1, -1).
    Square squareAt(const QPointF &point) const;
    // Line widths, offsets and marks are drawn for a 480 px board and
    // scaled by this.
    qreal scale() const { return boardRect().width() / 480.0; }

    QString cursorText() const override;
    void finishAnimation() override;
    // A move in words, for the accessibility layer: "White: from row 6, ...".
    QString moveText(const Move &move, int mover) const;

signals:
    void moveRequested(Melvara::Checkers::Move move);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    friend class CheckersWidgetTestAccess;

    // The same picture two ways: every shape drawn anew, or the board from
    // one cached layer and the pieces and target dots from cached sprites.
    void paintDirect(QPainter &painter) const;
    void paintCached(QPainter &painter);
    // What both paints draw over the pieces: marks and the cursor.
    void paintMarks(QPainter &painter) const;
    void paintHintPath(QPainter &painter) const;
    // The piece in flight and the pieces it has not yet jumped.
    void paintAnimation(QPainter &painter) const;
    // Whether the square's piece is drawn by the animation instead.
    bool hiddenByAnimation(Square square) const;
    // A click, or Enter at the cursor, on `square`.
    void actAt(Square square);
    void moveCursor(Square to);
    void dropSelection();
    // Whether the last move started or ended on `square`.
    bool inLastMove(Square square) const;
    void drawPiece(QPainter &painter, const QRectF &cell, const Piece &piece, bool selected) const;
    static void drawCrown(QPainter &painter, const QRectF &rect);

    CheckersBoard m_board = CheckersBoard::initial();
    int m_currentPlayer = 1;
    bool m_interactive = true;
    bool m_turned = false;
    Square m_selectedSquare{-1, -1};
    bool m_hasSelection = false;
    QList<Move> m_targetMoves;
    std::optional<Move> m_lastMove;
    std::optional<Move> m_hint;
    QList<Square> m_mustCapture;
    Square m_hoverSquare{-1, -1};
    Square m_cursor{5, 0};
    // The cursor shows once the keyboard is used, not after every click.
    bool m_keyboardUsed = false;
    // Set by setLastMove until the board it leads to arrives.
    bool m_lastMoveFresh = false;
    BoardKit::MoveAnimation *m_animation = nullptr;
    Move m_animMove;
    CheckersBoard m_animBefore;
    PaintCache m_cache;
};

} // namespace Melvara::Checkers
