#pragma once

#include <QObject>

class QVariantAnimation;
class QWidget;

namespace Melvara::BoardKit {

// One short move animation of a board view: repaints the view every frame
// while it runs and reports an eased progress from 0 to 1. With animations
// off, start() finishes at once, so the view draws the true position.
class MoveAnimation : public QObject
{
    Q_OBJECT

public:
    explicit MoveAnimation(QWidget *view);

    void start(int durationMs);
    // Ends at once; the next paint shows the true position.
    void finish();
    bool isRunning() const;
    double progress() const;

private:
    QWidget *m_view;
    QVariantAnimation *m_animation;
};

} // namespace Melvara::BoardKit
