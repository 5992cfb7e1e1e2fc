/*
 * Paints a gradation strip column by column and outlines its colour-stop markers. System colours
 * are resolved before painting; the strip is one blend from start to end, or two meeting at the
 * middle column in three-colour mode. Each marker outline takes the inverse of its stop's resolved
 * colour.
 */
#include "engine/Strip.h"

#include <optional>

#include "engine/ExtendedPrecision.h"

namespace tintwave {
namespace {

// Paints columns first..last (last may lie just outside the canvas) from `from` at t = 0 to
// `to` at t = 256, t rounded half up in between.
void PaintSegment(Canvas& canvas, int first, int last, TColor from, TColor to) {
    const int height = canvas.Height();
    std::optional<PositionScale> scale;
    // Only made for a segment of more than one column; when last equals first, the lone column
    // takes t = 0 and never reads the scale.
    if (last > first) scale.emplace(last - first);
    for (int x = first; x <= last; ++x) {
        const int t = x == first ? 0 : x == last ? 256 : scale->RoundedAt(x - first);
        canvas.DrawLine(x, 0, x, height, BlendColor(t, from, to));
    }
}

// A square outline from its top left corner round to itself, as four lines.
void DrawSquare(Canvas& canvas, const MarkerSquare& s, TColor color) {
    canvas.DrawLine(s.left, s.top, s.right, s.top, color);
    canvas.DrawLine(s.right, s.top, s.right, s.bottom, color);
    canvas.DrawLine(s.right, s.bottom, s.left, s.bottom, color);
    canvas.DrawLine(s.left, s.bottom, s.left, s.top, color);
}

TColor Inverse(TColor color, SystemColorLookup systemColors) {
    // Each channel becomes 255 minus itself after resolving, e.g. 0x204060 gives 0xDFBF9F.
    return 0xFFFFFF - ColorToRGB(color, systemColors);
}

}  // namespace

void DrawGradationStrip(const GradationSettings& settings, SystemColorLookup systemColors,
                        Canvas& bitmap) {
    const TColor start = ColorToRGB(settings.StartColor, systemColors);
    const TColor end = ColorToRGB(settings.EndColor, systemColors);
    const int width = bitmap.Width();
    if (settings.GradationMode != ColorCount::Three) {
        // The last column is width, one past the canvas, so the column at t = 256 is never
        // visible.
        PaintSegment(bitmap, 0, width, start, end);
        return;
    }
    const TColor middle = ColorToRGB(settings.MiddleColor, systemColors);
    // E.g. width 101 gives n = 51: columns 0..51 blend start to middle, then 51..101 middle to
    // end, repainting column 51 with the middle colour.
    const int n = (width + 1) / 2;  // width / 2 rounded half up
    PaintSegment(bitmap, 0, n, start, middle);
    PaintSegment(bitmap, n, width, middle, end);
}

MarkerSquare MarkerRect(ColorStop stop, int width, int height) {
    const int h = height / 2;
    const int m = MarkerSize / 2;
    switch (stop) {
        case ColorStop::Start:
            // With MarkerSize 30 and height 40, h = 20 and m = 15, giving {1, 5, 31, 35}.
            return {1, h - m, MarkerSize + 1, h + m};
        case ColorStop::End:
            // Mirrors the start square two pixels in from the right: width 200 gives left 168 and
            // right 198.
            return {width - MarkerSize - 2, h - m, width - 2, h + m};
        case ColorStop::Middle:
            break;
    }
    const int w = width / 2;
    return {w - m, h - m, w + m, h + m};
}

TColor ColorAtStop(ColorStop stop, const GradationSettings& settings) {
    switch (stop) {
        case ColorStop::Start:
            return settings.StartColor;
        case ColorStop::End:
            return settings.EndColor;
        case ColorStop::Middle:
            break;
    }
    return settings.MiddleColor;
}

bool HasMarker(ColorStop stop, const GradationSettings& settings) {
    return stop != ColorStop::Middle || settings.GradationMode == ColorCount::Three;
}

void DrawStripMarkers(const GradationSettings& settings, SystemColorLookup systemColors,
                      Canvas& bitmap) {
    for (ColorStop stop : {ColorStop::Start, ColorStop::End, ColorStop::Middle}) {
        if (!HasMarker(stop, settings)) continue;
        DrawSquare(bitmap, MarkerRect(stop, bitmap.Width(), bitmap.Height()),
                   Inverse(ColorAtStop(stop, settings), systemColors));
    }
}

}  // namespace tintwave
