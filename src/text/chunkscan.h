// Sixteen characters at a time: the tests and the case change that the line loop's fast path
// makes on every character, with bit masks of one bit per character.
#pragma once

#include <cstdint>

#include "text/wordscan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace chunkscan {

inline constexpr int CHUNKLEN = 16;  // characters in a chunk
using Mask = std::uint64_t;          // bit K stands for character K of a chunk; 16 bits used

// The portable form: a chunk is two 64-bit words, the first eight characters in LO.
namespace portable {

struct Chunk {
  wordscan::Word lo;
  wordscan::Word hi;
};

inline Chunk load(const unsigned char* p) {
  return {wordscan::load(p), wordscan::load(p + wordscan::WORDLEN)};
}

inline void store(unsigned char* p, Chunk c) {
  wordscan::store(p, c.lo);
  wordscan::store(p + wordscan::WORDLEN, c.hi);
}

// The high bits of the bytes of W, gathered into bits 0 to 7.
inline Mask gather(wordscan::Word highs) {
  constexpr wordscan::Word kGather = 0x0102040810204080u;  // moves bit 8k+7 to bit 56+k
  return static_cast<Mask>(((highs >> 7) * kGather) >> 56);
}

// Bit K of BITS (K from 0 to 7) spread to the high bit of byte K.
inline wordscan::Word spread(Mask bits) {
  constexpr wordscan::Word kBitOfByte = 0x8040201008040201u;  // byte k holds bit k
  const wordscan::Word x = ((bits & 0xFFu) * wordscan::ONES) & kBitOfByte;
  return (x + wordscan::LOW7) & wordscan::HIGHS;  // a set bit carries into its byte's high bit
}

inline Mask equal(Chunk c, unsigned char ch) {
  return gather(wordscan::equal_bytes(c.lo, ch)) | gather(wordscan::equal_bytes(c.hi, ch)) << 8;
}

inline Mask equal2(Chunk c, unsigned char a, unsigned char b) {
  return equal(c, a) | equal(c, b);
}

inline Mask digits(Chunk c) {
  return gather(wordscan::digit_bytes(c.lo)) | gather(wordscan::digit_bytes(c.hi)) << 8;
}

inline Chunk folded(Chunk c) {
  return {c.lo | wordscan::ONES * 0x20, c.hi | wordscan::ONES * 0x20};
}

inline Chunk raised(Chunk c, Mask keep) {
  const wordscan::Word lo = wordscan::lower_bytes(c.lo) & ~spread(keep);
  const wordscan::Word hi = wordscan::lower_bytes(c.hi) & ~spread(keep >> 8);
  return {c.lo ^ (lo >> 2), c.hi ^ (hi >> 2)};
}

// This form of raised makes no test of KEEP.
inline Chunk raised_keeping(Chunk c, Mask keep) {
  return raised(c, keep);
}

}  // namespace portable

#if defined(__SSE2__)
// The same operations on the processor's 16-byte registers.
namespace sse2 {

using Chunk = __m128i;

inline Chunk load(const unsigned char* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

inline void store(unsigned char* p, Chunk c) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), c);
}

inline Mask equal(Chunk c, unsigned char ch) {
  return static_cast<Mask>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(c, _mm_set1_epi8(static_cast<char>(ch)))));
}

inline Mask equal2(Chunk c, unsigned char a, unsigned char b) {
  return static_cast<Mask>(
      _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(c, _mm_set1_epi8(static_cast<char>(a))),
                                     _mm_cmpeq_epi8(c, _mm_set1_epi8(static_cast<char>(b))))));
}

inline Mask digits(Chunk c) {
  // c - '0' is at most 9 (unsigned) just for the digits.
  const __m128i off = _mm_sub_epi8(c, _mm_set1_epi8('0'));
  return static_cast<Mask>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(off, _mm_set1_epi8(9)), off)));
}

inline Chunk folded(Chunk c) {
  return _mm_or_si128(c, _mm_set1_epi8(0x20));
}

// The bytes of C that are the letters 'a' to 'z', all ones; the others zero.
inline __m128i lower_letters(Chunk c) {
  // c - 'a' is at most 25 (unsigned) just for the letters 'a' to 'z'.
  const __m128i off = _mm_sub_epi8(c, _mm_set1_epi8('a'));
  return _mm_cmpeq_epi8(_mm_min_epu8(off, _mm_set1_epi8(25)), off);
}

// raised with no test of KEEP, for chunks where whether KEEP is 0 follows no pattern.
inline Chunk raised_keeping(Chunk c, Mask keep) {
  // Bit K of KEEP to all of byte K: each half of the register holds one byte of KEEP.
  const wordscan::Word lo = (keep & 0xFFu) * wordscan::ONES;
  const wordscan::Word hi = ((keep >> 8) & 0xFFu) * wordscan::ONES;
  const __m128i bit = _mm_set1_epi64x(static_cast<long long>(0x8040201008040201u));
  const __m128i held = _mm_cmpeq_epi8(
      _mm_and_si128(_mm_set_epi64x(static_cast<long long>(hi), static_cast<long long>(lo)), bit),
      bit);
  return _mm_sub_epi8(c,
                      _mm_and_si128(_mm_andnot_si128(held, lower_letters(c)), _mm_set1_epi8(0x20)));
}

inline Chunk raised(Chunk c, Mask keep) {
  if (keep != 0) {
    return raised_keeping(c, keep);
  }
  return _mm_sub_epi8(c, _mm_and_si128(lower_letters(c), _mm_set1_epi8(0x20)));
}

}  // namespace sse2
namespace native = sse2;
#else
namespace native = portable;
#endif

// The form this processor runs fastest. Every form gives the same results:
//   load(P), store(P, C)   the sixteen characters from P on
//   equal(C, CH)           the mask of the characters of C that are CH
//   equal2(C, A, B)        the mask of the characters of C that are A or B
//   digits(C)              the mask of the characters of C that are digits '0' to '9'
//   folded(C)              C with bit 0x20 set in every character: letters in lower case
//   raised(C, KEEP)        C with its lower-case letters 'a' to 'z' made upper case, except
//                          those whose bit KEEP sets; codes 128 to 255 are never letters
//   raised_keeping(C, KEEP)  the same, made without a test of KEEP: for chunks of a line that
//                          holds constants, where whether KEEP is 0 follows no pattern
using native::Chunk;
using native::digits;
using native::equal;
using native::equal2;
using native::folded;
using native::load;
using native::raised;
using native::raised_keeping;
using native::store;

}  // namespace chunkscan
