// Eight characters at a time: tests on the bytes of a 64-bit word, for the scans that every line
// goes through.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace wordscan {

using Word = std::uint64_t;

inline constexpr int WORDLEN = 8;                   // characters in a word
inline constexpr Word ONES = 0x0101010101010101u;   // 1 in every byte
inline constexpr Word LOW7 = 0x7F7F7F7F7F7F7F7Fu;   // the low seven bits of every byte
inline constexpr Word HIGHS = 0x8080808080808080u;  // the high bit of every byte

// W with its bytes in the opposite order.
constexpr Word reversed(Word w) {
  Word r = 0;
  for (int k = 0; k < WORDLEN; ++k) {
    r = (r << 8) | ((w >> (8 * k)) & 0xFF);
  }
  return r;
}

// The eight characters from P on, the first one in the lowest byte.
inline Word load(const unsigned char* p) {
  Word w;
  std::memcpy(&w, p, sizeof w);
  if constexpr (std::endian::native == std::endian::big) {
    w = reversed(w);
  }
  return w;
}

// Stores the bytes of W as the eight characters from P on, the lowest byte first.
inline void store(unsigned char* p, Word w) {
  if constexpr (std::endian::native == std::endian::big) {
    w = reversed(w);
  }
  std::memcpy(p, &w, sizeof w);
}

// The high bit of every byte of W that equals CH, and no other bit. Exact for every byte: no
// carry crosses from one byte into the next.
inline Word equal_bytes(Word w, unsigned char ch) {
  const Word x = w ^ (ONES * ch);
  return ~(((x & LOW7) + LOW7) | x | LOW7);
}

// The high bit of every byte of W that is a lower-case letter 'a' to 'z'.
inline Word lower_bytes(Word w) {
  const Word low = w & LOW7;
  const Word from_a = low + ONES * (0x80 - 'a');      // high bit set: at least 'a'
  const Word past_z = low + ONES * (0x80 - 'z' - 1);  // high bit set: beyond 'z'
  return from_a & ~past_z & ~w & HIGHS;               // codes 128 to 255 are never letters
}

// The high bit of every byte of W that is a digit '0' to '9'.
inline Word digit_bytes(Word w) {
  const Word low = w & LOW7;
  const Word from_0 = low + ONES * (0x80 - '0');      // high bit set: at least '0'
  const Word past_9 = low + ONES * (0x80 - '9' - 1);  // high bit set: beyond '9'
  return from_0 & ~past_9 & ~w & HIGHS;               // codes 128 to 255 are never digits
}

// Position (0 to 7) of the first byte whose high bit MASK sets; MASK must not be 0.
inline int first_byte(Word mask) {
  return std::countr_zero(mask) / 8;
}

// Number of characters CH that begin the N characters from P.
inline int leading(const unsigned char* p, int n, unsigned char ch) {
  int k = 0;
  for (; k + WORDLEN <= n; k += WORDLEN) {
    const Word other = equal_bytes(load(p + k), ch) ^ HIGHS;
    if (other != 0) {
      return k + first_byte(other);
    }
  }
  while (k < n && p[k] == ch) {
    ++k;
  }
  return k;
}

}  // namespace wordscan
