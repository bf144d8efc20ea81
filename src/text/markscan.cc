// The mark search in three forms: byte by byte, and with the processor's 16- and 32-byte
// registers where it has them; the widest the processor runs is chosen once.
#include "text/markscan.h"

#include <bit>
#include <cstdint>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define MARKSCAN_X86 1
#include <immintrin.h>
#endif

namespace markscan {

namespace {

constexpr unsigned char DQUOTE = 0x22;
constexpr unsigned char TAB = 0x09;
constexpr unsigned char COLON = ':';

bool is_mark(const unsigned char* p) {
  const unsigned char ch = p[0];
  const unsigned char after = p[1] | 0x20;  // in lower case, if a letter
  return ch == DQUOTE || ch == TAB || (ch == COLON && (p[1] == ' ' || after == 'd')) ||
         (ch >= '0' && ch <= '9' && after == 'h');
}

}  // namespace

namespace forms {

const unsigned char* portable(const unsigned char* from, const unsigned char* end) {
  for (const unsigned char* p = from; p < end; ++p) {
    if (is_mark(p)) {
      return p;
    }
  }
  return end;
}

#if MARKSCAN_X86

namespace {

// The position of the first set bit of MASK, the marks of the 64 characters from P on, or END.
const unsigned char* first_of(const unsigned char* p, std::uint64_t mask,
                              const unsigned char* end) {
  const unsigned char* at = p + std::countr_zero(mask);
  return at < end ? at : end;
}

// One byte in each lane of the register for each mark of the 16 characters C, the character
// after each being the same lane of N.
__m128i marks16(__m128i c, __m128i n) {
  const __m128i single =
      _mm_or_si128(_mm_cmpeq_epi8(c, _mm_set1_epi8(DQUOTE)), _mm_cmpeq_epi8(c, _mm_set1_epi8(TAB)));
  const __m128i after = _mm_or_si128(n, _mm_set1_epi8(0x20));
  const __m128i named = _mm_or_si128(_mm_cmpeq_epi8(n, _mm_set1_epi8(' ')),
                                     _mm_cmpeq_epi8(after, _mm_set1_epi8('d')));
  const __m128i colon = _mm_and_si128(_mm_cmpeq_epi8(c, _mm_set1_epi8(COLON)), named);
  // c - '0' is at most 9 (unsigned) just for the digits.
  const __m128i off = _mm_sub_epi8(c, _mm_set1_epi8('0'));
  const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(off, _mm_set1_epi8(9)), off);
  const __m128i aitch = _mm_cmpeq_epi8(after, _mm_set1_epi8('h'));
  return _mm_or_si128(_mm_or_si128(single, colon), _mm_and_si128(digit, aitch));
}

std::uint64_t movemask16(__m128i m) {
  return static_cast<std::uint32_t>(_mm_movemask_epi8(m));
}

__m128i load16(const unsigned char* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

__attribute__((target("avx2"))) __m256i marks32(__m256i c, __m256i n) {
  const __m256i single = _mm256_or_si256(_mm256_cmpeq_epi8(c, _mm256_set1_epi8(DQUOTE)),
                                         _mm256_cmpeq_epi8(c, _mm256_set1_epi8(TAB)));
  const __m256i after = _mm256_or_si256(n, _mm256_set1_epi8(0x20));
  const __m256i named = _mm256_or_si256(_mm256_cmpeq_epi8(n, _mm256_set1_epi8(' ')),
                                        _mm256_cmpeq_epi8(after, _mm256_set1_epi8('d')));
  const __m256i colon = _mm256_and_si256(_mm256_cmpeq_epi8(c, _mm256_set1_epi8(COLON)), named);
  const __m256i off = _mm256_sub_epi8(c, _mm256_set1_epi8('0'));
  const __m256i digit = _mm256_cmpeq_epi8(_mm256_min_epu8(off, _mm256_set1_epi8(9)), off);
  const __m256i aitch = _mm256_cmpeq_epi8(after, _mm256_set1_epi8('h'));
  return _mm256_or_si256(_mm256_or_si256(single, colon), _mm256_and_si256(digit, aitch));
}

__attribute__((target("avx2"))) __m256i load32(const unsigned char* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

}  // namespace

// Sixty-four characters a round, with one test: marks are rare.
const unsigned char* sse2(const unsigned char* from, const unsigned char* end) {
  for (const unsigned char* p = from; p < end; p += 64) {
    const __m128i m0 = marks16(load16(p), load16(p + 1));
    const __m128i m1 = marks16(load16(p + 16), load16(p + 17));
    const __m128i m2 = marks16(load16(p + 32), load16(p + 33));
    const __m128i m3 = marks16(load16(p + 48), load16(p + 49));
    if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(m0, m1), _mm_or_si128(m2, m3))) != 0) {
      const std::uint64_t mask =
          movemask16(m0) | movemask16(m1) << 16 | movemask16(m2) << 32 | movemask16(m3) << 48;
      return first_of(p, mask, end);
    }
  }
  return end;
}

__attribute__((target("avx2"))) const unsigned char* avx2(const unsigned char* from,
                                                          const unsigned char* end) {
  for (const unsigned char* p = from; p < end; p += 64) {
    const __m256i m0 = marks32(load32(p), load32(p + 1));
    const __m256i m1 = marks32(load32(p + 32), load32(p + 33));
    if (!_mm256_testz_si256(_mm256_or_si256(m0, m1), _mm256_or_si256(m0, m1))) {
      const std::uint64_t mask = static_cast<std::uint32_t>(_mm256_movemask_epi8(m0)) |
                                 std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(m1))}
                                     << 32;
      return first_of(p, mask, end);
    }
  }
  return end;
}

bool avx2_runs() {
  return __builtin_cpu_supports("avx2");
}

#else

const unsigned char* sse2(const unsigned char* from, const unsigned char* end) {
  return portable(from, end);
}

const unsigned char* avx2(const unsigned char* from, const unsigned char* end) {
  return portable(from, end);
}

bool avx2_runs() {
  return false;
}

#endif

}  // namespace forms

namespace {

using Search = const unsigned char* (*)(const unsigned char*, const unsigned char*);

Search widest() {
#if MARKSCAN_X86
  return forms::avx2_runs() ? forms::avx2 : forms::sse2;
#else
  return forms::portable;
#endif
}

}  // namespace

const unsigned char* NEXTMARK(const unsigned char* from, const unsigned char* end) {
  static const Search search = widest();
  return search(from, end);
}

}  // namespace markscan
