#include "engine/ExtendedPrecision.h"

#include <cassert>

namespace tintwave {
namespace {

// Just enough of a 128-bit unsigned integer for exact products and sums.
struct U128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
};

int BitLength(std::uint64_t v) {
    int length = 0;
    while (v != 0) {
        ++length;
        v >>= 1;
    }
    return length;
}

int BitLength(U128 v) { return v.hi != 0 ? 64 + BitLength(v.hi) : BitLength(v.lo); }

U128 ShiftLeft(U128 v, int shift) {
    if (shift == 0) return v;
    if (shift >= 64) return {v.lo << (shift - 64), 0};
    return {v.hi << shift | v.lo >> (64 - shift), v.lo << shift};
}

// Bits below `shift` of v, tested for zero.
bool LowBitsSet(U128 v, int shift) {
    if (shift >= 64) return v.lo != 0 || (shift > 64 && (v.hi & ((1ULL << (shift - 64)) - 1)) != 0);
    return shift > 0 && (v.lo & ((1ULL << shift) - 1)) != 0;
}

bool BitSet(U128 v, int bit) {
    return bit >= 64 ? (v.hi >> (bit - 64) & 1) != 0 : (v.lo >> bit & 1) != 0;
}

// The low 64 bits of v >> shift, for results known to fit.
std::uint64_t ShiftRightLow(U128 v, int shift) {
    if (shift == 0) return v.lo;
    if (shift >= 64) return v.hi >> (shift - 64);
    return v.lo >> shift | v.hi << (64 - shift);
}

U128 Add(U128 a, U128 b) {
    U128 sum{a.hi + b.hi, a.lo + b.lo};
    if (sum.lo < a.lo) ++sum.hi;
    return sum;
}

U128 Multiply(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t aLo = a & 0xFFFFFFFF, aHi = a >> 32;
    const std::uint64_t bLo = b & 0xFFFFFFFF, bHi = b >> 32;
    const std::uint64_t low = aLo * bLo;
    const std::uint64_t cross1 = aHi * bLo;
    const std::uint64_t cross2 = aLo * bHi;
    const std::uint64_t high = aHi * bHi;
    U128 result{high, low};
    result = Add(result, ShiftLeft(U128{0, cross1}, 32));
    result = Add(result, ShiftLeft(U128{0, cross2}, 32));
    return result;
}

struct Extended {
    std::uint64_t significand;  // top bit set, or 0 for zero
    int exponent;
};

// value * 2^exponent (plus a sticky remainder below it) rounded to 64 significant bits, ties
// to even.
Extended Round(U128 value, int exponent, bool sticky) {
    const int length = BitLength(value);
    if (length == 0) return {0, 0};
    if (length <= 64) {
        const int shift = 64 - length;
        return {value.lo << shift, exponent - shift};
    }
    const int shift = length - 64;
    const bool guard = BitSet(value, shift - 1);
    sticky = sticky || LowBitsSet(value, shift - 1);
    std::uint64_t significand = ShiftRightLow(value, shift);
    exponent += shift;
    if (guard && (sticky || (significand & 1) != 0)) {
        ++significand;
        if (significand == 0) {
            significand = 1ULL << 63;
            ++exponent;
        }
    }
    return {significand, exponent};
}

Extended MultiplyBy(std::uint64_t significand, int exponent, int k) {
    return Round(Multiply(significand, static_cast<std::uint64_t>(k)), exponent, false);
}

int Truncate(Extended value) {
    if (value.significand == 0 || value.exponent <= -64) return 0;
    assert(value.exponent < 0);  // products stay below 2^40
    return static_cast<int>(value.significand >> -value.exponent);
}

}  // namespace

EmulatedScale::EmulatedScale(int divisor) : divisor_(divisor) {
    assert(divisor >= 1);
    const auto d = static_cast<std::uint64_t>(divisor);
    // Long division of 256 by d, bit by bit, until two bits beyond the significand are known.
    std::uint64_t remainder = 256 % d;
    U128 quotient{0, 256 / d};
    int exponent = 0;
    while (BitLength(quotient) < 66) {
        remainder <<= 1;
        const bool bit = remainder >= d;
        if (bit) remainder -= d;
        quotient = ShiftLeft(quotient, 1);
        quotient.lo |= bit ? 1 : 0;
        --exponent;
    }
    const Extended q = Round(quotient, exponent, remainder != 0);
    significand_ = q.significand;
    exponent_ = q.exponent;
}

int EmulatedScale::At(int k) const {
    assert(0 <= k && k <= divisor_);
    return Truncate(MultiplyBy(significand_, exponent_, k));
}

int EmulatedScale::RoundedAt(int k) const {
    assert(0 <= k && k <= divisor_);
    const Extended product = MultiplyBy(significand_, exponent_, k);
    if (product.significand == 0) return 0;  // 0 + 0.5 truncates to 0
    // product + 2^-1 exactly, as an integer times 2^product.exponent; the exponent is at most
    // -24 and at least -86 in the valid range, so the sum fits in 128 bits.
    const int halfShift = -1 - product.exponent;
    const U128 half = ShiftLeft(U128{0, 1}, halfShift);
    return Truncate(Round(Add(U128{0, product.significand}, half), product.exponent, false));
}

}  // namespace tintwave
