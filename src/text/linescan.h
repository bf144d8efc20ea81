// Line cleaning with one bit per character: where a source line ends, which of its characters
// stand inside constants, where its in-line comment starts, and its upper-cased form. The line
// loop cleans every line with these, on its fast path and off it, by the rules of srcform.h.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "text/chunkscan.h"
#include "text/srcform.h"

namespace linescan {

using chunkscan::CHUNKLEN;
using Bits = std::uint64_t;

inline constexpr int BITSWORD = 64;  // characters a Bits covers
inline constexpr int SCANCHUNKS = (LINECOLS + 1 + CHUNKLEN - 1) / CHUNKLEN;  // a line and its LF
// Words of a line's bits, and one more that inside_at may read after the last.
inline constexpr int MASKWORDS = (SCANCHUNKS * CHUNKLEN + BITSWORD - 1) / BITSWORD + 1;
inline constexpr int CHUNKSWORD = BITSWORD / CHUNKLEN;  // chunks a Bits covers
// Characters a scan may load from the start of a line: every chunk of a longest one, and a word.
inline constexpr int SCANROOM = SCANCHUNKS * CHUNKLEN + BITSWORD;

// One bit per character of the line being cleaned, character 0 in bit 0 of word 0.
struct LineBits {
  Bits quote[MASKWORDS];   // QUOTEs
  Bits mark[MASKWORDS];    // COMMENTMARKs
  Bits inside[MASKWORDS];  // characters after an odd number of QUOTEs: inside a constant
  bool quoted;             // some QUOTE: INSIDE may have bits set
};

// The first BITSWORD characters of a line, one bit per character, bit K for character K.
struct FirstWord {
  Bits nl;     // LFs among the meaningful characters
  Bits quote;  // QUOTEs
  Bits mark;   // COMMENTMARKs
  Bits blank;  // blanks
};

// The bits of the first BITSWORD characters at P, of which AVAIL are meaningful. All of them are
// loaded, with no test between the chunks: most lines end within them. Always inlined: the
// compiler's own choice for it shifts with the size of the code around it.
[[gnu::always_inline]] inline FirstWord first_word(const unsigned char* p, std::size_t avail) {
  FirstWord f{0, 0, 0, 0};
  for (int k = 0; k < CHUNKSWORD; ++k) {
    const int shift = k * CHUNKLEN;
    const chunkscan::Chunk c = chunkscan::load(p + shift);
    f.nl |= Bits{chunkscan::equal(c, '\n')} << shift;
    f.quote |= Bits{chunkscan::equal(c, QUOTE)} << shift;
    f.mark |= Bits{chunkscan::equal(c, COMMENTMARK)} << shift;
    f.blank |= Bits{chunkscan::equal(c, BLANK)} << shift;
  }
  if (avail < static_cast<std::size_t>(BITSWORD)) {
    f.nl &= (Bits{1} << avail) - 1;  // what lies beyond the meaningful characters is no LF
  }
  return f;
}

// Where scan_line found the line's end, and whether it holds a QUOTE or a COMMENTMARK at all.
struct Scanned {
  int lf;       // position of the LF; -1 when the buffer holds no LF within the first
                // LINECOLS + 1 characters (a line too long, or one not read whole yet)
  bool marked;  // some QUOTE or COMMENTMARK comes before the LF, or just after it
};

// Finds the LF that ends the line at P, of which AVAIL characters are meaningful; whole chunks
// are loaded, up to SCANROOM characters from P. When the line is marked, BITS.quote and
// BITS.mark are set in every word (bits after the LF may be set too); otherwise they are left
// unset. Changes BITS. Kept out of line: inlined into the fast path's round, whose code it
// then shares registers with, it ran slower (measured).
[[gnu::noinline]] inline Scanned scan_line(const unsigned char* p, std::size_t avail,
                                           LineBits& bits) {
  Bits quote = 0;  // the word being gathered
  Bits mark = 0;
  chunkscan::Mask seen = 0;
  int lf = -1;
  int k = 0;
  for (; k < SCANCHUNKS; ++k) {
    const std::size_t at = static_cast<std::size_t>(k) * CHUNKLEN;
    if (at >= avail) {
      break;
    }
    const chunkscan::Chunk c = chunkscan::load(p + at);
    const int shift = (k % CHUNKSWORD) * CHUNKLEN;
    const chunkscan::Mask q = chunkscan::equal(c, QUOTE);
    const chunkscan::Mask m = chunkscan::equal(c, COMMENTMARK);
    seen |= q | m;
    quote |= Bits{q} << shift;
    mark |= Bits{m} << shift;
    const chunkscan::Mask nl = chunkscan::equal(c, '\n');
    if (nl != 0) {
      const std::size_t end = at + static_cast<std::size_t>(std::countr_zero(nl));
      lf = end < avail && end <= static_cast<std::size_t>(LINECOLS) ? static_cast<int>(end) : -1;
      break;
    }
    if (shift == BITSWORD - CHUNKLEN) {
      bits.quote[k / CHUNKSWORD] = quote;
      bits.mark[k / CHUNKSWORD] = mark;
      quote = mark = 0;
    }
  }
  if (seen != 0) {
    // The word being gathered, then nothing.
    for (int w = k / CHUNKSWORD; w < MASKWORDS; ++w) {
      bits.quote[w] = quote;
      bits.mark[w] = mark;
      quote = mark = 0;
    }
  }
  return {lf, seen != 0};
}

// Bit K becomes the parity of bits 0 to K.
constexpr Bits prefix_parity(Bits x) {
  x ^= x << 1;
  x ^= x << 2;
  x ^= x << 4;
  x ^= x << 8;
  x ^= x << 16;
  x ^= x << 32;
  return x;
}

// The quote rule of srcform.h on one word: the characters of a word whose QUOTEs are QUOTE,
// and before which CARRY says whether a constant is open (all bits or none), that stand inside
// a constant.
constexpr Bits inside_of(Bits quote, Bits carry) {
  return (quote != 0 ? prefix_parity(quote) : 0) ^ carry;
}

// The COMMENTMARKs that start an in-line comment, of the word W of a line whose marks are MARK
// and whose characters inside constants are INSIDE: STARTSCOMMENT on a word of bits, every one
// outside a constant.
constexpr Bits comment_marks(Bits mark, Bits inside, int w) {
  static_cast<void>(w);  // no column is an exception
  return mark & ~inside;
}

// The in-line comment cut on the bits of one word: the length left of a line of LEN characters,
// LEAD of them leading blanks, whose COMMENTMARKs that start a comment are the bits of MARKS
// from character AT on (CUTLEN at the first one); LEN when none stands before LEN.
constexpr int cut_at(Bits marks, int at, int len, int lead) {
  if (marks == 0) {
    return len;
  }
  const int bang = at + std::countr_zero(marks);
  return bang < len ? CUTLEN(bang, lead) : len;
}

// Marks the characters inside constants, by the quote rule of srcform.h (the QUOTEs themselves
// are never letters or comment marks, so their own bits do not matter). MARKED is what
// scan_line said; an unmarked line holds no constant. Changes BITS.
inline void mark_inside(LineBits& bits, bool marked) {
  bits.quoted = false;
  if (!marked) {
    return;  // most lines: INSIDE is never read
  }
  Bits any = 0;
  for (int w = 0; w < MASKWORDS; ++w) {
    any |= bits.quote[w];
  }
  bits.quoted = any != 0;
  Bits carry = 0;
  for (int w = 0; w < MASKWORDS; ++w) {
    bits.inside[w] = inside_of(bits.quote[w], carry);
    carry = Bits{0} - (bits.inside[w] >> (BITSWORD - 1));
  }
}

// The inside bits of the CHUNKLEN characters from position AT on (AT below LINECOLS + 1).
inline chunkscan::Mask inside_at(const LineBits& bits, int at) {
  const int w = at / BITSWORD;
  const int s = at % BITSWORD;
  Bits v = bits.inside[w] >> s;
  if (s != 0) {
    v |= bits.inside[w + 1] << (BITSWORD - s);
  }
  return static_cast<chunkscan::Mask>(v & 0xFFFFu);
}

// The length left of a line of LEN characters, LEAD of them leading blanks, once its in-line
// comment is cut off (CUTLEN); LEN when it has none. MARKED is what scan_line said, and
// mark_inside has been called.
inline int cut_length(const LineBits& bits, bool marked, int len, int lead) {
  if (!marked) {
    return len;
  }
  for (int w = 0; w < MASKWORDS; ++w) {
    const Bits marks = comment_marks(bits.mark[w], bits.quoted ? bits.inside[w] : 0, w);
    if (marks != 0) {
      return cut_at(marks, w * BITSWORD, len, lead);
    }
  }
  return len;
}

// Puts the characters of the line at P from position FIRST to END into DST on, by the case rule
// of srcform.h. Whole chunks are stored: up to CHUNKLEN - 1 characters after DST + (END - FIRST)
// may change. Always inlined: called on most lines, from code whose size keeps shifting the
// compiler's own choice.
[[gnu::always_inline]] inline void raise_into(unsigned char* dst, const unsigned char* p,
                                              const LineBits& bits, int first, int end) {
  if (!bits.quoted) {
    for (int at = first; at < end; at += CHUNKLEN) {
      chunkscan::store(dst + (at - first), chunkscan::raised(chunkscan::load(p + at), 0));
    }
    return;
  }
  for (int at = first; at < end; at += CHUNKLEN) {
    chunkscan::store(dst + (at - first),
                     chunkscan::raised_keeping(chunkscan::load(p + at), inside_at(bits, at)));
  }
}

// Number of blanks that begin the characters from P on; LIMIT when all of the first LIMIT are.
// Whole chunks are loaded.
inline int leading_blanks(const unsigned char* p, int limit) {
  for (int at = 0; at < limit; at += CHUNKLEN) {
    const chunkscan::Mask other = ~chunkscan::equal(chunkscan::load(p + at), BLANK) & 0xFFFFu;
    if (other != 0) {
      const int n = at + std::countr_zero(other);
      return n < limit ? n : limit;
    }
  }
  return limit;
}

}  // namespace linescan
