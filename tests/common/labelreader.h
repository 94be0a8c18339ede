// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reads the coordinates a board view writes: which of some candidate texts,
// each drawn as the views draw them in the box the text should stand in,
// the pixels there show. Small text is only ever read back this way, by
// drawing it again at the very same place: glyphs of 9 or 10 pixels differ
// in a few pixels, which any shift would blur.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QStringList>

#include <climits>
#include <cmath>
#include <cstdlib>

#include "boardkit/boardkit.h"

namespace LabelReader {

// The whole pixels inside box (none of a neighbouring square's) and inside
// the image.
inline QRect inside(const QRectF &box, const QImage &image)
{
    const int left = int(std::ceil(box.left() - 1e-6));
    const int top = int(std::ceil(box.top() - 1e-6));
    const int right = int(std::floor(box.right() + 1e-6));
    const int bottom = int(std::floor(box.bottom() + 1e-6));
    return QRect(left, top, right - left, bottom - top).intersected(image.rect());
}

inline int distance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b))
        + std::abs(qBlue(a) - qBlue(b));
}

// The colour most pixels of rect have.
inline QColor background(const QImage &image, const QRect &rect)
{
    QHash<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return QColor::fromRgba(best);
}

// Whether a pixel is nearer the label's colour than the background.
inline bool isInk(QRgb pixel, const QColor &colour, const QColor &back)
{
    return distance(pixel, colour.rgb()) < distance(pixel, back.rgb());
}

struct Label
{
    QRectF box;
    QString text;
    Qt::Alignment align = Qt::AlignCenter;
};

struct Reading
{
    QString text;        // the closest candidate
    int ink = 0;         // ink pixels in the box
    long long off = 0;   // how far the closest drawing is from the pixels
    long long blank = 0; // how far the bare background is
};

// Pixels of rect in image against `text` drawn over the background.
inline long long difference(const QImage &image, const QRect &rect, const Label &label,
                            const QString &text, const QColor &colour, double pixelSize,
                            const QColor &back, const QFont &font)
{
    QImage drawn(rect.size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(back);
    if (!text.isEmpty()) {
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(font);
        painter.translate(-rect.topLeft());
        Melvara::BoardKit::drawCoordinate(painter, label.box, text, colour, pixelSize, label.align);
    }
    long long sum = 0;
    for (int y = 0; y < rect.height(); ++y)
        for (int x = 0; x < rect.width(); ++x)
            sum += distance(drawn.pixel(x, y), image.pixel(rect.left() + x, rect.top() + y));
    return sum;
}

inline Reading read(const QImage &image, const Label &label, const QStringList &candidates,
                    const QColor &colour, double pixelSize, const QFont &font)
{
    const QRect rect = inside(label.box, image);
    const QColor back = background(image, rect);
    Reading reading;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            reading.ink += isInk(image.pixel(x, y), colour, back);
    reading.blank = difference(image, rect, label, QString(), colour, pixelSize, back, font);
    reading.off = LLONG_MAX;
    for (const QString &text : candidates) {
        const long long d = difference(image, rect, label, text, colour, pixelSize, back, font);
        if (d < reading.off) {
            reading.off = d;
            reading.text = text;
        }
    }
    return reading;
}

} // namespace LabelReader
