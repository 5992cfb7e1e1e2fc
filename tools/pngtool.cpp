// pngtool: decode PNG to PAM, encode PAM to PNG with every encoder option, and recode a PNG
// the way a user opens and saves it again.

#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "png/Errors.h"
#include "png/GLDPNG.h"
#include "tools/Pam.h"

namespace {

using namespace tintwave::png;
using tintwave::pngtool::Pam;

// Printed after the message of any UsageError.
constexpr const char* Usage =
    "usage: pngtool decode IN.png OUT.pam\n"
    "       pngtool encode IN.pam OUT.png [options]\n"
    "       pngtool recode IN.png OUT.png [options]\n"
    "options: [--level 0-3] [--filter 0-5] [--interlace] [--grayscale] [--idat-size N]\n"
    "         [--comment TEXT] [--strategy default|filtered]\n";

// A type of its own, so main can tell a bad command line (exit 2 with usage) from a failure while
// reading or writing (exit 1).
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Grey pictures stay grey; any alpha or transparent colour becomes an alpha sample.
Pam ToPam(const TGLDPNG& graphic) {
    const TBitmap& bitmap = graphic.Picture();
    bool alpha = graphic.HasAlpha || bitmap.Transparent();
    // Depth comes out as 1 grey, 2 grey and alpha, 3 RGB or 4 RGB and alpha, which matches the
    // tuple names WritePam writes.
    Pam pam{bitmap.Width(), bitmap.Height(), (graphic.Grayscale ? 1 : 3) + (alpha ? 1 : 0), {}};
    pam.Samples.reserve(static_cast<std::size_t>(pam.Width) * pam.Height * pam.Depth);
    for (int y = 0; y < pam.Height; ++y) {
        for (int x = 0; x < pam.Width; ++x) {
            const TColor colour = bitmap.Pixel(x, y);
            // The colour is split low byte first, then bits 8–15, then bits 16–23. That is the
            // order in which FromPam hands samples to RGBToColor. Grey keeps only the low byte.
            pam.Samples.push_back(static_cast<std::uint8_t>(colour & 0xFF));
            if (!graphic.Grayscale) {
                pam.Samples.push_back(static_cast<std::uint8_t>(colour >> 8 & 0xFF));
                pam.Samples.push_back(static_cast<std::uint8_t>(colour >> 16 & 0xFF));
            }
            if (alpha) pam.Samples.push_back(static_cast<std::uint8_t>(graphic.AlphaAt(x, y)));
        }
    }
    return pam;
}

// Grey goes into an 8-bit grey-palette bitmap; with alpha only when written as grey, since a
// palette output carries no mask.
void FromPam(const Pam& pam, bool grayscale, TGLDPNG& graphic) {
    TBitmap& bitmap = graphic.Picture();
    // Grey input without alpha, or grey with alpha and --grayscale, goes to an 8-bit palette
    // bitmap. For grey with alpha and no --grayscale (Depth 2), the grey is repeated into a 32-bit
    // colour bitmap.
    const bool greyBitmap = pam.Grey() && (grayscale || !pam.Alpha());
    bitmap.SetPixelFormat(greyBitmap    ? TPixelFormat::pf8bit
                          : pam.Alpha() ? TPixelFormat::pf32bit
                                        : TPixelFormat::pf24bit);
    if (greyBitmap) bitmap.SetPalette(MakeGreyPalette(8));
    bitmap.SetSize(pam.Width, pam.Height);
    graphic.HasAlpha = pam.Alpha();
    if (pam.Alpha()) {
        graphic.AlphaBitmap.SetPixelFormat(TPixelFormat::pf8bit);
        graphic.AlphaBitmap.SetSize(pam.Width, pam.Height);
    }
    for (int y = 0; y < pam.Height; ++y) {
        std::uint8_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < pam.Width; ++x) {
            const std::uint8_t* p = pam.Pixel(x, y);
            if (greyBitmap) {
                // With the grey palette a sample is its own palette index, so it is stored
                // straight into the scan line.
                row[x] = p[0];
            } else {
                bitmap.SetPixel(
                    x, y, pam.Grey() ? RGBToColor(p[0], p[0], p[0]) : RGBToColor(p[0], p[1], p[2]));
            }
            if (pam.Alpha())
                graphic.AlphaBitmap.ScanLine(y)[x] =
                    static_cast<std::uint8_t>(255 - p[pam.Depth - 1]);
        }
    }
}

TDeflateStrategy Strategy(const std::string& name) {
    if (name == "default") return TDeflateStrategy::dsDefault;
    if (name == "filtered") return TDeflateStrategy::dsFiltered;
    throw UsageError("--strategy wants default or filtered");
}

int Number(const std::string& option, const std::string& text, int low, int high) {
    try {
        std::size_t used = 0;
        // stoi accepts leading spaces. Trailing text such as "2x" fails the used check, and a
        // value out of int range throws and ends in the same usage error.
        const int value = std::stoi(text, &used);
        if (used == text.size() && value >= low && value <= high) return value;
    } catch (const std::exception&) {
    }
    throw UsageError(option + " wants a number from " + std::to_string(low) + " to " +
                     std::to_string(high));
}

// The options after the two files; returns whether --grayscale was given.
bool ApplyOptions(const std::vector<std::string>& args, TGLDPNG& graphic) {
    bool grayscale = false;
    // Starts at 3 because args[0] is the command and args[1] and args[2] are the files. A repeated
    // option takes its last value.
    for (std::size_t i = 3; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Advances i past the value so that the value is not read as an option. A value-taking
        // option given last throws.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(option + " wants a value");
            return args[++i];
        };
        if (option == "--level")
            graphic.CompressionLevel = Number(option, value(), 0, 3);
        else if (option == "--filter")
            graphic.FilterType = Number(option, value(), 0, 5);
        else if (option == "--idat-size")
            graphic.IDATSize = Number(option, value(), 256, 100000);
        else if (option == "--comment")
            graphic.Comment = value();
        else if (option == "--interlace")
            graphic.Interlaced = true;
        else if (option == "--grayscale")
            grayscale = true;
        else if (option == "--strategy")
            graphic.DeflateStrategy = Strategy(value());
        else
            throw UsageError("unknown option " + option);
    }
    return grayscale;
}

void Encode(const std::vector<std::string>& args) {
    TGLDPNG graphic;
    // Options are parsed before the PAM is read, so a bad option is reported before any file is
    // opened.
    const bool grayscale = ApplyOptions(args, graphic);
    graphic.Grayscale = grayscale;
    FromPam(tintwave::pngtool::ReadPam(args[1]), grayscale, graphic);
    graphic.SaveToFile(args[2]);
}

// One object loads and saves, as when a user opens a picture and saves it again; the text
// keys carry the texts, so the display comment of the load is not written back.
void Recode(const std::vector<std::string>& args) {
    TGLDPNG graphic;
    graphic.LoadFromFile(args[1]);
    // Cleared before the options so that --comment still sets a new comment.
    graphic.Comment.clear();
    // Grayscale can only be switched on here; without --grayscale the value from the load stays.
    if (ApplyOptions(args, graphic)) graphic.Grayscale = true;
    graphic.SaveToFile(args[2]);
}

}  // namespace

int main(int argc, char** argv) {
    // args leaves out the program name, so args[0] is the command.
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        // decode takes exactly its two files, so any option after them is a usage error.
        if (args.size() == 3 && args[0] == "decode") {
            TGLDPNG graphic;
            graphic.LoadFromFile(args[1]);
            tintwave::pngtool::WritePam(ToPam(graphic), args[2]);
        } else if (args.size() >= 3 && args[0] == "encode") {
            Encode(args);
        } else if (args.size() >= 3 && args[0] == "recode") {
            Recode(args);
        } else {
            throw UsageError("expected decode, encode or recode with two files");
        }
    } catch (const UsageError& e) {
        std::cerr << "pngtool: " << e.what() << '\n' << Usage;
        // Exit code 2 with the usage text for a bad command line, 1 for any other failure, 0 for
        // success.
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "pngtool: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
