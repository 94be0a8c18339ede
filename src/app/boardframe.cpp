#include "app/boardframe.h"

#include <algorithm>
#include <cmath>

namespace Melvara {

namespace {

// Scale of the room over the view's preferred size up to which the view
// stays at that size: the room of the default 1050 x 750 window is 1.2 to
// 1.35 times a board's preferred size.
constexpr double RestingFit = 1.45;
// How fast the view grows past it; at this rate it fills the room from 1.9
// times its preferred size on.
constexpr double GrowthRate = 2.0;

} // namespace

BoardFrame::BoardFrame(QWidget *view, QWidget *parent)
    : QWidget(parent)
    , m_view(view)
{
    m_view->setParent(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Tab goes straight to the board.
    setFocusProxy(m_view);
}

QSize BoardFrame::sizeHint() const
{
    return m_view->sizeHint();
}

QSize BoardFrame::minimumSizeHint() const
{
    return m_view->minimumSizeHint();
}

QRect BoardFrame::viewRect(const QSize &room, const QSize &preferred)
{
    QSize size = preferred.boundedTo(room);
    if (!preferred.isEmpty()) {
        const double fit = std::min(double(room.width()) / preferred.width(),
                                    double(room.height()) / preferred.height());
        const double scale = std::min(fit, 1.0 + GrowthRate * (fit - RestingFit));
        if (scale > 1.0) {
            size = QSize(int(std::lround(preferred.width() * scale)),
                         int(std::lround(preferred.height() * scale)))
                       .boundedTo(room);
        }
    }
    return QRect((room.width() - size.width()) / 2, (room.height() - size.height()) / 2,
                 size.width(), size.height());
}

void BoardFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_view->setGeometry(viewRect(size(), m_view->sizeHint()));
}

} // namespace Melvara
