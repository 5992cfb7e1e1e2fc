#pragma once
// The gradation strip and its colour-stop markers.

#include "Canvas.h"
#include "GradationSettings.h"

namespace tintwave {

// Side of a marker square, and the size of the mouse zones around the stops.
inline constexpr int MarkerSize = 30;

// Paints every column of the canvas with the gradation of the settings' colours.
void DrawGradationStrip(const GradationSettings& settings, Canvas& bitmap);

// Outlines the start and end stops, and the middle stop in three-colour mode, each in the
// inverse of its colour.
void DrawStripMarkers(const GradationSettings& settings, Canvas& bitmap);

}  // namespace tintwave
