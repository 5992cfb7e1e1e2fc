#pragma once
// The Qt image-format plugin for "png" ("PNG Format" in its metadata): QImageReader and
// QImageWriter read and write PNG through TGLDPNG. Qt asks plugins before its own PNG support.

#include <QImageIOHandler>
#include <QImageIOPlugin>

namespace tintwave::png {

class TGLDPNGImageHandler : public QImageIOHandler {
  public:
    bool canRead() const override;
    bool read(QImage* image) override;
    bool write(const QImage& image) override;

    // A PNG signature at the start, or behind a 128-byte MacBinary header.
    static bool canRead(QIODevice* device);
};

class TGLDPNGImagePlugin : public QImageIOPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "GLDPNGImagePlugin.json")

  public:
    Capabilities capabilities(QIODevice* device, const QByteArray& format) const override;
    QImageIOHandler* create(QIODevice* device,
                            const QByteArray& format = QByteArray()) const override;
};

}  // namespace tintwave::png
