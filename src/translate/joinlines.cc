// Source lines as the translator reads them: tab format expanded, a line held back after a look
// ahead, and statements whose character constant goes on over continuation lines.
#include <cstring>

#include "fileio/fileio.h"
#include "include/include.h"
#include "output/output.h"
#include "text/srcform.h"
#include "text/text.h"
#include "translate/translator.h"

namespace translate {
namespace {

Str AHEAD;          // a line read ahead that did not continue the statement before it
bool HOLD = false;  // AHEAD holds that line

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

bool tab_in_label_field(const Str& line) {
  for (int c = 1; c <= CONTCOL && line[c] != NEWLINE; ++c) {
    if (line[c] == '\t') {
      return true;
    }
  }
  return false;
}

// Reads on to the next line that is no comment line. True when it continues the statement
// (it is then in RAW); otherwise it is held back for the line loop, or the input has ended.
bool continuation_ahead(Str& raw) {
  while (NEXTLINE(raw)) {
    if (ISCMTLINE(raw)) {
      continue;  // comment lines between the lines are dropped, as always
    }
    if (ISCONT(raw)) {
      return true;
    }
    AHEAD = raw;
    HOLD = true;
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

bool HINTDUE[HINTKINDS] = {true, true, true, true};

bool NEXTLINE(Str& line) {
  if (HOLD) {
    line = AHEAD;
    HOLD = false;
    return true;
  }
  if (!FINCLUDE(line)) {
    return false;
  }
  // Preprocessor lines stay exactly as read.
  if (line[1] == '#') {
    return true;
  }
  if (EXTOPT) {
    expand_tab(line);
  } else if (HINTDUE[HINTTAB] && !ISCMTLINE(line) && tab_in_label_field(line)) {
    HINT(HINTTAB);
  }
  return true;
}

bool HELDLINE() {
  return HOLD;
}

bool ISCMTLINE(const Str& raw) {
  if (ISCMTCH(raw[1])) {
    return true;
  }
  int c = 1;
  while (c <= MAXSTR && raw[c] == BLANK) {
    ++c;
  }
  return c > MAXSTR || raw[c] == NEWLINE || raw[c] == EOS || STARTSCOMMENT(raw[c], false);
}

bool ISCONT(const Str& raw) {
  for (int c = 1; c <= CONTCOL; ++c) {
    if (raw[c] == NEWLINE || raw[c] == EOS) {
      return false;
    }
  }
  return raw[1] != '#' && ISCONTCH(raw[CONTCOL]);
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
