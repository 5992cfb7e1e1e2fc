#pragma once
// The face the forms are laid out for. Their positions and sizes are pixels measured with it, so
// a form takes it at its pixel height, whatever the screen's resolution.

#include <QFont>

namespace tintwave {

// "ＭＳ Ｐゴシック", 12 pixels high.
QFont FormFont();

// Names faces with the same metrics to stand in where the designed face is missing; run once at
// start, before any form exists.
void InstallFormFontSubstitutes();

}  // namespace tintwave
