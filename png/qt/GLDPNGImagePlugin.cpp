/*
 * Lets QImageReader and QImageWriter read and write PNG through the TGLDPNG codec. Reading is lazy
 * and cached. Header() reads the device once and parses only the header, which answers the Size
 * and ImageFormat options. Load() decodes the same bytes into an image that read() and the
 * Description option share. Writing turns the QImage into a TGLDPNG, maps Qt's quality or
 * compression option onto codec settings, adds texts and resolution, and writes the encoded bytes.
 * Codec exceptions are caught, logged and turned into false.
 */
#include "png/qt/GLDPNGImagePlugin.h"

#include <QIODevice>
#include <QMap>
#include <QVariant>
#include <algorithm>
#include <exception>
#include <utility>

#include "png/qt/GLDPNGQt.h"

namespace tintwave::png {

namespace {

// Room for a MacBinary block, the signature and a whole IHDR.
constexpr qint64 HeaderBytes = 128 + 8 + 8 + 13 + 4;

// Qt's quality runs from 100 (fastest) down to 0 (smallest) and its compression ratio is a
// zlib level 0..9; both land on the nearest of our levels, with adaptive filters whenever
// anything is compressed.
void ApplyCompression(int quality, int compression, TGLDPNG& graphic) {
    // Quality maps onto 9..0, rounding down: 100 gives 0, 50 gives 450/91 = 4, 0 gives 9, and
    // anything from 90 up gives 0. Quality wins over the compression ratio; with neither set the
    // level is -1.
    const int level = quality >= 0       ? (100 - std::min(quality, 100)) * 9 / 91
                      : compression >= 0 ? std::min(compression, 9)
                                         : -1;
    // Only level 0 switches off the adaptive filters (FilterType 0); an unset level keeps them.
    graphic.FilterType = level == 0 ? 1 : 0;
    // Levels 1-3 become codec level 2, 4-7 and unset become 1, 8-9 become 3, and 0 stays 0;
    // quality 50 thus gives CompressionLevel 1.
    graphic.CompressionLevel = level < 0 ? 1 : level == 0 ? 0 : level <= 3 ? 2 : level <= 7 ? 1 : 3;
}

// The image's own texts, then those given to the writer ("key: text" pairs between blank
// lines), which win.
QMap<QString, QString> TextsToWrite(const QImage& image, const QString& description) {
    // QMap keeps keys sorted and unique, so texts go out in key order and a later insert replaces
    // the earlier value.
    QMap<QString, QString> texts;
    for (const QString& key : image.textKeys()) {
        if (!key.isEmpty()) texts.insert(key, image.text(key));
    }
    for (const QString& pair : description.split(QStringLiteral("\n\n"))) {
        const qsizetype colon = pair.indexOf(QStringLiteral(": "));
        // A pair without ": ", or with nothing before it, is dropped; only the key is simplified,
        // so "Title: A\n\nAuthor: B" gives Author "B" and Title "A".
        if (colon > 0) texts.insert(pair.left(colon).simplified(), pair.mid(colon + 2));
    }
    return texts;
}

void Warn(const char* what) { qWarning("PNG: %s", what); }

}  // namespace

bool TGLDPNGImageHandler::canRead(QIODevice* device) {
    if (!device) return false;
    // peek leaves the bytes on the device, so the handler that reads next still sees the whole
    // file.
    const QByteArray head = device->peek(HeaderBytes);
    TPNGHeader header;
    return ReadPNGHeader(reinterpret_cast<const std::uint8_t*>(head.constData()),
                         static_cast<std::size_t>(head.size()), header);
}

bool TGLDPNGImageHandler::canRead() const {
    if (!canRead(device())) return false;
    setFormat("png");
    return true;
}

const std::optional<TPNGHeader>& TGLDPNGImageHandler::Header() const {
    // The flag is set first, so a device that holds no PNG is read and parsed only once, and
    // fHeader then stays empty.
    if (!fBytesRead) {
        fBytesRead = true;
        // readAll consumes the device; from here on fBytes is the only copy, and Load() decodes
        // from it.
        if (device()) fBytes = device()->readAll();
        TPNGHeader header;
        if (ReadPNGHeader(reinterpret_cast<const std::uint8_t*>(fBytes.constData()),
                          static_cast<std::size_t>(fBytes.size()), header)) {
            fHeader = header;
        }
    }
    return fHeader;
}

bool TGLDPNGImageHandler::Load() const {
    // A failed load leaves fImage null and is not retried.
    if (fLoadTried) return !fImage.isNull();
    fLoadTried = true;
    try {
        const std::optional<TPNGHeader>& header = Header();
        if (!header) return false;
        // Qt's allocation limit is asked before the codec allocates anything of the size.
        const QSize size(header->Width, header->Height);
        QImage image;
        if (!allocateImage(size, ImageFormatFor(*header), &image)) return false;
        TGLDPNG graphic;
        TCustomMemoryStream stream(fBytes.constData(), fBytes.size());
        graphic.LoadFromStream(stream);
        // Should the header have misled us, ARGB32 holds any picture.
        if (!FillQImage(graphic, image) &&
            (!allocateImage(size, QImage::Format_ARGB32, &image) || !FillQImage(graphic, image))) {
            return false;
        }
        for (const TPNGText& text : graphic.Texts)
            image.setText(QString::fromStdString(text.Key), QString::fromStdString(text.Text));
        // pHYs unit 1 is the metre, as in Qt's dots per metre; another unit or a zero density
        // leaves Qt's default resolution.
        if (graphic.PhysUnit == 1 && graphic.PixelsPerUnitX > 0 && graphic.PixelsPerUnitY > 0) {
            image.setDotsPerMeterX(graphic.PixelsPerUnitX);
            image.setDotsPerMeterY(graphic.PixelsPerUnitY);
        }
        fImage = image;
        return true;
    } catch (const std::exception& e) {
        // Codec errors and std::bad_alloc from conversions end here as a warning and false, so
        // nothing is thrown into Qt.
        Warn(e.what());
    } catch (...) {
        Warn("unknown failure");
    }
    return false;
}

bool TGLDPNGImageHandler::read(QImage* image) {
    if (!image || !Load()) return false;
    *image = fImage;
    return true;
}

bool TGLDPNGImageHandler::write(const QImage& image) {
    if (image.isNull() || !device()) return false;
    try {
        TGLDPNG graphic;
        FromQImage(image, graphic);
        ApplyCompression(fQuality, fCompression, graphic);
        const QMap<QString, QString> texts = TextsToWrite(image, fDescription);
        for (auto it = texts.begin(); it != texts.end(); ++it) {
            TPNGText text{it.key().toStdString(), it.value().toStdString()};
            // A key PNG cannot hold costs that text, not the picture.
            if (CanWriteText(text)) {
                graphic.Texts.push_back(std::move(text));
            } else {
                Warn("a text key PNG cannot hold is left out");
            }
        }
        // Resolution is written only when both axes are positive.
        if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
            graphic.PhysUnit = 1;
            graphic.PixelsPerUnitX = image.dotsPerMeterX();
            graphic.PixelsPerUnitY = image.dotsPerMeterY();
        }
        TMemoryStream stream;
        graphic.SaveToStream(stream);
        const auto size = static_cast<qint64>(stream.Bytes().size());
        // Success needs the device to take every encoded byte; a short write returns false.
        return device()->write(reinterpret_cast<const char*>(stream.Bytes().data()), size) == size;
    } catch (const std::exception& e) {
        Warn(e.what());
    } catch (...) {
        Warn("unknown failure");
    }
    return false;
}

bool TGLDPNGImageHandler::supportsOption(ImageOption option) const {
    return option == Quality || option == CompressionRatio || option == Description ||
           option == ImageFormat || option == Size;
}

QVariant TGLDPNGImageHandler::option(ImageOption option) const {
    switch (option) {
        case Quality:
            return fQuality;
        case CompressionRatio:
            return fCompression;
        case Size:
            // Size and ImageFormat come from the header alone, without decoding, though they still
            // read the whole device into fBytes.
            if (const auto& header = Header()) return QSize(header->Width, header->Height);
            return {};
        case ImageFormat:
            if (const auto& header = Header()) return ImageFormatFor(*header);
            return {};
        case Description: {
            if (!Load()) return {};
            QStringList pairs;
            for (const QString& key : fImage.textKeys())
                pairs << key + QStringLiteral(": ") + fImage.text(key).simplified();
            // Each value is simplified, so no blank line inside a text can split it when the
            // description comes back through TextsToWrite.
            return pairs.join(QStringLiteral("\n\n"));
        }
        default:
            return {};
    }
}

void TGLDPNGImageHandler::setOption(ImageOption option, const QVariant& value) {
    switch (option) {
        case Quality:
            // Stored only; write() applies them, and -1, the initial value, means unset.
            fQuality = value.toInt();
            break;
        case CompressionRatio:
            fCompression = value.toInt();
            break;
        case Description:
            fDescription = value.toString();
            break;
        default:
            break;
    }
}

QImageIOPlugin::Capabilities TGLDPNGImagePlugin::capabilities(QIODevice* device,
                                                              const QByteArray& format) const {
    if (format == "png") return CanRead | CanWrite;
    // A named format other than png, or a missing or closed device, gets no capability.
    if (!format.isEmpty() || !device || !device->isOpen()) return {};
    Capabilities capabilities;
    // With no format named, reading is claimed only when the device shows a PNG header, and
    // writing whenever the device is writable.
    if (device->isReadable() && TGLDPNGImageHandler::canRead(device)) capabilities |= CanRead;
    if (device->isWritable()) capabilities |= CanWrite;
    return capabilities;
}

QImageIOHandler* TGLDPNGImagePlugin::create(QIODevice* device, const QByteArray& format) const {
    auto* handler = new TGLDPNGImageHandler;
    handler->setDevice(device);
    handler->setFormat(format.isEmpty() ? QByteArray("png") : format);
    return handler;
}

}  // namespace tintwave::png
