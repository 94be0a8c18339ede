// SPDX-License-Identifier: GPL-3.0-or-later
// The committed icon files must show what paintIcon() paints today, so that
// changed art never ships in some sizes only. Raster edges are blended with
// different instructions on different processors, so the check allows a few
// levels on a few pixels, never a moved shape or another colour.
#include "iconart.h"
#include "imagecompare.h"

#include <QFile>
#include <QPainter>
#include <QTest>
#include <QtEndian>

namespace {

// Compares the icon files in the source tree with a fresh paint of the same size, and then tests
// the comparison itself. The PNG files are loaded directly, while readIco() first takes the
// Windows icon file apart into entries. Both paths end in compareImages() and the tolerance in
// sameArt(), with describe() wording the failure. The last test feeds deliberately altered paint
// through the same tolerance, so a limit made too loose or too strict shows up there.
const QString SourceDir = QStringLiteral(MELVARA_SOURCE_DIR);

// The same art: equal sizes, every channel within 3 levels, at most one
// pixel in a hundred off by more than one level.
bool sameArt(const ImageDifference &d)
{
    // Multiplying instead of dividing keeps the share exact in integers. A 16 px icon has 256
    // pixels, so two may be off by more than one level (200 <= 256) but three may not (300 > 256).
    return d.sizesMatch && d.maxChannel <= 3 && d.pixelsOver1 * 100 <= d.pixels;
}

QString describe(const ImageDifference &d)
{
    // With unequal sizes there is no pixel-by-pixel difference worth printing.
    return d.sizesMatch ? d.describe() : QStringLiteral("sizes differ");
}

struct IcoEntry
{
    // The size the directory claims, kept apart from the decoded image so that the test can check
    // both.
    int width = 0;
    int height = 0;
    QImage image;
};

// The entries of a Windows icon file, each decoded from its PNG bytes.
QList<IcoEntry> readIco(const QByteArray &bytes, QString *error)
{
    auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    // The length is tested first, because u16() reads straight from the bytes without a bounds
    // check of its own.
    if (bytes.size() < 6 || u16(0) != 0 || u16(2) != 1) {
        *error = QStringLiteral("not an icon file");
        return {};
    }
    const int count = u16(4);
    // Makes sure the whole directory is there before the loop reads from it: seven entries need
    // 118 bytes.
    if (bytes.size() < 6 + 16 * count) {
        *error = QStringLiteral("directory cut short");
        return {};
    }
    QList<IcoEntry> entries;
    for (int i = 0; i < count; ++i) {
        const qsizetype at = 6 + 16 * i;
        const quint32 length = u32(at + 8), offset = u32(at + 12);
        // The sum is taken in 64 bits, since two 32-bit values from the file could wrap round and
        // seem to fit.
        if (quint64(offset) + length > quint64(bytes.size())) {
            *error = QStringLiteral("entry %1 lies outside the file").arg(i);
            return {};
        }
        IcoEntry entry;
        // A zero byte stands for 256. The cast matters where char is signed: 128 would otherwise
        // read as -128.
        entry.width = quint8(bytes[at]) ? quint8(bytes[at]) : 256;
        entry.height = quint8(bytes[at + 1]) ? quint8(bytes[at + 1]) : 256;
        // Bytes that are no PNG give a null image and no error here; the caller tests for that.
        entry.image = QImage::fromData(bytes.mid(offset, length), "PNG");
        entries << entry;
    }
    return entries;
}

// The path is relative to the source root. A file that is missing or unreadable comes back as a
// null image, which the caller must check.
QImage loadCommitted(const QString &path)
{
    QImage image(SourceDir + QLatin1Char('/') + path);
    return image;
}

} // namespace

// Each slot whose name ends in _data fills the table for the slot of the same name without it,
// which Qt Test then runs once per row.
class TestIconFiles : public QObject
{
    Q_OBJECT

private slots:
    void pngFilesMatchThePaint_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("size");
        QTest::newRow("melvara.png") << QStringLiteral("melvara.png") << 256;
        for (int s : iconThemeSizes()) {
            const QString path = QStringLiteral("packaging/icons/melvara-%1.png").arg(s);
            QTest::newRow(qPrintable(path)) << path << s;
        }
    }

    void pngFilesMatchThePaint()
    {
        QFETCH(QString, path);
        QFETCH(int, size);
        const QImage committed = loadCommitted(path);
        QVERIFY2(!committed.isNull(), qPrintable(path + QStringLiteral(" does not load")));
        // Checked before the comparison, so a file of the wrong size is reported by its
        // dimensions.
        QCOMPARE(committed.size(), QSize(size, size));
        const ImageDifference d = compareImages(committed, paintIcon(size));
        QVERIFY2(sameArt(d), qPrintable(path + QStringLiteral(" is not what tools/icon paints now (run: melvara_icon . packaging/icons): ")
                                        + describe(d)));
    }

    void icoFileMatchesThePaint()
    {
        QFile file(SourceDir + QStringLiteral("/Tessaro.ico"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString error;
        const QList<IcoEntry> entries = readIco(file.readAll(), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The loop below indexes icoSizes() by entry number, so the counts must agree first; the
        // entries must also stand in the order of that list.
        QCOMPARE(entries.size(), icoSizes().size());
        for (int i = 0; i < entries.size(); ++i) {
            const int size = icoSizes()[i];
            const IcoEntry &entry = entries[i];
            QCOMPARE(QSize(entry.width, entry.height), QSize(size, size));
            QVERIFY2(!entry.image.isNull(), qPrintable(QStringLiteral("entry %1 is no PNG").arg(size)));
            QCOMPARE(entry.image.size(), QSize(size, size));
            const ImageDifference d = compareImages(entry.image, paintIcon(size));
            QVERIFY2(sameArt(d), qPrintable(QStringLiteral("Tessaro.ico, %1 px, is not what tools/icon paints now: ").arg(size)
                                            + describe(d)));
        }
    }

    // What the check lets through and what it stops, on the fresh paint
    // changed as an art edit or another processor would change it.
    void artChangesAreCaught_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("same");
        // The smallest size, a middle one and the largest: the share of edge pixels is very
        // different in each, and the tolerance has to work for all three.
        for (int size : {16, 48, 256}) {
            const QString at = QStringLiteral(" at %1 px").arg(size);
            QTest::newRow(qPrintable("edge pixels a level off" + at)) << size << "rounding" << true;
            QTest::newRow(qPrintable("shifted a pixel right" + at)) << size << "shift" << false;
            QTest::newRow(qPrintable("centre piece red" + at)) << size << "piece" << false;
            QTest::newRow(qPrintable("rim a shade paler" + at)) << size << "rim" << false;
            QTest::newRow(qPrintable("painted a size larger" + at)) << size << "size" << false;
        }
    }

    void artChangesAreCaught()
    {
        QFETCH(int, size);
        QFETCH(QString, change);
        QFETCH(bool, same);
        const QImage fresh = paintIcon(size);
        QImage changed = fresh;
        if (change == QLatin1String("rounding")) {
            // What another processor's blending did: five antialiased
            // edge pixels one level off.
            int touched = 0;
            // Both loops stop at five pixels, few enough to stay under one in a hundred even if
            // they counted, and a one-level change does not count.
            for (int y = 0; y < size && touched < 5; ++y) {
                QRgb *line = reinterpret_cast<QRgb *>(changed.scanLine(y));
                for (int x = 0; x < size && touched < 5; ++x) {
                    const int a = qAlpha(line[x]);
                    // Partly transparent pixels lie on the tile's antialiased outline. Red must be
                    // above zero, or taking one away would wrap.
                    if (a > 0 && a < 255 && qRed(line[x]) > 0) {
                        line[x] = qRgba(qRed(line[x]) - 1, qGreen(line[x]), qBlue(line[x]), a);
                        ++touched;
                    }
                }
            }
            // Without five changed pixels the row would pass by comparing an image with itself.
            QCOMPARE(touched, 5);
        } else if (change == QLatin1String("size")) {
            changed = paintIcon(size + 1);
        } else {
            QPainter p(&changed);
            p.setRenderHint(QPainter::Antialiasing);
            if (change == QLatin1String("shift")) {
                // Wipes the old art first, or it would show through beside the shifted copy.
                changed.fill(Qt::transparent);
                p.drawImage(1, 0, fresh);
            } else {
                // The same 256-unit space as in paintIcon(), so the shapes below can repeat its
                // coordinates: the centre piece at (128, 128) with radius 21, and the tile outline
                // with its 6-unit pen.
                p.scale(size / 256.0, size / 256.0);
                if (change == QLatin1String("piece")) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(QColor(200, 40, 40));
                    p.drawEllipse(QPointF(128, 128), 21, 21);
                } else {
                    p.setPen(QPen(QColor(0xF0, 0xC0, 0x60), 6));
                    p.drawRoundedRect(QRectF(8, 8, 240, 240), 48, 48);
                }
            }
        }
        const ImageDifference d = compareImages(fresh, changed);
        QVERIFY2(sameArt(d) == same, qPrintable(describe(d)));
    }
};

QTEST_MAIN(TestIconFiles)
#include "tst_icon_files.moc"
