// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// The program's icon, painted at any size, and the sizes that go into the
// Windows icon file.
QImage paintIcon(int size);

inline const QList<int> &icoSizes()
{
    static const QList<int> sizes{16, 24, 32, 48, 64, 128, 256};
    return sizes;
}

// The desktop theme sizes painted as packaging/icons/melvara-<size>.png;
// 256 is melvara.png itself.
inline const QList<int> &iconThemeSizes()
{
    static const QList<int> sizes{16, 22, 24, 32, 48, 64, 128};
    return sizes;
}

// A Windows icon file holding one PNG-compressed entry per size in icoSizes().
QByteArray icoFile();
