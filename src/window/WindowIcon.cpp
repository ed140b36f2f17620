#include "window/WindowIcon.h"

#include <QImage>
#include <QPixmap>
#include <QResource>

namespace ringolo::window {

QIcon ringoloIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 64, 128}) {
        // Stored uncompressed, so the pixels are read where they lie in the program.
        const QResource pixels(QStringLiteral(":/icons/%1.rgba").arg(size));
        if (pixels.compressionAlgorithm() != QResource::NoCompression ||
            pixels.size() != qint64(size) * size * 4)
            continue;
        const QImage image(pixels.data(), size, size, QImage::Format_RGBA8888);
        icon.addPixmap(QPixmap::fromImage(image)); // copies the pixels
    }
    return icon;
}

} // namespace ringolo::window
