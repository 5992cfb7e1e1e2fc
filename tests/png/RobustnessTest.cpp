// Cut or damaged conformance images never crash the decoder: each either loads or fails with
// the codec's own exception. Run under the sanitizers, this also shows no leak or bad access.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "png/Errors.h"
#include "tests/png/PngTestSupport.h"

using namespace tintwave::png;
using namespace pngtest;

namespace {

// A stream that is not a memory stream, so that the decoder reads through its buffer.
class VectorStream : public TStream {
  public:
    explicit VectorStream(const Bytes& bytes) : fBytes(bytes) {}
    std::int64_t Read(void* buffer, std::int64_t count) override {
        const std::int64_t n = std::clamp<std::int64_t>(
            static_cast<std::int64_t>(fBytes.size()) - fPosition, 0, count);
        if (n > 0) std::memcpy(buffer, fBytes.data() + fPosition, static_cast<std::size_t>(n));
        fPosition += n;
        return n;
    }
    std::int64_t Write(const void*, std::int64_t) override { return 0; }
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override {
        const std::int64_t from = origin == TSeekOrigin::soBeginning ? 0
                                  : origin == TSeekOrigin::soCurrent
                                      ? fPosition
                                      : static_cast<std::int64_t>(fBytes.size());
        fPosition = std::max<std::int64_t>(from + offset, 0);
        return fPosition;
    }

  private:
    const Bytes& fBytes;
    std::int64_t fPosition = 0;
};

// Only the codec's own refusal may escape.
void Survives(const Bytes& png, bool buffered) {
    TGLDPNG graphic;
    try {
        if (buffered) {
            VectorStream stream(png);
            graphic.LoadFromStream(stream);
        } else {
            Decode(png, graphic);
        }
    } catch (const EInvalidGraphic&) {
    }
}

std::vector<std::string> AllImages() {
    std::vector<std::string> names = SuiteImages(false);
    const std::vector<std::string> broken = SuiteImages(true);
    names.insert(names.end(), broken.begin(), broken.end());
    return names;
}

class Damaged : public testing::TestWithParam<std::string> {};

TEST_P(Damaged, TruncatedAtEveryOffset) {
    const Bytes png = ReadFile(SuitePath(GetParam()));
    for (std::size_t size = 0; size < png.size(); ++size) {
        ASSERT_NO_FATAL_FAILURE(Survives(
            Bytes(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(size)), size % 2 == 1));
    }
}

TEST_P(Damaged, WithEveryByteFlipped) {
    const Bytes png = ReadFile(SuitePath(GetParam()));
    Bytes damaged = png;
    for (std::size_t i = 0; i < png.size(); ++i) {
        damaged[i] = static_cast<std::uint8_t>(png[i] ^ (i % 3 == 0 ? 0xFF : 1 << (i % 8)));
        Survives(damaged, i % 2 == 1);
        damaged[i] = png[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Suite, Damaged, testing::ValuesIn(AllImages()), [](const auto& info) {
    return info.param.substr(0, info.param.size() - 4);
});

}  // namespace
