#pragma once
// The per-character colour markup.

#include <string>
#include <string_view>

#include "engine/Canvas.h"
#include "engine/Gradation.h"
#include "engine/GradationSettings.h"

namespace tintwave {

// Appends the markup of `settings` to result.Markup; with drawPreview it also sizes and paints
// `bitmap` and sets the preview size of the result. An empty text appends nothing.
void GenerateGradation(GradationSettings settings, SystemColorLookup systemColors, Canvas& bitmap,
                       bool drawPreview, GradationResult& result);

// The same with the colours of `gradient` in place of the settings' colours and mode.
void GenerateGradation(const GradationSettings& settings, const Gradient& gradient,
                       SystemColorLookup systemColors, Canvas& bitmap, bool drawPreview,
                       GradationResult& result);

// Upper or Lower changes the ASCII letters to that case; any other value changes nothing.
std::string ApplyTagCase(std::string_view text, LetterCase mode);

}  // namespace tintwave
