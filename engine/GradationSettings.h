#pragma once
// Every input of the engine, and what one generation returns.

#include <cstdint>
#include <string>

#include "engine/Color.h"
#include "engine/Font.h"

namespace tintwave {

// The few-valued settings keep their stored byte, so that a value from the settings store
// outside the named ones is carried, written back and treated as the engine always has.

// GradationMode: any value but Three is a two-colour gradation.
enum class ColorCount : std::uint8_t { Two = 0, Three = 1 };
// CreateStyle: any value but Css writes FONT tags.
enum class MarkupForm : std::uint8_t { FontTags = 0, Css = 1 };
// TagCase: any other value leaves the tags' letters as they are written.
enum class LetterCase : std::uint8_t { Upper = 0, Lower = 1 };

struct GradationSettings {
    std::u16string Text;
    TColor StartColor = RGBColor(0xFF, 0, 0);
    TColor MiddleColor = RGBColor(0xFF, 0xFF, 0);
    TColor EndColor = RGBColor(0, 0, 0xFF);
    TColor BGColor = RGBColor(0xFF, 0xFF, 0xFF);
    ColorCount GradationMode = ColorCount::Two;
    MarkupForm CreateStyle = MarkupForm::FontTags;
    LetterCase TagCase = LetterCase::Upper;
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
