#pragma once
// The engine's plain font description and Qt's font.

#include <QFont>

#include "engine/Font.h"

namespace tintwave {

// An empty face keeps the application's default family.
QFont ToQFont(const FontSpec& spec);

// Qt picks glyphs per character and keeps no character set, so the result carries the
// default set.
FontSpec FromQFont(const QFont& font);

}  // namespace tintwave
