/*
 * Implements Canvas for tests by painting into an in-memory pixel vector while also appending each
 * fill, line and text call to public vectors that tests compare whole. SetSize, SetFont and the
 * three drawing calls each add one to calls, while the measuring calls and Pixel do not. Fills
 * reuse Line, with its four ints meaning left, top, right and bottom.
 */
#pragma once
// A canvas that keeps its pixels in memory and records every call, with fixed glyph metrics:
// 7 pixels for an ASCII character, 12 for any other, 16 high.

#include <string>
#include <vector>

#include "engine/Canvas.h"

namespace tintwave::test {

struct Line {
    int x0, y0, x1, y1;
    TColor color;
    bool operator==(const Line&) const = default;
};

struct Glyph {
    int x, y;
    std::u16string text;
    TColor color;
    bool operator==(const Glyph&) const = default;
};

class RecordingCanvas final : public Canvas {
  public:
    // Every pixel's value right after SetSize, which tells pixels no call touched from painted
    // ones.
    static constexpr TColor kUnpainted = 0xFF000000;

    RecordingCanvas() = default;
    RecordingCanvas(int width, int height) { SetSize(width, height); }

    void SetSize(int width, int height) override {
        ++calls;
        width_ = width;
        height_ = height;
        pixels_.assign(static_cast<std::size_t>(width * height), kUnpainted);
    }
    int Width() const override { return width_; }
    int Height() const override { return height_; }

    void SetFont(const FontSpec& spec) override {
        ++calls;
        font = spec;
    }
    int TextWidth(std::u16string_view text) override {
        int width = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // A high surrogate with a unit after it takes that unit along, so a pair costs 12
            // once: an ASCII letter plus a pair measures 7 + 12 = 19.
            const bool pair = text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size();
            width += text[i] < 0x80 ? 7 : 12;
            if (pair) ++i;
        }
        return width;
    }
    int TextHeight(std::u16string_view) override { return 16; }

    void FillRect(int left, int top, int right, int bottom, TColor color) override {
        ++calls;
        fills.push_back({left, top, right, bottom, color});
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) Set(x, y, color);
        }
    }
    void DrawLine(int x0, int y0, int x1, int y1, TColor color) override {
        ++calls;
        lines.push_back({x0, y0, x1, y1, color});
        const int dx = x1 > x0 ? 1 : x1 < x0 ? -1 : 0;
        const int dy = y1 > y0 ? 1 : y1 < y0 ? -1 : 0;
        // Stops before the end point: (1,8) to (31,8) paints x 1 through 30, so a closed shape
        // needs the next line to start at that end.
        for (int x = x0, y = y0; x != x1 || y != y1; x += dx, y += dy) Set(x, y, color);
    }
    void DrawText(int x, int y, std::u16string_view text, TColor color) override {
        ++calls;
        glyphs.push_back({x, y, std::u16string(text), color});
    }

    // No bounds check is made, so x and y must lie inside the current size.
    TColor Pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }

    int calls = 0;
    FontSpec font;
    std::vector<Line> fills;  // left, top, right, bottom
    std::vector<Line> lines;
    std::vector<Glyph> glyphs;

  private:
    void Set(int x, int y, TColor color) {
        // Out-of-range pixels are dropped without error, so lines and fills may run past the
        // edges.
        if (x >= 0 && y >= 0 && x < width_ && y < height_) {
            pixels_[static_cast<std::size_t>(y * width_ + x)] = color;
        }
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<TColor> pixels_;
};

}  // namespace tintwave::test
