#pragma once

#include <QColor>

#include "engine/Color.h"

namespace tintwave {

// The colour as Qt paints it; a system colour is resolved first.
QColor ToQColor(TColor color);

}  // namespace tintwave
