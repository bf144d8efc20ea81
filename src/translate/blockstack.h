// The block stack: the DO loops open, the routines of the statements that open, close and leave
// them, and the readers of the DO forms they ask.
#pragma once

#include <string>

#include "text/text.h"
#include "translate/names.h"
#include "translate/stmtwords.h"

namespace translate {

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
int OPENBLOCKS();

// Reports, for each block still open, outermost first, where it opened; the translation is
// incomplete.
void REPORTOPEN();

// For a run that starts again: the block stack emptied and the label counter back at its first
// label.
void BLOCKSAGAIN();

// Stops the run on a statement the translation cannot give a FORTRAN 77 form, with WHAT at the
// statement's line: the translation is incomplete (exit status 2).
[[noreturn]] void refuse_form(const std::string& what);

// The source label of the statement that ends the innermost open block (a labelled DO loop),
// or 0: a statement with that label must go to the block routines.
extern int ENDLABEL;

// The extended dialect's further statements, entered as DOSTMT is: ENDDO [name], EXIT [name]
// and CYCLE [name], and a logical IF whose statement is one of them. Without the extended
// dialect each line is written through (ENDDO after its hint).
void ENDDOSTMT();
void JUMPSTMT();
void IFSTMT();

// A line that begins with a construct name and a colon, in the extended dialect: its DO opens
// a block of that name. False, and nothing done, when the line is no named DO.
bool NAMEDSTMT();

// Where DO begins in the N characters of TEXT after the colon at position K that ends a
// construct name: the first character after it that is no blank, when D and O, in either case,
// stand there; 0 otherwise. The fast path asks it of source lines, not yet upper-cased, so the
// two letters are tested here in either case rather than matched against the word table.
inline int WHEREDOFOLLOWS(const unsigned char* text, int n, int k) {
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
  return WHEREDOFOLLOWS(text, n, k);
}

// For the fast path, in the extended dialect: the label of the statement text, the N characters
// at TEXT, when it is a labelled DO loop (DO label [,] variable ...), else 0.
int LOOPLABEL(const unsigned char* text, int n);

// Where the label of a labelled DO loop would begin in its statement text, the N characters at
// TEXT: after DO, a blank and the blanks after it, when a digit stands there; 0 when the text
// begins otherwise, and then LOOPLABEL is 0.
inline int DOLABELSTART(const unsigned char* text, int n) {
  const int d = n >= 4 ? WORDAT(text, n, Kw::kDo) : 0;
  if (d == 0 || text[d] != BLANK) {
    return 0;
  }
  int k = d + 1;
  while (k < n && text[k] == BLANK) {
    ++k;
  }
  return k < n && ISDIGIT(text[k]) ? k : 0;
}

// For the fast path: opens the labelled DO loop of LABEL, as the routines open it, for the line
// AHEAD lines after the line last read; false, and nothing done, when no block can open (the
// routines then refuse).
bool OPENLABELLEDDO(int label, long long ahead);

// For the fast path: closes the innermost loops that the statement labelled LABEL, written
// unchanged, ends, when they are labelled DO loops that need nothing written (no EXIT label,
// and PLAIN, a CONTINUE, or no CYCLE); false, and nothing done, otherwise.
bool CLOSESILENTLY(int label, bool plain);

// True when the innermost open block ends at the statement labelled LABEL (not 0).
bool ENDSINNERLOOP(int label);

// True when the innermost open block ends at the statement labelled LABEL and closing the
// blocks that end there writes lines after it: any but labelled DO loops that no EXIT leaves
// and no CYCLE goes on. Such a terminal statement is read whole, so that those lines follow its
// last line; a loop written as it stands needs nothing after its terminal statement, whose
// lines are then written as they come.
bool ENDSWITHLINES(int label);

// True when LINE is an END DO (or ENDDO) that ends a labelled loop: written as its labelled
// CONTINUE, and every loop it ends closed.
bool TERMINALENDDO();

// True when the statement text, the N characters at T from its first character that is no
// blank, is a CONTINUE statement: the word and nothing but blanks after it.
inline bool CONTINUESTMT(const unsigned char* t, int n) {
  const int w = WORDAT(t, n, Kw::kContinue);
  if (w == 0) {
    return false;
  }
  for (int k = w; k < n; ++k) {
    if (t[k] != BLANK) {
      return false;
    }
  }
  return true;
}

// True when LINE is a CONTINUE statement.
bool CONTINUEINLINE();

// Closes every innermost block that the statement labelled LABEL, just written, ends. PLAIN:
// it was a CONTINUE, to which a CYCLE may jump.
void CLOSEATLABEL(int label, bool plain);

}  // namespace translate
