#include "paintcache/paintcache.h"

#include <QPainter>

#include <cmath>

namespace Melvara {

namespace {

bool isWhole(qreal v)
{
    return std::abs(v - std::round(v)) < 1e-6;
}

// A fresh painter on target in the state the view's painter is in, so
// cached drawing starts from the same pen, brush, font and hints.
void copyState(QPainter &to, const QPainter &from, const QTransform &device)
{
    to.setRenderHints(from.renderHints());
    to.setPen(from.pen());
    to.setBrush(from.brush());
    to.setFont(from.font());
    to.setBackground(from.background());
    to.setBackgroundMode(from.backgroundMode());
    to.setOpacity(from.opacity());
    to.setWorldTransform(device);
}

// Text sizes in points follow the device's logical DPI: give the cached
// image the target's.
void matchDpi(QImage &image, const QPainter &painter)
{
    if (const QPaintDevice *device = painter.device()) {
        image.setDotsPerMeterX(qRound(device->logicalDpiX() / 0.0254));
        image.setDotsPerMeterY(qRound(device->logicalDpiY() / 0.0254));
    }
}

// Draws image, made for the device transform device, with its corner on
// device pixel origin.
void blit(QPainter &painter, const QTransform &device, const QImage &image, const QPoint &origin)
{
    painter.drawImage(device.inverted().map(QPointF(origin)), image);
}

} // namespace

bool PaintCache::canCache(const QPainter &painter)
{
    const QTransform t = painter.deviceTransform();
    return t.type() <= QTransform::TxScale && t.m11() > 0 && qFuzzyCompare(t.m11(), t.m22())
           && isWhole(t.dx()) && isWhole(t.dy());
}

void PaintCache::prepareFor(const QTransform &device)
{
    if (device.m11() != m_scale) {
        invalidate();
        m_scale = device.m11();
    }
}

void PaintCache::drawLayer(QPainter &painter, QSize size,
                           const std::function<void(QPainter &)> &render)
{
    const QTransform device = painter.deviceTransform();
    prepareFor(device);
    const QPoint origin(qRound(device.dx()), qRound(device.dy()));
    const QTransform local = device * QTransform::fromTranslate(-origin.x(), -origin.y());
    // Text in the layer (coordinates) follows the view's font.
    if (m_layer.isNull() || size != m_layerSize || local != m_layerDevice
        || painter.font() != m_layerFont) {
        m_layer = QImage(int(std::ceil(size.width() * m_scale)),
                         int(std::ceil(size.height() * m_scale)),
                         QImage::Format_ARGB32_Premultiplied);
        m_layer.fill(Qt::transparent);
        matchDpi(m_layer, painter);
        {
            QPainter layer(&m_layer);
            copyState(layer, painter, local);
            render(layer);
        }
        // Set only now: the painter above already carries the scale.
        m_layer.setDevicePixelRatio(m_scale);
        m_layerSize = size;
        m_layerDevice = local;
        m_layerFont = painter.font();
    }
    blit(painter, device, m_layer, origin);
}

void PaintCache::drawSprite(QPainter &painter, quint32 look, const QPointF &centre, qreal extent,
                            const std::function<void(QPainter &, const QPointF &)> &render)
{
    drawSprite(painter, look, centre, QSizeF(extent, extent), render);
}

void PaintCache::drawSprite(QPainter &painter, quint32 look, const QPointF &centre,
                            const QSizeF &extent,
                            const std::function<void(QPainter &, const QPointF &)> &render)
{
    const QTransform device = painter.deviceTransform();
    prepareFor(device);
    const QPointF at = device.map(centre);
    const QPoint floored(int(std::floor(at.x())), int(std::floor(at.y())));
    // The sub-pixel offset in 1/1024 px tells sprites of one look apart.
    const int fx = qRound((at.x() - floored.x()) * 1024);
    const int fy = qRound((at.y() - floored.y()) * 1024);
    const quint64 key = (quint64(look) << 32) | (quint64(fx) << 16) | quint64(fy);

    auto it = m_sprites.find(key);
    if (it == m_sprites.end()) {
        const QPoint margin(int(std::ceil(extent.width() * m_scale)) + 2,
                            int(std::ceil(extent.height() * m_scale)) + 2);
        Sprite sprite;
        sprite.offset = -margin;
        sprite.image = QImage(2 * margin.x() + 1, 2 * margin.y() + 1,
                              QImage::Format_ARGB32_Premultiplied);
        sprite.image.fill(Qt::transparent);
        matchDpi(sprite.image, painter);
        QPainter p(&sprite.image);
        const QPoint corner = floored + sprite.offset;
        copyState(p, painter, device * QTransform::fromTranslate(-corner.x(), -corner.y()));
        render(p, centre);
        p.end();
        sprite.image.setDevicePixelRatio(m_scale);
        it = m_sprites.insert(key, sprite);
    }
    blit(painter, device, it->image, floored + it->offset);
}

void PaintCache::invalidate()
{
    m_layer = QImage();
    m_sprites.clear();
}

} // namespace Melvara
