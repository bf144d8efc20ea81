// Cleaning a line that may begin or end inside a constant: the comment cut, the case rule and,
// in the extended dialect, double-quoted and Hollerith constants and tabs.
#include <array>
#include <cstring>

#include "fileio/fileio.h"
#include "text/markscan.h"
#include "text/srcform.h"
#include "text/text.h"
#include "translate/linestate.h"
#include "translate/translator.h"

namespace translate {

QState ENDQ{Quote::kOut, 0};
int RAWEND = 1;

namespace {

constexpr int MAXCOUNT = 99999;  // the largest Hollerith count read; a longer one is no count
constexpr int MAXCOUNTLEN = 5;   // digits of MAXCOUNT

// True when a Hollerith count may begin just after column I of RAW: the character before it,
// blanks and tabs skipped, is one of ( , / * = . or there is none from column 7 on.
bool may_count_after(const Str& raw, int i) {
  while (i >= STMTCOL && (raw[i] == BLANK || raw[i] == '\t')) {
    --i;
  }
  if (i < STMTCOL) {
    return true;  // the start of the statement text
  }
  const unsigned char ch = raw[i];
  return ch == '(' || ch == ',' || ch == '/' || ch == '*' || ch == '=' || ch == '.';
}

// The count of a Hollerith constant nHxxx whose count begins in column I of RAW, or 0: an
// unsigned count from column 7 on, H or h right after it, after a character that lets a
// constant stand there. DIGITS is set to the count's length.
int hollerith_count(const Str& raw, int i, int& digits) {
  if (i < STMTCOL || !may_count_after(raw, i - 1)) {
    return 0;
  }
  int n = 0;
  int k = i;
  while (ISDIGIT(raw[k]) && k - i < MAXCOUNTLEN) {
    n = n * 10 + (raw[k] - '0');
    ++k;
  }
  if (ISDIGIT(raw[k]) || (raw[k] != 'H' && raw[k] != 'h') || n == 0 || n > MAXCOUNT) {
    return 0;
  }
  digits = k - i;
  return n;
}

// Room in LINE for the characters of one more source character (two at most) and the line end.
void check_room(int out) {
  if (out + 2 > MAXSTR - 1) {
    REFUSE(LINEWHERE(),
           "line too long once its double-quoted constants are written with apostrophes; "
           "split it over continuation lines");
  }
}

// What a reading of a line found at a column, in the state before it.
enum class Read {
  kText,         // a character outside every constant
  kComment,      // the "!" that begins the in-line comment
  kApos,         // a character of an apostrophe constant, its apostrophes too
  kDquote,       // a double quote that opens or closes a double-quoted constant
  kDquoteText,   // a character inside a double-quoted constant
  kDquoteTwice,  // "" inside a double-quoted constant, which stands for one double quote
  kCount,        // the count of a Hollerith constant and its H
  kHollerith,    // a character of a Hollerith constant
};

struct Step {
  Read read;
  int width;  // the characters of RAW it takes
  QState after;
};

// Reads the character of RAW at column I, in the state Q before it: by the extended dialect's
// rules when EXTENDED, otherwise by the default rules, which know apostrophe constants alone.
// The one reading of constants that cleaning and the default dialect's warnings share.
Step read_at(const Str& raw, int i, QState q, bool extended) {
  const unsigned char ch = raw[i];
  switch (q.kind) {
  case Quote::kApos:
    // A doubled apostrophe closes the constant and opens it again at once.
    return {Read::kApos, 1, {QUOTEDAFTER(true, ch) ? q.kind : Quote::kOut, 0}};
  case Quote::kDquote:
    if (ch == DQUOTE && raw[i + 1] == DQUOTE) {
      return {Read::kDquoteTwice, 2, q};
    }
    return ch == DQUOTE ? Step{Read::kDquote, 1, {Quote::kOut, 0}} : Step{Read::kDquoteText, 1, q};
  case Quote::kHollerith:
    return {Read::kHollerith, 1, q.left == 1 ? QState{Quote::kOut, 0} : QState{q.kind, q.left - 1}};
  case Quote::kOut:
    break;
  }
  if (STARTSCOMMENT(ch, false)) {
    return {Read::kComment, 1, q};
  }
  if (QUOTEDAFTER(false, ch)) {
    return {Read::kApos, 1, {Quote::kApos, 0}};
  }
  if (extended) {
    int digits = 0;
    const int n = ISDIGIT(ch) ? hollerith_count(raw, i, digits) : 0;
    if (n > 0) {
      return {Read::kCount, digits + 1, {Quote::kHollerith, n}};
    }
    if (ch == DQUOTE) {
      return {Read::kDquote, 1, {Quote::kDquote, 0}};
    }
  }
  return {Read::kText, 1, q};
}

// CLEANFROM into DST, with the extended dialect's constants and tabs when EXTENDED; the state at
// the end of the line goes to END and the column after the source line's last character to
// RAWEND_OUT. Changes DST, END and RAWEND_OUT.
int clean_into(Str& dst, const Str& raw, int from, QState q, bool extended, QState& end,
               int& rawend_out) {
  int out = from;  // the next column of LINE
  int i = from;
  bool cut = false;
  while (i <= MAXSTR && raw[i] != NEWLINE && raw[i] != EOS) {
    check_room(out);
    const unsigned char ch = raw[i];
    const Step step = read_at(raw, i, q, extended);
    switch (step.read) {
    case Read::kComment:
      cut = true;
      break;
    case Read::kApos:
    case Read::kHollerith:
      dst[out++] = ch;
      break;
    case Read::kDquote:
      dst[out++] = APOSTROPHE;
      break;
    case Read::kDquoteText:
      if (ch == APOSTROPHE) {
        dst[out++] = APOSTROPHE;  // doubled inside an apostrophe constant
      }
      dst[out++] = ch;
      break;
    case Read::kDquoteTwice:
      dst[out++] = DQUOTE;
      break;
    case Read::kCount:
      check_room(out + step.width - 1);
      for (int k = 0; k < step.width - 1; ++k) {
        dst[out++] = raw[i + k];
      }
      dst[out++] = 'H';
      break;
    case Read::kText:
      dst[out++] = extended && ch == '\t' ? BLANK : CASEOF(ch, false);
      break;
    }
    if (cut) {
      break;
    }
    i += step.width;
    q = step.after;
  }
  rawend_out = i;
  if (cut && from == 1) {
    out = 1 + CUTLEN(out - 1, TRIMLEN(&dst[1], out - 1) == 0 ? out - 1 : 0);
  }
  dst[out] = NEWLINE;
  dst[out + 1] = EOS;
  end = q;
  return out - 1;
}

// Characters of the line RAW before its NEWLINE, at most MAXSTR.
int raw_length(const Str& raw) {
  int n = 0;
  while (n < MAXSTR && raw[n + 1] != NEWLINE && raw[n + 1] != EOS) {
    ++n;
  }
  return n;
}

// True when the LEN characters of RAW hold a double quote or a digit followed by H or h, the
// marks any constant of the two kinds begins with; most lines hold neither. The search loads
// characters after the line, which RAW holds for a line as read.
bool constant_marks(const Str& raw, int len) {
  static_assert(MAXSTR >= LINECOLS + markscan::OVERREAD);
  if (len > LINECOLS) {
    return true;  // no line as read: the long way decides
  }
  const unsigned char* end = &raw[1] + len;
  return markscan::NEXTCONST(&raw[1], end) != end;
}

}  // namespace

int DEFAULTCHANGES(const Str& raw) {
  const auto* nl = static_cast<const unsigned char*>(std::memchr(&raw[1], NEWLINE, MAXSTR));
  if (nl != nullptr && !constant_marks(raw, static_cast<int>(nl - &raw[1]))) {
    return 0;
  }
  const int len = raw_length(raw);
  // The default reading: where the in-line comment begins, and which characters an apostrophe
  // constant holds; a letter anywhere else is upper-cased.
  std::array<bool, MAXSTR + 1> quoted{};
  int cut = len + 1;
  QState d{Quote::kOut, 0};
  for (int c = 1; c <= len; ++c) {
    const Step step = read_at(raw, c, d, false);  // one character a step
    if (step.read == Read::kComment) {
      cut = c;
      break;
    }
    d = step.after;
    quoted[c] = d.kind == Quote::kApos;
  }
  // The reading of Fortran, as the extended dialect cleans the line.
  int changes = 0;
  QState q{Quote::kOut, 0};
  for (int c = 1; c <= len;) {
    const Step step = read_at(raw, c, q, true);
    if (step.read == Read::kComment) {
      break;
    }
    if (step.read == Read::kHollerith &&
        (c >= cut || (!quoted[c] && CASEOF(raw[c], false) != raw[c]))) {
      changes |= CHANGEDHOLL;
    }
    if (step.read == Read::kDquote && q.kind == Quote::kOut) {
      changes |= CHANGEDQUOTE;
    }
    c += step.width;
    q = step.after;
  }
  return changes;
}

int CLEANFROM(const Str& raw, int from, QState q) {
  return clean_into(LINE, raw, from, q, EXTOPT, ENDQ, RAWEND);
}

bool OPENAPOS(const Str& raw) {
  Str scratch;
  QState end{Quote::kOut, 0};
  int rawend = 1;
  clean_into(scratch, raw, 1, QState{Quote::kOut, 0}, true, end, rawend);
  return end.kind == Quote::kApos;
}

}  // namespace translate
