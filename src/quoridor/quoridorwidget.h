#pragma once

#include <QWidget>

#include "boardkit/boardkit.h"
#include "paintcache/paintcache.h"
#include "quoridor/quoridorai.h"
#include "quoridor/quoridorgame.h"

class QPainter;

namespace Melvara::BoardKit {
class MoveAnimation;
}

namespace Melvara::Quoridor {

// A move as the board shows it afterwards: a pawn step from one square to
// another, or a wall.
struct PlayedMove
{
    enum Kind { None, Step, WallMove };

    int kind = None;
    int player = 0;
    Position from{-1, -1};
    Position to{-1, -1};
    Wall wall;

    friend bool operator==(const PlayedMove &a, const PlayedMove &b)
    {
        return a.kind == b.kind && a.player == b.player && a.from == b.from && a.to == b.to
               && a.wall == b.wall;
    }
    friend bool operator!=(const PlayedMove &a, const PlayedMove &b) { return !(a == b); }
};

// Paints a copy of the game's board and turns clicks into move requests.
// It asks its own copy which targets and walls are legal; the main window
// pushes every change of the game into it.
class QuoridorWidget : public QWidget, public BoardKit::BoardView
{
    Q_OBJECT
public:
    explicit QuoridorWidget(QWidget *parent = nullptr);

    void setBoard(const QuoridorBoard &board);
    void setCurrentPlayer(int player);
    void setInteractive(bool interactive);
    void setMode(Melvara::Quoridor::UIMode mode);
    // The newest move, marked on the board; set quietly on every refresh.
    void setLastMove(const PlayedMove &move);
    // The newest move was just played: the pawn steps across and a screen
    // reader hears it.
    void showPlayedMove();
    // The move suggested for the player to move; a None kind clears it. The
    // mark also goes when the board changes.
    void setHint(const QuoridorAIMove &hint);
    void clearHint() { setHint(QuoridorAIMove{QuoridorAIMove::None}); }
    // Puts the keyboard cursor back at its start (a new game).
    void resetCursor();
    // Turned half round, so that Blue's pawn starts at the bottom: for a
    // person playing Blue against the computer. Clicks, the keyboard cursor,
    // animations and hints follow.
    void setTurned(bool turned);
    bool isTurned() const { return m_turned; }

    QString cursorText() const override;
    void finishAnimation() override;
    bool isAnimating() const;
    // The move in words, for screen readers.
    static QString describe(const PlayedMove &move);

    const QuoridorBoard &board() const { return m_board; }
    int currentPlayer() const { return m_currentPlayer; }
    bool isInteractive() const { return m_interactive; }
    UIMode mode() const { return m_mode; }
    int wallOrientation() const { return m_wallOrientation; }
    Position hoverCell() const { return m_hoverCell; }
    Wall hoverWall() const { return m_hoverWall; }
    bool hoverWallValid() const { return m_hoverWallValid; }
    const PlayedMove &lastMove() const { return m_lastMove; }
    const QuoridorAIMove &hint() const { return m_hint; }
    // The keyboard cursor: a square in MovePawn mode, a wall slot with the
    // current orientation in PlaceWall mode.
    Position cursorCell() const;
    Wall cursorWall() const;

    // Scale of everything drawn over the picture at the preferred size.
    qreal scale() const;

    // Geometry, from the current size.
    QRectF boardRect() const;
    qreal cellSize() const;
    qreal gapSize() const;
    QRectF cellRect(int row, int col) const;
    QRectF wallRect(const Wall &wall) const;
    QPointF wallSlotCentre(int row, int col) const;
    Position cellAtPoint(const QPointF &point) const;
    // The nearest wall slot with the current orientation; false when no slot
    // centre is close enough.
    bool wallAtPoint(const QPointF &point, Wall *wall) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void pawnMoveRequested(Melvara::Quoridor::Position dest);
    void wallPlacementRequested(Melvara::Quoridor::Wall wall);
    void modeChanged(Melvara::Quoridor::UIMode mode);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class QuoridorWidgetTestAccess;

    // The same picture two ways: every shape drawn anew, or the frame and
    // cells from one cached layer and the rest from cached sprites.
    void paintDirect(QPainter &painter) const;
    void paintCached(QPainter &painter);
    void drawCells(QPainter &painter) const;
    void drawPawnMove(QPainter &painter, const Position &p) const;
    void drawWall(QPainter &painter, const Wall &wall, bool preview, const QColor &colour) const;
    void drawPawn(QPainter &painter, Position position, int player) const;
    void drawPawnAt(QPainter &painter, const QPointF &centre, int player) const;
    void drawStepMark(QPainter &painter) const;
    void drawHintStep(QPainter &painter) const;
    void drawWallMarks(QPainter &painter) const;
    void drawPreview(QPainter &painter) const;
    void drawCursor(QPainter &painter) const;
    // Where the pawn of player stands in this frame (between two squares
    // while it steps).
    QPointF pawnCentre(int player) const;
    bool moveCursor(int dRow, int dCol, bool toRowStart, bool toRowEnd);
    void activateCursor();
    void announceCursor();

    QuoridorBoard m_board;
    int m_currentPlayer = 1;
    bool m_interactive = true;
    bool m_turned = false;
    UIMode m_mode = UIMode::MovePawn;
    int m_wallOrientation = Horizontal;
    Position m_hoverCell{-1, -1};
    Wall m_hoverWall;
    bool m_hoverWallValid = false;
    PlayedMove m_lastMove;
    QuoridorAIMove m_hint{QuoridorAIMove::None};
    // (-1, -1): not placed yet; the first legal target stands in for it.
    Position m_cursorCell{-1, -1};
    Position m_cursorSlot{3, 3};
    BoardKit::MoveAnimation *m_animation = nullptr;
    PaintCache m_cache;
    BoardKit::KeyboardCursor m_keys;
};

} // namespace Melvara::Quoridor
