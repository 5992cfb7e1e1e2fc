#pragma once
// Where each character of the text sits in the gradation, and its colour.

#include <cstdint>
#include <optional>

#include "Color.h"
#include "ExtendedPrecision.h"

namespace tintwave {

// Position 0..256 of character i (1-based) in a run of n characters: 0 for the first, 256 for
// the last, otherwise the integer part of 256 / (n - 1) * (i - 1) in the 80-bit format.
int CharPosition(int i, int n);

// The character that carries the middle colour in three-colour mode: n / 2 rounded half up
// (1 for a single character).
int SplitPoint(int n);

// The colour of every character of an n-character text, for colours already resolved to RGB.
// Three-colour mode runs start to middle over characters 1..k and middle to end over k..n,
// k = SplitPoint(n), writing character k once.
class CharColorSequence {
public:
    CharColorSequence(std::uint8_t gradationMode, TColor start, TColor middle, TColor end, int n);

    // Colour of character i, 1 <= i <= n.
    TColor operator()(int i) const;

private:
    struct Run {
        Run(TColor from, TColor to, int length);
        TColor from;
        TColor to;
        std::optional<PositionScale> scale;  // 256 / (length - 1); none for a single character
    };

    bool threeColour_;
    int n_;
    int split_;
    Run first_;
    Run second_;
};

}  // namespace tintwave
