// Statements read whole: a statement that may be one of the block forms and goes on over
// continuation lines is read with them, as a compiler reads it, before it is classified.
#include <array>
#include <cstring>
#include <string>

#include "include/include.h"
#include "text/srcform.h"
#include "text/text.h"
#include "translate/blockstack.h"
#include "translate/condfollow.h"
#include "translate/doread.h"
#include "translate/formlead.h"
#include "translate/ifread.h"
#include "translate/keywords.h"
#include "translate/linestate.h"
#include "translate/names.h"
#include "translate/stmtwords.h"
#include "translate/translator.h"

namespace translate {
namespace {

// Room for a statement read whole with a blank at each line break, and for the word a keyword
// test loads after its end.
constexpr int JOINROOM = MAXSTR + MAXHELD + 16;
static_assert(JOINROOM >= MAXSTR + 1 + wordscan::WORDLEN);

// The longest statement read whole: its text, NEWLINE and EOS fit in LINE.
constexpr int MAXJOINED = MAXSTR - 2;

// The most continuation lines of a statement read whole: they and the line after them are
// held, the line after them read to know the statement ends there.
constexpr int MAXCONTREAD = MAXHELD - 2;

// Cleans the source line RAW into LINE as the line loop cleans it; returns its length before
// the NEWLINE. Changes RAW (cut at its in-line comment) and LINE.
int clean_into_line(Str& raw) {
  if (EXTOPT && EXTMARKS(raw)) {
    return CLEANFROM(raw, 1, QState{Quote::kOut, 0});
  }
  const int len = CLEANLN(LINE, raw);
  ENDSTATE(raw, len);
  return len;
}

// True when a line break between the text before it, the N characters at LEFT, and the text
// after it, the M characters at RIGHT, stands between two words: after a keyword that a
// word follows (EXIT and CYCLE before a name, END before DO, DO before WHILE, a label or a
// loop variable) or between a label and a word. A break within a word, or next to anything
// but letters and digits, joins the two sides as they stand. Blanks mean nothing to a
// compiler outside constants, so the blank only helps the statement's words be read.
constexpr int SQUEEZED = 32;  // characters after a break read for its blank

bool break_between_words(const unsigned char* left, int n, const unsigned char* right, int m) {
  if (n == 0 || m == 0) {
    return false;
  }
  const int whilelen = WORDLENGTH(Kw::kWhile);
  if (right[0] == '(' && n >= whilelen && WORDAT(left + n - whilelen, whilelen, Kw::kWhile) != 0) {
    return true;  // DO WHILE / (condition): read as on one line with a blank between
  }
  if (!ISNAMECH(left[n - 1]) || !ISNAMECH(right[0])) {
    return false;
  }
  int b = n;
  while (b > 0 && ISNAMECH(left[b - 1])) {
    --b;
  }
  const unsigned char* w = left + b;
  const int wn = n - b;
  // The text after the break as a compiler reads it, blanks left out (the next breaks' blanks
  // are not decided yet): its first word, and what follows that word.
  unsigned char sq[SQUEEZED];
  int sn = 0;
  for (int k = 0; k < m && sn < SQUEEZED; ++k) {
    if (right[k] != BLANK) {
      sq[sn++] = right[k];
    }
  }
  int r = 0;
  while (r < sn && ISNAMECH(sq[r])) {
    ++r;
  }
  bool digits = true;
  for (int k = 0; k < wn; ++k) {
    digits = digits && ISDIGIT(w[k]);
  }
  if (digits) {
    return ISLETTER(right[0]);  // DO 10 / WHILE, DO 10 / I = 1, 3
  }
  if (ISWORD(w, wn, Kw::kExit) || ISWORD(w, wn, Kw::kCycle) || ISWORD(w, wn, Kw::kEndDo)) {
    return true;
  }
  if (ISWORD(w, wn, Kw::kWhile)) {
    return false;
  }
  if (ISWORD(w, wn, Kw::kEnd)) {
    return WORDAT(sq, r, Kw::kDo) != 0;
  }
  if (ISWORD(w, wn, Kw::kDo)) {
    // The statement's own DO, at its start or after a construct name's colon, before its label,
    // WHILE or loop variable; elsewhere a word before an equals sign.
    int before = b;
    while (before > STMTCOL - 1 && left[before - 1] == BLANK) {
      --before;
    }
    // END DO before a construct name.
    const int endlen = WORDLENGTH(Kw::kEnd);
    const bool enddo = before >= endlen && WORDAT(left + before - endlen, endlen, Kw::kEnd) != 0 &&
                       (before == endlen || !ISNAMECH(left[before - endlen - 1]));
    return before == STMTCOL - 1 || left[before - 1] == ':' || enddo || ISDIGIT(right[0]) ||
           (r < sn && sq[r] == '=');
  }
  return false;
}

// The statement's lines read so far: the continuation lines as read, for a statement taken line
// by line after all.
struct Gathered {
  std::array<Str, MAXHELD> raw;
  std::array<Place, MAXHELD> place;
  int count = 0;
};

// Takes the N characters of TEXT, a statement read whole from the source line FIRSTRAW on, as the
// line: into LINE with its NEWLINE, RAWLINE its first line as read; NEXT, the line read after it
// (when HAVENEXT), is given back.
void take_joined(const unsigned char* text, int n, const Str& firstraw, const Str& next,
                 const Place& nextplace, bool havenext) {
  std::memcpy(&LINE[1], text, static_cast<std::size_t>(n));
  LINE[n + 1] = NEWLINE;
  LINE[n + 2] = EOS;
  RAWLINE = firstraw;
  if (havenext) {
    UNREAD(next, nextplace);
  }
}

// Gives back the lines of G, then NEXT (when HAVENEXT), so that NEXTLINE reads them in order.
void give_back(const Gathered& g, const Str& next, const Place& nextplace, bool havenext) {
  if (havenext) {
    UNREAD(next, nextplace);
  }
  for (int k = g.count - 1; k >= 0; --k) {
    UNREAD(g.raw[static_cast<std::size_t>(k)], g.place[static_cast<std::size_t>(k)]);
  }
}

// True when the line RAW as read, no comment line, continues a statement read whole. Without the
// extended dialect a tab in columns 1 to 6 is an ordinary character, and a line with one is
// taken as it stands.
bool continues(const Str& raw) {
  if (!CONTLINE(raw)) {
    return false;
  }
  for (int c = 1; !EXTOPT && c <= CONTCOL; ++c) {
    if (raw[c] == '\t') {
      return false;
    }
  }
  return true;
}

// True when the initial line of a statement, T and N as for MAYBEGINFORM, whose keyword is K,
// settles what the statement is, and the routines take its further lines as they always have:
// a DO WHILE whose condition begins on it, a DO loop whose loop control does; without the
// extended dialect any line that is one of the dialect's forms alone.
bool read_alone(const Keyword* k, const unsigned char* t, int n) {
  if (!EXTOPT) {
    if (k->routine == DOSTMT && k->len == 2) {
      // DO WHILE reads its condition's lines itself; a DO loop, labelled or not, needs its loop
      // control begun.
      int p = 2;
      while (p < n && t[p] == BLANK) {
        ++p;
      }
      const int w = WORDAT(t + p, n - p, Kw::kWhile);
      const bool whileword = w != 0 && (n - p == w || t[p + w] == BLANK);
      return whileword || std::memchr(t, '=', static_cast<std::size_t>(n)) != nullptr;
    }
    return STMTNEED(t, n) == Need::kRoutine;
  }
  if (k->routine != DOSTMT) {
    return false;
  }
  const DoRead r = READDOAHEAD(t, n);
  if (r.form == DoForm::kWhile) {
    int p = r.at;
    while (p < n && t[p] == BLANK) {
      ++p;
    }
    return p < n && t[p] == '(';
  }
  return (r.form == DoForm::kBlock || r.form == DoForm::kLabelled) &&
         std::memchr(t + r.at, '=', static_cast<std::size_t>(n - r.at)) != nullptr;
}

}  // namespace

bool MAYBENAMEDDO(const unsigned char* t, int n) {
  while (n > 0 && t[n - 1] == BLANK) {
    --n;
  }
  if (n == 0 || !ISLETTER(t[0])) {
    return false;
  }
  int p = 0;
  while (p < n && ISNAMECH(t[p])) {
    ++p;
  }
  if (p == n) {
    return n <= ONEWORDMAX && !ONEWORDSTMT(t, n);
  }
  while (p < n && t[p] == BLANK) {
    ++p;
  }
  if (p == n || t[p] != ':') {
    return false;
  }
  ++p;
  while (p < n && t[p] == BLANK) {
    ++p;
  }
  return p == n || CUTWORD(t + p, n - p, Kw::kDo);  // nothing yet, or the D of DO
}

bool MAYBEGINFORM(const unsigned char* t, int n, int label) {
  if (EXTOPT && ENDSWITHLINES(label)) {
    return true;  // a terminal statement: its loops close after its last line
  }
  if (n == 0) {
    return false;
  }
  const Keyword* k = KEYWORD(t, n);
  if (k != nullptr) {
    if (k->routine == ENDSTMT && !MAYBEENDDO(t, n)) {
      return false;  // END IF, END SUBROUTINE and the like
    }
    return k->routine != INCLSTMT && !read_alone(k, t, n);
  }
  // A keyword cut by the line break: the text, blanks left out, begins one.
  unsigned char squeezed[8];
  int s = 0;
  for (int i = 0; i < n; ++i) {
    if (t[i] != BLANK) {
      if (s == static_cast<int>(sizeof squeezed)) {
        s = 0;
        break;
      }
      squeezed[s++] = t[i];
    }
  }
  // The default dialect's words first, then the extended dialect's.
  static constexpr Kw kStarts[] = {Kw::kDoWhile, Kw::kEndDo, Kw::kExit, Kw::kCycle, Kw::kIf};
  const int starts = EXTOPT ? 5 : 2;
  for (int i = 0; i < starts; ++i) {
    if (CUTWORD(squeezed, s, kStarts[i])) {
      return true;
    }
  }
  if (!EXTOPT) {
    return false;
  }
  // A named DO: what its DO statement is decides.
  const int d = NAMEDDO(t, n);
  return d != 0 ? MAYBEGINFORM(t + d, n - d, 0) : MAYBENAMEDDO(t, n);
}

bool ISFORM(const unsigned char* t, int n, int label) {
  if (EXTOPT && ENDSWITHLINES(label)) {
    return true;
  }
  const Keyword* k = KEYWORD(t, n);
  if (k != nullptr && k->routine == IFSTMT) {
    return EXTOPT && READIFJUMP(t, n) >= 0;  // a logical IF whose statement is EXIT or CYCLE
  }
  if (!EXTOPT && k != nullptr && k->routine == DOSTMT && k->len == 2 && n > 3 && ISDIGIT(t[3])) {
    return true;  // a labelled DO whose label or loop control a line break cut: read whole too
  }
  return STMTNEED(t, n) == Need::kRoutine || (EXTOPT && NAMEDDO(t, n) != 0);
}

namespace {

// True when the first N characters at T of a statement that could not be read whole are
// already a form that its lines taken one by one would write broken. A logical IF is not: the
// line loop follows its condition over the lines to an EXIT or CYCLE.
bool split_form(const unsigned char* t, int n) {
  const Keyword* k = KEYWORD(t, n);
  return (k == nullptr || k->routine != IFSTMT) && ISFORM(t, n, LABEL);
}

// True when the first N characters at T of a statement that could not be read whole may still
// begin a form with the lines not read (a DO, END or named DO whose keywords are not settled,
// a keyword cut by a line break): taken line by line it might be written broken, so it is
// refused like a form. A logical IF whose condition has begun is not: the line loop follows
// that condition over the lines, as for split_form.
bool unsettled_form(const unsigned char* t, int n) {
  const Keyword* k = KEYWORD(t, n);
  if (k != nullptr && k->routine == IFSTMT) {
    int p = k->len;
    while (p < n && t[p] == BLANK) {
      ++p;
    }
    if (p < n && t[p] == '(') {
      return false;
    }
  }
  return MAYBEGINFORM(t, n, LABEL);
}

// Joins the N characters at PLAIN, the texts of a statement's lines, into JOINED, with a blank
// at those of the NBREAKS line breaks at BREAKS (where a continuation line's text begins) that
// stand between two words; returns the length of JOINED.
int join_at_breaks(const unsigned char* plain, int n, const int* breaks, int nbreaks,
                   unsigned char* joined) {
  int j = 0;
  for (int k = 0, b = 0; k < n; ++k) {
    if (b < nbreaks && breaks[b] == k) {
      ++b;
      // The blanks before an in-line comment cut off end no word: a break after them may
      // still fall within one.
      int t = j;
      while (t > STMTCOL - 1 && joined[t - 1] == BLANK) {
        --t;
      }
      if (t < j && t > STMTCOL - 1 && ISNAMECH(joined[t - 1]) && ISNAMECH(plain[k])) {
        j = t;
      }
      // Each blank decided with the whole text after it.
      if (break_between_words(joined, j, plain + k, n - k)) {
        joined[j++] = BLANK;
      }
    }
    joined[j++] = plain[k];
  }
  return j;
}

// Where a statement's text stands once one of its continuation lines is joined on.
struct JoinedTo {
  int n;        // characters of the lines' texts
  int nbreaks;  // line breaks among them
  QState q;     // the state at the end of that line
  int rawend;   // the source column after that line's last character
};

// For a statement that cannot be read whole (too long, or a constant of a kind not followed
// across its lines): the number of its first continuation lines, 1 to COUNT, after which its
// text, joined into HEAD (HEADN characters), is settled as a statement its initial line settles
// (a DO WHILE whose condition has begun, a DO loop whose loop control has): the routines then
// take the further lines as they take that statement's. PLAIN and BREAKS as join_at_breaks
// reads them, TO for each line joined. 0 when none is. Changes HEAD and HEADN.
int settled_head(const unsigned char* plain, const int* breaks, const JoinedTo* to, int count,
                 unsigned char* head, int& headn) {
  for (int lines = 1; lines <= count; ++lines) {
    const JoinedTo& at = to[lines - 1];
    const int n = join_at_breaks(plain, at.n, breaks, at.nbreaks, head);
    if (n > MAXJOINED) {
      return 0;
    }
    int q = STMTCOL - 1;
    while (q < n && head[q] == BLANK) {
      ++q;
    }
    if (!MAYBEGINFORM(head + q, n - q, LABEL) && ISFORM(head + q, n - q, LABEL)) {
      headn = n;
      return lines;
    }
  }
  return 0;
}

}  // namespace

bool NEXTMAYGOON() {
  if (NEXTBEGINSSTMT()) {
    return false;  // the fast path looked already
  }
  const Str* held = NEXTHELD();
  if (held != nullptr) {
    return ISCOMMENTLINE(*held) || continues(*held);
  }
  return MAYCONTINUEAT(INCLTOP());
}

int WHOLESTMT(int len) {
  if (CONTMARK(LINE[CONTCOL]) || ENDQ.kind != Quote::kOut || len < STMTCOL) {
    return len;  // a continuation line, or a constant that PUTREST follows
  }
  int q = STMTCOL;
  while (q <= len && LINE[q] == BLANK) {
    ++q;
  }
  if (!MAYBEGINFORM(&LINE[q], len + 1 - q, LABEL) || !NEXTMAYGOON()) {
    return len;  // most statements
  }
  const Str first = LINE;
  const Str firstraw = RAWLINE;
  // The text of the lines as they stand, and where each continuation line's text begins.
  unsigned char plain[JOINROOM] = {};
  std::memcpy(plain, &LINE[1], static_cast<std::size_t>(len));
  int n = len;
  std::array<int, MAXHELD> breaks{};
  int nbreaks = 0;
  std::array<JoinedTo, MAXHELD> to{};  // for each continuation line joined on
  int joinedlines = 0;
  bool whole = true;  // every line read ends outside constants, and the text fits
  Gathered g;
  Str next{};
  bool havenext = false;
  const Place start = LINEPLACE();
  Place nextplace = start;
  QState carry{Quote::kOut, 0};  // the state at the end of the line read last
  int carryend = 1;              // the source column after that line's last character
  // Room to give back every line read and the one after them.
  while (g.count < HELDROOM() - 1 && NEXTLINE(next)) {
    if (ISCOMMENTLINE(next)) {
      continue;  // comment lines between a statement's lines are dropped, as always
    }
    nextplace = LINEPLACE();
    if (!continues(next)) {
      havenext = true;
      break;
    }
    g.place[static_cast<std::size_t>(g.count)] = nextplace;
    g.raw[static_cast<std::size_t>(g.count++)] = next;
    if (!whole) {
      continue;
    }
    Str raw = next;
    if (carry.kind != Quote::kOut) {
      // A constant goes on from column 7, blanks and case kept, after the line before it was
      // padded with blanks to the last column, as a compiler reads it; no line break of words.
      const int pad = LINECOLS + 1 - carryend > 0 ? LINECOLS + 1 - carryend : 0;
      const int clen = CLEANFROM(raw, STMTCOL, carry);
      const int m = clen + 1 - STMTCOL > 0 ? clen + 1 - STMTCOL : 0;
      if (n + pad + m > MAXJOINED) {
        whole = false;
        continue;
      }
      std::memset(plain + n, BLANK, static_cast<std::size_t>(pad));
      n += pad;
      std::memcpy(plain + n, &LINE[STMTCOL], static_cast<std::size_t>(m));
      n += m;
    } else {
      const int clen = clean_into_line(raw);
      // Each line goes on from its first character from column 7 on that is no blank.
      int from = STMTCOL;
      while (from <= clen && LINE[from] == BLANK) {
        ++from;
      }
      const int m = clen + 1 - from;
      if (n + m > MAXJOINED) {
        whole = false;
        continue;
      }
      if (m > 0) {  // a line whose text ends before column 7 adds nothing to the statement
        breaks[static_cast<std::size_t>(nbreaks++)] = n;
        std::memcpy(plain + n, &LINE[from], static_cast<std::size_t>(m));
        n += m;
      }
    }
    // An apostrophe constant may go on over the next line; a Hollerith one is taken line by line.
    carry = ENDQ;
    carryend = RAWEND;
    to[static_cast<std::size_t>(joinedlines++)] = JoinedTo{n, nbreaks, carry, carryend};
    if (carry.kind == Quote::kHollerith) {
      whole = false;
    }
  }
  whole = whole && carry.kind == Quote::kOut;
  unsigned char joined[JOINROOM] = {};
  n = join_at_breaks(plain, n, breaks.data(), nbreaks, joined);
  whole = whole && n <= MAXJOINED;
  if (g.count == HELDROOM() - 1 && !havenext) {
    whole = false;  // more continuation lines than can be held: taken line by line
  }
  ENDQ = QState{Quote::kOut, 0};
  SETLINEPLACE(start);
  if (g.count == 0) {
    LINE = first;
    RAWLINE = firstraw;
    give_back(g, next, nextplace, havenext);
    return len;
  }
  int jq = STMTCOL - 1;
  while (jq < n && joined[jq] == BLANK) {
    ++jq;
  }
  unsigned char head[JOINROOM] = {};
  int headn = 0;
  const int headlines =
      whole || !split_form(joined + jq, n - jq)
          ? 0
          : settled_head(plain, breaks.data(), to.data(), joinedlines, head, headn);
  if (headlines > 0) {
    // Read whole as far as its form is settled; its further lines are read again, by the
    // routine, from the state at the end of the last line joined.
    take_joined(head, headn, firstraw, next, nextplace, havenext);
    for (int k = g.count - 1; k >= headlines; --k) {
      UNREAD(g.raw[static_cast<std::size_t>(k)], g.place[static_cast<std::size_t>(k)]);
    }
    const JoinedTo& end = to[static_cast<std::size_t>(headlines - 1)];
    ENDQ = end.q;
    RAWEND = end.rawend;
    if (EXTOPT) {
      FOLLOWCONDITION(&LINE[STMTCOL], headn - STMTCOL + 1, false, true);
    }
    return headn;
  }
  const bool form = !whole && split_form(joined + jq, n - jq);
  if (form || (!whole && unsettled_form(joined + jq, n - jq))) {
    refuse_form(std::string("refused: this statement ") + (form ? "is" : "may be") +
                " a loop form split over its lines that cannot be read "
                "whole (more than " +
                std::to_string(MAXJOINED) + " characters or " + std::to_string(MAXCONTREAD) +
                " continuation lines, or a line ending inside " +
                "a Hollerith or double-quoted constant); put its keywords on its first line");
  }
  if (!whole || !ISFORM(joined + jq, n - jq, LABEL)) {
    // No form read across the lines: each line is taken as it is.
    LINE = first;
    RAWLINE = firstraw;
    give_back(g, next, nextplace, havenext);
    return len;
  }
  take_joined(joined, n, firstraw, next, nextplace, havenext);
  if (EXTOPT) {
    FOLLOWCONDITION(&LINE[STMTCOL], n - STMTCOL + 1, false, true);  // the condition is known whole
  }
  return n;
}

}  // namespace translate
