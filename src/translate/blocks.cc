// Block statements: DO WHILE and unlabelled DO blocks rewritten into FORTRAN 77, closed by END DO.
#include <array>
#include <cstring>
#include <string>

#include "fileio/fileio.h"
#include "include/include.h"
#include "output/output.h"
#include "platform/platform.h"
#include "text/srcform.h"
#include "text/text.h"
#include "translate/translator.h"

namespace translate {
namespace {

constexpr int MAXNEST = 16;  // blocks open at once

int NEST = 0;                               // blocks open; entry NEST is the innermost
std::array<int, MAXNEST + 1> BLKKIND{};     // WHILEBLK or DOBLK, entries 1 to NEST
std::array<int, MAXNEST + 1> BLKLABEL{};    // the label each open block belongs to
std::array<Place, MAXNEST + 1> BLKWHERE{};  // where each open block opened
int NEXTLABEL = FIRSTLABEL;                 // never goes back: no label is handed out twice

// Makes sure one more block can open and, when GENERATE, one more label can be handed out.
// Nothing is stored beyond the tables: the run stops instead.
void check_room(bool generate) {
  if (NEST == MAXNEST) {
    REFUSE(INCLWHERE(), "more than " + std::to_string(MAXNEST) +
                            " DO blocks open at once; close some before opening more");
  }
  if (generate && NEXTLABEL > MAXLABEL) {
    REFUSE(INCLWHERE(), "generated label would pass " + std::to_string(MAXLABEL) +
                            "; split the source into smaller files");
  }
}

int push_block(int kind, int label) {
  ++NEST;
  BLKKIND[NEST] = kind;
  BLKLABEL[NEST] = label;
  BLKWHERE[NEST] = INCLPLACE();
  return label;
}

// Hands out the next label, noted as generated.
int new_label() {
  GENLABEL(NEXTLABEL);
  return NEXTLABEL++;
}

// Starts a statement: LABEL right-aligned in columns 1 to 5 (blank when it is 0), then TEXT,
// which begins with the blank of column 6.
void start_statement(int label, const char* text) {
  constexpr int MAXTEXT = 16;  // the longest TEXT given here, " CONTINUE" and its NEWLINE
  unsigned char piece[LABELWIDTH + MAXTEXT + 1];
  Str digits;
  ITOA(digits, label);
  const int n = label == 0 ? 0 : EOSPOS(digits) - 1;
  for (int i = 0; i < LABELWIDTH; ++i) {
    piece[i] = i < LABELWIDTH - n ? BLANK : digits[i - (LABELWIDTH - n) + 1];
  }
  int k = LABELWIDTH;
  for (const char* c = text; *c != '\0' && k < LABELWIDTH + MAXTEXT; ++c) {
    piece[k++] = static_cast<unsigned char>(*c);
  }
  piece[k] = EOS;
  FPUT77(OUTUNIT, piece);
}

void put_label_digits(int label) {
  Str digits;
  ITOA(digits, label);
  FPUT77(OUTUNIT, digits);
}

void put_char(unsigned char ch) {
  const unsigned char piece[2] = {ch, EOS};
  FPUT77(OUTUNIT, piece);
}

// True for a character of a condition that changes nothing: no NEWLINE, no apostrophe, and no
// parenthesis outside a constant.
bool is_plain(unsigned char ch, bool quoted) {
  if (ch == NEWLINE || ch == APOSTROPHE || ch == EOS) {
    return false;
  }
  return quoted || (ch != '(' && ch != ')');
}

void skip_blanks() {
  while (LINE[SCANPOS] == BLANK) {
    ++SCANPOS;
  }
}

// Reads the next line of a condition into LINE, cleaned as the line loop cleans it, with the
// scan position on its first non-blank character from column 7. Comment lines and lines that
// end before column 7 contribute nothing. At end of input the run stops.
void next_condition_line() {
  for (;;) {
    if (!FINCLUDE(LINE)) {
      FPUTSTR(ERRUNIT, "unexpected eof on while stmt expression");
      FPUTC(ERRUNIT, NEWLINE);
      platform::stop(platform::EXITSTOP);
    }
    if (ISCMT(LINE) || CLEANLN(LINE, LINE) < STMTCOL) {
      continue;  // a condition goes on from column 7 of a further line
    }
    SCANPOS = STMTCOL;
    skip_blanks();
    return;
  }
}

void open_while_block() {
  check_room(LABEL == 0);
  const int label = push_block(WHILEBLK, LABEL != 0 ? LABEL : new_label());
  start_statement(label, " IF");
  skip_blanks();
  while (LINE[SCANPOS] == NEWLINE) {
    next_condition_line();  // the condition starts on a further line
  }
  // Whatever stands here opens the condition.
  put_char('(');
  ++SCANPOS;
  // Only parentheses outside character constants count, so a constant such as ')' cannot end
  // the condition early; constants are read as Fortran reads them, across the lines.
  int depth = 1;
  bool quoted = false;
  while (depth > 0) {
    // Characters that neither end a line nor open, close or count go on as one run.
    int run = 0;
    while (is_plain(LINE[SCANPOS + run], quoted)) {
      ++run;
    }
    FPUT77(OUTUNIT, &LINE[SCANPOS], run);
    SCANPOS += run;
    const unsigned char ch = LINE[SCANPOS];
    if (ch == NEWLINE) {
      next_condition_line();
      continue;
    }
    if (ch == APOSTROPHE) {
      if (quoted && LINE[SCANPOS + 1] == APOSTROPHE) {
        put_char(ch);  // a doubled apostrophe stays inside the constant
        ++SCANPOS;
      } else {
        quoted = !quoted;
      }
    } else if (!quoted && ch == '(') {
      ++depth;
    } else if (!quoted && ch == ')') {
      --depth;
    }
    put_char(ch);
    ++SCANPOS;
  }
  FPUT77(OUTUNIT, " THEN\n");
}

void open_do_block() {
  check_room(true);
  const int label = push_block(DOBLK, new_label());
  // The DO line's own label stays on the rewritten DO, so a jump to it still lands there.
  start_statement(LABEL, " DO ");
  put_label_digits(label);
  put_char(BLANK);
  FPUT77(OUTUNIT, WORD);
  FPUT77(OUTUNIT, &LINE[SCANPOS]);
}

// The length of WORD, 0 when it is the line end.
int word_length() {
  return WORD[1] == NEWLINE ? 0 : EOSPOS(WORD) - 1;
}

}  // namespace

int DOKIND(const unsigned char* w, int n) {
  if (n == 5 && std::memcmp(w, "WHILE", 5) == 0) {
    return WHILEBLK;
  }
  return n > 0 && ISLETTER(w[0]) ? DOBLK : 0;
}

bool ISENDDO(const unsigned char* w, int n) {
  return n == 2 && w[0] == 'D' && w[1] == 'O';
}

void DOSTMT() {
  GETWORD(WORD, LINE, SCANPOS);
  const int kind = DOKIND(&WORD[1], word_length());
  if (kind == WHILEBLK) {
    open_while_block();
  } else if (kind == DOBLK) {
    open_do_block();
  } else {
    FPUT77(OUTUNIT, LINE);  // a labelled DO, or no loop control: not a block of ours
  }
}

void ENDSTMT() {
  GETWORD(WORD, LINE, SCANPOS);
  if (!ISENDDO(&WORD[1], word_length())) {
    FPUT77(OUTUNIT, LINE);
    return;
  }
  if (NEST == 0) {
    FPUTSTR(ERRUNIT, "END DO without DO");
    FPUTC(ERRUNIT, NEWLINE);
    return;
  }
  const int label = BLKLABEL[NEST];
  // The END DO line's own label goes on its first closing statement, so a jump to it ends
  // the current iteration.
  if (BLKKIND[NEST] == WHILEBLK) {
    start_statement(LABEL, " GOTO ");
    put_label_digits(label);
    FPUT77(OUTUNIT, "\n      END IF\n");
  } else {
    if (LABEL != 0) {
      start_statement(LABEL, " CONTINUE\n");
    }
    start_statement(label, " CONTINUE\n");
  }
  --NEST;
}

int OPENBLKS() {
  return NEST;
}

void OPENREPT() {
  for (int k = 1; k <= NEST; ++k) {
    UNDONE(PLACETEXT(BLKWHERE[k]), std::string(BLKKIND[k] == WHILEBLK ? "DO WHILE" : "DO") +
                                       " block opened here is not closed; add its END DO");
  }
}

}  // namespace translate
