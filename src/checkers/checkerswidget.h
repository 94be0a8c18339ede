#pragma once

#include <optional>

#include <QList>
#include <QRectF>
#include <QWidget>

#include "checkers/checkersgame.h"
#include "paintcache/paintcache.h"

namespace Melvara::Checkers {

// Wooden board with ivory and ebony pieces. Paints its own copy of the
// position; a click on a piece of the player to move shows the landing
// squares of its legal moves, and a click on one of them asks for that move.
class CheckersWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CheckersWidget(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void setBoard(const CheckersBoard &board);
    void setCurrentPlayer(int player);
    void setInteractive(bool interactive);
    void setLastMove(const Move &move);
    void clearLastMove();

    const CheckersBoard &board() const { return m_board; }
    int currentPlayer() const { return m_currentPlayer; }
    bool isInteractive() const { return m_interactive; }
    bool hasSelection() const { return m_hasSelection; }
    Square selectedSquare() const { return m_selectedSquare; }
    const QList<Move> &targetMoves() const { return m_targetMoves; }
    const std::optional<Move> &lastMove() const { return m_lastMove; }
    Square hoverSquare() const { return m_hoverSquare; }

    // Geometry of the current size: the board square and one cell.
    QRectF boardRect() const;
    QRectF squareRect(int row, int col) const;
    // The square under `point` (edges included), or (-1, -1).
    Square squareAt(const QPointF &point) const;

signals:
    void moveRequested(Melvara::Checkers::Move move);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class CheckersWidgetTestAccess;

    // The same picture two ways: every shape drawn anew, or the board from
    // one cached layer and the pieces and target dots from cached sprites.
    void paintDirect(QPainter &painter) const;
    void paintCached(QPainter &painter);
    void dropSelection();
    // Whether the last move started or ended on `square`.
    bool inLastMove(Square square) const;
    void drawPiece(QPainter &painter, const QRectF &cell, const Piece &piece, bool selected) const;
    static void drawCrown(QPainter &painter, const QRectF &rect);

    CheckersBoard m_board = CheckersBoard::initial();
    int m_currentPlayer = 1;
    bool m_interactive = true;
    Square m_selectedSquare{-1, -1};
    bool m_hasSelection = false;
    QList<Move> m_targetMoves;
    std::optional<Move> m_lastMove;
    Square m_hoverSquare{-1, -1};
    PaintCache m_cache;
};

} // namespace Melvara::Checkers
