#include "png/qt/GLDPNGImagePlugin.h"

#include <QIODevice>

#include "png/Errors.h"
#include "png/GLDPNG.h"
#include "png/qt/GLDPNGQt.h"

namespace tintwave::png {

namespace {

const QByteArray Signature("\x89PNG\r\n\x1a\n", 8);
constexpr int MacBinaryHeaderSize = 128;

}  // namespace

bool TGLDPNGImageHandler::canRead(QIODevice* device) {
    if (!device) return false;
    const QByteArray head = device->peek(MacBinaryHeaderSize + Signature.size());
    if (head.startsWith(Signature)) return true;
    return head.size() == MacBinaryHeaderSize + Signature.size() && head[0] == 0 && head[74] == 0 &&
           head.endsWith(Signature);
}

bool TGLDPNGImageHandler::canRead() const {
    if (!canRead(device())) return false;
    setFormat("png");
    return true;
}

bool TGLDPNGImageHandler::read(QImage* image) {
    const QByteArray bytes = device()->readAll();
    TCustomMemoryStream stream(bytes.constData(), bytes.size());
    TGLDPNG graphic;
    try {
        graphic.LoadFromStream(stream);
    } catch (const EInvalidGraphic& e) {
        qWarning("%s", e.what());
        return false;
    }
    *image = ToQImage(graphic);
    if (!graphic.Comment.empty()) image->setText("Comment", QString::fromUtf8(graphic.Comment));
    return true;
}

bool TGLDPNGImageHandler::write(const QImage& image) {
    TGLDPNG graphic;
    FromQImage(image, graphic);
    graphic.Comment = image.text("Comment").toStdString();
    TMemoryStream stream;
    try {
        graphic.SaveToStream(stream);
    } catch (const EInvalidGraphic& e) {
        qWarning("%s", e.what());
        return false;
    }
    const auto size = static_cast<qint64>(stream.Bytes().size());
    return device()->write(reinterpret_cast<const char*>(stream.Bytes().data()), size) == size;
}

QImageIOPlugin::Capabilities TGLDPNGImagePlugin::capabilities(QIODevice* device,
                                                              const QByteArray& format) const {
    if (format == "png") return CanRead | CanWrite;
    if (!format.isEmpty() || !device || !device->isOpen()) return {};
    Capabilities capabilities;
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
