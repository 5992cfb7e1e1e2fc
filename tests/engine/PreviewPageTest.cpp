/*
 * Checks that PreviewPageText wraps markup in a fixed HTML page with CR LF line ends. The
 * background, resolved through the system colour table, is written as six hex digits in the BODY
 * style rule. Every markup line ends in CR LF in the body, whatever line end it had, and empty
 * markup gives an empty body.
 */
#include <gtest/gtest.h>

#include "engine/PreviewPage.h"

namespace tintwave {
namespace {

// The expected page, with the background digits spliced into the style rule and the body between
// the body tags.
std::string Page(std::string_view body, std::string_view background) {
    return std::string(
               "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
               "<html lang=\"ja\">\r\n"
               "<head>\r\n"
               "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\r\n"
               "<meta http-equiv=\"Content-Style-Type\" content=\"text/css\">\r\n"
               "<meta name=\"Auther-Software\" content=\"Tintwave\">\r\n"
               "<title lang=\"ja\">Tintwave -Gradation Preview-</title>\r\n"
               "<link rev=\"made\" href=\"mailto:author@tintwave.example.org\">\r\n"
               "<style>\r\n"
               "<!--\r\n"
               "BODY{background-color : #") +
           std::string(background) +
           ";}\r\n"
           "-->\r\n"
           "</style>\r\n"
           "</head>\r\n"
           "<body>\r\n" +
           std::string(body) +
           "</body>\r\n"
           "</html>\r\n";
}

TEST(PreviewPageText, WrapsEachMarkupLine) {
    struct Case {
        std::string_view markup;
        TColor background;
        std::string_view body;
        std::string_view digits;
    };
    // Lone LF and lone CR each become CR LF, empty lines are kept, a system value resolves to
    // C0C0C0, and UTF-8 bytes pass through unchanged.
    for (const Case& c : {
             Case{"", RGBColor(255, 255, 255), "", "FFFFFF"},
             Case{"<a>\r\nb", RGBColor(0x12, 0xAB, 0x0F), "<a>\r\nb\r\n", "12AB0F"},
             Case{"one\ntwo\rthree", 0, "one\r\ntwo\r\nthree\r\n", "000000"},
             Case{"x\r\n\r\ny", 0x8000000F, "x\r\n\r\ny\r\n", "C0C0C0"},
             Case{"\xE3\x81\x82", 0, "\xE3\x81\x82\r\n", "000000"},
         }) {
        EXPECT_EQ(PreviewPageText(c.markup, c.background, ClassicSystemColor),
                  Page(c.body, c.digits))
            << c.markup;
    }
}

}  // namespace
}  // namespace tintwave
