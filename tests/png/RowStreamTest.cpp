// The compressed row stream: filters, the adaptive choice, pieces handed out, rows read back.

#include <gtest/gtest.h>

#include <random>

#include "png/GLDZLIB.h"

using namespace tintwave::png;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Tests the row compression layer: RowScore, the PNG row filters and their inverse, and
// TRowDeflater's choice of filter. It also checks how the deflater hands output to OnFlush in
// buffer-sized pieces, and how TRowInflater reads rows back as OnFill supplies input. Collector
// records each flushed piece and joins their bytes. RowTrip deflates rows under every filter mode
// and keeps the raw rows for comparison. Noise gives the same bytes for the same seed, because
// mt19937's sequence is fixed, so any failure repeats.
Bytes Noise(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

TEST(RowScore, ReportsFewDistinctValuesAndWeighsTheCommonest) {
    std::array<std::int32_t, 256> histogram{};
    const Bytes same(40, 7);
    // These expectations give -1 whenever the count of distinct values is at most the third
    // argument. One and eight distinct values against 8 give -1, while ten distinct values score
    // against both 8 and 4.
    EXPECT_EQ(RowScore(same.data(), same.size(), 8, histogram), -1);
    Bytes ten(10);
    for (int i = 0; i < 10; ++i) ten[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(RowScore(ten.data(), 8, 8, histogram), -1);     // 8 distinct values
    EXPECT_EQ(RowScore(ten.data(), 10, 8, histogram), 966);   // 10/1.5/10*1000 + 3/10*1000
    EXPECT_EQ(RowScore(ten.data(), 10, 4, histogram), 1200);  // 10/1.5/10*1500 + 2/10*1000
}

TEST(RowFilters, EveryFilterIsUndoneAtEveryDistance) {
    // Whole pixels, and rows with a few bytes over, at every distance.
    for (const auto& [distance, length] :
         {std::pair{1, 61}, {2, 62}, {3, 60}, {3, 61}, {4, 64}, {4, 61}, {6, 60}, {8, 64}}) {
        // Distance is bytes per pixel. Lengths that are not a multiple of it leave a partial pixel
        // at the end of the row.
        const Bytes prior = Noise(static_cast<std::size_t>(length), 1);
        const Bytes raw = Noise(static_cast<std::size_t>(length), 2);
        for (int type = ftNone; type <= ftPaeth; ++type) {
            Bytes row(raw.size());
            FilterRow(static_cast<TFilterType>(type), raw.data(), prior.data(), row.data(),
                      row.size(), distance);
            if (type != ftNone) {
                // With noise rows every real filter changes the bytes, so a filter that did
                // nothing would be caught.
                EXPECT_NE(row, raw);
            }
            // Undoes the filter in place over the filtered row, using the same prior row.
            ASSERT_TRUE(UnfilterRow(type, row.data(), prior.data(), row.size(), distance));
            EXPECT_EQ(row, raw) << "type " << type << " distance " << distance;
        }
    }
    Bytes row(4, 1);
    // Filter type 5 is not a PNG filter, so UnfilterRow returns false.
    EXPECT_FALSE(UnfilterRow(5, row.data(), row.data(), row.size(), 1));
}

TEST(RowFilters, SmallPixelsUseADistanceOfOneByte) {
    // Bits per pixel become whole bytes, with at least one: 1 and 4 bits give 1, 24 gives 3 and 64
    // gives 8.
    EXPECT_EQ(FilterDistance(1), 1);
    EXPECT_EQ(FilterDistance(4), 1);
    EXPECT_EQ(FilterDistance(24), 3);
    EXPECT_EQ(FilterDistance(64), 8);
    const Bytes raw = {10, 20, 30};
    const Bytes prior = {0, 0, 0};
    Bytes out(3);
    FilterRow(ftSub, raw.data(), prior.data(), out.data(), 3, FilterDistance(1));
    // Sub subtracts the byte one distance back: 10, 20 − 10, 30 − 20.
    EXPECT_EQ(out, (Bytes{10, 10, 10}));
}

// Collects what the deflater hands out.
struct Collector {
    std::vector<std::size_t> Pieces;
    Bytes Data;
    void Attach(TRowDeflater& deflater) {
        // Each call records the filled size and copies that many bytes, so Data ends up as the
        // whole compressed stream in order.
        deflater.OnFlush = [this](TRowDeflater& d) {
            Pieces.push_back(d.FilledBytes());
            Data.insert(Data.end(), d.Buffer(), d.Buffer() + d.FilledBytes());
            return 0;
        };
    }
};

std::uint8_t FilterWritten(int mode, int sourceBits, const Bytes& raw) {
    TRowDeflater deflater;
    Collector collector;
    collector.Attach(deflater);
    // Level 6 with buffer size 0, which falls back to the default size, as a later test shows.
    EXPECT_EQ(deflater.Init(6, 0), 0);
    const Bytes prior(raw.size(), 0);
    deflater.FilterMode = mode;
    deflater.SourceBits = sourceBits;
    deflater.BitsPerPixel = sourceBits;
    // One extra byte is needed for the filter type that starts each row.
    deflater.RowLength = raw.size() + 1;
    deflater.CurrentRow = raw.data();
    deflater.PreviousRow = prior.data();
    EXPECT_GE(deflater.WriteRow(), 0);
    // LastFilter reports the filter type written for that row.
    return deflater.LastFilter();
}

TEST(RowDeflater, ChoosesTheFilterByMode) {
    Bytes ramp(300);
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<std::uint8_t>(i * 3);
    const Bytes noise = Noise(300, 3);
    EXPECT_EQ(FilterWritten(0, 24, Bytes(300, 9)), ftNone);  // already compressible
    EXPECT_EQ(FilterWritten(0, 24, ramp), ftSub);            // Sub leaves one value
    EXPECT_EQ(FilterWritten(0, 4, ramp), ftNone);            // never tried for 4-bit sources
    EXPECT_EQ(FilterWritten(1, 24, ramp), ftNone);
    // Modes 2 to 5 force filter types 1 to 4, Sub through Paeth, even on noise.
    for (int mode = 2; mode <= 5; ++mode) EXPECT_EQ(FilterWritten(mode, 24, noise), mode - 1);
    // An unknown mode writes the row unfiltered.
    EXPECT_EQ(FilterWritten(9, 24, ramp), ftNone);
}

TEST(RowDeflater, HandsOutFullBuffersAndThenTheRest) {
    TRowDeflater deflater;
    Collector collector;
    collector.Attach(deflater);
    ASSERT_EQ(deflater.Init(0, 256), 0);  // stored: the output is a little above the input
    const Bytes data = Noise(3000, 4);
    ASSERT_EQ(deflater.Compress(data.data(), data.size()), 0);
    ASSERT_EQ(deflater.Finish(), 0);
    // 3000 stored bytes in 256-byte buffers need at least 3000 / 256 ≈ 11.7, so 12 pieces.
    ASSERT_GE(collector.Pieces.size(), 12u);
    for (std::size_t i = 0; i + 1 < collector.Pieces.size(); ++i)
        EXPECT_EQ(collector.Pieces[i], 256u);
    // Every piece but the last is a full buffer. The last holds the remainder and the test expects
    // it never to be empty.
    EXPECT_GT(collector.Pieces.back(), 0u);
    EXPECT_LE(collector.Pieces.back(), 256u);

    uLongf size = static_cast<uLongf>(data.size());
    Bytes back(data.size());
    // Inflating the joined pieces shows they form one valid zlib stream, in the right order.
    ASSERT_EQ(uncompress(back.data(), &size, collector.Data.data(),
                         static_cast<uLong>(collector.Data.size())),
              Z_OK);
    EXPECT_EQ(back, data);
}

TEST(RowDeflater, OutOfRangeBufferSizesFallBackToTheDefault) {
    // Zero, negative and too-large sizes all fall back. 60000 stored bytes exceed one default
    // buffer of 24576, so the first piece is a full one.
    for (const int size : {0, -5, 262144}) {
        TRowDeflater deflater;
        Collector collector;
        collector.Attach(deflater);
        ASSERT_EQ(deflater.Init(0, size), 0);
        const Bytes data = Noise(60000, 5);
        deflater.Compress(data.data(), data.size());
        deflater.Finish();
        EXPECT_EQ(collector.Pieces.front(), 24576u);
    }
}

// Deflates rows with every filter in turn, then reads them back feeding `piece` bytes at a time.
struct RowTrip {
    std::vector<Bytes> Rows;
    Bytes Compressed;

    RowTrip(int rows, std::size_t length, int bitsPerPixel) {
        TRowDeflater deflater;
        Collector collector;
        collector.Attach(deflater);
        deflater.Init(9, 300);
        deflater.BitsPerPixel = bitsPerPixel;
        deflater.RowLength = length + 1;
        Bytes prior(length, 0);
        for (int r = 0; r < rows; ++r) {
            Rows.push_back(Noise(length, static_cast<unsigned>(r)));
            // Every fifth byte is set to the row number, giving the rows some repeated values
            // among the noise.
            for (std::size_t i = 0; i < length; i += 5)
                Rows.back()[i] = static_cast<std::uint8_t>(r);
            // The filter mode cycles from 0 to 5 with the row number, so every mode is met by the
            // inflater.
            deflater.FilterMode = r % 6;
            deflater.CurrentRow = Rows.back().data();
            deflater.PreviousRow = prior.data();
            deflater.WriteRow();
            // The raw row, not the filtered one, becomes the prior row for the next row's filters.
            prior = Rows.back();
        }
        deflater.Finish();
        Compressed = collector.Data;
    }
};

TEST(RowInflater, ReadsRowsBackWhateverThePiecesAre) {
    const RowTrip trip(40, 96, 24);
    // Pieces of 1 and 7 bytes split the stream at many points inside rows, while 100000 hands it
    // over in one go.
    for (const std::size_t piece : {1u, 7u, 100000u}) {
        TRowInflater inflater;
        std::size_t offset = 0;
        inflater.OnFill = [&](TRowInflater& sender) {
            // Returns 1 once every byte has been handed out. Otherwise it points next_in and
            // avail_in at the next piece and returns 0.
            if (offset >= trip.Compressed.size()) return 1;
            const std::size_t n = std::min(piece, trip.Compressed.size() - offset);
            sender.Stream().next_in = const_cast<Bytef*>(trip.Compressed.data() + offset);
            sender.Stream().avail_in = static_cast<uInt>(n);
            offset += n;
            return 0;
        };
        ASSERT_EQ(inflater.Init(), 0);
        // The total is 40 rows of 97 bytes, each being 96 data bytes plus the filter byte.
        ASSERT_EQ(inflater.Start(40 * 97, 97), 0);
        for (int r = 0; r < 40; ++r) {
            // The third argument is true only for the first row. CurrentRow() + 1 skips the filter
            // byte and leaves the unfiltered data.
            ASSERT_EQ(inflater.ReadRow(97, 24, r == 0), 0) << "row " << r << " piece " << piece;
            EXPECT_EQ(Bytes(inflater.CurrentRow() + 1, inflater.CurrentRow() + 97),
                      trip.Rows[static_cast<std::size_t>(r)]);
        }
    }
}

TEST(RowInflater, FailsOnEarlyEndsMissingDataAndUnknownFilters) {
    const RowTrip trip(4, 20, 8);
    auto feed = [](const Bytes& data) {
        // Hands over its own copy of data on the first call and returns 1 on every later call.
        return [data, done = false](TRowInflater& sender) mutable {
            if (done) return 1;
            done = true;
            sender.Stream().next_in = const_cast<Bytef*>(data.data());
            sender.Stream().avail_in = static_cast<uInt>(data.size());
            return 0;
        };
    };
    {
        TRowInflater inflater;  // the stream holds 4 rows; a fifth is asked for
        inflater.OnFill = feed(trip.Compressed);
        inflater.Init();
        inflater.Start(5 * 21, 21);
        for (int r = 0; r < 4; ++r) ASSERT_EQ(inflater.ReadRow(21, 8, r == 0), 0);
        EXPECT_LT(inflater.ReadRow(21, 8, false), 0);
    }
    {
        TRowInflater inflater;  // compressed data cut short
        // Only the first 10 compressed bytes are handed over, and the test expects the very first
        // row to fail.
        inflater.OnFill = feed(Bytes(trip.Compressed.begin(), trip.Compressed.begin() + 10));
        inflater.Init();
        inflater.Start(4 * 21, 21);
        EXPECT_LT(inflater.ReadRow(21, 8, true), 0);
    }
    {
        Bytes row(21, 0);
        // Filter byte 5 is outside PNG's 0 to 4. The rest is a valid zlib stream from compress, so
        // only the filter can fail.
        row[0] = 5;
        uLongf size = compressBound(21);
        Bytes packed(size);
        compress(packed.data(), &size, row.data(), 21);
        packed.resize(size);
        TRowInflater inflater;
        inflater.OnFill = feed(packed);
        inflater.Init();
        inflater.Start(21, 21);
        EXPECT_LT(inflater.ReadRow(21, 8, true), 0);
    }
}

}  // namespace
