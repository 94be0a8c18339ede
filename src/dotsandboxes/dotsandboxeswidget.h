#pragma once

#include <QRectF>
#include <QWidget>

#include "boardkit/boardkit.h"
#include "dotsandboxes/dotsandboxesgame.h"
#include "paintcache/paintcache.h"

namespace Melvara::BoardKit {
class MoveAnimation;
}

namespace Melvara::DotsAndBoxes {

// Paints a copy of the board and turns a left click near a free line, or
// Enter/Space on the keyboard cursor's line, into edgeClicked. Holds no
// engine: the window copies the position in.
class DotsAndBoxesWidget : public QWidget, public BoardKit::BoardView
{
    Q_OBJECT
public:
    explicit DotsAndBoxesWidget(QWidget *parent = nullptr);

    void setBoard(const DotsAndBoxesBoard &board);
    void setCurrentPlayer(int player);
    void setInteractive(bool interactive);
    // A new last line (not the one shown) is drawn in with a short animation.
    void setLastEdge(const Edge &edge, bool has);
    // The line suggested to the person; cleared by clearHint or any new board.
    void setHint(const Edge &edge);
    void clearHint();
    // Puts the keyboard cursor on the first line, as at the start of a game.
    void resetCursor();
    void setCursorEdge(const Edge &edge);

    const DotsAndBoxesBoard &board() const { return m_board; }
    int currentPlayer() const { return m_currentPlayer; }
    bool isInteractive() const { return m_interactive; }
    Edge lastEdge() const { return m_lastEdge; }
    bool hasLastEdge() const { return m_hasLastEdge; }
    Edge hoverEdge() const { return m_hoverEdge; }
    bool hasHoverEdge() const { return m_hasHoverEdge; }
    Edge hintEdge() const { return m_hintEdge; }
    bool hasHint() const { return m_hasHint; }
    Edge cursorEdge() const { return m_cursor; }
    bool isAnimating() const;

    // The square through the corner dots, centred, 48 px (at the preferred
    // size; more in proportion above it) shorter than the shorter side.
    QRectF boardRect() const;
    QPointF dotPosition(int row, int col) const;
    // Nearest free line closer than 18 px (scaled like the board) to `pos`.
    bool edgeAtPoint(const QPointF &pos, Edge *edge) const;
    // The line in words, e.g. "horizontal line between row 2 dots 3 and 4".
    static QString edgeText(const Edge &edge);

    QString cursorText() const override;
    void finishAnimation() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void edgeClicked(Melvara::DotsAndBoxes::Edge edge);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    friend class DotsAndBoxesWidgetTestAccess;

    // Without a cache every shape is drawn anew; with one, the frame and the
    // claimed boxes come from a layer and lines and dots from sprites, drawn
    // in the same order, so both give the same picture.
    void paintBoard(QPainter &painter, PaintCache *cache) const;
    void edgeEnds(const Edge &edge, QPointF *a, QPointF *b) const;
    // 1 at the preferred size and below; grows with the view above it.
    qreal scale() const;
    void moveCursor(int key);

    DotsAndBoxesBoard m_board;
    int m_currentPlayer = 1;
    bool m_interactive = true;
    Edge m_lastEdge;
    bool m_hasLastEdge = false;
    Edge m_hoverEdge;
    bool m_hasHoverEdge = false;
    Edge m_hintEdge;
    bool m_hasHint = false;
    Edge m_cursor;
    BoardKit::MoveAnimation *m_animation = nullptr;
    PaintCache m_cache;
    BoardKit::KeyboardCursor m_keys;
};

} // namespace Melvara::DotsAndBoxes
