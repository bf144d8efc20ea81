// The line loop's fast path: lines that need no statement routine go straight from the source's
// buffer to the output's, translated exactly as the routines translate them.
#include <bit>
#include <cstdint>
#include <cstring>

#include "fileio/fileio.h"
#include "include/include.h"
#include "output/output.h"
#include "text/chunkscan.h"
#include "text/text.h"
#include "translate/translator.h"

namespace translate {

bool FASTPATH = true;

namespace {

using chunkscan::CHUNKLEN;
using Bits = std::uint64_t;

constexpr int LABELCOLS = 6;                                        // columns 1 to 6
constexpr int SCANCHUNKS = (MAXREC + 1 + CHUNKLEN - 1) / CHUNKLEN;  // a longest line and its LF
constexpr int BITSWORD = 64;                                        // characters a Bits covers
// Words of a line's bits, and one more that inside_at may read after the last.
constexpr int MASKWORDS = (SCANCHUNKS * CHUNKLEN + BITSWORD - 1) / BITSWORD + 1;
constexpr int CHUNKSWORD = BITSWORD / CHUNKLEN;                         // chunks a Bits covers
constexpr std::size_t LINEROOM = LABELCOLS + STMTWIDTH + 1 + CHUNKLEN;  // one line, stores overrun

// A scan loads up to a word's characters from a position before the end of the buffered ones.
static_assert(static_cast<std::size_t>(BITSWORD) <= PEEKSLACK);

// A label from FIRSTLABEL up has four digits at least, so it leaves at most one of the five
// columns of the label field for a blank or a sign before it: lines whose first character stands
// further right carry no such label, and most lines are settled by that test alone.
constexpr int LABELLEAD = 1;
static_assert(FIRSTLABEL >= 1000 && MAXLABEL <= 99999);

// One bit per character of the line being taken, character 0 in bit 0 of word 0.
struct LineBits {
  Bits apos[MASKWORDS];    // apostrophes
  Bits bang[MASKWORDS];    // exclamation marks
  Bits inside[MASKWORDS];  // characters after an odd number of apostrophes: inside a constant
  bool quoted;             // some apostrophe: INSIDE may have bits set
};

// Where scan_line found the line's end, and whether it holds an apostrophe or an exclamation
// mark at all.
struct Scanned {
  int lf;       // position of the LF; -1 when the buffer holds no LF within the first MAXREC + 1
                // characters (a line too long, or one not read whole yet)
  bool marked;  // some apostrophe or exclamation mark comes before the LF, or just after it
};

// Finds the LF that ends the line at P, of which AVAIL characters are buffered. When the line is
// marked, BITS.apos and BITS.bang mark its apostrophes and exclamation marks, in every word (bits
// after the LF may be set too); otherwise they are left unset.
Scanned scan_line(const unsigned char* p, std::size_t avail, LineBits& bits) {
  Bits apos = 0;  // the word being gathered
  Bits bang = 0;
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
    const chunkscan::Mask a = chunkscan::equal(c, APOSTROPHE);
    const chunkscan::Mask b = chunkscan::equal(c, '!');
    seen |= a | b;
    apos |= Bits{a} << shift;
    bang |= Bits{b} << shift;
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
  if (seen != 0) {
    // The word being gathered, then nothing.
    for (int w = k / CHUNKSWORD; w < MASKWORDS; ++w) {
      bits.apos[w] = apos;
      bits.bang[w] = bang;
      apos = bang = 0;
    }
  }
  return {lf, seen != 0};
}

// Bit K becomes the parity of bits 0 to K.
Bits prefix_parity(Bits x) {
  x ^= x << 1;
  x ^= x << 2;
  x ^= x << 4;
  x ^= x << 8;
  x ^= x << 16;
  x ^= x << 32;
  return x;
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
    bits.inside[w] = (bits.apos[w] != 0 ? prefix_parity(bits.apos[w]) : 0) ^ carry;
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

// What a cleaned statement needs.
enum class Need {
  kNothing,   // no routine: it is written as it is
  kRoutine,   // the block routines (a DO block, a DO WHILE, an END DO)
  kLineLoop,  // an INCLUDE to expand, whose name is taken from the line as read
};

// The length of the blank-delimited word at position AT of TEXT, N characters.
int word_length(const unsigned char* text, int n, int at) {
  int k = at;
  while (k < n && text[k] != BLANK) {
    ++k;
  }
  return k - at;
}

bool is_word(const unsigned char* w, int n, const char* keyword, int keylen) {
  return n == keylen && std::memcmp(w, keyword, static_cast<std::size_t>(n)) == 0;
}

// What the statement whose upper-cased text of N characters is TEXT needs, as the driver and
// the block routines decide it from its first two words.
Need need_of(const unsigned char* text, int n) {
  // Most statements: the first characters begin no DO, END or INCLUDE.
  const bool maybe = n >= 2 && ((text[0] == 'D' && text[1] == 'O') ||
                                (n >= 3 && text[0] == 'E' && text[1] == 'N' && text[2] == 'D') ||
                                (n >= 7 && text[0] == 'I' && text[1] == 'N' && text[2] == 'C'));
  if (!maybe) {
    return Need::kNothing;
  }
  const int len = word_length(text, n, 0);
  int next = len;
  while (next < n && text[next] == BLANK) {
    ++next;
  }
  if (is_word(text, len, "DO", 2)) {
    // DO WHILE and DO blocks: the next word begins with a letter; a labelled DO does not.
    return next < n && ISLETTER(text[next]) ? Need::kRoutine : Need::kNothing;
  }
  if (is_word(text, len, "END", 3)) {
    const bool end_do = is_word(text + next, word_length(text, n, next), "DO", 2);
    return end_do ? Need::kRoutine : Need::kNothing;
  }
  if (is_word(text, len, "INCLUDE", 7)) {
    return INCOPT ? Need::kLineLoop : Need::kNothing;
  }
  return Need::kNothing;
}

// What take_line did with a line.
enum class Took {
  kWritten,   // its output, if any, is in the output buffer
  kRoutine,   // LINE holds it cleaned, for the statement routines
  kLayout,    // LINE holds it cleaned, for the writer's continuation lines
  kLineLoop,  // not taken: the line loop reads it and takes it the long way
};

struct Taken {
  Took took;
  int lf;       // position of the line's LF in the source (not set for kLineLoop)
  int written;  // kWritten: characters written, LF included; otherwise the length in LINE
};

// Upper-cases outside constants the characters of the line at P from position FIRST to END
// into DST on.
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
                     chunkscan::raised(chunkscan::load(p + at), inside_at(bits, at)));
  }
}

// Settles a statement cleaned into LINE, TEXT characters from column 7 on, which is OUT when
// it fits on one line and LINE otherwise; LF is where the source line ends.
[[gnu::always_inline]] inline Taken settle(unsigned char* line, unsigned char* out, int text,
                                           int lf) {
  line[LABELCOLS + text] = NEWLINE;
  const Need need = need_of(line + LABELCOLS, text);
  if (need == Need::kLineLoop) {
    return {Took::kLineLoop, -1, 0};
  }
  if (line == out && need == Need::kNothing) {
    return {Took::kWritten, lf, LABELCOLS + text + 1};
  }
  if (line == out) {
    for (int at = 0; at <= LABELCOLS + text; at += CHUNKLEN) {
      chunkscan::store(&LINE[1 + at], chunkscan::load(out + at));
    }
  }
  LINE[2 + LABELCOLS + text] = EOS;
  return {need == Need::kRoutine ? Took::kRoutine : Took::kLayout, lf, LABELCOLS + text};
}

// Bits 0 to N - 1 (N from 0 to 64).
Bits below(int n) {
  return n >= BITSWORD ? ~Bits{0} : (Bits{1} << n) - 1;
}

// The bits of X from position AT on, AT from 0 up; none beyond the word.
chunkscan::Mask bits_at(Bits x, int at) {
  return at < BITSWORD ? static_cast<chunkscan::Mask>((x >> at) & 0xFFFFu) : 0;
}

// take_line for a line that ends within the first SHORTSCAN characters, most lines: the same
// work on single words and without loops. False, and nothing done, for any other line.
bool take_short(const unsigned char* p, std::size_t avail, unsigned char* out, Taken& taken) {
  Bits nl = 0;
  Bits apos = 0;
  Bits bang = 0;
  Bits blank = 0;
  for (int k = 0; k < CHUNKSWORD; ++k) {
    const int shift = k * CHUNKLEN;
    const chunkscan::Chunk c = chunkscan::load(p + shift);
    nl |= Bits{chunkscan::equal(c, '\n')} << shift;
    apos |= Bits{chunkscan::equal(c, APOSTROPHE)} << shift;
    bang |= Bits{chunkscan::equal(c, '!')} << shift;
    blank |= Bits{chunkscan::equal(c, BLANK)} << shift;
  }
  if (avail < static_cast<std::size_t>(BITSWORD)) {
    nl &= below(static_cast<int>(avail));  // what lies beyond the buffered characters is no LF
  }
  if (nl == 0) {
    return false;
  }
  const int lf = std::countr_zero(nl);
  // As FGETLINE reads it: a CR before the LF belongs to the line end, trailing blanks go.
  int len = lf > 0 && p[lf - 1] == '\r' ? lf - 1 : lf;
  const Bits other = ~blank & below(len);  // characters other than blanks
  len = other == 0 ? 0 : BITSWORD - std::countl_zero(other);
  if (len == 0 || p[0] == 'C' || p[0] == 'c' || p[0] == '*') {
    taken = {Took::kWritten, lf, 0};  // an empty line or a comment line: no output
    return true;
  }
  const int lead = std::countr_zero(other);
  if (p[lead] == '#') {
    taken = {Took::kLineLoop, -1, 0};  // maybe a directive
    return true;
  }
  Bits inside = 0;
  if (((apos | bang) & below(len)) != 0) {
    inside = prefix_parity(apos);
    const Bits comment = bang & ~inside & below(len);
    if (comment != 0) {
      const int at = std::countr_zero(comment);
      if (lead >= at) {
        taken = {Took::kWritten, lf, 0};  // nothing but the comment: the line becomes empty
        return true;
      }
      len = at;  // the blanks before the comment stay
    }
  }
  if (lead <= LABELLEAD && len > LABELCOLS && LABELOF(p) >= FIRSTLABEL) {
    taken = {Took::kLineLoop, -1, 0};  // a label that may clash: the line loop notes where
    return true;
  }
  chunkscan::store(out, chunkscan::raised(chunkscan::load(p), bits_at(inside, 0)));
  if (len <= LABELCOLS) {
    out[len] = NEWLINE;
    taken = {Took::kWritten, lf, len + 1};
    return true;
  }
  // Columns 1 to 6 as they are, then the statement text moved to column 7.
  const Bits from7 = other & ~below(LABELCOLS) & below(len);
  const int first = from7 == 0 ? len : std::countr_zero(from7);
  for (int k = 0; k < CHUNKSWORD; ++k) {
    const int at = first + k * CHUNKLEN;
    const chunkscan::Chunk c = chunkscan::raised(chunkscan::load(p + at), bits_at(inside, at));
    chunkscan::store(out + LABELCOLS + (at - first), c);
  }
  taken = settle(out, out, len - first, lf);
  return true;
}

// Translates the line at P (AVAIL characters buffered) into OUT when it needs no statement
// routine and fits on one output line: comment lines, empty lines, and most statements. A line
// that needs a routine, or continuation lines, is cleaned into LINE for them. Directives, INCLUDE
// statements to expand, and lines not read whole are left to the line loop.
Taken take_line(const unsigned char* p, std::size_t avail, unsigned char* out) {
  constexpr Taken kLeave{Took::kLineLoop, -1, 0};
  Taken taken{Took::kLineLoop, -1, 0};
  if (take_short(p, avail, out, taken)) {
    return taken;
  }
  LineBits bits;  // every word is set before it is read
  const Scanned scanned = scan_line(p, avail, bits);
  const int lf = scanned.lf;
  if (lf < 0) {
    return kLeave;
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
    return {Took::kWritten, lf, 0};  // an empty line or a comment line: no output
  }
  const int lead = leading_blanks(p, len);  // a character other than a blank ends the line
  if (p[lead] == '#') {
    return kLeave;  // maybe a directive
  }
  bits.quoted = false;
  if (scanned.marked) {
    mark_inside(bits);
    const int bang = first_comment(bits);
    if (bang >= 0 && bang < len) {
      if (lead >= bang) {
        return {Took::kWritten, lf, 0};  // nothing but the comment: the line becomes empty
      }
      len = bang;  // the blanks before the comment stay
    }
  }
  if (lead <= LABELLEAD && len > LABELCOLS && LABELOF(p) >= FIRSTLABEL) {
    return kLeave;  // a label that may clash: the line loop notes where
  }
  if (len <= LABELCOLS) {
    raise_into(out, p, bits, 0, len);
    out[len] = NEWLINE;
    return {Took::kWritten, lf, len + 1};
  }
  // Columns 1 to 6 as they are, then the statement text moved to column 7, where the writer
  // would move it.
  const int first =
      lead >= LABELCOLS ? lead : LABELCOLS + leading_blanks(p + LABELCOLS, len - LABELCOLS);
  const int text = len - first;
  unsigned char* line = text > STMTWIDTH ? &LINE[1] : out;  // long ones go to the writer
  if (first == LABELCOLS) {
    raise_into(line, p, bits, 0, len);  // the text is in column 7 already
  } else {
    raise_into(line, p, bits, 0, LABELCOLS);
    raise_into(line + LABELCOLS, p, bits, first, len);
  }
  return settle(line, out, text, lf);
}

}  // namespace

void PLAINLINES() {
  if (!FASTPATH) {
    return;
  }
  // Near the end of the output buffer a line is laid out aside first: the buffer is drained just
  // when its record does not fit, as when records are written one by one.
  unsigned char aside[LINEROOM];
  while (FPUT77IDLE()) {
    // The source may change after each line the routines take (an INCLUDE, a directive).
    const int source = INCLTOP();
    const Chars in = FPEEK(source);
    std::size_t room = 0;
    unsigned char* out = in.n > 0 ? FROOM(OUTUNIT, 0, room) : nullptr;
    if (out == nullptr) {
      return;
    }
    std::size_t read = 0;
    std::size_t written = 0;
    int lines = 0;
    int records = 0;
    Taken t{Took::kWritten, 0, 0};
    bool full = false;  // the last line's record is aside, and the buffer has no room for it
    while (read < in.n) {
      const bool near_end = room - written < LINEROOM;
      t = take_line(in.p + read, in.n - read, near_end ? aside : out + written);
      if (t.took == Took::kLineLoop) {
        break;
      }
      read += static_cast<std::size_t>(t.lf) + 1;
      ++lines;
      if (t.took != Took::kWritten) {
        break;
      }
      const auto n = static_cast<std::size_t>(t.written);
      if (near_end) {
        if (n > room - written) {
          full = true;
          break;
        }
        std::memcpy(out + written, aside, n);
      }
      written += n;
      records += n > 0 ? 1 : 0;
    }
    FSKIP(source, read, lines);
    FADD(OUTUNIT, written, records);
    if (full) {
      FPUTSTR(OUTUNIT, aside, t.written);  // drains the buffer, then takes the record
      continue;
    }
    switch (t.took) {
    case Took::kLineLoop:
      return;
    case Took::kRoutine:
      DISPATCH(t.written);
      break;
    case Took::kLayout:
      FPUT77LINE(OUTUNIT, &LINE[1], t.written);
      break;
    case Took::kWritten:
      break;  // the source's buffer was used up: the next round refills it
    }
  }
}

}  // namespace translate
