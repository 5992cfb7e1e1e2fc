/*
 * Checks the three plain-text exports, BBCode, 24-bit ANSI colour and JSON, against exact byte
 * strings. Each character becomes one element coloured by its place on the gradient, and a
 * surrogate pair counts as one character written as four UTF-8 bytes. Style flags wrap the whole
 * run. Characters that could end a JSON string or drive a terminal are escaped or replaced. Empty
 * text gives nothing at all, except JSON's empty array.
 */
#include <gtest/gtest.h>

#include "engine/Formats.h"

namespace tintwave {
namespace {

// Default settings with only the text replaced, so each test changes just what it names.
GradationSettings Settings(std::u16string text) {
    GradationSettings settings;
    settings.Text = std::move(text);
    return settings;
}

// Over three characters the middle one sits at position 128 of 256, which comes out as 7F007F
// here.
const Gradient kRedToBlue{{RGBColor(255, 0, 0), RGBColor(0, 0, 255)}};

// Three characters run red, 7F007F, blue; the middle one is astral.
TEST(Formats, OneElementPerCharacter) {
    // Four UTF-16 units but three characters, so the astral one takes the middle colour.
    GradationSettings plain = Settings(u"a\U0001F600<");
    GradationSettings styled = plain;
    // The expected output opens bold, then italic, then size around the run, and closes them in
    // reverse.
    styled.Bold = styled.Italic = styled.UseFontSize = true;
    styled.SizeText = "150";

    EXPECT_EQ(GenerateBbcode(plain, kRedToBlue),
              "[color=#FF0000]a[/color][color=#7F007F]\xF0\x9F\x98\x80[/color]"
              "[color=#0000FF]<[/color]");
    EXPECT_EQ(GenerateBbcode(styled, kRedToBlue),
              "[b][i][size=150][color=#FF0000]a[/color][color=#7F007F]\xF0\x9F\x98\x80[/color]"
              "[color=#0000FF]<[/color][/size][/i][/b]");
    // Every character gets its own 38;2;r;g;b foreground escape, even when the colour repeats, and
    // the run ends with a reset and a newline.
    EXPECT_EQ(GenerateAnsi(plain, kRedToBlue),
              "\x1B[38;2;255;0;0ma\x1B[38;2;127;0;127m\xF0\x9F\x98\x80\x1B[38;2;0;0;255m<"
              "\x1B[0m\n");
    // Only the first eight bytes are compared: the bold and italic codes come before the first
    // colour escape.
    EXPECT_EQ(GenerateAnsi(styled, kRedToBlue).substr(0, 8), "\x1B[1m\x1B[3m");
    EXPECT_EQ(GenerateJson(plain, kRedToBlue),
              "[{\"char\": \"a\", \"color\": \"#FF0000\"}, "
              "{\"char\": \"\xF0\x9F\x98\x80\", \"color\": \"#7F007F\"}, "
              "{\"char\": \"<\", \"color\": \"#0000FF\"}]\n");
}

// Quote, backslash, ESC, tab, DEL and the C1 code U+009B, each as one character in a flat grey
// run.
TEST(Formats, TextThatCouldActIsDisarmed) {
    const GradationSettings settings = Settings(u"\"\\\x1B\t\x7F\x9B");
    const Gradient grey{{RGBColor(9, 9, 9), RGBColor(9, 9, 9)}};
    // JSON escapes what would end or break the string.
    EXPECT_EQ(GenerateJson(settings, grey),
              "[{\"char\": \"\\\"\", \"color\": \"#090909\"}, "
              "{\"char\": \"\\\\\", \"color\": \"#090909\"}, "
              "{\"char\": \"\\u001B\", \"color\": \"#090909\"}, "
              "{\"char\": \"\\u0009\", \"color\": \"#090909\"}, "
              "{\"char\": \"\x7F\", \"color\": \"#090909\"}, "
              "{\"char\": \"\xC2\x9B\", \"color\": \"#090909\"}]\n");
    // A terminal gets pictures of the controls, not the controls.
    const std::string colour = "\x1B[38;2;9;9;9m";
    // Quote and backslash pass unchanged. ESC, tab and DEL become their control-picture symbols,
    // and U+009B becomes the replacement character, each still preceded by its colour escape.
    EXPECT_EQ(GenerateAnsi(settings, grey), colour + "\"" + colour + "\\" + colour +
                                                "\xE2\x90\x9B" + colour + "\xE2\x90\x89" + colour +
                                                "\xE2\x90\xA1" + colour + "\xEF\xBF\xBD\x1B[0m\n");
}

// BBCode and ANSI write nothing for no text, not even the reset or newline. JSON still writes its
// empty array and newline.
TEST(Formats, EmptyText) {
    const GradationSettings empty;
    EXPECT_EQ(GenerateBbcode(empty, kRedToBlue), "");
    EXPECT_EQ(GenerateAnsi(empty, kRedToBlue), "");
    EXPECT_EQ(GenerateJson(empty, kRedToBlue), "[]\n");
}

}  // namespace
}  // namespace tintwave
