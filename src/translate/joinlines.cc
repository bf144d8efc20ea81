// Source lines as the translator reads them: tab format expanded, a line held back after a look
// ahead, and statements whose character constant goes on over continuation lines.
#include <array>
#include <cstring>

#include "fileio/fileio.h"
#include "include/include.h"
#include "output/output.h"
#include "text/srcform.h"
#include "text/text.h"
#include "translate/linestate.h"
#include "translate/stmtwords.h"
#include "translate/translator.h"

namespace translate {
namespace {

// Lines read ahead and held back, to be read again in order: the line after a statement, or
// the lines of a statement read whole that is to be taken line by line after all. A statement
// is read whole only while its lines fit here (up to MAXHELD - 2 continuation lines and the
// line after them).
struct Held {
  Str line;
  Place place;  // where it stands in the source
};
std::array<Held, MAXHELD> HELD;
int HELDFIRST = 0;                                    // the entry read next
int HELDCOUNT = 0;                                    // entries held
Place HERE{0, 0};                                     // where the line last taken stands
const Str KWINCLUDE = MKSTR(WORDTEXT(Kw::kInclude));  // the statement whose file the option reads

// Expands a tab within columns 1 to 6: the characters before it are the label field; after it
// a digit 1 to 9 is the continuation mark and the text goes on from column 7, anything else
// starts in column 7. Columns count after this, the cut at column 132 included. Changes LINE.
void expand_tab(Str& line) {
  int tab = 0;
  for (int c = 1; c <= CONTCOL && line[c] != NEWLINE; ++c) {
    if (line[c] == '\t') {
      tab = c;
      break;
    }
  }
  if (tab == 0) {
    return;
  }
  Str out{};
  int k = 1;
  for (int c = 1; c < tab; ++c) {
    out[k++] = line[c];
  }
  while (k <= LABELWIDTH) {
    out[k++] = BLANK;
  }
  int from = tab + 1;
  out[CONTCOL] = BLANK;
  if (line[from] >= '1' && line[from] <= '9') {
    out[CONTCOL] = line[from++];
  }
  k = STMTCOL;
  for (int c = from; line[c] != NEWLINE && k <= LINECOLS; ++c) {
    out[k++] = line[c];
  }
  while (k > 1 && out[k - 1] == BLANK) {
    --k;  // as the line reader leaves a line: no trailing blanks
  }
  out[k] = NEWLINE;
  out[k + 1] = EOS;
  line = out;
}

// The preprocessor lines of the extended dialect a backslash at the end goes on from.
bool DIRECTIVEON = false;  // the last line read from the source ends so: the next one goes on
int DIRECTIVEFILE = 0;     // the source that line belongs to: the end of a file ends it
bool GOESON = false;       // the line NEXTLINE gave last goes on a preprocessor line

// The next line that is no comment line is known to begin a statement: the fast path looked.
// Reading or giving back a line makes it unknown again.
bool NEXTBEGINS = false;

// True when LINE, a preprocessor line or one that goes on one, ends with a backslash: as a
// preprocessor reads it, the next line goes on with it (blanks after it, already dropped, too).
bool ends_with_backslash(const Str& line) {
  const int eos = EOSPOS(line);
  return eos >= 3 && line[eos - 1] == NEWLINE && line[eos - 2] == '\\';
}

bool tab_in_label_field(const Str& line) {
  for (int c = 1; c <= CONTCOL && line[c] != NEWLINE; ++c) {
    if (line[c] == '\t') {
      return true;
    }
  }
  return false;
}

// True when LINE is an INCLUDE statement the option expands: its name in double quotes names
// a file, and is written nowhere.
bool expanded_include(const Str& line) {
  if (!INCOPT) {
    return false;
  }
  Str word;
  int p = STMTCOL;
  for (int c = 1; c < STMTCOL; ++c) {
    if (line[c] == NEWLINE || line[c] == EOS) {
      return false;
    }
  }
  GETWORD(word, line, p);
  UPPER(word, word);
  return EQUAL(word, KWINCLUDE);
}

// Reads on to the next line that is no comment line. True when it continues the statement
// (it is then in RAW); otherwise it is held back for the line loop, or the input has ended.
bool continuation_ahead(Str& raw) {
  while (NEXTLINE(raw)) {
    if (ISCOMMENTLINE(raw)) {
      continue;  // comment lines between the lines are dropped, as always
    }
    if (CONTLINE(raw)) {
      return true;
    }
    UNREAD(raw, HERE);
    return false;
  }
  return false;
}

}  // namespace

void PADCONST() {
  unsigned char blanks[LINECOLS + 1];
  std::memset(blanks, BLANK, sizeof blanks);
  int n = LINECOLS + 1 - RAWEND;
  if (n < 0) {
    n = 0;
  }
  if (ENDQ.kind == Quote::kHollerith) {
    n = n < ENDQ.left ? n : ENDQ.left;
    ENDQ.left -= n;
    if (ENDQ.left == 0) {
      ENDQ.kind = Quote::kOut;
    }
  }
  FPUT77(OUTUNIT, blanks, n);
}

void ENDSTATE(const Str& raw, int len) {
  bool quoted = false;
  for (int c = 1; c <= len; ++c) {
    quoted = QUOTEDAFTER(quoted, LINE[c]);
  }
  ENDQ = QState{quoted && OPENAPOS(raw) ? Quote::kApos : Quote::kOut, 0};
  RAWEND = len + 1;
}

bool HINTDUE[HINTKINDS] = {true, true, true, true, true, true, true};

void LINESAGAIN() {
  HELDFIRST = 0;
  HELDCOUNT = 0;
  HERE = Place{0, 0};
  ENDQ = QState{Quote::kOut, 0};
  RAWEND = 1;
  DIRECTIVEON = false;
  GOESON = false;
  NEXTBEGINS = false;
  for (bool& due : HINTDUE) {
    due = true;
  }
}

bool NEXTLINE(Str& line) {
  GOESON = false;
  NEXTBEGINS = false;
  if (HELDCOUNT > 0) {
    line = HELD[static_cast<std::size_t>(HELDFIRST)].line;
    HERE = HELD[static_cast<std::size_t>(HELDFIRST)].place;
    HELDFIRST = (HELDFIRST + 1) % MAXHELD;
    --HELDCOUNT;
    return true;
  }
  if (!FINCLUDE(line)) {
    return false;
  }
  HERE = INCLPLACE();
  // A line a preprocessor line of the extended dialect goes on into stays exactly as read too.
  if (DIRECTIVEON && HERE.file == DIRECTIVEFILE) {
    GOESON = true;
    DIRECTIVEON = ends_with_backslash(line);
    return true;
  }
  DIRECTIVEON = false;
  // Preprocessor lines stay exactly as read; the default dialect reads them as statements.
  if (line[1] == '#') {
    DIRECTIVEON = EXTOPT && ends_with_backslash(line);
    DIRECTIVEFILE = HERE.file;
    // A directive handed back here names a file that could not be opened, already reported.
    if (!EXTOPT && HINTDUE[HINTCPP] && !ISDIRECTIVE(line)) {
      HINT(HINTCPP);
    }
    return true;
  }
  if (EXTOPT) {
    expand_tab(line);
    return true;
  }
  if (HINTDUE[HINTTAB] && !ISCOMMENTLINE(line) && tab_in_label_field(line)) {
    HINT(HINTTAB);
  }
  if (HINTDUE[HINTDQUOTE] || HINTDUE[HINTHOLL]) {
    // DEFAULTCHANGES settles most lines at once: they hold no double quote and no digit
    // followed by H. A comment line holds no constant.
    const int changes = DEFAULTCHANGES(line);
    if (changes != 0 && !ISCOMMENTLINE(line)) {
      if ((changes & CHANGEDQUOTE) != 0 && !expanded_include(line)) {
        HINT(HINTDQUOTE);
      }
      if ((changes & CHANGEDHOLL) != 0) {
        HINT(HINTHOLL);
      }
    }
  }
  return true;
}

void SETNEXTBEGINS(bool known) {
  NEXTBEGINS = known;
}

bool NEXTBEGINSSTMT() {
  return NEXTBEGINS;
}

bool DIRECTIVEGOESON() {
  return GOESON;
}

bool DIRECTIVEOPEN() {
  return DIRECTIVEON;
}

bool HELDLINE() {
  return HELDCOUNT > 0;
}

int HELDROOM() {
  return MAXHELD - HELDCOUNT;
}

const Str* NEXTHELD() {
  return HELDCOUNT > 0 ? &HELD[static_cast<std::size_t>(HELDFIRST)].line : nullptr;
}

Place LINEPLACE() {
  return HERE;
}

void SETLINEPLACE(const Place& place) {
  HERE = place;
}

std::string LINEWHERE() {
  return PLACETEXT(HERE);
}

void UNREAD(const Str& line, const Place& place) {
  NEXTBEGINS = false;
  if (HELDCOUNT == MAXHELD) {
    // Callers make room first (HELDROOM); a line is never dropped.
    REFUSE(LINEWHERE(), "too many lines read ahead");
  }
  HELDFIRST = (HELDFIRST + MAXHELD - 1) % MAXHELD;
  HELD[static_cast<std::size_t>(HELDFIRST)] = {line, place};
  ++HELDCOUNT;
}

bool ISCOMMENTLINE(const Str& raw) {
  if (COMMENTCOL1(raw[1])) {
    return true;
  }
  int c = 1;
  while (c <= MAXSTR && raw[c] == BLANK) {
    ++c;
  }
  return c > MAXSTR || raw[c] == NEWLINE || raw[c] == EOS || STARTSCOMMENT(raw[c], false);
}

bool CONTLINE(const Str& raw) {
  for (int c = 1; c <= CONTCOL; ++c) {
    if (raw[c] == NEWLINE || raw[c] == EOS) {
      return false;
    }
  }
  return raw[1] != '#' && CONTMARK(raw[CONTCOL]);
}

void PUTREST(int from) {
  if (ENDQ.kind == Quote::kOut) {
    FPUT77(OUTUNIT, &LINE[from]);
    return;
  }
  for (;;) {
    const auto* nl = static_cast<const unsigned char*>(
        std::memchr(&LINE[from], NEWLINE, static_cast<std::size_t>(MAXSTR + 1 - from)));
    const int end = nl != nullptr ? static_cast<int>(nl - &LINE[0]) : MAXSTR;
    FPUT77(OUTUNIT, &LINE[from], end - from);
    if (ENDQ.kind == Quote::kOut || !continuation_ahead(RAWLINE)) {
      FPUT77(OUTUNIT, "\n");
      return;
    }
    PADCONST();
    CLEANFROM(RAWLINE, STMTCOL, ENDQ);
    from = STMTCOL;
  }
}

}  // namespace translate
