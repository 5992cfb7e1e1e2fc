#pragma once
// One character of the gradation is one Unicode code point: a surrogate pair is one character.

#include <cstddef>
#include <string_view>

namespace tintwave {

// UTF-16 units of the character that starts at text[pos]: 2 for a surrogate pair, else 1.
inline std::size_t CharUnits(std::u16string_view text, std::size_t pos) {
    const char16_t unit = text[pos];
    if (unit >= 0xD800 && unit <= 0xDBFF && pos + 1 < text.size()) {
        const char16_t next = text[pos + 1];
        if (next >= 0xDC00 && next <= 0xDFFF) return 2;
    }
    return 1;
}

struct TextSize {
    int chars;              // code points
    std::size_t utf8Bytes;  // as WriteUtf8 writes them, character by character
};

TextSize MeasureText(std::u16string_view text);

// Writes the UTF-8 form of one character (one unit or a surrogate pair) to out and returns its
// length. A lone surrogate has no UTF-8 form and is written as U+FFFD.
std::size_t WriteUtf8(char* out, std::u16string_view ch);

}  // namespace tintwave
