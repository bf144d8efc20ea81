// String and character utilities: upper-casing, comparison, word scanning, number conversion.
#include "text/text.h"

#include <cstdint>
#include <cstring>

namespace {

// Column of the first CH of S in columns FROM to END - 1; END when there is none.
int find_in(const Str& s, unsigned char ch, int from, int end) {
  const auto* p = static_cast<const unsigned char*>(
      std::memchr(&s[from], ch, static_cast<std::size_t>(end - from)));
  return p != nullptr ? static_cast<int>(p - &s[0]) : end;
}

}  // namespace

void UPPER(Str& r, const Str& s) {
  const int end = find_in(s, EOS, 1, MAXSTR + 1);  // MAXSTR + 1: the buffer holds no EOS
  int i = 1;
  // Runs outside apostrophes are upper-cased in a loop without branches, which the compiler
  // turns into vector code; each quoted run is copied as it is. Each r[i] is written only
  // after s[i] was read, so R may be S itself.
  while (i < end) {
    const int open = find_in(s, APOSTROPHE, i, end);
    for (int j = i; j < open; ++j) {
      r[j] = UPPERC(s[j]);
    }
    if (open == end) {
      break;
    }
    // The quoted run ends with its closing apostrophe, or runs to the EOS when unclosed.
    const int close = open + 1 < end ? find_in(s, APOSTROPHE, open + 1, end) : end;
    const int next = close < end ? close + 1 : end;
    if (&r != &s) {
      std::memcpy(&r[open], &s[open], static_cast<std::size_t>(next - open));
    }
    i = next;
  }
  if (end <= MAXSTR) {
    r[end] = EOS;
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
  auto at_end = [&line](int q) { return q > MAXSTR || line[q] == NEWLINE; };
  while (!at_end(p) && line[p] == BLANK) {
    ++p;
  }
  if (at_end(p)) {
    w[1] = NEWLINE;
    w[2] = EOS;
    return;
  }
  int j = 1;
  while (j != MAXSTR && !at_end(p) && line[p] != BLANK) {
    w[j] = line[p];
    ++j;
    ++p;
  }
  w[j] = EOS;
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
  unsigned char digits[10];
  int count = 0;
  std::int64_t v = n < 0 ? -static_cast<std::int64_t>(n) : n;
  do {
    digits[count++] = static_cast<unsigned char>('0' + v % 10);
    v /= 10;
  } while (v > 0);
  int i = 1;
  if (n < 0) {
    r[i++] = MINUS;
  }
  while (count > 0) {
    r[i++] = digits[--count];
  }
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
    } else if (ch >= '0' && ch <= '9') {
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
