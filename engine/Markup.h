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
void GenerateGradation(GradationSettings settings, Canvas& bitmap, bool drawPreview,
                       GradationResult& result);

// The same with the colours of `gradient` in place of the settings' colours and mode.
void GenerateGradation(const GradationSettings& settings, const Gradient& gradient, Canvas& bitmap,
                       bool drawPreview, GradationResult& result);

// Mode 0 upper-cases ASCII letters, mode 1 lower-cases them, other modes change nothing.
std::string ApplyTagCase(std::string_view text, int mode);

}  // namespace tintwave
