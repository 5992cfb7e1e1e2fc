#pragma once

#include <string>

namespace tintwave {

// The preview font as the font dialog gives it and the settings keep it. An empty face means
// the default face.
struct FontSpec {
    std::string Face;  // UTF-8
    int PointSize = 12;
    int Charset = 1;  // character set number, kept for the settings; 1 is the default set
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;

    bool operator==(const FontSpec&) const = default;
};

}  // namespace tintwave
