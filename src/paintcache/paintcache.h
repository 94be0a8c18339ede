#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QTransform>

#include <functional>

class QPainter;

namespace Melvara {

// Keeps what a board view paints the same way every time as device-pixel
// images: one layer the size of the widget and small sprites of pieces.
// Each image is rendered through the target painter's own transform, shifted
// by whole device pixels only, and blended back 1:1 at that shift, so the
// result matches painting directly up to rounding in the blend.
class PaintCache
{
public:
    // True when the painter maps logical to device coordinates by a uniform
    // scale and a whole-pixel shift: only then do cached pixels line up.
    static bool canCache(const QPainter &painter);

    // Draws the layer covering (0, 0, size), rendering it first when it is
    // missing or was rendered for another size, scale or font.
    void drawLayer(QPainter &painter, QSize size, const std::function<void(QPainter &)> &render);

    // Draws the look 'look' centred at centre, rendering it first for this
    // look and sub-pixel offset. render paints it around the given centre
    // and must stay within extent (logical units) of it.
    void drawSprite(QPainter &painter, quint32 look, const QPointF &centre, qreal extent,
                    const std::function<void(QPainter &, const QPointF &)> &render);
    // The same for a look longer than wide, such as a line: it stays within
    // extent.width() across and extent.height() up and down of centre.
    void drawSprite(QPainter &painter, quint32 look, const QPointF &centre, const QSizeF &extent,
                    const std::function<void(QPainter &, const QPointF &)> &render);

    // Drops the layer and the sprites; views call it when what they show
    // through the cache changes (size, board size).
    void invalidate();
    // Drops only the layer, for changes the sprites do not show.
    void invalidateLayer() { m_layer = QImage(); }

    int spriteCount() const { return int(m_sprites.size()); }

private:
    struct Sprite
    {
        QImage image;
        QPoint offset; // device pixels from the floored centre to the image's corner
    };

    void prepareFor(const QTransform &device);

    qreal m_scale = 0;
    QImage m_layer;
    QSize m_layerSize;
    QTransform m_layerDevice;
    QFont m_layerFont;
    QHash<quint64, Sprite> m_sprites;
};

} // namespace Melvara
