// Renders the seven card pictures from the real board views: cards OUTDIR
#include <QApplication>
#include <QDir>
#include <QImage>

#include "app/gameselectionwidget.h"

namespace Melvara {
QImage renderCheckersCard(const QSize &size);
QImage renderGoCard(const QSize &size);
QImage renderConnectFourCard(const QSize &size);
QImage renderReversiCard(const QSize &size);
QImage renderQuoridorCard(const QSize &size);
QImage renderMorrisCard(const QSize &size);
QImage renderDotsAndBoxesCard(const QSize &size);
} // namespace Melvara

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("img"));
    // Drawn at twice the size they are stored at, and stored at twice the
    // card's usual picture: the cards grow up to that on a large window.
    const QSize stored = Melvara::CardImageSize * 2;
    const QSize size = stored * 2;
    const struct {
        const char *file;
        QImage (*render)(const QSize &);
    } cards[] = {
        {"dames.png", Melvara::renderCheckersCard},
        {"go.png", Melvara::renderGoCard},
        {"connect_four.png", Melvara::renderConnectFourCard},
        {"reversi.png", Melvara::renderReversiCard},
        {"quoridor.png", Melvara::renderQuoridorCard},
        {"nine_mens_morris.png", Melvara::renderMorrisCard},
        {"dot_and_boxes.png", Melvara::renderDotsAndBoxesCard},
    };
    for (const auto &card : cards) {
        const QImage image = card.render(size).scaled(stored, Qt::KeepAspectRatioByExpanding,
                                                      Qt::SmoothTransformation);
        if (image.isNull() || !image.save(out.filePath(card.file)))
            return 1;
    }
    return 0;
}
