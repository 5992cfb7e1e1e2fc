#include "engine/Preview.h"

namespace tintwave {

TextPreview::TextPreview(Canvas& canvas, const FontSpec& font, std::u16string_view text,
                         int charCount, TColor background, GradationResult& result)
    : canvas_(canvas) {
    canvas_.SetFont(font);
    result.PreviewHeight = canvas_.TextHeight(text);
    result.PreviewWidth = canvas_.TextWidth(text) + charCount + 2;
    canvas_.SetSize(result.PreviewWidth, result.PreviewHeight);
    canvas_.FillRect(0, 0, result.PreviewWidth + 5, result.PreviewHeight, background);
}

void TextPreview::Draw(std::u16string_view ch, TColor color) {
    canvas_.DrawText(x_, 0, ch, color);
    x_ += canvas_.TextWidth(ch) + 1;
}

}  // namespace tintwave
