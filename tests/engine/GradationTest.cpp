#include <gtest/gtest.h>

#include <vector>

#include "engine/Gradation.h"

namespace tintwave {
namespace {

constexpr TColor kRed = RGBColor(0xFF, 0, 0);
constexpr TColor kYellow = RGBColor(0xFF, 0xFF, 0);
constexpr TColor kBlue = RGBColor(0, 0, 0xFF);

std::vector<std::string> HexRun(int mode, int n) {
    const CharColorSequence colors(static_cast<std::uint8_t>(mode), kRed, kYellow, kBlue, n);
    std::vector<std::string> out;
    for (int i = 1; i <= n; ++i) out.push_back(ColorHexText(0, colors(i), 0));
    return out;
}

TEST(CharPosition, WorkedValues) {
    struct Case {
        int i, n, expected;
    };
    for (const Case& c : {Case{1, 1, 0}, Case{1, 2, 0}, Case{2, 2, 256}, Case{2, 3, 128},
                          Case{3, 3, 256}, Case{42, 83, 127}, Case{83, 83, 256}, Case{2, 83, 3}}) {
        EXPECT_EQ(CharPosition(c.i, c.n), c.expected) << c.i << " of " << c.n;
    }
}

TEST(SplitPoint, HalfRoundedUp) {
    const std::vector<std::pair<int, int>> cases = {{1, 1}, {2, 1}, {3, 2}, {4, 2},
                                                    {5, 3}, {83, 42}, {84, 42}};
    for (const auto& [n, k] : cases) EXPECT_EQ(SplitPoint(n), k) << n;
}

TEST(CharColorSequence, WorkedRuns) {
    using Run = std::vector<std::string>;
    EXPECT_EQ(HexRun(0, 1), Run({"FF0000"}));
    EXPECT_EQ(HexRun(0, 2), Run({"FF0000", "0000FF"}));
    EXPECT_EQ(HexRun(0, 3), Run({"FF0000", "7F007F", "0000FF"}));
    EXPECT_EQ(HexRun(1, 1), Run({"FF0000"}));
    EXPECT_EQ(HexRun(1, 2), Run({"FF0000", "0000FF"}));
    EXPECT_EQ(HexRun(1, 4), Run({"FF0000", "FFFF00", "7F7F7F", "0000FF"}));
    EXPECT_EQ(HexRun(1, 5), Run({"FF0000", "FF7F00", "FFFF00", "7F7F7F", "0000FF"}));
}

TEST(CharColorSequence, TwoColourRunOf83HasCharacter42At127) {
    const CharColorSequence colors(0, kRed, kYellow, kBlue, 83);
    EXPECT_EQ(colors(42), BlendColor(127, kRed, kBlue));
    EXPECT_EQ(colors(83), kBlue);
}

// The split character carries the full middle colour for every split point below 42 and the
// 255th step from the start from 42 on (256 / 41 * 41 rounds just below 256).
TEST(CharColorSequence, SplitCharacterFallsShortFromSplitPoint42) {
    const TColor black = 0, white = RGBColor(255, 255, 255);
    for (int n = 3; n <= 84; ++n) {
        const CharColorSequence colors(1, black, white, black, n);
        const int k = SplitPoint(n);
        const TColor expected = k < 42 ? white : BlendColor(255, black, white);
        EXPECT_EQ(colors(k), expected) << "n = " << n;
        EXPECT_EQ(colors(k + 1), BlendColor(CharPosition(2, n - k + 1), white, black));
    }
}

}  // namespace
}  // namespace tintwave
