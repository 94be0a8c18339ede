// The Reversi card picture: the real board view in a middle game, on a
// dark backdrop with a few loose discs in the margins.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

#include "reversi/reversigame.h"
#include "reversi/reversiwidget.h"

namespace Melvara {

namespace {

using namespace Reversi;

// The board's own disc, with a shadow scaled to its size.
void paintLooseDisc(QPainter &p, QPointF centre, qreal radius, bool black)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawEllipse(centre + QPointF(radius * 0.08, radius * 0.12), radius, radius);
    ReversiWidget::drawDiscFace(p, centre, radius, black ? 1 : 2);
}

} // namespace

QImage renderReversiCard(const QSize &size)
{
    // A lively middle game, Black to move.
    static const int moves[][2] = {{2, 3}, {2, 2}, {3, 2}, {4, 2}, {5, 4}, {2, 4},
                                   {1, 2}, {5, 5}, {3, 1}, {4, 0}, {6, 6}, {3, 5},
                                   {1, 4}, {6, 5}, {6, 4}, {4, 5}, {2, 5}, {1, 3}};
    ReversiGame game;
    for (const auto &m : moves) {
        if (!game.makeMove(m[0], m[1])) {
            // Keep the picture whole should a listed move not apply.
            const MoveList legal = legalMoves(game.board(), game.currentPlayer());
            if (legal.empty())
                break;
            game.makeMove(legal.front().row, legal.front().column);
        }
    }

    ReversiWidget view;
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.resize(size);
    view.setBoard(game.board());
    view.setCurrentPlayer(game.currentPlayer());
    view.setInteractive(true);
    view.setLastMove(game.lastMove(), game.hasLastMove());

    // Rest the mouse on a legal square so the preview disc shows.
    const MoveList legal = legalMoves(game.board(), game.currentPlayer());
    if (!legal.empty()) {
        const Position target = legal[legal.size() / 2];
        const QPointF at = view.cellCentre(target.row, target.column);
        QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
    }

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all(QPointF(0, 0), QSizeF(size));
    QRadialGradient backdrop(all.center(), 0.75 * all.width());
    backdrop.setColorAt(0.0, QColor(40, 72, 56));
    backdrop.setColorAt(0.55, QColor(30, 42, 44));
    backdrop.setColorAt(1.0, QColor(22, 24, 32));
    p.fillRect(all, backdrop);

    // Loose discs in the side margins, scaled to the board.
    const qreal side = view.boardRect().width();
    const qreal r = side / BoardSize * 0.4 * 1.6;
    const qreal margin = view.boardRect().left();
    if (margin > 2 * r) {
        const qreal w = all.width();
        const qreal h = all.height();
        paintLooseDisc(p, QPointF(margin * 0.38, h * 0.30), r, true);
        paintLooseDisc(p, QPointF(margin * 0.66, h * 0.62), r * 0.85, false);
        paintLooseDisc(p, QPointF(margin * 0.30, h * 0.86), r * 0.7, false);
        paintLooseDisc(p, QPointF(w - margin * 0.36, h * 0.24), r * 0.8, false);
        paintLooseDisc(p, QPointF(w - margin * 0.64, h * 0.56), r, true);
        paintLooseDisc(p, QPointF(w - margin * 0.32, h * 0.84), r * 0.75, true);
    }

    // The board view itself, over the backdrop.
    view.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    p.end();
    return image;
}

} // namespace Melvara
