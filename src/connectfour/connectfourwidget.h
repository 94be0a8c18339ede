#pragma once

#include <QRectF>
#include <QWidget>

#include "boardkit/boardkit.h"
#include "connectfour/connectfourgame.h"
#include "paintcache/paintcache.h"

namespace Melvara::BoardKit {
class MoveAnimation;
}

namespace Melvara::ConnectFour {

// Paints a copy of the grid, previews the piece of the player to move above
// the column under the mouse and turns a left click (or Enter on the
// keyboard cursor's column) into columnSelected(). A piece new to the grid
// falls into place. Holds no game logic: the window pushes the engine's
// state in.
class ConnectFourWidget : public QWidget, public BoardKit::BoardView
{
    Q_OBJECT

public:
    explicit ConnectFourWidget(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void setBoard(const ConnectFourBoard &board);
    void setCurrentPlayer(int player);
    void setInteractive(bool interactive);
    void setLastMove(int row, int col);
    void setWinningCells(const CellList &cells);
    // The suggested column, or -1 to clear it.
    void setHintColumn(int col);
    // The keyboard cursor's column (kept on the grid).
    void setCursorColumn(int col);

    const ConnectFourBoard &board() const { return m_board; }
    int currentPlayer() const { return m_currentPlayer; }
    bool isInteractive() const { return m_interactive; }
    int hoverColumn() const { return m_hoverColumn; }
    int lastRow() const { return m_lastRow; }
    int lastColumn() const { return m_lastColumn; }
    const CellList &winningCells() const { return m_winningCells; }
    int hintColumn() const { return m_hintColumn; }
    int cursorColumn() const { return m_cursorColumn; }
    bool isAnimating() const;

    // Up to the preferred size margins are fixed pixels; beyond it the whole
    // picture grows by this factor.
    qreal scale() const;
    // The 7:6 grid rectangle for the current size, with a band left free at
    // the top for the whole preview piece.
    QRectF boardRect() const;
    // Centre of a hole; row 0 is the bottom row.
    QPointF cellCentre(int row, int col) const;
    // Column whose vertical strip holds x, or -1 outside the grid's width.
    int columnAt(qreal x) const;

    QString cursorText() const override;
    void finishAnimation() override;

signals:
    void columnSelected(int col);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class ConnectFourWidgetTestAccess;

    // The same picture two ways: every shape drawn anew, or the frame and
    // holes from one cached layer and the pieces from cached sprites.
    void paintDirect(QPainter &p) const;
    void paintCached(QPainter &p);
    // What a piece wears at (row, col): 0 plain, 1 last move, 2 winning.
    int markAt(int row, int col) const;
    // Hint, falling piece and keyboard cursor: the same in both paints.
    void drawOverlays(QPainter &p) const;
    bool isFalling(int row, int col) const;

    ConnectFourBoard m_board;
    int m_currentPlayer = 1;
    bool m_interactive = true;
    int m_hoverColumn = -1;
    int m_lastRow = -1;
    int m_lastColumn = -1;
    CellList m_winningCells;
    int m_hintColumn = -1;
    int m_cursorColumn = 3;
    // The piece falling into (m_dropRow, m_dropColumn) while m_drop runs.
    BoardKit::MoveAnimation *m_drop = nullptr;
    int m_dropRow = -1;
    int m_dropColumn = -1;
    PaintCache m_cache;
    BoardKit::KeyboardCursor m_keys;
};

} // namespace Melvara::ConnectFour
