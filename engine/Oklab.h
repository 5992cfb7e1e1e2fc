#pragma once
// The OKLab perceptual colour space, for gradients that keep their brightness and saturation
// between the stops.

#include "engine/Color.h"

namespace tintwave {

struct OklabColor {
    double L, a, b;
};

// A plain sRGB colour in OKLab.
OklabColor ToOklab(TColor rgb);

// The nearest sRGB colour: each channel clamped to the gamut and rounded to nearest, so that
// ToOklab and back returns every colour unchanged.
TColor FromOklab(const OklabColor& lab);

}  // namespace tintwave
