#include "window/WindowIcon.h"

#include <QImage>
#include <QPixmap>
#include <QResource>

#include <cstdint>
#include <cstring>

namespace ringolo::window {

QIcon ringoloIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 64, 128}) {
        // Stored uncompressed, so the pixels are read where they lie in the program: the number
        // of colours, the colours, then one byte a pixel (tools/PngToIndexed.cpp).
        const QResource pixels(QStringLiteral(":/icons/%1.idx").arg(size));
        if (pixels.compressionAlgorithm() != QResource::NoCompression ||
            pixels.size() < qint64(sizeof(std::uint32_t)))
            continue;
        std::uint32_t count = 0;
        std::memcpy(&count, pixels.data(), sizeof count);
        const qint64 tableSize = qint64(count) * qint64(sizeof(QRgb));
        if (count == 0 || count > 256 ||
            pixels.size() != qint64(sizeof count) + tableSize + qint64(size) * size)
            continue;
        QList<QRgb> colours(count);
        std::memcpy(colours.data(), pixels.data() + sizeof count, std::size_t(tableSize));
        QImage image(pixels.data() + sizeof count + tableSize, size, size, size,
                     QImage::Format_Indexed8);
        image.setColorTable(colours);
        icon.addPixmap(QPixmap::fromImage(image)); // copies the pixels
    }
    return icon;
}

} // namespace ringolo::window
