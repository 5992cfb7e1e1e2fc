#pragma once
// Portable arbitrary maps (PAM, "P7") with 8-bit samples: the exchange format of pngtool.

#include <cstdint>
#include <string>
#include <vector>

namespace tintwave::pngtool {

struct Pam {
    int Width = 0;
    int Height = 0;
    int Depth = 0;  // samples per pixel: 1 grey, 2 grey + alpha, 3 RGB, 4 RGB + alpha
    std::vector<std::uint8_t> Samples;

    bool Grey() const { return Depth <= 2; }
    bool Alpha() const { return Depth == 2 || Depth == 4; }
    const std::uint8_t* Pixel(int x, int y) const {
        return Samples.data() + (static_cast<std::size_t>(y) * Width + x) * Depth;
    }
};

// Throw std::runtime_error with a message fit for the user.
Pam ReadPam(const std::string& path);
void WritePam(const Pam& pam, const std::string& path);

}  // namespace tintwave::pngtool
