#pragma once
// Private to png/.
// Shared base of the image codec: buffered big-endian output into a stream, bounded buffered
// input out of one, progress reports through the bitmap, and the pixel-format helpers.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "png/Bitmap.h"
#include "png/Stream.h"

namespace tintwave::png {

inline constexpr std::int64_t MacBinaryHeaderSize = 128;
// A 128-byte MacBinary block whose bytes 0 and 74 are zero starts these bytes.
bool IsMacBinaryHeader(const std::uint8_t* data, std::int64_t size);
TPixelFormat PixelFormatFromBits(int bits);
int BitsFromPixelFormat(TPixelFormat format);
// Rows of a whole image over all passes: interlace 0 plain, 1 Adam7, anything else 0.
std::int64_t InterlacedRowCount(int interlace, std::int64_t height);
// Calls the bitmap's OnProgress when assigned. Never asks the codec to stop: returns false.
bool ReportProgress(int percent, TBitmap* bitmap, const std::string& message);

// The progress model both directions share: stages that each take a share of the remaining
// percentage, counted either by stream position (mode 0) or by a count (mode 1).
class TGLDImageStream {
  public:
    virtual ~TGLDImageStream() = default;

    TBitmap* Bitmap = nullptr;
    TStream* Stream = nullptr;
    bool Stopped = false;
    std::string ProgressMessage;

  protected:
    void ProgressStart();
    void ProgressStage(int mode, std::int64_t total, int sharePercent);
    void ProgressStep(std::int64_t count);
    void ProgressEnd();

    virtual std::int64_t ProgressPosition() = 0;
    virtual std::int64_t ProgressSize() = 0;

  private:
    void Report(int percent);

    int fProgressBase = 0;
    int fProgressLast = 0;
    int fProgressShare = 0;
    int fProgressRemaining = 99;
    std::int64_t fStageTotal = 1;
    int fStageMode = 0;
    std::int64_t fStageStart = 0;
};

class TGLDCustomWriteStream : public TGLDImageStream {
  public:
    static constexpr std::int64_t BufferSize = 65536;

    TGLDCustomWriteStream();

    // Raises EInvalidGraphic "SaveToStream: Not Used GraphicClass" without a bitmap.
    void SaveToStream(TBitmap* bitmap, TStream* stream);

    std::int64_t BytesWritten = 0;

  protected:
    virtual void WriteImage() = 0;

    void WriteBytes(const void* data, std::int64_t count);
    void WriteLongBE(std::uint32_t value);
    void FlushBuffer();

    std::int64_t ProgressPosition() override;
    std::int64_t ProgressSize() override;

  private:
    std::vector<std::uint8_t> fBuffer;
    std::int64_t fBuffered = 0;
};

class TGLDCustomReadStream : public TGLDImageStream {
  public:
    static constexpr std::int64_t BufferSize = 65536;

    // Decodes at most `size` bytes (the rest of the stream when size <= 0). Raises
    // EInvalidGraphic "LoadFromStream: Not Used GraphicClass" without a bitmap. Leaves the
    // stream just behind the consumed bytes and the bitmap's OnChange as it found it.
    void LoadFromStream(TBitmap* bitmap, TStream* stream, std::int64_t size);

    bool CheckMacBinary = true;
    bool MacBinarySkipped = false;
    bool ReadError = false;
    std::int64_t DataSize = 0;
    std::int64_t Position = 0;
    std::string Comment;

    // Header values and tables of the format decoder, read by SetupBitmap.
    int Width = 0;
    int Height = 0;
    int BitsPerPixel = 0;
    int SourceBits = 0;
    int PaletteCount = 0;
    int PhysUnit = 0;
    std::int32_t PixelsPerUnitX = 0;
    std::int32_t PixelsPerUnitY = 0;
    std::array<TPaletteEntry, 256> PaletteTable{};

  protected:
    virtual void ReadImage() = 0;
    // Empties the bitmap, then gives it the header's format, size and palette.
    virtual void SetupBitmap();

    // Past DataSize these read nothing, return 0 and set ReadError; once ReadError or Stopped
    // is set every read is a no-op.
    std::uint8_t ReadByte();
    std::uint16_t ReadWordBE();
    std::uint32_t ReadLongBE();
    void ReadBytes(void* dest, std::int64_t count);
    void SkipBytes(std::int64_t count);
    // Hands out, in place and without copying, up to `count` bytes that lie together in memory
    // (at least one; all of them when reading a memory stream) and consumes them. Like the other
    // reads it fails, returning 0, unless all `count` bytes remain before DataSize.
    std::int64_t ReadInPlace(const std::uint8_t** data, std::int64_t count);

    std::int64_t ProgressPosition() override { return Position; }
    std::int64_t ProgressSize() override { return DataSize; }

  private:
    bool Available(std::int64_t count);
    bool FillBuffer(std::int64_t keep, std::int64_t need);
    void Consume(std::int64_t count);
    void FinishRead();

    std::vector<std::uint8_t> fBuffer;
    const std::uint8_t* fCursor = nullptr;
    std::int64_t fBytesLeft = 0;
    std::int64_t fStreamStart = 0;
};

}  // namespace tintwave::png
