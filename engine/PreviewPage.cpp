/*
 * Wraps the generated markup in a fixed HTML page whose body background is the given colour
 * resolved to RGB, and ends every line with CRLF.
 */
#include "engine/PreviewPage.h"

#include "engine/ProductInfo.h"

namespace tintwave {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

void AppendLine(std::string& page, std::string_view line) {
    page += line;
    page += kLineEnd;
}

void AppendMarkupLines(std::string& page, std::string_view markup) {
    std::size_t start = 0;
    while (start < markup.size()) {
        const std::size_t end = markup.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            AppendLine(page, markup.substr(start));
            return;
        }
        AppendLine(page, markup.substr(start, end - start));
        // CR, LF and CRLF each end one line and become CRLF, so "a\nb\r\nc" gives three lines. A
        // line end at the very end adds no empty line, and empty markup adds nothing.
        start = end + (markup.compare(end, 2, kLineEnd) == 0 ? 2 : 1);
    }
}

}  // namespace

std::string PreviewPageText(std::string_view markup, TColor background,
                            SystemColorLookup systemColors) {
    char digits[6];
    // A system colour is resolved through systemColors before its six digits are written.
    WriteColorHex(digits, ColorToRGB(background, systemColors));

    std::string page;
    // The extra 1024 bytes are for the fixed lines of the page around the markup.
    page.reserve(markup.size() + 1024);
    AppendLine(page, "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">");
    AppendLine(page, "<html lang=\"ja\">");
    AppendLine(page, "<head>");
    AppendLine(page, "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">");
    AppendLine(page, "<meta http-equiv=\"Content-Style-Type\" content=\"text/css\">");
    AppendLine(page, "<meta name=\"Auther-Software\" content=\"Tintwave\">");
    AppendLine(page, "<title lang=\"ja\">Tintwave -Gradation Preview-</title>");
    AppendLine(page, "<link rev=\"made\" href=\"mailto:" + std::string(AuthorMailAddress) + "\">");
    AppendLine(page, "<style>");
    AppendLine(page, "<!--");
    AppendLine(page, "BODY{background-color : #" + std::string(digits, 6) + ";}");
    AppendLine(page, "-->");
    AppendLine(page, "</style>");
    AppendLine(page, "</head>");
    AppendLine(page, "<body>");
    AppendMarkupLines(page, markup);
    AppendLine(page, "</body>");
    AppendLine(page, "</html>");
    return page;
}

}  // namespace tintwave
