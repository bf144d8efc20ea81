// String and character utilities: upper-casing, comparison, word scanning, number conversion.
#include "text/text.h"

#include <cstdint>

#include "text/wordscan.h"

static_assert(MAXSTR % wordscan::WORDLEN == 0, "positions 1 to MAXSTR are whole words");

void UPPER(Str& r, const Str& s) {
  using namespace wordscan;
  // Eight characters at a time. A character stands inside apostrophe-quoted text when an odd
  // number of apostrophes come before it: each one opens or closes a quoted text, a doubled one
  // closes and at once reopens it, and an unclosed one protects the rest. Each word of R is
  // written only after the same word of S was read, so R may be S itself.
  Word quoted = 0;  // 1 in every byte when an odd number of apostrophes came before the word
  for (int i = 1; i <= MAXSTR; i += WORDLEN) {
    const Word w = load(&s[i]);
    Word raise = lower_bytes(w);
    // Most words neither hold an apostrophe nor start inside quoted text.
    if ((first_equal(w, APOSTROPHE) | quoted) != 0) {
      const Word inside = running_parity(equal_bytes(w, APOSTROPHE) >> 7) ^ quoted;
      raise &= ~(inside << 7);
      quoted = (inside >> 56) * ONES;
    }
    const Word raised = w ^ (raise >> 2);
    const Word eos = first_equal(w, EOS);
    if (eos != 0) {
      // The characters after the EOS stay as they were.
      const Word keep = through_byte(first_byte(eos));
      store(&r[i], (raised & keep) | (load(&r[i]) & ~keep));
      return;
    }
    store(&r[i], raised);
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
  using namespace wordscan;
  // The buffer's end counts as the line's end, so a line without NEWLINE is never overrun.
  if (p <= MAXSTR) {
    p += leading(&line[p], MAXSTR + 1 - p, BLANK);
  }
  if (p > MAXSTR || line[p] == NEWLINE) {
    w[1] = NEWLINE;
    w[2] = EOS;
    return;
  }
  // Eight characters at a time while a whole word fits in the line and in W; the EOS then
  // lands on the character that ended the word, and W after it holds whatever followed.
  const int room = MAXSTR - 1;      // characters W can take
  const int left = MAXSTR + 1 - p;  // characters of the line from P on
  const int n = room < left ? room : left;
  int k = 0;
  for (; k + WORDLEN <= n; k += WORDLEN) {
    const Word x = load(&line[p + k]);
    store(&w[1 + k], x);
    const Word stop = equal_bytes(x, BLANK) | equal_bytes(x, NEWLINE);
    if (stop != 0) {
      k += first_byte(stop);
      p += k;
      w[1 + k] = EOS;
      return;
    }
  }
  while (k < n && line[p + k] != BLANK && line[p + k] != NEWLINE) {
    w[1 + k] = line[p + k];
    ++k;
  }
  p += k;
  w[1 + k] = EOS;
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
