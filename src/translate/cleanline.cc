// Cleaning a line that may begin or end inside a constant: the comment cut, the case rule and,
// in the extended dialect, double-quoted and Hollerith constants and tabs.
#include "fileio/fileio.h"
#include "text/srcform.h"
#include "text/text.h"
#include "translate/translator.h"

namespace translate {

QState ENDQ{Quote::kOut, 0};
int RAWEND = 1;

namespace {

constexpr int MAXCOUNT = 99999;  // the largest Hollerith count read; a longer one is no count
constexpr int MAXCOUNTLEN = 5;   // digits of MAXCOUNT

bool is_digit(unsigned char ch) {
  return ch >= '0' && ch <= '9';
}

// True when a Hollerith count may begin just after column I of RAW: the character before it,
// blanks and tabs skipped, is one of ( , / * = . or there is none from column 7 on.
bool may_count_after(const Str& raw, int i) {
  while (i >= STMTCOL && (raw[i] == BLANK || raw[i] == '\t')) {
    --i;
  }
  if (i < STMTCOL) {
    return true;  // the start of the statement text
  }
  const unsigned char ch = raw[i];
  return ch == '(' || ch == ',' || ch == '/' || ch == '*' || ch == '=' || ch == '.';
}

// The count of a Hollerith constant nHxxx whose count begins in column I of RAW, or 0: an
// unsigned count from column 7 on, H or h right after it, after a character that lets a
// constant stand there. DIGITS is set to the count's length.
int hollerith_count(const Str& raw, int i, int& digits) {
  if (i < STMTCOL || !may_count_after(raw, i - 1)) {
    return 0;
  }
  int n = 0;
  int k = i;
  while (is_digit(raw[k]) && k - i < MAXCOUNTLEN) {
    n = n * 10 + (raw[k] - '0');
    ++k;
  }
  if (is_digit(raw[k]) || (raw[k] != 'H' && raw[k] != 'h') || n == 0 || n > MAXCOUNT) {
    return 0;
  }
  digits = k - i;
  return n;
}

// Room in LINE for the characters of one more source character (two at most) and the line end.
void check_room(int out) {
  if (out + 2 > MAXSTR - 1) {
    STOPAT(
        "line too long once its double-quoted constants are written with apostrophes; "
        "split it over continuation lines");
  }
}

}  // namespace

int CLEANFROM(const Str& raw, int from, QState q) {
  int out = from;  // the next column of LINE
  int i = from;
  bool cut = false;
  for (; i <= MAXSTR && raw[i] != NEWLINE && raw[i] != EOS; ++i) {
    check_room(out);
    const unsigned char ch = raw[i];
    switch (q.kind) {
    case Quote::kApos:
      LINE[out++] = ch;  // a doubled apostrophe closes the constant and opens it again at once
      q.kind = QUOTEDAFTER(true, ch) ? q.kind : Quote::kOut;
      continue;
    case Quote::kDquote:
      if (ch == DQUOTE && raw[i + 1] == DQUOTE) {
        LINE[out++] = DQUOTE;  // "" stands for one double quote
        ++i;
      } else if (ch == DQUOTE) {
        LINE[out++] = APOSTROPHE;
        q.kind = Quote::kOut;
      } else if (ch == APOSTROPHE) {
        LINE[out++] = APOSTROPHE;  // doubled inside an apostrophe constant
        LINE[out++] = APOSTROPHE;
      } else {
        LINE[out++] = ch;
      }
      continue;
    case Quote::kHollerith:
      LINE[out++] = ch;
      q.kind = --q.left == 0 ? Quote::kOut : q.kind;
      continue;
    case Quote::kOut:
      break;
    }
    if (ch == COMMENTMARK) {
      cut = true;
      break;
    }
    if (QUOTEDAFTER(false, ch)) {
      q.kind = Quote::kApos;
      LINE[out++] = ch;
      continue;
    }
    if (EXTOPT) {
      int digits = 0;
      const int n = is_digit(ch) ? hollerith_count(raw, i, digits) : 0;
      if (n > 0) {
        check_room(out + digits);
        for (int k = 0; k < digits; ++k) {
          LINE[out++] = raw[i + k];
        }
        LINE[out++] = 'H';
        i += digits;
        q = {Quote::kHollerith, n};
        continue;
      }
      if (ch == DQUOTE) {
        q.kind = Quote::kDquote;
        LINE[out++] = APOSTROPHE;
        continue;
      }
      if (ch == '\t') {
        LINE[out++] = BLANK;
        continue;
      }
    }
    LINE[out++] = CASEOF(ch, false);
  }
  RAWEND = i;
  if (cut && from == 1) {
    out = 1 + CUTLEN(out - 1, TRIMLEN(&LINE[1], out - 1) == 0 ? out - 1 : 0);
  }
  LINE[out] = NEWLINE;
  LINE[out + 1] = EOS;
  ENDQ = q;
  return out - 1;
}

}  // namespace translate
