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

// Checks that Qt's "png" image I/O runs through this codec, covering QImage conversion of a
// TGLDPNG and round trips through QImageWriter and QImageReader over in-memory QBuffers.
// WriteAndReadBack is the shared path. The caller's writer and buffer receive the bytes, which are
// then decoded from a fresh read-only buffer. A test can therefore set writer options before the
// write and inspect the written bytes after it. Damaged conformance files are compared with the
// codec's own decode of an intact twin, and chunk order is checked with the support helpers' chunk
// parser.
QImage SampleImage() {
    QImage image(7, 5, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x * 30, y * 50, 200, (x + y) * 25));
    }
    return image;
}

// An empty format lets QImageReader pick the handler from the content. On any failure read()
// returns a null QImage, which the tests check with isNull.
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

// The buffer must not be open yet, because it is opened for writing here. A failed write is
// recorded with the writer's message, but the read is still attempted, so the test sees a null
// image instead of stopping.
QImage WriteAndReadBack(const QImage& image, QImageWriter& writer, QBuffer& buffer) {
    buffer.open(QIODevice::WriteOnly);
    writer.setDevice(&buffer);
    writer.setFormat("png");
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    buffer.close();
    return ReadThroughQt(buffer.data(), "png");
}

TEST(PngQt, PalettesGreysAndAlphaKeepTheirFormAndPixels) {
    QImage indexed(4, 3, QImage::Format_Indexed8);
    // The entries are opaque red, fully clear blue and half-transparent. (x + y) % 3 spreads all
    // three over the picture: (0,0) gets 0, (1,0) gets 1 and (2,0) gets 2.
    indexed.setColorTable({qRgba(255, 0, 0, 255), qRgba(0, 0, 255, 0), qRgba(9, 8, 7, 128)});
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) indexed.setPixel(x, y, static_cast<uint>((x + y) % 3));
    }
    QImage grey(5, 2, QImage::Format_Grayscale8);
    // Only row 1 is set, to the levels 0, 60, 120, 180 and 240.
    for (int x = 0; x < 5; ++x) grey.setPixel(x, 1, qRgb(x * 60, x * 60, x * 60));
    for (const QImage& image : {indexed, grey, SampleImage()}) {
        SCOPED_TRACE(image.format());
        QBuffer buffer;
        QImageWriter writer;
        const QImage back = WriteAndReadBack(image, writer, buffer);
        EXPECT_EQ(back.format(), image.format());
        // Converting both sides to ARGB32 compares the colour each pixel shows, not the stored
        // indices or colour tables.
        EXPECT_EQ(back.convertToFormat(QImage::Format_ARGB32),
                  image.convertToFormat(QImage::Format_ARGB32));
    }
}

TEST(PngQt, ATransparentPaletteEntryBecomesClear) {
    TGLDPNG graphic;
    TBitmap& bitmap = graphic.Picture();
    bitmap.SetPixelFormat(TPixelFormat::pf8bit);
    // The test expects entry 0, {1, 2, 3, 0}, to come out as red 3, green 2, blue 1, with no
    // transparency from its fourth byte.
    bitmap.SetPalette({{1, 2, 3, 0}, {4, 5, 6, 0}});
    bitmap.SetSize(2, 1);
    bitmap.ScanLine(0)[1] = 1;
    bitmap.SetTransparent(true);
    // PaletteIndexFlag + 1 names the transparent colour by palette index 1, the index written to
    // pixel (1,0), so only that pixel turns clear.
    bitmap.SetTransparentColor(PaletteIndexFlag + 1);
    const QImage image = ToQImage(graphic);
    EXPECT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_EQ(image.pixel(0, 0), qRgba(3, 2, 1, 255));
    EXPECT_EQ(qAlpha(image.pixel(1, 0)), 0);
}

// 32 KB of file that asks for 16384 x 16384 pixels: beyond Qt's allocation limit as an
// Indexed8 image, so it is refused before anything of that size exists.
TEST(PngQt, AHugePictureIsRefusedWithinQtsAllocationLimit) {
    constexpr int Side = 16384;
    // Each 1-bit grey row is a filter byte plus 16384 / 8 = 2048 pixel bytes, so 16384 × 2049 =
    // 33,570,816 zero bytes go into deflate.
    const Bytes rows(static_cast<std::size_t>(Side) * (1 + Side / 8), 0);
    const QByteArray png =
        AsQByteArray(BuildPng({Ihdr(Side, Side, 1, 0), Idat(rows), {"IEND", {}}}));
    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // size() needs only the header, so the dimensions are still reported although decoding is
    // refused. As Indexed8 the picture would take 16384 × 16384 = 268,435,456 bytes.
    EXPECT_EQ(reader.size(), QSize(Side, Side));
    EXPECT_TRUE(reader.read().isNull());
}

TEST(PngQt, QualityTextKeysAndResolutionRoundTrip) {
    QImage image(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) image.setPixel(x, y, qRgb(x * 4, y * 4, (x * y) & 0xFF));
    }
    image.setDotsPerMeterX(11811);  // 300 dpi
    // The vertical resolution (about 150 dpi) differs from the horizontal one, so a swapped or
    // shared axis would show.
    image.setDotsPerMeterY(5906);
    image.setText("Title", QStringLiteral("Grüße"));
    QBuffer fast, small;
    QImageWriter fastWriter, smallWriter;
    // Here quality 100 is the fast setting and 0 the small one, as the size check below expects.
    fastWriter.setQuality(100);
    smallWriter.setQuality(0);
    // Writer text is added to the image's own Title, so both keys must come back.
    smallWriter.setText("Author", QStringLiteral("雪だるま ☃"));
    WriteAndReadBack(image, fastWriter, fast);
    const QImage back = WriteAndReadBack(image, smallWriter, small);
    EXPECT_LT(small.data().size(), fast.data().size() / 2);
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), image);
    EXPECT_EQ(back.dotsPerMeterX(), 11811);
    EXPECT_EQ(back.dotsPerMeterY(), 5906);

    // Read and written again, every key comes back once and unchanged.
    QBuffer again;
    QImageWriter againWriter;
    const QImage twice = WriteAndReadBack(back, againWriter, again);
    for (const QImage& read : {back, twice}) {
        EXPECT_EQ(read.textKeys(), (QStringList{"Author", "Title"}));
        EXPECT_EQ(read.text("Title"), QStringLiteral("Grüße"));
        EXPECT_EQ(read.text("Author"), QStringLiteral("雪だるま ☃"));
    }
    QBuffer device;
    device.setData(again.data());
    device.open(QIODevice::ReadOnly);
    // The reader answers text() and imageFormat() before any read(). RGB32 is expected because the
    // picture has no alpha.
    QImageReader reader(&device, "png");
    EXPECT_EQ(reader.text("Title"), QStringLiteral("Grüße"));
    EXPECT_EQ(reader.imageFormat(), QImage::Format_RGB32);
}

TEST(PngQt, AKeyPngCannotHoldCostsItsTextNotThePicture) {
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    // A PNG keyword must be Latin-1 and 1 to 79 bytes long. This key and the 80-character one set
    // on the writer therefore cannot be stored, and only their text entries are lost.
    image.setText(QStringLiteral("タイトル"), QStringLiteral("not Latin-1"));
    image.setText(QStringLiteral("Title"), QStringLiteral("kept"));
    QBuffer buffer;
    QImageWriter writer;
    writer.setText(QString(80, u'k'), QStringLiteral("key too long"));
    const QImage back = WriteAndReadBack(image, writer, buffer);
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), image);
    EXPECT_EQ(back.textKeys(), QStringList{"Title"});
}

// A damaged IHDR CRC: Qt's built-in PNG handler refuses the file, our codec ignores CRCs.
TEST(PngQt, QImageReaderDecodesThroughOurCodec) {
    const QByteArray damaged = AsQByteArray(ReadFile(SuitePath("xhdn0g08.png")));
    TGLDPNG twin;
    Decode(ReadFile(SuitePath("basn0g08.png")), twin);
    // "png" asks for the format by name, while the empty format makes the reader detect it. Both
    // must reach this codec, since the expected image is the codec's decode of the intact twin.
    for (const QByteArray& format : {QByteArray("png"), QByteArray()}) {
        const QImage image = ReadThroughQt(damaged, format);
        ASSERT_FALSE(image.isNull()) << format.constData();
        EXPECT_EQ(image, ToQImage(twin));
    }
    QImageReader byName(QString::fromStdString(SuitePath("xhdn0g08.png")));
    EXPECT_FALSE(byName.read().isNull());
    // A file the codec itself refuses still gives a null image through Qt.
    EXPECT_TRUE(ReadThroughQt(AsQByteArray(ReadFile(SuitePath("xdtn0g01.png"))), "png").isNull());
}

TEST(PngQt, ThePluginIsRegisteredForPng) {
    bool found = false;
    for (const QStaticPlugin& plugin : QPluginLoader::staticPlugins()) {
        const QJsonObject data = plugin.metaData().value("MetaData").toObject();
        // Only the entry whose className matches is checked. Its keys and description sit under
        // the MetaData object.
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
    // The tEXt chunk comes from the Comment text set above, and the whole chunk order is checked
    // exactly.
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "tEXt", "tpNg", "pHYs", "IDAT", "IEND"}));
    EXPECT_EQ(ReadThroughQt(buffer.data(), "png"), image);

    QTemporaryDir dir;
    const QString path = dir.filePath("saved.png");
    // Saving by path, with the format taken from the file name, must also go through this codec,
    // which the tpNg chunk in the saved file shows.
    ASSERT_TRUE(QImageWriter(path).write(image));
    const std::vector<std::string> saved = ChunkTypes(ReadFile(path.toStdString()));
    EXPECT_NE(std::find(saved.begin(), saved.end(), "tpNg"), saved.end());
}

}  // namespace
