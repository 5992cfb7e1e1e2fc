#pragma once
// Private to png/: text chunks (tEXt, zTXt, iTXt) to and from the codec's UTF-8 keys.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "png/GLDPNG.h"

namespace tintwave::png {

struct TTextChunk {
    const char* Type;
    std::vector<std::uint8_t> Data;
};
// tEXt when key and text fit Latin-1, else an uncompressed iTXt. Raises EGLDPNG "Write PNG
// Param: Err Text" for a text CanWriteText refuses.
TTextChunk BuildTextChunk(const TPNGText& text);
// A tEXt, zTXt or iTXt chunk's key and text; nothing for a damaged chunk, a compressed text
// that inflates beyond a sane size, or a key or text BuildTextChunk would refuse.
std::optional<TPNGText> ParseTextChunk(std::string_view type, const std::uint8_t* data,
                                       std::size_t size);

}  // namespace tintwave::png
