#pragma once
// Private to png/.
// The passes of a PNG image: one for a plain image, the seven Adam7 passes when interlaced.

#include <array>
#include <cstdint>
#include <span>

namespace tintwave::png {

struct TPassGeometry {
    int StartColumn, ColumnStep, StartRow, RowStep;

    // Pixels per row and rows of this pass; a pass with either 0 is skipped.
    std::int64_t Width(std::int64_t imageWidth) const {
        return Extent(imageWidth, StartColumn, ColumnStep);
    }
    std::int64_t Rows(std::int64_t imageHeight) const {
        return Extent(imageHeight, StartRow, RowStep);
    }

  private:
    static std::int64_t Extent(std::int64_t size, int start, int step) {
        return size > start ? (size - start + step - 1) / step : 0;
    }
};

inline constexpr std::array<TPassGeometry, 1> SinglePass{{{0, 1, 0, 1}}};
inline constexpr std::array<TPassGeometry, 7> Adam7Passes{{
    {0, 8, 0, 8},
    {4, 8, 0, 8},
    {0, 4, 4, 8},
    {2, 4, 0, 4},
    {0, 2, 2, 4},
    {1, 2, 0, 2},
    {0, 1, 1, 2},
}};

inline std::span<const TPassGeometry> ImagePasses(bool interlaced) {
    if (interlaced) return Adam7Passes;
    return SinglePass;
}

}  // namespace tintwave::png
