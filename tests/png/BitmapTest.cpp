// The codec's bitmap (pixel formats, size changes, palette look-ups) and the graphic's own
// bookkeeping around it.

#include <gtest/gtest.h>

#include "png/GLDPNG.h"

using namespace tintwave::png;

namespace {

// Pixels written as 24-bit colours survive conversion to 16-bit and 15-bit formats apart from the
// low bits each channel loses, and the 1-bit conversion sends each one to the closer of black and
// white.
TEST(Bitmap, ConvertsPixelFormatsThroughColours) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetSize(3, 1);
    bitmap.SetPixel(0, 0, RGBToColor(255, 0, 0));
    bitmap.SetPixel(1, 0, RGBToColor(10, 10, 10));
    bitmap.SetPixel(2, 0, RGBToColor(250, 250, 250));

    TBitmap high = bitmap;
    high.SetPixelFormat(TPixelFormat::pf16bit);
    EXPECT_EQ(high.Pixel(0, 0), RGBToColor(255, 0, 0));
    EXPECT_EQ(high.Pixel(1, 0), RGBToColor(8, 8, 8));  // 5-6-5 keeps the top bits
    high.SetPixelFormat(TPixelFormat::pf15bit);
    // 5-5-5 also drops the low three bits of 10, giving 8 again.
    EXPECT_EQ(high.Pixel(1, 0), RGBToColor(8, 8, 8));

    bitmap.SetPixelFormat(TPixelFormat::pf1bit);  // black and white by default
    EXPECT_EQ(bitmap.Palette().size(), 2u);
    // Grey 10 lands on index 0 and grey 250 on index 1.
    EXPECT_EQ(bitmap.PixelIndex(1, 0), 0);
    EXPECT_EQ(bitmap.PixelIndex(2, 0), 1);
}

TEST(Bitmap, ResizingKeepsTheOverlapAndAnnouncesTheChange) {
    TBitmap bitmap;
    int changes = 0;
    bitmap.OnChange = [&](TBitmap&) { ++changes; };
    bitmap.SetPixelFormat(TPixelFormat::pf8bit);
    bitmap.SetSize(4, 4);
    bitmap.ScanLine(1)[2] = 9;
    bitmap.SetSize(3, 2);
    // Shrinking to 3 by 2 still covers row 1, column 2, so the 9 survives.
    EXPECT_EQ(bitmap.ScanLine(1)[2], 9);
    bitmap.SetSize(5, 5);
    EXPECT_EQ(bitmap.ScanLine(4)[4], 0);
    // Five one-byte pixels are padded to 8 bytes per row, and the grown area reads 0.
    EXPECT_EQ(bitmap.RowBytes(), 8);
    EXPECT_EQ(changes, 4);
}

TEST(Bitmap, FindsTheNearestPaletteEntry) {
    TBitmap bitmap;
    bitmap.SetPalette({{0, 0, 0, 0}, {0, 0, 200, 0}, {0, 0, 200, 0}, {255, 255, 255, 0}});
    EXPECT_EQ(bitmap.NearestPaletteIndex(RGBToColor(190, 5, 5)), 1);  // the first of equals
    EXPECT_EQ(bitmap.NearestPaletteIndex(RGBToColor(250, 240, 250)), 3);
    // A palette-index colour selects its entry directly. Matching by colour would give 1, the
    // first of the two equal entries.
    EXPECT_EQ(bitmap.NearestPaletteIndex(PaletteIndexFlag + 2), 2);
}

TEST(Graphic, FollowsTheTransparencyOfWhatItIsGiven) {
    TBitmap source;
    source.SetPixelFormat(TPixelFormat::pf24bit);
    source.SetSize(2, 2);
    source.SetTransparent(true);
    source.SetTransparentColor(RGBToColor(1, 2, 3));
    TGLDPNG graphic;
    int changes = 0;
    graphic.OnChange = [&](TGLDPNG&) { ++changes; };
    // Assign takes size and transparency from the source, marks the palette modified and announces
    // exactly one change.
    graphic.Assign(source);
    EXPECT_TRUE(graphic.Transparent());
    EXPECT_TRUE(graphic.PaletteModified);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(graphic.Width(), 2);

    graphic.SetTransparent(false);
    // Switching transparency off reaches the picture and is announced.
    EXPECT_FALSE(graphic.Picture().Transparent());
    EXPECT_EQ(changes, 2);
    graphic.Assign(source);  // back to transparent: announced once more
    EXPECT_EQ(changes, 3);

    TBitmap copy;
    // AssignTo hands back the transparent colour and pixel format assigned earlier.
    graphic.AssignTo(copy);
    EXPECT_EQ(copy.TransparentColor(), RGBToColor(1, 2, 3));
    EXPECT_EQ(copy.PixelFormat(), TPixelFormat::pf24bit);
}

TEST(Bitmap, MovingTakesThePictureAndLeavesTheEventsWhereTheyWere) {
    TBitmap source;
    source.SetPixelFormat(TPixelFormat::pf8bit);
    source.SetPalette(MakeGreyPalette(8));
    source.SetSize(3, 2);
    source.ScanLine(1)[2] = 200;
    int changes = 0;
    source.OnChange = [&](TBitmap&) { ++changes; };
    TBitmap moved(std::move(source));
    EXPECT_EQ(moved.Pixel(2, 1), RGBToColor(200, 200, 200));
    // The handler stays with the moved-from bitmap instead of travelling with the pixels.
    EXPECT_FALSE(moved.OnChange);
    EXPECT_TRUE(source.Empty());  // NOLINT(bugprone-use-after-move): moved-from is empty

    source = std::move(moved);
    EXPECT_EQ(source.Width(), 3);
    // The one change counted is the move assignment, announced through the handler that source
    // kept.
    EXPECT_EQ(changes, 1);
}

// A copy owns its picture: changing the outside bitmap the original draws from leaves it be.
TEST(Graphic, ACopyDoesNotShareTheTargetBitmap) {
    TBitmap target;
    target.SetPixelFormat(TPixelFormat::pf24bit);
    target.SetSize(2, 1);
    target.SetPixel(0, 0, RGBToColor(9, 8, 7));
    TGLDPNG graphic;
    graphic.TargetBitmap = &target;
    graphic.Comment = "c";
    const TGLDPNG copy(graphic);
    target.SetPixel(0, 0, RGBToColor(1, 1, 1));
    // The copy carries no TargetBitmap pointer, but it does carry the Comment and the pixels as
    // they stood when it was made.
    EXPECT_EQ(copy.TargetBitmap, nullptr);
    EXPECT_EQ(copy.Picture().Pixel(0, 0), RGBToColor(9, 8, 7));
    EXPECT_EQ(copy.Comment, "c");
}

}  // namespace
