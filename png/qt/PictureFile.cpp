/*
 * Writes the preview picture as PNG or 32-bit BMP bytes and decides which sizes may be written.
 * The PNG path converts through FromQImage and then overrides the codec's settings. The BMP path
 * writes both headers and the rows by hand through a little-endian QDataStream.
 */
#include "png/qt/PictureFile.h"

#include <QDataStream>
#include <QIODevice>
#include <cstdint>
#include <limits>

#include "png/GLDPNG.h"
#include "png/Stream.h"
#include "png/qt/GLDPNGQt.h"

namespace tintwave::png {

bool PictureFileFits(qint64 width, qint64 height) {
    // Height is bounded only through the pixel count, which is taken in 64 bits.
    return width <= MaxImageWidth && width * height <= MaxImagePixels;
}

QByteArray EncodePicturePNG(const QImage& image) {
    TGLDPNG graphic;
    FromQImage(image, graphic);
    graphic.CompressionLevel = 3;
    graphic.FilterType = 0;
    graphic.Interlaced = false;
    graphic.Comment = "Tintwave";
    TMemoryStream stream;
    graphic.SaveToStream(stream);
    const std::vector<std::uint8_t>& bytes = stream.Bytes();
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

QByteArray EncodePictureBMP(const QImage& image) {
    // 32 bits a pixel, as the preview is drawn; Qt's own writer would drop to 24.
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    // 32-bit rows are a multiple of 4 bytes, so no row padding is needed: 1000x1000 gives
    // 4,000,000 image bytes and a 4,000,054-byte file.
    const qint64 rowBytes = qint64{pixels.width()} * 4;
    const qint64 imageBytes = rowBytes * pixels.height();
    constexpr int HeadersSize = 14 + 40;
    // The file-size field must fit in a signed 32-bit value; a failed conversion also yields empty
    // bytes.
    if (pixels.isNull() || HeadersSize + imageBytes > std::numeric_limits<std::int32_t>::max())
        return {};
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // File header, then the information header: bottom-up rows, no compression, 96 dpi.
    out.writeRawData("BM", 2);
    // The two reserved fields go out as one zero quint32, and the pixels start right after the 54
    // header bytes.
    out << static_cast<quint32>(HeadersSize + imageBytes) << quint32{0}
        << static_cast<quint32>(HeadersSize);
    // The last two zeros leave the colour counts unset, as a 32-bit bitmap has no palette.
    out << quint32{40} << static_cast<qint32>(pixels.width())
        << static_cast<qint32>(pixels.height()) << quint16{1} << quint16{32} << quint32{0}
        << static_cast<quint32>(imageBytes) << qint32{3780} << qint32{3780} << quint32{0}
        << quint32{0};
    // Each pixel 0x00RRGGBB little-endian: blue, green, red, zero, as BMP stores them.
    for (int y = pixels.height() - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        // The mask clears the top byte, which RGB32 fills with 0xFF.
        for (int x = 0; x < pixels.width(); ++x) out << static_cast<quint32>(row[x] & 0xFFFFFF);
    }
    return bytes;
}

}  // namespace tintwave::png
