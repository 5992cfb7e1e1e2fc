#include <gtest/gtest.h>

#include <vector>

#include "engine/Gradation.h"

namespace tintwave {
namespace {

constexpr TColor kRed = RGBColor(0xFF, 0, 0);
constexpr TColor kYellow = RGBColor(0xFF, 0xFF, 0);
constexpr TColor kBlue = RGBColor(0, 0, 0xFF);

// The colour of each character, the spans spelt out.
std::vector<TColor> Colors(int mode, TColor start, TColor middle, TColor end, int n) {
    CharColorSequence sequence(static_cast<ColorCount>(mode), start, middle, end, n);
    std::vector<TColor> colors;
    while (colors.size() < static_cast<std::size_t>(n)) {
        const ColorSpan span = sequence.Next();
        EXPECT_GT(span.count, 0);
        if (span.count <= 0) break;
        colors.insert(colors.end(), static_cast<std::size_t>(span.count), span.color);
    }
    EXPECT_EQ(colors.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(sequence.Next().count, 0) << "spans beyond the text";
    return colors;
}

std::vector<std::string> HexRun(int mode, int n) {
    std::vector<std::string> out;
    for (TColor color : Colors(mode, kRed, kYellow, kBlue, n))
        out.push_back(ColorHexText(0, color, 0));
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
    const std::vector<std::pair<int, int>> cases = {{1, 1}, {2, 1},   {3, 2},  {4, 2},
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
    const std::vector<TColor> colors = Colors(0, kRed, kYellow, kBlue, 83);
    EXPECT_EQ(colors[42 - 1], BlendColor(127, kRed, kBlue));
    EXPECT_EQ(colors[83 - 1], kBlue);
}

// The sequence tracks positions incrementally; it must give every character the colour of
// its 80-bit position, short runs and long ones alike.
TEST(CharColorSequence, EveryCharacterGetsTheColourOfItsPosition) {
    const TColor start = RGBColor(0, 255, 7), middle = RGBColor(255, 0, 200),
                 end = RGBColor(3, 9, 255);
    std::vector<int> lengths;
    for (int n = 1; n <= 700; ++n) lengths.push_back(n);
    for (int n : {1023, 4097, 65536, 100001}) lengths.push_back(n);
    for (int n : lengths) {
        const std::vector<TColor> two = Colors(0, start, middle, end, n);
        for (int i = 1; i <= n; ++i) {
            ASSERT_EQ(two[static_cast<std::size_t>(i - 1)],
                      BlendColor(CharPosition(i, n), start, end))
                << i << " of " << n;
        }
        const std::vector<TColor> three = Colors(1, start, middle, end, n);
        const int k = SplitPoint(n);
        for (int i = 1; i <= n; ++i) {
            const TColor expected =
                i == 1   ? start
                : i <= k ? BlendColor(PositionScale(k - 1).At(i - 1), start, middle)
                         : BlendColor(CharPosition(i - k + 1, n - k + 1), middle, end);
            ASSERT_EQ(three[static_cast<std::size_t>(i - 1)], expected) << i << " of " << n;
        }
    }
}

// The split character carries the full middle colour for every split point below 42 and the
// 255th step from the start from 42 on (256 / 41 * 41 rounds just below 256).
TEST(CharColorSequence, SplitCharacterFallsShortFromSplitPoint42) {
    const TColor black = 0, white = RGBColor(255, 255, 255);
    for (int n = 3; n <= 84; ++n) {
        const std::vector<TColor> colors = Colors(1, black, white, black, n);
        const std::size_t k = static_cast<std::size_t>(SplitPoint(n));
        const TColor expected = k < 42 ? white : BlendColor(255, black, white);
        EXPECT_EQ(colors[k - 1], expected) << "n = " << n;
        EXPECT_EQ(colors[k],
                  BlendColor(CharPosition(2, n - static_cast<int>(k) + 1), white, black));
    }
}

}  // namespace
}  // namespace tintwave
