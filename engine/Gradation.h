#pragma once
// Where each character of the text sits in the gradation, and its colour.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Color.h"
#include "engine/ExtendedPrecision.h"
#include "engine/GradationSettings.h"
#include "engine/Oklab.h"

namespace tintwave {

// Position 0..256 of character i (1-based) in a run of n characters: 0 for the first, 256 for
// the last, otherwise the integer part of 256 / (n - 1) * (i - 1) in the 80-bit format.
int CharPosition(int i, int n);

// The character (1-based) that carries stop j (0-based) of `stops` stops spread evenly over n
// characters: 1 + floor((n - 1) j / (stops - 1)). The middle one of three stops sits on n / 2
// rounded half up.
int StopCharacter(int j, int stops, int n);

// How the colours between two stops are mixed.
enum class Blend {
    Srgb,   // per channel, BlendColor
    Oklab,  // on the straight line between them in OKLab
};

// The colours a gradation runs through, spread evenly over the text, and how they are mixed.
struct Gradient {
    std::vector<TColor> stops;  // plain RGB, at least two
    Blend blend = Blend::Srgb;
};

// Start, middle in three-colour mode, and end colour of the settings, resolved to RGB and mixed
// per channel.
Gradient GradientOf(const GradationSettings& settings, SystemColorLookup systemColors);

// Two plain colours mixed at positions 0..256; the ends give the colours exactly.
class ColorMix {
  public:
    ColorMix(TColor from, TColor to, Blend blend);
    TColor At(int t) const;

  private:
    TColor from_;
    TColor to_;
    Blend blend_;
    OklabColor fromLab_{};
    OklabColor toLab_{};
};

// Consecutive characters of one colour.
struct ColorSpan {
    TColor color;
    int count;
};

// The colours of a run of characters from position 0 of `mix`, handed out as spans of equal
// colour. The positions are those of CharPosition, without its special case for the last
// character unless `lastIsTo`.
//
// The exact quotient 256 k / d is tracked in integers. Only where it is a whole number can the
// 80-bit product fall below it, so only there (at most 257 times in a run) is the product
// itself formed, and a run has at most 2 * 257 spans whatever its length.
class RunColors {
  public:
    RunColors(const ColorMix& mix, int length, bool lastIsTo);

    // The next span; spans past the end of the run are empty.
    ColorSpan Next();

  private:
    int Position() const;
    void Advance(std::int64_t steps);

    ColorMix mix_;
    std::int64_t divisor_;  // length - 1
    bool lastIsTo_;
    std::optional<PositionScale> scale_;
    std::int64_t k_ = 0;          // index in the run, from 0
    std::int64_t floor_ = 0;      // floor(256 k / d)
    std::int64_t remainder_ = 0;  // 256 k mod d
};

// The colours of the characters of an n-character text in order, as spans. The run between
// two neighbouring stops covers the characters from the one's StopCharacter to the other's;
// every run but the first leaves out its first character, which the run before has given. Only
// the last run has the special case for its last character, so a stop inside a long text can
// fall one position short of its colour. Two stops are the two-colour gradation, three the
// three-colour one.
class CharColorSequence {
  public:
    CharColorSequence(Gradient gradient, int n);

    // The next span of equal colour; the counts add up to n.
    ColorSpan Next();

  private:
    RunColors Run(std::size_t index) const;

    Gradient gradient_;
    int n_;
    std::size_t run_ = 0;  // from stop run_ to stop run_ + 1
    RunColors colors_;
};

}  // namespace tintwave
