/*
 * Converts between TPNGText values, whose key and text are UTF-8, and the bytes of PNG text
 * chunks. BuildTextChunk writes a tEXt chunk when both fit Latin-1 and an uncompressed iTXt
 * otherwise, and throws when CanWriteText rejects the pair. ParseTextChunk reads tEXt, zTXt and
 * iTXt, inflating compressed text through a capped helper, and keeps only what passes the same
 * checks, so anything it returns can be written back.
 */
#include "png/PNGText.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace tintwave::png {

namespace {

// Far beyond any real text; keeps a tiny zTXt from inflating into gigabytes.
constexpr std::size_t MaxInflatedText = std::size_t{1} << 20;

[[noreturn]] void BadText() { throw EGLDPNG("Write PNG Param: Err Text"); }

bool ValidKey(std::string_view key) {
    // A key is 1 to 79 Latin-1 characters with no leading or trailing space, no control character,
    // none from 127 to 160, and no two spaces in a row.
    if (key.empty() || key.size() > 79 || key.front() == ' ' || key.back() == ' ') return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const auto c = static_cast<unsigned char>(key[i]);
        if (c < 32 || (c > 126 && c < 161)) return false;
        // key[i + 1] exists here: a space is never the last character, which the check above
        // already refused.
        if (c == ' ' && key[i + 1] == ' ') return false;
    }
    return true;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length: 0xxxxxxx 1, 110xxxxx 2, 1110xxxx 3,
        // 11110xxx 4; anything else, a stray continuation byte included, is 0 and fails.
        const std::size_t length = c < 0x80         ? 1
                                   : (c >> 5) == 6  ? 2
                                   : (c >> 4) == 14 ? 3
                                   : (c >> 3) == 30 ? 4
                                                    : 0;
        // Leads 0xC0 and 0xC1 could only start overlong encodings of ASCII and are refused.
        if (length == 0 || (length > 1 && c < 0xC2) || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

std::optional<std::string> Inflate(const std::uint8_t* data, std::size_t size) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return std::nullopt;
    std::string out;
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    int result = Z_OK;
    // Inflates in 16 KiB pieces and stops once the output reaches the cap; a stream not ended by
    // then, or one cut short, yields no text.
    while (result == Z_OK && out.size() < MaxInflatedText) {
        char piece[16384];
        stream.next_out = reinterpret_cast<Bytef*>(piece);
        stream.avail_out = sizeof piece;
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(piece, sizeof piece - stream.avail_out);
        // Z_BUF_ERROR with input left only means the piece was full, so inflating goes on; with no
        // input left the data is truncated.
        if (result == Z_BUF_ERROR && stream.avail_in > 0) result = Z_OK;
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END || out.size() > MaxInflatedText) return std::nullopt;
    return out;
}

std::string Latin1ToUtf8(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (const char ch : latin1) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            // Each byte 0x80 to 0xFF becomes two bytes; e.g. 0xE9 gives 0xC3 0xA9.
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// False when the text is not UTF-8 or holds a character beyond Latin-1.
bool Utf8ToLatin1(std::string_view utf8, std::string& latin1) {
    latin1.clear();
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            latin1 += static_cast<char>(c);
            continue;
        }
        // Two-byte sequences for U+0080..U+00FF only.
        if ((c != 0xC2 && c != 0xC3) || i + 1 >= utf8.size()) return false;
        const auto next = static_cast<unsigned char>(utf8[++i]);
        if ((next & 0xC0) != 0x80) return false;
        // E.g. 0xC3 0xA9 gives (0x03 << 6) | 0x29 = 0xE9.
        latin1 += static_cast<char>((c & 0x03) << 6 | (next & 0x3F));
    }
    return true;
}

}  // namespace

bool CanWriteText(const TPNGText& text) {
    std::string key;
    // The key is checked in its Latin-1 form, as the chunks store it; the text may hold no NUL and
    // must be UTF-8, whichever chunk type is chosen later.
    return Utf8ToLatin1(text.Key, key) && ValidKey(key) &&
           text.Text.find('\0') == std::string::npos && IsUtf8(text.Text);
}

TTextChunk BuildTextChunk(const TPNGText& text) {
    if (!CanWriteText(text)) BadText();
    std::string key;
    Utf8ToLatin1(text.Key, key);
    TTextChunk chunk{"tEXt", {key.begin(), key.end()}};
    chunk.Data.push_back(0);
    std::string body;
    // Text that fits Latin-1 goes into tEXt; anything beyond it needs iTXt, which stores UTF-8.
    if (Utf8ToLatin1(text.Text, body)) {
        chunk.Data.insert(chunk.Data.end(), body.begin(), body.end());
        return chunk;
    }
    chunk.Type = "iTXt";
    // Not compressed, method 0, no language tag, no translated keyword.
    chunk.Data.insert(chunk.Data.end(), {0, 0, 0, 0});
    chunk.Data.insert(chunk.Data.end(), text.Text.begin(), text.Text.end());
    return chunk;
}

std::optional<TPNGText> ParseTextChunk(std::string_view type, const std::uint8_t* data,
                                       std::size_t size) {
    const auto* end = data + size;
    const auto* zero = std::find(data, end, 0);
    if (zero == end) return std::nullopt;
    const std::string_view key(reinterpret_cast<const char*>(data),
                               static_cast<std::size_t>(zero - data));
    // Only what BuildTextChunk writes again is kept, so a picture loaded can always be saved.
    if (!ValidKey(key)) return std::nullopt;
    // Keys are stored as Latin-1 and converted to UTF-8 for the caller.
    TPNGText text{Latin1ToUtf8(key), {}};
    const auto kept = [&text]() -> std::optional<TPNGText> {
        // The text rules of CanWriteText, applied after decoding, so a NUL in the body or invalid
        // UTF-8 in iTXt drops the chunk.
        if (text.Text.find('\0') != std::string::npos || !IsUtf8(text.Text)) return std::nullopt;
        return text;
    };
    const auto* body = zero + 1;
    if (type == "tEXt") {
        text.Text = Latin1ToUtf8(
            {reinterpret_cast<const char*>(body), static_cast<std::size_t>(end - body)});
        return kept();
    }
    if (type == "zTXt") {
        // zTXt needs a compression method byte after the key, and only method 0 is accepted.
        if (body == end || *body != 0) return std::nullopt;
        auto inflated = Inflate(body + 1, static_cast<std::size_t>(end - body - 1));
        if (!inflated) return std::nullopt;
        text.Text = Latin1ToUtf8(*inflated);
        return kept();
    }
    // iTXt: compression flag and method, then language tag and translated keyword.
    if (end - body < 2) return std::nullopt;
    const bool compressed = body[0] != 0;
    // An uncompressed iTXt may carry any method byte; a compressed one only method 0.
    if (compressed && body[1] != 0) return std::nullopt;
    const auto* language = std::find(body + 2, end, 0);
    if (language == end) return std::nullopt;
    const auto* translated = std::find(language + 1, end, 0);
    if (translated == end) return std::nullopt;
    const auto* utf8 = translated + 1;
    if (!compressed) {
        text.Text.assign(reinterpret_cast<const char*>(utf8), static_cast<std::size_t>(end - utf8));
        return kept();
    }
    auto inflated = Inflate(utf8, static_cast<std::size_t>(end - utf8));
    if (!inflated) return std::nullopt;
    text.Text = std::move(*inflated);
    return kept();
}

}  // namespace tintwave::png
