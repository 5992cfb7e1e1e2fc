/*
 * Implements the reader's input side. LoadFromStream sets a window of DataSize bytes starting at
 * the stream's current position. It reads a memory stream's storage in place; any other stream is
 * read through a 64 KiB buffer. It may then skip a MacBinary header before running the derived
 * ReadImage. Every read first asks Available to check the window, then takes bytes at fCursor and
 * moves Position on with Consume; fBytesLeft counts the bytes ready at the cursor. However
 * decoding ends, FinishRead frees the buffer and seeks the stream to just after the consumed
 * bytes.
 */
#include <algorithm>
#include <cstring>

#include "png/Errors.h"
#include "png/VADStream.h"

namespace tintwave::png {

bool IsMacBinaryHeader(const std::uint8_t* data, std::int64_t size) {
    // The size test comes first, so data[74] is read only when 128 bytes are in view.
    return size >= MacBinaryHeaderSize && data[0] == 0 && data[74] == 0;
}

void TGLDCustomReadStream::LoadFromStream(TBitmap* bitmap, TStream* stream, std::int64_t size) {
    if (!bitmap) throw EInvalidGraphic("LoadFromStream: Not Used GraphicClass");
    // Pixels written while loading are no change anyone should hear of.
    TEventLoan<TNotifyEvent> silence(bitmap->OnChange, nullptr);

    Stream = stream;
    Bitmap = bitmap;
    fStreamStart = stream->Position();
    const std::int64_t available = stream->Size() - fStreamStart;
    // A positive size is capped by what the stream still holds: a 1000-byte stream at position 200
    // with size 5000 gives 800.
    DataSize = size > 0 ? std::min(size, available) : available;
    Position = 0;
    ReadError = Stopped = MacBinarySkipped = false;
    Comment.clear();
    PaletteCount = PhysUnit = 0;
    PixelsPerUnitX = PixelsPerUnitY = 0;
    // An empty window fails before the Finish guard exists, so the stream is not seeked back.
    if (DataSize <= 0) {
        ReadError = true;
        return;
    }

    // For a memory stream the whole window is ready at the cursor, so Available's check alone
    // keeps every read in range and FillBuffer is not reached.
    if (auto* memory = dynamic_cast<TCustomMemoryStream*>(stream)) {
        fCursor = memory->Memory() + fStreamStart;
        fBytesLeft = DataSize;
    } else {
        // FinishRead frees the buffer after each load, so it is allocated again here.
        if (fBuffer.empty()) fBuffer.resize(BufferSize);
        fBytesLeft = 0;
        // Primes the buffer so the MacBinary test below can look at the first bytes.
        FillBuffer(0, 0);
    }

    struct Finish {
        TGLDCustomReadStream& self;
        // Runs FinishRead whether ReadImage returns or throws.
        ~Finish() { self.FinishRead(); }
    } finish{*this};

    // DataSize > 128 leaves data after the header, and fBytesLeft >= 128 puts the whole header in
    // view.
    if (CheckMacBinary && DataSize > MacBinaryHeaderSize && fBytesLeft >= MacBinaryHeaderSize &&
        IsMacBinaryHeader(fCursor, fBytesLeft)) {
        MacBinarySkipped = true;
        Consume(MacBinaryHeaderSize);
    }
    // Cleared before each decode so no entries from an earlier image remain.
    PaletteTable.fill(TPaletteEntry{});
    ReadImage();
}

void TGLDCustomReadStream::FinishRead() {
    fBuffer.clear();
    fBuffer.shrink_to_fit();
    fCursor = nullptr;
    fBytesLeft = 0;
    // Position counts every consumed byte, including a skipped MacBinary header, so the stream
    // ends just behind them.
    Stream->Seek(fStreamStart + Position, TSeekOrigin::soBeginning);
}

bool TGLDCustomReadStream::Available(std::int64_t count) {
    if (ReadError || Stopped) return false;
    // Failure is sticky: once ReadError is set, every later read stops at the first test.
    if (count > DataSize - Position) {
        ReadError = true;
        return false;
    }
    return true;
}

// Keeps the `keep` unread bytes, reads behind them, and fails (setting ReadError) when fewer
// than `need` bytes then lie in the buffer.
bool TGLDCustomReadStream::FillBuffer(std::int64_t keep, std::int64_t need) {
    if (keep > 0) std::memmove(fBuffer.data(), fCursor, static_cast<std::size_t>(keep));
    // Asks for no more than the buffer can hold after the kept bytes, and no more than the window
    // still has.
    const std::int64_t want = std::min(BufferSize - keep, DataSize - Position - keep);
    const std::int64_t got = want > 0 ? Stream->Read(fBuffer.data() + keep, want) : 0;
    fCursor = fBuffer.data();
    fBytesLeft = keep + got;
    // A stream that delivers less than the window promised is a read error too.
    if (fBytesLeft < need) {
        ReadError = true;
        return false;
    }
    return true;
}

void TGLDCustomReadStream::Consume(std::int64_t count) {
    fCursor += count;
    fBytesLeft -= count;
    Position += count;
}

std::uint8_t TGLDCustomReadStream::ReadByte() {
    if (!Available(1) || (fBytesLeft < 1 && !FillBuffer(0, 1))) return 0;
    const std::uint8_t value = fCursor[0];
    Consume(1);
    return value;
}

std::uint16_t TGLDCustomReadStream::ReadWordBE() {
    // A value split across the buffer end keeps its first bytes and refills behind them.
    if (!Available(2) || (fBytesLeft < 2 && !FillBuffer(fBytesLeft, 2))) return 0;
    const auto value = static_cast<std::uint16_t>(fCursor[0] << 8 | fCursor[1]);
    Consume(2);
    return value;
}

std::uint32_t TGLDCustomReadStream::ReadLongBE() {
    if (!Available(4) || (fBytesLeft < 4 && !FillBuffer(fBytesLeft, 4))) return 0;
    const std::uint32_t value = static_cast<std::uint32_t>(fCursor[0]) << 24 |
                                static_cast<std::uint32_t>(fCursor[1]) << 16 |
                                static_cast<std::uint32_t>(fCursor[2]) << 8 | fCursor[3];
    Consume(4);
    return value;
}

void TGLDCustomReadStream::ReadBytes(void* dest, std::int64_t count) {
    if (count <= 0 || !Available(count)) return;
    auto* out = static_cast<std::uint8_t*>(dest);
    if (count > fBytesLeft) {
        const std::int64_t head = fBytesLeft;
        if (head > 0) std::memcpy(out, fCursor, static_cast<std::size_t>(head));
        Consume(head);
        out += head;
        count -= head;
        // A remainder of 64 KiB or more goes straight into the caller's memory; ReadBuffer raises
        // EStreamError if the stream comes up short.
        if (count >= BufferSize) {
            Stream->ReadBuffer(out, count);
            Position += count;
            return;
        }
        if (!FillBuffer(0, count)) return;
    }
    std::memcpy(out, fCursor, static_cast<std::size_t>(count));
    Consume(count);
}

void TGLDCustomReadStream::SkipBytes(std::int64_t count) {
    if (count <= 0 || !Available(count)) return;
    if (count <= fBytesLeft) {
        Consume(count);
        return;
    }
    // The buffered bytes count as skipped, so the stream seeks only past the rest; fBytesLeft = 0
    // makes the next read refill.
    Stream->Seek(count - fBytesLeft, TSeekOrigin::soCurrent);
    Position += count;
    fBytesLeft = 0;
}

std::int64_t TGLDCustomReadStream::ReadInPlace(const std::uint8_t** data, std::int64_t count) {
    if (count <= 0 || !Available(count) || (fBytesLeft < 1 && !FillBuffer(0, 1))) return 0;
    // May hand out fewer than count bytes when the buffer holds fewer, so callers repeat until
    // they have all.
    const std::int64_t n = std::min(count, fBytesLeft);
    *data = fCursor;
    Consume(n);
    return n;
}

void TGLDCustomReadStream::SetupBitmap() {
    TBitmap& bitmap = *Bitmap;
    // Sizes to zero first, so the format and palette changes below apply to an empty bitmap.
    bitmap.SetSize(0, 0);
    bitmap.SetPixelFormat(TPixelFormat::pf1bit);
    bitmap.SetTransparent(false);
    bitmap.SetPixelFormat(PixelFormatFromBits(BitsPerPixel));
    // Only the first PaletteCount entries become the palette; 0 gives an empty one.
    bitmap.SetPalette(TPalette(PaletteTable.begin(), PaletteTable.begin() + PaletteCount));
    bitmap.SetSize(Width, Height);
}

}  // namespace tintwave::png
