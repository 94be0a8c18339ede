#pragma once

#include <QPointF>
#include <QWidget>

#include "boardkit/boardkit.h"
#include "morris/morrisgame.h"
#include "paintcache/paintcache.h"

namespace Melvara::BoardKit {
class MoveAnimation;
}

namespace Melvara::Morris {

// Paints a copy of a Morris position and turns clicks and keys into
// requests; the rules themselves stay with the engine.
class MorrisWidget : public QWidget, public BoardKit::BoardView
{
    Q_OBJECT
public:
    enum HintKind { HintPlace, HintMove, HintCapture };

    explicit MorrisWidget(QWidget *parent = nullptr);

    void setBoard(const MorrisBoard &board);
    void setCurrentPlayer(int player);
    void setPhase(MorrisPhase phase);
    void setMustRemove(bool mustRemove);
    void setInteractive(bool interactive);
    // A new last move (not the one shown) slides or appears briefly.
    void setLastMove(int from, int to, bool valid);
    // The point a capture just emptied, -1 for none, and the mill that earned
    // it; both are shown until the next placement or move.
    void setCapturedPoint(int point, const Mill &mill = NoMill);
    // The action suggested to the person: for a placement or capture `from`
    // is -1 and `to` the point. Cleared by clearHint or any new board.
    void setHint(HintKind kind, int from, int to);
    void clearHint();
    void setCursorPoint(int point);
    int cursorPoint() const { return m_cursor; }
    bool hasHint() const { return m_hasHint; }
    HintKind hintKind() const { return m_hintKind; }
    MorrisMove hintMove() const { return m_hint; }
    int capturedPoint() const { return m_captured; }
    const Mill &capturingMill() const { return m_mill; }
    MorrisMove lastMoveShown() const { return lastMove; }
    bool isAnimating() const;

    // The point in words, e.g. "outer square, top-left corner".
    static QString pointText(int point);
    // The point's usual name on a 7 x 7 grid, "a7" to "g1": d7 is the middle
    // of the outer square's top side.
    static QString pointName(int point);
    static constexpr Mill NoMill{-1, -1, -1};
    QString cursorText() const override;
    void finishAnimation() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Centre of a point at the current size.
    QPointF pointPos(int point) const;
    // The lowest point within catch distance of pos, or -1.
    int pointAt(const QPointF &pos) const;

    const MorrisBoard &boardShown() const { return board; }
    int selected() const { return selectedPoint; }
    int hovered() const { return hoverPoint; }
    bool isInteractive() const { return interactive; }

signals:
    void pointClicked(int pt);
    void moveRequested(int from, int to);
    void captureRequested(int pt);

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
    friend class MorrisWidgetTestAccess;

    // The same picture two ways: every shape drawn anew, or panel, lines and
    // plain points from one cached layer and pieces and marks from sprites.
    void paintDirect(QPainter &painter) const;
    void paintCached(QPainter &painter);
    // Which rim a piece at p wears: 0 plain, 1 selected, 2 removable, 3 last move.
    int rimAt(int p, bool isMarked) const;

    // What a click or Enter on point p does.
    void actAt(int p);
    void paintMarks(QPainter &painter, const QPointF (&at)[PointCount]) const;
    void paintMovingPiece(QPainter &painter, const QPointF (&at)[PointCount]) const;
    // The piece still travelling, or -1.
    int movingPoint() const;
    // The point the cursor goes to from p for an arrow key, or p.
    static int pointToward(int p, int dx, int dy);

    // 1 at the preferred size and below; grows with the view above it.
    double scale() const;
    double radius() const;
    // Points to highlight for the player to move, with their colour.
    std::vector<int> markedPoints(QColor *colour) const;

    MorrisBoard board{};
    int currentPlayer = 1;
    MorrisPhase phase = Placing;
    bool mustRemove = false;
    bool interactive = true;
    int selectedPoint = -1;
    int hoverPoint = -1;
    MorrisMove lastMove{-1, -1};
    bool hasLastMove = false;
    int m_captured = -1;
    Mill m_mill = NoMill;
    bool m_hasHint = false;
    HintKind m_hintKind = HintPlace;
    MorrisMove m_hint{-1, -1};
    int m_cursor = 0;
    BoardKit::MoveAnimation *m_animation = nullptr;
    PaintCache cache;
    BoardKit::KeyboardCursor m_keys;
};

} // namespace Melvara::Morris
