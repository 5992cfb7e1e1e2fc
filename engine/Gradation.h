#pragma once
// Where each character of the text sits in the gradation, and its colour.

#include <cstdint>
#include <optional>

#include "engine/Color.h"
#include "engine/ExtendedPrecision.h"
#include "engine/GradationSettings.h"

namespace tintwave {

// Position 0..256 of character i (1-based) in a run of n characters: 0 for the first, 256 for
// the last, otherwise the integer part of 256 / (n - 1) * (i - 1) in the 80-bit format.
int CharPosition(int i, int n);

// The character that carries the middle colour in three-colour mode: n / 2 rounded half up
// (1 for a single character).
int SplitPoint(int n);

// Consecutive characters of one colour.
struct ColorSpan {
    TColor color;
    int count;
};

// The colours of a run of characters from `from` at position 0 towards `to`, handed out as
// spans of equal colour. The positions are those of CharPosition, without its special case for
// the last character unless `lastIsTo`.
//
// The exact quotient 256 k / d is tracked in integers. Only where it is a whole number can the
// 80-bit product fall below it, so only there (at most 257 times in a run) is the product
// itself formed, and a run has at most 2 * 257 spans whatever its length.
class RunColors {
  public:
    RunColors(TColor from, TColor to, int length, bool lastIsTo);

    // The next span; spans past the end of the run are empty.
    ColorSpan Next();

  private:
    int Position() const;
    void Advance(std::int64_t steps);

    TColor from_;
    TColor to_;
    std::int64_t divisor_;  // length - 1
    bool lastIsTo_;
    std::optional<PositionScale> scale_;
    std::int64_t k_ = 0;          // index in the run, from 0
    std::int64_t floor_ = 0;      // floor(256 k / d)
    std::int64_t remainder_ = 0;  // 256 k mod d
};

// The colours of the characters of an n-character text in order, as spans, for colours already
// resolved to RGB. Three-colour mode runs start to middle over characters 1..k and middle to
// end over k..n, k = SplitPoint(n), giving character k once.
class CharColorSequence {
  public:
    CharColorSequence(ColorCount gradationMode, TColor start, TColor middle, TColor end, int n);

    // The next span of equal colour; the counts add up to n.
    ColorSpan Next();

  private:
    std::int64_t remainingFirst_;
    RunColors first_;
    RunColors second_;
};

}  // namespace tintwave
