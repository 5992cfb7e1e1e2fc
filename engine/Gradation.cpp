#include "engine/Gradation.h"

namespace tintwave {

int CharPosition(int i, int n) {
    if (i <= 1) return 0;
    if (i >= n) return 256;
    return PositionScale(n - 1).At(i - 1);
}

int SplitPoint(int n) { return n > 1 ? (n + 1) / 2 : 1; }

RunColors::RunColors(TColor from, TColor to, int length, bool lastIsTo)
    : from_(from), to_(to), divisor_(length - 1), lastIsTo_(lastIsTo) {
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
    floor_ += remainder_ / divisor_;
    remainder_ %= divisor_;
}

ColorSpan RunColors::Next() {
    if (k_ > divisor_) return {from_, 0};
    const TColor color = BlendColor(Position(), from_, to_);
    if (divisor_ == 0) {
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

// In two-colour mode the whole text is the first run. In three-colour mode the second run's
// first member is the split character, already given by the first run, so it is skipped.
CharColorSequence::CharColorSequence(ColorCount gradationMode, TColor start, TColor middle,
                                     TColor end, int n)
    : remainingFirst_(gradationMode == ColorCount::Three ? SplitPoint(n) : n),
      first_(start, gradationMode == ColorCount::Three ? middle : end,
             static_cast<int>(remainingFirst_), gradationMode != ColorCount::Three),
      second_(middle, end,
              gradationMode == ColorCount::Three ? n - static_cast<int>(remainingFirst_) + 1 : 0,
              true) {
    if (gradationMode == ColorCount::Three) second_.Next();
}

ColorSpan CharColorSequence::Next() {
    if (remainingFirst_ == 0) return second_.Next();
    const ColorSpan span = first_.Next();
    remainingFirst_ -= span.count;
    return span;
}

}  // namespace tintwave
