#pragma once

#include <string>

namespace tintwave {

// A font as the platform's font dialog describes it. An empty face means the platform's
// default face.
struct FontSpec {
    std::string Face;  // UTF-8
    int PointSize = 12;
    int Charset = 1;  // the platform's "default character set"
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;

    bool operator==(const FontSpec&) const = default;
};

}  // namespace tintwave
