// State and entry points shared by the driver, block rewriting and the INCLUDE statement.
#pragma once

#include <array>
#include <cstring>
#include <string>

#include "include/include.h"
#include "text/buffer.h"
#include "text/text.h"

namespace translate {

inline constexpr int FIRSTLABEL = 7701;  // the first generated label
inline constexpr int MAXLABEL = 99999;   // the largest label that fits in columns 1 to 5

extern Str RAWLINE;    // the current line as read, in-line comment cut off, case kept
extern Str LINE;       // the current line upper-cased outside apostrophes: text, NEWLINE, EOS
extern Str WORD;       // the word last taken from LINE
extern int SCANPOS;    // column of LINE where the next word search starts
extern int LABEL;      // the current line's statement label, 0 when it has none
extern int OUTUNIT;    // where the translation goes
extern bool INCOPT;    // INCLUDE statements are expanded
extern bool FASTPATH;  // lines that need no statement routine skip them (off only in tests)
extern bool EXTOPT;    // the extended dialect is read: ENDDO, named loops, EXIT, "text", tabs...

// Where the reading of a line stands: outside constants, or inside one that goes on.
enum class Quote {
  kOut,        // outside every constant
  kApos,       // inside an apostrophe constant
  kDquote,     // inside a double-quoted constant (written as an apostrophe constant)
  kHollerith,  // inside a Hollerith constant, with HOLLLEFT characters still to come
};
struct QState {
  Quote kind;
  int left;  // characters of a Hollerith constant still to come
};
extern QState ENDQ;  // the state at the end of LINE: inside a constant when the line ends in one
extern int RAWEND;   // the source column after the last character of the line LINE was cleaned
                     // from (the constant it ends in is padded from there to column 132)

// Takes the coming source lines exactly as the line loop would: those that need no statement
// routine straight from the input buffer to the output buffer, DO and END DO statements and
// lines that need continuation lines cleaned into LINE for the routines and the writer. Returns
// at a line the line loop must read itself (a possible directive, an INCLUDE to expand, a line
// longer than MAXREC or not read whole yet) and at the end of the source.
void PLAINLINES();

// With line markers on: the statements written next come from the line last read.
void STMTORIGIN();

// Takes the cleaned LINE, LEN characters before its NEWLINE, to the routine its first word
// asks for (KEYWORDS), or writes it.
void DISPATCH(int len);

// Cleans the line LINE as read (text, NEWLINE, EOS; at most LINECOLS characters): cuts it at its
// in-line comment and puts it, upper-cased outside constants, into RAISED, which may be LINE
// itself. Returns the length left before the NEWLINE. Changes LINE and RAISED.
int CLEANLN(Str& raised, Str& line);

// True when LINE, as read or cleaned, is a comment line (ISCMTCH of its column 1).
bool ISCMT(const Str& line);

// True when the line LINE as read (text, NEWLINE) holds what only CLEANFROM reads: in the
// extended dialect a double quote, a tab, or an H after a digit. A line without them is cleaned
// alike by CLEANLN.
bool EXTMARKS(const Str& line);

// Cleans the source line RAW from column FROM on, starting in state Q, into LINE from the same
// column on: the in-line comment cut off, letters outside constants upper-cased; with the
// extended dialect also double-quoted constants written with apostrophes, Hollerith constants
// kept and tabs outside constants made blanks. Sets ENDQ and RAWEND; returns the length of LINE
// before its NEWLINE. LINE before column FROM is left as it was. Changes LINE.
int CLEANFROM(const Str& raw, int from, QState q);

// The next source line into LINE, as FINCLUDE gives it (a line held back after a look ahead
// first); with the extended dialect a tab within columns 1 to 6 is expanded to fixed columns.
// False at the end of the input. Changes LINE.
bool NEXTLINE(Str& line);

// True when the line as read is a comment line: C, c or * in column 1, all blanks, or nothing
// but an in-line comment.
bool ISCMTLINE(const Str& raw);

// True when the line as read (not a comment line) continues the statement before it: column
// 6 holds neither a blank nor a zero.
bool ISCONT(const Str& raw);

// Writes LINE from column FROM through its end as the rest of a statement. When LINE ends
// inside a constant and the next line that is no comment line is a continuation line, that line
// is joined on, the constant padded with blanks to column 132; else that line is held back for
// the line loop. Reads on (and changes LINE) while the joined lines end inside constants.
void PUTREST(int from);

// Writes the blanks that pad the constant LINE ends in from RAWEND to column 132, as a compiler
// that reads 132 columns pads the line; a Hollerith constant takes only the blanks it still
// counts. Changes ENDQ.
void PADCONST();

// True when the source line RAW, read as Fortran reads it (double-quoted and Hollerith
// constants included), ends inside an apostrophe constant.
bool OPENAPOS(const Str& raw);

// Sets ENDQ and RAWEND for LINE, LEN characters, cleaned by CLEANLN from the line as read, RAW:
// inside an apostrophe constant when an odd number of apostrophes stand in it and RAW, read as
// Fortran reads it, ends inside one too (an apostrophe in a Hollerith or double-quoted
// constant opens none).
void ENDSTATE(const Str& raw, int len);

// True when a line read ahead is held back for the line loop.
bool HELDLINE();

// True when the line NEXTLINE gave last goes on a preprocessor line of the extended dialect,
// the line before it ending with a backslash: it is written exactly as read.
bool DIRECTIVEGOESON();

// True when the next line of the source goes on a preprocessor line: the fast path leaves it.
bool DIRECTIVEOPEN();

// Lines read ahead that can be held back at once.
inline constexpr int MAXHELD = 64;

// How many more lines UNREAD can take now.
int HELDROOM();

// The line NEXTLINE gives next when it is one held back, else nullptr.
const Str* NEXTHELD();

// Gives LINE, read at PLACE, back: NEXTLINE reads it next, before the lines held back already.
// The caller makes sure HELDROOM is not 0.
void UNREAD(const Str& line, const Place& place);

// Where the line being taken stands in the source, for messages: the line NEXTLINE gave last,
// or the line the fast path took last; a statement read whole stands at its initial line.
Place LINEPLACE();
std::string LINEWHERE();
void SETLINEPLACE(const Place& place);

// Gives a one-line hint on the console the first time in a run that KIND (one of the HINT...
// codes) is met without the extended dialect.
void HINT(int kind);
inline constexpr int HINTENDDO = 0;    // ENDDO as one word
inline constexpr int HINTDOWHILE = 1;  // DOWHILE as one word
inline constexpr int HINTGLUED = 2;    // DO WHILE( with its parenthesis glued
inline constexpr int HINTTAB = 3;      // a tab within columns 1 to 6
inline constexpr int HINTDQUOTE = 4;   // a double-quoted constant
inline constexpr int HINTHOLL = 5;     // a Hollerith constant the default rules change
inline constexpr int HINTCPP = 6;      // a preprocessor line other than the directive
inline constexpr int HINTKINDS = 7;
extern bool HINTDUE[HINTKINDS];  // the hint of each kind is still to be given

// Reads the statement whose initial line is LINE, LEN characters, cleaned, with the label LABEL,
// whole when it goes on over continuation lines and, read whole, is one of the forms the
// routines translate: LINE then holds the whole statement (each continuation line from its first
// character from column 7 on that is no blank, comment lines between them skipped), and the length
// is returned. Any other statement is left as it is, LEN returned, and its lines read ahead are
// read again.
int WHOLESTMT(int len);

// False when the next line of unit U, as buffered, surely begins a statement (it is no comment
// line and no continuation line); true when it may not.
bool MAYCONTINUEAT(int u);

// The default dialect's changes to the source line RAW as read, as flags: CHANGEDQUOTE when a
// double-quoted constant begins on it (its case and its "!" are read by the default rules), and
// CHANGEDHOLL when a Hollerith constant begins on it whose characters those rules upper-case or
// cut off. Constants are found as the extended dialect finds them, from column 1 outside every
// constant.
inline constexpr int CHANGEDQUOTE = 1;
inline constexpr int CHANGEDHOLL = 2;
int DEFAULTCHANGES(const Str& raw);

// Continuation lines. A FORTRAN 77 statement may have MAXCONTS of them; each statement written
// with more is warned of, MAXCONTWARN in a run and the rest counted at the end.
inline constexpr int MAXCONTS = 19;
inline constexpr int MAXCONTWARN = 20;

// The statement being written: where its first line stands, and the continuation lines written
// for it so far that CONTSNOW has counted.
struct StmtRun {
  Place start;
  int conts;
};
extern StmtRun STMTRUN;

// Counts the continuation lines the writer has written since the last call into STMTRUN and
// returns its count.
int CONTSNOW();

// Ends the statement being written and begins the one whose first line stands at START.
void NEWSTMT(const Place& start);

// The warning for the statement at START, written with CONTS continuation lines; beyond
// MAXCONTWARN warnings in a run, it is only counted.
void CONTWARN(const Place& start, int conts);

// Ends the last statement at the end of the input, and says how many were counted only.
void CONTSEND();

// Forgets the statements written, for a run that starts again.
void CONTSAGAIN();

// A line whose first word is DO: opens a DO WHILE or DO block, or writes the line through.
void DOSTMT();

// What a DO statement whose second word is the N characters at W (N is 0 when there is none)
// opens: WHILEBLK, DOBLK, or 0 for none of our blocks (a labelled DO, no loop control).
inline constexpr int WHILEBLK = 1;  // a DO WHILE block
inline constexpr int DOBLK = 2;     // an unlabelled DO block
int DOKIND(const unsigned char* w, int n);

// True when an END statement whose second word is the N characters at W closes a block.
bool ISENDDO(const unsigned char* w, int n);

// A line whose first word is END: closes the innermost block on END DO, or writes it through.
void ENDSTMT();

// Number of blocks open.
int OPENBLKS();

// Reports, for each block still open, outermost first, where it opened; the translation is
// incomplete.
void OPENREPT();

// The statement label in the label field that starts at COLS (columns 1 to 5, upper-cased or
// not), 0 when the field holds no label.
int LABELOF(const unsigned char* cols);

// Notes that the current line's statement carries LABEL. A label that was also generated is
// reported, once per number, and the translation is incomplete.
void SRCLABEL(int label);

// Notes that LABEL (FIRSTLABEL or the label after the last one noted) was generated for the
// block opening on the current line; a clash is reported as SRCLABEL reports it.
void GENLABEL(int label);

// A run whose generated labels met a label of the source starts again from the top, when its
// input can be read again and its output written again, generating no label the source used.
inline constexpr int MAXROUNDS = 3;  // rounds in one run: one normally, two after a clash

// Whether a label clash in the round about to start makes the run start again (ON: it is not
// reported) or is reported and marks the translation incomplete.
void LABELROUNDS(bool on);

// True when the round that ended met a clash and the run is to start again. The labels the
// source used in it, and in the rounds before, are then never generated, and whatever else was
// noted of labels is forgotten.
bool LABELSAGAIN();

// The first label from LABEL on that may be generated: one the source used in an earlier round
// is skipped. Past MAXLABEL when there is none.
int FREELABEL(int label);

// For a run that starts again: the block stack emptied and the label counter back at its first
// label; the line reading without a held line or an open constant, every hint due again; the
// fast path's place in the input buffer forgotten.
void BLOCKSAGAIN();
void LINESAGAIN();
void FASTAGAIN();

// Writes the dependency rule "TARGET: INPUT INCLUDED..." on UNIT, opened for writing, with an
// empty rule for each included file, and closes it. INPUT is empty for standard input.
void DEPRULE(int unit, const std::string& target, const std::string& input);

// The source label of the statement that ends the innermost open block (a labelled DO loop),
// or 0: a statement with that label must go to the block routines.
extern int ENDLABEL;

// The extended dialect's further statements, entered as DOSTMT is: ENDDO [name], EXIT [name]
// and CYCLE [name], and a logical IF whose statement is one of them. Without the extended
// dialect each line is written through (ENDDO after its hint).
void ENDDOSTMT();
void JUMPSTMT();
void IFSTMT();

// A logical IF's condition as it goes on over its statement's lines: the parentheses still open
// at the end of the line last taken (0 when none is: the statement is no logical IF, or its
// condition has closed), whether that line ended inside a character constant, and the position,
// in that line's text from column 7, after the parenthesis that closed the condition there when
// EXIT or CYCLE follows it (-1 otherwise).
struct IfCond {
  int depth = 0;
  bool quoted = false;
  int after = -1;
};
extern IfCond IFCOND;

// A continuation line on which a logical IF's condition, opened on an earlier line, closes and
// is followed by EXIT or CYCLE [name], as IFCOND says: written with the GOTO; true then. False,
// and nothing done, for any other line.
bool CONTJUMP();

// A line that begins with a construct name and a colon, in the extended dialect: its DO opens
// a block of that name. False, and nothing done, when the line is no named DO.
bool NAMEDSTMT();

// The characters of a name after its first letter: letters, digits and the underscore.
inline constexpr std::array<bool, 256> NAMECHARS = [] {
  std::array<bool, 256> t{};
  for (int c = 0; c < 256; ++c) {
    t[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  }
  return t;
}();
constexpr bool ISNAMECH(unsigned char ch) {
  return NAMECHARS[ch];
}

// Where DO begins in the N characters of TEXT after the colon at position K that ends a
// construct name: the first character after it that is no blank, when D and O, in either case,
// stand there; 0 otherwise. The fast path asks it of source lines, not yet upper-cased.
inline int DOAFTERCOLON(const unsigned char* text, int n, int k) {
  ++k;
  while (k < n && text[k] == BLANK) {
    ++k;
  }
  return k + 1 < n && (text[k] | 0x20) == 'd' && (text[k + 1] | 0x20) == 'o' ? k : 0;
}

// Where the DO of a named DO statement begins in its N characters of TEXT: the position after
// "NAME:" and the blanks after it, or 0 when the text begins with no construct name and colon
// followed by DO.
inline int NAMEDDO(const unsigned char* text, int n) {
  int k = 0;
  while (k < n && ISNAMECH(text[k])) {
    ++k;
  }
  if (k == 0 || !ISLETTER(text[0])) {
    return 0;
  }
  while (k < n && text[k] == BLANK) {
    ++k;
  }
  if (k >= n || text[k] != ':') {
    return 0;  // most statements: no colon after their first word
  }
  return DOAFTERCOLON(text, n, k);
}

// For the fast path, in the extended dialect. LABELDO: the label of the statement text, the N
// characters at TEXT, when it is a labelled DO loop (DO label [,] variable ...), else 0.
// PUSHLABELDO: opens that loop, as the routines open it, for the line AHEAD lines after the
// line last read; false, and nothing done, when no block can open (the routines then refuse).
// POPPLAIN: closes the innermost loops that the statement labelled LABEL, written unchanged,
// ends, when they are labelled DO loops that need nothing written (no EXIT label, and PLAIN, a
// CONTINUE, or no CYCLE); false, and nothing done, otherwise.
int LABELDO(const unsigned char* text, int n);

// Where the label of a labelled DO loop would begin in its statement text, the N characters at
// TEXT: after DO, a blank and the blanks after it, when a digit stands there; 0 when the text
// begins otherwise, and then LABELDO is 0.
inline int LABELDOAT(const unsigned char* text, int n) {
  if (n < 4 || text[0] != 'D' || text[1] != 'O' || text[2] != BLANK) {
    return 0;
  }
  int k = 3;
  while (k < n && text[k] == BLANK) {
    ++k;
  }
  return k < n && ISDIGIT(text[k]) ? k : 0;
}
bool PUSHLABELDO(int label, long long ahead);
bool POPPLAIN(int label, bool plain);

// True when the innermost open block ends at the statement labelled LABEL (not 0).
bool ENDSAT(int label);

// True when LINE is an END DO (or ENDDO) that ends a labelled loop: written as its labelled
// CONTINUE, and every loop it ends closed.
bool TERMENDDO();

// True when the statement text, the N characters at T from its first character that is no
// blank, is a CONTINUE statement: the word and nothing but blanks after it.
inline bool ISCONTINUE(const unsigned char* t, int n) {
  if (n < 8 || std::memcmp(t, "CONTINUE", 8) != 0) {
    return false;
  }
  for (int k = 8; k < n; ++k) {
    if (t[k] != BLANK) {
      return false;
    }
  }
  return true;
}

// True when LINE is a CONTINUE statement.
bool ISCONTINUE();

// Closes every innermost block that the statement labelled LABEL, just written, ends. PLAIN:
// it was a CONTINUE, to which a CYCLE may jump.
void CLOSEAT(int label, bool plain);

// A line whose first word is INCLUDE: with the option on, the named file is read next.
void INCLSTMT();

}  // namespace translate
