// The characters a name of the source is made of.
#pragma once

#include <array>

namespace translate {

// The characters of a name after its first letter: letters, digits and the underscore.
inline constexpr std::array<bool, 256> NAMECHARS = [] {
  std::array<bool, 256> t{};
  for (int c = 0; c < 256; ++c) {
    t[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  }
  return t;
}();
constexpr bool ISNAMECH(unsigned char ch) {
  return NAMECHARS[ch];
}

}  // namespace translate
