// Decoder fuzz target for libFuzzer. Built with TINTWAVE_FUZZ_REPLAY it is a plain program that
// runs the same check over files and folders given on the command line, so that the tests can
// replay every input that ever went wrong.

#include <cstddef>
#include <cstdint>

#include "Errors.h"
#include "GLDPNG.h"

namespace {

using namespace tintwave::png;

// Only the codec's own refusal may come out. What loads is written again and read back, so the
// encoder meets every state the decoder can leave behind.
void DecodeAndReencode(const std::uint8_t* data, std::size_t size) {
    TCustomMemoryStream input(data, static_cast<std::int64_t>(size));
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
