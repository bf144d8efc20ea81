// The condition follower: a logical IF's condition followed over its statement's lines, to find
// the EXIT or CYCLE after it.
#pragma once

#include "text/buffer.h"
#include "text/parenscan.h"
#include "translate/names.h"
#include "translate/stmtwords.h"

namespace translate {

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
bool CONTINUEDJUMP();

// True when the word that ends at E in TEXT (trailing blanks before E skipped) is EXIT or CYCLE;
// B is set to where that word begins.
inline bool jump_word_before(const unsigned char* text, int e, int& b) {
  while (e > 0 && text[e - 1] == BLANK) {
    --e;
  }
  b = e;
  while (b > 0 && ISNAMECH(text[b - 1])) {
    --b;
  }
  const int n = e - b;
  return ISWORD(text + b, n, Kw::kExit) || ISWORD(text + b, n, Kw::kCycle);
}

// True when the LEN characters at TEXT end with EXIT or CYCLE, or with one of them and a name.
inline bool ENDSWITHJUMP(const unsigned char* text, int len) {
  int b = 0;
  return jump_word_before(text, len, b) || jump_word_before(text, b, b);
}

// Reads the N characters at TEXT from position K on as a condition's text, counting from the
// state in C. Returns the position of the parenthesis at which the condition closes; -1 when
// the line ends first, C then holding what is still open.
inline int cond_close(const unsigned char* text, int n, int k, IfCond& c) {
  return PARENEND(text, n, k, c.depth, c.quoted);
}

// FOLLOWCONDITION for the first line of a statement, whose condition state is reset: a logical IF's
// condition is followed to this line's end.
inline void if_first_line(const unsigned char* text, int n) {
  int k = 0;
  while (k < n && text[k] == BLANK) {
    ++k;  // the line loop keeps the blanks before the statement
  }
  const int w = n - k >= 3 ? WORDAT(text + k, n - k, Kw::kIf) : 0;
  if (w == 0) {
    return;
  }
  k += w;
  while (k < n && text[k] == BLANK) {
    ++k;
  }
  if (k < n && text[k] == '(' && cond_close(text, n, k, IFCOND) >= 0) {
    IFCOND.quoted = false;
  }
}

// FOLLOWCONDITION for a continuation line.
inline bool if_continued(const unsigned char* text, int n) {
  if (IFCOND.depth == 0) {
    return false;
  }
  const int m = cond_close(text, n, 0, IFCOND);
  if (m < 0 || !ENDSWITHJUMP(text + m + 1, n - m - 1)) {
    return false;
  }
  IFCOND.after = m + 1;
  return true;
}

// Takes one line of a statement into IFCOND, the N characters at TEXT from column 7 on, CONT
// when it is a continuation line: a logical IF's condition left open at the end of its first
// line is followed across the lines after it. True when the condition closes on this
// continuation line and EXIT or CYCLE follows; each line is taken once, by one of the paths.
// LAST when the line is known to be its statement's last: a condition it opens is not followed.
inline bool FOLLOWCONDITION(const unsigned char* text, int n, bool cont, bool last) {
  IFCOND.after = -1;
  if (cont) {
    return if_continued(text, n);
  }
  IFCOND.depth = 0;
  IFCOND.quoted = false;
  if (!last) {
    if_first_line(text, n);
  }
  return false;
}

}  // namespace translate
