/*
 * Converts engine colours to QColor, resolving system colours through the application palette, and
 * back from a QColor's channels.
 */
#include "engine/qt/ColorConversion.h"

#include "engine/qt/SystemColors.h"

namespace tintwave {

QColor ToQColor(TColor color) {
    const TColor rgb = ColorToRGB(color, PaletteSystemColor);
    return QColor(RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
}

TColor ToTColor(const QColor& color) { return RGBColor(color.red(), color.green(), color.blue()); }

}  // namespace tintwave
