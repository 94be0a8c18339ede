// SPDX-License-Identifier: GPL-3.0-or-later
// Paints the program's icon and writes melvara.png (256 px) and Tessaro.ico
// (16 to 256 px, PNG-compressed entries) to OUTDIR, and, when ICONDIR is
// given, the smaller desktop theme sizes as melvara-<size>.png there:
// icon OUTDIR [ICONDIR]
#include "iconart.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));

    if (!paintIcon(256).save(out.filePath("melvara.png")))
        return 1;

    const QByteArray ico = icoFile();
    QFile file(out.filePath("Tessaro.ico"));
    if (!file.open(QIODevice::WriteOnly) || file.write(ico) != ico.size())
        return 1;

    // The hicolor theme sizes below 256, painted at each size rather than
    // scaled so the thin grid lines stay crisp; 256 is melvara.png itself.
    if (argc > 2) {
        const QDir iconDir(QString::fromLocal8Bit(argv[2]));
        for (int s : iconThemeSizes()) {
            if (!paintIcon(s).save(iconDir.filePath(QStringLiteral("melvara-%1.png").arg(s))))
                return 1;
        }
    }
    return 0;
}
