#include <gtest/gtest.h>

#include <cmath>

#include "engine/Color.h"

namespace tintwave {
namespace {

TEST(BlendChannel, WorkedValues) {
    struct Case {
        int from, to, t, expected;
    };
    for (const Case& c : {Case{255, 0, 1, 254}, Case{0, 255, 1, 0}, Case{255, 0, 128, 127},
                          Case{0, 255, 128, 127}, Case{200, 100, 0, 200}, Case{7, 7, 100, 7}}) {
        EXPECT_EQ(BlendChannel(c.from, c.to, c.t), c.expected)
            << c.from << " -> " << c.to << " at " << c.t;
    }
}

// The closed form must agree with the two-branch rule (division by 256 first, then the
// product, truncated) for every channel pair and position.
TEST(BlendChannel, MatchesTheTwoBranchRuleEverywhere) {
    for (int from = 0; from < 256; ++from) {
        for (int to = 0; to < 256; ++to) {
            for (int t = 0; t <= 256; ++t) {
                const double value =
                    to >= from ? (to - from) / 256.0 * t + from : from - (from - to) / 256.0 * t;
                ASSERT_EQ(BlendChannel(from, to, t), static_cast<int>(std::trunc(value)))
                    << from << " -> " << to << " at " << t;
            }
            ASSERT_EQ(BlendChannel(from, to, 256), to);
        }
    }
}

TEST(ColorHexText, RedGreenBlueInUpperCase) {
    const TColor red = RGBColor(0xFF, 0, 0), blue = RGBColor(0, 0, 0xFF);
    EXPECT_EQ(ColorHexText(0, red, blue), "FF0000");
    EXPECT_EQ(ColorHexText(128, red, blue), "7F007F");
    EXPECT_EQ(ColorHexText(256, red, blue), "0000FF");
    EXPECT_EQ(ColorHexText(0, RGBColor(0xAB, 0xCD, 0xEF), 0), "ABCDEF");
}

TEST(ColorToRGB, ClassicTableResolvesClassicIndices) {
    struct Case {
        TColor value, expected;
    };
    for (const Case& c : {
             Case{0x00123456, 0x00123456},               // plain colours pass
             Case{0x80000005, RGBColor(255, 255, 255)},  // window, old-style top byte
             Case{0xFF000005, RGBColor(255, 255, 255)},  // window, new-style top byte
             Case{0x8000000F, RGBColor(192, 192, 192)},  // button face
             Case{0x80000008, RGBColor(0, 0, 0)},        // window text
             Case{0x80000018, RGBColor(255, 255, 225)},  // tooltip background
             Case{0x8000001E, RGBColor(192, 192, 192)},  // menu bar, the last index
             Case{0x8000001F, 0},                        // no such index
             Case{clNone, 0xFFFFFF},                     // not a system colour: low bytes kept
         }) {
        EXPECT_EQ(ColorToRGB(c.value, ClassicSystemColor), c.expected) << std::hex << c.value;
    }
}

TEST(ColorToRGB, GivenLookupResolvesSystemColoursOnly) {
    const SystemColorLookup lookup = [](TColor system) {
        return (system & 0xFF) == 0x0F ? 0x00ABCDEFu : 0u;
    };
    EXPECT_EQ(ColorToRGB(0x8000000F, lookup), 0x00ABCDEFu);
    EXPECT_EQ(ColorToRGB(0x00FF00FF, lookup), 0x00FF00FFu);
    EXPECT_EQ(ColorToRGB(0x8000000F, ClassicSystemColor), RGBColor(192, 192, 192));
}

TEST(ColorToRGB, LookupResultIsMadePlain) {
    EXPECT_EQ(ColorToRGB(0x80000001, [](TColor) { return 0x80FFFFFFu; }), 0xFFFFFFu);
}

}  // namespace
}  // namespace tintwave
