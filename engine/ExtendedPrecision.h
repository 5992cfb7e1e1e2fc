#pragma once
// Gradation positions are products with 256 / d in the x87 80-bit extended format (64-bit
// significand, round to nearest even), truncated toward zero. Where the exact product is whole,
// the rounded one can fall just below it and truncate to one less (256 / 82 * 41 gives 127), so
// the format itself is part of the result.

#include <cassert>
#include <cfloat>
#include <cstdint>
#include <limits>

namespace tintwave {

// Both scales take 1 <= divisor and 0 <= k <= divisor, so a result lies in 0..256 and fits
// the int it is cast to.

// Bit-exact integer model of the 80-bit arithmetic, for targets whose long double is another
// format.
class EmulatedScale {
  public:
    explicit EmulatedScale(int divisor);
    // The integer part of q * k, q = 256 / divisor.
    int At(int k) const;
    // The integer part of q * k + 0.5: the product rounded half up.
    int RoundedAt(int k) const;

  private:
    std::uint64_t significand_;     // top bit set
    int exponent_;                  // q = significand_ * 2^exponent_
    [[maybe_unused]] int divisor_;  // for the range checks
};

#if LDBL_MANT_DIG == 64
static_assert(std::numeric_limits<long double>::digits == 64);

class NativeScale {
  public:
    explicit NativeScale(int divisor)
        : q_(256.0L / static_cast<long double>(divisor)), divisor_(divisor) {
        assert(divisor >= 1);
    }
    int At(int k) const {
        assert(0 <= k && k <= divisor_);
        return static_cast<int>(q_ * static_cast<long double>(k));
    }
    int RoundedAt(int k) const {
        assert(0 <= k && k <= divisor_);
        const long double product = q_ * static_cast<long double>(k);
        return static_cast<int>(product + 0.5L);
    }

  private:
    long double q_;
    [[maybe_unused]] int divisor_;  // for the range checks
};

using PositionScale = NativeScale;
#else
using PositionScale = EmulatedScale;
#endif

}  // namespace tintwave
