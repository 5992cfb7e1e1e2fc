#pragma once
// The keyboard focus drawn as a dotted frame that inverts what lies under it, so that it shows on
// a colour bar, a swatch or a picture of any colour.

#include <QRect>

class QPainter;

// The frame's lines run along the inside edge of rect.
void DrawFocusRect(QPainter& painter, const QRect& rect);
