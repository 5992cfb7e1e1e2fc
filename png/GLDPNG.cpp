// The PNG graphic: its picture, its options and its save and load paths.

#include "png/GLDPNG.h"

#include "png/Errors.h"

namespace tintwave::png {

TGLDPNG::TGLDPNG() = default;

void TGLDPNG::Changed() {
    if (OnChange) OnChange(*this);
}

void TGLDPNG::SetTransparent(bool transparent) {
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
    if (TargetBitmap) {
        Changed();
    } else if (fTransparent != fBitmap.Transparent()) {
        fSyncingTransparency = true;
        SetTransparent(fBitmap.Transparent());
        fSyncingTransparency = false;
    } else {
        Changed();
    }
}

void TGLDPNG::Assign(const TBitmap& source) {
    fBitmap.Assign(source);
    if (!TargetBitmap) FollowBitmapTransparency();
}

int TGLDPNG::AlphaAt(int x, int y) const {
    const TBitmap& bitmap = Picture();
    const TBitmap* mask = AlphaSource ? AlphaSource : &AlphaBitmap;
    if (HasAlpha && mask->Width() == bitmap.Width() && mask->Height() == bitmap.Height() &&
        mask->PixelFormat() == TPixelFormat::pf8bit) {
        return 255 - mask->ScanLine(y)[x];
    }
    return bitmap.IsTransparentPixel(x, y) ? 0 : 255;
}

void TGLDPNG::SaveToStream(TStream& stream) {
    TGLDPNGWriteStream writer;
    TBitmap& bitmap = Picture();
    writer.CompressionLevel = CompressionLevel;
    writer.FilterType = FilterType;
    writer.SetIDATSize(IDATSize);
    writer.Interlaced = Interlaced;
    writer.Grayscale = Grayscale;
    writer.Comment = Comment;
    writer.BackgroundColor = BackgroundColor;
    writer.TransparentColor = TransparentColor;
    writer.Gamma = Gamma;
    writer.SignificantBits = SignificantBits;
    writer.PhysUnit = PhysUnit;
    writer.PixelsPerUnitX = PixelsPerUnitX;
    writer.PixelsPerUnitY = PixelsPerUnitY;
    writer.OnEncodeRow = OnEncodeRow;
    writer.RowKey = RowKey;
    if (HasAlpha)
        writer.AlphaSource = AlphaSource           ? AlphaSource
                             : AlphaBitmap.Empty() ? nullptr
                                                   : &AlphaBitmap;
    TEventLoan<TProgressEvent> progress(bitmap.OnProgress,
                                        OnProgress ? OnProgress : bitmap.OnProgress);
    writer.SaveToStream(&bitmap, &stream);
}

void TGLDPNG::LoadFromStream(TStream& stream) {
    TGLDPNGReadStream reader;
    TBitmap& bitmap = Picture();
    reader.OnDecodeRow = OnDecodeRow;
    reader.OnQueryRowKey = OnQueryRowKey;
    reader.RowKey = RowKey;
    reader.CheckMacBinary = CheckMacBinary;
    reader.MaskTarget = AlphaSource ? AlphaSource : &AlphaBitmap;
    {
        TEventLoan<TProgressEvent> progress(bitmap.OnProgress,
                                            OnProgress ? OnProgress : bitmap.OnProgress);
        reader.LoadFromStream(&bitmap, &stream, 0);
    }
    // An empty stream is no picture either.
    if (!reader.ImageRead()) throw EGLDPNG("Read Image (PNG): Read Error");

    HasAlpha = reader.HasAlpha;
    Comment = reader.Comment;
    BackgroundColor = reader.BackgroundColor;
    TransparentColor = reader.TransparentColor;
    Interlaced = reader.Interlace != 0;
    Gamma = reader.Gamma;
    PhysUnit = reader.PhysUnit;
    PixelsPerUnitX = reader.PixelsPerUnitX;
    PixelsPerUnitY = reader.PixelsPerUnitY;
    SignificantBits = reader.SignificantBits;
    fSourceBits = reader.SourceBits;
    Grayscale = reader.Grey;
    FollowBitmapTransparency();
}

void TGLDPNG::SaveToFile(const std::string& fileName) {
    TFileStream stream(fileName, TFileMode::fmCreate);
    SaveToStream(stream);
}

void TGLDPNG::LoadFromFile(const std::string& fileName) {
    TFileStream stream(fileName, TFileMode::fmOpenRead);
    LoadFromStream(stream);
}

}  // namespace tintwave::png
