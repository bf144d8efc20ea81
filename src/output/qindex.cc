// The apostrophe-aware search: finds a pattern outside character constants.
#include <cstring>

#include "output/output.h"

int QINDEX(const unsigned char* s, int len, const unsigned char* pattern, int patlen) {
  // A pattern that begins with an apostrophe is never found: that apostrophe would open or
  // close a constant.
  if (len <= 0 || patlen <= 0 || patlen > len || pattern[0] == APOSTROPHE) {
    return 0;
  }
  const int last = len - patlen + 1;  // the last position an occurrence can begin at
  bool inside = false;                // the quote state just before position FROM
  int from = 1;
  // Each occurrence of the pattern's first character is a candidate. It stands inside a
  // constant when an odd number of apostrophes precede it: each apostrophe switches the state,
  // and a doubled one switches it twice, so the constant goes on as Fortran reads it.
  while (from <= last) {
    const int span = last - from + 1;  // positions left where an occurrence can begin
    const auto* hit = static_cast<const unsigned char*>(
        std::memchr(s + from - 1, pattern[0], static_cast<std::size_t>(span)));
    if (hit == nullptr) {
      return 0;
    }
    const int p = static_cast<int>(hit - s) + 1;
    int quotes = 0;
    for (int q = from; q < p; ++q) {
      quotes += s[q - 1] == APOSTROPHE ? 1 : 0;
    }
    inside = inside != (quotes % 2 == 1);
    if (!inside && std::memcmp(hit, pattern, static_cast<std::size_t>(patlen)) == 0) {
      return p;
    }
    from = p + 1;  // the candidate is no apostrophe, so the state after it is the same
  }
  return 0;
}
