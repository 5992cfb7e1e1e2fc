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

// The code point of one character (one unit or a surrogate pair). A lone surrogate is no code
// point of its own and reads as U+FFFD.
inline char32_t CodePointOf(std::u16string_view ch) {
    const char32_t unit = ch[0];
    if (ch.size() == 2) return 0x10000 + ((unit - 0xD800) << 10) + (ch[1] - 0xDC00);
    return unit >= 0xD800 && unit <= 0xDFFF ? 0xFFFD : unit;
}

// Writes the UTF-8 form of a code point to out and returns its length, 1 to 4.
std::size_t WriteUtf8(char* out, char32_t cp);

// Writes the UTF-8 form of one character, as CodePointOf reads it.
inline std::size_t WriteUtf8(char* out, std::u16string_view ch) {
    return WriteUtf8(out, CodePointOf(ch));
}

}  // namespace tintwave
