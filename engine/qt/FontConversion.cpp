/*
 * Maps the engine's font description to QFont and back, copying face, size and the four style
 * flags.
 */
#include "engine/qt/FontConversion.h"

#include <cmath>

namespace tintwave {

QFont ToQFont(const FontSpec& spec) {
    QFont font;
    if (!spec.Face.empty()) font.setFamily(QString::fromStdString(spec.Face));
    // A size of zero or less keeps QFont's default point size.
    if (spec.PointSize > 0) font.setPointSize(spec.PointSize);
    font.setBold(spec.Bold);
    font.setItalic(spec.Italic);
    font.setUnderline(spec.Underline);
    font.setStrikeOut(spec.StrikeOut);
    return font;
}

FontSpec FromQFont(const QFont& font) {
    FontSpec spec;
    spec.Face = font.family().toStdString();
    if (font.pointSize() > 0) {
        spec.PointSize = font.pointSize();
    } else if (font.pixelSize() > 0) {
        spec.PointSize = static_cast<int>(std::lround(font.pixelSize() * 72.0 / 96.0));
    }
    spec.Bold = font.bold();
    spec.Italic = font.italic();
    spec.Underline = font.underline();
    spec.StrikeOut = font.strikeOut();
    return spec;
}

}  // namespace tintwave
