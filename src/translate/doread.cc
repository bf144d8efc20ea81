// The DO statement reader.
#include "translate/doread.h"

#include <array>
#include <cstring>

#include "text/buffer.h"
#include "text/parenscan.h"
#include "text/srcform.h"
#include "text/text.h"
#include "translate/stmtwords.h"

namespace translate {
namespace {

struct Text {
  const unsigned char* t;
  int n;

  int skip(int k) const {
    while (k < n && t[k] == BLANK) {
      ++k;
    }
    return k;
  }
  // The length of W when it stands in position K, 0 otherwise.
  int word(int k, Kw w) const { return WORDAT(t + k, n - k, w); }
  // The length of W when it stands in position K as a word of its own, or glued to a
  // parenthesis; 0 otherwise.
  int keyword(int k, Kw w) const {
    const int len = word(k, w);
    const int e = k + len;
    return len != 0 && (e == n || t[e] == BLANK || t[e] == '(') ? len : 0;
  }
};

// True when what follows position K ends a DO WHILE: a condition in parentheses with nothing but
// blanks after it, or the text's end (the condition follows). R's CLOSE is set to the parenthesis
// closing a condition that ends in the text, 0 otherwise; its OPEN and QUOTED to what a condition
// that goes on beyond the text leaves open, so the routine reads on from there. Changes R.
bool while_after(const Text& x, int k, DoRead& r) {
  r.close = 0;
  const int q = x.skip(k);
  if (q == x.n) {
    return true;
  }
  if (x.t[q] != '(') {
    return false;
  }
  int depth = 0;
  bool quoted = false;
  const int m = PARENEND(x.t, x.n, q, depth, quoted);
  if (m < 0) {
    r.open = depth;
    r.quoted = quoted;
    return true;
  }
  r.close = m;
  return x.skip(m + 1) == x.n;
}

// True when CONCURRENT stands in position K as a word, with no equals sign after it (which would
// make it a loop variable).
bool concurrent(const Text& x, int k) {
  const int w = x.keyword(k, Kw::kConcurrent);
  return w != 0 && (x.skip(k + w) == x.n || x.t[x.skip(k + w)] != '=');
}

// The reading READDOAHEAD kept and the text it read. A DO statement that may go on over its
// lines is read by the test of whether it is read whole before its routine reads it, and that
// test may be made twice (by the fast path, then by the driver): it is read once, and a later
// ask of the same text is given the reading kept. The text is kept and compared, so no reading
// is given for other text.
struct LastRead {
  int n = -1;  // characters of TEXT; -1 before the first reading
  std::array<unsigned char, MAXSTR> text{};
  DoRead read{};
};
LastRead LASTREAD;

// True when the N characters at T are the text LASTREAD holds the reading of.
bool kept(const unsigned char* t, int n) {
  return n >= 0 && n == LASTREAD.n &&
         std::memcmp(t, LASTREAD.text.data(), static_cast<std::size_t>(n)) == 0;
}

DoRead read_do(const unsigned char* t, int n);

}  // namespace

int DOLABEL(const unsigned char* t, int n, int& after) {
  int label = 0;
  int k = 0;
  for (; k < n && ISDIGIT(t[k]); ++k) {
    label = k < LABELWIDTH ? label * 10 + (t[k] - '0') : label;
  }
  if (k == 0 || k > LABELWIDTH || label == 0) {
    return 0;
  }
  while (k < n && t[k] == BLANK) {
    ++k;
  }
  if (k < n && t[k] == ',') {
    ++k;
    while (k < n && t[k] == BLANK) {
      ++k;
    }
  }
  after = k;
  return label;
}

DoRead READDO(const unsigned char* t, int n) {
  return kept(t, n) ? LASTREAD.read : read_do(t, n);
}

DoRead READDOAHEAD(const unsigned char* t, int n) {
  if (kept(t, n)) {
    return LASTREAD.read;
  }
  const DoRead r = read_do(t, n);
  if (n >= 0 && n <= MAXSTR) {
    std::memcpy(LASTREAD.text.data(), t, static_cast<std::size_t>(n));
    LASTREAD.n = n;
    LASTREAD.read = r;
  }
  return r;
}

namespace {

// READDO's reading itself.
DoRead read_do(const unsigned char* t, int n) {
  const Text x{t, n};
  DoRead r{DoForm::kNone, 0, 0, 0, false, false, 0, false};
  // DOWHILE as one word, alone or glued to its condition.
  if (const int w = x.keyword(0, Kw::kDoWhile); w != 0) {
    if (while_after(x, w, r)) {
      r.form = DoForm::kWhile;
      r.at = w;
      r.oneword = true;
    }
    return r;
  }
  const int d = x.word(0, Kw::kDo);
  if (d == 0 || (n > d && t[d] != BLANK)) {
    return r;  // DOWHILE(I) = 1, DO10I = 1, 3 and the like
  }
  int p = x.skip(d);
  if (const int w = x.keyword(p, Kw::kWhile); w != 0) {
    if (while_after(x, p + w, r)) {
      r.form = DoForm::kWhile;
      r.at = p + w;
      r.glued = p + w < n && t[p + w] == '(';
      return r;
    }
    if (x.skip(p + w) < n && t[x.skip(p + w)] == '(') {
      return r;  // a DO WHILE with more after its condition: no statement of ours
    }
  }
  if (p == n) {
    r.form = DoForm::kEndless;
    r.at = p;
    return r;
  }
  if (ISDIGIT(t[p])) {
    int after = 0;
    r.label = DOLABEL(t + p, n - p, after);
    if (r.label == 0) {
      return r;  // no label of a statement: not a loop of ours
    }
    p += after;
    r.at = p;
    const int w = x.keyword(p, Kw::kWhile);
    if (w != 0 && while_after(x, p + w, r)) {
      r.form = DoForm::kWhile;
      r.at = p + w;
      r.glued = p + w < n && t[p + w] == '(';
      return r;
    }
    if (p == n) {
      r.form = DoForm::kEndless;
    } else if (concurrent(x, p)) {
      r.form = DoForm::kConcurrent;
    } else {
      r.form = DoForm::kLabelled;
    }
    return r;
  }
  r.at = p;
  if (concurrent(x, p)) {
    r.form = DoForm::kConcurrent;
  } else if (ISLETTER(t[p])) {
    r.form = DoForm::kBlock;
  }
  return r;
}

}  // namespace

}  // namespace translate
