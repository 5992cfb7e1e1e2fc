#pragma once
// Colour values to and from Qt's colours.

#include <QColor>

#include "engine/Color.h"

namespace tintwave {

// The colour as Qt paints it; a system colour as the application's palette shows it now.
QColor ToQColor(TColor color);

// The plain colour of a Qt colour's red, green and blue.
TColor ToTColor(const QColor& color);

}  // namespace tintwave
