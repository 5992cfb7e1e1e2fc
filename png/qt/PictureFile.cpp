#include "png/qt/PictureFile.h"

#include <QBuffer>
#include <QImageWriter>

#include "png/GLDPNG.h"
#include "png/Stream.h"
#include "png/qt/GLDPNGQt.h"

namespace tintwave::png {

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
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, "bmp").write(image)) return {};
    return bytes;
}

}  // namespace tintwave::png
