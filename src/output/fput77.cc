// The fixed-form line writer: lays each completed statement out in FORTRAN 77 columns.
#include <cstring>
#include <string>
#include <vector>

#include "fileio/fileio.h"
#include "output/output.h"
#include "platform/platform.h"
#include "text/wordscan.h"

namespace {

constexpr int LABELCOLS = 6;  // columns 1 to 6 are copied as received
constexpr int SHORTLINE = 7;  // a NEWLINE at or before this column: the line goes out as it is
const unsigned char CONTPREFIX[] = "     &";  // begins every continuation line
const unsigned char NEWLINE_TEXT[] = "\n";    // completes the pending line
constexpr std::size_t MAXSTMT = 1000000000;   // longest statement held, far beyond any source

// The one pending line, shared by every caller and unit. PENDING[0] is unused, so an index is
// a column; the NEWLINE of a completed line stands at the next column. It grows as needed, so
// no statement is ever cut, and is reused from line to line.
std::vector<unsigned char> PENDING(std::size_t{2} * MAXSTR, EOS);
int NEXTCOL = 1;

// Where the character constants of the statement text lie, as Fortran reads them.
struct Constant {
  int open;     // column of the opening apostrophe
  int close;    // column of the closing apostrophe
  bool closed;  // false: the constant runs to the end of the statement
};
std::vector<Constant> CONSTANTS;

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

void find_constants(Line line, int first, int end) {
  CONSTANTS.clear();
  int c = next_apostrophe(line, first, end);
  while (c < end) {
    Constant k{c, end, false};
    c = next_apostrophe(line, c + 1, end);
    while (c < end) {
      if (c + 1 < end && line[c + 1] == APOSTROPHE) {
        c = next_apostrophe(line, c + 2, end);  // a doubled apostrophe is one of the text
        continue;
      }
      k.close = c;
      k.closed = true;
      break;
    }
    CONSTANTS.push_back(k);
    c = next_apostrophe(line, c + 1, end);
  }
}

// Column just before which a line whose text starts at column START should end, so that the
// text fits in the statement field. A break that would split a constant closing later moves
// back before the constant, so no constant ends on a short line; unless the line is a
// continuation that starts with that constant or inside it, where the split falls at column 72
// of a full line. Every line thus carries text, and the layout always moves on.
int break_before(int start, bool first_line, std::size_t& k) {
  const int tentative = start + STMTWIDTH;  // first column of the next line
  while (k < CONSTANTS.size() && CONSTANTS[k].close < tentative - 1) {
    ++k;
  }
  if (k == CONSTANTS.size()) {
    return tentative;
  }
  const Constant& c = CONSTANTS[k];
  const bool splits = c.closed && c.open <= tentative - 1 && c.close >= tentative;
  if (!splits || (c.open <= start && !first_line)) {
    return tentative;
  }
  return c.open;
}

// Writes the completed line LINE, whose NEWLINE stands in column NEWLINE. Every record goes
// out whole: a head (columns 1 to 6, or the continuation prefix) and a piece of the text.
void write_line(int unit, Line line, int newline) {
  if (newline <= SHORTLINE) {
    FPUTREC(unit, line.at(1), newline - 1, line.at(newline), 0);
    return;
  }
  const int first =
      LABELCOLS + 1 + wordscan::leading(line.at(LABELCOLS + 1), newline - LABELCOLS - 1, BLANK);
  if (newline - first <= STMTWIDTH) {
    FPUTREC(unit, line.at(1), LABELCOLS, line.at(first), newline - first);
    return;
  }
  find_constants(line, first, newline);
  // Blanks after the last other character mean nothing outside a constant, so they never make
  // a continuation line of their own (checkers reject a continuation line of blanks only).
  int significant = newline;  // the column after the last character that needs a line
  if (CONSTANTS.empty() || CONSTANTS.back().closed) {
    while (line[significant - 1] == BLANK) {
      --significant;
    }
  }
  std::size_t k = 0;
  int start = first;
  bool first_line = true;
  const unsigned char* head = line.at(1);
  while (newline - start > STMTWIDTH) {
    const int next = break_before(start, first_line, k);
    FPUTREC(unit, head, LABELCOLS, line.at(start), next - start);
    if (next >= significant) {
      return;
    }
    head = CONTPREFIX;
    start = next;
    first_line = false;
  }
  FPUTREC(unit, head, LABELCOLS, line.at(start), newline - start);
}

// Makes room for NEED characters in the pending line, or stops the run beyond MAXSTMT.
void grow(std::size_t need) {
  if (need > MAXSTMT) {
    REFUSE("",
           "a statement longer than " + std::to_string(MAXSTMT) + " characters cannot be laid out");
  }
  PENDING.resize(2 * need < MAXSTMT ? 2 * need : MAXSTMT, EOS);
}

// Adds the N characters of TEXT to the pending line, keeping room for one more, as the NEWLINE
// of a completed line needs.
void append(const unsigned char* text, std::size_t n) {
  const std::size_t need = static_cast<std::size_t>(NEXTCOL) + n + 1;
  if (need > PENDING.size()) {
    grow(need);
  }
  std::memcpy(&PENDING[static_cast<std::size_t>(NEXTCOL)], text, n);
  NEXTCOL += static_cast<int>(n);
}

// Adds the characters of TEXT to the pending line, up to its EOS or up to and including a
// NEWLINE, which completes the line and writes it. Returns where TEXT goes on. Pieces are short
// (a label, a keyword, a character of a condition), so a plain loop serves them best.
const unsigned char* add_pending(int unit, const unsigned char* text) {
  for (unsigned char ch = *text; ch != EOS; ch = *++text) {
    // Room for the character and one more, as the NEWLINE of a completed line needs.
    const std::size_t need = static_cast<std::size_t>(NEXTCOL) + 2;
    if (need > PENDING.size()) {
      grow(need);
    }
    PENDING[static_cast<std::size_t>(NEXTCOL)] = ch;
    if (ch == NEWLINE) {
      const int newline = NEXTCOL;
      NEXTCOL = 1;
      if (newline > 1) {
        write_line(unit, Line{&PENDING[1]}, newline);
      }
      return text + 1;
    }
    ++NEXTCOL;
  }
  return text;
}

}  // namespace

void FPUT77LINE(int unit, const unsigned char* line, int len) {
  if (NEXTCOL != 1) {
    // Something is pending: the line completes it, as it would given to FPUT77.
    FPUT77(unit, line, len);
    add_pending(unit, &NEWLINE_TEXT[0]);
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

bool FPUT77IDLE() {
  return NEXTCOL == 1;
}

void FPUT77(int unit, const unsigned char* text) {
  while (*text != EOS) {
    // The usual case, a complete line arriving while nothing is pending, is laid out straight
    // from the caller's text.
    if (NEXTCOL == 1) {
      const auto* nl = reinterpret_cast<const unsigned char*>(
          std::strchr(reinterpret_cast<const char*>(text), NEWLINE));
      // A line too long for the pending line (its NEWLINE in column nl - text + 1, and one
      // more) goes the long way, to be refused there.
      if (nl != nullptr && static_cast<std::size_t>(nl - text) + 3 <= MAXSTMT) {
        if (nl > text) {
          write_line(unit, Line{text}, static_cast<int>(nl - text) + 1);
        }
        text = nl + 1;
        continue;
      }
    }
    text = add_pending(unit, text);
  }
}

void FPUT77(int unit, const Str& text) {
  FPUT77(unit, TEXT(text));
}

void FPUT77(int unit, const char* text) {
  FPUT77(unit, reinterpret_cast<const unsigned char*>(text));
}
