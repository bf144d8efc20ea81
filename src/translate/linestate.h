// The line being read: its text as read and cleaned, the constant it ends in, the lines read
// ahead and held back, and where it stands in the source.
#pragma once

#include <string>

#include "include/include.h"
#include "text/buffer.h"

namespace translate {

extern Str RAWLINE;  // the current line as read, in-line comment cut off, case kept
extern Str LINE;     // the current line upper-cased outside apostrophes: text, NEWLINE, EOS
extern Str WORD;     // the word last taken from LINE
extern int SCANPOS;  // column of LINE where the next word search starts
extern int LABEL;    // the current line's statement label, 0 when it has none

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

// Cleans the line LINE as read (text, NEWLINE, EOS; at most LINECOLS characters): cuts it at its
// in-line comment and puts it, upper-cased outside constants, into RAISED, which may be LINE
// itself. Returns the length left before the NEWLINE. Changes LINE and RAISED.
int CLEANLN(Str& raised, Str& line);

// True when LINE, as read or cleaned, is a comment line by the mark in its column 1 alone
// (COMMENTCOL1); a blank line or one of nothing but an in-line comment is found by ISCOMMENTLINE.
bool MARKEDCOMMENT(const Str& line);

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
bool ISCOMMENTLINE(const Str& raw);

// True when the line as read (not a comment line) continues the statement before it: column
// 6 holds neither a blank nor a zero.
bool CONTLINE(const Str& raw);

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

// Lines read ahead that can be held back at once: a statement of up to 255 continuation lines,
// as many as a Fortran 2003 compiler must take, is read whole with the line after it (one more
// continuation line read shows that a statement goes on past them).
inline constexpr int MAXHELD = 257;

// How many more lines UNREAD can take now.
int HELDROOM();

// The line NEXTLINE gives next when it is one held back, else nullptr.
const Str* NEXTHELD();

// NEXTBEGINSSTMT is true when the next line that is no comment line is known to begin a
// statement: SETNEXTBEGINS says so (the fast path, which looked at it), and reading or giving
// back a line makes it unknown again.
void SETNEXTBEGINS(bool known);
bool NEXTBEGINSSTMT();

// Gives LINE, read at PLACE, back: NEXTLINE reads it next, before the lines held back already.
// The caller makes sure HELDROOM is not 0.
void UNREAD(const Str& line, const Place& place);

// Where the line being taken stands in the source, for messages: the line NEXTLINE gave last,
// or the line the fast path took last; a statement read whole stands at its initial line.
Place LINEPLACE();
std::string LINEWHERE();
void SETLINEPLACE(const Place& place);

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

// True when the next line that is no comment line may continue the statement being taken: false
// when it surely does not, as the fast path found (NEXTBEGINSSTMT), or read from the line held
// back or from the source's buffer. Without the extended dialect a line with a tab in columns 1
// to 6 continues nothing.
bool NEXTMAYGOON();

// The default dialect's changes to the source line RAW as read, as flags: CHANGEDQUOTE when a
// double-quoted constant begins on it (its case and its "!" are read by the default rules), and
// CHANGEDHOLL when a Hollerith constant begins on it whose characters those rules upper-case or
// cut off. Constants are found as the extended dialect finds them, from column 1 outside every
// constant.
inline constexpr int CHANGEDQUOTE = 1;
inline constexpr int CHANGEDHOLL = 2;
int DEFAULTCHANGES(const Str& raw);

// For a run that starts again: the line reading without a held line or an open constant, every
// hint due again.
void LINESAGAIN();

}  // namespace translate
