/*
 * Sizes and fills the preview canvas, then draws the characters left to right, one pixel apart.
 * The font set while measuring stays on the canvas for every later Draw.
 */
#include "engine/Preview.h"

namespace tintwave {

PreviewSize MeasurePreview(Canvas& canvas, const FontSpec& font, std::u16string_view text,
                           int charCount) {
    canvas.SetFont(font);
    // The sum is formed in 64 bits so that the width of a very long text plus its per-character
    // gaps cannot overflow int.
    return {std::int64_t{canvas.TextWidth(text)} + charCount + 2, canvas.TextHeight(text)};
}

TextPreview::TextPreview(Canvas& canvas, const FontSpec& font, std::u16string_view text,
                         int charCount, TColor background, GradationResult& result)
    : canvas_(canvas) {
    const PreviewSize size = MeasurePreview(canvas_, font, text, charCount);
    result.PreviewHeight = size.height;
    result.PreviewWidth = static_cast<std::int32_t>(size.width);
    canvas_.SetSize(result.PreviewWidth, result.PreviewHeight);
    canvas_.FillRect(0, 0, result.PreviewWidth + 5, result.PreviewHeight, background);
}

void TextPreview::Draw(std::u16string_view ch, TColor color) {
    canvas_.DrawText(x_, 0, ch, color);
    x_ += canvas_.TextWidth(ch) + 1;
}

}  // namespace tintwave
