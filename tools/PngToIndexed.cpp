// Build-time helper: a PNG of at most 256 colours as its colour table and one byte a pixel,
// which the window hands to QImage without an image plugin at start-up, at a quarter of the
// size raw RGBA rows take in the program. Written: the number of colours (32 bits), the colours
// as QRgb (unpremultiplied ARGB, 32 bits each), then the rows. All in the build's byte order.
#include <QFile>
#include <QHash>
#include <QImage>

#include <cstdint>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s in.png out.idx\n", argv[0]);
        return 2;
    }
    const QImage image = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    // Each colour as it is: Qt's own conversion to Indexed8 quantises and dithers.
    QList<QRgb> colours;
    QHash<QRgb, uchar> indexOf;
    QImage indexed(image.size(), QImage::Format_Indexed8);
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            auto found = indexOf.constFind(row[x]);
            if (found == indexOf.cend()) {
                if (colours.size() == 256) {
                    std::fprintf(stderr, "%s: %s has more than 256 colours\n", argv[0], argv[1]);
                    return 1;
                }
                found = indexOf.insert(row[x], uchar(colours.size()));
                colours.append(row[x]);
            }
            out[x] = *found;
        }
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    const auto count = static_cast<std::uint32_t>(colours.size());
    bool written = out.write(reinterpret_cast<const char*>(&count), sizeof count) == sizeof count &&
                   out.write(reinterpret_cast<const char*>(colours.constData()),
                             qsizetype(colours.size() * sizeof(QRgb))) ==
                       qsizetype(colours.size() * sizeof(QRgb));
    for (int y = 0; written && y < indexed.height(); ++y)
        written = out.write(reinterpret_cast<const char*>(indexed.constScanLine(y)),
                            indexed.width()) == indexed.width();
    return written && out.flush() ? 0 : 1;
}
