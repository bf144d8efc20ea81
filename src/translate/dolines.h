// The lines of a DO statement written as they come: those of its continuation lines that add no
// text are left out.
#pragma once

#include "text/buffer.h"

namespace translate {

// After the initial line of a DO statement (or the IF of a DO WHILE) is written: when the next
// line that is no comment line may continue it, the statement's further lines are taken by the
// line loop, which leaves out those of them that add no text. Written after the statement, such
// a line is one some FORTRAN 77 readers refuse in a DO statement, and it adds nothing to it.
// Holds the next line back, so that the fast path stops before it.
void OPENDOLINES();

// True while the lines of a DO statement are taken as OPENDOLINES says: the fast path leaves
// them to the line loop.
bool DOLINESOPEN();

// For the line loop, while DOLINESOPEN: true when the line, RAW as read and LINE as cleaned, LEN
// characters before its NEWLINE, is a continuation line of the DO statement that adds no text
// (a blank label field, then nothing but blanks from column 7 on, an in-line comment cut off):
// it is then left out. A line that is neither such a line, a comment line nor another
// continuation line begins a statement, and ends the DO statement's lines.
bool TEXTLESSDOLINE(const Str& raw, int len);

// For a run that starts again: no DO statement's lines are open.
void DOLINESAGAIN();

}  // namespace translate
