// The apostrophe-aware search: finds a pattern outside character constants.
#include <cstring>

#include "output/output.h"

int QINDEX(const unsigned char* s, int len, const unsigned char* pattern, int patlen) {
  if (len <= 0 || patlen <= 0 || patlen > len) {
    return 0;
  }
  // Most lines hold no occurrence at all, which a plain search settles at once.
  if (std::memchr(s, pattern[0], static_cast<std::size_t>(len)) == nullptr) {
    return 0;
  }
  bool inside = false;
  const int last = len - patlen + 1;
  for (int p = 1; p <= last; ++p) {
    const unsigned char ch = s[p - 1];
    if (ch == APOSTROPHE) {
      // A doubled apostrophe switches twice, so the constant goes on as Fortran reads it.
      inside = !inside;
    } else if (!inside && ch == pattern[0] &&
               std::memcmp(s + p - 1, pattern, static_cast<std::size_t>(patlen)) == 0) {
      return p;
    }
  }
  return 0;
}
