#pragma once
// The bitmap the codec reads from and decodes into: device-independent rows, top row first,
// each padded to 4 bytes; palettes as blue-green-red-0 quads.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tintwave::png {

// Red in the low byte, then green, then blue. -1 means no colour; 0x01000000 + index names a
// palette entry.
using TColor = std::int32_t;
inline constexpr TColor clNoColor = -1;
inline constexpr TColor PaletteIndexFlag = 0x01000000;

constexpr TColor RGBToColor(int red, int green, int blue) {
    return (red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16;
}

// pfDevice and the 15/16-bit formats are held as the screen would: 32-bit blue-green-red-x
// for pfDevice, 5-5-5 and 5-6-5 little-endian words for the others.
enum class TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit };

struct TPaletteEntry {
    std::uint8_t Blue = 0, Green = 0, Red = 0, Reserved = 0;
    friend bool operator==(const TPaletteEntry&, const TPaletteEntry&) = default;
};
using TPalette = std::vector<TPaletteEntry>;

enum class TProgressStage { psStarting, psRunning, psEnding };
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class TBitmap;
using TNotifyEvent = std::function<void(TBitmap& sender)>;
using TProgressEvent = std::function<void(TBitmap& sender, TProgressStage stage, int percentDone,
                                          bool redrawNow, const TRect& r, const std::string& msg)>;

// Bits per pixel of a stored row for each format.
int StorageBits(TPixelFormat format);
// Bytes of one bitmap row: rows are padded to 4-byte boundaries.
std::int64_t RowStride(std::int64_t width, int bits);
// A grey ramp: 2, 4 or 16 entries for depths 1, 2 and 4, 256 entries otherwise.
TPalette MakeGreyPalette(int bitDepth);

// Lends an event slot another handler for one scope and puts the old one back on every way out.
template <class Event>
class TEventLoan {
  public:
    TEventLoan(Event& slot, Event standIn) : fSlot(slot), fSaved(std::move(slot)) {
        fSlot = std::move(standIn);
    }
    ~TEventLoan() { fSlot = std::move(fSaved); }
    TEventLoan(const TEventLoan&) = delete;
    TEventLoan& operator=(const TEventLoan&) = delete;

  private:
    Event& fSlot;
    Event fSaved;
};

class TBitmap {
  public:
    TBitmap() = default;
    TBitmap(const TBitmap& other);
    TBitmap& operator=(const TBitmap& other);
    // Moving takes the picture like Assign (events stay) and leaves the source empty.
    TBitmap(TBitmap&& other) noexcept;
    TBitmap& operator=(TBitmap&& other);

    int Width() const { return fWidth; }
    int Height() const { return fHeight; }
    bool Empty() const { return fWidth == 0 || fHeight == 0; }
    TPixelFormat PixelFormat() const { return fFormat; }

    // Resizing keeps the overlapping pixels; new pixels are zero.
    void SetWidth(int width) { SetSize(width, fHeight); }
    void SetHeight(int height) { SetSize(fWidth, height); }
    void SetSize(int width, int height);
    // Converts the pixels; a palette format without a palette gets a grey ramp.
    void SetPixelFormat(TPixelFormat format);

    std::int64_t RowBytes() const { return fRowBytes; }
    std::uint8_t* ScanLine(int row) { return fPixels.get() + row * fRowBytes; }
    const std::uint8_t* ScanLine(int row) const { return fPixels.get() + row * fRowBytes; }

    const TPalette& Palette() const { return fPalette; }
    void SetPalette(TPalette palette);
    // The first entry nearest in red, green and blue among the first `count`; a palette-index
    // colour gives its index.
    int NearestPaletteIndex(TColor color, std::size_t count = 256) const;

    // The pixel's colour value (palette formats look their index up).
    TColor Pixel(int x, int y) const;
    // The palette index of a pixel of a 1-, 4- or 8-bit bitmap.
    int PixelIndex(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    bool Transparent() const { return fTransparent; }
    // The bitmap is transparent and the pixel has its transparent colour (or palette entry).
    bool IsTransparentPixel(int x, int y) const;
    void SetTransparent(bool transparent);
    TColor TransparentColor() const { return fTransparentColor; }
    void SetTransparentColor(TColor color);

    // Takes size, format, palette, pixels and transparency; events stay as they are.
    void Assign(const TBitmap& source);

    TNotifyEvent OnChange;
    TProgressEvent OnProgress;

  private:
    struct FreeDeleter {
        void operator()(std::uint8_t* p) const { std::free(p); }
    };

    void Changed();
    void TakePicture(TBitmap& other) noexcept;
    void Reallocate(int width, int height, TPixelFormat format, const TBitmap* keep);

    int fWidth = 0;
    int fHeight = 0;
    TPixelFormat fFormat = TPixelFormat::pfDevice;
    std::int64_t fRowBytes = 0;
    std::unique_ptr<std::uint8_t, FreeDeleter> fPixels;
    TPalette fPalette;
    bool fTransparent = false;
    TColor fTransparentColor = clNoColor;
};

// The alpha of each palette entry when all pixels of one index share one alpha in the mask (an
// 8-bit mask of the bitmap's size); entries no pixel uses are opaque. False otherwise.
bool PaletteAlphaFromMask(const TBitmap& bitmap, const TBitmap& mask,
                          std::array<std::uint8_t, 256>& alpha);

}  // namespace tintwave::png
