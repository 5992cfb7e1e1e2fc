#include "engine/TextUnits.h"

#include <algorithm>
#include <cstdint>

namespace tintwave {

TextSize MeasureText(std::u16string_view text) {
    // Every unit counts except the second half of a surrogate pair, and takes 1 to 3 bytes; a
    // pair takes 4, not 3 + 3. The loop has no branches and sums blocks in 32 bits, so that
    // long texts are measured in vector steps.
    constexpr std::size_t kBlock = 1 << 16;
    const char16_t* units = text.data();
    std::size_t pairs = 0;
    if (text.empty()) return {0, 0};
    std::size_t bytes = 1 + (units[0] >= 0x80) + (units[0] >= 0x800);
    for (std::size_t block = 1; block < text.size(); block += kBlock) {
        const std::size_t blockEnd = std::min(text.size(), block + kBlock);
        std::uint32_t blockPairs = 0;
        std::uint32_t blockBytes = 0;
        for (std::size_t pos = block; pos < blockEnd; ++pos) {
            const std::uint32_t unit = units[pos];
            const std::uint32_t previous = units[pos - 1];
            blockBytes += 1 + (unit >= 0x80) + (unit >= 0x800);
            blockPairs += ((previous & 0xFC00) == 0xD800) & ((unit & 0xFC00) == 0xDC00);
        }
        pairs += blockPairs;
        bytes += blockBytes;
    }
    return {static_cast<int>(text.size() - pairs), bytes - 2 * pairs};
}

std::size_t WriteUtf8(char* out, char32_t cp) {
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
