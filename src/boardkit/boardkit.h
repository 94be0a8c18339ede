#pragma once

#include <QColor>
#include <QString>

#include <utility>

class QFocusEvent;
class QFont;
class QPainter;
class QPainterPath;
class QRectF;
class QWidget;

namespace Melvara::BoardKit {

// Board views speak the interface language without knowing where its texts
// live: the program hands them its lookup. Without one, keys stand for texts.
using Translator = QString (*)(const char *key);
void setTranslator(Translator translator);
QString text(const char *key);

// Animations are on unless MELVARA_NO_ANIMATION is set (to anything but "0"
// or empty). Tests that compare pictures turn them off.
bool animationsEnabled();
// Overrides the environment, for tests.
void setAnimationsEnabled(bool enabled);

// Every hint mark is this violet: no board, piece or player colour is near
// it, nor the amber of the last move or the white and dark of the cursor.
inline const QColor HintColour{176, 102, 255};

// The keyboard cursor: a light ring inside a dark one, so it reads on every
// board colour, dashed so it is not taken for a hover or selection mark.
void drawFocusCursor(QPainter &painter, const QRectF &rect, double radius = 4.0);
void drawFocusCursor(QPainter &painter, const QPainterPath &shape);

// Coordinates, as every board writes them: small bold text in a colour of
// the board's own, `pixelSize` high, centred in `box` (or aligned within it
// as `align` says, the same way in either layout direction).
QFont coordinateFont(const QFont &base, double pixelSize);
void drawCoordinate(QPainter &painter, const QRectF &box, const QString &text,
                    const QColor &colour, double pixelSize,
                    Qt::Alignment align = Qt::AlignCenter);

// Whether a view's keyboard cursor shows: once a key is pressed on the board
// (or Tab brings it focus), until the mouse moves over it or clicks, so that
// a mouse player never sees a second mark beside the hover.
class KeyboardCursor
{
public:
    bool isShown(const QWidget &view) const;
    // Each returns whether the picture changes.
    bool keyPressed() { return !std::exchange(m_used, true); }
    bool mouseUsed() { return std::exchange(m_used, false); }
    bool focusIn(const QFocusEvent *event);

private:
    bool m_used = false;
};

// What a board view tells the accessibility layer beyond its name and
// description (which the window sets from the banner).
class BoardView
{
public:
    virtual ~BoardView();
    // The item under the keyboard cursor, in words, in the interface language.
    virtual QString cursorText() const = 0;
    // Ends any running animation at the true position.
    virtual void finishAnimation() = 0;
};

// Makes the accessibility layer serve board views (widgets that are also a
// BoardView) through an interface whose value is the cursor text. Called by
// every board view's constructor; only the first call does anything.
void installAccessibleFactory();

// Tells the accessibility layer that the cursor moved or a move was played,
// so a screen reader reads `what`.
void announce(QWidget *view, const QString &what);

} // namespace Melvara::BoardKit
