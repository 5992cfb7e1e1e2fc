/*
 * Turns the settings into colour stops and hands out each character's colour as spans.
 * CharColorSequence walks the runs between neighbouring stops. Each run is a RunColors that tracks
 * its exact positions in integers and mixes its colours through a ColorMix. A sequence is consumed
 * once, front to back, through Next.
 */
#include "engine/Gradation.h"

#include <cassert>
#include <utility>

namespace tintwave {

int CharPosition(int i, int n) {
    if (i <= 1) return 0;
    if (i >= n) return 256;
    return PositionScale(n - 1).At(i - 1);
}

int StopCharacter(int j, int stops, int n) {
    // The product is formed in 64 bits so that (n - 1) * j cannot overflow int; with three stops
    // and n = 10, the middle stop falls on 1 + 9 / 2 = 5.
    return 1 + static_cast<int>(static_cast<std::int64_t>(n - 1) * j / (stops - 1));
}

Gradient GradientOf(const GradationSettings& settings, SystemColorLookup systemColors) {
    Gradient gradient;
    gradient.stops.push_back(ColorToRGB(settings.StartColor, systemColors));
    if (settings.GradationMode == ColorCount::Three) {
        gradient.stops.push_back(ColorToRGB(settings.MiddleColor, systemColors));
    }
    gradient.stops.push_back(ColorToRGB(settings.EndColor, systemColors));
    return gradient;
}

ColorMix::ColorMix(TColor from, TColor to, Blend blend) : from_(from), to_(to), blend_(blend) {
    if (blend_ == Blend::Oklab) {
        fromLab_ = ToOklab(from);
        toLab_ = ToOklab(to);
    }
}

TColor ColorMix::At(int t) const {
    if (blend_ == Blend::Srgb) return BlendColor(t, from_, to_);
    // The ends return the stops themselves, without a round trip through OKLab.
    if (t == 0) return from_;
    if (t == 256) return to_;
    const double f = t / 256.0;
    return FromOklab({fromLab_.L + (toLab_.L - fromLab_.L) * f,
                      fromLab_.a + (toLab_.a - fromLab_.a) * f,
                      fromLab_.b + (toLab_.b - fromLab_.b) * f});
}

RunColors::RunColors(const ColorMix& mix, int length, bool lastIsTo)
    : mix_(mix), divisor_(length - 1), lastIsTo_(lastIsTo) {
    // A one-character run has no divisor and no scale; Next handles that case on its own.
    if (divisor_ > 0) scale_.emplace(static_cast<int>(divisor_));
}

int RunColors::Position() const {
    if (remainder_ != 0) return static_cast<int>(floor_);
    if (k_ == 0) return 0;
    if (lastIsTo_ && k_ == divisor_) return 256;
    return scale_->At(static_cast<int>(k_));
}

void RunColors::Advance(std::int64_t steps) {
    k_ += steps;
    remainder_ += 256 * steps;
    // With d = 1000, the remainder at k = 1 is 256 and Next asks for 3 steps, giving 1024, so at k
    // = 4 the floor rises to 1 and the remainder becomes 24.
    floor_ += remainder_ / divisor_;
    remainder_ %= divisor_;
}

ColorSpan RunColors::Next() {
    if (k_ > divisor_) return {0, 0};
    const TColor color = mix_.At(Position());
    if (divisor_ == 0) {
        // Setting k_ past the divisor makes every later call return an empty span and keeps
        // Advance from dividing by zero.
        k_ = 1;
        return {color, 1};
    }
    // A whole-number quotient is a span of its own. Otherwise the floor holds until the
    // remainder next reaches the divisor, which is before the run's last character, where the
    // quotient is whole.
    const std::int64_t steps = remainder_ == 0 ? 1 : (divisor_ - remainder_ + 255) / 256;
    Advance(steps);
    return {color, static_cast<int>(steps)};
}

CharColorSequence::CharColorSequence(Gradient gradient, int n)
    : gradient_(std::move(gradient)), n_(n), colors_(Run(0)) {}

RunColors CharColorSequence::Run(std::size_t index) const {
    assert(index + 1 < gradient_.stops.size());
    const int stops = static_cast<int>(gradient_.stops.size());
    const int j = static_cast<int>(index);
    const int first = StopCharacter(j, stops, n_), last = StopCharacter(j + 1, stops, n_);
    return RunColors(ColorMix(gradient_.stops[index], gradient_.stops[index + 1], gradient_.blend),
                     last - first + 1, j + 2 == stops);
}

ColorSpan CharColorSequence::Next() {
    for (;;) {
        const ColorSpan span = colors_.Next();
        if (span.count > 0 || run_ + 2 >= gradient_.stops.size()) return span;
        // When a run is exhausted and a later one is left, the next run starts here; the loop
        // repeats if that run held only the shared stop character.
        colors_ = Run(++run_);
        colors_.Next();  // the character of the stop, given by the run before
    }
}

}  // namespace tintwave
