/*
 * Implements the pixel-format mapping, the Adam7 row count, the progress model shared by reader
 * and writer, and the writer's 64 KiB output buffer. SaveToStream starts a write session by
 * resetting the counters. It then runs the derived WriteImage and flushes whatever is left.
 * WriteBytes and WriteLongBE gather output in the buffer and push it to the stream when it fills.
 * Progress stages split up the 99 percent left after the start, and a report goes out only when
 * the percentage rises.
 */
#include "png/VADStream.h"

#include <algorithm>
#include <cstring>

#include "png/Errors.h"

namespace tintwave::png {

TPixelFormat PixelFormatFromBits(int bits) {
    switch (bits) {
        case 1:
            return TPixelFormat::pf1bit;
        case 4:
            return TPixelFormat::pf4bit;
        case 8:
            return TPixelFormat::pf8bit;
        case 32:
            return TPixelFormat::pf32bit;
        default:
            // Any bit count other than 1, 4, 8 and 32 falls to 24-bit.
            return TPixelFormat::pf24bit;
    }
}

int BitsFromPixelFormat(TPixelFormat format) {
    const int bits = StorageBits(format);
    // Device-dependent and 16-bit formats are written as 24-bit.
    return format == TPixelFormat::pfDevice || bits == 16 ? 24 : bits;
}

std::int64_t InterlacedRowCount(int interlace, std::int64_t height) {
    const std::int64_t h = height;
    if (interlace == 0) return h;
    if (interlace != 1) return 0;
    // The seven passes are counted in turn. With h = 10, passes 1 and 2 give 2 each, pass 4 gives
    // 3, pass 6 gives 5, pass 3 gives 1, pass 5 gives 2 and pass 7 gives 5, for 20 rows.
    std::int64_t rows = 2 * ((h + 7) / 8) + (h + 3) / 4 + (h + 1) / 2;
    if (h >= 5) rows += (h + 3) / 8;
    if (h >= 3) rows += (h + 1) / 4;
    if (h >= 2) rows += h / 2;
    return rows;
}

bool ReportProgress(int percent, TBitmap* bitmap, const std::string& message) {
    if (!bitmap || !bitmap->OnProgress) return false;
    TProgressStage stage = TProgressStage::psRunning;
    // 0 marks the start, 1..99 a running step, and anything else the end, which is always reported
    // as 100.
    if (percent == 0) {
        stage = TProgressStage::psStarting;
    } else if (percent < 1 || percent > 99) {
        stage = TProgressStage::psEnding;
        percent = 100;
    }
    bitmap->OnProgress(*bitmap, stage, percent, false, TRect{}, message);
    return false;
}

void TGLDImageStream::Report(int percent) {
    // Stopped is overwritten on every report, and ReportProgress always returns false.
    Stopped = ReportProgress(percent, Bitmap, ProgressMessage);
}

void TGLDImageStream::ProgressStart() {
    fProgressBase = fProgressLast = fProgressShare = 0;
    fProgressRemaining = 99;
    Stopped = false;
    Report(0);
}

void TGLDImageStream::ProgressStage(int mode, std::int64_t total, int sharePercent) {
    // Closes the previous stage by folding its share into the base. With 99 remaining,
    // sharePercent 40 gets 99*40/100 = 39; a following stage at 50 gets 60*50/100 = 30.
    // Out-of-range percentages take all that remains.
    fProgressBase += fProgressShare;
    fProgressLast = fProgressBase;
    fProgressRemaining -= fProgressShare;
    fStageMode = mode;
    // Mode 0 measures by stream position: the total becomes the stream size and the stage starts
    // at the current position.
    if (mode == 0) {
        total = ProgressSize();
        fStageStart = ProgressPosition();
    }
    // A minimum total of 1 keeps ProgressStep from dividing by zero.
    fStageTotal = total > 0 ? total : 1;
    fProgressShare = sharePercent >= 1 && sharePercent <= 99
                         ? fProgressRemaining * sharePercent / 100
                         : fProgressRemaining;
}

void TGLDImageStream::ProgressStep(std::int64_t count) {
    std::int64_t p = 0;
    if (fStageMode == 0) {
        p = fProgressShare * (ProgressPosition() - fStageStart) / fStageTotal;
    } else {
        // Once count reaches the total, the step reports the full share.
        p = count >= fStageTotal ? fProgressShare : count * fProgressShare / fStageTotal;
    }
    p += fProgressBase;
    // Equal or backward steps send no report, so the percentages only rise.
    if (p > fProgressLast) {
        fProgressLast = static_cast<int>(p);
        Report(fProgressLast);
    }
}

void TGLDImageStream::ProgressEnd() { Report(100); }

TGLDCustomWriteStream::TGLDCustomWriteStream() : fBuffer(BufferSize) {}

void TGLDCustomWriteStream::SaveToStream(TBitmap* bitmap, TStream* stream) {
    if (!bitmap) throw EInvalidGraphic("SaveToStream: Not Used GraphicClass");
    Bitmap = bitmap;
    Stream = stream;
    fBuffered = 0;
    BytesWritten = 0;
    // WriteImage writes through WriteBytes and WriteLongBE; the flush after it hands the buffered
    // tail to the stream.
    WriteImage();
    FlushBuffer();
}

void TGLDCustomWriteStream::WriteBytes(const void* data, std::int64_t count) {
    if (Stopped || count <= 0) return;
    // A block this large bypasses the buffer. Pending bytes are flushed first so the output keeps
    // its order.
    if (count >= BufferSize - 16) {
        FlushBuffer();
        Stream->WriteBuffer(data, count);
        BytesWritten += count;
        return;
    }
    // The flush always makes room, since a buffered block is smaller than BufferSize - 16.
    if (fBuffered + count >= BufferSize) FlushBuffer();
    std::memcpy(fBuffer.data() + fBuffered, data, static_cast<std::size_t>(count));
    fBuffered += count;
}

void TGLDCustomWriteStream::WriteLongBE(std::uint32_t value) {
    if (Stopped) return;
    if (fBuffered + 4 >= BufferSize) FlushBuffer();
    std::uint8_t* p = fBuffer.data() + fBuffered;
    p[0] = static_cast<std::uint8_t>(value >> 24);
    p[1] = static_cast<std::uint8_t>(value >> 16);
    p[2] = static_cast<std::uint8_t>(value >> 8);
    p[3] = static_cast<std::uint8_t>(value);
    fBuffered += 4;
}

void TGLDCustomWriteStream::FlushBuffer() {
    if (fBuffered == 0) return;
    Stream->WriteBuffer(fBuffer.data(), fBuffered);
    // BytesWritten counts only bytes handed to the stream, not those still buffered.
    BytesWritten += fBuffered;
    fBuffered = 0;
}

// For the writer, mode-0 progress follows the output stream's own position and size.
std::int64_t TGLDCustomWriteStream::ProgressPosition() { return Stream->Position(); }
std::int64_t TGLDCustomWriteStream::ProgressSize() { return Stream->Size(); }

}  // namespace tintwave::png
