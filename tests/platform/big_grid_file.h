// A text file of the size the coordinate files of a 500 x 500 grid have
// (250 002 lines, about 13 MB), for the text viewer's tests and benchmark.
#pragma once

#include <QByteArray>

// A header in Portuguese, then one line per node.
inline QByteArray bigGridFile() {
    QByteArray text = "Coordenadas dos nós da malha (x, y)\n";
    text.reserve(16 * 1024 * 1024);
    for (int i = 1; i <= 500; ++i)
        for (int j = 1; j <= 500; ++j)
            text += QByteArray::number(i) + "  " + QByteArray::number(j) + "  " +
                    QByteArray::number(0.123456789012345 * i * j, 'E', 14) + "  " +
                    QByteArray::number(-0.5 / (i + j), 'E', 14) + "\n";
    return text;
}
