// The standard conformance images: every valid one decodes to libpng's pixels, with the
// pixel format, transparency and comment our rules give; every broken one fails cleanly.

#include <gtest/gtest.h>

#include <map>

#include "png/Errors.h"
#include "tests/png/PngTestSupport.h"

using namespace tintwave::png;
using namespace pngtest;

namespace {

// What each colour type and depth should decode into: the picture's pixel format, whether an alpha
// mask always appears, and whether the graphic reports grayscale.
struct Expected {
    TPixelFormat Format;
    bool Alpha;
    bool Grey;
};

// Keyed by colour type and depth as the file names give them ("3p04").
const std::map<std::string, Expected> ByColourType = {
    {"0g01", {TPixelFormat::pf1bit, false, true}},
    {"0g02", {TPixelFormat::pf4bit, false, true}},
    {"0g04", {TPixelFormat::pf4bit, false, true}},
    {"0g08", {TPixelFormat::pf8bit, false, true}},
    {"0g16", {TPixelFormat::pf8bit, false, true}},
    {"2c08", {TPixelFormat::pf24bit, false, false}},
    {"2c16", {TPixelFormat::pf24bit, false, false}},
    {"3p01", {TPixelFormat::pf1bit, false, false}},
    {"3p02", {TPixelFormat::pf4bit, false, false}},
    {"3p04", {TPixelFormat::pf4bit, false, false}},
    {"3p08", {TPixelFormat::pf8bit, false, false}},
    {"4a08", {TPixelFormat::pf8bit, true, true}},
    {"4a16", {TPixelFormat::pf8bit, true, true}},
    {"6a08", {TPixelFormat::pf24bit, true, false}},
    {"6a16", {TPixelFormat::pf24bit, true, false}},
};

// Rebuilds the Comment the decoder should produce. Each non-empty tEXt chunk adds keyword, CRLF,
// text, CRLF, with one more CRLF between chunks, so "a\0b" then "c\0d" give
// "a\r\nb\r\n\r\nc\r\nd\r\n".
std::string ExpectedComment(const Bytes& png) {
    std::string comment;
    for (const Chunk& chunk : ParseChunks(png)) {
        if (chunk.Type != "tEXt" || chunk.Data.empty()) continue;
        const std::string text(chunk.Data.begin(), chunk.Data.end());
        const std::size_t zero = text.find('\0');
        if (!comment.empty()) comment += "\r\n";
        // With no NUL, npos + 1 wraps to 0 and the whole data stands as both keyword and text.
        comment += text.substr(0, zero) + "\r\n" + text.substr(zero + 1) + "\r\n";
    }
    return comment;
}

bool HasChunk(const Bytes& png, const std::string& type) {
    for (const Chunk& chunk : ParseChunks(png)) {
        if (chunk.Type == type) return true;
    }
    return false;
}

class ValidImage : public testing::TestWithParam<std::string> {};

TEST_P(ValidImage, DecodesLikeLibpngWithTheExpectedForm) {
    const std::string name = GetParam();
    const Bytes png = ReadFile(SuitePath(name));
    TGLDPNG graphic;
    ASSERT_NO_THROW(Decode(png, graphic));

    // Pixels are compared as RGBA against libpng's own decoding of the same bytes.
    EXPECT_EQ(ToRgba(graphic), DecodeWithLibpng(png));

    // Suite names end in colour type, depth and ".png", so "basn0g01.png" yields "0g01". The
    // character before it, 'i' or not, marks an interlaced file.
    const Expected& expected = ByColourType.at(name.substr(name.size() - 8, 4));
    EXPECT_EQ(graphic.Picture().PixelFormat(), expected.Format);
    // Alpha colour types always bring a mask. A tRNS chunk adds one only when it did not become a
    // single transparent colour and the picture is not 24-bit.
    EXPECT_EQ(graphic.HasAlpha,
              expected.Alpha || (HasChunk(png, "tRNS") && !graphic.Picture().Transparent() &&
                                 expected.Format != TPixelFormat::pf24bit));
    EXPECT_EQ(graphic.Grayscale, expected.Grey);
    // tRNS on a type without alpha must end as a transparent colour or a mask, and every other
    // file must leave the picture non-transparent.
    if (HasChunk(png, "tRNS") && !expected.Alpha) {
        EXPECT_TRUE(graphic.Picture().Transparent() || graphic.HasAlpha);
    } else {
        EXPECT_FALSE(graphic.Picture().Transparent());
    }
    EXPECT_EQ(graphic.Comment, ExpectedComment(png));
    EXPECT_EQ(graphic.Interlaced, name[name.size() - 9] == 'i');
}

TEST_P(ValidImage, DecodesTheSameFromAFileStream) {
    TGLDPNG fromMemory;
    TGLDPNG fromFile;
    Decode(ReadFile(SuitePath(GetParam())), fromMemory);
    // Loading through a file stream must reach the same pixels as decoding the bytes already in
    // memory.
    fromFile.LoadFromFile(SuitePath(GetParam()));
    EXPECT_EQ(ToRgba(fromFile), ToRgba(fromMemory));
}

// Opening and saving again, with the picture's own settings and with adaptive filters at the
// highest level: libpng takes the file without a word and shows the same picture.
TEST_P(ValidImage, SavedAgainLosesNothingAndMakesNoReaderWarn) {
    const Bytes png = ReadFile(SuitePath(GetParam()));
    const Rgba original = DecodeWithLibpng(png);
    // Pass 1 keeps the decoded settings, while pass 0 sets FilterType 0 with CompressionLevel 3.
    for (const int filter : {1, 0}) {
        SCOPED_TRACE(filter == 1 ? "defaults" : "adaptive filters");
        TGLDPNG graphic;
        Decode(png, graphic);
        graphic.Comment.clear();
        if (filter == 0) {
            graphic.FilterType = 0;
            graphic.CompressionLevel = 3;
        }
        const Bytes saved = Encode(graphic);
        std::vector<std::string> warnings;
        EXPECT_EQ(DecodeWithLibpng(saved, &warnings), original);
        // Every warning libpng raises while reading the saved bytes is collected, and any single
        // one fails the pass.
        EXPECT_EQ(warnings, std::vector<std::string>{});
        TGLDPNG back;
        Decode(saved, back);
        // The text entries must come back unchanged after the round trip through the encoder.
        EXPECT_EQ(back.Texts, graphic.Texts);
    }
}

// Runs over SuiteImages(false) and names each instance after its file, without the four characters
// of ".png".
INSTANTIATE_TEST_SUITE_P(Suite, ValidImage, testing::ValuesIn(SuiteImages(false)),
                         [](const auto& info) {
                             return info.param.substr(0, info.param.size() - 4);
                         });

TEST(BrokenImages, FailWithTheirMessageOrDecodeLikeTheirIntactTwin) {
    const std::map<std::string, std::string> messages = {
        {"xc1n0g08.png", "Read Header(PNG): Error ColorType"},
        {"xc9n2c08.png", "Read Header(PNG): Error ColorType"},
        {"xcrn0g04.png", "PNG LoadStream: Not PNG Format"},
        {"xd0n2c08.png", "Read Header(PNG): Error BitDepth"},
        {"xd3n2c08.png", "Read Header(PNG): Error BitDepth"},
        {"xd9n2c08.png", "Read Header(PNG): Error BitDepth"},
        {"xdtn0g01.png", "Read Image (PNG): Read Error"},
        {"xlfn0g04.png", "PNG LoadStream: Not PNG Format"},
        {"xs1n0g01.png", "PNG LoadStream: Not PNG Format"},
        {"xs2n0g01.png", "PNG LoadStream: Not PNG Format"},
        {"xs4n0g01.png", "PNG LoadStream: Not PNG Format"},
        {"xs7n0g01.png", "PNG LoadStream: Not PNG Format"},
    };
    // Only a CRC is wrong in these: CRCs are not checked.
    const std::map<std::string, std::string> twins = {{"xcsn0g01.png", "basn0g01.png"},
                                                      {"xhdn0g08.png", "basn0g08.png"}};
    for (const std::string& name : SuiteImages(true)) {
        SCOPED_TRACE(name);
        TGLDPNG graphic;
        // A twin must decode without error to exactly its intact counterpart's pixels.
        if (twins.count(name)) {
            TGLDPNG twin;
            Decode(ReadFile(SuitePath(twins.at(name))), twin);
            ASSERT_NO_THROW(Decode(ReadFile(SuitePath(name)), graphic));
            EXPECT_EQ(ToRgba(graphic), ToRgba(twin));
            continue;
        }
        // Each broken file needs an entry in messages or twins, so a file added to the suite
        // without one fails here.
        ASSERT_TRUE(messages.count(name)) << "no expectation for this file";
        // Decoding must throw EGLDPNG. Success is a failure, and any other exception escapes the
        // catch and fails the test as well.
        try {
            Decode(ReadFile(SuitePath(name)), graphic);
            ADD_FAILURE() << "decoded without an error";
        } catch (const EGLDPNG& e) {
            EXPECT_STREQ(e.what(), messages.at(name).c_str());
        }
    }
}

}  // namespace
