#include "Strip.h"

#include <optional>

#include "ExtendedPrecision.h"

namespace tintwave {
namespace {

// Paints columns first..last (last may lie just outside the canvas) from `from` at t = 0 to
// `to` at t = 256, t rounded half up in between.
void PaintSegment(Canvas& canvas, int first, int last, TColor from, TColor to) {
    const int height = canvas.Height();
    std::optional<PositionScale> scale;
    if (last > first) scale.emplace(last - first);
    for (int x = first; x <= last; ++x) {
        const int t = x == first ? 0 : x == last ? 256 : scale->RoundedAt(x - first);
        canvas.DrawLine(x, 0, x, height, BlendColor(t, from, to));
    }
}

// A square outline from its top left corner round to itself, as four lines.
void DrawSquare(Canvas& canvas, int left, int top, int right, int bottom, TColor color) {
    canvas.DrawLine(left, top, right, top, color);
    canvas.DrawLine(right, top, right, bottom, color);
    canvas.DrawLine(right, bottom, left, bottom, color);
    canvas.DrawLine(left, bottom, left, top, color);
}

TColor Inverse(TColor color) { return 0xFFFFFF - ColorToRGB(color); }

}  // namespace

void DrawGradationStrip(const GradationSettings& settings, Canvas& bitmap) {
    const TColor start = ColorToRGB(settings.StartColor);
    const TColor end = ColorToRGB(settings.EndColor);
    const int width = bitmap.Width();
    if (settings.GradationMode != 1) {
        PaintSegment(bitmap, 0, width, start, end);
        return;
    }
    const TColor middle = ColorToRGB(settings.MiddleColor);
    const int n = (width + 1) / 2;  // width / 2 rounded half up
    PaintSegment(bitmap, 0, n, start, middle);
    PaintSegment(bitmap, n, width, middle, end);
}

void DrawStripMarkers(const GradationSettings& settings, Canvas& bitmap) {
    const int width = bitmap.Width();
    const int h = bitmap.Height() / 2;
    const int m = MarkerSize / 2;
    const int w = width / 2;
    DrawSquare(bitmap, 1, h - m, MarkerSize + 1, h + m, Inverse(settings.StartColor));
    DrawSquare(bitmap, width - MarkerSize - 2, h - m, width - 2, h + m, Inverse(settings.EndColor));
    if (settings.GradationMode == 1) {
        DrawSquare(bitmap, w - m, h - m, w + m, h + m, Inverse(settings.MiddleColor));
    }
}

}  // namespace tintwave
