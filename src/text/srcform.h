// The fixed source form: its columns, and the character rules every source line is read by.
// Each rule is stated here once; the line loop, its fast path, the line reader and the writer
// all take it from here.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "text/buffer.h"
#include "text/chunkscan.h"
#include "text/text.h"

// Columns of a fixed-form line.
inline constexpr int LABELWIDTH = 5;                     // columns 1 to 5: the label field
inline constexpr int CONTCOL = 6;                        // column 6: the continuation mark
inline constexpr int STMTCOL = 7;                        // the statement text starts here
inline constexpr int LASTCOL = 72;                       // the statement text ends here
inline constexpr int STMTWIDTH = LASTCOL - STMTCOL + 1;  // columns 7 to 72
inline constexpr int LINECOLS = 132;                     // longest source line and record

// Characters the rules read.
inline constexpr unsigned char QUOTE = APOSTROPHE;  // opens and closes a character constant
inline constexpr unsigned char COMMENTMARK = '!';   // starts an in-line comment outside constants

// True when CH, standing inside a constant or not (INSIDE), starts an in-line comment: a
// COMMENTMARK outside constants, in whatever column it stands.
constexpr bool STARTSCOMMENT(unsigned char ch, bool inside) {
  return ch == COMMENTMARK && !inside;
}

// True when a line whose column 1 holds COL1 is a comment line: "C", "c" or "*". Column 1 is
// never inside a constant nor cut away by a comment after it, so the line as read and the line
// upper-cased answer alike.
constexpr bool ISCMTCH(unsigned char col1) {
  return UPPERC(col1) == 'C' || col1 == '*';
}

// True when CH, in column 6, marks a continuation line: neither a blank nor a zero.
constexpr bool ISCONTCH(unsigned char ch) {
  return ch != BLANK && ch != '0';
}

// A character stands inside a constant when an odd number of QUOTEs come before it on its line:
// each one opens or closes a constant, a doubled one closes and at once reopens it, and an
// unclosed one protects the rest of the line. The quote state after CH, given the one before.
constexpr bool QUOTEDAFTER(bool quoted, unsigned char ch) {
  return quoted != (ch == QUOTE);
}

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

// The case rule: CH, standing inside a constant or not, as the translation writes it.
constexpr unsigned char CASEOF(unsigned char ch, bool inside) {
  return inside ? ch : UPPERC(ch);
}

// The in-line comment cut: the length left of a line whose first COMMENTMARK outside constants
// comes after BANG characters, of which the first LEAD are blanks. The blanks before the mark
// stay, but a line that held only the comment, indented or not, becomes empty.
constexpr int CUTLEN(int bang, int lead) {
  return lead >= bang ? 0 : bang;
}

// The trailing-blank rule: the length of the LEN characters at P once trailing blanks are gone.
constexpr int TRIMLEN(const unsigned char* p, int len) {
  while (len > 0 && p[len - 1] == BLANK) {
    --len;
  }
  return len;
}
