// The checkers card picture: the real board view in a mid-game position,
// White about to crown with a double jump.
#include <algorithm>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

#include "checkers/checkerswidget.h"

namespace Melvara {

QImage renderCheckersCard(const QSize &target)
{
    // A low card leaves less room than the smallest board the view paints,
    // which would lose its top and bottom rows: paint at a multiple of the
    // size, where the whole board fits, and scale the picture down.
    const int scale = std::max(1, (300 + target.height() - 1) / target.height());
    const QSize size = target * scale;
    using namespace Checkers;

    static const char *const rows[8] = {".b.b...b", "b...b.b.", ".b.....b", "..b...B.",
                                        ".w...w..", "w.....w.", ".w.W.w.w", "w...w..."};
    CheckersBoard board;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const char ch = rows[r][c];
            if (ch == 'w' || ch == 'W')
                board.set(r, c, Piece{1, ch == 'W' ? 1 : 0});
            else if (ch == 'b' || ch == 'B')
                board.set(r, c, Piece{2, ch == 'B' ? 1 : 0});
        }
    }

    CheckersWidget view;
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.resize(size);
    view.setBoard(board);
    view.setCurrentPlayer(1);
    view.setInteractive(true);
    Move last;
    last.from = Square{2, 3};
    last.to = Square{3, 2};
    view.setLastMove(last);

    // Pick the man on (4,1) as a person would, so its jump target shows.
    const QPointF at = view.squareRect(4, 1).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, view.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&view, &press);

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&image);
        QRadialGradient backdrop(QPointF(size.width() / 2.0, size.height() / 2.0),
                                 std::max(size.width(), size.height()) * 0.6);
        backdrop.setColorAt(0, QColor(66, 58, 84));
        backdrop.setColorAt(1, QColor(22, 19, 30));
        painter.fillRect(image.rect(), backdrop);
    }
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return scale == 1 ? image : image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace Melvara
