// The mark search in two forms: sixteen characters at a time with the chunk operations, and 32
// at a time with the processor's 32-byte registers where it has them, chosen once.
#include "text/markscan.h"

#include <bit>
#include <cstddef>
#include <cstdint>

#include "text/chunkscan.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define MARKSCAN_AVX2 1
#include <immintrin.h>
#endif

namespace markscan {

namespace {

constexpr unsigned char DQUOTE = 0x22;
constexpr unsigned char TAB = 0x09;
constexpr unsigned char COLON = ':';
constexpr int ROUND = 64;  // characters a round of a search reads, one test for them all

static_assert(ROUND <= static_cast<int>(OVERREAD));  // a round's characters and the one after

// The position of the first set bit of MASK, the marks of the ROUND characters from P on, or
// END.
const unsigned char* first_of(const unsigned char* p, std::uint64_t mask,
                              const unsigned char* end) {
  const unsigned char* at = p + std::countr_zero(mask);
  return at < end ? at : end;
}

// The marks of the chunk C, whose characters are followed by those of N.
chunkscan::Mask chunk_marks(chunkscan::Chunk c, chunkscan::Chunk n) {
  const chunkscan::Chunk after = chunkscan::folded(n);
  const chunkscan::Mask named = chunkscan::equal(n, ' ') | chunkscan::equal(after, 'd');
  return chunkscan::equal2(c, DQUOTE, TAB) | (chunkscan::equal(c, COLON) & named) |
         (chunkscan::digits(c) & chunkscan::equal(after, 'h'));
}

// The constant marks of the chunk C, whose characters are followed by those of N: double
// quotes, and digits followed by H or h.
chunkscan::Mask chunk_constants(chunkscan::Chunk c, chunkscan::Chunk n) {
  return chunkscan::equal(c, DQUOTE) |
         (chunkscan::digits(c) & chunkscan::equal(chunkscan::folded(n), 'h'));
}

// A search ROUND characters a round with the chunk operations, MARKS giving each chunk's.
template <chunkscan::Mask (*MARKS)(chunkscan::Chunk, chunkscan::Chunk)>
const unsigned char* chunk_search(const unsigned char* from, const unsigned char* end) {
  constexpr int kChunks = ROUND / chunkscan::CHUNKLEN;
  for (const unsigned char* p = from; p < end; p += ROUND) {
    std::uint64_t mask = 0;
    for (int k = 0; k < kChunks; ++k) {
      const unsigned char* at = p + static_cast<std::ptrdiff_t>(k) * chunkscan::CHUNKLEN;
      mask |= std::uint64_t{MARKS(chunkscan::load(at), chunkscan::load(at + 1))}
              << (k * chunkscan::CHUNKLEN);
    }
    if (mask != 0) {
      return first_of(p, mask, end);
    }
  }
  return end;
}

#if MARKSCAN_AVX2

// The same on 32 characters: one byte of the register for each mark.
__attribute__((target("avx2"))) __m256i marks32(__m256i c, __m256i n) {
  const __m256i single = _mm256_or_si256(_mm256_cmpeq_epi8(c, _mm256_set1_epi8(DQUOTE)),
                                         _mm256_cmpeq_epi8(c, _mm256_set1_epi8(TAB)));
  const __m256i after = _mm256_or_si256(n, _mm256_set1_epi8(0x20));
  const __m256i named = _mm256_or_si256(_mm256_cmpeq_epi8(n, _mm256_set1_epi8(' ')),
                                        _mm256_cmpeq_epi8(after, _mm256_set1_epi8('d')));
  const __m256i colon = _mm256_and_si256(_mm256_cmpeq_epi8(c, _mm256_set1_epi8(COLON)), named);
  // c - '0' is at most 9 (unsigned) just for the digits.
  const __m256i off = _mm256_sub_epi8(c, _mm256_set1_epi8('0'));
  const __m256i digit = _mm256_cmpeq_epi8(_mm256_min_epu8(off, _mm256_set1_epi8(9)), off);
  const __m256i aitch = _mm256_cmpeq_epi8(after, _mm256_set1_epi8('h'));
  return _mm256_or_si256(_mm256_or_si256(single, colon), _mm256_and_si256(digit, aitch));
}

// The constant marks on 32 characters. A digit is told in two steps: adding 0x50 takes '0' to
// '9' to the ten lowest signed byte values, which no other character reaches.
__attribute__((target("avx2"))) __m256i constants32(__m256i c, __m256i n) {
  const __m256i quote = _mm256_cmpeq_epi8(c, _mm256_set1_epi8(DQUOTE));
  const __m256i aitch =
      _mm256_cmpeq_epi8(_mm256_or_si256(n, _mm256_set1_epi8(0x20)), _mm256_set1_epi8('h'));
  const __m256i low = _mm256_add_epi8(c, _mm256_set1_epi8(0x80 - '0'));
  const __m256i digit = _mm256_cmpgt_epi8(_mm256_set1_epi8(-128 + 10), low);
  return _mm256_or_si256(quote, _mm256_and_si256(digit, aitch));
}

__attribute__((target("avx2"))) __m256i load32(const unsigned char* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// A search ROUND characters a round with 32-byte registers, MARKS giving each half's.
template <__m256i (*MARKS)(__m256i, __m256i)>
__attribute__((target("avx2"))) const unsigned char* avx2_search(const unsigned char* from,
                                                                 const unsigned char* end) {
  for (const unsigned char* p = from; p < end; p += ROUND) {
    const __m256i m0 = MARKS(load32(p), load32(p + 1));
    const __m256i m1 = MARKS(load32(p + 32), load32(p + 33));
    if (!_mm256_testz_si256(_mm256_or_si256(m0, m1), _mm256_or_si256(m0, m1))) {
      const std::uint64_t mask = static_cast<std::uint32_t>(_mm256_movemask_epi8(m0)) |
                                 std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(m1))}
                                     << 32;
      return first_of(p, mask, end);
    }
  }
  return end;
}

// The constant search four rounds at a time while the last of them begins before END, then as
// avx2_search: one test for 256 characters, as constants are rarer than the other marks. No
// round loads more after END than a single round would, since each begins before END.
__attribute__((target("avx2"))) const unsigned char* constant_search(const unsigned char* from,
                                                                     const unsigned char* end) {
  constexpr int kRounds = 4;
  constexpr std::ptrdiff_t kSpan = static_cast<std::ptrdiff_t>(kRounds) * ROUND;
  const unsigned char* p = from;
  for (; end - p > kSpan - ROUND; p += kSpan) {
    __m256i any = _mm256_setzero_si256();
    for (int k = 0; k < 2 * kRounds; ++k) {
      const unsigned char* at = p + static_cast<std::ptrdiff_t>(k) * 32;
      any = _mm256_or_si256(any, constants32(load32(at), load32(at + 1)));
    }
    if (!_mm256_testz_si256(any, any)) {
      return avx2_search<constants32>(p, end);  // finds the mark in one of the rounds
    }
  }
  return avx2_search<constants32>(p, end);
}

#endif

}  // namespace

namespace forms {

const unsigned char* chunks(const unsigned char* from, const unsigned char* end) {
  return chunk_search<chunk_marks>(from, end);
}

const unsigned char* constant_chunks(const unsigned char* from, const unsigned char* end) {
  return chunk_search<chunk_constants>(from, end);
}

#if MARKSCAN_AVX2

__attribute__((target("avx2"))) const unsigned char* avx2(const unsigned char* from,
                                                          const unsigned char* end) {
  return avx2_search<marks32>(from, end);
}

__attribute__((target("avx2"))) const unsigned char* constant_avx2(const unsigned char* from,
                                                                   const unsigned char* end) {
  return constant_search(from, end);
}

bool avx2_runs() {
  return __builtin_cpu_supports("avx2");
}

#else

const unsigned char* avx2(const unsigned char* from, const unsigned char* end) {
  return chunks(from, end);
}

const unsigned char* constant_avx2(const unsigned char* from, const unsigned char* end) {
  return constant_chunks(from, end);
}

bool avx2_runs() {
  return false;
}

#endif

}  // namespace forms

const unsigned char* NEXTMARK(const unsigned char* from, const unsigned char* end) {
  using Search = const unsigned char* (*)(const unsigned char*, const unsigned char*);
  static const Search search = forms::avx2_runs() ? forms::avx2 : forms::chunks;
  return search(from, end);
}

const unsigned char* NEXTCONST(const unsigned char* from, const unsigned char* end) {
  using Search = const unsigned char* (*)(const unsigned char*, const unsigned char*);
  static const Search search = forms::avx2_runs() ? forms::constant_avx2 : forms::constant_chunks;
  return search(from, end);
}

}  // namespace markscan
