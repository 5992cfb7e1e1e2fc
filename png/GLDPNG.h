#pragma once
// The PNG graphic: a bitmap (plus an optional 8-bit alpha mask whose byte v means alpha
// 255 - v) read from and written to PNG byte streams.

#include <cstdint>
#include <functional>
#include <string>

#include "png/Bitmap.h"
#include "png/GLDZLIB.h"
#include "png/PNGPasses.h"
#include "png/Stream.h"
#include "png/VADStream.h"

namespace tintwave::png {

// Pictures above these are refused with "Read Header(PNG): Image Too Large" before anything
// big is allocated; they are far beyond any real picture the program meets.
inline constexpr std::int64_t MaxImagePixels = std::int64_t{1} << 28;
inline constexpr std::int64_t MaxImageWidth = std::int64_t{1} << 24;

class TGLDPNGReadStream;

// Row transform: may change the row (PNG layout, `count` bytes) in place.
using TPNGRowEvent = std::function<void(TGLDImageStream& sender, std::uint8_t* row,
                                        const std::string& key, int rowNumber, int count)>;
using TQueryRowKeyEvent = std::function<void(TGLDPNGReadStream& sender, std::string& key)>;

class TGLDPNGWriteStream : public TGLDCustomWriteStream {
  public:
    TGLDPNGWriteStream();

    // Raises EGLDPNG outside 256..100000 and keeps the old value.
    void SetIDATSize(int size);
    int IDATSize() const { return fIDATSize; }

    int CompressionLevel = 1;  // 0 none, 1 zlib default, 2 fastest, 3 maximum
    int FilterType = 1;        // 0 adaptive, 1 None, 2 Sub, 3 Up, 4 Average, 5 Paeth
    bool Interlaced = false;
    bool Grayscale = false;
    TColor BackgroundColor = clNoColor;
    TColor TransparentColor = clNoColor;
    std::string Comment;
    double Gamma = 0;
    int PhysUnit = 0;
    std::int32_t PixelsPerUnitX = 0;
    std::int32_t PixelsPerUnitY = 0;
    std::uint32_t SignificantBits = 0;
    std::string RowKey;
    TBitmap* AlphaSource = nullptr;
    TPNGRowEvent OnEncodeRow;

  protected:
    void WriteImage() override;

  private:
    void WriteChunk(const char* type, const void* data, std::size_t length);
    void WriteHeaderChunks(int bitDepth, int colourType);
    void WriteImageData();
    void ConvertRow(int y, const TPassGeometry& pass, std::uint8_t* out) const;

    TRowDeflater fDeflater;
    int fIDATSize = 32768;
    bool fAlphaOut = false;
    bool fGreyOut = false;
    int fSourceBits = 24;
    int fFilterBits = 24;
    int fPassWidth = 0;
    const TBitmap* fMask = nullptr;
};

class TGLDPNGReadStream : public TGLDCustomReadStream {
  public:
    TGLDPNGReadStream();

    // Set by decoding.
    bool HasAlpha = false;
    bool Grey = false;
    int Interlace = 0;
    double Gamma = 0;
    std::uint32_t SignificantBits = 0;
    TColor BackgroundColor = clNoColor;
    TColor TransparentColor = clNoColor;
    // True once the image data was decoded.
    bool ImageRead() const { return (fChunkFlags & ImageDone) != 0; }

    // From the graphic.
    TBitmap* MaskTarget = nullptr;
    std::string RowKey;
    TQueryRowKeyEvent OnQueryRowKey;
    TPNGRowEvent OnDecodeRow;

  protected:
    void ReadImage() override;
    void SetupBitmap() override;

  private:
    enum ChunkFlag : std::uint8_t {
        HeaderSeen = 1,
        ImageDone = 2,
        EndSeen = 4,
        PaletteSeen = 8,
        PrivateSeen = 16
    };
    enum class RowConverter {
        AsIs,
        TwoToFour,
        Grey16,
        GreyAlpha8,
        GreyAlpha16,
        RGB8,
        RGB16,
        RGBA8,
        RGBA16
    };

    std::uint8_t ChunkByte();
    std::uint16_t ChunkWord();
    std::uint32_t ChunkLong();
    void ReadChunk();
    void ReadHeader();
    void ReadPalette();
    void ReadTransparency();
    void ReadBackground();
    void ReadText();
    void ReadPrivate();
    void ReadImageData();
    void DecodePasses();
    void ConvertRow(const std::uint8_t* row, int width, std::uint8_t* out,
                    std::uint8_t* alpha) const;
    void StoreRow(const std::uint8_t* converted, const std::uint8_t* alpha, int y,
                  const TPassGeometry& pass, int width);
    int SampleLevel(std::uint16_t sample) const;
    std::int64_t SampleBytes() const;
    TColor ReadSampleColour();
    int FillFromChunks(TRowInflater& inflater);
    void BuildMaskFromPalette();

    TRowInflater fInflater;
    std::uint8_t fChunkFlags = 0;
    std::int64_t fChunkRemaining = 0;
    std::uint32_t fChunkType = 0;
    int fBitDepth = 0;
    int fColourType = -1;
    int fFileBits = 0;
    RowConverter fConverter = RowConverter::AsIs;
    bool fBuildMask = false;
    std::string fRowKey;
    std::array<std::uint8_t, 256> fAlphaTable{};
};

class TGLDPNG {
  public:
    using TChangeEvent = std::function<void(TGLDPNG& sender)>;

    TGLDPNG();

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

    // The alpha a pixel shows with: from the mask when the picture has alpha, 0 for the
    // bitmap's transparent colour (or palette entry), otherwise 255.
    int AlphaAt(int x, int y) const;

    void SaveToStream(TStream& stream);
    // Raises EGLDPNG for a broken or empty PNG; see the read stream.
    void LoadFromStream(TStream& stream);
    void SaveToFile(const std::string& fileName);
    void LoadFromFile(const std::string& fileName);

    int IDATSize = 32768;
    int CompressionLevel = 1;
    int FilterType = 1;
    bool Interlaced = false;
    bool Grayscale = false;
    TBitmap AlphaBitmap;
    TBitmap* AlphaSource = nullptr;
    TBitmap* TargetBitmap = nullptr;
    bool HasAlpha = false;
    TColor BackgroundColor = clNoColor;
    TColor TransparentColor = clNoColor;
    std::string Comment;
    double Gamma = 0;
    std::string RowKey;
    std::uint32_t SignificantBits = 0;
    int PhysUnit = 0;
    std::int32_t PixelsPerUnitX = 0;
    std::int32_t PixelsPerUnitY = 0;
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

    TBitmap fBitmap;
    bool fTransparent = false;
    bool fSyncingTransparency = false;
    int fSourceBits = 0;
};

}  // namespace tintwave::png
