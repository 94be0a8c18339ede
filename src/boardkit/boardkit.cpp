/*
 * Gives the board views their shared parts: text lookup, the animation switch, the drawing of
 * cursor and coordinates, and the link to screen readers. The translator and the animation setting
 * are shared by the whole process. The accessibility pieces form a chain: the installed factory
 * wraps a board widget in an interface, announce() raises a value change on the widget, and the
 * interface answers a request for its value with the view's cursorText().
 */
#include "boardkit/boardkit.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace Melvara::BoardKit {

namespace {

Translator g_translator = nullptr;
std::optional<bool> g_animations;

// BoardView is not a QObject, so qobject_cast cannot reach it; dynamic_cast crosses from the
// QWidget base to the BoardView one. A null object or a plain widget gives null.
BoardView *asBoardView(QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    return widget ? dynamic_cast<BoardView *>(widget) : nullptr;
}

class BoardAccessible : public QAccessibleWidget
{
public:
    explicit BoardAccessible(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::Client)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) {
            if (BoardView *view = asBoardView(object()))
                return view->cursorText();
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *boardFactory(const QString &, QObject *object)
{
    if (asBoardView(object))
        return new BoardAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

BoardView::~BoardView() = default;

void setTranslator(Translator translator)
{
    g_translator = translator;
}

QString text(const char *key)
{
    return g_translator ? g_translator(key) : QString::fromUtf8(key);
}

bool animationsEnabled()
{
    // The environment is read at the first call only, and not at all if setAnimationsEnabled()
    // came before it.
    if (!g_animations) {
        const QByteArray value = qgetenv("MELVARA_NO_ANIMATION");
        g_animations = value.isEmpty() || value == "0";
    }
    return *g_animations;
}

void setAnimationsEnabled(bool enabled)
{
    g_animations = enabled;
}

void drawFocusCursor(QPainter &painter, const QRectF &rect, double radius)
{
    QPainterPath shape;
    shape.addRoundedRect(rect, radius, radius);
    drawFocusCursor(painter, shape);
}

void drawFocusCursor(QPainter &painter, const QPainterPath &shape)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(20, 20, 28), 5.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(shape);
    QPen light(QColor(255, 255, 255), 2.5, Qt::DashLine, Qt::FlatCap, Qt::RoundJoin);
    // Dash lengths count in pen widths: 3.0 and 2.0 at width 2.5 draw 7.5 and leave 5 open, where
    // the dark line shows through. That line also stands out by (5.0 - 2.5) / 2 = 1.25 on either
    // side.
    light.setDashPattern({3.0, 2.0});
    painter.setPen(light);
    painter.drawPath(shape);
    painter.restore();
}

QFont coordinateFont(const QFont &base, double pixelSize)
{
    QFont font = base;
    // Qt needs a pixel size above zero: 0.3 rounds to 0 and is raised to 1.
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    font.setWeight(QFont::Bold);
    return font;
}

void drawCoordinate(QPainter &painter, const QRectF &box, const QString &text,
                    const QColor &colour, double pixelSize, Qt::Alignment align)
{
    painter.save();
    painter.setFont(coordinateFont(painter.font(), pixelSize));
    painter.setPen(colour);
    // Labels read left to right in every language, like the boards.
    painter.setLayoutDirection(Qt::LeftToRight);
    // A descender may reach a hair past a tight band: better than cut off.
    painter.drawText(box, int(align) | Qt::TextDontClip, text);
    painter.restore();
}

bool KeyboardCursor::isShown(const QWidget &view) const
{
    // m_used outlasts a loss of focus, so the cursor shows again when focus returns, unless the
    // mouse was used meanwhile.
    return m_used && view.hasFocus();
}

bool KeyboardCursor::focusIn(const QFocusEvent *event)
{
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        return keyPressed();
    return false;
}

void installAccessibleFactory()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(boardFactory);
}

void announce(QWidget *view, const QString &what)
{
    if (!view)
        return;
    QAccessibleValueChangeEvent event(view, what);
    QAccessible::updateAccessibility(&event);
}

} // namespace Melvara::BoardKit
