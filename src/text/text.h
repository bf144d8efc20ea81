// String and character utilities over character buffers: case, comparison, words, numbers.
#pragma once

#include "text/buffer.h"

// The upper-case form of CH when it is a letter 'a' to 'z'; CH itself otherwise.
constexpr unsigned char UPPERC(unsigned char ch) {
  return (ch >= 'a' && ch <= 'z') ? static_cast<unsigned char>(ch - ('a' - 'A')) : ch;
}

// True if CH is one of 'A' to 'Z' or 'a' to 'z'; codes 128 to 255 are never letters.
constexpr bool ISLETTER(unsigned char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

// True if CH is one of '0' to '9'.
constexpr bool ISDIGIT(unsigned char ch) {
  return ch >= '0' && ch <= '9';
}

// Copies S into R with every letter outside apostrophe-quoted text upper-cased. The EOS keeps
// its position, and R after it is left as it was; R may be S itself. An unclosed apostrophe
// protects the rest of the text. Changes R.
void UPPER(Str& r, const Str& s);

// True if the texts of S1 and S2 are identical up to and including their EOS.
bool EQUAL(const Str& s1, const Str& s2);

// Takes the next blank-delimited word of LINE from position P into W, EOS-terminated, and leaves
// P on the character that ended it. At the end of the line (NEWLINE, or the buffer's end when
// the line holds no NEWLINE) W becomes NEWLINE, EOS and P stays. A word keeps at most
// MAXSTR - 1 characters; P is then left on the first character not copied. Nothing after the
// word is read, and W after its EOS is left as it was. Changes W and P.
void GETWORD(Str& w, const Str& line, int& p);

inline constexpr int MAXDIGITS = 10;  // the decimal digits of the largest int

// The decimal digits of N (from 0 up) at TO, the most significant first; returns their number,
// at most MAXDIGITS. Changes TO.
int DIGITS(unsigned char* to, int n);

// Delivers the decimal text of N into R, EOS-terminated, without blanks. Numbers below
// -999999999 do not fit the ten-character field and give ten asterisks. Changes R.
void ITOA(Str& r, int n);

// The result of ATOI: a value only when the field converted.
struct AtoiResult {
  bool ok;    // false on a conversion error; value is then 0 and must not be used
  int value;  // the converted number
};

// Converts the decimal field in the first ten characters of S: blanks are ignored, one sign
// may lead, a comma ends the field. Any other character, or a value outside the 32-bit range,
// is a conversion error reported through the result.
AtoiResult ATOI(const Str& s);
