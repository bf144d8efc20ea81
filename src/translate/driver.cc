// The translator's driver: start-up, the line loop, and the end of the input.
#include <string>

#include "cmdline/cmdline.h"
#include "cmdline/usage.h"
#include "fileio/fileio.h"
#include "include/include.h"
#include "output/output.h"
#include "platform/platform.h"
#include "text/srcform.h"
#include "text/text.h"
#include "translate/keywords.h"
#include "translate/translate.h"
#include "translate/translator.h"

namespace translate {

Str RAWLINE;
Str LINE;
Str WORD;
int SCANPOS = 1;
int LABEL = 0;
int OUTUNIT = STDOUT;
bool INCOPT = false;

namespace {

ArgTable ARGV;
int ARGC = 0;
int INUNIT = STDIN;

// True when an argument that starts with "-" holds a lower-case "i".
bool is_include_option(const Str& arg) {
  if (arg[1] != MINUS) {
    return false;
  }
  for (int i = 2; i <= MAXSTR && arg[i] != EOS; ++i) {
    if (arg[i] == 'i') {
      return true;
    }
  }
  return false;
}

// The label in columns 1 to 5, or 0. A field that holds no number (a debug letter, a directive
// handed back) counts as no label, and so does one that is no valid label.
int label_of(const Str& line, int len) {
  if (len <= STMTCOL - 1) {
    return 0;
  }
  Str field;
  bool blank = true;
  for (int i = 1; i <= LABELWIDTH; ++i) {
    field[i] = line[i];
    blank = blank && line[i] == BLANK;
  }
  field[LABELWIDTH + 1] = EOS;
  if (blank) {
    return 0;
  }
  const AtoiResult r = ATOI(field);
  return r.ok && r.value > 0 ? r.value : 0;
}

// Takes one line through cleaning, classification and dispatch.
void translate_line() {
  // A comment line goes at once, whatever else it holds.
  if (ISCMT(RAWLINE)) {
    return;
  }
  DISPATCH(CLEANLN(LINE, RAWLINE));
}

}  // namespace

void DISPATCH(int len) {
  LABEL = label_of(LINE, len);
  SCANPOS = STMTCOL;
  if (len >= STMTCOL) {
    GETWORD(WORD, LINE, SCANPOS);
  } else {
    WORD[1] = NEWLINE;
    WORD[2] = EOS;
  }
  // Column 6 is never examined, so continuation lines are classified like any other line.
  const Keyword* k = KEYWORD(&WORD[1], EOSPOS(WORD) - 1);
  if (k != nullptr) {
    k->routine();
  } else {
    FPUT77(OUTUNIT, LINE);
  }
}

bool ISCMT(const Str& line) {
  return ISCMTCH(line[1]);
}

void STOPAT(const char* message) {
  FPUTSTR(ERRUNIT, "f77ify: ");
  FPUTSTR(ERRUNIT, INCLWHERE().c_str());
  FPUTSTR(ERRUNIT, ": ");
  FPUTSTR(ERRUNIT, message);
  FPUTC(ERRUNIT, NEWLINE);
  platform::quit(platform::EXITSTOP);
}

}  // namespace translate

int F77IFY() {
  using namespace translate;
  // Help and version come before anything is opened, the console included.
  if (USAGE()) {
    return platform::EXITOK;
  }
  IOINIT();
  GETARGS(ARGC, ARGV);
  STDARGS(ARGC, ARGV, INUNIT, OUTUNIT);
  // FOPEN has said why a file could not be opened; nothing is read or written through -1.
  if (INUNIT == -1 || OUTUNIT == -1) {
    platform::quit(platform::EXITSTOP);
  }
  // Standard input and output may be one file (f77ify < f >> f): reading it would never end.
  if (FSAMEU(INUNIT, OUTUNIT)) {
    FPUTSTR(ERRUNIT, "f77ify: the output is the input file; write the output to another file");
    FPUTC(ERRUNIT, NEWLINE);
    platform::quit(platform::EXITSTOP);
  }
  INCLINIT(INUNIT);
  INCLOUT(OUTUNIT);
  INCOPT = false;
  for (int k = 1; k <= ARGC && k <= MAXARGS; ++k) {
    INCOPT = INCOPT || is_include_option(ARGV[k]);
  }
  for (;;) {
    PLAINLINES();
    if (!FINCLUDE(RAWLINE)) {
      break;
    }
    translate_line();
  }
  if (OPENBLKS() != 0) {
    FPUTSTR(ERRUNIT, "Unclosed DO or DO WHILE statement");
    FPUTC(ERRUNIT, NEWLINE);
  }
  // A named output file that got no line must not keep its old content.
  if (OUTUNIT != STDOUT) {
    FEMPTY(OUTUNIT);
  }
  IOFINIT();
  return platform::EXITOK;
}
