#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <memory>

#include "engine/Markup.h"
#include "engine/Strip.h"
#include "engine/qt/FontConversion.h"
#include "engine/qt/QImageCanvas.h"

namespace tintwave {
namespace {

class GuiEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "engine_qt_test";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QGuiApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

  private:
    std::unique_ptr<QGuiApplication> app_;
};

[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

TColor PixelAt(const QImage& image, int x, int y) {
    const QRgb rgb = image.pixel(x, y);
    return RGBColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

TEST(QImageCanvas, StripAndMarkersLandOnThePixels) {
    QImageCanvas canvas(372, 46);
    GradationSettings settings;
    DrawGradationStrip(settings, canvas);
    DrawStripMarkers(settings, canvas);
    const QImage& image = canvas.Image();
    ASSERT_EQ(image.format(), QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(372, 46));

    EXPECT_EQ(PixelAt(image, 0, 0), RGBColor(255, 0, 0));
    EXPECT_EQ(PixelAt(image, 186, 45), RGBColor(0x7F, 0, 0x7F));
    EXPECT_EQ(PixelAt(image, 371, 0), RGBColor(0, 0, 0xFE));
    // Start marker in cyan, end marker in yellow, corners included, inside untouched.
    for (auto [x, y] : {std::pair(1, 8), std::pair(31, 8), std::pair(31, 38), std::pair(1, 38),
                        std::pair(16, 8), std::pair(1, 23)}) {
        EXPECT_EQ(PixelAt(image, x, y), RGBColor(0, 255, 255)) << x << "," << y;
    }
    EXPECT_EQ(PixelAt(image, 370, 38), RGBColor(255, 255, 0));
    EXPECT_EQ(PixelAt(image, 340, 8), RGBColor(255, 255, 0));
    EXPECT_EQ(PixelAt(image, 16, 23), BlendColor(11, RGBColor(255, 0, 0), RGBColor(0, 0, 255)));
    EXPECT_EQ(PixelAt(image, 32, 8), BlendColor(22, RGBColor(255, 0, 0), RGBColor(0, 0, 255)));
}

TEST(QImageCanvas, PreviewTakesTheMeasuredSizeAndTheCharacterColours) {
    GradationSettings settings;
    settings.Text = u"\u2588\u2588";  // full blocks: solid glyphs
    settings.PrvFont.Face = "DejaVu Sans";
    settings.PrvFont.PointSize = 20;
    settings.BGColor = RGBColor(0, 255, 0);
    QImageCanvas canvas;
    GradationResult result;
    GenerateGradation(settings, canvas, true, result);
    const QImage& image = canvas.Image();

    const QFontMetrics metrics(ToQFont(settings.PrvFont), &image);
    const int block = metrics.horizontalAdvance(QString(QChar(0x2588)));
    EXPECT_EQ(result.PreviewHeight, metrics.height());
    EXPECT_EQ(result.PreviewWidth, metrics.horizontalAdvance(QStringLiteral("\u2588\u2588")) + 4);
    EXPECT_EQ(image.size(), QSize(result.PreviewWidth, result.PreviewHeight));

    const int middle = result.PreviewHeight / 2;
    EXPECT_EQ(PixelAt(image, 1 + block / 2, middle), RGBColor(255, 0, 0));
    EXPECT_EQ(PixelAt(image, 1 + block + 1 + block / 2, middle), RGBColor(0, 0, 255));
    EXPECT_EQ(PixelAt(image, result.PreviewWidth - 1, middle), RGBColor(0, 255, 0));
}

TEST(QImageCanvas, EmptyOrImpossibleSizesGiveANullImageAndDrawNothing) {
    QImageCanvas canvas(0, 10);
    canvas.FillRect(0, 0, 5, 5, 0);
    canvas.DrawText(0, 0, u"a", 0);
    EXPECT_TRUE(canvas.Image().isNull());
    EXPECT_EQ(canvas.Width(), 0);
    canvas.SetSize(1 << 30, 1 << 30);
    EXPECT_TRUE(canvas.Image().isNull());
    EXPECT_EQ(canvas.Height(), 0);
}

TEST(FontConversion, RoundTripsEveryProperty) {
    FontSpec spec{"DejaVu Serif", 15, 1, true, true, true, true};
    EXPECT_EQ(FromQFont(ToQFont(spec)), spec);
    spec = FontSpec{"DejaVu Sans", 9, 1, false, false, false, false};
    EXPECT_EQ(FromQFont(ToQFont(spec)), spec);
}

TEST(FontConversion, EmptyFaceMeansTheDefaultFamily) {
    EXPECT_EQ(ToQFont(FontSpec{}).family(), QFont().family());
    EXPECT_EQ(ToQFont(FontSpec{}).pointSize(), 12);
}

}  // namespace
}  // namespace tintwave
