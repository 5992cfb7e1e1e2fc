#pragma once
// Every input of the engine, and what one generation returns.

#include <cstdint>
#include <string>

#include "engine/Color.h"
#include "engine/Font.h"

namespace tintwave {

struct GradationSettings {
    std::u16string Text;
    TColor StartColor = RGBColor(0xFF, 0, 0);
    TColor MiddleColor = RGBColor(0xFF, 0xFF, 0);
    TColor EndColor = RGBColor(0, 0, 0xFF);
    TColor BGColor = RGBColor(0xFF, 0xFF, 0xFF);
    std::uint8_t GradationMode = 0;  // 0 two colours, 1 three colours
    std::uint8_t CreateStyle = 0;    // 0 FONT tags, 1 CSS
    std::uint8_t TagCase = 0;        // 0 upper case, 1 lower case
    bool AutoEnter = true;
    FontSpec PrvFont;
    bool UseFont = false;
    bool Bold = false;
    bool Italic = false;
    bool UseFontSize = false;
    std::string SizeText = "3";  // UTF-8, written as it stands
};

void ResetGradationSettings(GradationSettings& settings);

struct GradationResult {
    std::string Markup;  // UTF-8
    std::int32_t PreviewHeight = 0;
    std::int32_t PreviewWidth = 0;
};

}  // namespace tintwave
