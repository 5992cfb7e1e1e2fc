/*
 * Deflates image rows, each filtered with a chosen PNG filter, into a fixed buffer handed to
 * OnFlush whenever it fills, and inflates rows back out of compressed pieces pulled through
 * OnFill. On the write side, Init must come before WriteRow or Compress, and Finish ends one
 * stream and leaves the deflater ready for the next. On the read side, Init creates the stream
 * once and Start allocates the window for one image. ReadRow then hands out unfiltered rows in
 * place, each kept until the next call so it can serve as the prior row.
 */
#include "png/GLDZLIB.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace tintwave::png {

namespace {

constexpr int DefaultBufferSize = 24576;
constexpr int MaxBufferSize = 262143;
// Rows are inflated into a window of about this size, so that zlib's fast path does the work.
constexpr std::size_t InflateWindowSize = 128 * 1024;

}  // namespace

TRowDeflater::TRowDeflater() = default;
TRowDeflater::~TRowDeflater() { Free(); }

int TRowDeflater::Init(int level, int bufferSize, int strategy) {
    if (bufferSize <= 0 || bufferSize > MaxBufferSize) bufferSize = DefaultBufferSize;
    // Ends any earlier stream, so calling Init twice neither leaks zlib state nor mixes two
    // streams.
    Free();
    fBuffer.resize(static_cast<std::size_t>(bufferSize));
    fStream = z_stream{};
    if (deflateInit2(&fStream, level, Z_DEFLATED, 15, 8, strategy) != Z_OK) return -1;
    fStreamReady = true;
    fStream.next_out = fBuffer.data();
    fStream.avail_out = static_cast<uInt>(fBuffer.size());
    return 0;
}

void TRowDeflater::PrepareRows(std::size_t rowLength) {
    fChosen.assign(rowLength, 0);
    fCandidate.assign(rowLength, 0);
}

void TRowDeflater::Fill(std::vector<std::uint8_t>& row, TFilterType type) {
    // Byte 0 carries the filter type; the RowLength - 1 data bytes follow it.
    row[0] = type;
    FilterRow(type, CurrentRow, PreviousRow, row.data() + 1, RowLength - 1,
              FilterDistance(BitsPerPixel));
}

void TRowDeflater::ChooseFilter() {
    // Negative values, 1 and values above 5 all write the row unfiltered, copied straight from
    // CurrentRow.
    if (FilterMode < 0 || FilterMode == 1 || FilterMode > 5) {
        fChosen[0] = ftNone;
        std::memcpy(fChosen.data() + 1, CurrentRow, RowLength - 1);
        return;
    }
    if (FilterMode != 0) {
        Fill(fChosen, static_cast<TFilterType>(FilterMode - 1));
        return;
    }
    Fill(fChosen, ftNone);
    std::int64_t best = RowScore(fChosen.data(), RowLength, BitsPerPixel, fHistogram);
    // A score of -1 means the unfiltered row already holds 8 or fewer distinct byte values, so
    // None is kept; with 4 source bits None is always kept.
    if (best == -1 || SourceBits == 4) return;
    // For 1- and 8-bit sources the None score is doubled, so another filter wins only by beating
    // twice that score; e.g. None scoring 3000 needs a candidate above 6000.
    if (SourceBits == 1 || SourceBits == 8) best *= 2;
    for (const TFilterType type : {ftSub, ftUp, ftAverage, ftPaeth}) {
        Fill(fCandidate, type);
        const std::int64_t score = RowScore(fCandidate.data(), RowLength, BitsPerPixel, fHistogram);
        // A candidate with 8 or fewer distinct values is taken at once, without trying the rest.
        if (score == -1) {
            fChosen.swap(fCandidate);
            return;
        }
        if (score > best) {
            // Swapping keeps the best row in fChosen and reuses the old one as the next scratch
            // row.
            fChosen.swap(fCandidate);
            best = score;
        }
    }
}

int TRowDeflater::WriteRow() {
    // Grows the scratch rows when RowLength exceeds them, so Fill never writes past their end.
    if (fChosen.size() < RowLength) PrepareRows(RowLength);
    ChooseFilter();
    return Compress(fChosen.data(), RowLength);
}

int TRowDeflater::Flush() {
    const int result = OnFlush ? OnFlush(*this) : 0;
    fStream.next_out = fBuffer.data();
    fStream.avail_out = static_cast<uInt>(fBuffer.size());
    return result;
}

int TRowDeflater::Compress(const std::uint8_t* data, std::size_t count) {
    if (!fStreamReady) return -1;
    fStream.next_in = const_cast<Bytef*>(data);
    fStream.avail_in = static_cast<uInt>(count);
    // A full buffer goes out at once, also when it fills with the last input byte: deflate
    // refuses to run with no room at all.
    for (;;) {
        if (fStream.avail_out == 0 && Flush() != 0) return -1;
        if (fStream.avail_in == 0) return 0;
        const int result = deflate(&fStream, Z_NO_FLUSH);
        if (result < 0) return result;
    }
}

int TRowDeflater::Finish() {
    if (!fStreamReady) return -1;
    fStream.next_in = nullptr;
    fStream.avail_in = 0;
    for (;;) {
        const int result = deflate(&fStream, Z_FINISH);
        if (result < 0) return -1;
        if (result == Z_STREAM_END) break;
        if (fStream.avail_out == 0) {
            const int flushed = Flush();
            if (flushed != 0) return flushed;
        }
    }
    // The tail that did not fill the buffer still has to go out; an empty piece is not handed over
    // here.
    if (FilledBytes() > 0) {
        const int flushed = Flush();
        if (flushed != 0) return flushed;
    }
    // Reset rather than End keeps the level, strategy and buffer, so the next image needs no Init;
    // next_out already points at an empty buffer.
    deflateReset(&fStream);
    return 0;
}

void TRowDeflater::Free() {
    if (fStreamReady) deflateEnd(&fStream);
    fStreamReady = false;
    fBuffer.clear();
}

TRowInflater::TRowInflater() = default;
TRowInflater::~TRowInflater() { Free(); }

int TRowInflater::Init() {
    if (fStreamReady) return 0;
    fStream = z_stream{};
    if (inflateInit2(&fStream, 15) != Z_OK) return -1;
    fStreamReady = true;
    return 0;
}

int TRowInflater::Start(std::uint64_t totalBytes, std::size_t maxRowLength) {
    if (!fStreamReady) return -1;
    // The window holds at least two rows, the prior and the current, and otherwise up to 128 KiB
    // but no more than the image plus one row; e.g. 1000-byte rows and 5000 bytes in all give
    // max(2000, min(131072, 6000)) = 6000.
    const std::size_t wanted = std::max<std::uint64_t>(
        2 * static_cast<std::uint64_t>(maxRowLength),
        std::min<std::uint64_t>(InflateWindowSize, totalBytes + maxRowLength));
    fWindow.reset(static_cast<std::uint8_t*>(std::malloc(wanted)));
    // One zeroed row, filter slot included, serves as the prior row at the start of every pass.
    fZeroRow.reset(static_cast<std::uint8_t*>(std::calloc(maxRowLength + 1, 1)));
    if (!fWindow || !fZeroRow) return -1;
    fCapacity = wanted;
    fPos = fEnd = fLastRowLength = 0;
    fRemaining = totalBytes;
    return 0;
}

// Inflates until `wanted` bytes lie unread in the window, keeping the row handed out last.
int TRowInflater::Inflate(std::size_t wanted) {
    // Drops everything before the last row handed out; e.g. fPos 3000 with a 1000-byte last row
    // moves the bytes from offset 2000 to the start, leaving fPos at 1000.
    if (fPos > fLastRowLength) {
        const std::size_t from = fPos - fLastRowLength;
        std::memmove(fWindow.get(), fWindow.get() + from, fEnd - from);
        fPos -= from;
        fEnd -= from;
    }
    while (fEnd - fPos < wanted) {
        // Output is capped by the bytes still expected; no room left before the row is complete is
        // a failure.
        const std::uint64_t room = std::min<std::uint64_t>(fCapacity - fEnd, fRemaining);
        if (room == 0) return -1;
        if (fStream.avail_in == 0) {
            const int filled = OnFill ? OnFill(*this) : -1;
            if (filled != 0) return filled < 0 ? filled : -filled;
        }
        fStream.next_out = fWindow.get() + fEnd;
        fStream.avail_out = static_cast<uInt>(room);
        const int result = inflate(&fStream, Z_NO_FLUSH);
        const std::size_t produced = room - fStream.avail_out;
        fEnd += produced;
        fRemaining -= produced;
        if (result < 0) return result;
        // A preset dictionary has no place in image data, and inflate would wait for it forever.
        if (result == Z_NEED_DICT) return Z_DATA_ERROR;
        // A stream that ends before the requested row is complete is truncated data.
        if (result == Z_STREAM_END && fEnd - fPos < wanted) return -1;
    }
    return 0;
}

int TRowInflater::ReadRow(std::size_t rowLength, int bitsPerPixel, bool firstOfPass) {
    // Rows above half the window are refused, because the prior row and the current one must both
    // fit.
    if (!fWindow || rowLength == 0 || rowLength > fCapacity / 2) return -1;
    if (fEnd - fPos < rowLength) {
        const int result = Inflate(rowLength);
        if (result != 0) return result < 0 ? result : -1;
    }
    std::uint8_t* row = fWindow.get() + fPos;
    // The prior row sits directly before the current one in the window, which is why Inflate keeps
    // it when compacting.
    const std::uint8_t* prior = firstOfPass ? fZeroRow.get() : row - fLastRowLength;
    if (!firstOfPass && fLastRowLength != rowLength) return -1;
    if (!UnfilterRow(row[0], row + 1, prior + 1, rowLength - 1, FilterDistance(bitsPerPixel))) {
        return -1;
    }
    fCurrentRow = row;
    fPos += rowLength;
    fLastRowLength = rowLength;
    return 0;
}

void TRowInflater::Reset() {
    if (fStreamReady) inflateReset(&fStream);
    fStream.next_in = nullptr;
    fStream.avail_in = 0;
    fPos = fEnd = fLastRowLength = 0;
}

void TRowInflater::Free() {
    if (fStreamReady) inflateEnd(&fStream);
    fStreamReady = false;
    fWindow.reset();
    fZeroRow.reset();
    fCapacity = 0;
}

}  // namespace tintwave::png
