// Block statements: DO WHILE and unlabelled DO blocks rewritten into FORTRAN 77, closed by END DO;
// in the extended dialect also labelled DO loops, endless DO loops, names, EXIT and CYCLE.
#include <array>
#include <cstring>
#include <string>

#include "fileio/fileio.h"
#include "include/include.h"
#include "output/output.h"
#include "platform/platform.h"
#include "text/parenscan.h"
#include "text/srcform.h"
#include "text/text.h"
#include "translate/blockstack.h"
#include "translate/condfollow.h"
#include "translate/dolines.h"
#include "translate/doread.h"
#include "translate/ifread.h"
#include "translate/labels.h"
#include "translate/linestate.h"
#include "translate/names.h"
#include "translate/stmtwords.h"
#include "translate/translator.h"

namespace translate {

int ENDLABEL = 0;
IfCond IFCOND;

namespace {

constexpr int MAXNEST = 16;  // blocks open at once
constexpr int LOOPBLK = 3;   // a DO without loop control: an endless loop
constexpr int LABELBLK = 4;  // a DO whose terminal statement carries its label

int NEST = 0;                               // blocks open; entry NEST is the innermost
std::array<int, MAXNEST + 1> BLKKIND{};     // WHILEBLK, DOBLK, LOOPBLK or LABELBLK
std::array<int, MAXNEST + 1> BLKLABEL{};    // the label each open block belongs to
std::array<int, MAXNEST + 1> BLKEND{};      // the source label of its terminal statement, or 0
std::array<int, MAXNEST + 1> BLKEXIT{};     // the label after the block EXIT jumps to, or 0
std::array<bool, MAXNEST + 1> BLKCYCLE{};   // a CYCLE jumps to its terminal statement
std::array<Str, MAXNEST + 1> BLKNAME{};     // its construct name, empty when it has none
std::array<Place, MAXNEST + 1> BLKWHERE{};  // where each open block opened
int NEXTLABEL = FIRSTLABEL;                 // never goes back: no label is handed out twice
Str NAME{};                                 // the name of the construct being opened
int DOCOL = 0;  // where the DO of a named DO statement begins, 0 for a DO without name

const Str KWDO = MKSTR(WORDTEXT(Kw::kDo));

// Makes sure one more block can open and, when GENERATE, one more label can be handed out.
// Nothing is stored beyond the tables: the run stops instead.
void check_room(bool generate) {
  if (NEST == MAXNEST) {
    REFUSE(LINEWHERE(), "more than " + std::to_string(MAXNEST) +
                            " DO blocks open at once; close some before opening more");
  }
  if (generate && FREELABEL(NEXTLABEL) > MAXLABEL) {
    REFUSE(LINEWHERE(), "generated label would pass " + std::to_string(MAXLABEL) +
                            "; split the source into smaller files");
  }
}

// True when a loop ended by the statement labelled END (not 0) has a CYCLE that jumps to that
// statement: a loop opened now and ended there too would put that jump inside its range.
bool cycled_at(int end) {
  for (int b = 1; b <= NEST; ++b) {
    if (BLKEND[b] == end && BLKCYCLE[b]) {
      return true;
    }
  }
  return false;
}

// True when a labelled DO loop, whose DO statement stays as it is, ends at the statement
// labelled END: a loop opened now that closes with statements of its own after that statement
// would leave that DO loop's end inside it.
bool labelled_at(int end) {
  for (int b = 1; b <= NEST; ++b) {
    if (BLKEND[b] == end && BLKKIND[b] == LABELBLK) {
      return true;
    }
  }
  return false;
}

// Opens a block of KIND belonging to LABEL, ended by the statement labelled END (0: by END DO),
// named NAME. Returns LABEL.
int push_block(int kind, int label, int end = 0) {
  if (end != 0 && cycled_at(end)) {
    refuse_form("refused: a CYCLE of the DO loop ending at label " + std::to_string(end) +
                " jumps to that statement, which this loop would share; give the outer loop a " +
                "terminal statement of its own");
  }
  if (end != 0 && kind != LABELBLK && labelled_at(end)) {
    refuse_form("refused: this loop would close after the statement labelled " +
                std::to_string(end) + ", which also ends the labelled DO loop around it; give " +
                "one of the loops a terminal statement of its own");
  }
  ++NEST;
  BLKKIND[NEST] = kind;
  BLKLABEL[NEST] = label;
  BLKEND[NEST] = end;
  BLKEXIT[NEST] = 0;
  BLKCYCLE[NEST] = false;
  BLKNAME[NEST][1] = EOS;
  if (NAME[1] != EOS) {
    BLKNAME[NEST] = NAME;  // most blocks have no name
  }
  BLKWHERE[NEST] = LINEPLACE();
  NAME[1] = EOS;
  ENDLABEL = end;
  return label;
}

// Hands out the next label, noted as generated; in a run started again, none the source used.
int new_label() {
  NEXTLABEL = FREELABEL(NEXTLABEL);
  GENLABEL(NEXTLABEL);
  return NEXTLABEL++;
}

// Starts a statement: LABEL right-aligned in columns 1 to 5 (blank when it is 0; of a longer
// one its last five digits), then TEXT, which begins with the blank of column 6. A TEXT that
// ends with a NEWLINE completes the line. The pieces go to the writer as counted runs, which
// it takes without a search.
void start_statement(int label, const char* text) {
  constexpr int MAXTEXT = 16;  // the longest TEXT given here, " CONTINUE" and its NEWLINE
  unsigned char piece[LABELWIDTH + MAXTEXT];
  std::memset(piece, BLANK, LABELWIDTH);
  if (label != 0) {
    unsigned char digits[MAXDIGITS];
    const int n = DIGITS(digits, label);
    const int kept = n < LABELWIDTH ? n : LABELWIDTH;
    std::memcpy(piece + LABELWIDTH - kept, digits + n - kept, static_cast<std::size_t>(kept));
  }
  const std::size_t given = std::strlen(text);
  const int n = static_cast<int>(given < MAXTEXT ? given : MAXTEXT);
  std::memcpy(piece + LABELWIDTH, text, static_cast<std::size_t>(n));
  const int len = LABELWIDTH + n;
  if (piece[len - 1] == NEWLINE) {
    FPUT77LINE(OUTUNIT, piece, len - 1);
  } else {
    FPUT77(OUTUNIT, piece, len);
  }
}

void put_label_digits(int label) {
  unsigned char digits[MAXDIGITS];
  FPUT77(OUTUNIT, digits, DIGITS(digits, label));
}

// CH is no NEWLINE.
void put_char(unsigned char ch) {
  FPUT77(OUTUNIT, &ch, 1);
}

void skip_blanks() {
  while (LINE[SCANPOS] == BLANK) {
    ++SCANPOS;
  }
}

// Reports an END DO with no block open; the line is dropped.
void end_without_do() {
  FPUTSTR(ERRUNIT, "END DO without DO");
  FPUTC(ERRUNIT, NEWLINE);
  REPORT(LINEWHERE(), "this END DO closes no loop, as none is open; the line is dropped");
}

// Stops the run at the end of the input inside a condition.
[[noreturn]] void eof_in_condition() {
  FPUTSTR(ERRUNIT, "unexpected eof on while stmt expression");
  FPUTC(ERRUNIT, NEWLINE);
  // The inherited text names no place: the line of ours says where the condition began.
  REPORTERROR(PLACETEXT(BLKWHERE[NEST]),
              "the input ends inside the condition of this DO WHILE; close its parentheses");
  platform::stop(platform::EXITSTOP);
}

// Reads the next line of a condition into LINE, cleaned as the line loop cleans it, with the
// scan position on its first non-blank character from column 7. Comment lines and lines that
// end before column 7 contribute nothing. A condition that ends inside a constant goes on with
// the next line that is no comment line, from its column 7 on, blanks and case kept, after the
// constant is padded to column 132. At end of input the run stops.
void next_condition_line() {
  if (ENDQ.kind != Quote::kOut) {
    PADCONST();
    do {
      if (!NEXTLINE(RAWLINE)) {
        eof_in_condition();
      }
    } while (ISCOMMENTLINE(RAWLINE));
    for (int c = 1; c < STMTCOL; ++c) {
      LINE[c] = BLANK;
    }
    CLEANFROM(RAWLINE, STMTCOL, ENDQ);
    SCANPOS = STMTCOL;
    return;
  }
  for (;;) {
    int len = 0;
    if (EXTOPT) {
      if (!NEXTLINE(RAWLINE)) {
        eof_in_condition();
      }
      if (MARKEDCOMMENT(RAWLINE)) {
        continue;
      }
      if (EXTMARKS(RAWLINE)) {
        len = CLEANFROM(RAWLINE, 1, QState{Quote::kOut, 0});
      } else {
        len = CLEANLN(LINE, RAWLINE);
        ENDSTATE(RAWLINE, len);
      }
    } else {
      if (!NEXTLINE(RAWLINE)) {
        eof_in_condition();
      }
      if (MARKEDCOMMENT(RAWLINE)) {
        continue;
      }
      len = CLEANLN(LINE, RAWLINE);
      ENDSTATE(RAWLINE, len);
    }
    if (MARKEDCOMMENT(LINE) || len < STMTCOL) {
      continue;  // a condition goes on from column 7 of a further line
    }
    SCANPOS = STMTCOL;
    skip_blanks();
    return;
  }
}

// Opens a DO WHILE block (ending after the statement labelled END, when not 0) whose condition
// starts at SCANPOS or on a further line. CLOSE, when not 0, is the column of the parenthesis
// that closes a condition held by this line, as close_paren found it. OPEN, when not 0: the
// condition begins on this line and goes on beyond it, with OPEN parentheses and, when QUOTED,
// a character constant still open at the line's end, as the DO reader found them.
void open_while_block(int end = 0, int close = 0, int open = 0, bool quoted = false) {
  check_room(LABEL == 0);
  const int label = push_block(WHILEBLK, LABEL != 0 ? LABEL : new_label(), end);
  start_statement(label, " IF");
  skip_blanks();
  if (close != 0) {
    // The condition is known whole.
    FPUT77(OUTUNIT, &LINE[SCANPOS], close - SCANPOS + 1);
    SCANPOS = close + 1;
    FPUT77(OUTUNIT, " THEN\n");
    OPENDOLINES();
    return;
  }
  while (LINE[SCANPOS] == NEWLINE) {
    next_condition_line();  // the condition starts on a further line
  }
  // Whatever stands here opens the condition.
  put_char('(');
  ++SCANPOS;
  // Only parentheses outside character constants count, so a constant such as ')' cannot end
  // the condition early; constants are read as Fortran reads them, across the lines. Each line's
  // part of the condition is written as it stands.
  int depth = open != 0 ? open : 1;
  bool read = open != 0;  // this line's part of the condition is read already
  for (;;) {
    const int close = read ? -1 : PARENEND(&LINE[0], MAXSTR + 1, SCANPOS, depth, quoted);
    read = false;
    if (close >= 0) {
      FPUT77(OUTUNIT, &LINE[SCANPOS], close - SCANPOS + 1);
      break;
    }
    const auto* nl = static_cast<const unsigned char*>(
        std::memchr(&LINE[SCANPOS], NEWLINE, static_cast<std::size_t>(MAXSTR + 1 - SCANPOS)));
    const int end = nl != nullptr ? static_cast<int>(nl - &LINE[0]) : EOSPOS(LINE);
    FPUT77(OUTUNIT, &LINE[SCANPOS], end - SCANPOS);
    next_condition_line();
  }
  FPUT77(OUTUNIT, " THEN\n");
  OPENDOLINES();
}

void open_do_block() {
  check_room(true);
  const int label = push_block(DOBLK, new_label());
  // The DO line's own label stays on the rewritten DO, so a jump to it still lands there.
  start_statement(LABEL, " DO ");
  put_label_digits(label);
  put_char(BLANK);
  FPUT77(OUTUNIT, WORD);
  PUTREST(SCANPOS);
  OPENDOLINES();
}

// The scanning of the extended dialect's statements, on LINE.

int skip_from(int p) {
  while (LINE[p] == BLANK) {
    ++p;
  }
  return p;
}

// The length of the word W when LINE holds it from column P on, 0 otherwise.
int word_at(int p, Kw w) {
  return WORDAT(&LINE[p], MAXSTR + 1 - p, w);
}

// Reads a name (a letter, then letters, digits and underscores) from column P into NAMEOUT and
// returns the column after it; P itself, and NAMEOUT empty, when no name starts there.
int read_name(int p, Str& nameout) {
  int k = 1;
  if (ISLETTER(LINE[p])) {
    while (ISNAMECH(LINE[p]) && k < MAXSTR) {
      nameout[k++] = LINE[p++];
    }
  }
  nameout[k] = EOS;
  return p;
}

bool rest_blank(int p) {
  return LINE[skip_from(p)] == NEWLINE;
}

// Column of the parenthesis at which DEPTH, counted from column P on (constants skipped),
// drops to 0; 0 when the line ends first, DEPTH then holding what is still open. Changes DEPTH.
int close_paren(int p, int& depth) {
  bool quoted = false;
  const int k = PARENEND(&LINE[0], MAXSTR + 1, p, depth, quoted);
  return k < 0 ? 0 : k;
}

// Column of the parenthesis that closes the one in column P, constants skipped; 0 when the line
// ends first.
int match_paren(int p) {
  int depth = 0;
  return close_paren(p, depth);
}

// True when what follows column P ends a DO WHILE as the extended dialect reads it: a condition
// in parentheses with nothing but blanks after it, or the line's end (the condition follows).
// CLOSE is set to the column of the parenthesis closing a condition that ends on this line, 0
// otherwise. Changes CLOSE.
bool while_after(int p, int& close) {
  close = 0;
  const int q = skip_from(p);
  if (LINE[q] == NEWLINE) {
    return true;
  }
  if (LINE[q] != '(') {
    return false;
  }
  const int m = match_paren(q);
  close = m;
  return m == 0 || rest_blank(m + 1);
}

// True when "WHILE" stands in column P as a word of its own or glued to its parenthesis.
bool while_word_at(int p) {
  const int e = p + word_at(p, Kw::kWhile);
  return e != p && (LINE[e] == BLANK || LINE[e] == '(' || LINE[e] == NEWLINE);
}

// True when "WHILE(" stands in column P: WHILE glued to its parenthesis.
bool glued_while_at(int p) {
  const int e = p + word_at(p, Kw::kWhile);
  return e != p && LINE[e] == '(';
}

// Where the DO WHILE's condition of a line whose first word is WORD (ending at SCANPOS) begins:
// the column after WHILE, or 0 when the line is no DO WHILE of the extended dialect. GLUED is
// set for DO WHILE( with its parenthesis glued, ONEWORD for DOWHILE; CLOSE as while_after sets
// it.
int while_start(bool& glued, bool& oneword, int& close) {
  close = 0;
  glued = false;
  oneword = false;
  const int len = EOSPOS(WORD) - 1;
  const int start = SCANPOS - len;  // the column of the first word
  const int dw = WORDLENGTH(Kw::kDoWhile);
  if (len >= dw && word_at(start, Kw::kDoWhile) != 0 && (len == dw || LINE[start + dw] == '(')) {
    oneword = true;
    return while_after(start + dw, close) ? start + dw : 0;
  }
  if (!EQUAL(WORD, KWDO)) {
    return 0;
  }
  const int q = skip_from(SCANPOS);
  if (!while_word_at(q)) {
    return 0;
  }
  const int e = q + WORDLENGTH(Kw::kWhile);
  glued = LINE[e] == '(';
  return while_after(e, close) ? e : 0;
}

// True when the rest of the line from column P is nothing or one name, which goes to NAMEOUT.
bool name_or_nothing(int p, Str& nameout) {
  const int q = skip_from(p);
  nameout[1] = EOS;
  if (LINE[q] == NEWLINE) {
    return true;
  }
  const int r = read_name(q, nameout);
  return r != q && rest_blank(r);
}

// True when the line is END DO or ENDDO, followed by nothing or one name (NAMEOUT).
bool end_do_line(Str& nameout) {
  const int q = skip_from(STMTCOL);
  int r = 0;
  const int end = word_at(q, Kw::kEnd);
  if (const int enddo = word_at(q, Kw::kEndDo); enddo != 0) {
    r = q + enddo;
  } else if (end != 0 && LINE[q + end] == BLANK && word_at(skip_from(q + end), Kw::kDo) != 0) {
    r = skip_from(q + end) + WORDLENGTH(Kw::kDo);
  } else {
    return false;
  }
  return (LINE[r] == BLANK || LINE[r] == NEWLINE) && name_or_nothing(r, nameout);
}

std::string text_of(const Str& s) {
  return std::string(reinterpret_cast<const char*>(TEXT(s)));
}

// "DO 10", naming the labelled loop of block B.
std::string loop_of(int b) {
  return "DO " + std::to_string(BLKLABEL[b]);
}

void label_room() {
  if (FREELABEL(NEXTLABEL) > MAXLABEL) {
    REFUSE(LINEWHERE(), "generated label would pass " + std::to_string(MAXLABEL) +
                            "; split the source into smaller files");
  }
}

// Takes the innermost block off the stack; the label EXIT jumps to follows it.
void pop_block() {
  const int exit = BLKEXIT[NEST];
  --NEST;
  ENDLABEL = NEST > 0 ? BLKEND[NEST] : 0;
  if (exit != 0) {
    start_statement(exit, " CONTINUE\n");
  }
}

void put_while_end(int linelabel, int top) {
  start_statement(linelabel, " GOTO ");
  put_label_digits(top);
  FPUT77(OUTUNIT, "\n");
}

// Closes the innermost block on an END DO whose line carries LINELABEL (0 for none).
void close_innermost(int linelabel) {
  const int label = BLKLABEL[NEST];
  switch (BLKKIND[NEST]) {
  case WHILEBLK:
    put_while_end(linelabel, label);
    FPUT77(OUTUNIT, "      END IF\n");
    break;
  case LOOPBLK:
    put_while_end(linelabel, label);
    break;
  default:  // DOBLK, LABELBLK: the terminal CONTINUE, after one carrying the line's label
    if (linelabel != 0 && (BLKKIND[NEST] == DOBLK || linelabel != label)) {
      start_statement(linelabel, " CONTINUE\n");
    }
    start_statement(label, " CONTINUE\n");
    break;
  }
  pop_block();
}

// Closes every innermost block that the statement labelled LABEL, just written, ends. PLAIN: it
// was a CONTINUE (or an END DO written as one), which a CYCLE may jump to.
void close_at_label(int label, bool plain) {
  while (NEST > 0 && BLKEND[NEST] == label) {
    if (BLKKIND[NEST] == WHILEBLK) {
      put_while_end(0, BLKLABEL[NEST]);
      FPUT77(OUTUNIT, "      END IF\n");
    } else if (BLKKIND[NEST] == LOOPBLK) {
      put_while_end(0, BLKLABEL[NEST]);  // an endless loop goes on from its top
    } else if (BLKCYCLE[NEST] && !plain) {
      UNDONE(LINEWHERE(), ("CYCLE in " + loop_of(NEST) +
                           " runs this terminal statement; end the loop with a CONTINUE"));
    }
    pop_block();
  }
}

void end_do(const Str& name) {
  if (NEST == 0) {
    end_without_do();
    return;
  }
  if (name[1] != EOS && !EQUAL(name, BLKNAME[NEST])) {
    UNDONE(LINEWHERE(), ("END DO " + text_of(name) +
                         " does not name the innermost DO loop; it closes the innermost one"));
  }
  if (BLKKIND[NEST] == LABELBLK) {
    const int label = BLKLABEL[NEST];
    if (LABEL != 0 && LABEL != label) {
      start_statement(LABEL, " CONTINUE\n");
    }
    start_statement(label, " CONTINUE\n");
    close_at_label(label, true);
    return;
  }
  close_innermost(LABEL);
}

// The block an EXIT or CYCLE naming NAME (or none) leaves or goes on with: 0 when none is open.
int target_block(const Str& name) {
  if (name[1] == EOS) {
    return NEST;
  }
  for (int b = NEST; b >= 1; --b) {
    if (EQUAL(BLKNAME[b], name)) {
      return b;
    }
  }
  return 0;
}

// The label an EXIT (or a CYCLE) of block B jumps to; 0 after reporting why there is none.
int jump_label(int b, bool exit) {
  const int label = BLKLABEL[b];
  if (exit) {
    if (BLKKIND[b] == LABELBLK && b > 1 && BLKEND[b - 1] == label) {
      UNDONE(LINEWHERE(),
             ("EXIT from " + loop_of(b) +
              " would leave the loop sharing its terminal statement too; written through"));
      return 0;
    }
    if (BLKEXIT[b] == 0) {
      label_room();
      BLKEXIT[b] = new_label();
    }
    return BLKEXIT[b];
  }
  if (BLKKIND[b] == LABELBLK) {
    for (int inner = b + 1; inner <= NEST; ++inner) {
      if (BLKEND[inner] == label) {
        UNDONE(
            LINEWHERE(),
            ("CYCLE of " + loop_of(b) +
             " would go on with the inner loop sharing its terminal statement; written through"));
        return 0;
      }
    }
    BLKCYCLE[b] = true;
  }
  return label;  // the terminal CONTINUE, or the top of a DO WHILE or endless loop
}

// EXIT or CYCLE [name] from column P on: written as a GOTO after columns 1 to P - 1 of LINE (a
// label field, or a logical IF and its condition). False when the text is no EXIT or CYCLE.
bool jump_at(int p) {
  const int exitlen = word_at(p, Kw::kExit);
  const int cyclelen = exitlen != 0 ? 0 : word_at(p, Kw::kCycle);
  const bool exit = exitlen != 0;
  if (!exit && cyclelen == 0) {
    return false;
  }
  const int r = p + exitlen + cyclelen;
  Str name{};
  if ((LINE[r] != BLANK && LINE[r] != NEWLINE) || !name_or_nothing(r, name)) {
    return false;
  }
  const int b = target_block(name);
  if (b == 0) {
    const std::string what = std::string(WORDTEXT(exit ? Kw::kExit : Kw::kCycle)) +
                             (name[1] != EOS ? " " + text_of(name) : std::string());
    UNDONE(LINEWHERE(),
           (what + (name[1] != EOS ? " names no open DO loop" : " outside any DO loop") +
            "; it is written through unchanged"));
    PUTREST(1);
    return true;
  }
  const int label = jump_label(b, exit);
  if (label == 0) {
    PUTREST(1);
    return true;
  }
  FPUT77(OUTUNIT, &LINE[1], p - 1);
  FPUT77(OUTUNIT, "GOTO ");
  put_label_digits(label);
  FPUT77(OUTUNIT, "\n");
  return true;
}

// A logical IF whose statement is EXIT or CYCLE, as READIFJUMP reads it. False for any other
// line.
bool if_jump() {
  const int q = skip_from(STMTCOL);
  const int jump = READIFJUMP(&LINE[q], MAXSTR + 1 - q);
  return jump >= 0 && jump_at(q + jump);
}

// Writes a DO statement through, without the construct name before it.
void put_do_line() {
  if (DOCOL == 0) {
    PUTREST(1);
    return;
  }
  FPUT77(OUTUNIT, &LINE[1], STMTCOL - 1);
  PUTREST(DOCOL);
}

// Opens the DO loop of the extended dialect whose first word, DO, ends at SCANPOS; or writes the
// line through. What the statement is comes from the one DO reader, READDO.
void do_statement() {
  const int start = SCANPOS - (EOSPOS(WORD) - 1);  // the column of the first word
  const int end = LONGEOSPOS(LINE) - 1;            // the column of the NEWLINE
  const DoRead r = READDO(&LINE[start], end - start);
  switch (r.form) {
  case DoForm::kWhile:
    SCANPOS = start + r.at;
    open_while_block(r.label, r.close != 0 ? start + r.close : 0, r.open, r.quoted);
    return;
  case DoForm::kEndless: {
    // No loop control: an endless loop, from a labelled CONTINUE on; a label names the
    // statement that ends it.
    check_room(LABEL == 0);
    const int top = push_block(LOOPBLK, LABEL != 0 ? LABEL : new_label(), r.label);
    start_statement(top, " CONTINUE\n");
    return;
  }
  case DoForm::kLabelled:
    check_room(false);
    push_block(LABELBLK, r.label, r.label);
    put_do_line();  // the labelled DO itself stays as it is
    OPENDOLINES();
    return;
  case DoForm::kBlock:
    GETWORD(WORD, LINE, SCANPOS);
    open_do_block();
    return;
  case DoForm::kConcurrent:
    refuse_form("DO CONCURRENT has no FORTRAN 77 form here; write it as a DO loop");
  case DoForm::kNone:
    break;
  }
  NAME[1] = EOS;
  put_do_line();  // DOWHILE(I) = 1, DO 0 I = 1, 2 and the like: no loop of ours
}

// True when WORD is exactly W.
bool word_is(Kw w) {
  return ISWORD(&WORD[1], EOSPOS(WORD) - 1, w);
}

// Gives the hint for a DO, DOWHILE or ENDDO line that the extended dialect would read otherwise.
void hints() {
  bool glued = false;
  bool oneword = false;
  int close = 0;
  Str name{};
  if (HINTDUE[HINTENDDO] && word_is(Kw::kEndDo) && name_or_nothing(SCANPOS, name)) {
    HINT(HINTENDDO);
  } else if ((HINTDUE[HINTDOWHILE] || HINTDUE[HINTGLUED]) &&
             while_start(glued, oneword, close) != 0) {
    HINT(oneword ? HINTDOWHILE : (glued ? HINTGLUED : HINTKINDS));
  }
}

// The length of WORD, 0 when it is the line end.
int word_length() {
  return WORD[1] == NEWLINE ? 0 : EOSPOS(WORD) - 1;
}

}  // namespace

void refuse_form(const std::string& what) {
  REPORTERROR(LINEWHERE(), what);
  platform::quit(platform::EXITUNDONE);
}

int DOKIND(const unsigned char* w, int n) {
  if (ISWORD(w, n, Kw::kWhile)) {
    return WHILEBLK;
  }
  return n > 0 && ISLETTER(w[0]) ? DOBLK : 0;
}

bool ISENDDO(const unsigned char* w, int n) {
  return ISWORD(w, n, Kw::kDo);
}

void DOSTMT() {
  if (EXTOPT) {
    do_statement();
    return;
  }
  // Only DOWHILE, and WHILE glued to its parenthesis, may earn a hint.
  if ((HINTDUE[HINTDOWHILE] && !EQUAL(WORD, KWDO)) ||
      (HINTDUE[HINTGLUED] && glued_while_at(skip_from(SCANPOS)))) {
    hints();
  }
  if (!EQUAL(WORD, KWDO)) {
    PUTREST(1);  // DOWHILE and the like, as one word
    return;
  }
  GETWORD(WORD, LINE, SCANPOS);
  const int kind = DOKIND(&WORD[1], word_length());
  if (kind == WHILEBLK) {
    open_while_block();
  } else if (kind == DOBLK) {
    open_do_block();
  } else {
    PUTREST(1);  // a labelled DO, or no loop control: not a block of ours
    if (kind == 0 && word_length() > 0 && ISDIGIT(WORD[1])) {
      OPENDOLINES();  // a labelled DO, whose lines go on as they come
    }
  }
}

void ENDSTMT() {
  if (EXTOPT) {
    ENDDOSTMT();
    return;
  }
  GETWORD(WORD, LINE, SCANPOS);
  if (!ISENDDO(&WORD[1], word_length())) {
    PUTREST(1);
    return;
  }
  if (NEST == 0) {
    end_without_do();
    return;
  }
  // The END DO line's own label goes on its first closing statement, so a jump to it ends
  // the current iteration.
  close_innermost(LABEL);
}

void ENDDOSTMT() {
  Str name{};
  if (!EXTOPT) {
    hints();
    PUTREST(1);
  } else if (end_do_line(name)) {
    end_do(name);
  } else {
    PUTREST(1);  // END, END IF, ENDDO = 1 and the like
  }
}

void JUMPSTMT() {
  if (!EXTOPT || !jump_at(skip_from(STMTCOL))) {
    PUTREST(1);
  }
}

void IFSTMT() {
  if (!EXTOPT || !if_jump()) {
    PUTREST(1);
  }
}

bool CONTINUEDJUMP() {
  return CONTLINE(LINE) && IFCOND.after >= 0 && jump_at(skip_from(STMTCOL + IFCOND.after));
}

bool NAMEDSTMT() {
  const int q = skip_from(STMTCOL);
  const int d = NAMEDDO(&LINE[q], LONGEOSPOS(LINE) - 1 - q);
  if (d == 0) {
    return false;
  }
  Str name{};
  read_name(q, name);
  SCANPOS = q + d;
  GETWORD(WORD, LINE, SCANPOS);
  // DO, or a DOWHILE glued to its condition; DO10I=1,N and the like are no DO of a block.
  if (!EQUAL(WORD, KWDO) && word_at(q + d, Kw::kDoWhile) == 0) {
    return false;
  }
  NAME = name;
  DOCOL = q + d;
  do_statement();
  NAME[1] = EOS;
  DOCOL = 0;
  return true;
}

int LOOPLABEL(const unsigned char* text, int n) {
  const DoRead r = READDO(text, n);
  return r.form == DoForm::kLabelled ? r.label : 0;
}

bool OPENLABELLEDDO(int label, long long ahead) {
  if (NEST == MAXNEST || cycled_at(label)) {
    return false;
  }
  push_block(LABELBLK, label, label);
  BLKWHERE[NEST].line += ahead;
  return true;
}

namespace {

// The depth below the innermost blocks that end at the statement labelled LABEL when closing
// them writes nothing (each a labelled DO loop that no EXIT leaves and, unless PLAIN, that no
// CYCLE goes on), or -1 when some block there needs lines written or none ends there.
int silent_below(int label, bool plain) {
  int k = NEST;
  while (k > 0 && BLKEND[k] == label) {
    if (BLKKIND[k] != LABELBLK || BLKEXIT[k] != 0 || (BLKCYCLE[k] && !plain)) {
      return -1;
    }
    --k;
  }
  return k == NEST ? -1 : k;
}

}  // namespace

bool CLOSESILENTLY(int label, bool plain) {
  const int k = silent_below(label, plain);
  if (k < 0) {
    return false;
  }
  while (NEST > k) {
    pop_block();
  }
  return true;
}

bool ENDSINNERLOOP(int label) {
  return label != 0 && NEST > 0 && BLKEND[NEST] == label;
}

bool ENDSWITHLINES(int label) {
  return ENDSINNERLOOP(label) && silent_below(label, false) < 0;
}

bool TERMINALENDDO() {
  Str name{};
  if (!end_do_line(name)) {
    return false;
  }
  start_statement(LABEL, " CONTINUE\n");
  close_at_label(LABEL, true);
  return true;
}

bool CONTINUEINLINE() {
  const auto* nl = static_cast<const unsigned char*>(std::memchr(&LINE[1], NEWLINE, MAXSTR));
  const int end = nl != nullptr ? static_cast<int>(nl - &LINE[0]) : 1;
  if (end <= STMTCOL) {
    return false;  // no statement text
  }
  const int q = skip_from(STMTCOL);
  return CONTINUESTMT(&LINE[q], end - q);
}

void CLOSEATLABEL(int label, bool plain) {
  close_at_label(label, plain);
}

void BLOCKSAGAIN() {
  NEST = 0;
  NEXTLABEL = FIRSTLABEL;
  NAME[1] = EOS;
  DOCOL = 0;
  ENDLABEL = 0;
  IFCOND = IfCond{};
}

int OPENBLOCKS() {
  return NEST;
}

void REPORTOPEN() {
  for (int k = 1; k <= NEST; ++k) {
    UNDONE(PLACETEXT(BLKWHERE[k]), std::string(BLKKIND[k] == WHILEBLK ? "DO WHILE" : "DO") +
                                       " block opened here is not closed; add its END DO");
  }
}

}  // namespace translate
