// The options of a run and the entry points shared by the driver, the fast path and the statement
// routines. The state of each concern is declared in a header of its own (linestate.h,
// blockstack.h, labels.h, contcount.h, condfollow.h, dolines.h), included by the files that use it.
#pragma once

#include <string>

namespace translate {

extern int OUTUNIT;    // where the translation goes
extern bool INCOPT;    // INCLUDE statements are expanded
extern bool FASTPATH;  // lines that need no statement routine skip them (off only in tests)
extern bool EXTOPT;    // the extended dialect is read: ENDDO, named loops, EXIT, "text", tabs...

// Takes the coming source lines exactly as the line loop would: those that need no statement
// routine straight from the input buffer to the output buffer, DO and END DO statements and
// lines that need continuation lines cleaned into LINE for the routines and the writer. Returns
// at a line the line loop must read itself (a possible directive, an INCLUDE to expand, a line
// longer than MAXREC or not read whole yet) and at the end of the source.
void PLAINLINES();

// With line markers on: the statements written next come from the line last read.
void STMTORIGIN();

// How much of a statement is known when it is dispatched: that it may be a form read across its
// continuation lines, or (the fast path's verdict, from the same tests WHOLESTMT makes) that it
// is settled by its initial line alone.
enum class Reading { kMayGoOn, kAlone };

// Takes the cleaned LINE, LEN characters before its NEWLINE, to the routine its first word
// asks for (KEYWORDS), or writes it; read whole first unless READING says it stands alone.
void DISPATCH(int len, Reading reading);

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

// For a run that starts again: the fast path's place in the input buffer forgotten.
void FASTAGAIN();

// Writes the dependency rule "TARGET: INPUT INCLUDED..." on UNIT, opened for writing, with an
// empty rule for each included file, and closes it. INPUT is empty for standard input.
void DEPRULE(int unit, const std::string& target, const std::string& input);

// A line whose first word is INCLUDE: with the option on, the named file is read next.
void INCLSTMT();

}  // namespace translate
