// The one reader of a DO statement of the extended dialect: what it opens, read from its text.
// The DO routine and the fast path both ask it, so a form it reads is read alike on both.
#pragma once

namespace translate {

// What a DO statement is.
enum class DoForm {
  kNone,        // no loop of ours: the statement is written as it stands
  kWhile,       // DO [label [,]] WHILE (condition), or DOWHILE (condition)
  kBlock,       // DO variable = ... : an unlabelled DO loop, closed by END DO
  kLabelled,    // DO label [,] variable = ... : ended by the statement with that label
  kEndless,     // DO [label] with no loop control
  kConcurrent,  // DO [label [,]] CONCURRENT (...): no FORTRAN 77 form here
};

struct DoRead {
  DoForm form;
  int label;     // the terminal statement's label, 0 when the loop has none
  int at;        // where what follows DO, its label and comma begins (for kWhile: after WHILE)
  int close;     // kWhile: where the parenthesis that closes the condition stands, 0 when the
                 // condition goes on beyond the text
  bool glued;    // kWhile: WHILE( with its parenthesis glued
  bool oneword;  // kWhile: DOWHILE as one word
  int open;      // kWhile with CLOSE 0: the parentheses of the condition still open at the
                 // text's end, 0 when the condition has not begun in the text
  bool quoted;   // kWhile with OPEN: the text ends inside a character constant of the condition
};

// Reads the N upper-cased characters at T, a statement from its first word on (no NEWLINE
// among them), as a DO statement.
DoRead READDO(const unsigned char* t, int n);

// As READDO, for a statement that READDO is asked of again (the test of whether a DO statement
// is read whole, made before its routine reads it): the reading is kept, and READDO gives it
// for the same text without reading it again.
DoRead READDOAHEAD(const unsigned char* t, int n);

// The label of a DO statement whose text after the word DO, from its first digit, is the N
// characters at T: 1 to 5 digits, not all zero, then blanks, an optional comma and blanks.
// AFTER is set to where what follows begins. 0 when no such label stands there.
int DOLABEL(const unsigned char* t, int n, int& after);

}  // namespace translate
