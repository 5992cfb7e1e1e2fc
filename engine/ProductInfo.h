#pragma once
// Addresses the generated markup and the preview page name. Reserved example domain: nothing
// is published there.

#include <string_view>

namespace tintwave {

inline constexpr std::string_view HomePageAddress = "http://tintwave.example.org/";
inline constexpr std::string_view AuthorMailAddress = "author@tintwave.example.org";

}  // namespace tintwave
