/*
 * Generates the five test pictures the same way on every run: a noisy photo-like RGB field, a
 * screenshot of flat panels with random glyph text, a dithered 8-bit palette image, a 16-bit grey
 * field and overlapping translucent RGBA discs. Each Picture's Source becomes the file the
 * decoders read and its Encoded is the raster the encoders' output must match; they differ only
 * for the grey picture, whose Encoded keeps each sample's high byte at 8 bits. Smooth colour comes
 * from precomputed wave tables, noise from a seeded xorshift generator.
 */
#include "bench/png_bench_pictures.h"

#include <algorithm>
#include <cmath>

namespace pngbench {

namespace {

// A fixed seed: every run measures the same bytes.
class Noise {
  public:
    // The seed must not be 0: a xorshift state of 0 stays 0. Every seed used here is nonzero.
    explicit Noise(std::uint32_t seed) : fState(seed) {}
    std::uint32_t Next() {
        fState ^= fState << 13;
        fState ^= fState >> 17;
        fState ^= fState << 5;
        return fState;
    }
    // Uniform in -amplitude..amplitude.
    int Around(int amplitude) {
        // Example: amplitude 6 takes Next() % 13, a value 0..12, minus 6.
        return static_cast<int>(Next() % static_cast<std::uint32_t>(2 * amplitude + 1)) - amplitude;
    }

  private:
    std::uint32_t fState;
};

// Clamped, then truncated: 12.7 gives 12, 255.9 gives 255, -3 gives 0.
std::uint8_t Clamp8(double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0)); }

Raster Blank(int width, int height, int bitDepth, int colourType) {
    Raster r;
    r.Width = width;
    r.Height = height;
    r.BitDepth = bitDepth;
    r.ColourType = colourType;
    // Every sample starts at 0, black or palette index 0.
    r.Rows.assign(r.RowBytes() * static_cast<std::size_t>(height), 0);
    return r;
}

// Smooth colour fields built from separable waves, so generating them stays cheap.
struct Waves {
    std::vector<double> x1, x2, y1, y2;
    // One sine and one cosine per column and per row, so a pixel costs table lookups and a few
    // multiplies instead of trigonometric calls.
    Waves(int width, int height, double fx1, double fx2, double fy1, double fy2) {
        for (int x = 0; x < width; ++x) {
            x1.push_back(std::sin(x * fx1));
            x2.push_back(std::cos(x * fx2));
        }
        for (int y = 0; y < height; ++y) {
            y1.push_back(std::cos(y * fy1));
            y2.push_back(std::sin(y * fy2));
        }
    }
};

// Red, green and blue of a photo-like scene without noise.
void Scene(const Waves& w, int x, int y, double rgb[3]) {
    // Before noise, red spans 0..240 (120 plus or minus 70+30+20), green 10..210 and blue -5..205,
    // which Clamp8 cuts at 0.
    rgb[0] = 120 + 70 * w.x1[x] * w.y1[y] + 30 * w.x2[x] + 20 * w.y2[y];
    rgb[1] = 110 + 60 * w.x2[x] * w.y2[y] + 25 * w.x1[x] - 15 * w.y1[y];
    rgb[2] = 100 + 50 * w.y1[y] + 35 * w.x1[x] * w.x2[x] + 20 * w.y2[y] * w.x2[x];
}

}  // namespace

std::size_t Raster::RowBytes() const {
    // Colour types as PNG numbers them: 2 RGB, 6 RGBA, 4 grey with alpha, the rest one channel.
    // Example: 1024 grey pixels at 16 bits are (16384 + 7) / 8 = 2048 bytes; the +7 rounds partial
    // bytes up at depths below 8.
    const int channels = ColourType == 2 ? 3 : ColourType == 6 ? 4 : ColourType == 4 ? 2 : 1;
    return (static_cast<std::size_t>(Width) * channels * BitDepth + 7) / 8;
}

Picture PhotoPicture() {
    Picture p{"photo 2048x1536 RGB", Blank(2048, 1536, 8, 2), {}};
    const Waves w(2048, 1536, 0.0041, 0.0123, 0.0033, 0.0097);
    Noise noise(0x2545F491);
    std::uint8_t* out = p.Source.Rows.data();
    for (int y = 0; y < 1536; ++y) {
        for (int x = 0; x < 2048; ++x) {
            double rgb[3];
            Scene(w, x, y, rgb);
            // Plus or minus 6 of noise on each channel, written red, green, blue per pixel.
            for (const double c : rgb) *out++ = Clamp8(c + noise.Around(6));
        }
    }
    p.Encoded = p.Source;
    return p;
}

Picture ScreenshotPicture() {
    constexpr int width = 1920, height = 1080;
    Picture p{"screenshot 1920x1080 RGB", Blank(width, height, 8, 2), {}};
    Raster& r = p.Source;
    // Fills columns left..right-1 of rows top..bottom-1 with a 0xRRGGBB colour.
    auto fill = [&r](int left, int top, int right, int bottom, std::uint32_t colour) {
        for (int y = top; y < bottom; ++y) {
            std::uint8_t* row = r.Rows.data() + r.RowBytes() * static_cast<std::size_t>(y);
            for (int x = left; x < right; ++x) {
                row[3 * x] = static_cast<std::uint8_t>(colour >> 16);
                row[3 * x + 1] = static_cast<std::uint8_t>(colour >> 8);
                row[3 * x + 2] = static_cast<std::uint8_t>(colour);
            }
        }
    };
    // Later fills cover earlier ones: white page, title bar, side panel, a 2-pixel divider, then
    // six 120 x 28 buttons spaced 130 apart.
    fill(0, 0, width, height, 0xFFFFFF);
    fill(0, 0, width, 32, 0x2B5797);     // title bar
    fill(0, 32, 320, height, 0xF0F0F0);  // side panel
    fill(320, 32, 322, height, 0xC8C8C8);
    for (int b = 0; b < 6; ++b) fill(340 + b * 130, 44, 460 + b * 130, 72, 0xE1E1E1);

    // 96 glyphs of 7 x 11 pixels; 1 is ink, 2 a half-tone edge.
    Noise noise(0x9E3779B9);
    std::vector<std::uint8_t> glyphs(96 * 77);
    for (std::uint8_t& g : glyphs) {
        // Each cell draws n in 0..9: ink for 0..3, half-tone for 4, background otherwise.
        const std::uint32_t n = noise.Next() % 10;
        g = n < 4 ? 1 : n < 5 ? 2 : 0;
    }
    auto text = [&](int left, int right, int top, std::uint32_t ink, std::uint32_t ground) {
        // The per-channel average of ink and ground, each halved before adding so no channel
        // carries into the next. Example: ink 0x202020 and ground 0xF0F0F0 give 0x101010 +
        // 0x787878 = 0x888888.
        const std::uint32_t half = ((ink >> 1) & 0x7F7F7F) + ((ground >> 1) & 0x7F7F7F);
        int x = left;
        // Moves in 8-pixel cells, a 7-pixel glyph and a gap, while a whole cell still fits before
        // right; about one cell in six is a space.
        while (x + 8 < right) {
            const bool space = noise.Next() % 6 == 0;
            if (!space) {
                // Background cells are skipped, so the ground already there shows through.
                const std::uint8_t* glyph = glyphs.data() + 77 * (noise.Next() % 96);
                for (int gy = 0; gy < 11; ++gy) {
                    for (int gx = 0; gx < 7; ++gx) {
                        const int v = glyph[gy * 7 + gx];
                        if (v != 0)
                            fill(x + gx, top + gy, x + gx + 1, top + gy + 1, v == 1 ? ink : half);
                    }
                }
            }
            x += 8;
        }
    };
    text(8, 200, 10, 0xFFFFFF, 0x2B5797);
    for (int line = 0; line < 55; ++line) text(12, 300, 44 + line * 18, 0x202020, 0xF0F0F0);
    for (int line = 0; line < 52; ++line) {
        // Main lines end at random widths, their right edge between 740 and 1839.
        text(340, 340 + 400 + static_cast<int>(noise.Next() % 1100), 90 + line * 18, 0x000000,
             0xFFFFFF);
    }
    p.Encoded = p.Source;
    return p;
}

Picture PalettePicture() {
    constexpr int width = 1024, height = 768;
    Picture p{"palette 1024x768 8-bit", Blank(width, height, 8, 3), {}};
    // A 6 x 7 x 6 colour cube and four greys.
    for (int r = 0; r < 6; ++r) {
        for (int g = 0; g < 7; ++g) {
            for (int b = 0; b < 6; ++b) {
                // Nested red, green, blue, so index (r * 7 + g) * 6 + b below names the entry;
                // reds and blues step by 51 to 255, greens by 42 to 252.
                p.Source.Palette.insert(
                    p.Source.Palette.end(),
                    {static_cast<std::uint8_t>(r * 51), static_cast<std::uint8_t>(g * 42),
                     static_cast<std::uint8_t>(b * 51)});
            }
        }
    }
    // The greys are indices 252..255, above 251, the highest index the pixels below can reach.
    for (const std::uint8_t grey : {64, 96, 160, 192})
        p.Source.Palette.insert(p.Source.Palette.end(), {grey, grey, grey});

    // 4 x 4 ordered-dither thresholds, each of 0..15 once.
    static constexpr int bayer[4][4] = {
        {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    const Waves w(width, height, 0.0062, 0.0171, 0.0049, 0.0133);
    std::uint8_t* out = p.Source.Rows.data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double rgb[3];
            Scene(w, x, y, rgb);
            // d runs from 0.03125 to 0.96875. Example: red 130 gives 130 / 51 = 2.55, so level 3
            // where d is at least 0.45, at 9 of the 16 positions, and level 2 elsewhere.
            const double d = (bayer[y & 3][x & 3] + 0.5) / 16.0;
            const int r = std::clamp(static_cast<int>(rgb[0] / 51 + d), 0, 5);
            const int g = std::clamp(static_cast<int>(rgb[1] / 42 + d), 0, 6);
            const int b = std::clamp(static_cast<int>(rgb[2] / 51 + d), 0, 5);
            *out++ = static_cast<std::uint8_t>((r * 7 + g) * 6 + b);
        }
    }
    p.Encoded = p.Source;
    return p;
}

Picture Grey16Picture() {
    constexpr int size = 1024;
    Picture p{"grey 1024x1024 16-bit", Blank(size, size, 16, 0), {}};
    // The raster the encoders' output is checked against; Source keeps 16 bits for the file the
    // decoders read.
    p.Encoded = Blank(size, size, 8, 0);
    Noise noise(0x6C8E9CF5);
    std::uint8_t* out = p.Source.Rows.data();
    std::uint8_t* high = p.Encoded.Rows.data();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double r = std::hypot(x - 400.0, y - 600.0);
            // Rings around (400, 600) with a period of about 571 pixels (2π / 0.011), a ramp of 9
            // per step in x + y and plus or minus 40 of noise. Example: at (0, 0) r is 721.1,
            // cos(7.93) is about -0.08, so v is about 28,600.
            const double v = 30000 + 18000 * std::cos(r * 0.011) + 9 * (x + y) + noise.Around(40);
            const auto sample = static_cast<std::uint16_t>(std::clamp(v, 0.0, 65535.0));
            *out++ = static_cast<std::uint8_t>(sample >> 8);
            *out++ = static_cast<std::uint8_t>(sample);
            *high++ = static_cast<std::uint8_t>(sample >> 8);
        }
    }
    // Encoded was filled in the loop, so no copy here.
    return p;
}

Picture RgbaPicture() {
    constexpr int size = 1024;
    Picture p{"RGBA 1024x1024", Blank(size, size, 8, 6), {}};
    struct Disc {
        double X, Y, Radius;
        std::uint8_t Red, Green, Blue, Alpha;
    };
    const Disc discs[] = {{300, 320, 250, 220, 60, 40, 255},
                          {640, 420, 300, 40, 140, 220, 200},
                          {480, 760, 220, 250, 200, 30, 160},
                          {800, 800, 150, 30, 200, 90, 255}};
    std::uint8_t* out = p.Source.Rows.data();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x, out += 4) {
            // Discs are laid over each other; edges fade over three pixels.
            double red = 0, green = 0, blue = 0, alpha = 0;
            for (const Disc& d : discs) {
                // 1 from three pixels inside the rim inward, 0 outside it, linear between.
                // Example: 1.5 pixels inside gives 0.5.
                const double edge =
                    std::clamp((d.Radius - std::hypot(x - d.X, y - d.Y)) / 3.0, 0.0, 1.0);
                // Brightens down the disc, from 0.75 at its top edge to 1.0 at its bottom edge.
                const double shade = 0.75 + 0.25 * (y - d.Y + d.Radius) / (2 * d.Radius);
                const double a = edge * d.Alpha / 255.0;
                // Colour accumulates already multiplied by coverage and alpha the combined
                // coverage. Example: one disc with a = 0.5 over nothing leaves alpha 0.5 and red
                // 0.5 * Red * shade.
                red = red * (1 - a) + d.Red * shade * a;
                green = green * (1 - a) + d.Green * shade * a;
                blue = blue * (1 - a) + d.Blue * shade * a;
                alpha = alpha * (1 - a) + a;
            }
            // Dividing by alpha stores straight colour, as PNG keeps it; in the example above red
            // becomes Red * shade. Fully transparent pixels get colour 0.
            const double scale = alpha > 0 ? 1 / alpha : 0;
            out[0] = Clamp8(red * scale);
            out[1] = Clamp8(green * scale);
            out[2] = Clamp8(blue * scale);
            // Truncated by Clamp8: alpha 0.5 stores 127.
            out[3] = Clamp8(alpha * 255);
        }
    }
    p.Encoded = p.Source;
    return p;
}

}  // namespace pngbench
