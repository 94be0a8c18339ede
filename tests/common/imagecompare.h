// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdlib>

// How far two renderings of one view are apart, channel by channel.
struct ImageDifference
{
    int maxChannel = 0;     // largest difference in any channel
    int pixelsOver1 = 0;    // pixels with some channel off by more than 1
    int pixels = 0;
    bool sizesMatch = true;

    QString describe() const
    {
        return QStringLiteral("max channel difference %1, %2 of %3 pixels off by more than 1")
            .arg(maxChannel)
            .arg(pixelsOver1)
            .arg(pixels);
    }
};

inline ImageDifference compareImages(const QImage &a, const QImage &b)
{
    ImageDifference d;
    if (a.size() != b.size()) {
        d.sizesMatch = false;
        return d;
    }
    // Premultiplied, so that a level of difference in a nearly transparent
    // edge pixel stays a level, as it looks over any background; opaque
    // pictures compare the same either way.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    d.pixels = x.width() * x.height();
    for (int row = 0; row < x.height(); ++row) {
        const QRgb *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const QRgb *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int diff = std::max({std::abs(qRed(p[col]) - qRed(q[col])),
                                       std::abs(qGreen(p[col]) - qGreen(q[col])),
                                       std::abs(qBlue(p[col]) - qBlue(q[col])),
                                       std::abs(qAlpha(p[col]) - qAlpha(q[col]))});
            d.maxChannel = std::max(d.maxChannel, diff);
            if (diff > 1)
                ++d.pixelsOver1;
        }
    }
    return d;
}

#include <QPainter>
#include <QWidget>

// The view painted into an image of its size at the given pixel ratio, over
// a plain fill: by paint(painter) when given, else through render(), which
// runs the view's paintEvent as the screen would.
template<typename Paint>
QImage renderView(QWidget &view, qreal ratio, Paint paint)
{
    QImage image(view.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(70, 74, 82));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(view.font());
    painter.setPen(view.palette().windowText().color());
    paint(painter);
    return image;
}

inline QImage renderView(QWidget &view, qreal ratio)
{
    QImage image(view.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(70, 74, 82));
    view.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}
