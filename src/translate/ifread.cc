// The reader of a logical IF whose statement is EXIT or CYCLE.
#include "translate/ifread.h"

#include "text/buffer.h"
#include "text/parenscan.h"
#include "text/text.h"
#include "translate/names.h"
#include "translate/stmtwords.h"

namespace translate {
namespace {

int skip_blanks(const unsigned char* t, int n, int k) {
  while (k < n && t[k] == BLANK) {
    ++k;
  }
  return k;
}

// True when a word ends before position K: the text, or its line, ends there, or a blank stands
// there.
bool ends_word(const unsigned char* t, int n, int k) {
  return k == n || t[k] == BLANK || t[k] == NEWLINE;
}

}  // namespace

int READIFJUMP(const unsigned char* t, int n) {
  const int w = WORDAT(t, n, Kw::kIf);
  if (w == 0) {
    return -1;
  }
  int k = skip_blanks(t, n, w);
  if (k >= n || t[k] != '(') {
    return -1;
  }
  int depth = 0;
  bool quoted = false;
  const int close = PARENEND(t, n, k, depth, quoted);
  if (close < 0) {
    return -1;
  }
  const int jump = skip_blanks(t, n, close + 1);
  const int exit = WORDAT(t + jump, n - jump, Kw::kExit);
  const int len = exit != 0 ? exit : WORDAT(t + jump, n - jump, Kw::kCycle);
  if (len == 0 || !ends_word(t, n, jump + len)) {
    return -1;
  }
  // A name after it, or none, and nothing more.
  k = skip_blanks(t, n, jump + len);
  if (k < n && ISLETTER(t[k])) {
    while (k < n && ISNAMECH(t[k])) {
      ++k;
    }
    k = skip_blanks(t, n, k);
  }
  return k == n || t[k] == NEWLINE ? jump : -1;
}

}  // namespace translate
