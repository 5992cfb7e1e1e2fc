/*
 * Tests the conversion of text to code page 932 bytes. A character the code page holds becomes its
 * bytes; any other becomes a hexadecimal numeric character reference. A second test assembles the
 * preview page bytes. It builds the expected page from the engine's text page with empty markup,
 * splits that at "</body>", and splices the encoded body in between.
 */
#include <gtest/gtest.h>

#include <QString>

#include "engine/PreviewPage.h"
#include "engine/qt/Cp932.h"
#include "engine/qt/PreviewPageBytes.h"

namespace tintwave {
namespace {

TEST(EncodeCp932, BytesWhereTheCodePageHoldsTheCharacterReferencesElsewhere) {
    struct Case {
        const char16_t* text;
        QByteArray expected;
    };
    for (const Case& c : {
             Case{u"a<\\~\r\n", "a<\\~\r\n"},
             Case{u"ＭＳ Ｐゴシック",
                  "\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E"},
             Case{u"\uFF71", "\xB1"},  // half-width katakana
             Case{u"\u2460\u9AD9\uFF5E",
                  "\x87\x40\xFB\xFC\x81\x60"},  // vendor rows of the code page
             Case{u"\U0001F600", "&#x1F600;"},
             Case{u"\u00A5\u301C\u00E9", "&#xA5;&#x301C;&#xE9;"},  // no look-alikes
             Case{u"\uFFFD", "&#xFFFD;"},
             // after a reference, held characters are bytes again
             Case{u"a\u00E9\u00A5\u30B0\u3042\U0001F600\u3042",
                  "a&#xE9;&#xA5;\x83\x4F\x82\xA0&#x1F600;\x82\xA0"},
         }) {
        // The emoji is a surrogate pair in UTF-16, yet the expected output is one reference to the
        // whole code point, not two.
        EXPECT_EQ(EncodeCp932(QStringView(c.text)), c.expected)
            << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(PreviewPageBytes, HeadBodyAndTailExactly) {
    struct Case {
        const char* what;
        // The markup arrives as UTF-8. The four-byte sequence in two of the cases is a single
        // character outside the code page.
        std::string_view markup;  // UTF-8
        TColor background;
        QByteArray body;
        QByteArray digits;
    };
    // A non-empty body gets a trailing CRLF, empty markup adds no bytes at all, and line breaks
    // inside the markup pass through as they are.
    const Case cases[] = {
        {"white", "<b>a</b>", 0xFFFFFF, "<b>a</b>\r\n", "FFFFFF"},
        {"system colour", "a", 0x8000000F, "a\r\n", "C0C0C0"},  // button face, resolved
        {"empty", "", 0x000000, "", "000000"},
        {"outside the code page", "\xF0\x9F\x98\x80", 0x000000, "&#x1F600;\r\n", "000000"},
        {"held after one outside", "<b>\xE3\x81\x82\xF0\x9F\x98\x80\xE3\x82\xB0</b>\r\nz", 0x000000,
         "<b>\x82\xA0&#x1F600;\x83\x4F</b>\r\nz\r\n", "000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The head and tail are ASCII: their bytes are the page text's, as the engine's test has
        // it.
        const std::string empty = PreviewPageText("", c.background, ClassicSystemColor);
        // The split point is the first "</body>" in the empty page, so the encoded body goes
        // directly before it.
        const std::size_t tail = empty.find("</body>");
        const QByteArray expected = QByteArray::fromStdString(empty.substr(0, tail)) + c.body +
                                    QByteArray::fromStdString(empty.substr(tail));
        const QByteArray page = PreviewPageBytes(c.markup, c.background, ClassicSystemColor);
        EXPECT_EQ(page, expected);
        // The background digits come from the resolved colour, so the system colour appears as its
        // classic RGB value rather than as its index.
        EXPECT_TRUE(page.contains("BODY{background-color : #" + c.digits + ";}\r\n"));
    }
}

}  // namespace
}  // namespace tintwave
