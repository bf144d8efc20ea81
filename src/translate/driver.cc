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
#include "translate/blockstack.h"
#include "translate/condfollow.h"
#include "translate/contcount.h"
#include "translate/dolines.h"
#include "translate/keywords.h"
#include "translate/labels.h"
#include "translate/linestate.h"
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
bool EXTOPT = false;

namespace {

ArgTable ARGV;
int ARGC = 0;
int INUNIT = STDIN;

// The hints, by kind: what the line holds, and what the extended dialect makes of it.
const char* const HINTTEXT[HINTKINDS] = {
    "ENDDO as one word closes no loop; with -e it is read as END DO",
    "DOWHILE as one word opens no loop; with -e it is read as DO WHILE",
    "DO WHILE( opens a DO loop over WHILE(...); with -e it is read as DO WHILE",
    "a tab in columns 1 to 6 is an ordinary character; with -e it is read as tab format",
    "a double-quoted constant is upper-cased and cut at a \"!\" in it; with -e it is kept as a "
    "character constant",
    "a Hollerith constant is upper-cased and cut at a \"!\" in it; with -e it is kept as written",
    "a # line is read as a statement, upper-cased and cut at a \"!\"; with -e it is written as "
    "read",
};

// The label in columns 1 to 5, or 0. A field that holds no number (a debug letter, a directive
// handed back) counts as no label, and so does one that is no valid label.
int label_of(const Str& line, int len) {
  return len <= STMTCOL - 1 ? 0 : LABELOF(&line[1]);
}

// Opens the file that -d names, before anything is read, so that a name that cannot be
// written stops the run at once. Returns its unit, 0 without -d.
int open_depfile() {
  const char* name = DEPNAME(ARGC, ARGV);
  if (name == nullptr) {
    return 0;
  }
  const std::string dep = name;
  // Written at the end, the rule would replace a file the run reads or writes.
  if (FSAME(INUNIT, dep) || FSAME(OUTUNIT, dep)) {
    REFUSE("", "dependency file " + dep +
                   " is the input or the output file; name another dependency file");
  }
  int unit = 0;
  if (FOPEN(unit, dep, REPLACE) == -1) {
    REFUSE(dep, "cannot open the dependency file for writing; check its name and its folder");
  }
  return unit;
}

// Makes the main input the only source, and names the files the run writes and the folders
// of the include search.
void set_sources(int depunit) {
  INCLINIT(INUNIT);
  INCLOUT(OUTUNIT, "output file");
  if (depunit != 0) {
    INCLOUT(depunit, "dependency file");
  }
  for (int k = 1; k <= ARGC; ++k) {
    if (const char* dir = INCDIRARG(ARGC, ARGV, k)) {
      INCLDIR(dir);
    }
  }
}

// Takes one line through cleaning, classification and dispatch.
void translate_line() {
  // A preprocessor line of the extended dialect goes on exactly as it was read.
  // It is one record whatever its length: a directive split in two would mean something else.
  if (EXTOPT && (RAWLINE[1] == '#' || DIRECTIVEGOESON())) {
    FPUTTEXT(OUTUNIT, std::string(reinterpret_cast<const char*>(&RAWLINE[1]),
                                  static_cast<std::size_t>(EOSPOS(RAWLINE) - 2)));
    return;
  }
  // A comment line goes at once, whatever else it holds.
  if (MARKEDCOMMENT(RAWLINE)) {
    return;
  }
  if (!ISCOMMENTLINE(RAWLINE) && !CONTLINE(RAWLINE)) {
    NEWSTMT(LINEPLACE());
  }
  int len = 0;
  if (EXTOPT && EXTMARKS(RAWLINE)) {
    len = CLEANFROM(RAWLINE, 1, QState{Quote::kOut, 0});
  } else {
    len = CLEANLN(LINE, RAWLINE);
    ENDSTATE(RAWLINE, len);
  }
  if (DOLINESOPEN() && TEXTLESSDOLINE(RAWLINE, len)) {
    return;  // a continuation line of a DO statement that adds no text is left out
  }
  // The fast path takes the lines it settles into IFCOND itself. A line whose text ends before
  // column 7 adds nothing to a condition, as a comment line would: it is taken as a
  // continuation line with no text.
  if (EXTOPT) {
    const bool shortline = len < STMTCOL;
    FOLLOWCONDITION(&LINE[STMTCOL], shortline ? 0 : len - STMTCOL + 1,
                    shortline || CONTMARK(LINE[CONTCOL]), false);
  }
  DISPATCH(len, Reading::kMayGoOn);
}

// Translates the source to its end.
void translate_all() {
  for (;;) {
    // A line read ahead comes first; the fast path would read past it. A line that goes on a
    // preprocessor line is none of its lines, nor is one that may go on a DO statement.
    if (!HELDLINE() && !DIRECTIVEOPEN() && !DOLINESOPEN()) {
      PLAINLINES();
    }
    if (!NEXTLINE(RAWLINE)) {
      break;
    }
    if (MARKING()) {
      STMTORIGIN();
    }
    translate_line();
  }
}

}  // namespace

void DISPATCH(int len, Reading reading) {
  LABEL = label_of(LINE, len);
  if (LABEL >= FIRSTLABEL) {
    SRCLABEL(LABEL);
  }
  if (reading == Reading::kMayGoOn) {
    len = WHOLESTMT(len);
  }
  SCANPOS = STMTCOL;
  if (len >= STMTCOL) {
    GETWORD(WORD, LINE, SCANPOS);
  } else {
    WORD[1] = NEWLINE;
    WORD[2] = EOS;
  }
  // The continuation of a logical IF's condition may end in EXIT or CYCLE.
  if (EXTOPT && LINE[CONTCOL] != BLANK && CONTINUEDJUMP()) {
    return;
  }
  // In the extended dialect a labelled statement may end labelled DO loops: a terminal END DO
  // becomes their CONTINUE, any other statement is taken as usual and then closes them.
  const int label = LABEL;
  const bool ends = EXTOPT && ENDSINNERLOOP(label);
  if (ends && TERMINALENDDO()) {
    return;
  }
  const bool plain = ends && CONTINUEINLINE();
  // Column 6 is never examined, so continuation lines are classified like any other line.
  const Keyword* k = KEYWORD(&WORD[1], EOSPOS(WORD) - 1);
  if (k != nullptr) {
    k->routine();
  } else if (!(EXTOPT && NAMEDSTMT())) {
    PUTREST(1);
  }
  if (ends) {
    CLOSEATLABEL(label, plain);
  }
}

void STMTORIGIN() {
  const Place p = LINEPLACE();
  MARKFROM(p.file, INCLNAME(p.file), p.line);
}

bool MARKEDCOMMENT(const Str& line) {
  return COMMENTCOL1(line[1]);
}

void HINT(int kind) {
  if (kind >= 0 && kind < HINTKINDS && HINTDUE[kind]) {
    HINTDUE[kind] = false;
    REPORT(LINEWHERE(), HINTTEXT[kind]);
  }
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
    REFUSE("", "the output is the input file; write the output to another file");
  }
  const int depunit = open_depfile();
  set_sources(depunit);
  INCOPT = HASOPTION(ARGC, ARGV, OPTINCLUDE);
  EXTOPT = HASOPTION(ARGC, ARGV, OPTEXTENDED);
  const bool markers = HASOPTION(ARGC, ARGV, OPTMARKERS);
  if (markers) {
    MARKSON(OUTUNIT);
  }
  // The extended dialect writes preprocessor lines as they stand: they are read whole.
  FHASHLINES(EXTOPT);
  // A label of the source that was also generated costs nothing until it is met: then, when
  // the input can be read again and the output written again, the run starts again from the
  // top, generating none of the labels the source used so far.
  const bool rounds = OUTUNIT != STDOUT && FAGAINOK(INUNIT, OUTUNIT);
  if (rounds) {
    FROUND();
  }
  for (int round = 1;; ++round) {
    LABELROUNDS(rounds && round < MAXROUNDS);
    translate_all();
    if (!LABELSAGAIN()) {
      break;
    }
    FAGAIN(INUNIT, OUTUNIT);
    FPUT77DROP();
    BLOCKSAGAIN();
    LINESAGAIN();
    DOLINESAGAIN();
    FASTAGAIN();
    CONTSAGAIN();
    set_sources(depunit);
    if (markers) {
      MARKSON(OUTUNIT);
    }
  }
  CONTSEND();
  if (OPENBLOCKS() != 0) {
    FPUTSTR(ERRUNIT, "Unclosed DO or DO WHILE statement");
    FPUTC(ERRUNIT, NEWLINE);
    REPORTOPEN();
  }
  // A named output file that got no line must not keep its old content.
  if (OUTUNIT != STDOUT) {
    FEMPTY(OUTUNIT);
  }
  if (depunit != 0) {
    const char* input = INNAME(ARGC, ARGV);
    DEPRULE(depunit, OUTNAME(ARGC, ARGV), input != nullptr ? input : "");
  }
  IOFINIT();
  // The named outputs take the place of the old files only after a complete translation.
  const int status = RUNSTATUS();
  FREPLACE(status == platform::EXITOK);
  return status;
}
