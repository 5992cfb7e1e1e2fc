#include "Gradation.h"

namespace tintwave {

int CharPosition(int i, int n) {
    if (i <= 1) return 0;
    if (i >= n) return 256;
    return PositionScale(n - 1).At(i - 1);
}

int SplitPoint(int n) { return n > 1 ? (n + 1) / 2 : 1; }

CharColorSequence::Run::Run(TColor from, TColor to, int length) : from(from), to(to) {
    if (length > 1) scale.emplace(length - 1);
}

CharColorSequence::CharColorSequence(std::uint8_t gradationMode, TColor start, TColor middle,
                                     TColor end, int n)
    : threeColour_(gradationMode == 1),
      n_(n),
      split_(SplitPoint(n)),
      first_(start, threeColour_ ? middle : end, threeColour_ ? split_ : n),
      second_(middle, end, n - split_ + 1) {}

TColor CharColorSequence::operator()(int i) const {
    if (i <= 1) return first_.from;
    if (!threeColour_) {
        return i >= n_ ? first_.to : BlendColor(first_.scale->At(i - 1), first_.from, first_.to);
    }
    // The first half has no special case for its last character: the split character gets
    // 255 instead of 256 wherever the rounded product falls short.
    if (i <= split_) return BlendColor(first_.scale->At(i - 1), first_.from, first_.to);
    const int j = i - split_ + 1;
    return i >= n_ ? second_.to : BlendColor(second_.scale->At(j - 1), second_.from, second_.to);
}

}  // namespace tintwave
