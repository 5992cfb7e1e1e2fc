#pragma once
// System colours as the application's palette shows them now.

#include "engine/Color.h"

namespace tintwave {

// The palette colour that plays the part of the system colour with the index in the low byte;
// an index with no such colour reads as black. Needs the GUI application.
TColor PaletteSystemColor(TColor systemColor);

}  // namespace tintwave
