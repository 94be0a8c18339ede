#pragma once

#include <QRectF>
#include <QImage>
#include <QWidget>

#include "boardkit/boardkit.h"
#include "reversi/reversiboard.h"
#include "reversi/reversigame.h"
#include "paintcache/paintcache.h"

namespace Melvara::BoardKit {
class MoveAnimation;
}

namespace Melvara::Reversi {

// Paints a copy of the board, the legal moves of the player to move, a
// preview disc under the mouse and a ring on the last move; turns a left
// click (or Enter at the keyboard cursor) on a legal square into cellClicked.
class ReversiWidget : public QWidget, public BoardKit::BoardView
{
    Q_OBJECT
public:
    explicit ReversiWidget(QWidget *parent = nullptr);

    void setBoard(const ReversiBoard &board);
    void setCurrentPlayer(int player);
    void setInteractive(bool interactive);
    // The square just played; when the next pushed board is that move
    // played on the current one, its flipped discs turn over.
    void setLastMove(Position position, bool has);
    // The square suggested to the person, until the next move or clearHint.
    void setHint(Position position);
    void clearHint();
    // Puts the keyboard cursor on the first legal square of the player to
    // move (the centre when none).
    void resetCursor();

    const ReversiBoard &board() const { return board_; }
    int currentPlayer() const { return currentPlayer_; }
    bool isInteractive() const { return interactive; }
    Position lastMove() const { return lastMove_; }
    bool hasLastMove() const { return hasLastMove_; }
    Position hoverCell() const { return hoverCell_; }
    Position hint() const { return hint_; }
    Position cursorCell() const { return cursor_; }
    bool isAnimating() const;

    // The board square in widget coordinates, the centre of a square and the
    // square under a point ((-1, -1) when none).
    QRectF boardRect() const;
    QPointF cellCentre(int row, int column) const;
    Position cellAtPoint(const QPointF &point) const;

    // Line widths and marks are those of a board PreferredSide px wide,
    // scaled by this.
    static constexpr qreal PreferredSide = 496.0;
    qreal scale() const { return boardRect().width() / PreferredSide; }
    // "D5": column letter from the left, row number from the top.
    static QString cellName(Position cell);

    QString cursorText() const override;
    void finishAnimation() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // A disc without its shadow, for pictures that cast their own.
    // `lines` scales the pen widths (1 on the board at its preferred size).
    static void drawDiscFace(QPainter &p, const QPointF &centre, qreal radius, int player,
                             qreal lines = 1.0);

signals:
    void cellClicked(int r, int c);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    friend class ReversiWidgetTestAccess;

    // The same picture two ways: every shape drawn anew, or the frame, grid
    // and marker dots from one cached layer and the rest from cached sprites.
    void paintDirect(QPainter &p) const;
    void paintCached(QPainter &p);
    // Discs turning over, drawn over the still board.
    void paintAnimation(QPainter &p) const;
    void paintMarks(QPainter &p) const;
    bool turning(int row, int column) const;
    void moveCursor(Position to);

    ReversiBoard board_;
    int currentPlayer_ = 1;
    bool interactive = true;
    Position lastMove_;
    bool hasLastMove_ = false;
    Position hoverCell_{-1, -1};
    Position hint_{-1, -1};
    Position cursor_{2, 3};
    // The cursor shows once the keyboard is used, not after every click.
    bool keyboardUsed_ = false;
    BoardKit::MoveAnimation *animation_ = nullptr;
    ReversiBoard animBefore_{};
    std::vector<Position> animFlips_;
    // A black and a white disc at the current size, squeezed while turning.
    mutable QImage turningFaces_[2];
    PaintCache cache_;
};

} // namespace Melvara::Reversi
