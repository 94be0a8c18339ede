#pragma once

#include <QWidget>

namespace Melvara {

// Holds one board view below the banner and sizes it. Up to the room of the
// default window the view keeps its preferred size, as a centred view did;
// beyond it the view grows faster than the room, keeping its proportions,
// until it fills the room, so a maximised window gets a large board.
class BoardFrame : public QWidget
{
    Q_OBJECT

public:
    explicit BoardFrame(QWidget *view, QWidget *parent = nullptr);

    QWidget *view() const { return m_view; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The view's rectangle for a room of `room`, given its preferred size.
    static QRect viewRect(const QSize &room, const QSize &preferred);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_view;
};

} // namespace Melvara
