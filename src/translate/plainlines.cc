// The line loop's fast path: lines that need no statement routine go straight from the source's
// buffer to the output's, translated exactly as the routines translate them.
#include <bit>
#include <cstdint>
#include <cstring>

#include "fileio/fileio.h"
#include "include/include.h"
#include "output/output.h"
#include "text/chunkscan.h"
#include "text/linescan.h"
#include "text/markscan.h"
#include "text/srcform.h"
#include "text/wordscan.h"
#include "translate/blockstack.h"
#include "translate/condfollow.h"
#include "translate/contcount.h"
#include "translate/formlead.h"
#include "translate/keywords.h"
#include "translate/labels.h"
#include "translate/linestate.h"
#include "translate/translator.h"

namespace translate {

bool FASTPATH = true;

namespace {

using linescan::CHUNKLEN;

constexpr int LABELCOLS = CONTCOL;  // columns 1 to 6, copied as they are
// One line's records (a line longer than one record laid out in several), and the overrun of
// the stores that put a record.
constexpr std::size_t LINEROOM = FPUT77MOST(LINECOLS) + CHUNKLEN;

// A scan loads up to a word's characters from a position before the end of the buffered ones.
static_assert(static_cast<std::size_t>(linescan::BITSWORD) <= PEEKSLACK);

// A label from FIRSTLABEL up has four digits at least, so it leaves at most one of the five
// columns of the label field for a blank or a sign before it: lines whose first character stands
// further right carry no such label, and most lines are settled by that test alone.
constexpr int LABELLEAD = 1;
static_assert(FIRSTLABEL >= 1000 && MAXLABEL <= 99999);

// The length of the blank-delimited word at position AT of TEXT, N characters, of which a chunk
// from AT on may be loaded. Most words end within that chunk, which one test reads.
int word_length(const unsigned char* text, int n, int at) {
  const chunkscan::Mask blanks =
      chunkscan::equal(chunkscan::load(text + at), BLANK) | ~chunkscan::Mask{0} << CHUNKLEN;
  int k = at + std::countr_zero(blanks);
  while (k < n && k - at == CHUNKLEN && text[k] != BLANK) {
    ++k;  // a word of a chunk's length or more
  }
  return (k < n ? k : n) - at;
}

// The keyword test of both dialects' rounds, for a statement whose first two characters
// begin some keyword.
[[gnu::noinline]] Need keyword_need(const unsigned char* text, int n) {
  const Keyword* k = KEYWORD(text, n);
  if (k == nullptr) {
    return Need::kNothing;  // most statements, settled by their first character
  }
  int next = k->len;
  while (next < n && text[next] == BLANK) {
    ++next;
  }
  return k->need(text + next, word_length(text, n, next), text, n);
}

// The keywords QUICKKEYWORDFORM reads all begin rows of the extended dialect's keyword table:
// the round asks it only of statements whose first two characters BEGINSKEYWORD lets through.
constexpr bool form_keywords_in_table() {
  for (const Kw w : FORMKEYWORDS) {
    const auto a = static_cast<unsigned char>(WORDTEXT(w)[0]);
    const auto b = static_cast<unsigned char>(WORDTEXT(w)[1]);
    if (((EXTKEYWORDLEADS.second[a][b / 64] >> (b % 64)) & 1) == 0) {
      return false;
    }
  }
  return true;
}
static_assert(form_keywords_in_table());

// What take_line did with a line.
enum class Took {
  kWritten,   // its output, if any, is in the output buffer
  kRoutine,   // LINE holds it cleaned, for the statement routines; its initial line settles it
  kWhole,     // as kRoutine, for a statement the routines read whole first
  kLayout,    // LINE holds it cleaned, for the writer's continuation lines
  kLineLoop,  // not taken: the line loop reads it and takes it the long way
};

struct Taken {
  Took took;
  int lf;       // position of the line's LF in the source (not set for kLineLoop)
  int written;  // kWritten: characters written, LF included; otherwise the length in LINE
};

using linescan::Bits;
using linescan::BITSWORD;

// Bits 0 to N - 1 (N from 0 to 64).
Bits below(int n) {
  return n >= BITSWORD ? ~Bits{0} : (Bits{1} << n) - 1;
}

// The number that the digits of LINE's label field (columns 1 to 5) make, blanks skipped, or -1
// when the field holds anything else, which only the driver's LABELOF reads.
int digits_value(const unsigned char* line) {
  int value = 0;
  for (int c = 0; c < LABELWIDTH; ++c) {
    const unsigned char ch = line[c];
    if (ISDIGIT(ch)) {
      value = value * 10 + (ch - '0');
    } else if (ch != BLANK) {
      return -1;
    }
  }
  return value;
}

// True when the label field of LINE may hold LABEL: it holds that number, or something other
// than digits and blanks.
bool may_carry(const unsigned char* line, int label) {
  const int value = digits_value(line);
  return value < 0 || value == label;
}

// True when the N characters of the line at P hold what only the line loop reads in the
// extended dialect: a double quote, a tab or an H after a digit (a Hollerith constant, maybe).
// AT is the first mark from P on, found by a search that stops at END (up to
// markscan::OVERREAD characters after END are loaded); it is left at the first of those marks
// or at the first mark after the line. COLON is set when a colon of the line may begin a named
// DO, COLONS when the line holds a colon that NEXTMARK finds. Changes AT, COLON and COLONS.
bool line_marks(const unsigned char* p, int n, const unsigned char* end, const unsigned char*& at,
                bool& colon, bool& colons) {
  colon = false;
  colons = false;
  for (; at < p + n; at = markscan::NEXTMARK(at + 1, end)) {
    if (*at != ':') {
      return true;
    }
    colons = true;
    // Most colons stand in substrings, with no DO after them. A colon is no digit: the search
    // goes on after it.
    colon = colon || WHEREDOFOLLOWS(at, static_cast<int>(p + n - at), 0) != 0;
  }
  return false;
}

// Where the next mark may stand in the source's buffer, from the line being taken on: one
// search finds it for all the lines before it, as marks are rare. FILL names the buffer's fill
// the search was made in; NEXT is at or after END when there is none.
struct NextMark {
  std::uint64_t fill;
  const unsigned char* next;
  const unsigned char* end;  // the end of the buffered characters
};
NextMark MARKSEARCH{0, nullptr, nullptr};

// line_marks for the line at P, N characters, in the buffer MARKSEARCH stands for: the search
// goes on from the marks it finds, so each is found once.
[[gnu::always_inline]] inline bool buffered_marks(const unsigned char* p, int n, bool& colon,
                                                  bool& colons) {
  const unsigned char* at = MARKSEARCH.next;
  if (at < p) {
    at = markscan::NEXTMARK(p, MARKSEARCH.end);  // the last one found lay before P
    MARKSEARCH.next = at;
  }
  if (at >= p + n) {
    colon = false;
    colons = false;
    return false;  // most lines
  }
  const bool marked = line_marks(p, n, MARKSEARCH.end, at, colon, colons);
  MARKSEARCH.next = at;
  return marked;
}

// True while the default dialect's warning on double-quoted or on Hollerith constants is due:
// the lines that may hold one go to the line loop, which gives it.
inline bool constants_due() {
  return HINTDUE[HINTDQUOTE] || HINTDUE[HINTHOLL];
}

// Where the next double quote or digit followed by H may stand in the source's buffer, found as
// MARKSEARCH finds marks, while constants_due in the default dialect.
NextMark CONSTSEARCH{0, nullptr, nullptr};

// The characters of IN, buffered from the source, that a round may take: in the default
// dialect, while constants_due, those before the next double quote or digit followed by H that
// may begin a constant whose warning is due. The line that holds it is then not read whole, and
// the line loop reads it, so that no line needs a test of its own. Changes CONSTSEARCH.
Chars round_chars(const Chars& in) {
  const unsigned char* end = in.p + in.n;
  if (EXTOPT || !constants_due()) {
    CONSTSEARCH = {0, end, end};
    return in;
  }
  // A NUL byte read past moves the end of the characters given without a new fill.
  if (in.fill != CONSTSEARCH.fill || end != CONSTSEARCH.end) {
    CONSTSEARCH = {in.fill, in.p, end};
    CONSTSEARCH.next = markscan::NEXTCONST(in.p, end);
  }
  const unsigned char* at = CONSTSEARCH.next;
  if (at < in.p) {
    at = markscan::NEXTCONST(in.p, end);  // the line loop has read the line the last one was in
  }
  while (at < end && !HINTDUE[*at == DQUOTE ? HINTDQUOTE : HINTHOLL]) {
    at = markscan::NEXTCONST(at + 1, end);
  }
  CONSTSEARCH.next = at;
  return Chars{in.p, static_cast<std::size_t>(at - in.p), in.fill};
}

// True when the N characters of the line at P hold what only the line loop reads: what
// line_marks finds, in the extended dialect; without it, while the hint on tabs is due, a tab
// within columns 1 to 6. COLON and COLONS as line_marks sets them. EXT: the extended dialect is
// on.
template <bool EXT>
[[gnu::always_inline]] inline bool for_line_loop(const unsigned char* p, int n, bool& colon,
                                                 bool& colons) {
  colon = false;
  colons = false;
  if constexpr (EXT) {
    return buffered_marks(p, n, colon, colons);
  }
  return HINTDUE[HINTTAB] &&
         (chunkscan::equal(chunkscan::load(p), '\t') & below(n < CONTCOL ? n : CONTCOL)) != 0;
}

// True when the line of LEN characters, cleaned by BITS, ends inside a constant: it may go on
// on its next line, which only the line loop reads.
bool ends_inside(const linescan::LineBits& bits, int len) {
  const int last = len - 1;
  return bits.quoted &&
         ((bits.inside[last / linescan::BITSWORD] >> (last % linescan::BITSWORD)) & 1) != 0;
}

// True when the label field of LINE (columns 1 to 5) is blank; LINE has a word's characters.
bool blank_label_field(const unsigned char* line) {
  constexpr wordscan::Word kField = (wordscan::Word{1} << (8 * LABELWIDTH)) - 1;
  return ((wordscan::load(line) ^ (wordscan::ONES * BLANK)) & kField) == 0;
}

// The value of the label field of LINE (columns 1 to 5, and a blank column 6), or -1 when it
// holds anything but digits and blanks or column 6 marks a continuation.
[[gnu::always_inline]] inline int label_value(const unsigned char* line) {
  return line[CONTCOL - 1] == BLANK ? digits_value(line) : -1;
}

// False when the source line at P, AVAIL characters buffered, surely begins a statement: its
// first six columns hold no line end, tab, comment mark or quote (any of which could end its
// text before column 7, which adds nothing to a condition, or put column 6 inside a
// constant), it is no comment or directive line, column 6 is blank or 0, and its first
// character from column 7 on that is no blank stands within a chunk and is none of those
// either. A logical IF before such a line leaves no condition open. A word and a chunk from P
// on may be loaded, and each is tested at once.
[[gnu::always_inline]] inline bool may_continue(const unsigned char* p, std::size_t avail) {
  static_assert(LABELCOLS <= wordscan::WORDLEN && LABELCOLS + CHUNKLEN <= PEEKSLACK);
  if (avail < static_cast<std::size_t>(LABELCOLS)) {
    return true;
  }
  const wordscan::Word w = wordscan::load(p);
  // Most lines begin with six blank columns, or a label and a blank column 6, which hold none
  // of the marks tested for.
  constexpr wordscan::Word kLabelCols = (wordscan::Word{1} << (8 * LABELCOLS)) - 1;
  constexpr wordscan::Word kField = wordscan::HIGHS >> (8 * (wordscan::WORDLEN - LABELWIDTH));
  const bool blanks = ((w ^ (wordscan::ONES * BLANK)) & kLabelCols) == 0;
  if (!blanks &&
      (p[CONTCOL - 1] != BLANK ||
       ((wordscan::equal_bytes(w, BLANK) | wordscan::digit_bytes(w)) & kField) != kField)) {
    constexpr wordscan::Word kColumns = wordscan::HIGHS >> (8 * (wordscan::WORDLEN - LABELCOLS));
    const wordscan::Word stops =
        (wordscan::equal_bytes(w, NEWLINE) | wordscan::equal_bytes(w, '\t') |
         wordscan::equal_bytes(w, '\r') | wordscan::equal_bytes(w, COMMENTMARK) |
         wordscan::equal_bytes(w, QUOTE) | wordscan::equal_bytes(w, DQUOTE)) &
        kColumns;
    const bool special = COMMENTCOL1(p[0]) || p[0] == DIRECTIVE[1];  // a comment or directive
    if ((stops != 0) | special || CONTMARK(p[CONTCOL - 1])) {
      return true;
    }
  }
  const chunkscan::Mask text = ~chunkscan::equal(chunkscan::load(p + LABELCOLS), BLANK) &
                               ((chunkscan::Mask{1} << CHUNKLEN) - 1);
  const int first = LABELCOLS + (text != 0 ? std::countr_zero(text) : CHUNKLEN);
  if (text == 0 || static_cast<std::size_t>(first) >= avail) {
    return true;
  }
  const unsigned char ch = p[first];
  return ch == NEWLINE || ch == '\r' || ch == '\t' || ch == COMMENTMARK;
}

// The comment lines skipped, at most this many, on the way to a statement's next line.
constexpr int MAXSKIPPED = 16;

// may_continue for the first line from P on (AVAIL characters buffered) that is no comment line:
// comment lines (C, c or * in column 1, blank lines, and lines holding nothing but an in-line
// comment) stand between a statement's lines and are skipped, as the line loop skips them.
[[gnu::always_inline]] inline bool may_continue_past_comments(const unsigned char* p,
                                                              std::size_t avail) {
  for (int skipped = 0; skipped < MAXSKIPPED; ++skipped) {
    if (!may_continue(p, avail)) {
      return false;  // most lines
    }
    std::size_t k = 0;
    while (k < avail && (p[k] == BLANK || p[k] == '\r')) {
      ++k;
    }
    if (k == avail || !(COMMENTCOL1(p[0]) || p[k] == NEWLINE || STARTSCOMMENT(p[k], false))) {
      return true;  // no comment line: it may continue the statement
    }
    const auto* nl = static_cast<const unsigned char*>(std::memchr(p, NEWLINE, avail));
    if (nl == nullptr) {
      return true;  // not buffered whole: maybe
    }
    const auto len = static_cast<std::size_t>(nl - p) + 1;
    p += len;
    avail -= len;
  }
  return true;
}

// What a statement of the extended dialect needs, NEED being what keyword_need says: a named DO
// begins with a name and a colon, a labelled statement may end a labelled DO loop, and a
// continuation line may end a logical IF's condition and give it an EXIT or CYCLE. A labelled
// DO loop, written unchanged, is opened here, and the loops a CONTINUE or another plain
// statement closes without writing anything are closed here. A line the routines take here is
// taken into IFCOND here; one left to the line loop is taken there. LAST when the line is
// known to be its statement's last; AHEAD: the line stands this many lines after the line last
// read.
Need extended_need(Need need, const unsigned char* line, int text, bool colon, bool last,
                   int ahead) {
  const unsigned char* t = line + LABELCOLS;
  if (need == Need::kLineLoop) {
    return need;
  }
  const bool jump = FOLLOWCONDITION(t, text, CONTMARK(line[CONTCOL - 1]), last);
  if (need == Need::kRoutine) {
    // Most lines for the routines are no DO: their first letter, a character test, says so.
    const int label = t[0] == 'D' && label_value(line) == 0 ? LOOPLABEL(t, text) : 0;
    return label != 0 && OPENLABELLEDDO(label, ahead) ? Need::kNothing : need;
  }
  if (need != Need::kNothing) {
    return need;
  }
  if ((colon && NAMEDDO(t, text) != 0) || jump) {
    return Need::kRoutine;
  }
  // Most lines carry no label: five blanks settle them.
  if (ENDLABEL != 0 && !blank_label_field(line) && may_carry(line, ENDLABEL)) {
    const bool closed =
        label_value(line) == ENDLABEL && CLOSESILENTLY(ENDLABEL, CONTINUESTMT(t, text));
    return closed ? Need::kNothing : Need::kRoutine;
  }
  return Need::kNothing;
}

// For a statement that QUICKMAYBEGINFORM lets through, the cleaned line LINE with TEXT characters
// from column 7 on and the label LABEL, the source's next line at NEXT (AVAIL characters
// buffered): 0 when the next line that is no comment line surely begins a statement, 1 when it
// may not, 2 when moreover the statement may be a form read across its lines and goes to the
// routines, which read it whole, or is a DO statement, whose further lines the routines take
// (it is then taken into IFCOND as a first line).
[[gnu::noinline]] int read_whole(const unsigned char* line, int text, int label,
                                 const unsigned char* next, std::size_t avail) {
  if (CONTMARK(line[CONTCOL - 1]) || !may_continue_past_comments(next, avail)) {
    return CONTMARK(line[CONTCOL - 1]) ? -1 : 0;
  }
  if (!MAYBEGINFORM(line + LABELCOLS, text, label)) {
    const Keyword* k = KEYWORD(line + LABELCOLS, text);
    if (k == nullptr || k->routine != DOSTMT) {
      return 1;
    }
  }
  if (EXTOPT) {
    FOLLOWCONDITION(line + LABELCOLS, text, false, false);  // as the line loop takes a first line
  }
  return 2;
}

// Settles a statement cleaned into LINE, TEXT characters from column 7 on, which is OUT when
// it fits on one line and LINE otherwise; LF is where the source line ends, COLON whether the
// line holds a colon that may begin a named DO, COLONS whether it holds one at all; SRC is the
// source line, AVAIL characters buffered from it, and its statement text begins at position FIRST;
// WORD gives what QUICKMAYBEGINFORM reads as WORD; AHEAD as for extended_need.
template <bool EXT, class WordOf>
[[gnu::always_inline]] inline Taken settle(unsigned char* line, unsigned char* out, int text,
                                           int lf, bool colon, bool colons,
                                           const unsigned char* src, int first, std::size_t avail,
                                           const WordOf& word, int ahead) {
  line[LABELCOLS + text] = NEWLINE;
  const unsigned char* t = line + LABELCOLS;
  Need need = Need::kNothing;
  // Whether the statement may begin a form: QUICKMAYBEGINFORM in the extended dialect, its
  // keyword part made with the keyword test; in the default one the same test made with the
  // keyword test it follows from: DO, END and INCLUDE are the keywords there, and only a DO, or
  // an END that may be an END DO (one its line does not settle), may begin a form; else only a D
  // or an E before a blank, a keyword cut after its first letter. In either dialect one
  // data-dependent branch serves both tests.
  bool leads = false;
  bool keyword = false;  // extended dialect: QUICKKEYWORDFORM or QUICKKEYWORDCUT
  if constexpr (!EXT) {
    if (text >= 2 && BEGINSKEYWORD(t[0], t[1], false)) [[unlikely]] {
      need = keyword_need(t, text);
      leads = need != Need::kLineLoop &&
              (t[0] == 'D' || (t[0] == 'E' && need != Need::kRoutine && MAYBEENDDO(t, text)));
    } else {
      leads = (text < 2 || t[1] == BLANK) && (t[0] == 'D' || t[0] == 'E');
    }
  } else {
    if (text >= 2 && BEGINSKEYWORD(t[0], t[1], true)) [[unlikely]] {
      need = keyword_need(t, text);
      keyword = QUICKKEYWORDFORM(t, text);
    } else {
      keyword = QUICKKEYWORDCUT(t, text);
    }
  }
  // A statement that may be a form read across its lines goes to the routines, which read it
  // whole; that the next line surely begins a statement settles most lines.
  bool whole = false;
  // Whether the tests here settle that the statement is not read whole, so that the routines
  // need not make them again: LEADS alone does in the default dialect; in the extended
  // one, where a named DO or a DO with its loop variable against the DO gets past it, only the
  // look at the next line does.
  bool alone = !EXT;
  int goes_on = -1;  // whether the next line that is no comment line may continue it; -1: not read
  // In the extended dialect a label may end an open labelled loop.
  const bool fielded = !blank_label_field(src);
  const bool labelled = EXT && ((ENDLABEL != 0) & fielded);
  const int label = labelled ? label_value(line) : 0;
  if constexpr (EXT) {
    leads = need != Need::kLineLoop && QUICKMAYBEGINFORM(t, text, label, word, colons, keyword);
  }
  if (leads) [[unlikely]] {
    goes_on = read_whole(line, text, label, src + lf + 1, avail - static_cast<std::size_t>(lf) - 1);
    alone = goes_on != 2;
    if (goes_on == 2) {
      need = Need::kRoutine;
      whole = true;
    }
  }
  if (EXT && !whole) [[unlikely]] {
    // Most statements of the extended dialect too are settled by these tests alone, made
    // together; a continuation line matters to IFCOND only while a condition is open. They
    // read the source line, whose label field and first letters stand as in LINE but in their
    // own case: LINE was just stored, in pieces a wider load would have to wait for. So IF is
    // tested as two letters in either case here, not matched against the word table.
    const bool iflead = ((src[first] | 0x20) == 'i') & ((src[first + 1] | 0x20) == 'f');
    if ((need != Need::kNothing) | colon | (IFCOND.depth != 0) | iflead | labelled) {
      // A logical IF whose condition may go on over the next line is taken into IFCOND.
      const bool open =
          iflead &&
          (goes_on >= 0 ? goes_on == 1
                        : may_continue(src + lf + 1, avail - static_cast<std::size_t>(lf) - 1));
      if (need == Need::kRoutine && DOLABELSTART(line + LABELCOLS, text) == 0 && !open &&
          !CONTMARK(line[CONTCOL - 1])) {
        // Most lines for the routines open no condition and no loop here: they are only taken
        // into IFCOND, as the routines need it.
        FOLLOWCONDITION(line + LABELCOLS, text, false, true);
      } else if (need != Need::kNothing || colon || IFCOND.depth != 0 || open || labelled) {
        need = extended_need(need, line, text, colon, !open, ahead);
      }
    }
  }
  if (need == Need::kLineLoop) {
    return {Took::kLineLoop, -1, 0};
  }
  if (line == out && need == Need::kNothing) {
    return {Took::kWritten, lf, LABELCOLS + text + 1};
  }
  if (line == out) {
    std::memcpy(&LINE[1], out, static_cast<std::size_t>(text) + LABELCOLS + 1);
  }
  // A statement field of blanks (the blanks before a comment cut off) is still one: the
  // routines read the label of a line by its length, as the line loop cleans it.
  const int field = text == 0 ? 1 : text;
  if (text == 0) {
    LINE[1 + LABELCOLS] = BLANK;
    LINE[2 + LABELCOLS] = NEWLINE;
  }
  LINE[2 + LABELCOLS + field] = EOS;
  if (need == Need::kRoutine) {
    SETNEXTBEGINS(goes_on == 0);  // what the look at the next line found, for the routines
  }
  const Took routine = alone ? Took::kRoutine : Took::kWhole;
  return {need == Need::kRoutine ? routine : Took::kLayout, lf, LABELCOLS + field};
}

// The length of the line at P whose LF stands at LF, as FGETLINE reads it: a CR before the LF
// belongs to the line end, and trailing blanks go.
int line_length(const unsigned char* p, int lf) {
  return TRIMLEN(p, lf > 0 && p[lf - 1] == '\r' ? lf - 1 : lf);
}

// The bits of X from position AT on, AT from 0 up; none beyond the word.
chunkscan::Mask bits_at(Bits x, int at) {
  return at < BITSWORD ? static_cast<chunkscan::Mask>((x >> at) & 0xFFFFu) : 0;
}

// take_line for a line that ends within the first BITSWORD characters, most lines: the same
// rules applied to one word of bits, without a loop whose length depends on the line. False,
// and nothing done, for any other line.
template <bool EXT>
[[gnu::always_inline]] inline bool take_short(const unsigned char* p, std::size_t avail,
                                              unsigned char* out, Taken& taken, int ahead) {
  const linescan::FirstWord f = linescan::first_word(p, avail);
  if (f.nl == 0) {
    return false;
  }
  const int lf = std::countr_zero(f.nl);
  int len = line_length(p, lf);
  if (len == 0 || COMMENTCOL1(p[0])) {
    taken = {Took::kWritten, lf, 0};  // an empty line or a comment line: no output
    return true;
  }
  const Bits other = ~f.blank & below(len);  // characters other than blanks
  const int lead = std::countr_zero(other);
  bool colon = false;
  bool colons = false;
  if (p[lead] == DIRECTIVE[1] || for_line_loop<EXT>(p, len, colon, colons)) {
    taken = {Took::kLineLoop, -1, 0};  // maybe a directive, or a line the fast path cannot read
    return true;
  }
  Bits inside = 0;
  if (((f.quote | f.mark) & below(len)) != 0) {
    inside = linescan::inside_of(f.quote, 0);
    len = linescan::cut_at(linescan::comment_marks(f.mark, inside, 0), 0, len, lead);
    if (len == 0) {
      taken = {Took::kWritten, lf, 0};  // nothing but the comment: the line becomes empty
      return true;
    }
    if (((inside >> (len - 1)) & 1) != 0) {
      taken = {Took::kLineLoop, -1, 0};  // a constant that may go on over the next line
      return true;
    }
  }
  if (lead <= LABELLEAD && len > LABELCOLS && LABELOF(p) >= FIRSTLABEL) {
    taken = {Took::kLineLoop, -1, 0};  // a label that may clash: the line loop notes where
    return true;
  }
  // Columns 1 to 6 as they are, then the statement text moved to column 7. A line with no
  // constant needs no test of which characters keep their case; in one that has, which chunks
  // hold them follows no pattern, so none is tested.
  const Bits from7 = other & ~below(LABELCOLS) & below(len);
  const int first = from7 == 0 ? len : std::countr_zero(from7);
  const auto put = [&](auto raise) __attribute__((always_inline)) {
    chunkscan::store(out, raise(chunkscan::load(p), bits_at(inside, 0)));
    if (len > LABELCOLS) {
      for (int k = 0; k < linescan::CHUNKSWORD; ++k) {
        const int at = first + k * CHUNKLEN;
        chunkscan::store(out + LABELCOLS + (at - first),
                         raise(chunkscan::load(p + at), bits_at(inside, at)));
      }
    }
  };
  if (inside == 0) {
    put([](chunkscan::Chunk c, chunkscan::Mask) { return chunkscan::raised(c, 0); });
  } else {
    put([](chunkscan::Chunk c, chunkscan::Mask keep) {
      return chunkscan::raised_keeping(c, keep);
    });
  }
  if (len <= LABELCOLS) {
    out[len] = NEWLINE;
    taken = {Took::kWritten, lf, len + 1};
    return true;
  }
  // The text is one word when no blank stands before its last character that is no blank.
  const auto word = [&]() __attribute__((always_inline)) {
    // Most texts end in no blank: the blanks within them settle it.
    const Bits inner = f.blank & below(len) & ~below(first);
    if (inner == 0 || p[len - 1] != BLANK) {
      return inner == 0 && len > first ? len - first : 0;
    }
    const Bits text = other & below(len);
    const int end = text == 0 ? first : BITSWORD - std::countl_zero(text);
    return end > first && (f.blank & below(end) & ~below(first)) == 0 ? end - first : 0;
  };
  taken = settle<EXT>(out, out, len - first, lf, colon, colons, p, first, avail, word, ahead);
  return true;
}

// Translates the line at P (AVAIL characters buffered) into OUT when it needs no statement
// routine and fits on one output line: comment lines, empty lines, and most statements. A line
// that needs a routine, or continuation lines, is cleaned into LINE for them. Directives, INCLUDE
// statements to expand, and lines not read whole are left to the line loop. The line stands
// AHEAD lines after the line last read.
template <bool EXT>
[[gnu::always_inline]] inline Taken take_line(const unsigned char* p, std::size_t avail,
                                              unsigned char* out, int ahead) {
  constexpr Taken kLeave{Took::kLineLoop, -1, 0};
  Taken taken{Took::kLineLoop, -1, 0};
  if (take_short<EXT>(p, avail, out, taken, ahead)) {
    return taken;
  }
  linescan::LineBits bits;  // every word is set before it is read
  const linescan::Scanned scanned = linescan::scan_line(p, avail, bits);
  const int lf = scanned.lf;
  if (lf < 0) {
    return kLeave;
  }
  int len = line_length(p, lf);
  if (len == 0 || COMMENTCOL1(p[0])) {
    return {Took::kWritten, lf, 0};  // an empty line or a comment line: no output
  }
  // A character other than a blank ends the line.
  const int lead = linescan::leading_blanks(p, len);
  bool colon = false;
  bool colons = false;
  if (p[lead] == DIRECTIVE[1] || for_line_loop<EXT>(p, len, colon, colons)) {
    return kLeave;  // maybe a directive, or a line the fast path cannot read
  }
  linescan::mark_inside(bits, scanned.marked);
  len = linescan::cut_length(bits, scanned.marked, len, lead);
  if (len == 0) {
    return {Took::kWritten, lf, 0};  // nothing but the comment: the line becomes empty
  }
  if (ends_inside(bits, len)) {
    return kLeave;  // a constant that may go on over the next line
  }
  if (lead <= LABELLEAD && len > LABELCOLS && LABELOF(p) >= FIRSTLABEL) {
    return kLeave;  // a label that may clash: the line loop notes where
  }
  if (len <= LABELCOLS) {
    linescan::raise_into(out, p, bits, 0, len);
    out[len] = NEWLINE;
    return {Took::kWritten, lf, len + 1};
  }
  // Columns 1 to 6 as they are, then the statement text moved to column 7, where the writer
  // would move it.
  const int first = lead >= LABELCOLS
                        ? lead
                        : LABELCOLS + linescan::leading_blanks(p + LABELCOLS, len - LABELCOLS);
  const int text = len - first;
  unsigned char* line = text > STMTWIDTH ? &LINE[1] : out;  // long ones go to the writer
  if (first == LABELCOLS) {
    linescan::raise_into(line, p, bits, 0, len);  // the text is in column 7 already
  } else {
    linescan::raise_into(line, p, bits, 0, LABELCOLS);
    linescan::raise_into(line + LABELCOLS, p, bits, first, len);
  }
  // A word longer than a construct name may be is taken as no word: QUICKMAYBEGINFORM reads both
  // alike.
  const auto word = [&]() __attribute__((always_inline)) {
    const int end = TRIMLEN(line + LABELCOLS, text);
    return end <= ONEWORDMAX &&
                   std::memchr(line + LABELCOLS, BLANK, static_cast<std::size_t>(end)) == nullptr
               ? end
               : 0;
  };
  return settle<EXT>(line, out, text, lf, colon, colons, p, first, avail, word, ahead);
}

// Continuation lines are counted on the lines that have them: the statement they continue is
// the one that began on the round's line LAST. CONTS belongs to the statement that began on line
// CONTSOF; when the two differ, that statement has ended. Either is -1 for a statement that
// began before the round, STMTRUN's.
struct Conts {
  int conts = 0;
  int contsof = -1;
  int last = -1;
};

// One round of the fast path over the source's buffered lines, as far as they go or up to a line
// that the routines or the line loop take: the records go into the output buffer OUT, ROOM
// characters, at WRITTEN. Near its end a line is laid out in ASIDE first. With line markers
// (MARKS), a line whose record the compiler would count to another line gets its marker there
// first; two forms, so that markers off cost the loop nothing.
struct Round {
  const Chars& in;
  unsigned char* out;
  std::size_t room;
  unsigned char* aside;
  std::size_t read = 0;     // characters of IN taken
  std::size_t written = 0;  // characters put in OUT
  int lines = 0;            // lines taken
  int records = 0;          // records put in OUT
  Taken t{Took::kWritten, 0, 0};
  bool full = false;  // the last line's record is aside, and the buffer has no room for it
  bool slow = false;  // a marker is due near the end of the buffer: the writer puts it
  Conts c{};
};

// Where the round's line K stands (K from 0); -1 stands for the statement STMTRUN holds. The
// round's lines are counted at its end: until then INCLPLACE is the line before the round.
Place round_place(int k) {
  if (k < 0) {
    return STMTRUN.start;
  }
  const Place before = INCLPLACE();
  return Place{before.file, before.line + k + 1};
}

// The warning for the statement that began on the round's line K (as round_place reads K),
// written with CONTS continuation lines. Takes plain values: a round whose address reached a
// routine of its own would have every field read again after each store to the output.
[[gnu::noinline]] void round_warn(int k, int conts) {
  CONTWARN(round_place(k), conts);
}

// The end of a round, before its lines are counted: the warning for the statement the round's
// continuation lines went to when that one has ended with too many. C's CONTS and CONTSOF are
// then those of the statement being written, which goes on in STMTRUN.
[[gnu::always_inline]] inline void round_end(Conts& c) {
  if (c.contsof != c.last) {
    if (c.conts > MAXCONTS) {
      round_warn(c.contsof, c.conts);
    }
    c.conts = 0;
    c.contsof = c.last;
  }
}

// K continuation lines of a round (K at least 1): counted for the statement being written, after
// the warning for the one before when that one has ended with too many (the test round_end
// makes). Changes C.
[[gnu::always_inline]] inline void round_cont(Conts& c, int k = 1) {
  round_end(c);
  c.conts += k;
}

// take_line for the rounds with line markers, a routine of its own: inlined into both forms of
// the round, the line's scan got fewer registers in the form without markers and ran slower.
[[gnu::noinline]] Taken marked_line(const unsigned char* p, std::size_t avail, unsigned char* out,
                                    int ahead) {
  return EXTOPT ? take_line<true>(p, avail, out, ahead) : take_line<false>(p, avail, out, ahead);
}

// EXT: the extended dialect is on (read only without markers, whose lines take_line reads in a
// routine of its own).
template <bool MARKS, bool EXT>
[[gnu::always_inline]] inline void take_round(Round& r) {
  // With line markers, the next line's record needs one before it when the compiler would
  // count it to another line: DUE. The record is then written after room for the marker.
  const Place from = MARKS ? INCLPLACE() : Place{0, 0};
  bool due = MARKS && MARKDUE(from.file, from.line + 1, 0);
  const std::size_t markfixed = MARKS ? MARKFIXED(from.file, INCLNAME(from.file)) : 0;
  // The loop works on copies of the round's state, which stay in registers: a store of a
  // character may change any memory, so fields read through R would be loaded after each.
  const unsigned char* const in = r.in.p;
  const std::size_t inlen = r.in.n;
  unsigned char* const out = r.out;
  unsigned char* const aside = r.aside;
  const std::size_t room = r.room;
  std::size_t read = r.read;
  std::size_t written = r.written;
  int lines = r.lines;
  int records = r.records;
  Conts c = r.c;
  Taken t = r.t;
  while (read < inlen) {
    // The record goes after the room its marker takes, when one is due.
    const std::size_t m = MARKS && due ? markfixed + MARKDIGITS(from.line + lines + 1) : 0;
    const bool near_end = room - written < LINEROOM + m;
    if (MARKS && near_end && due) {
      r.slow = true;
      break;
    }
    const unsigned char* line = in + read;
    unsigned char* const to = near_end ? aside : out + written + m;
    std::size_t n = 0;
    t = MARKS ? marked_line(line, inlen - read, to, lines + 1)
              : take_line<EXT>(line, inlen - read, to, lines + 1);
    if (t.took == Took::kLineLoop) {
      break;
    }
    read += static_cast<std::size_t>(t.lf) + 1;
    ++lines;
    // A record of six columns or more whose column 6 holds a mark continues the statement;
    // any other begins one. A line that writes nothing (a comment) does neither. The writer
    // counts the continuation lines of a line it is given. Most lines are written here: the
    // hint keeps the loop's code laid out for them (measured: 6 M fewer instructions on 10 MB).
    int records_of = 1;  // the records of a line that writes any
    if (t.took != Took::kWritten) [[unlikely]] {
      if (!CONTMARK(LINE[CONTCOL])) {
        c.last = lines - 1;
      }
      if (MARKS || t.took != Took::kLayout) {
        break;
      }
      // A statement line longer than one record is laid out here in records of its own, as
      // the writer lays it out; the continuation lines it makes are counted here, as the writer
      // would count them. (With markers the writer takes it: a marker may be due before it.)
      const Laid laid = FPUT77LAYOUT(&LINE[1], t.written, to);
      if (const int conts = laid.conts + (CONTMARK(LINE[CONTCOL]) ? 1 : 0); conts > 0) {
        round_cont(c, conts);
      }
      t = {Took::kWritten, t.lf, static_cast<int>(laid.bytes)};
      records_of = laid.records;
      n = laid.bytes;
    } else {
      // Column 6 of a record of six columns or more is that of its source line: read there,
      // not from the record just stored.
      if (t.written > CONTCOL && CONTMARK(line[CONTCOL - 1])) [[unlikely]] {
        round_cont(c);
      } else if (t.written > 0) {
        c.last = lines - 1;
      }
      n = static_cast<std::size_t>(t.written);
    }
    if (near_end) {
      if (n > room - written) {
        r.full = true;
        break;
      }
      std::memcpy(out + written, aside, n);
    }
    if (MARKS && due && n > 0) {
      unsigned char* record = out + written + m;
      if (n > CONTCOL && CONTMARK(record[CONTCOL - 1])) {
        std::memmove(out + written, record, n);  // no marker before a continuation line
      } else {
        MARKPUT(out + written, from.file, INCLNAME(from.file), from.line + lines);
        written += m;
        ++records;
        MARKSET(from.file, from.line + lines, FLINENO(OUTUNIT) + records);
        due = false;
      }
    }
    written += n;
    records += n > 0 ? records_of : 0;
    if (MARKS && n == 0) {
      due = MARKDUE(from.file, from.line + lines + 1, records);  // a line was dropped
    }
  }
  r.read = read;
  r.written = written;
  r.lines = lines;
  r.records = records;
  r.c = c;
  r.t = t;
}

}  // namespace

// Kept a routine of its own: inlined into the driver's loop, its scan ran slower.
[[gnu::noinline]] void PLAINLINES() {
  if (!FASTPATH) {
    return;
  }
  const bool marking = MARKING();
  // Near the end of the output buffer a line is laid out aside first: the buffer is drained just
  // when its record does not fit, as when records are written one by one.
  unsigned char aside[LINEROOM];
  while (FPUT77IDLE() && !HELDLINE()) {
    // The source may change after each line the routines take (an INCLUDE, a directive).
    const int source = INCLTOP();
    const Chars in = FPEEK(source);
    if (EXTOPT && in.fill != MARKSEARCH.fill) {
      MARKSEARCH = {in.fill, in.p, in.p + in.n};
      MARKSEARCH.next = markscan::NEXTMARK(in.p, MARKSEARCH.end);
    }
    const Chars upto = round_chars(in);
    std::size_t room = 0;
    unsigned char* out = upto.n > 0 ? FROOM(OUTUNIT, 0, room) : nullptr;
    if (out == nullptr) {
      return;
    }
    Round r{upto, out, room, aside};
    r.c.conts = CONTSNOW();
    // Each dialect has a form of the round of its own: the default dialect's is not slowed by
    // the registers and branches of the extended one's tests. The hint only lays the default
    // dialect's form out first, which measured faster in both dialects.
    if (marking) {
      take_round<true, false>(r);
    } else if (EXTOPT) [[unlikely]] {
      take_round<false, true>(r);
    } else {
      take_round<false, false>(r);
    }
    round_end(r.c);
    FSKIP(source, r.read, r.lines);
    STMTRUN.conts = r.c.conts;
    if (r.lines > 0) {
      const Place after = INCLPLACE();
      SETLINEPLACE(after);
      if (r.c.contsof >= 0) {
        STMTRUN.start = Place{after.file, after.line - r.lines + r.c.contsof + 1};
      }
    }
    FADD(OUTUNIT, r.written, r.records);
    if (r.slow) {
      return;
    }
    if (r.full) {
      FPUTSTR(OUTUNIT, aside, r.t.written);  // drains the buffer, then takes the record
      continue;
    }
    switch (r.t.took) {
    case Took::kLineLoop:
      return;
    case Took::kRoutine:
    case Took::kWhole:
      ENDQ = QState{Quote::kOut, 0};  // the fast path takes no line that ends in a constant
      if (marking) {
        STMTORIGIN();
      }
      DISPATCH(r.t.written, r.t.took == Took::kWhole ? Reading::kMayGoOn : Reading::kAlone);
      break;
    case Took::kLayout:
      if (marking) {
        STMTORIGIN();
      }
      FPUT77LINE(OUTUNIT, &LINE[1], r.t.written);
      break;
    case Took::kWritten:
      break;  // the source's buffer was used up: the next round refills it
    }
  }
}

bool MAYCONTINUEAT(int u) {
  const Chars in = FPEEK(u);
  return may_continue_past_comments(in.p, in.n);
}

bool EXTMARKS(const Str& line) {
  const auto* nl = static_cast<const unsigned char*>(std::memchr(&line[1], NEWLINE, MAXSTR));
  const int n = nl != nullptr ? static_cast<int>(nl - &line[1]) : LINECOLS;
  const int len = n < LINECOLS ? n : LINECOLS;
  // The search loads characters after the line, which the buffer holds.
  static_assert(MAXSTR >= LINECOLS + markscan::OVERREAD);
  const unsigned char* end = &line[1] + len;
  const unsigned char* at = markscan::NEXTMARK(&line[1], end);
  bool colon = false;
  bool colons = false;
  return line_marks(&line[1], len, end, at, colon, colons);
}

void FASTAGAIN() {
  MARKSEARCH = NextMark{0, nullptr, nullptr};
  CONSTSEARCH = NextMark{0, nullptr, nullptr};
}

}  // namespace translate
