#pragma once
// The gradation in forms other than HTML: one element per character, as in the markup.

#include <string>

#include "engine/Gradation.h"
#include "engine/GradationSettings.h"

namespace tintwave {

// Forum markup: [color=#RRGGBB]x[/color] per character, inside [b], [i] and [size=SizeText]
// as Bold, Italic and UseFontSize ask. An empty text gives nothing.
std::string GenerateBbcode(const GradationSettings& settings, const Gradient& gradient);

// Terminal text: each character after its 24-bit colour sequence, bold and italic as asked,
// then a reset and a line end. A control character of the text is shown as its picture
// (U+2400 block) or U+FFFD, so the text cannot send sequences of its own. An empty text gives
// nothing.
std::string GenerateAnsi(const GradationSettings& settings, const Gradient& gradient);

// [{"char": "a", "color": "#RRGGBB"}, ...] and a line end; [] for an empty text.
std::string GenerateJson(const GradationSettings& settings, const Gradient& gradient);

}  // namespace tintwave
