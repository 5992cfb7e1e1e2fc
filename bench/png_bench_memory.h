#pragma once
// Heap use of whatever runs between Start and Stop: every malloc of the program, zlib's and the
// peer libraries' included, is counted by its usable size.

#include <cstdint>

namespace pngbench {

// False where the allocator cannot be counted (under AddressSanitizer, which owns malloc).
bool HeapCounting();

class HeapPeak {
  public:
    HeapPeak();
    // Bytes above the starting level at the highest point so far.
    std::int64_t Bytes() const;

  private:
    std::int64_t fBase;
};

}  // namespace pngbench
