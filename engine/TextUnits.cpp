#include "TextUnits.h"

namespace tintwave {

int CountChars(std::u16string_view text) {
    int count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += CharUnits(text, pos)) ++count;
    return count;
}

std::size_t WriteUtf8(char* out, std::u16string_view ch) {
    char32_t cp = ch[0];
    if (ch.size() == 2) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (ch[1] - 0xDC00);
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
        cp = 0xFFFD;
    }
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | cp >> 6);
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | cp >> 12);
        out[1] = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | cp >> 18);
    out[1] = static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

}  // namespace tintwave
