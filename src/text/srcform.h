// The fixed source form: its columns, and the character rules every source line is read by.
// Each rule is stated here once; the line loop, its fast path, the line reader and the writer
// all take it from here.
#pragma once

#include "text/buffer.h"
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
constexpr bool COMMENTCOL1(unsigned char col1) {
  return UPPERC(col1) == 'C' || col1 == '*';
}

// True when CH, in column 6, marks a continuation line: neither a blank nor a zero.
constexpr bool CONTMARK(unsigned char ch) {
  return ch != BLANK && ch != '0';
}

// A character stands inside a constant when an odd number of QUOTEs come before it on its line:
// each one opens or closes a constant, a doubled one closes and at once reopens it, and an
// unclosed one protects the rest of the line. The quote state after CH, given the one before.
constexpr bool QUOTEDAFTER(bool quoted, unsigned char ch) {
  return quoted != (ch == QUOTE);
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
