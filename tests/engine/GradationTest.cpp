#include <gtest/gtest.h>

#include <vector>

#include "engine/Gradation.h"

namespace tintwave {
namespace {

constexpr TColor kRed = RGBColor(0xFF, 0, 0);
constexpr TColor kYellow = RGBColor(0xFF, 0xFF, 0);
constexpr TColor kBlue = RGBColor(0, 0, 0xFF);

// The colour of each character, the spans spelt out.
std::vector<TColor> Colors(const Gradient& gradient, int n) {
    CharColorSequence sequence(gradient, n);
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

// The window's modes: two colours, or three through the middle one.
std::vector<TColor> Colors(int mode, TColor start, TColor middle, TColor end, int n) {
    return Colors(mode == 1 ? Gradient{{start, middle, end}} : Gradient{{start, end}}, n);
}

// The character of the middle colour: n / 2 rounded half up, 1 for a single character.
int SplitPoint(int n) { return n > 1 ? (n + 1) / 2 : 1; }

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

TEST(StopCharacter, SpreadsTheStopsEvenlyRoundingDown) {
    // The middle of three stops is the three-colour split: n / 2 rounded half up.
    const std::vector<std::pair<int, int>> split = {{1, 1}, {2, 1},   {3, 2},  {4, 2},
                                                    {5, 3}, {83, 42}, {84, 42}};
    for (const auto& [n, k] : split) EXPECT_EQ(StopCharacter(1, 3, n), k) << n;
    struct Case {
        int stops, n;
        std::vector<int> expected;
    };
    for (const Case& c : {Case{2, 1, {1, 1}}, Case{2, 9, {1, 9}}, Case{4, 10, {1, 4, 7, 10}},
                          Case{4, 2, {1, 1, 1, 2}}, Case{5, 7, {1, 2, 4, 5, 7}}}) {
        for (int j = 0; j < static_cast<int>(c.expected.size()); ++j) {
            EXPECT_EQ(StopCharacter(j, c.stops, c.n), c.expected[static_cast<std::size_t>(j)])
                << j << " of " << c.stops << " over " << c.n;
        }
        EXPECT_EQ(StopCharacter(c.stops - 1, c.stops, c.n), c.n);
    }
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

// Past three stops every run between neighbouring stops follows the three-colour rules: it
// starts on its stop's character, which the run before has given, and only the last run has
// the special case for its last character.
TEST(CharColorSequence, ManyStopsRunFromStopToStop) {
    const std::vector<TColor> all = {RGBColor(255, 0, 0),   RGBColor(255, 215, 0),
                                     RGBColor(0, 128, 128), RGBColor(0, 0, 128),
                                     RGBColor(10, 200, 30), RGBColor(255, 255, 255)};
    for (std::size_t count = 4; count <= all.size(); ++count) {
        const std::vector<TColor> stops(all.begin(), all.begin() + static_cast<long>(count));
        const int s = static_cast<int>(count);
        for (int n : {1, 2, 3, 4, 5, 7, 41, 42, 43, 83, 84, 250, 100001}) {
            const std::vector<TColor> colors = Colors(Gradient{stops}, n);
            for (int i = 1; i <= n; ++i) {
                int j = 0;
                while (i > StopCharacter(j + 1, s, n)) ++j;
                const int first = StopCharacter(j, s, n), last = StopCharacter(j + 1, s, n);
                const int t = i == first             ? 0
                              : j == s - 2 && i == n ? 256
                                                     : PositionScale(last - first).At(i - first);
                const std::size_t from = static_cast<std::size_t>(j);
                ASSERT_EQ(colors[static_cast<std::size_t>(i - 1)],
                          BlendColor(t, stops[from], stops[from + 1]))
                    << i << " of " << n << ", " << count << " stops";
            }
        }
    }
}

}  // namespace
}  // namespace tintwave
