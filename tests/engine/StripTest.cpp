/*
 * Checks the gradation strip and its stop markers on a RecordingCanvas, asserting both the
 * recorded line calls and the pixels they leave. Strip draws a whole strip at a given size with
 * ClassicSystemColor and returns the canvas, and Mode gives default settings except for the
 * gradation mode. As the expectations show, a strip is one vertical line per column from 0 to the
 * width inclusive. In three-colour mode it splits into two passes that meet at a middle column,
 * and markers are 30-pixel square outlines in each stop's inverted colour.
 */
#include <gtest/gtest.h>

#include "engine/Strip.h"
#include "tests/engine/RecordingCanvas.h"

namespace tintwave {
namespace {

using test::Line;
using test::RecordingCanvas;

// The default start, middle and end colours, as the pixels of a default strip show.
constexpr TColor kRed = RGBColor(0xFF, 0, 0);
constexpr TColor kYellow = RGBColor(0xFF, 0xFF, 0);
constexpr TColor kBlue = RGBColor(0, 0, 0xFF);

GradationSettings Mode(int gradationMode) {
    GradationSettings settings;
    settings.GradationMode = static_cast<ColorCount>(gradationMode);
    return settings;
}

RecordingCanvas Strip(const GradationSettings& settings, int width, int height = 46) {
    RecordingCanvas canvas(width, height);
    DrawGradationStrip(settings, ClassicSystemColor, canvas);
    return canvas;
}

TEST(DrawGradationStrip, TwoColoursOneLinePerColumn) {
    const RecordingCanvas canvas = Strip(Mode(0), 372);
    // 372 columns give 373 lines, x 0 to 372, and each runs to y 46, one past the last row, since
    // a line's end pixel stays unpainted.
    ASSERT_EQ(canvas.lines.size(), 373u);
    for (int x = 0; x <= 372; ++x) {
        const Line& line = canvas.lines[static_cast<std::size_t>(x)];
        EXPECT_EQ(line.x0, x);
        EXPECT_EQ(line.x1, x);
        EXPECT_EQ(line.y0, 0);
        EXPECT_EQ(line.y1, 46);
    }
    EXPECT_EQ(canvas.lines[372].color, kBlue);  // just outside the canvas
    struct Column {
        int x;
        TColor color;
    };
    // Levels fit 256 / 372 * x + 0.5 truncated: x 1 gives 1.19, so 1, and x 371 gives 255.8, so
    // 255.
    for (const Column& c :
         {Column{0, kRed}, Column{1, BlendColor(1, kRed, kBlue)},
          Column{186, RGBColor(0x7F, 0, 0x7F)}, Column{371, BlendColor(255, kRed, kBlue)}}) {
        EXPECT_EQ(canvas.Pixel(c.x, 0), c.color) << c.x;
        EXPECT_EQ(canvas.Pixel(c.x, 45), c.color) << c.x;
    }
}

TEST(DrawGradationStrip, AnyModeButThreeColoursIsTwoColours) {
    const RecordingCanvas two = Strip(Mode(0), 372), other = Strip(Mode(2), 372);
    EXPECT_EQ(other.lines, two.lines);
    RecordingCanvas markers(372, 46);
    DrawStripMarkers(Mode(2), ClassicSystemColor, markers);
    EXPECT_EQ(markers.lines.size(), 8u);  // start and end only
}

TEST(DrawGradationStrip, ThreeColoursMeetAtTheMiddleColumn) {
    const RecordingCanvas canvas = Strip(Mode(1), 372);
    // Two passes of 187 lines each, x 0 to 186 and then 186 to 372.
    ASSERT_EQ(canvas.lines.size(), 374u);
    EXPECT_EQ(canvas.lines[186].x0, 186);
    EXPECT_EQ(canvas.lines[187].x0, 186);  // painted by both passes, the middle colour last
    EXPECT_EQ(canvas.Pixel(0, 0), kRed);
    // 93 columns into a 186-column half: 256 / 186 * 93 + 0.5 = 128.5, so 128.
    EXPECT_EQ(canvas.Pixel(93, 0), BlendColor(128, kRed, kYellow));
    EXPECT_EQ(canvas.Pixel(186, 10), kYellow);
    EXPECT_EQ(canvas.Pixel(371, 10), BlendColor(255, kYellow, kBlue));
}

TEST(DrawGradationStrip, OddWidthPutsTheMiddleOneColumnRight) {
    const RecordingCanvas canvas = Strip(Mode(1), 2 * 50 + 1, 4);
    // Width 101 puts the middle on column 51, leaving 50 columns after it.
    EXPECT_EQ(canvas.Pixel(51, 0), kYellow);
    EXPECT_NE(canvas.Pixel(50, 0), kYellow);
    EXPECT_EQ(canvas.Pixel(100, 0), BlendColor(251, kYellow, kBlue));  // 256 / 50 * 49 + 0.5
}

TEST(DrawGradationStrip, TinyWidthsPaintWithoutDividingByZero) {
    for (int width : {0, 1, 2}) {
        for (int mode : {0, 1}) {
            const RecordingCanvas canvas = Strip(Mode(mode), width, 2);
            // Each pass records one line even at width 0, so the count is width + 1, plus one for
            // the second pass.
            EXPECT_EQ(canvas.lines.size(), static_cast<std::size_t>(width + 1 + mode)) << width;
            if (width > 0) {
                EXPECT_EQ(canvas.Pixel(0, 0), kRed);
            }
        }
    }
}

std::vector<Line> Square(int left, int top, int right, int bottom, TColor color) {
    // Each line starts where the previous one ended, so the corner a line leaves unpainted is
    // painted by the next.
    return {{left, top, right, top, color},
            {right, top, right, bottom, color},
            {right, bottom, left, bottom, color},
            {left, bottom, left, top, color}};
}

TEST(DrawStripMarkers, SquaresAtTheStopsInInverseColours) {
    GradationSettings settings = Mode(1);
    settings.StartColor = RGBColor(255, 255, 255);
    settings.EndColor = 0;
    settings.MiddleColor = kRed;
    struct Case {
        int width;
        int endLeft, middleLeft;  // each square is 30 wide, y 8 to 38
    };
    // End squares sit 32 from the right edge (372 − 32 = 340). The middle one starts at width / 2
    // − 15, which is 171 for both widths.
    for (const Case& c : {Case{372, 340, 171}, Case{373, 341, 171}}) {
        SCOPED_TRACE(c.width);
        RecordingCanvas canvas(c.width, 46);
        DrawStripMarkers(settings, ClassicSystemColor, canvas);

        // Start, end and middle come in that order: the white start inverts to 0, the black end to
        // white and the red middle to cyan.
        std::vector<Line> expected = Square(1, 8, 31, 38, 0);
        for (const auto& part :
             {Square(c.endLeft, 8, c.endLeft + 30, 38, RGBColor(255, 255, 255)),
              Square(c.middleLeft, 8, c.middleLeft + 30, 38, RGBColor(0, 255, 255))}) {
            expected.insert(expected.end(), part.begin(), part.end());
        }
        EXPECT_EQ(canvas.lines, expected);
        EXPECT_EQ(MarkerRect(ColorStop::End, c.width, 46),
                  (MarkerSquare{c.endLeft, 8, c.endLeft + 30, 38}));
        EXPECT_EQ(MarkerRect(ColorStop::Middle, c.width, 46),
                  (MarkerSquare{c.middleLeft, 8, c.middleLeft + 30, 38}));
        // Closed outlines: every corner is painted although each line leaves out its end.
        for (auto [x, y] :
             {std::pair(1, 8), std::pair(31, 8), std::pair(31, 38), std::pair(1, 38)}) {
            EXPECT_EQ(canvas.Pixel(x, y), 0u) << x << "," << y;
        }
    }
}

TEST(MarkerRect, TheZoneIsStrictlyInsideTheOutline) {
    const MarkerSquare start = MarkerRect(ColorStop::Start, 372, 46);
    EXPECT_EQ(start, (MarkerSquare{1, 8, 31, 38}));
    struct Point {
        int x, y;
        bool inside;
    };
    // Points on the outline itself, such as x 1 or y 38, count as outside.
    for (const Point& p : {Point{2, 9, true}, Point{30, 37, true}, Point{1, 23, false},
                           Point{31, 23, false}, Point{16, 8, false}, Point{16, 38, false}}) {
        EXPECT_EQ(start.Encloses(p.x, p.y), p.inside) << p.x << "," << p.y;
    }
}

TEST(DrawStripMarkers, NoMiddleMarkerInTwoColourMode) {
    RecordingCanvas canvas(372, 46);
    DrawStripMarkers(Mode(0), ClassicSystemColor, canvas);
    EXPECT_EQ(canvas.lines.size(), 8u);
    EXPECT_EQ(canvas.lines[0].color, RGBColor(0, 255, 255));  // inverse of red
    EXPECT_EQ(canvas.lines[4].color, RGBColor(255, 255, 0));  // inverse of blue
}

TEST(DrawStripMarkers, SystemColourStopIsInvertedThroughItsRGB) {
    GradationSettings settings = Mode(0);
    settings.StartColor = 0x8000000F;  // button face, 192 grey
    RecordingCanvas canvas(372, 46);
    DrawStripMarkers(settings, ClassicSystemColor, canvas);
    // Inverted channel by channel: 255 − 192 = 63.
    EXPECT_EQ(canvas.lines[0].color, RGBColor(63, 63, 63));
}

}  // namespace
}  // namespace tintwave
