/*
 * Pins the exact HTML that GenerateGradation writes: a header comment, then one FONT or SPAN
 * element per character, optionally wrapped in bold, italic and font elements. A table of cases
 * covers each markup form, letter case, attribute separator and option, including out-of-range
 * stored enum values and system colours. Further tests check that the header keeps its case, that
 * empty text touches neither the result nor the canvas, and that output is appended. They also
 * slice a long run by fixed element length and check that ApplyTagCase changes only ASCII letters.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/Markup.h"
#include "tests/engine/RecordingCanvas.h"

namespace tintwave {
namespace {

using test::RecordingCanvas;

// Expected at the start of the markup whatever TagCase says.
constexpr std::string_view kHeader = "<!--Tintwave(http://tintwave.example.org/)-->";
// A full-width face name: non-ASCII text must pass through letter-case changes untouched.
const std::string kFace = "ＭＳ Ｐゴシック";

// Preview is off, so only the markup is produced; the result starts empty, so the markup begins
// with the header.
std::string Generate(const GradationSettings& settings) {
    RecordingCanvas canvas;
    GradationResult result;
    GenerateGradation(settings, ClassicSystemColor, canvas, false, result);
    return result.Markup;
}

// What follows the header comment.
std::string Body(const GradationSettings& settings) {
    // Fails the test if the header prefix is missing.
    const std::string markup = Generate(settings);
    EXPECT_EQ(markup.substr(0, kHeader.size()), kHeader);
    // The min keeps substr in range when the markup is shorter than the header, such as empty
    // markup.
    return markup.substr(std::min(markup.size(), kHeader.size()));
}

// One table row: set edits default settings after the text is filled in, and expected is the
// markup after the header.
struct MarkupCase {
    const char* name;
    std::u16string text;
    std::function<void(GradationSettings&)> set;
    std::string expected;
};

TEST(GenerateGradation, LiteralForms) {
    // With the defaults, tags are upper case and a CR LF separates the tag name from the colour
    // attribute.
    const std::vector<MarkupCase> cases = {
        {"defaults", u"ab", [](GradationSettings&) {},
         "<FONT\r\nCOLOR=\"#FF0000\">a</FONT><FONT\r\nCOLOR=\"#0000FF\">b</FONT>"},
        {"blank separator, lower case", u"ab",
         [](GradationSettings& s) { s.AutoEnter = false, s.TagCase = LetterCase::Lower; },
         "<font color=\"#FF0000\">a</font><font color=\"#0000FF\">b</font>"},
        {"FONT form, every option", u"a",
         [](GradationSettings& s) {
             // AutoEnter off turns each CR LF separator into a blank. The wrapper's size and face
             // attribute names stay lower case even with upper-case tags, and an unset size text
             // writes size="3".
             s.AutoEnter = false, s.Bold = s.Italic = s.UseFontSize = s.UseFont = true;
             s.PrvFont.Face = kFace;
         },
         "<B><I><FONT size=\"3\" face=\"" + kFace +
             "\"><FONT COLOR=\"#FF0000\">a</FONT></FONT></I></B>"},
        {"FONT form, every option, line breaks, lower case", u"a",
         [](GradationSettings& s) {
             // With AutoEnter on, the break goes before face and before color, while size keeps a
             // blank before it.
             s.TagCase = LetterCase::Lower, s.Bold = s.Italic = s.UseFontSize = s.UseFont = true;
             s.SizeText = "+1", s.PrvFont.Face = "Noto Sans";
         },
         "<b><i><font size=\"+1\"\r\nface=\"Noto Sans\"><font\r\ncolor=\"#FF0000\">a</font></font>"
         "</i></b>"},
        {"CSS form, every option", u"a",
         [](GradationSettings& s) {
             // The CSS form puts one outer SPAN with weight, style, family and size, each ended by
             // a semicolon. Only the inner COLOR property follows the tag case; the outer
             // declarations stay lower case.
             s.CreateStyle = MarkupForm::Css, s.AutoEnter = false;
             s.Bold = s.Italic = s.UseFontSize = s.UseFont = true;
             s.SizeText = "12px", s.PrvFont.Face = kFace;
         },
         "<SPAN STYLE=\"font-weight: bold;font-style: italic;font-family: " + kFace +
             ";font-size: 12px;\"><SPAN STYLE=\"COLOR: #FF0000\">a</SPAN></SPAN>"},
        {"CSS form, bold, line breaks, lower case", u"a",
         [](GradationSettings& s) {
             // The CR LF separator also applies to both SPAN tags.
             s.CreateStyle = MarkupForm::Css, s.TagCase = LetterCase::Lower, s.Bold = true;
         },
         "<span\r\nstyle=\"font-weight: bold;\"><span\r\nstyle=\"color: #FF0000\">a</span></span>"},
        {"CSS form, no options: no wrapper", u"a",
         [](GradationSettings& s) { s.CreateStyle = MarkupForm::Css; },
         "<SPAN\r\nSTYLE=\"COLOR: #FF0000\">a</SPAN>"},
        {"FONT form, bold only: no font wrapper", u"a", [](GradationSettings& s) { s.Bold = true; },
         "<B><FONT\r\nCOLOR=\"#FF0000\">a</FONT></B>"},
        {"FONT form, face only, line breaks", u"a",
         [](GradationSettings& s) { s.UseFont = true, s.PrvFont.Face = "Serif"; },
         "<FONT\r\nface=\"Serif\"><FONT\r\nCOLOR=\"#FF0000\">a</FONT></FONT>"},
        {"FONT form, size only: attribute text as given", u"a",
         [](GradationSettings& s) {
             // Size text is written as given, and size alone gets no line break before it even
             // with AutoEnter on.
             s.UseFontSize = true, s.SizeText = "-2", s.TagCase = LetterCase::Lower;
         },
         "<font size=\"-2\"><font\r\ncolor=\"#FF0000\">a</font></font>"},
        {"an empty face name is written as it stands", u"a",
         [](GradationSettings& s) {
             // UseFont alone decides whether face is written, so an empty name still gives
             // face="".
             s.AutoEnter = false, s.UseFont = true, s.PrvFont.Face.clear();
         },
         "<FONT face=\"\"><FONT COLOR=\"#FF0000\">a</FONT></FONT>"},
        {"markup characters and blanks pass unchanged", u"< &",
         [](GradationSettings& s) { s.AutoEnter = false; },
         "<FONT COLOR=\"#FF0000\"><</FONT><FONT COLOR=\"#7F007F\"> </FONT>"
         "<FONT COLOR=\"#0000FF\">&</FONT>"},
        {"a surrogate pair is one character", u"a\U0001F600b",
         [](GradationSettings& s) { s.AutoEnter = false; },
         "<FONT COLOR=\"#FF0000\">a</FONT><FONT COLOR=\"#7F007F\">\xF0\x9F\x98\x80</FONT>"
         "<FONT COLOR=\"#0000FF\">b</FONT>"},
        {"a lone surrogate becomes the replacement character", std::u16string(1, u'\xD800'),
         [](GradationSettings& s) { s.AutoEnter = false; },
         "<FONT COLOR=\"#FF0000\">\xEF\xBF\xBD</FONT>"},
        {"three colours over five characters", u"abcde",
         [](GradationSettings& s) {
             // With five characters the split falls on character 3, which is pure yellow; b and d
             // sit halfway into their halves, at FF7F00 and 7F7F7F.
             s.GradationMode = ColorCount::Three, s.AutoEnter = false,
             s.TagCase = LetterCase::Lower;
         },
         "<font color=\"#FF0000\">a</font><font color=\"#FF7F00\">b</font>"
         "<font color=\"#FFFF00\">c</font><font color=\"#7F7F7F\">d</font>"
         "<font color=\"#0000FF\">e</font>"},
        {"stored values outside the named ones: two colours, FONT tags as written", u"abc",
         [](GradationSettings& s) {
             // Mode 2 gives two colours and form 2 gives FONT tags. Case 7 leaves each piece in
             // the case its template has, which is why upper FONT COLOR sits beside lower font
             // size.
             s.GradationMode = ColorCount{2}, s.CreateStyle = MarkupForm{2};
             s.TagCase = LetterCase{7}, s.AutoEnter = false, s.Bold = s.UseFontSize = true;
         },
         "<B><font size=\"3\"><FONT COLOR=\"#FF0000\">a</FONT><FONT COLOR=\"#7F007F\">b</FONT>"
         "<FONT COLOR=\"#0000FF\">c</FONT></FONT></B>"},
        {"system colours are blended through their RGB value", u"ab",
         [](GradationSettings& s) {
             // These values are resolved through ClassicSystemColor before blending; here they
             // resolve to white and black.
             s.AutoEnter = false, s.StartColor = 0x80000005, s.EndColor = 0xFF000008;
         },
         "<FONT COLOR=\"#FFFFFF\">a</FONT><FONT COLOR=\"#000000\">b</FONT>"},
    };
    // Each case starts from defaults, sets the text, then applies its own changes.
    for (const MarkupCase& c : cases) {
        GradationSettings settings;
        settings.Text = c.text;
        c.set(settings);
        EXPECT_EQ(Body(settings), c.expected) << c.name;
    }
}

// Upper case is applied to the generated tags, not to the header comment.
TEST(GenerateGradation, HeaderIsNeverCased) {
    GradationSettings settings;
    settings.Text = u"a";
    settings.TagCase = LetterCase::Upper;
    EXPECT_EQ(Generate(settings).substr(0, kHeader.size()), kHeader);
}

TEST(GenerateGradation, EmptyTextAppendsNothingAndLeavesTheCanvasAlone) {
    GradationSettings settings;
    RecordingCanvas canvas;
    // The result is pre-filled to show that nothing is overwritten. Preview is requested, yet
    // empty text must make no canvas call at all.
    GradationResult result{"kept", 7, 9};
    GenerateGradation(settings, ClassicSystemColor, canvas, true, result);
    EXPECT_EQ(result.Markup, "kept");
    EXPECT_EQ(result.PreviewHeight, 7);
    EXPECT_EQ(result.PreviewWidth, 9);
    EXPECT_EQ(canvas.calls, 0);
}

TEST(GenerateGradation, AppendsToWhatTheResultHolds) {
    GradationSettings settings;
    settings.Text = u"x";
    // GenerateGradation appends, so a caller wanting fresh markup must empty result.Markup first.
    GradationResult result{"before|", 0, 0};
    RecordingCanvas canvas;
    GenerateGradation(settings, ClassicSystemColor, canvas, false, result);
    EXPECT_EQ(result.Markup, "before|" + Generate(settings));
}

// Every element has the same length because each colour has six hex digits, so element i starts at
// header length plus (i - 1) element lengths.
TEST(GenerateGradation, CharacterPositionsOfALongRun) {
    GradationSettings settings;
    settings.Text = std::u16string(83, u'x');
    settings.AutoEnter = false;
    const std::string markup = Generate(settings);
    // Only the length of this sample matters, not its colour.
    const std::size_t element = std::string_view("<FONT COLOR=\"#000000\">x</FONT>").size();
    ASSERT_EQ(markup.size(), kHeader.size() + 83 * element);
    auto nth = [&](int i) { return markup.substr(kHeader.size() + (i - 1) * element, element); };
    EXPECT_EQ(nth(1), "<FONT COLOR=\"#FF0000\">x</FONT>");
    // At position 127, red is 255 × 129 / 256 and blue is 255 × 127 / 256; taken down, these give
    // 0x80 and 0x7E.
    EXPECT_EQ(nth(42), "<FONT COLOR=\"#80007E\">x</FONT>");  // position 127, not 128
    EXPECT_EQ(nth(83), "<FONT COLOR=\"#0000FF\">x</FONT>");
}

// Only a to z and A to Z change. The full-width letter, é, punctuation and CR LF stay as they are,
// and any other LetterCase value returns the text unchanged.
TEST(ApplyTagCase, OnlyAsciiLettersChange) {
    const std::string text = "<Font Color=\"#\">\r\n Ａé-z";
    EXPECT_EQ(ApplyTagCase(text, LetterCase::Upper), "<FONT COLOR=\"#\">\r\n Ａé-Z");
    EXPECT_EQ(ApplyTagCase(text, LetterCase::Lower), "<font color=\"#\">\r\n Ａé-z");
    EXPECT_EQ(ApplyTagCase(text, LetterCase{2}), text);
}

}  // namespace
}  // namespace tintwave
