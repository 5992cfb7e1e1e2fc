#pragma once
// Exceptions for a picture the codec or its streams cannot read or write; each carries only its
// message.

#include <stdexcept>
#include <string>

namespace tintwave::png {

class EInvalidGraphic : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class EGLDPNG : public EInvalidGraphic {
  public:
    using EInvalidGraphic::EInvalidGraphic;
};

// Failures of the underlying byte streams (short reads and writes, files that cannot be opened).
class EStreamError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace tintwave::png
