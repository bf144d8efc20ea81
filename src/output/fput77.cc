// The fixed-form line writer: lays each completed statement out in FORTRAN 77 columns.
#include <cstring>
#include <memory>
#include <string>

#include "fileio/fileio.h"
#include "output/linemark.h"
#include "output/output.h"
#include "platform/platform.h"
#include "text/wordscan.h"

namespace {

constexpr int LABELCOLS = CONTCOL;  // columns 1 to 6 are copied as received
constexpr int SHORTLINE = STMTCOL;  // a NEWLINE here or before: the line goes out as it is
const unsigned char CONTPREFIX[] = "     &";  // begins every continuation line
const unsigned char NEWLINE_TEXT[] = "\n";    // completes the pending line
// Longest statement held: far beyond the 1,320 characters of twenty lines, and small enough
// that the pending line never takes more than a megabyte.
constexpr std::size_t MAXSTMT = 1000000;

// The one pending line, shared by every caller and unit. PENDING[0] is unused, so an index is
// a column; the NEXTCOL - 1 characters from PENDING[1] on are the line so far, and the NEWLINE
// of a completed line stands at the next column. It grows as needed up to MAXSTMT and is reused
// from line to line; only the characters put there are ever read.
constexpr std::size_t FIRSTSIZE = std::size_t{2} * MAXSTR;  // room for every line of a source
std::unique_ptr<unsigned char[]> PENDING = std::make_unique<unsigned char[]>(FIRSTSIZE);
std::size_t PENDINGSIZE = FIRSTSIZE;  // elements of PENDING
int NEXTCOL = 1;
long long CONTLINES = 0;  // continuation lines written: the statements' own and the layout's

// A character constant of the statement text, as Fortran reads it.
struct Constant {
  int open;     // column of the opening apostrophe
  int close;    // column of the closing apostrophe
  bool closed;  // false: the constant runs to the end of the statement
};

// The completed line being written; LINE[c] is its column c (LINE[0] is never read).
struct Line {
  const unsigned char* col1;  // column 1
  unsigned char operator[](int c) const { return col1[c - 1]; }
  const unsigned char* at(int c) const { return col1 + (c - 1); }
};

// Column of the first apostrophe from column C on, before column END; END when there is none.
int next_apostrophe(Line line, int c, int end) {
  if (c >= end) {
    return end;
  }
  const void* hit = std::memchr(line.at(c), APOSTROPHE, static_cast<std::size_t>(end - c));
  return hit != nullptr ? c + static_cast<int>(static_cast<const unsigned char*>(hit) - line.at(c))
                        : end;
}

// The constants of a line in order, found one at a time as the layout moves along the line, so
// that a statement with many constants needs no table of them.
struct Constants {
  Line line;
  int end;       // the column of the line's NEWLINE
  int from;      // the column where the search for the next constant starts
  Constant cur;  // the constant found last, valid when HAVE
  bool have;
};

// Finds the next constant; HAVE becomes false when there is none.
void next_constant(Constants& cs) {
  const int c0 = next_apostrophe(cs.line, cs.from, cs.end);
  cs.have = c0 < cs.end;
  if (!cs.have) {
    return;
  }
  Constant k{c0, cs.end, false};
  int c = next_apostrophe(cs.line, c0 + 1, cs.end);
  while (c < cs.end) {
    if (c + 1 < cs.end && cs.line[c + 1] == APOSTROPHE) {
      c = next_apostrophe(cs.line, c + 2, cs.end);  // a doubled apostrophe is one of the text
      continue;
    }
    k.close = c;
    k.closed = true;
    break;
  }
  cs.cur = k;
  cs.from = c + 1;
}

// True when the text from column FIRST to the NEWLINE in column END ends inside a constant:
// each opening and each closing apostrophe changes the state, a doubled one inside does not,
// so the state is the parity of the number of apostrophes.
bool ends_in_constant(Line line, int first, int end) {
  bool inside = false;
  for (int c = next_apostrophe(line, first, end); c < end; c = next_apostrophe(line, c + 1, end)) {
    inside = !inside;
  }
  return inside;
}

// Column just before which a line whose text starts at column START should end, so that the
// text fits in the statement field. A break that would split a constant closing later moves
// back before the constant, so no constant ends on a short line; unless the line is a
// continuation that starts with that constant or inside it, where the split falls at column 72
// of a full line. Every line thus carries text, and the layout always moves on.
// CS moves on past the constants that close before the break.
int break_before(int start, bool first_line, Constants& cs) {
  const int tentative = start + STMTWIDTH;  // first column of the next line
  while (cs.have && cs.cur.close < tentative - 1) {
    next_constant(cs);
  }
  if (!cs.have) {
    return tentative;
  }
  const Constant& c = cs.cur;
  const bool splits = c.closed && c.open <= tentative - 1 && c.close >= tentative;
  if (!splits || (c.open <= start && !first_line)) {
    return tentative;
  }
  return c.open;
}

// Lays out the completed line LINE, whose NEWLINE stands in column NEWLINE, as records: PUT
// takes each one whole, a head (columns 1 to 6, or the continuation prefix) and a piece of the
// text. Returns the continuation lines the layout adds.
template <class Put>
[[gnu::always_inline]] inline int lay_out(Line line, int newline, const Put& put) {
  if (newline <= SHORTLINE) {
    put(line.at(1), newline - 1, line.at(newline), 0);
    return 0;
  }
  const int first =
      LABELCOLS + 1 + wordscan::leading(line.at(LABELCOLS + 1), newline - LABELCOLS - 1, BLANK);
  if (newline - first <= STMTWIDTH) {
    put(line.at(1), LABELCOLS, line.at(first), newline - first);
    return 0;
  }
  // Blanks after the last other character mean nothing outside a constant, so they never make
  // a continuation line of their own (checkers reject a continuation line of blanks only).
  int significant = newline;  // the column after the last character that needs a line
  if (line[newline - 1] == BLANK && !ends_in_constant(line, first, newline)) {
    while (line[significant - 1] == BLANK) {
      --significant;
    }
  }
  Constants cs{line, newline, first, {}, false};
  next_constant(cs);
  int start = first;
  int conts = 0;
  const unsigned char* head = line.at(1);
  while (newline - start > STMTWIDTH) {
    const int next = break_before(start, conts == 0, cs);
    put(head, LABELCOLS, line.at(start), next - start);
    if (next >= significant) {
      return conts;
    }
    head = CONTPREFIX;
    ++conts;
    start = next;
  }
  put(head, LABELCOLS, line.at(start), newline - start);
  return conts;
}

// lay_out with the records put in memory from TO on, which has room for them.
Laid lay_out_at(Line line, int newline, unsigned char* to) {
  Laid laid{0, 0, 0};
  laid.conts = lay_out(
      line, newline,
      [to, &laid](const unsigned char* head, int headlen, const unsigned char* text, int n) {
        unsigned char* at = to + laid.bytes;
        std::memcpy(at, head, static_cast<std::size_t>(headlen));
        std::memcpy(at + headlen, text, static_cast<std::size_t>(n));
        at[headlen + n] = NEWLINE;
        laid.bytes += static_cast<std::size_t>(headlen + n + 1);
        ++laid.records;
      });
  return laid;
}

// Writes the completed line LINE, whose NEWLINE stands in column NEWLINE.
void write_line(int unit, Line line, int newline) {
  if (linemark::ON) {
    linemark::BEFORE(unit, newline > CONTCOL && line[CONTCOL] != BLANK && line[CONTCOL] != '0');
  }
  // A line of six columns or more whose column 6 holds a mark continues a statement; a
  // preprocessor line continues none.
  if (newline > CONTCOL && CONTMARK(line[CONTCOL]) && line[1] != '#') {
    ++CONTLINES;  // most lines are settled by column 6 alone
  }
  // Most lines go straight into the unit's buffer; one too long for its room, or a unit that
  // takes records one by one (a terminal), gets them one at a time.
  if (FPUT77MOST(newline - 1) <= ROOMMAX) {
    std::size_t room = 0;
    if (unsigned char* to = FROOM(unit, FPUT77MOST(newline - 1), room)) {
      const Laid laid = lay_out_at(line, newline, to);
      FADD(unit, laid.bytes, laid.records);
      CONTLINES += laid.conts;
      return;
    }
  }
  CONTLINES += lay_out(line, newline,
                       [unit](const unsigned char* head, int headlen, const unsigned char* text,
                              int len) { FPUTREC(unit, head, headlen, text, len); });
}

// Makes room for NEED characters in the pending line, or stops the run beyond MAXSTMT. The
// pending line grows once, to its limit: only the characters put there are ever touched, so a
// statement takes memory for its own length, and no smaller buffers are left behind.
void grow(std::size_t need) {
  if (need > MAXSTMT) {
    REFUSE("",
           "a statement longer than " + std::to_string(MAXSTMT) + " characters cannot be laid out");
  }
  auto bigger = std::make_unique_for_overwrite<unsigned char[]>(MAXSTMT);
  std::memcpy(bigger.get(), PENDING.get(), static_cast<std::size_t>(NEXTCOL));
  PENDING = std::move(bigger);
  PENDINGSIZE = MAXSTMT;
}

// Adds the N characters of TEXT to the pending line, keeping room for one more, as the NEWLINE
// of a completed line needs.
void append(const unsigned char* text, std::size_t n) {
  const std::size_t need = static_cast<std::size_t>(NEXTCOL) + n + 1;
  if (need > PENDINGSIZE) {
    grow(need);
  }
  std::memcpy(&PENDING[static_cast<std::size_t>(NEXTCOL)], text, n);
  NEXTCOL += static_cast<int>(n);
}

// Adds the characters of TEXT to the pending line, up to its EOS or up to and including its
// first NEWLINE, at NL (nullptr when it has none), which completes the line and writes it.
// Returns where TEXT goes on.
const unsigned char* add_pending(int unit, const unsigned char* text, const unsigned char* nl) {
  const std::size_t n = nl != nullptr ? static_cast<std::size_t>(nl - text)
                                      : std::strlen(reinterpret_cast<const char*>(text));
  append(text, n);
  if (nl == nullptr) {
    return text + n;
  }
  // Room for the NEWLINE and one more, as for every character.
  const std::size_t need = static_cast<std::size_t>(NEXTCOL) + 2;
  if (need > PENDINGSIZE) {
    grow(need);
  }
  const int newline = NEXTCOL;
  PENDING[static_cast<std::size_t>(newline)] = NEWLINE;
  NEXTCOL = 1;
  if (newline > 1) {
    write_line(unit, Line{&PENDING[1]}, newline);
  }
  return nl + 1;
}

}  // namespace

void FPUT77LINE(int unit, const unsigned char* line, int len) {
  if (NEXTCOL != 1) {
    // Something is pending: the line completes it, as it would given to FPUT77.
    FPUT77(unit, line, len);
    add_pending(unit, &NEWLINE_TEXT[0], &NEWLINE_TEXT[0]);
    return;
  }
  if (len > 0) {
    write_line(unit, Line{line}, len + 1);
  }
}

void FPUT77(int unit, const unsigned char* text, int n) {
  static_cast<void>(unit);  // nothing is written before the NEWLINE that completes the line
  if (n > 0) {
    append(text, static_cast<std::size_t>(n));
  }
}

Laid FPUT77LAYOUT(const unsigned char* line, int len, unsigned char* to) {
  return lay_out_at(Line{line}, len + 1, to);
}

long long FPUT77CONTS() {
  return CONTLINES;
}

bool FPUT77IDLE() {
  return NEXTCOL == 1;
}

void FPUT77DROP() {
  NEXTCOL = 1;
}

void FPUT77(int unit, const unsigned char* text) {
  while (*text != EOS) {
    const auto* nl = reinterpret_cast<const unsigned char*>(
        std::strchr(reinterpret_cast<const char*>(text), NEWLINE));
    // The usual case, a complete line arriving while nothing is pending, is laid out straight
    // from the caller's text. A line too long for the pending line (its NEWLINE in column
    // nl - text + 1, and one more) goes the long way, to be refused there.
    if (NEXTCOL == 1 && nl != nullptr && static_cast<std::size_t>(nl - text) + 3 <= MAXSTMT) {
      if (nl > text) {
        write_line(unit, Line{text}, static_cast<int>(nl - text) + 1);
      }
      text = nl + 1;
      continue;
    }
    text = add_pending(unit, text, nl);
  }
}

void FPUT77(int unit, const Str& text) {
  FPUT77(unit, TEXT(text));
}

void FPUT77(int unit, const char* text) {
  FPUT77(unit, reinterpret_cast<const unsigned char*>(text));
}
