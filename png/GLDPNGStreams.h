#pragma once
// Private to png/: the PNG read and write streams behind TGLDPNG.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "png/GLDPNG.h"
#include "png/GLDZLIB.h"
#include "png/PNGPasses.h"
#include "png/VADStream.h"

namespace tintwave::png {

inline constexpr std::uint8_t PNGSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

class TGLDPNGWriteStream : public TGLDCustomWriteStream, public TPNGPictureInfo {
  public:
    TGLDPNGWriteStream();

    // Raises EGLDPNG outside 256..100000 and keeps the old value.
    void SetIDATSize(int size);
    int IDATSize() const { return fIDATSize; }

    int CompressionLevel = 1;  // 0 none, 1 zlib default, 2 fastest, 3 maximum
    int FilterType = 1;        // 0 adaptive, 1 None, 2 Sub, 3 Up, 4 Average, 5 Paeth
    std::string Comment;
    TDeflateStrategy DeflateStrategy = TDeflateStrategy::dsDefault;
    std::string RowKey;
    TBitmap* AlphaSource = nullptr;
    TPNGRowEvent OnEncodeRow;

  protected:
    void WriteImage() override;

  private:
    void WriteChunk(const char* type, const void* data, std::size_t length);
    void WriteHeaderChunks(int bitDepth, int colourType);
    void WriteTransparency(std::vector<std::uint8_t>& data);
    void WriteImageData();
    void ConvertRow(int y, const TPassGeometry& pass, std::uint8_t* out) const;
    void PrepareGreyLevels();
    void MapGreyLevels(std::uint8_t* row) const;

    TRowDeflater fDeflater;
    int fIDATSize = 32768;
    bool fAlphaOut = false;
    bool fGreyOut = false;
    int fSourceBits = 24;
    int fFilterBits = 24;
    int fPassWidth = 0;
    const TBitmap* fMask = nullptr;
    // Palette entries the file holds: a row can address only 2^bits of them.
    std::size_t fPaletteCount = 0;
    // Palette output of a masked picture: each entry's alpha, written as tRNS.
    std::vector<std::uint8_t> fPaletteAlpha;
    // Grey output: the level written for each index, the palette's grey scaled to the depth.
    std::array<std::uint8_t, 256> fGreyLevels{};
    bool fGreyMapped = false;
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
    std::vector<TPNGText> Texts;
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
    void ReadText(std::string_view type);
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

}  // namespace tintwave::png
