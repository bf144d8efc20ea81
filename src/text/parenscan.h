// The parenthesis search: a condition's parentheses found many characters at a time with the
// chunk tests, by the quote rule of the source form.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "text/buffer.h"
#include "text/chunkscan.h"
#include "text/srcform.h"

// Parentheses as a condition is read across its lines: only those outside character constants
// count. Reads the N characters at TEXT from position K on, carrying DEPTH (parentheses open)
// and QUOTED (inside a constant) from the text before, and returns the position of the
// parenthesis at which DEPTH drops to 0; -1 when the text ends first (at N, a NEWLINE or an
// EOS), DEPTH and QUOTED then holding what is still open. Changes DEPTH and QUOTED.
inline int PARENEND(const unsigned char* text, int n, int k, int& depth, bool& quoted) {
  // The characters that stop the reading are found PARENWINDOW at a time, and each changes the
  // counts without a test of its own: the characters of a condition come in no order a branch
  // could foresee. The last window of the text is read from a copy, ended by NEWLINEs.
  constexpr int PARENWINDOW = 64;
  constexpr int WINDOWCHUNKS = PARENWINDOW / chunkscan::CHUNKLEN;
  unsigned char last[PARENWINDOW];
  while (k < n) {
    const unsigned char* w = text + k;
    if (n - k < PARENWINDOW) {
      std::memcpy(last, w, static_cast<std::size_t>(n - k));
      std::memset(last + (n - k), NEWLINE, static_cast<std::size_t>(PARENWINDOW - (n - k)));
      w = last;
    }
    std::uint64_t stops = 0;
    for (std::ptrdiff_t c = 0; c < WINDOWCHUNKS; ++c) {
      const chunkscan::Chunk ch = chunkscan::load(w + c * chunkscan::CHUNKLEN);
      const chunkscan::Mask m = chunkscan::equal2(ch, '(', ')') |
                                chunkscan::equal2(ch, QUOTE, NEWLINE) | chunkscan::equal(ch, EOS);
      stops |= std::uint64_t{m} << (c * chunkscan::CHUNKLEN);
    }
    while (stops != 0) {
      const int j = std::countr_zero(stops);
      stops &= stops - 1;
      const unsigned char ch = w[j];
      const bool apos = ch == QUOTE;
      quoted = QUOTEDAFTER(quoted, ch);  // a doubled one inside a constant turns it twice
      const bool counts = !quoted && !apos;
      depth += counts ? static_cast<int>(ch == '(') - static_cast<int>(ch == ')') : 0;
      if ((counts & (ch == ')') & (depth == 0)) != 0) {
        return k + j;
      }
      if ((ch == NEWLINE) | (ch == EOS)) {
        return -1;
      }
    }
    k += PARENWINDOW;
  }
  return -1;
}
