/*
 * Checks the preview that GenerateGradation draws on a recording canvas when asked to. Characters
 * are laid left to right from x = 1 with one pixel between them, each in its gradient colour. The
 * size is the measured widths plus gaps and margins, and the background fill uses the resolved
 * colour. Markup options leave the picture alone, and with preview off the canvas gets no calls.
 */
#include <gtest/gtest.h>

#include "engine/Markup.h"
#include "tests/engine/RecordingCanvas.h"

namespace tintwave {
namespace {

using test::Glyph;
using test::Line;
using test::RecordingCanvas;

struct Drawn {
    RecordingCanvas canvas;
    GradationResult result;
};

// Preview is on, so the canvas gets the drawing and the result gets the sizes.
Drawn Draw(const GradationSettings& settings) {
    Drawn drawn;
    GenerateGradation(settings, ClassicSystemColor, drawn.canvas, true, drawn.result);
    return drawn;
}

// A known face and background, so the canvas font and fill can be checked.
GradationSettings WithText(std::u16string text) {
    GradationSettings settings;
    settings.Text = std::move(text);
    settings.PrvFont.Face = "Preview Face";
    settings.BGColor = RGBColor(0x10, 0x20, 0x30);
    return settings;
}

TEST(TextPreview, LaysCharactersOutOnePixelApartFromX1) {
    const Drawn drawn = Draw(WithText(u"ab\u3042"));  // widths 7, 7, 12
    EXPECT_EQ(drawn.canvas.font.Face, "Preview Face");
    EXPECT_EQ(drawn.result.PreviewHeight, 16);
    // Width is the sum of widths plus one per gap plus 3: x starts at 1 and two pixels follow the
    // last character, as 17 + 12 + 2 = 31 shows.
    EXPECT_EQ(drawn.result.PreviewWidth, 26 + 3 + 2);
    EXPECT_EQ(drawn.canvas.Width(), 31);
    EXPECT_EQ(drawn.canvas.Height(), 16);
    // A single background fill, in the settings' colour, starting at the origin.
    EXPECT_EQ(drawn.canvas.fills, std::vector<Line>({{0, 0, 36, 16, RGBColor(0x10, 0x20, 0x30)}}));
    EXPECT_EQ(drawn.canvas.glyphs, std::vector<Glyph>({{1, 0, u"a", RGBColor(0xFF, 0, 0)},
                                                       {9, 0, u"b", RGBColor(0x7F, 0, 0x7F)},
                                                       {17, 0, u"\u3042", RGBColor(0, 0, 0xFF)}}));
}

TEST(TextPreview, OneCharacterIsItsWidthPlusThree) {
    const Drawn drawn = Draw(WithText(u"\u3042"));
    EXPECT_EQ(drawn.result.PreviewWidth, 12 + 3);
}

TEST(TextPreview, SurrogatePairIsDrawnOnceAsOneCharacter) {
    // The pair is measured and drawn once, 12 wide, so b starts at 1 + 12 + 1 = 14. With two
    // characters, b is the end colour.
    const Drawn drawn = Draw(WithText(u"\U0001F600b"));
    EXPECT_EQ(drawn.result.PreviewWidth, 12 + 7 + 2 + 2);
    EXPECT_EQ(drawn.canvas.glyphs, std::vector<Glyph>({{1, 0, u"\U0001F600", RGBColor(0xFF, 0, 0)},
                                                       {14, 0, u"b", RGBColor(0, 0, 0xFF)}}));
}

// Bold, italic, face, size and the CSS form change only the markup; glyphs, fills and the canvas
// font stay identical.
TEST(TextPreview, MarkupOptionsDoNotChangeThePicture) {
    GradationSettings plain = WithText(u"abc");
    GradationSettings styled = plain;
    styled.Bold = styled.Italic = styled.UseFont = styled.UseFontSize = true;
    styled.CreateStyle = MarkupForm::Css;
    const Drawn a = Draw(plain), b = Draw(styled);
    EXPECT_NE(a.result.Markup, b.result.Markup);
    EXPECT_EQ(a.canvas.glyphs, b.canvas.glyphs);
    EXPECT_EQ(a.canvas.fills, b.canvas.fills);
    EXPECT_EQ(a.canvas.font, b.canvas.font);
}

// Preview is off, so the pre-filled sizes survive and the canvas sees no call.
TEST(TextPreview, NotAskedForLeavesCanvasAndSizesAlone) {
    RecordingCanvas canvas;
    GradationResult result{"", 3, 4};
    GenerateGradation(WithText(u"abc"), ClassicSystemColor, canvas, false, result);
    EXPECT_EQ(canvas.calls, 0);
    EXPECT_EQ(result.PreviewHeight, 3);
    EXPECT_EQ(result.PreviewWidth, 4);
}

TEST(TextPreview, SystemBackgroundIsResolved) {
    GradationSettings settings = WithText(u"a");
    // A system value must be resolved before it fills the background.
    settings.BGColor = 0x8000000F;
    EXPECT_EQ(Draw(settings).canvas.fills.at(0).color, RGBColor(192, 192, 192));
}

}  // namespace
}  // namespace tintwave
