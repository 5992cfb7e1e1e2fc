/*
 * Exercises the Qt image canvas on real pixels. It checks where the strip and its markers land at
 * device pixel ratios 1 and 2, and the preview's size and colours from real font metrics. The
 * preview must agree pixel for pixel with a reference canvas that measures and draws with plain
 * QFontMetrics and QPainter calls. Further tests check that the preview width holds the last
 * glyph, that text keeps its order among fills, that unusable sizes give a null image, and that
 * FontSpec survives a round trip through QFont.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>
#include <memory>

#include "engine/Markup.h"
#include "engine/Strip.h"
#include "engine/TextUnits.h"
#include "engine/qt/ColorConversion.h"
#include "engine/qt/FontConversion.h"
#include "engine/qt/QImageCanvas.h"

namespace tintwave {
namespace {

// Alpha is dropped, as RGB32 pixels carry none that matters.
TColor PixelAt(const QImage& image, int x, int y) {
    const QRgb rgb = image.pixel(x, y);
    return RGBColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// Measures every character and draws every text with plain QFontMetrics and QPainter::drawText
// calls: the pictures QImageCanvas must give.
class DirectCanvas final : public Canvas {
  public:
    // Ends painting so every drawing call is in the image; call it after the last drawing call.
    const QImage& Image() {
        painter_.reset();
        return image_;
    }
    // The old painter ends before its image is replaced, and the new painter takes the current
    // font.
    void SetSize(int width, int height) override {
        painter_.reset();
        image_ = QImage(width, height, QImage::Format_RGB32);
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setFont(font_);
    }
    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    // Only stored: the painter gets the font in SetSize, so the font must be set before sizing,
    // while measuring uses it at once.
    void SetFont(const FontSpec& font) override { font_ = ToQFont(font); }
    // Adds up each character's advance on its own, a surrogate pair as one, so no kerning between
    // characters enters the width.
    int TextWidth(std::u16string_view text) override {
        int width = 0;
        for (std::size_t at = 0; at < text.size(); at += CharUnits(text, at))
            width += Metrics().horizontalAdvance(
                QStringView(text.substr(at, CharUnits(text, at))).toString());
        return width;
    }
    // One line's height, whatever the text.
    int TextHeight(std::u16string_view) override { return Metrics().height(); }
    // Right and bottom are exclusive, while a QRect from two points includes both, hence the - 1.
    // For example (0, 0, 40, 40) covers 0..39.
    void FillRect(int left, int top, int right, int bottom, TColor color) override {
        painter_->fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)),
                           ToQColor(color));
    }
    // The preview draws no lines, so any call fails the test.
    void DrawLine(int, int, int, int, TColor) override { ADD_FAILURE() << "no lines here"; }
    void DrawText(int x, int y, std::u16string_view text, TColor color) override {
        painter_->setPen(ToQColor(color));
        // drawText places the baseline, so the top-left y is moved down by the ascent.
        painter_->drawText(QPoint(x, y + Metrics().ascent()), QStringView(text).toString());
    }

  private:
    // Measured against a 1 × 1 image, so the metrics match drawing into an image rather than onto
    // a screen.
    QFontMetrics Metrics() const { return QFontMetrics(font_, &device_); }

    QImage device_{1, 1, QImage::Format_RGB32};
    QFont font_;
    QImage image_;
    std::unique_ptr<QPainter> painter_;
};

TEST(QImageCanvas, StripAndMarkersLandOnThePixels) {
    // Default settings over 372 × 46.
    QImageCanvas canvas(372, 46);
    GradationSettings settings;
    DrawGradationStrip(settings, ClassicSystemColor, canvas);
    DrawStripMarkers(settings, ClassicSystemColor, canvas);
    const QImage& image = canvas.Image();
    ASSERT_EQ(image.format(), QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(372, 46));

    EXPECT_EQ(PixelAt(image, 0, 0), RGBColor(255, 0, 0));
    EXPECT_EQ(PixelAt(image, 186, 45), RGBColor(0x7F, 0, 0x7F));
    // Columns fit position x × 256 / 372 taken down: 186 gives 128 and 371 gives 255, one step
    // short of full blue.
    EXPECT_EQ(PixelAt(image, 371, 0), RGBColor(0, 0, 0xFE));
    // Start marker in cyan, end marker in yellow, corners included, inside untouched.
    for (auto [x, y] : {std::pair(1, 8), std::pair(31, 8), std::pair(31, 38), std::pair(1, 38),
                        std::pair(16, 8), std::pair(1, 23)}) {
        // The start marker outline runs from (1, 8) to (31, 38), corners and edge middles
        // included.
        EXPECT_EQ(PixelAt(image, x, y), RGBColor(0, 255, 255)) << x << "," << y;
    }
    EXPECT_EQ(PixelAt(image, 370, 38), RGBColor(255, 255, 0));
    EXPECT_EQ(PixelAt(image, 340, 8), RGBColor(255, 255, 0));
    // Inside the marker the strip shows through: x = 16 is position 11, and x = 32, just right of
    // the outline, is position 22.
    EXPECT_EQ(PixelAt(image, 16, 23), BlendColor(11, RGBColor(255, 0, 0), RGBColor(0, 0, 255)));
    EXPECT_EQ(PixelAt(image, 32, 8), BlendColor(22, RGBColor(255, 0, 0), RGBColor(0, 0, 255)));
}

// For a screen of ratio 2 the engine still draws in logical pixels, each now two device pixels
// square: a sharp strip of the same columns and one-pixel marker lines.
TEST(QImageCanvas, HighPixelRatioKeepsLogicalSizesWithMorePixels) {
    // The ratio is set before the size; Width and Height then report logical pixels while the
    // image is twice as large each way.
    QImageCanvas canvas;
    canvas.SetDevicePixelRatio(2);
    canvas.SetSize(372, 46);
    EXPECT_EQ(canvas.Width(), 372);
    EXPECT_EQ(canvas.Height(), 46);
    GradationSettings settings;
    DrawGradationStrip(settings, ClassicSystemColor, canvas);
    DrawStripMarkers(settings, ClassicSystemColor, canvas);
    const QImage& image = canvas.Image();
    ASSERT_EQ(image.size(), QSize(744, 92));
    EXPECT_EQ(image.devicePixelRatio(), 2);
    EXPECT_EQ(PixelAt(image, 1, 1), RGBColor(255, 0, 0));
    EXPECT_EQ(PixelAt(image, 743, 91), RGBColor(0, 0, 0xFE));
    // The start marker's top left corner (1, 8) and the strip just inside it.
    for (auto [x, y] : {std::pair(2, 16), std::pair(3, 17)})
        EXPECT_EQ(PixelAt(image, x, y), RGBColor(0, 255, 255)) << x << "," << y;
    // Device (4, 18) is logical (2, 9), position 2 × 256 / 372 = 1.
    EXPECT_EQ(PixelAt(image, 4, 18), BlendColor(1, RGBColor(255, 0, 0), RGBColor(0, 0, 255)));
}

TEST(QImageCanvas, PreviewTakesTheMeasuredSizeAndTheCharacterColours) {
    GradationSettings settings;
    // Solid glyphs, so the middle of each block is pure character colour.
    settings.Text = u"\u2588\u2588";  // full blocks: solid glyphs
    settings.PrvFont.Face = "DejaVu Sans";
    settings.PrvFont.PointSize = 20;
    settings.BGColor = RGBColor(0, 255, 0);
    QImageCanvas canvas;
    GradationResult result;
    GenerateGradation(settings, ClassicSystemColor, canvas, true, result);
    const QImage& image = canvas.Image();

    const QFontMetrics metrics(ToQFont(settings.PrvFont), &image);
    const int block = metrics.horizontalAdvance(QString(QChar(0x2588)));
    EXPECT_EQ(result.PreviewHeight, metrics.height());
    // Two advances, one gap pixel and the three margin pixels.
    EXPECT_EQ(result.PreviewWidth, 2 * block + 4);
    EXPECT_EQ(image.size(), QSize(result.PreviewWidth, result.PreviewHeight));

    const int middle = result.PreviewHeight / 2;
    EXPECT_EQ(PixelAt(image, 1 + block / 2, middle), RGBColor(255, 0, 0));
    EXPECT_EQ(PixelAt(image, 1 + block + 1 + block / 2, middle), RGBColor(0, 0, 255));
    // The last column is margin, showing the background.
    EXPECT_EQ(PixelAt(image, result.PreviewWidth - 1, middle), RGBColor(0, 255, 0));
}

// Long enough for runs of one colour over several characters, mixed enough for fallback fonts,
// surrogate pairs, right-to-left letters, a lone combining mark and overlapping italics.
TEST(QImageCanvas, PreviewMatchesPlainPainterTextCharacterForCharacter) {
    std::u16string text;
    // Sixteen repeats of a line mixing scripts, astral characters and a combining mark, drawn in
    // each of five fonts, one with an empty face.
    for (int i = 0; i < 16; ++i)
        text += u"Gradation グラデーション 漢字\U00020B9F\U0001F600 שלום e\u0301 fi AV. ";
    const FontSpec fonts[] = {
        {"DejaVu Sans", 20, 1, false, false, false, false},
        {"DejaVu Serif", 30, 1, true, true, false, false},
        {"Noto Sans CJK JP", 14, 1, false, false, false, false},
        {"DejaVu Sans", 16, 1, false, true, true, true},
        {"", 12, 1, false, false, false, false},
    };
    for (const FontSpec& font : fonts) {
        GradationSettings settings;
        settings.Text = text;
        settings.GradationMode = ColorCount::Three;
        settings.PrvFont = font;
        settings.BGColor = RGBColor(240, 250, 200);
        QImageCanvas canvas;
        DirectCanvas direct;
        GradationResult cached, plain;
        GenerateGradation(settings, ClassicSystemColor, canvas, true, cached);
        GenerateGradation(settings, ClassicSystemColor, direct, true, plain);

        // Sizes must match before the pixels are compared one by one.
        EXPECT_EQ(cached.PreviewWidth, plain.PreviewWidth) << font.Face;
        EXPECT_EQ(cached.PreviewHeight, plain.PreviewHeight) << font.Face;
        const QImage& image = canvas.Image();
        const QImage& expected = direct.Image();
        ASSERT_EQ(image.size(), expected.size()) << font.Face;
        int differing = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                differing += image.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(differing, 0) << font.Face << " " << font.PointSize;
    }
}

// Long runs of wide, narrow and kerned letters: the picture holds the last one whole, and ends a
// few pixels after it.
TEST(QImageCanvas, PreviewWidthHoldsEveryCharacter) {
    struct Case {
        std::u16string text;
        int pointSize;
    };
    const Case cases[] = {
        {std::u16string(60, u'm'), 12},
        {[] {
             std::u16string pairs;
             for (int i = 0; i < 18; ++i) pairs += u"AV";
             return pairs;
         }(),
         40},
        {std::u16string(200, u'i'), 12},
    };
    for (const Case& c : cases) {
        // Labels failures with the first two characters.
        SCOPED_TRACE(QStringView(c.text).left(2).toString().toStdString());
        GradationSettings settings;
        settings.Text = c.text;
        settings.PrvFont = {"DejaVu Sans", c.pointSize, 1, false, false, false, false};
        settings.BGColor = RGBColor(255, 255, 255);
        QImageCanvas canvas;
        GradationResult result;
        GenerateGradation(settings, ClassicSystemColor, canvas, true, result);
        const QImage& image = canvas.Image();
        ASSERT_EQ(image.width(), result.PreviewWidth);
        // Columns are scanned left to right, so the last assignment is the rightmost inked column.
        int inkEnd = -1;  // the rightmost column that is not background
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) inkEnd = x;
        // The last character, blue at the end of the run, is inked whole and the margin after
        // it is the pixel between characters plus the two the picture adds.
        EXPECT_LE(inkEnd, image.width() - 2);
        // The last glyph ends at most six pixels from the edge: the gap pixel, the two added ones
        // and the glyph's own side bearing.
        EXPECT_GE(inkEnd, image.width() - 6);
    }
}

TEST(QImageCanvas, TextKeepsItsPlaceAmongOtherDrawing) {
    // Green fill, red block, then a blue band over the top. The band must cover the block and the
    // block must stay below it, so drawing keeps call order.
    QImageCanvas canvas(40, 40);
    FontSpec font{"DejaVu Sans", 20, 1, false, false, false, false};
    canvas.SetFont(font);
    canvas.FillRect(0, 0, 40, 40, RGBColor(0, 255, 0));
    canvas.DrawText(2, 2, u"\u2588", RGBColor(255, 0, 0));
    canvas.FillRect(0, 0, 40, 10, RGBColor(0, 0, 255));
    const int middle = 2 + canvas.TextWidth(u"\u2588") / 2;
    EXPECT_EQ(PixelAt(canvas.Image(), middle, 5), RGBColor(0, 0, 255));
    EXPECT_EQ(PixelAt(canvas.Image(), middle, 20), RGBColor(255, 0, 0));
    // Drawing again over the block replaces its colour.
    canvas.DrawText(2, 2, u"\u2588", RGBColor(255, 255, 0));
    EXPECT_EQ(PixelAt(canvas.Image(), middle, 20), RGBColor(255, 255, 0));
}

TEST(QImageCanvas, EmptyOrImpossibleSizesGiveANullImageAndDrawNothing) {
    // A zero width gives a null image, and drawing calls on it do nothing.
    QImageCanvas canvas(0, 10);
    canvas.FillRect(0, 0, 5, 5, 0);
    canvas.DrawText(0, 0, u"a", 0);
    EXPECT_TRUE(canvas.Image().isNull());
    EXPECT_EQ(canvas.Width(), 0);
    // A size too large to allocate also leaves a null image, reporting 0 by 0.
    canvas.SetSize(1 << 30, 1 << 30);
    EXPECT_TRUE(canvas.Image().isNull());
    EXPECT_EQ(canvas.Height(), 0);
}

TEST(FontConversion, RoundTripsEveryProperty) {
    // Both all-set and all-clear flags must survive ToQFont and FromQFont unchanged.
    FontSpec spec{"DejaVu Serif", 15, 1, true, true, true, true};
    EXPECT_EQ(FromQFont(ToQFont(spec)), spec);
    spec = FontSpec{"DejaVu Sans", 9, 1, false, false, false, false};
    EXPECT_EQ(FromQFont(ToQFont(spec)), spec);
}

TEST(FontConversion, EmptyFaceMeansTheDefaultFamily) {
    // A default FontSpec maps to Qt's default family at 12 points.
    EXPECT_EQ(ToQFont(FontSpec{}).family(), QFont().family());
    EXPECT_EQ(ToQFont(FontSpec{}).pointSize(), 12);
}

}  // namespace
}  // namespace tintwave
