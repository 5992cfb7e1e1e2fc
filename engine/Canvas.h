#pragma once
// The drawing surface the strip and the text preview are painted on.

#include <string_view>

#include "engine/Color.h"
#include "engine/Font.h"

namespace tintwave {

class Canvas {
  public:
    virtual ~Canvas() = default;

    virtual void SetSize(int width, int height) = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    virtual void SetFont(const FontSpec& font) = 0;
    virtual int TextWidth(std::u16string_view text) = 0;
    virtual int TextHeight(std::u16string_view text) = 0;

    // Fills left <= x < right, top <= y < bottom; colours are plain RGB.
    virtual void FillRect(int left, int top, int right, int bottom, TColor color) = 0;
    // A solid 1-pixel horizontal or vertical line from (x0, y0) to (x1, y1), the end point
    // excluded; the strip and its markers need no other.
    virtual void DrawLine(int x0, int y0, int x1, int y1, TColor color) = 0;
    // Text with its top left corner at (x, y) on a clear brush.
    virtual void DrawText(int x, int y, std::u16string_view text, TColor color) = 0;
};

}  // namespace tintwave
