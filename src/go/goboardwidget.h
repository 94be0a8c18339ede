#pragma once

#include <QWidget>

#include <functional>
#include <optional>

#include "boardkit/boardkit.h"
#include "go/gocounting.h"
#include "go/gogame.h"
#include "paintcache/paintcache.h"

class QPainter;

namespace Melvara::BoardKit {
class MoveAnimation;
}

namespace Melvara::Go {

// Paints a copy of the game's board as a wooden goban and turns a click on
// an empty intersection (or Enter on the keyboard cursor) into pointClicked.
// A stone new to the board settles in briefly.
class GoBoardWidget : public QWidget, public BoardKit::BoardView
{
    Q_OBJECT

public:
    explicit GoBoardWidget(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void setBoard(const GoBoard &board);
    void setCurrentPlayer(int player);
    void setInteractive(bool interactive);
    void setLastMove(const OptionalPoint &point);
    // Only for telling the cursor's point legal or not.
    void setKoPoint(const OptionalPoint &point);
    // The suggested point, or none to clear it.
    void setHint(const OptionalPoint &point);

    // The count after two passes: dead stones faded and crossed, each
    // side's territory as small squares, and a click or Enter on a stone
    // emits pointClicked for it (the window toggles its group). None ends
    // counting. The count's board should be the view's.
    void setCounting(const std::optional<GoCounting> &counting);
    const std::optional<GoCounting> &counting() const { return m_counting; }
    bool isCounting() const { return m_counting.has_value(); }
    // For screen readers: the dead stones and each side's territory, from
    // the catalogue; empty when not counting.
    QString countingDescription() const;

    const GoBoard &board() const { return m_board; }
    int currentPlayer() const { return m_currentPlayer; }
    bool isInteractive() const { return m_interactive; }
    const OptionalPoint &hoverPoint() const { return m_hoverPoint; }
    const OptionalPoint &lastMove() const { return m_lastMove; }
    const OptionalPoint &hint() const { return m_hint; }
    Point cursorPoint() const { return m_cursor; }
    // Moves the keyboard cursor (kept on the board).
    void setCursorPoint(const Point &point);

    // Geometry for the current widget size. Up to the preferred size the
    // margins are fixed pixels; beyond it everything grows by scale().
    double scale() const;
    QRectF boardRect() const;
    double spacing() const;
    double stoneRadius() const { return 0.44 * spacing(); }
    QPointF intersection(int row, int col) const;
    // The first intersection within 0.48 spacing of pos, in row-major order.
    OptionalPoint pointAt(const QPointF &pos) const;

    // A point as a player names it: column letter (no I), row counted from
    // the bottom, "D5".
    static QString pointName(const Point &p, int boardSize);

    bool isAnimating() const;
    // Whether the player to move may put a stone on p (no suicide, no ko).
    bool canPlayAt(const Point &p) const;
    QString cursorText() const override;
    void finishAnimation() override;

signals:
    void pointClicked(Melvara::Go::Point p);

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
    friend class GoBoardWidgetTestAccess;

    // The same picture two ways: every shape drawn anew, or the board from
    // one cached layer and the stones from cached sprites.
    void paintDirect(QPainter &painter) const;
    void paintCached(QPainter &painter);
    // Hint and keyboard cursor, over the stones in both paints.
    void drawOverlays(QPainter &painter) const;
    // Shadow, wood, grid, star points and coordinates.
    void drawBoard(QPainter &painter) const;
    void drawLastMoveRing(QPainter &painter, const QPointF &centre, int color) const;
    // Territory squares and the crosses on dead stones.
    void drawCountingMarks(QPainter &painter) const;
    void drawStone(QPainter &painter, const QPointF &centre, double radius, int color,
                   bool translucent) const;
    void moveCursorTo(const Point &point);
    // Draws the board's stones, the one settling in at its present size.
    void drawStones(QPainter &painter,
                    const std::function<void(const QPointF &, int)> &stone) const;

    GoBoard m_board{9};
    int m_currentPlayer = Black;
    bool m_interactive = true;
    OptionalPoint m_hoverPoint;
    OptionalPoint m_lastMove;
    OptionalPoint m_koPoint;
    OptionalPoint m_hint;
    std::optional<GoCounting> m_counting;
    Point m_cursor{4, 4};
    BoardKit::MoveAnimation *m_appear = nullptr;
    Point m_appearing{-1, -1};
    PaintCache m_cache;
    BoardKit::KeyboardCursor m_keys;
};

} // namespace Melvara::Go
