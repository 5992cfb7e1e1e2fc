#pragma once
// Private to png/.
// The compressed row stream: PNG row filters, deflating filtered rows into fixed-size pieces,
// and inflating rows back out of pieces pulled from the caller.

#include <zlib.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tintwave::png {

enum TFilterType : std::uint8_t { ftNone = 0, ftSub = 1, ftUp = 2, ftAverage = 3, ftPaeth = 4 };

// Bytes between a byte and the same byte of the pixel before: at least 1.
constexpr int FilterDistance(int bitsPerPixel) { return (bitsPerPixel + 7) / 8; }

// Writes `count` filtered bytes of `raw` into `out`, which overlaps neither row; `prior` is the
// previous raw row.
void FilterRow(TFilterType type, const std::uint8_t* raw, const std::uint8_t* prior,
               std::uint8_t* out, std::size_t count, int distance);
// Undoes filter `type` in place against the previous unfiltered row; false for an unknown type.
bool UnfilterRow(int type, std::uint8_t* row, const std::uint8_t* prior, std::size_t count,
                 int distance);

// How compressible a filtered row (filter byte included) looks: higher is better, and -1 when
// it holds 8 or fewer distinct byte values.
std::int64_t RowScore(const std::uint8_t* row, std::size_t count, int bitsPerPixel,
                      std::array<std::int32_t, 256>& histogram);

class TRowDeflater {
  public:
    // Hands over the first FilledBytes() bytes of Buffer(); 0 means success.
    using TFlushEvent = std::function<int(TRowDeflater& sender)>;

    TRowDeflater();
    ~TRowDeflater();
    TRowDeflater(const TRowDeflater&) = delete;
    TRowDeflater& operator=(const TRowDeflater&) = delete;

    // A bufferSize <= 0 or above 262,143 becomes 24,576. `strategy` is zlib's. 0 on success,
    // -1 on failure.
    int Init(int level, int bufferSize, int strategy = Z_DEFAULT_STRATEGY);
    // Makes room for filtered rows of up to `rowLength` bytes (filter byte included).
    void PrepareRows(std::size_t rowLength);
    // Filters CurrentRow against PreviousRow (RowLength - 1 data bytes each) and compresses it.
    // Negative when zlib fails.
    int WriteRow();
    int Compress(const std::uint8_t* data, std::size_t count);
    // Ends the zlib stream, hands out the last piece and resets for reuse.
    int Finish();
    void Free();

    const std::uint8_t* Buffer() const { return fBuffer.data(); }
    std::size_t FilledBytes() const { return fBuffer.size() - fStream.avail_out; }
    // The filter byte of the row written last.
    std::uint8_t LastFilter() const { return fChosen[0]; }

    TFlushEvent OnFlush;
    int FilterMode = 1;  // 0 adaptive, 1 None, 2 Sub, 3 Up, 4 Average, 5 Paeth; others None
    int SourceBits = 24;
    int BitsPerPixel = 24;
    std::size_t RowLength = 0;
    const std::uint8_t* CurrentRow = nullptr;
    const std::uint8_t* PreviousRow = nullptr;

  private:
    void ChooseFilter();
    void Fill(std::vector<std::uint8_t>& row, TFilterType type);
    int Flush();

    z_stream fStream{};
    bool fStreamReady = false;
    std::vector<std::uint8_t> fBuffer;
    std::vector<std::uint8_t> fChosen;
    std::vector<std::uint8_t> fCandidate;
    std::array<std::int32_t, 256> fHistogram{};
};

class TRowInflater {
  public:
    // Must point Stream().next_in / avail_in at fresh compressed bytes and return 0, or return
    // non-zero when there are none.
    using TFillEvent = std::function<int(TRowInflater& sender)>;

    TRowInflater();
    ~TRowInflater();
    TRowInflater(const TRowInflater&) = delete;
    TRowInflater& operator=(const TRowInflater&) = delete;

    // 0 on success, -1 on failure.
    int Init();
    // Prepares for `totalBytes` of inflated data in rows of at most `maxRowLength` bytes. Rows
    // are inflated many at a time into one window and handed out in place, so zlib seldom
    // works near the end of its output. Never inflates beyond `totalBytes`.
    int Start(std::uint64_t totalBytes, std::size_t maxRowLength);
    // Inflates the next row of `rowLength` bytes (filter byte first) and unfilters it;
    // `firstOfPass` makes the previous row zero. Negative on any failure.
    int ReadRow(std::size_t rowLength, int bitsPerPixel, bool firstOfPass);
    void Reset();
    void Free();

    z_stream& Stream() { return fStream; }
    // The row ReadRow produced, filter byte first; valid until the next ReadRow.
    std::uint8_t* CurrentRow() const { return fCurrentRow; }

    TFillEvent OnFill;

  private:
    struct FreeDeleter {
        void operator()(std::uint8_t* p) const { std::free(p); }
    };
    int Inflate(std::size_t wanted);

    z_stream fStream{};
    bool fStreamReady = false;
    std::unique_ptr<std::uint8_t, FreeDeleter> fWindow;
    std::unique_ptr<std::uint8_t, FreeDeleter> fZeroRow;
    std::size_t fCapacity = 0;
    std::size_t fPos = 0;
    std::size_t fEnd = 0;
    std::size_t fLastRowLength = 0;
    std::uint64_t fRemaining = 0;
    std::uint8_t* fCurrentRow = nullptr;
};

}  // namespace tintwave::png
