#pragma once
// The Qt image-format plugin for "png" ("PNG Format" in its metadata): QImageReader and
// QImageWriter read and write PNG through TGLDPNG. Qt asks plugins before its own PNG support.
// The handler keeps Qt's contract: images are allocated within Qt's allocation limit, no
// exception reaches Qt (a failure is false), and Qt's PNG options are honoured.

#include <QImage>
#include <QImageIOHandler>
#include <QImageIOPlugin>
#include <optional>

#include "png/GLDPNG.h"

namespace tintwave::png {

class TGLDPNGImageHandler : public QImageIOHandler {
  public:
    bool canRead() const override;
    bool read(QImage* image) override;
    bool write(const QImage& image) override;
    bool supportsOption(ImageOption option) const override;
    QVariant option(ImageOption option) const override;
    void setOption(ImageOption option, const QVariant& value) override;

    // A PNG signature and header at the start, or behind a 128-byte MacBinary header.
    static bool canRead(QIODevice* device);

  private:
    // The device's bytes are read once; options and read() share them and the picture.
    const std::optional<TPNGHeader>& Header() const;
    bool Load() const;

    mutable bool fBytesRead = false;
    mutable QByteArray fBytes;
    mutable std::optional<TPNGHeader> fHeader;
    mutable bool fLoadTried = false;
    mutable QImage fImage;
    int fQuality = -1;
    int fCompression = -1;
    QString fDescription;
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
