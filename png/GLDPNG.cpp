// The PNG graphic: its picture, its options and its save and load paths.

#include "png/GLDPNG.h"

#include <cstring>
#include <new>
#include <optional>

#include "png/Errors.h"
#include "png/GLDPNGStreams.h"

namespace tintwave::png {

namespace {

// Reads four bytes most significant first, as PNG stores lengths and sizes: 00 00 00 0D gives 13.
std::uint32_t BigEndian(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

}  // namespace

TGLDPNG::TGLDPNG() = default;

// There is no Changed here, since a new graphic has no listener yet.
TGLDPNG::TGLDPNG(const TGLDPNG& other) : TPNGPictureInfo(other) { CopyFrom(other); }

TGLDPNG& TGLDPNG::operator=(const TGLDPNG& other) {
    if (this != &other) {
        TPNGPictureInfo::operator=(other);
        CopyFrom(other);
        Changed();
    }
    return *this;
}

// Copies from Picture() and Mask() of other, so a graphic that targets outside bitmaps is copied
// into this one's own bitmaps, and this graphic's pointers are cleared. The row events are copied,
// but OnChange and OnProgress are not.
void TGLDPNG::CopyFrom(const TGLDPNG& other) {
    fBitmap.Assign(other.Picture());
    AlphaBitmap.Assign(other.Mask());
    TargetBitmap = AlphaSource = nullptr;
    IDATSize = other.IDATSize;
    CompressionLevel = other.CompressionLevel;
    FilterType = other.FilterType;
    HasAlpha = other.HasAlpha;
    Comment = other.Comment;
    DeflateStrategy = other.DeflateStrategy;
    RowKey = other.RowKey;
    CheckMacBinary = other.CheckMacBinary;
    PaletteModified = other.PaletteModified;
    OnQueryRowKey = other.OnQueryRowKey;
    OnEncodeRow = other.OnEncodeRow;
    OnDecodeRow = other.OnDecodeRow;
    fTransparent = other.fTransparent;
    fSourceBits = other.fSourceBits;
}

void TGLDPNG::Changed() {
    if (OnChange) OnChange(*this);
}

void TGLDPNG::SetTransparent(bool transparent) {
    // While syncing, the value came from the bitmap itself and is not written back. This always
    // acts on the graphic's own bitmap, even when TargetBitmap is set.
    if (!fSyncingTransparency && fBitmap.Transparent() != transparent) {
        fBitmap.SetTransparent(transparent);
    }
    if (fTransparent != transparent) {
        fTransparent = transparent;
        Changed();
    }
}

void TGLDPNG::FollowBitmapTransparency() {
    PaletteModified = true;
    // Each branch ends in exactly one Changed; the middle one gets it through SetTransparent,
    // which does change fTransparent because the two values differ.
    if (TargetBitmap) {
        Changed();
    } else if (fTransparent != fBitmap.Transparent()) {
        // The flag stops SetTransparent from pushing the value back into the bitmap it was just
        // read from.
        fSyncingTransparency = true;
        SetTransparent(fBitmap.Transparent());
        fSyncingTransparency = false;
    } else {
        Changed();
    }
}

void TGLDPNG::Assign(const TBitmap& source) {
    fBitmap.Assign(source);
    // Assign always fills the own bitmap; with TargetBitmap set it neither notifies nor marks the
    // palette as modified.
    if (!TargetBitmap) FollowBitmapTransparency();
}

const TBitmap* TGLDPNG::AlphaMask() const {
    const TBitmap& bitmap = Picture();
    const TBitmap& mask = Mask();
    // A mask of another size or format is ignored, so it is never read out of step with the
    // picture.
    const bool usable = HasAlpha && mask.Width() == bitmap.Width() &&
                        mask.Height() == bitmap.Height() &&
                        mask.PixelFormat() == TPixelFormat::pf8bit;
    return usable ? &mask : nullptr;
}

int TGLDPNG::AlphaAt(int x, int y) const {
    // Mask byte 0 shows fully opaque (255), and byte 255 fully transparent.
    if (const TBitmap* mask = AlphaMask()) return 255 - mask->ScanLine(y)[x];
    return Picture().IsTransparentPixel(x, y) ? 0 : 255;
}

void TGLDPNG::SaveToStream(TStream& stream) {
    TGLDPNGWriteStream writer;
    TBitmap& bitmap = Picture();
    writer.CompressionLevel = CompressionLevel;
    writer.FilterType = FilterType;
    writer.SetIDATSize(IDATSize);
    // Copies the shared picture facts, such as interlacing, grey output, texts and gamma, onto the
    // writer.
    static_cast<TPNGPictureInfo&>(writer) = *this;
    writer.Comment = Comment;
    writer.DeflateStrategy = DeflateStrategy;
    writer.OnEncodeRow = OnEncodeRow;
    writer.RowKey = RowKey;
    // The writer itself passes over a mask that does not fit the picture.
    if (HasAlpha) writer.AlphaSource = &Mask();
    // Without a handler of its own the graphic leaves the bitmap untouched.
    std::optional<TEventLoan<TProgressEvent>> progress;
    // The loan puts the bitmap's own handler back when SaveToStream returns or throws.
    if (OnProgress) progress.emplace(bitmap.OnProgress, OnProgress);
    writer.SaveToStream(&bitmap, &stream);
}

void TGLDPNG::LoadFromStream(TStream& stream) {
    TGLDPNGReadStream reader;
    TBitmap& bitmap = Picture();
    reader.OnDecodeRow = OnDecodeRow;
    reader.OnQueryRowKey = OnQueryRowKey;
    reader.RowKey = RowKey;
    reader.CheckMacBinary = CheckMacBinary;
    // The reader decodes alpha straight into the mask, whether it is the own one or an outside
    // one.
    reader.MaskTarget = &Mask();
    try {
        // Declared inside the try, so the bitmap's handler is restored before the bad_alloc is
        // translated.
        std::optional<TEventLoan<TProgressEvent>> progress;
        if (OnProgress) progress.emplace(bitmap.OnProgress, OnProgress);
        reader.LoadFromStream(&bitmap, &stream, 0);
    } catch (const std::bad_alloc&) {
        // A picture too big for the memory at hand is a picture that cannot be read.
        throw EGLDPNG("Read Image (PNG): Read Error");
    }
    // An empty stream is no picture either.
    if (!reader.ImageRead()) throw EGLDPNG("Read Image (PNG): Read Error");

    // The facts are taken only after a successful read, so a failed load leaves them as they were.
    HasAlpha = reader.HasAlpha;
    Comment = reader.Comment;
    Texts = reader.Texts;
    BackgroundColor = reader.BackgroundColor;
    TransparentColor = reader.TransparentColor;
    // Any nonzero interlace method counts as interlaced.
    Interlaced = reader.Interlace != 0;
    Gamma = reader.Gamma;
    PhysUnit = reader.PhysUnit;
    PixelsPerUnitX = reader.PixelsPerUnitX;
    PixelsPerUnitY = reader.PixelsPerUnitY;
    SignificantBits = reader.SignificantBits;
    fSourceBits = reader.SourceBits;
    Grayscale = reader.Grey;
    // This comes last, so listeners see the new facts together with the picture.
    FollowBitmapTransparency();
}

void TGLDPNG::SaveToFile(const std::string& fileName) {
    // Encoded first: a picture that cannot be encoded leaves the file it would replace intact.
    TMemoryStream encoded;
    SaveToStream(encoded);
    TFileStream stream(fileName, TFileMode::fmCreate);
    stream.WriteBuffer(encoded.Bytes().data(), static_cast<std::int64_t>(encoded.Bytes().size()));
    stream.Close();
}

void TGLDPNG::LoadFromFile(const std::string& fileName) {
    TFileStream stream(fileName, TFileMode::fmOpenRead);
    LoadFromStream(stream);
}

bool ReadPNGHeader(const std::uint8_t* data, std::size_t size, TPNGHeader& header) {
    if (IsMacBinaryHeader(data, static_cast<std::int64_t>(size))) {
        data += MacBinaryHeaderSize;
        size -= MacBinaryHeaderSize;
    }
    const std::uint8_t* ihdr = data + sizeof PNGSignature;
    // Needs the signature, the IHDR length and type (8 bytes) and its 13 data bytes; a declared
    // IHDR length under 13 is refused.
    if (size < sizeof PNGSignature + 8 + 13 ||
        std::memcmp(data, PNGSignature, sizeof PNGSignature) != 0 || BigEndian(ihdr) < 13 ||
        std::memcmp(ihdr + 4, "IHDR", 4) != 0) {
        return false;
    }
    const std::uint32_t width = BigEndian(ihdr + 8);
    const std::uint32_t height = BigEndian(ihdr + 12);
    // Zero sizes are refused, and anything above 0x7FFFFFFF would not fit an int.
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return false;
    header.Width = static_cast<int>(width);
    header.Height = static_cast<int>(height);
    // Offsets are counted from the IHDR length field: width at +8, height at +12, bit depth at
    // +16, colour type at +17 and interlace method at +20.
    header.BitDepth = ihdr[16];
    header.ColourType = ihdr[17];
    header.Interlaced = ihdr[20] == 1;
    header.HasTransparency = false;
    // Walks the chunks from the end of the signature for as long as a length and a type still fit,
    // starting with IHDR.
    for (std::size_t at = sizeof PNGSignature; size - at >= 8;) {
        const std::uint32_t length = BigEndian(data + at);
        const std::uint8_t* type = data + at + 4;
        if (std::memcmp(type, "IDAT", 4) == 0) break;
        // Set before the length check, so a tRNS whose data is cut off still counts.
        if (std::memcmp(type, "tRNS", 4) == 0) header.HasTransparency = true;
        if (length > size - at - 8) break;
        // Length, type and CRC take 12 bytes besides the data, so a 13-byte IHDR moves on by 25.
        at += 12 + std::size_t{length};
        // size - at is unsigned, so at must not pass size before the loop test runs again.
        if (at > size) break;
    }
    return true;
}

TPNGPicture DecodePNG(const std::uint8_t* data, std::size_t size) {
    TPNGPicture picture;
    TGLDPNG graphic;
    // Pointing the graphic at the picture's bitmaps makes LoadFromStream decode straight into
    // them.
    graphic.TargetBitmap = &picture.Bitmap;
    graphic.AlphaSource = &picture.Alpha;
    TCustomMemoryStream stream(data, static_cast<std::int64_t>(size));
    graphic.LoadFromStream(stream);
    // The graphic is discarded on return, so its facts are moved rather than copied.
    static_cast<TPNGPictureInfo&>(picture) = std::move(static_cast<TPNGPictureInfo&>(graphic));
    picture.HasAlpha = graphic.HasAlpha;
    return picture;
}

std::vector<std::uint8_t> EncodePNG(const TPNGPicture& picture, const TPNGWriteOptions& options) {
    TGLDPNG graphic;
    // The encoder only reads these: a graphic without OnProgress never lends their events.
    graphic.TargetBitmap = const_cast<TBitmap*>(&picture.Bitmap);
    graphic.AlphaSource = const_cast<TBitmap*>(&picture.Alpha);
    static_cast<TPNGPictureInfo&>(graphic) = picture;
    graphic.HasAlpha = picture.HasAlpha;
    graphic.CompressionLevel = options.CompressionLevel;
    graphic.FilterType = options.FilterType;
    graphic.IDATSize = options.IDATSize;
    graphic.DeflateStrategy = options.DeflateStrategy;
    TMemoryStream stream;
    graphic.SaveToStream(stream);
    return stream.Bytes();
}

}  // namespace tintwave::png
