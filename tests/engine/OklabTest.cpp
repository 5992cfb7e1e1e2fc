/*
 * Builds an independent OKLab reference in the test and holds the engine's OKLab blending to it.
 * The forward direction decodes sRGB, applies the first matrix, takes cube roots and applies the
 * second matrix. The way back solves both systems by Cramer's rule, clamps, re-encodes and rounds
 * to nearest. Midpoints must match ColorMix at 128 in both directions, ToOklab and FromOklab must
 * round-trip a grid of colours, and a four-stop OKLab gradient must hit its stops exactly.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/Gradation.h"
#include "engine/Oklab.h"

namespace tintwave {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Vector = std::array<double, 3>;

// The published forward matrices: linear sRGB to cone responses, cube roots to OKLab.
constexpr Matrix kM1 = {{{0.4122214708, 0.5363325363, 0.0514459929},
                         {0.2119034982, 0.6806995451, 0.1073969566},
                         {0.0883024619, 0.2817188376, 0.6299787005}}};
// Applied to the cube roots of the cone responses to give L, a and b.
constexpr Matrix kM2 = {{{0.2104542553, 0.7936177850, -0.0040720468},
                         {1.9779984951, -2.4285922050, 0.4505937099},
                         {0.0259040371, 0.7827717662, -0.8086757660}}};

// Row i of m dotted with v.
Vector Times(const Matrix& m, const Vector& v) {
    Vector out{};
    for (std::size_t i = 0; i < 3; ++i) out[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    return out;
}

// Cofactor expansion along the first row.
double Determinant(const Matrix& m) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// m x = v by Cramer's rule, so the way back needs no published inverse.
Vector Solve(const Matrix& m, const Vector& v) {
    // Each unknown is det(m with column k replaced by v) / det(m), so m must be invertible.
    Vector x{};
    for (std::size_t k = 0; k < 3; ++k) {
        Matrix replaced = m;
        for (std::size_t i = 0; i < 3; ++i) replaced[i][k] = v[i];
        x[k] = Determinant(replaced) / Determinant(m);
    }
    return x;
}

// Channels are scaled to 0..1 and decoded from the sRGB curve, linear below 0.04045, before the
// two matrices.
Vector Lab(TColor color) {
    Vector rgb{};
    const int channels[] = {RedOf(color), GreenOf(color), BlueOf(color)};
    for (std::size_t i = 0; i < 3; ++i) {
        const double c = channels[i] / 255.0;
        rgb[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    Vector lms = Times(kM1, rgb);
    for (double& v : lms) v = std::cbrt(v);
    return Times(kM2, lms);
}

// Cubing undoes the cube root. Components are clamped to 0..1 before re-encoding, because an
// averaged colour can fall outside sRGB.
TColor FromLab(const Vector& lab) {
    Vector lms = Solve(kM2, lab);
    for (double& v : lms) v = v * v * v;
    const Vector rgb = Solve(kM1, lms);
    int channels[3];
    for (std::size_t i = 0; i < 3; ++i) {
        const double v = std::fmin(1.0, std::fmax(0.0, rgb[i]));
        const double c = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
        channels[i] = static_cast<int>(std::lround(c * 255));
    }
    return RGBColor(channels[0], channels[1], channels[2]);
}

// Halfway in OKLab averages L, a and b separately.
TColor Midpoint(TColor from, TColor to) {
    const Vector a = Lab(from), b = Lab(to);
    return FromLab({(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2});
}

TEST(Oklab, MidpointsAgreeWithThePublishedMatrices) {
    struct Case {
        TColor from, to, expected;
    };
    // Black to white is grey 99, not the 127 of the per-channel blend; red to blue stays a
    // clear violet instead of #7F007F.
    for (const Case& c :
         {Case{0, RGBColor(255, 255, 255), RGBColor(0x63, 0x63, 0x63)},
          Case{RGBColor(255, 0, 0), RGBColor(0, 0, 255), RGBColor(0x8C, 0x53, 0xA2)}}) {
        // ColorMix at 128 of 256 is the midpoint, and swapping the ends must give the same colour.
        EXPECT_EQ(Midpoint(c.from, c.to), c.expected);
        EXPECT_EQ(ColorMix(c.from, c.to, Blend::Oklab).At(128), c.expected);
        EXPECT_EQ(ColorMix(c.to, c.from, Blend::Oklab).At(128), c.expected);
    }
}

// Rounded to nearest, the way back lands on the colour it came from, so a stop is exact.
TEST(Oklab, EveryColourComesBackUnchanged) {
    // Steps of 3 from 0 reach 255, so both channel ends are included: 86 values per channel.
    for (int r = 0; r < 256; r += 3) {
        for (int g = 0; g < 256; g += 3) {
            for (int b = 0; b < 256; b += 3) {
                const TColor color = RGBColor(r, g, b);
                ASSERT_EQ(FromOklab(ToOklab(color)), color) << r << " " << g << " " << b;
            }
        }
    }
}

TEST(Oklab, StopsAreWrittenExactly) {
    const TColor red = RGBColor(255, 0, 0), gold = RGBColor(255, 215, 0),
                 teal = RGBColor(0, 128, 128), navy = RGBColor(0, 0, 128);
    // Four stops over seven characters land on characters 1, 3, 5 and 7. Character 2 lies halfway
    // between red and gold, at position 128.
    CharColorSequence sequence(Gradient{{red, gold, teal, navy}, Blend::Oklab}, 7);
    std::vector<TColor> colors;
    for (ColorSpan span = sequence.Next(); span.count > 0; span = sequence.Next()) {
        colors.insert(colors.end(), static_cast<std::size_t>(span.count), span.color);
    }
    ASSERT_EQ(colors.size(), 7u);
    EXPECT_EQ(colors[0], red);
    EXPECT_EQ(colors[2], gold);
    EXPECT_EQ(colors[4], teal);
    EXPECT_EQ(colors[6], navy);
    EXPECT_EQ(colors[1], ColorMix(red, gold, Blend::Oklab).At(128));
    // Shows that the OKLab midpoint differs from the per-channel blend.
    EXPECT_NE(colors[1], BlendColor(128, red, gold));
}

}  // namespace
}  // namespace tintwave
