#pragma once
// The text preview: every character in its own colour on the background, one pixel apart,
// drawn while the markup is written.

#include <cstdint>
#include <string_view>

#include "engine/Canvas.h"
#include "engine/GradationSettings.h"

namespace tintwave {

struct PreviewSize {
    std::int64_t width;  // wider than int for a text of millions of characters
    int height;
};
// The preview's size in `font`: the measured text plus one pixel per character and two more.
PreviewSize MeasurePreview(Canvas& canvas, const FontSpec& font, std::u16string_view text,
                           int charCount);

class TextPreview {
  public:
    // Sizes the canvas to the measured text plus one pixel per character and two more, fills it
    // with `background` (plain RGB) and records the size in `result`.
    TextPreview(Canvas& canvas, const FontSpec& font, std::u16string_view text, int charCount,
                TColor background, GradationResult& result);

    // Draws the next character (one code point) at the current position and moves past it.
    void Draw(std::u16string_view ch, TColor color);

  private:
    Canvas& canvas_;
    int x_ = 1;
};

}  // namespace tintwave
