#include "boardkit/moveanimation.h"

#include <QVariantAnimation>
#include <QWidget>

#include "boardkit/boardkit.h"

namespace Melvara::BoardKit {

MoveAnimation::MoveAnimation(QWidget *view)
    : QObject(view)
    , m_view(view)
    , m_animation(new QVariantAnimation(this))
{
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, m_view,
            [this] { m_view->update(); });
    connect(m_animation, &QVariantAnimation::finished, this, [this] { m_view->update(); });
}

void MoveAnimation::start(int durationMs)
{
    m_animation->stop();
    if (!animationsEnabled() || durationMs <= 0) {
        m_view->update();
        return;
    }
    m_animation->setDuration(durationMs);
    m_animation->start();
}

void MoveAnimation::finish()
{
    if (!isRunning())
        return;
    // Jumping to the end repaints through the animation's finished signal.
    m_animation->setCurrentTime(m_animation->duration());
}

bool MoveAnimation::isRunning() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

double MoveAnimation::progress() const
{
    return isRunning() ? m_animation->currentValue().toDouble() : 1.0;
}

} // namespace Melvara::BoardKit
