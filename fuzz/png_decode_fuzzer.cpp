// Decoder fuzz target for libFuzzer. Built with TINTWAVE_FUZZ_REPLAY it is a plain program that
// runs the same check over files and folders given on the command line, so that the tests can
// replay every input that ever went wrong.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "png/Errors.h"
#include "png/GLDPNG.h"

namespace {

using namespace tintwave::png;

// Not a memory stream, so the decoder reads it through its own buffer instead of in place.
class BufferedInput : public TStream {
  public:
    BufferedInput(const std::uint8_t* data, std::int64_t size) : fData(data), fSize(size) {}
    std::int64_t Read(void* buffer, std::int64_t count) override {
        const std::int64_t n = std::clamp<std::int64_t>(fSize - fPosition, 0, count);
        if (n > 0) std::memcpy(buffer, fData + fPosition, static_cast<std::size_t>(n));
        fPosition += n;
        return n;
    }
    std::int64_t Write(const void*, std::int64_t) override { return 0; }
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override {
        const std::int64_t from = origin == TSeekOrigin::soBeginning ? 0
                                  : origin == TSeekOrigin::soCurrent ? fPosition
                                                                     : fSize;
        fPosition = std::max<std::int64_t>(from + offset, 0);
        return fPosition;
    }

  private:
    const std::uint8_t* fData;
    std::int64_t fSize;
    std::int64_t fPosition = 0;
};

// Only the codec's own refusal may come out. What loads is written again and read back, so the
// encoder meets every state the decoder can leave behind. The input's size picks the reading
// path and the encoder options, so that a replayed input takes the same road.
void DecodeAndReencode(const std::uint8_t* data, std::size_t size) {
    const auto length = static_cast<std::int64_t>(size);
    TCustomMemoryStream inPlace(data, length);
    BufferedInput buffered(data, length);
    TStream& input = size % 4 < 2 ? static_cast<TStream&>(inPlace) : buffered;
    TGLDPNG graphic;
    try {
        graphic.LoadFromStream(input);
    } catch (const EInvalidGraphic&) {
        return;
    }
    graphic.Interlaced = size % 2 == 1;
    graphic.FilterType = static_cast<int>(size % 6);
    TMemoryStream output;
    graphic.SaveToStream(output);
    output.SetPosition(0);
    TGLDPNG again;
    again.LoadFromStream(output);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DecodeAndReencode(data, size);
    return 0;
}

#ifdef TINTWAVE_FUZZ_REPLAY
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    int replayed = 0;
    auto replay = [&replayed](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        ++replayed;
    };
    for (int i = 1; i < argc; ++i) {
        const fs::path path(argv[i]);
        if (fs::is_directory(path)) {
            for (const auto& entry : fs::recursive_directory_iterator(path)) {
                if (entry.is_regular_file()) replay(entry.path());
            }
        } else {
            replay(path);
        }
    }
    std::cout << "replayed " << replayed << " inputs\n";
    return replayed > 0 ? 0 : 1;
}
#endif
