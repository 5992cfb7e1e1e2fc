#pragma once
// The gradation strip and its colour-stop markers.

#include "engine/Canvas.h"
#include "engine/GradationSettings.h"

namespace tintwave {

// Side of a marker square, and the size of the mouse zones around the stops.
inline constexpr int MarkerSize = 30;

enum class ColorStop { Start, End, Middle };

// A marker square by its corners, which the outline passes through.
struct MarkerSquare {
    int left, top, right, bottom;

    // Strictly inside the outline: the stop's mouse zone.
    bool Encloses(int x, int y) const { return left < x && x < right && top < y && y < bottom; }
    bool operator==(const MarkerSquare&) const = default;
};

// The marker square of a stop on a strip `width` wide and `height` high.
MarkerSquare MarkerRect(ColorStop stop, int width, int height);

// The settings' colour at the stop, as stored (a system colour is not resolved).
TColor ColorAtStop(ColorStop stop, const GradationSettings& settings);

// Whether the strip shows the stop's marker: the middle one only in three-colour mode.
bool HasMarker(ColorStop stop, const GradationSettings& settings);

// Paints every column of the canvas with the gradation of the settings' colours.
void DrawGradationStrip(const GradationSettings& settings, SystemColorLookup systemColors,
                        Canvas& bitmap);

// Outlines the start and end stops, and the middle stop in three-colour mode, each in the
// inverse of its colour.
void DrawStripMarkers(const GradationSettings& settings, SystemColorLookup systemColors,
                      Canvas& bitmap);

}  // namespace tintwave
