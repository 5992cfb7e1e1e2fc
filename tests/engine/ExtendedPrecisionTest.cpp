#include <gtest/gtest.h>

#include <numeric>
#include <random>

#include "engine/ExtendedPrecision.h"

namespace tintwave {
namespace {

TEST(EmulatedScale, WorkedValues) {
    EXPECT_EQ(EmulatedScale(82).At(41), 127);  // 83 characters, character 42
    EXPECT_EQ(EmulatedScale(41).At(41), 255);  // three-colour split point 42
    EXPECT_EQ(EmulatedScale(40).At(40), 256);  // split point 41 still reaches the end
    EXPECT_EQ(EmulatedScale(2).At(1), 128);
    EXPECT_EQ(EmulatedScale(372).RoundedAt(186), 128);
    EXPECT_EQ(EmulatedScale(372).RoundedAt(371), 255);
    EXPECT_EQ(EmulatedScale(186).RoundedAt(185), 255);
    EXPECT_EQ(EmulatedScale(1).At(1), 256);
    EXPECT_EQ(EmulatedScale(7).RoundedAt(0), 0);
}

#if LDBL_MANT_DIG == 64
// The emulation stands in for the hardware format elsewhere: it must agree bit for bit.
TEST(EmulatedScale, AgreesWithTheHardwareFormat) {
    for (int d = 1; d <= 1200; ++d) {
        const EmulatedScale emulated(d);
        const NativeScale native(d);
        for (int k = 0; k <= d; ++k) {
            ASSERT_EQ(emulated.At(k), native.At(k)) << k << " * 256 / " << d;
            ASSERT_EQ(emulated.RoundedAt(k), native.RoundedAt(k)) << k << " * 256 / " << d;
        }
    }
    // Large divisors, with products drawn where rounding decides: whole numbers (truncation)
    // and halves (rounding half up), besides arbitrary ones.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> divisors(1, std::numeric_limits<int>::max() - 1);
    for (int trial = 0; trial < 300000; ++trial) {
        const int d = divisors(random);
        const int step = trial % 3 == 0 ? 1 : d / std::gcd(d, trial % 3 == 1 ? 256 : 512);
        const int k = step * std::uniform_int_distribution<int>(0, d / step)(random);
        const EmulatedScale emulated(d);
        const NativeScale native(d);
        ASSERT_EQ(emulated.At(k), native.At(k)) << k << " * 256 / " << d;
        ASSERT_EQ(emulated.RoundedAt(k), native.RoundedAt(k)) << k << " * 256 / " << d;
    }
}
#endif

}  // namespace
}  // namespace tintwave
