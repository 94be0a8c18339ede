#pragma once

#include <QRectF>
#include <QWidget>

#include "reversi/reversiboard.h"
#include "reversi/reversigame.h"
#include "paintcache/paintcache.h"

namespace Melvara::Reversi {

// Paints a copy of the board, the legal moves of the player to move, a
// preview disc under the mouse and a ring on the last move; turns a left
// click on a legal square into cellClicked.
class ReversiWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ReversiWidget(QWidget *parent = nullptr);

    void setBoard(const ReversiBoard &board);
    void setCurrentPlayer(int player);
    void setInteractive(bool interactive);
    void setLastMove(Position position, bool has);

    const ReversiBoard &board() const { return board_; }
    int currentPlayer() const { return currentPlayer_; }
    bool isInteractive() const { return interactive; }
    Position lastMove() const { return lastMove_; }
    bool hasLastMove() const { return hasLastMove_; }
    Position hoverCell() const { return hoverCell_; }

    // The board square in widget coordinates, the centre of a square and the
    // square under a point ((-1, -1) when none).
    QRectF boardRect() const;
    QPointF cellCentre(int row, int column) const;
    Position cellAtPoint(const QPointF &point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // A disc without its shadow, for pictures that cast their own.
    static void drawDiscFace(QPainter &p, const QPointF &centre, qreal radius, int player);

signals:
    void cellClicked(int r, int c);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class ReversiWidgetTestAccess;

    // The same picture two ways: every shape drawn anew, or the frame, grid
    // and marker dots from one cached layer and the rest from cached sprites.
    void paintDirect(QPainter &p) const;
    void paintCached(QPainter &p);

    ReversiBoard board_;
    int currentPlayer_ = 1;
    bool interactive = true;
    Position lastMove_;
    bool hasLastMove_ = false;
    Position hoverCell_{-1, -1};
    PaintCache cache_;
};

} // namespace Melvara::Reversi
