// String and character utilities: upper-casing, comparison, word scanning, number conversion.
#include "text/text.h"

#include <cstdint>

#include "text/srcform.h"

void UPPER(Str& r, const Str& s) {
  // Each character of R is written only after the same one of S was read, so R may be S.
  bool quoted = false;
  int i = 1;
  for (; i <= MAXSTR && s[i] != EOS; ++i) {
    const unsigned char ch = s[i];
    r[i] = CASEOF(ch, quoted);
    quoted = QUOTEDAFTER(quoted, ch);
  }
  if (i <= MAXSTR) {
    r[i] = EOS;
  }
}

bool EQUAL(const Str& s1, const Str& s2) {
  int i = 1;
  while (i <= MAXSTR && s1[i] != EOS) {
    if (s1[i] != s2[i]) {
      return false;
    }
    ++i;
  }
  return i > MAXSTR || s2[i] == EOS;
}

void GETWORD(Str& w, const Str& line, int& p) {
  // The buffer's end counts as the line's end, so a line without NEWLINE is never overrun.
  while (p <= MAXSTR && line[p] == BLANK) {
    ++p;
  }
  if (p > MAXSTR || line[p] == NEWLINE) {
    w[1] = NEWLINE;
    w[2] = EOS;
    return;
  }
  int k = 0;
  while (k < MAXSTR - 1 && p + k <= MAXSTR && line[p + k] != BLANK && line[p + k] != NEWLINE) {
    w[1 + k] = line[p + k];
    ++k;
  }
  p += k;
  w[1 + k] = EOS;
}

int DIGITS(unsigned char* to, int n) {
  unsigned char backwards[MAXDIGITS];
  int count = 0;
  do {
    backwards[count++] = static_cast<unsigned char>('0' + n % 10);
    n /= 10;
  } while (n > 0 && count < MAXDIGITS);
  for (int i = 0; i < count; ++i) {
    to[i] = backwards[count - 1 - i];
  }
  return count;
}

void ITOA(Str& r, int n) {
  // The ten-character field holds a sign and nine digits at the most.
  if (n < -999999999) {
    for (int i = 1; i <= 10; ++i) {
      r[i] = '*';
    }
    r[11] = EOS;
    return;
  }
  int i = 1;
  if (n < 0) {
    r[i++] = MINUS;
  }
  i += DIGITS(&r[i], n < 0 ? -n : n);
  r[i] = EOS;
}

AtoiResult ATOI(const Str& s) {
  constexpr int kField = 10;  // only the first ten characters form the number field
  constexpr AtoiResult kError{false, 0};
  std::int64_t value = 0;
  bool negative = false;
  bool seen_sign = false;
  bool seen_digit = false;
  for (int i = 1; i <= kField && s[i] != EOS; ++i) {
    const unsigned char ch = s[i];
    if (ch == BLANK) {
      continue;
    }
    if (ch == ',') {
      break;
    }
    if (ch == '+' || ch == '-') {
      if (seen_sign || seen_digit) {
        return kError;
      }
      seen_sign = true;
      negative = ch == '-';
    } else if (ISDIGIT(ch)) {
      seen_digit = true;
      value = value * 10 + (ch - '0');
    } else {
      return kError;
    }
  }
  if (negative) {
    value = -value;
  }
  if (value < INT32_MIN || value > INT32_MAX) {
    return kError;
  }
  return {true, static_cast<int>(value)};
}
