// SPDX-License-Identifier: GPL-3.0-or-later
#include "iconart.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtEndian>

// Paints the icon as vector art and packs its sizes into one Windows icon file held in memory.
// paintIcon() draws in a fixed 256-unit space and lets the painter scale it, so each size is drawn
// afresh and not resampled. icoFile() runs it once per size in icoSizes(), turns each image into
// PNG bytes through pngBytes(), and writes a little-endian directory followed by those bytes in
// the same order.
QImage paintIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory; the corners outside the rounded tile are not
    // painted later, so they must be cleared here.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);

    // Dark tile with an amber rim.
    QPainterPath tile;
    tile.addRoundedRect(QRectF(8, 8, 240, 240), 48, 48);
    QLinearGradient back(0, 8, 0, 248);
    back.setColorAt(0, QColor(0x2C, 0x2C, 0x34));
    back.setColorAt(1, QColor(0x14, 0x14, 0x16));
    p.fillPath(tile, back);
    p.setPen(QPen(QColor(0xE5, 0xA9, 0x3C), 6));
    p.drawPath(tile);

    // A small wooden board, three by three.
    const QRectF board(44, 44, 168, 168);
    QLinearGradient wood(board.topLeft(), board.bottomRight());
    wood.setColorAt(0, QColor(222, 178, 112));
    wood.setColorAt(1, QColor(186, 136, 74));
    p.setPen(Qt::NoPen);
    p.setBrush(wood);
    p.drawRoundedRect(board, 14, 14);
    p.setPen(QPen(QColor(90, 60, 30, 200), 4));
    for (int i = 1; i < 3; ++i) {
        p.drawLine(QPointF(board.left() + i * 56, board.top() + 10),
                   QPointF(board.left() + i * 56, board.bottom() - 10));
        p.drawLine(QPointF(board.left() + 10, board.top() + i * 56),
                   QPointF(board.right() - 10, board.top() + i * 56));
    }

    // Glossy pieces on a diagonal, dark and light.
    auto piece = [&](int col, int row, QColor base, QColor light) {
        // The centre of a cell: the board edge at 44, half a cell of 28, then 56 per step, so
        // piece (1, 1) lands on (128, 128).
        const QPointF c(board.left() + 28 + col * 56, board.top() + 28 + row * 56);
        QRadialGradient g(c + QPointF(-8, -8), 26);
        g.setColorAt(0, light);
        g.setColorAt(1, base);
        p.setPen(QPen(QColor(0, 0, 0, 90), 2));
        p.setBrush(g);
        p.drawEllipse(c, 21, 21);
    };
    piece(0, 0, QColor(20, 20, 24), QColor(110, 110, 120));
    piece(1, 1, QColor(0xE5, 0xA9, 0x3C), QColor(255, 236, 180));
    piece(2, 2, QColor(225, 225, 230), QColor(255, 255, 255));
    piece(2, 0, QColor(0xE5, 0xA9, 0x3C), QColor(255, 236, 180));
    piece(0, 2, QColor(20, 20, 24), QColor(110, 110, 120));
    return image;
}

namespace {

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// v is a copy, so converting it to little-endian leaves the caller's value alone.
void put16(QByteArray &out, quint16 v) { v = qToLittleEndian(v); out.append(reinterpret_cast<const char *>(&v), 2); }
void put32(QByteArray &out, quint32 v) { v = qToLittleEndian(v); out.append(reinterpret_cast<const char *>(&v), 4); }

} // namespace

QByteArray icoFile()
{
    const QList<int> &sizes = icoSizes();
    QList<QByteArray> images;
    for (int s : sizes)
        images << pngBytes(paintIcon(s));

    QByteArray ico;
    put16(ico, 0);
    put16(ico, 1); // icon
    put16(ico, quint16(images.size()));
    // Image data starts after the 6-byte header and one 16-byte entry per image: seven sizes give
    // 6 + 112 = 118.
    quint32 offset = 6 + 16 * images.size();
    for (int i = 0; i < images.size(); ++i) {
        const int s = sizes[i];
        ico.append(char(s == 256 ? 0 : s)); // 0 means 256
        ico.append(char(s == 256 ? 0 : s));
        ico.append(char(0));
        ico.append(char(0));
        put16(ico, 1);
        put16(ico, 32);
        put32(ico, quint32(images[i].size()));
        put32(ico, offset);
        offset += images[i].size();
    }
    // The offsets above were summed in this order, so the images must follow in it too.
    for (const QByteArray &png : images)
        ico.append(png);
    return ico;
}
