#pragma once
// The PNG codec's public face: the graphic with its options, the plain decode and encode entry
// points, and the bitmaps, streams and errors they work with. The codec's insides (image
// streams, row deflater and inflater, passes, zlib) stay private to png/.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "png/Bitmap.h"
#include "png/Errors.h"
#include "png/Stream.h"

namespace tintwave::png {

class TGLDImageStream;
class TGLDPNGReadStream;

// Row transform: may change the row (PNG layout, `count` bytes) in place.
using TPNGRowEvent = std::function<void(TGLDImageStream& sender, std::uint8_t* row,
                                        const std::string& key, int rowNumber, int count)>;
using TQueryRowKeyEvent = std::function<void(TGLDPNGReadStream& sender, std::string& key)>;

// One text chunk, key and text in UTF-8. Written as tEXt (Latin-1) when both fit Latin-1,
// otherwise as an uncompressed iTXt; read from tEXt, zTXt and iTXt.
struct TPNGText {
    std::string Key;
    std::string Text;
    friend bool operator==(const TPNGText&, const TPNGText&) = default;
};
// Whether saving can write the text; otherwise saving raises EGLDPNG. The key needs 1 to 79
// printable Latin-1 characters, no blank at either end or next to another; the text needs to be
// UTF-8 without a zero byte.
bool CanWriteText(const TPNGText& text);

// The largest picture the decoder reads; larger ones are refused as too large before anything
// big is allocated. They are far beyond any real picture the program meets.
inline constexpr std::int64_t MaxImageWidth = std::int64_t{1} << 24;
inline constexpr std::int64_t MaxImagePixels = std::int64_t{1} << 28;

// zlib's strategy for the image data. Filtered suits photos with filtered rows; the default
// suits flat pictures such as the text preview.
enum class TDeflateStrategy { dsDefault, dsFiltered };

// What a PNG says about its picture beside the pixels: kept by the graphic, written by the
// encoder and carried by the plain entry points.
struct TPNGPictureInfo {
    bool Interlaced = false;
    // A 1-, 4- or 8-bit bitmap goes out as grey: each index as its palette entry's grey level
    // scaled to the depth (the index itself where the palette is the matching grey ramp).
    bool Grayscale = false;
    TColor BackgroundColor = clNoColor;
    TColor TransparentColor = clNoColor;
    // Every text chunk as its own key: a loaded picture saved again keeps each key once when
    // the caller clears the graphic's Comment, whose display text repeats these.
    std::vector<TPNGText> Texts;
    double Gamma = 0;
    std::uint32_t SignificantBits = 0;
    int PhysUnit = 0;
    std::int32_t PixelsPerUnitX = 0;
    std::int32_t PixelsPerUnitY = 0;
};

class TGLDPNG : public TPNGPictureInfo {
  public:
    using TChangeEvent = std::function<void(TGLDPNG& sender)>;

    TGLDPNG();
    // A copy owns its picture: the target bitmap and outside mask of the original are copied
    // into the copy's own bitmaps. Listeners (OnChange, OnProgress) stay with the original.
    TGLDPNG(const TGLDPNG& other);
    TGLDPNG& operator=(const TGLDPNG& other);

    int Width() const { return Picture().Width(); }
    int Height() const { return Picture().Height(); }
    bool Empty() const { return Picture().Empty(); }
    void SetWidth(int width) { Picture().SetWidth(width); }
    void SetHeight(int height) { Picture().SetHeight(height); }
    const TPalette& Palette() const { return Picture().Palette(); }
    void SetPalette(TPalette palette) { Picture().SetPalette(std::move(palette)); }

    bool Transparent() const { return fTransparent; }
    void SetTransparent(bool transparent);

    // The bitmap that is saved, loaded and measured: TargetBitmap when assigned.
    TBitmap& Picture() { return TargetBitmap ? *TargetBitmap : fBitmap; }
    const TBitmap& Picture() const { return TargetBitmap ? *TargetBitmap : fBitmap; }

    void Assign(const TBitmap& source);
    void AssignTo(TBitmap& dest) const { dest.Assign(fBitmap); }

    // The mask that is saved and loaded: AlphaSource when assigned.
    TBitmap& Mask() { return AlphaSource ? *AlphaSource : AlphaBitmap; }
    const TBitmap& Mask() const { return AlphaSource ? *AlphaSource : AlphaBitmap; }
    // The mask the picture shows with: none unless HasAlpha and an 8-bit mask of its size.
    const TBitmap* AlphaMask() const;
    // The alpha a pixel shows with: from AlphaMask when there is one, 0 for the bitmap's
    // transparent colour (or palette entry), otherwise 255.
    int AlphaAt(int x, int y) const;

    void SaveToStream(TStream& stream);
    // Raises EGLDPNG for a broken or empty PNG, and "Read Image (PNG): Read Error" also when
    // memory runs out.
    void LoadFromStream(TStream& stream);
    // Raises EStreamError when the file cannot be written or closed (a full disk). The file is
    // opened only once the picture is encoded, so an encoding error leaves it untouched.
    void SaveToFile(const std::string& fileName);
    void LoadFromFile(const std::string& fileName);

    int IDATSize = 32768;      // bytes per IDAT chunk, 256 to 100000 (else saving raises)
    int CompressionLevel = 1;  // 0 none, 1 zlib default, 2 fastest, 3 maximum
    int FilterType = 1;        // 0 adaptive, 1 None, 2 Sub, 3 Up, 4 Average, 5 Paeth
    TBitmap AlphaBitmap;
    TBitmap* AlphaSource = nullptr;
    TBitmap* TargetBitmap = nullptr;
    // The mask goes out with every picture: a palette one carries it as tRNS when each index
    // has one alpha, otherwise it goes out as RGBA; 1- and 4-bit grey as 8-bit grey + alpha.
    bool HasAlpha = false;
    // Written as one tEXt "Comment"; read as a display text of every tEXt's key and text.
    std::string Comment;
    TDeflateStrategy DeflateStrategy = TDeflateStrategy::dsDefault;
    std::string RowKey;
    bool CheckMacBinary = true;
    bool PaletteModified = false;
    // Bits per pixel of the colour data of the file loaded last.
    int SourceBits() const { return fSourceBits; }

    TQueryRowKeyEvent OnQueryRowKey;
    TPNGRowEvent OnEncodeRow;
    TPNGRowEvent OnDecodeRow;
    TProgressEvent OnProgress;
    TChangeEvent OnChange;

  private:
    void Changed();
    void FollowBitmapTransparency();
    void CopyFrom(const TGLDPNG& other);

    TBitmap fBitmap;
    bool fTransparent = false;
    bool fSyncingTransparency = false;
    int fSourceBits = 0;
};

// The facts of a PNG's header, read without decoding the image.
struct TPNGHeader {
    int Width = 0;
    int Height = 0;
    int BitDepth = 0;
    int ColourType = 0;  // as in the file: 0 grey, 2 RGB, 3 palette, +4 with alpha
    bool Interlaced = false;
    bool HasTransparency = false;  // a tRNS chunk before the image data
};
// False unless the bytes start with a PNG signature (after an optional MacBinary block) and a
// whole IHDR; tRNS is looked for in the bytes given.
bool ReadPNGHeader(const std::uint8_t* data, std::size_t size, TPNGHeader& header);

// A picture with what the file says about it, for the plain entry points.
struct TPNGPicture : TPNGPictureInfo {
    TBitmap Bitmap;
    TBitmap Alpha;  // 8-bit mask, byte v means alpha 255 - v; used when HasAlpha
    bool HasAlpha = false;
};

struct TPNGWriteOptions {
    int CompressionLevel = 1;
    int FilterType = 1;
    int IDATSize = 32768;
    TDeflateStrategy DeflateStrategy = TDeflateStrategy::dsDefault;
};

// Raise EGLDPNG like LoadFromStream and SaveToStream.
TPNGPicture DecodePNG(const std::uint8_t* data, std::size_t size);
std::vector<std::uint8_t> EncodePNG(const TPNGPicture& picture,
                                    const TPNGWriteOptions& options = {});

}  // namespace tintwave::png
