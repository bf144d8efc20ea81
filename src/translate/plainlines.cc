// The line loop's fast path: lines that need no statement routine go straight from the source's
// buffer to the output's, translated exactly as the routines translate them.
#include <bit>
#include <cstdint>

#include "fileio/fileio.h"
#include "include/include.h"
#include "output/output.h"
#include "text/chunkscan.h"
#include "translate/translator.h"

namespace translate {

bool FASTPATH = true;

namespace {

using chunkscan::CHUNKLEN;
using Bits = std::uint64_t;

constexpr int LABELCOLS = 6;                                        // columns 1 to 6
constexpr int SCANCHUNKS = (MAXREC + 1 + CHUNKLEN - 1) / CHUNKLEN;  // a longest line and its LF
constexpr int BITSWORD = 64;                                        // characters a Bits covers
constexpr int MASKWORDS = (SCANCHUNKS * CHUNKLEN + BITSWORD - 1) / BITSWORD + 1;  // one more, 0
constexpr int CHUNKSWORD = BITSWORD / CHUNKLEN;                         // chunks a Bits covers
constexpr std::size_t LINEROOM = LABELCOLS + STMTWIDTH + 1 + CHUNKLEN;  // one line, stores overrun
constexpr int INCLUDELEN = 7;                                           // characters of INCLUDE
constexpr std::size_t BATCHROOM = ROOMMAX;                              // output asked for at once

static_assert(SCANCHUNKS * CHUNKLEN <= static_cast<int>(PEEKSLACK) + MAXREC + 1);
static_assert(LINEROOM <= BATCHROOM);

// One bit per character of the line being taken, character 0 in bit 0 of word 0.
struct LineBits {
  Bits apos[MASKWORDS];    // apostrophes
  Bits bang[MASKWORDS];    // exclamation marks
  Bits inside[MASKWORDS];  // characters after an odd number of apostrophes: inside a constant
  bool quoted;             // some apostrophe: INSIDE may have bits set
};

// Position of the LF that ends the line at P, of which AVAIL characters are buffered, with the
// apostrophes and exclamation marks before it marked in BITS (bits after the LF may be set
// too); -1 when the buffer holds no LF within the first MAXREC + 1 characters (a line too long,
// or one not read whole yet). Sets every word of BITS.apos and BITS.bang.
int scan_line(const unsigned char* p, std::size_t avail, LineBits& bits) {
  Bits apos = 0;  // the word being gathered
  Bits bang = 0;
  int lf = -1;
  int k = 0;
  for (; k < SCANCHUNKS; ++k) {
    const std::size_t at = static_cast<std::size_t>(k) * CHUNKLEN;
    if (at >= avail) {
      break;
    }
    const chunkscan::Chunk c = chunkscan::load(p + at);
    const int shift = (k % CHUNKSWORD) * CHUNKLEN;
    apos |= Bits{chunkscan::equal(c, APOSTROPHE)} << shift;
    bang |= Bits{chunkscan::equal(c, '!')} << shift;
    const chunkscan::Mask nl = chunkscan::equal(c, '\n');
    if (nl != 0) {
      const std::size_t end = at + static_cast<std::size_t>(std::countr_zero(nl));
      lf = end < avail && end <= static_cast<std::size_t>(MAXREC) ? static_cast<int>(end) : -1;
      break;
    }
    if (shift == BITSWORD - CHUNKLEN) {
      bits.apos[k / CHUNKSWORD] = apos;
      bits.bang[k / CHUNKSWORD] = bang;
      apos = bang = 0;
    }
  }
  // The word being gathered, then nothing.
  for (int w = k / CHUNKSWORD; w < MASKWORDS; ++w) {
    bits.apos[w] = apos;
    bits.bang[w] = bang;
    apos = bang = 0;
  }
  return lf;
}

// Marks the characters inside constants, as UPPER and QINDEX read them: a character stands
// inside when an odd number of apostrophes come before it (the apostrophes themselves are never
// letters or exclamation marks, so their own bits do not matter).
void mark_inside(LineBits& bits) {
  Bits any = 0;
  for (int w = 0; w < MASKWORDS; ++w) {
    any |= bits.apos[w];
  }
  bits.quoted = any != 0;
  if (!bits.quoted) {
    for (int w = 0; w < MASKWORDS; ++w) {
      bits.inside[w] = 0;  // most lines hold no constant
    }
    return;
  }
  Bits carry = 0;
  for (int w = 0; w < MASKWORDS; ++w) {
    Bits x = bits.apos[w];
    for (int s = 1; s < BITSWORD; s *= 2) {
      x ^= x << s;
    }
    bits.inside[w] = x ^ carry;
    carry = Bits{0} - (bits.inside[w] >> (BITSWORD - 1));
  }
}

// The inside bits of the CHUNKLEN characters from position AT on (AT below MAXREC).
chunkscan::Mask inside_at(const LineBits& bits, int at) {
  const int w = at / BITSWORD;
  const int s = at % BITSWORD;
  Bits v = bits.inside[w] >> s;
  if (s != 0) {
    v |= bits.inside[w + 1] << (BITSWORD - s);
  }
  return static_cast<chunkscan::Mask>(v & 0xFFFFu);
}

// Position of the first exclamation mark outside constants, or -1.
int first_comment(const LineBits& bits) {
  for (int w = 0; w < MASKWORDS; ++w) {
    const Bits outside = bits.bang[w] & ~bits.inside[w];
    if (outside != 0) {
      return w * BITSWORD + std::countr_zero(outside);
    }
  }
  return -1;
}

// Number of blanks that begin the characters from P on; LIMIT when all of the first LIMIT are.
int leading_blanks(const unsigned char* p, int limit) {
  for (int at = 0; at < limit; at += CHUNKLEN) {
    const chunkscan::Mask other = ~chunkscan::equal(chunkscan::load(p + at), BLANK) & 0xFFFFu;
    if (other != 0) {
      const int n = at + std::countr_zero(other);
      return n < limit ? n : limit;
    }
  }
  return limit;
}

// True when the word of N characters at P is one the statement routines take.
bool is_keyword(const unsigned char* p, int n) {
  switch (n) {
  case 2:
    return p[0] == 'D' && p[1] == 'O';
  case 3:
    return p[0] == 'E' && p[1] == 'N' && p[2] == 'D';
  case 7:
    return p[0] == 'I' && p[1] == 'N' && p[2] == 'C' && p[3] == 'L' && p[4] == 'U' && p[5] == 'D' &&
           p[6] == 'E';
  default:
    return false;
  }
}

// What take_line did with a line.
struct Taken {
  int lf;         // position of the line's LF in the source, -1: the line was not taken
  int written;    // characters written for it, its LF included; 0 when it gives no output
  bool handover;  // LINE holds the line cleaned, WRITTEN characters before its NEWLINE
};

// Upper-cases outside constants the characters of the line at P from position FIRST to END
// into DST on.
inline void raise_into(unsigned char* dst, const unsigned char* p, const LineBits& bits, int first,
                       int end) {
  if (!bits.quoted) {
    for (int at = first; at < end; at += CHUNKLEN) {
      chunkscan::store(dst + (at - first), chunkscan::raised(chunkscan::load(p + at), 0));
    }
    return;
  }
  for (int at = first; at < end; at += CHUNKLEN) {
    chunkscan::store(dst + (at - first),
                     chunkscan::raised(chunkscan::load(p + at), inside_at(bits, at)));
  }
}

// Translates the line at P (AVAIL characters buffered) into OUT when it needs no statement
// routine: comment lines, empty lines, and statements that are no DO, END or INCLUDE, are no
// directive, and fit on one output line. A DO or END statement, or one that needs continuation
// lines, is cleaned into LINE for the routines. Anything else is left to the line loop.
Taken take_line(const unsigned char* p, std::size_t avail, unsigned char* out) {
  LineBits bits;  // every word is set before it is read
  const int lf = scan_line(p, avail, bits);
  if (lf < 0) {
    return {-1, 0, false};
  }
  // As FGETLINE reads it: a CR before the LF belongs to the line end, trailing blanks go.
  int len = lf;
  if (len > 0 && p[len - 1] == '\r') {
    --len;
  }
  while (len > 0 && p[len - 1] == BLANK) {
    --len;
  }
  if (len == 0 || p[0] == 'C' || p[0] == 'c' || p[0] == '*') {
    return {lf, 0, false};  // an empty line or a comment line: no output
  }
  const int lead = leading_blanks(p, len);  // a character other than a blank ends the line
  if (p[lead] == '#') {
    return {-1, 0, false};  // maybe a directive
  }
  mark_inside(bits);
  const int bang = first_comment(bits);
  if (bang >= 0 && bang < len) {
    if (lead >= bang) {
      return {lf, 0, false};  // nothing but the comment: the line becomes empty
    }
    len = bang;  // the blanks before the comment stay
  }
  if (len <= LABELCOLS) {
    raise_into(out, p, bits, 0, len);
    out[len] = NEWLINE;
    return {lf, len + 1, false};
  }
  // Columns 1 to 6 as they are, then the statement text moved to column 7, where the writer
  // would move it.
  const int first =
      lead >= LABELCOLS ? lead : LABELCOLS + leading_blanks(p + LABELCOLS, len - LABELCOLS);
  const int text = len - first;
  if (text > STMTWIDTH) {
    // Continuation lines: the writer lays it out.
    raise_into(&LINE[1], p, bits, 0, LABELCOLS);
    raise_into(&LINE[1 + LABELCOLS], p, bits, first, len);
    LINE[1 + LABELCOLS + text] = NEWLINE;
    LINE[2 + LABELCOLS + text] = EOS;
    return {lf, LABELCOLS + text, true};
  }
  raise_into(out, p, bits, 0, LABELCOLS);
  raise_into(out + LABELCOLS, p, bits, first, len);
  out[LABELCOLS + text] = NEWLINE;
  const unsigned char* word = out + LABELCOLS;
  if (word[0] == 'D' || word[0] == 'E' || word[0] == 'I') {
    int n = 0;
    while (n < text && word[n] != BLANK) {
      ++n;
    }
    if (n == INCLUDELEN && is_keyword(word, n)) {
      return {-1, 0, false};  // its name is taken from the line as read
    }
    if (is_keyword(word, n)) {
      for (int at = 0; at <= LABELCOLS + text; at += CHUNKLEN) {
        chunkscan::store(&LINE[1 + at], chunkscan::load(out + at));
      }
      LINE[2 + LABELCOLS + text] = EOS;
      return {lf, LABELCOLS + text, true};
    }
  }
  return {lf, LABELCOLS + text + 1, false};
}

}  // namespace

void PLAINLINES() {
  if (!FASTPATH) {
    return;
  }
  while (FPUT77IDLE()) {
    // The source may change after each line the routines take (an INCLUDE, a directive).
    const int source = INCLTOP();
    const Chars in = FPEEK(source);
    std::size_t room = 0;
    unsigned char* out = in.n > 0 ? FROOM(OUTUNIT, BATCHROOM, room) : nullptr;
    if (out == nullptr) {
      return;
    }
    std::size_t read = 0;
    std::size_t written = 0;
    int lines = 0;
    int records = 0;
    Taken t{0, 0, false};
    while (read < in.n && room - written >= LINEROOM) {
      t = take_line(in.p + read, in.n - read, out + written);
      if (t.lf < 0) {
        break;
      }
      read += static_cast<std::size_t>(t.lf) + 1;
      ++lines;
      if (t.handover) {
        break;
      }
      written += static_cast<std::size_t>(t.written);
      records += t.written > 0 ? 1 : 0;
    }
    FSKIP(source, read, lines);
    FADD(OUTUNIT, written, records);
    if (t.lf < 0) {
      return;
    }
    if (t.handover) {
      DISPATCH(t.written);
    }
    // Otherwise the buffer was used up, or the room: the next round refills or drains it.
  }
}

}  // namespace translate
