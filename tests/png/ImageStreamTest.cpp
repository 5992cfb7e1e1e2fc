// The image stream bases: helpers, progress model, bounded reads, buffered output.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>

#include "png/Errors.h"
#include "png/GLDPNG.h"
#include "png/PNGPasses.h"
#include "png/VADStream.h"

using namespace tintwave::png;

namespace {

// Each row takes width times bits rounded up to whole bytes, then up to a multiple of 4: 3 * 24
// bits is 9 bytes, padded to 12, and 33 one-bit pixels need 5 bytes, padded to 8.
TEST(ImageStreamHelpers, RowStridePadsToFourBytes) {
    EXPECT_EQ(RowStride(1, 1), 4);
    EXPECT_EQ(RowStride(3, 24), 12);
    EXPECT_EQ(RowStride(5, 24), 16);
    EXPECT_EQ(RowStride(33, 1), 8);
    EXPECT_EQ(RowStride(9, 4), 8);
}

// With a first argument of 0 the height itself comes back, with 2 the result is 0, and with 1 it
// is the Adam7 total: height 8 gives 1 + 1 + 1 + 2 + 2 + 4 + 4 = 15.
TEST(ImageStreamHelpers, InterlacedRowCountAddsTheRowsOfEveryPass) {
    EXPECT_EQ(InterlacedRowCount(1, 1), 4);
    EXPECT_EQ(InterlacedRowCount(1, 8), 15);
    EXPECT_EQ(InterlacedRowCount(0, 37), 37);
    EXPECT_EQ(InterlacedRowCount(2, 37), 0);
    for (int h = 1; h <= 40; ++h) {
        std::int64_t rows = 0;
        for (const TPassGeometry& pass : Adam7Passes) rows += pass.Rows(h);
        // Passes 1, 2 and 4 start on row 0 and count even when the image is narrow.
        EXPECT_EQ(InterlacedRowCount(1, h), rows) << "height " << h;
    }
}

// Depth d gives 2^d greys, capped at 256 for depth 16, spaced 255 / (count - 1) apart and ending
// on white.
TEST(ImageStreamHelpers, GreyPalettesAndPixelFormats) {
    for (const auto& [depth, count, step] :
         {std::tuple{1, 2, 255}, {2, 4, 85}, {4, 16, 17}, {8, 256, 1}, {16, 256, 1}}) {
        const TPalette palette = MakeGreyPalette(depth);
        ASSERT_EQ(palette.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(palette.back(), (TPaletteEntry{255, 255, 255, 0}));
        EXPECT_EQ(palette[1].Red, step);
    }
    for (const auto& [bits, format] : {std::pair{1, TPixelFormat::pf1bit},
                                       {4, TPixelFormat::pf4bit},
                                       {8, TPixelFormat::pf8bit},
                                       {32, TPixelFormat::pf32bit},
                                       {24, TPixelFormat::pf24bit}}) {
        EXPECT_EQ(PixelFormatFromBits(bits), format);
        EXPECT_EQ(BitsFromPixelFormat(format), bits);
    }
    // 16 bits maps to the 24-bit format, and the 15-bit and device formats report 24 bits.
    EXPECT_EQ(PixelFormatFromBits(16), TPixelFormat::pf24bit);
    EXPECT_EQ(BitsFromPixelFormat(TPixelFormat::pf15bit), 24);
    EXPECT_EQ(BitsFromPixelFormat(TPixelFormat::pfDevice), 24);
}

// Records one progress report; the defaulted equality compares both the stage and the percent.
struct Report {
    TProgressStage Stage;
    int Percent;
    friend bool operator==(const Report&, const Report&) = default;
};

TEST(ImageStreamHelpers, ReportProgressMapsPercentagesToStages) {
    TBitmap bitmap;
    std::vector<Report> reports;
    bitmap.OnProgress = [&](TBitmap& sender, TProgressStage stage, int percent, bool redraw,
                            const TRect& r, const std::string& msg) {
        EXPECT_EQ(&sender, &bitmap);
        EXPECT_FALSE(redraw);
        EXPECT_EQ(r.Right, 0);
        EXPECT_EQ(msg, "m");
        reports.push_back({stage, percent});
    };
    // 0 is reported as starting, values in between as running, and 150 is clamped to 100 and
    // reported as ending; the result is false each time, even with no bitmap to report to.
    EXPECT_FALSE(ReportProgress(0, &bitmap, "m"));
    EXPECT_FALSE(ReportProgress(50, &bitmap, "m"));
    EXPECT_FALSE(ReportProgress(150, &bitmap, "m"));
    EXPECT_EQ(reports, (std::vector<Report>{{TProgressStage::psStarting, 0},
                                            {TProgressStage::psRunning, 50},
                                            {TProgressStage::psEnding, 100}}));
    EXPECT_FALSE(ReportProgress(10, nullptr, ""));
}

// Runs a script inside WriteImage with the protected operations at hand.
class ScriptedWriter : public TGLDCustomWriteStream {
  public:
    // WriteImage calls this unchecked, so it must be set before any save that reaches WriteImage,
    // or std::bad_function_call is thrown.
    std::function<void(ScriptedWriter&)> Script;
    using TGLDCustomWriteStream::ProgressEnd;
    using TGLDCustomWriteStream::ProgressStage;
    using TGLDCustomWriteStream::ProgressStart;
    using TGLDCustomWriteStream::ProgressStep;
    using TGLDCustomWriteStream::WriteBytes;
    using TGLDCustomWriteStream::WriteLongBE;

  protected:
    void WriteImage() override { Script(*this); }
};

// The stages share a 0 to 99 scale, and ProgressEnd adds the final 100.
TEST(ImageStreamProgress, StagesShareTheRemainingPercentage) {
    TBitmap bitmap;
    std::vector<Report> reports;
    bitmap.OnProgress = [&](TBitmap&, TProgressStage stage, int percent, bool, const TRect&,
                            const std::string&) {
        reports.push_back({stage, percent});
    };
    ScriptedWriter writer;
    writer.Script = [](ScriptedWriter& w) {
        w.ProgressStart();
        w.ProgressStage(1, 10, 30);  // 99 * 30 / 100 = 29 points
        w.ProgressStep(10);
        w.ProgressStage(1, 4, 0);  // the remaining 70
        // The second stage's 70 points are split over 4 steps: 29 + 70 * 1 / 4 = 46, then 64 after
        // 2 steps and 99 after 4.
        w.ProgressStep(1);
        w.ProgressStep(1);  // no growth, no report
        w.ProgressStep(2);
        w.ProgressStep(4);
        w.ProgressEnd();
    };
    TMemoryStream target;
    writer.SaveToStream(&bitmap, &target);
    EXPECT_EQ(reports, (std::vector<Report>{{TProgressStage::psStarting, 0},
                                            {TProgressStage::psRunning, 29},
                                            {TProgressStage::psRunning, 46},
                                            {TProgressStage::psRunning, 64},
                                            {TProgressStage::psRunning, 99},
                                            {TProgressStage::psEnding, 100}}));
}

// Buffered small writes and the large direct block must still reach the target in call order, and
// BytesWritten must count every byte.
TEST(ImageStreamWriting, BuffersSmallWritesAndPassesLargeBlocksStraightThrough) {
    TBitmap bitmap;
    ScriptedWriter writer;
    std::vector<std::uint8_t> big(70000);
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
    writer.Script = [&](ScriptedWriter& w) {
        w.WriteLongBE(0x01020304);
        for (int i = 0; i < 30000; ++i) w.WriteBytes("ab", 2);
        w.WriteBytes(big.data(), static_cast<std::int64_t>(big.size()));
        w.WriteLongBE(0xA0B0C0D0);
    };
    TMemoryStream target;
    writer.SaveToStream(&bitmap, &target);
    const auto& bytes = target.Bytes();
    ASSERT_EQ(bytes.size(), 4 + 60000 + big.size() + 4);
    EXPECT_EQ(writer.BytesWritten, static_cast<std::int64_t>(bytes.size()));
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[3], 4);
    // Offset 60003 holds the last 'b' of the 30000 two-byte writes, and the 70000-byte block
    // begins right after, at 60004.
    EXPECT_EQ(bytes[4 + 59999], 'b');
    EXPECT_TRUE(std::equal(big.begin(), big.end(), bytes.begin() + 60004));
    EXPECT_EQ(bytes.back(), 0xD0);
}

// A full disk shows only when the file's buffer goes out at close: that is a failure too.
TEST(ImageStreamWriting, AFailedCloseIsAnError) {
    // Writes to /dev/full fail with no space left, and the failure must surface as EStreamError.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    TGLDPNG graphic;
    graphic.Picture().SetPixelFormat(TPixelFormat::pf24bit);
    graphic.Picture().SetSize(4, 4);
    EXPECT_THROW(graphic.SaveToFile("/dev/full"), EStreamError);
}

TEST(ImageStreamWriting, AnEncodingErrorLeavesTheFileItWouldReplace) {
    const std::filesystem::path path =
        std::filesystem::path(::testing::TempDir()) / "tintwave-kept.png";
    std::ofstream(path, std::ios::binary) << "kept";
    TGLDPNG graphic;
    graphic.Picture().SetPixelFormat(TPixelFormat::pf24bit);
    graphic.Picture().SetSize(4, 4);
    // An IDATSize of 5 is below the accepted range, so encoding fails and the existing file must
    // still hold "kept".
    graphic.IDATSize = 5;
    EXPECT_THROW(graphic.SaveToFile(path.string()), EGLDPNG);
    std::ifstream kept(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
    std::filesystem::remove(path);
}

TEST(ImageStreamWriting, RefusesAMissingBitmap) {
    ScriptedWriter writer;
    TMemoryStream target;
    try {
        // A null bitmap is refused with EInvalidGraphic, and nothing is written to the target.
        writer.SaveToStream(nullptr, &target);
        FAIL();
    } catch (const EInvalidGraphic& e) {
        EXPECT_STREQ(e.what(), "SaveToStream: Not Used GraphicClass");
    }
    EXPECT_TRUE(target.Bytes().empty());
}

class ScriptedReader : public TGLDCustomReadStream {
  public:
    std::function<void(ScriptedReader&)> Script;
    // Set once ReadImage runs, so tests can tell whether reading reached the image at all.
    bool Ran = false;
    using TGLDCustomReadStream::ReadByte;
    using TGLDCustomReadStream::ReadBytes;
    using TGLDCustomReadStream::ReadLongBE;
    using TGLDCustomReadStream::ReadWordBE;
    using TGLDCustomReadStream::SkipBytes;

  protected:
    void ReadImage() override {
        Ran = true;
        if (Script) Script(*this);
    }
};

std::vector<std::uint8_t> Counting(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    // Adding i / 256 changes the pattern in each 256-byte block, so a read from a wrong offset
    // shows up.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 13 + i / 256);
    return bytes;
}

// The same reads over a memory stream and over a file stream (buffered in 64 KiB blocks).
class ReadSource : public testing::TestWithParam<bool> {
  protected:
    std::unique_ptr<TStream> Open(const std::vector<std::uint8_t>& bytes) {
        if (!GetParam()) return std::make_unique<TMemoryStream>(bytes);
        fPath = (std::filesystem::temp_directory_path() /
                 ("tintwave-read-" + std::to_string(std::random_device{}())))
                    .string();
        {
            TFileStream out(fPath, TFileMode::fmCreate);
            out.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        }
        return std::make_unique<TFileStream>(fPath, TFileMode::fmOpenRead);
    }
    // The file is removed only when the file-backed variant created one.
    void TearDown() override {
        if (!fPath.empty()) std::filesystem::remove(fPath);
    }

  private:
    std::string fPath;
};

TEST_P(ReadSource, ReadsAcrossBufferBoundariesAndStopsAtDataSize) {
    const auto bytes = Counting(200000);
    auto stream = Open(bytes);
    stream->SetPosition(10);
    ScriptedReader reader;
    std::vector<std::uint8_t> large(100000);
    reader.Script = [&](ScriptedReader& r) {
        // DataSize is the size passed to LoadFromStream, and Position counts from where the stream
        // stood (offset 10), not from its start.
        EXPECT_EQ(r.DataSize, 180000);
        EXPECT_EQ(r.ReadByte(), bytes[10]);
        r.SkipBytes(65520);
        const std::uint32_t value = r.ReadLongBE();  // straddles the first 64 KiB block
        EXPECT_EQ(value, std::uint32_t{bytes[65531]} << 24 | bytes[65532] << 16 |
                             bytes[65533] << 8 | bytes[65534]);
        r.ReadBytes(large.data(), static_cast<std::int64_t>(large.size()));
        EXPECT_TRUE(std::equal(large.begin(), large.end(), bytes.begin() + 65535));
        // 1 + 65520 + 4 + 100000 bytes have been consumed, which gives 165525.
        EXPECT_EQ(r.Position, 165525);
        EXPECT_FALSE(r.ReadError);
        // Skipping one byte past DataSize sets ReadError and leaves Position where it was, and
        // later reads give 0 without moving.
        r.SkipBytes(r.DataSize - r.Position + 1);
        EXPECT_TRUE(r.ReadError);
        EXPECT_EQ(r.ReadWordBE(), 0);
        EXPECT_EQ(r.Position, 165525);
    };
    TBitmap bitmap;
    reader.LoadFromStream(&bitmap, stream.get(), 180000);
    EXPECT_TRUE(reader.Ran);
    // The source stream is left just behind the consumed bytes, not at the end of DataSize.
    EXPECT_EQ(stream->Position(), 10 + 165525);
}

TEST_P(ReadSource, SkipsAMacBinaryHeaderAndLeavesTheStreamBehindTheConsumedBytes) {
    auto bytes = Counting(300);
    // With bytes 0 and 74 zero, as in a MacBinary header, the reader skips the first 128 bytes,
    // and Position includes them.
    bytes[0] = 0;
    bytes[74] = 0;
    auto stream = Open(bytes);
    ScriptedReader reader;
    reader.Script = [&](ScriptedReader& r) { EXPECT_EQ(r.ReadByte(), bytes[128]); };
    TBitmap bitmap;
    reader.LoadFromStream(&bitmap, stream.get(), 0);
    EXPECT_TRUE(reader.MacBinarySkipped);
    EXPECT_EQ(reader.Position, 129);
    EXPECT_EQ(stream->Position(), 129);

    // 0x89, the first byte of a PNG signature, stops the header from being skipped.
    bytes[0] = 0x89;
    auto png = Open(bytes);
    ScriptedReader second;
    second.Script = [&](ScriptedReader& r) { EXPECT_EQ(r.ReadByte(), 0x89); };
    second.LoadFromStream(&bitmap, png.get(), 0);
    EXPECT_FALSE(second.MacBinarySkipped);
}

INSTANTIATE_TEST_SUITE_P(MemoryAndFile, ReadSource, testing::Bool());

// A stream already at its end sets ReadError before ReadImage can run, and the bitmap keeps its
// own change handler, which still fires once afterwards.
TEST(ImageStreamReading, AStreamAtItsEndReadsNothingAndKeepsTheChangeHandler) {
    TMemoryStream stream(std::vector<std::uint8_t>(5, 1));
    stream.SetPosition(5);
    TBitmap bitmap;
    int changes = 0;
    bitmap.OnChange = [&](TBitmap&) { ++changes; };
    ScriptedReader reader;
    reader.LoadFromStream(&bitmap, &stream, 0);
    EXPECT_TRUE(reader.ReadError);
    EXPECT_FALSE(reader.Ran);
    ASSERT_TRUE(bitmap.OnChange);
    bitmap.SetSize(2, 2);
    EXPECT_EQ(changes, 1);
}

TEST(ImageStreamReading, RefusesAMissingBitmap) {
    TMemoryStream stream(std::vector<std::uint8_t>(5, 1));
    ScriptedReader reader;
    try {
        // A null bitmap is refused with EInvalidGraphic before ReadImage runs.
        reader.LoadFromStream(nullptr, &stream, 0);
        FAIL();
    } catch (const EInvalidGraphic& e) {
        EXPECT_STREQ(e.what(), "LoadFromStream: Not Used GraphicClass");
    }
    EXPECT_FALSE(reader.Ran);
}

}  // namespace
