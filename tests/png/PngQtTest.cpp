// The Qt side: QImage conversion, and QImageReader / QImageWriter going through our codec.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QTemporaryDir>
#include <algorithm>

#include "png/qt/GLDPNGQt.h"
#include "tests/png/PngTestSupport.h"

using namespace tintwave::png;
using namespace pngtest;

namespace {

QImage SampleImage() {
    QImage image(7, 5, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x * 30, y * 50, 200, (x + y) * 25));
    }
    return image;
}

QImage ReadThroughQt(const QByteArray& bytes, const QByteArray& format) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    return reader.read();
}

QByteArray AsQByteArray(const Bytes& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

TEST(PngQt, ConvertsQImagesWithAlphaBothWays) {
    const QImage image = SampleImage();
    TGLDPNG graphic;
    FromQImage(image, graphic);
    EXPECT_TRUE(graphic.HasAlpha);
    EXPECT_EQ(graphic.Picture().PixelFormat(), TPixelFormat::pf32bit);
    TGLDPNG back;
    Decode(Encode(graphic), back);
    EXPECT_EQ(ToQImage(back), image);

    QImage grey(3, 2, QImage::Format_Grayscale8);
    grey.fill(77);
    FromQImage(grey, graphic);
    EXPECT_TRUE(graphic.Grayscale);
    EXPECT_FALSE(graphic.HasAlpha);
    EXPECT_EQ(ToQImage(graphic).pixel(2, 1), qRgb(77, 77, 77));
}

TEST(PngQt, ATransparentPaletteEntryBecomesClear) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf8bit);
    bitmap.SetPalette({{1, 2, 3, 0}, {4, 5, 6, 0}});
    bitmap.SetSize(2, 1);
    bitmap.ScanLine(0)[1] = 1;
    bitmap.SetTransparent(true);
    bitmap.SetTransparentColor(PaletteIndexFlag + 1);
    const QImage image = ToQImage(bitmap);
    EXPECT_EQ(image.pixel(0, 0), qRgba(3, 2, 1, 255));
    EXPECT_EQ(qAlpha(image.pixel(1, 0)), 0);
}

// A damaged IHDR CRC: Qt's built-in PNG handler refuses the file, our codec ignores CRCs.
TEST(PngQt, QImageReaderDecodesThroughOurCodec) {
    const QByteArray damaged = AsQByteArray(ReadFile(SuitePath("xhdn0g08.png")));
    TGLDPNG twin;
    Decode(ReadFile(SuitePath("basn0g08.png")), twin);
    for (const QByteArray& format : {QByteArray("png"), QByteArray()}) {
        const QImage image = ReadThroughQt(damaged, format);
        ASSERT_FALSE(image.isNull()) << format.constData();
        EXPECT_EQ(image, ToQImage(twin));
    }
    QImageReader byName(QString::fromStdString(SuitePath("xhdn0g08.png")));
    EXPECT_FALSE(byName.read().isNull());
    EXPECT_TRUE(ReadThroughQt(AsQByteArray(ReadFile(SuitePath("xdtn0g01.png"))), "png").isNull());
}

TEST(PngQt, ThePluginIsRegisteredForPng) {
    bool found = false;
    for (const QStaticPlugin& plugin : QPluginLoader::staticPlugins()) {
        const QJsonObject data = plugin.metaData().value("MetaData").toObject();
        if (plugin.metaData().value("className").toString() != "TGLDPNGImagePlugin") continue;
        found = true;
        EXPECT_EQ(data.value("Keys").toArray(), QJsonArray({"png"}));
        EXPECT_EQ(data.value("Description").toString(), "PNG Format");
    }
    EXPECT_TRUE(found);
    EXPECT_TRUE(QImageReader::supportedImageFormats().contains("png"));
}

TEST(PngQt, QImageWriterEncodesThroughOurCodec) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImage image = SampleImage();
    image.setText("Comment", "made here");
    QImageWriter writer(&buffer, "png");
    ASSERT_TRUE(writer.write(image));
    const Bytes png(buffer.data().begin(), buffer.data().end());
    const std::vector<std::string> types = ChunkTypes(png);
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "tEXt", "tpNg", "IDAT", "IEND"}));
    EXPECT_EQ(ReadThroughQt(buffer.data(), "png"), image);

    QTemporaryDir dir;
    const QString path = dir.filePath("saved.png");
    ASSERT_TRUE(QImageWriter(path).write(image));
    const std::vector<std::string> saved = ChunkTypes(ReadFile(path.toStdString()));
    EXPECT_NE(std::find(saved.begin(), saved.end(), "tpNg"), saved.end());
}

}  // namespace
