// State and entry points shared by the driver, block rewriting and the INCLUDE statement.
#pragma once

#include <string>

#include "text/buffer.h"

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

// Takes the coming source lines exactly as the line loop would: those that need no statement
// routine straight from the input buffer to the output buffer, DO and END DO statements and
// lines that need continuation lines cleaned into LINE for the routines and the writer. Returns
// at a line the line loop must read itself (a possible directive, an INCLUDE to expand, a line
// longer than MAXREC or not read whole yet) and at the end of the source.
void PLAINLINES();

// Takes the cleaned LINE, LEN characters before its NEWLINE, to the routine its first word
// asks for (KEYWORDS), or writes it.
void DISPATCH(int len);

// Cleans the line LINE as read (text, NEWLINE, EOS; at most LINECOLS characters): cuts it at its
// in-line comment and puts it, upper-cased outside constants, into RAISED, which may be LINE
// itself. Returns the length left before the NEWLINE. Changes LINE and RAISED.
int CLEANLN(Str& raised, Str& line);

// True when LINE, as read or cleaned, is a comment line (ISCMTCH of its column 1).
bool ISCMT(const Str& line);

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

// Writes the dependency rule "TARGET: INPUT INCLUDED..." on UNIT, opened for writing, with an
// empty rule for each included file, and closes it. INPUT is empty for standard input.
void DEPRULE(int unit, const std::string& target, const std::string& input);

// A line whose first word is INCLUDE: with the option on, the named file is read next.
void INCLSTMT();

}  // namespace translate
