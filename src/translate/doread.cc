// The DO statement reader.
#include "translate/doread.h"

#include <cstring>

#include "text/buffer.h"
#include "text/parenscan.h"
#include "text/srcform.h"
#include "text/text.h"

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
  bool word(int k, const char* w) const {
    const auto len = static_cast<int>(std::strlen(w));
    return n - k >= len && std::memcmp(t + k, w, static_cast<std::size_t>(len)) == 0;
  }
  // The keyword W in position K as a word of its own, or glued to a parenthesis.
  bool keyword(int k, const char* w) const {
    const int e = k + static_cast<int>(std::strlen(w));
    return word(k, w) && (e == n || t[e] == BLANK || t[e] == '(');
  }
};

// True when what follows position K ends a DO WHILE: a condition in parentheses with nothing but
// blanks after it, or the text's end (the condition follows). CLOSE is set to the parenthesis
// closing a condition that ends in the text, 0 otherwise.
bool while_after(const Text& x, int k, int& close) {
  close = 0;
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
    return true;
  }
  close = m;
  return x.skip(m + 1) == x.n;
}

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
  const Text x{t, n};
  DoRead r{DoForm::kNone, 0, 0, 0, false, false};
  // DOWHILE as one word, alone or glued to its condition.
  if (x.word(0, "DOWHILE") && (n == 7 || t[7] == BLANK || t[7] == '(')) {
    if (while_after(x, 7, r.close)) {
      r.form = DoForm::kWhile;
      r.at = 7;
      r.oneword = true;
    }
    return r;
  }
  if (!x.word(0, "DO") || (n > 2 && t[2] != BLANK)) {
    return r;  // DOWHILE(I) = 1, DO10I = 1, 3 and the like
  }
  int p = x.skip(2);
  if (x.keyword(p, "WHILE")) {
    if (while_after(x, p + 5, r.close)) {
      r.form = DoForm::kWhile;
      r.at = p + 5;
      r.glued = p + 5 < n && t[p + 5] == '(';
      return r;
    }
    if (x.skip(p + 5) < n && t[x.skip(p + 5)] == '(') {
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
    if (x.keyword(p, "WHILE") && while_after(x, p + 5, r.close)) {
      r.form = DoForm::kWhile;
      r.at = p + 5;
      r.glued = p + 5 < n && t[p + 5] == '(';
      return r;
    }
    if (p == n) {
      r.form = DoForm::kEndless;
    } else if (x.keyword(p, "CONCURRENT") && (x.skip(p + 10) == n || t[x.skip(p + 10)] != '=')) {
      r.form = DoForm::kConcurrent;
    } else {
      r.form = DoForm::kLabelled;
    }
    return r;
  }
  r.at = p;
  if (x.keyword(p, "CONCURRENT") && (x.skip(p + 10) == n || t[x.skip(p + 10)] != '=')) {
    r.form = DoForm::kConcurrent;
  } else if (ISLETTER(t[p])) {
    r.form = DoForm::kBlock;
  }
  return r;
}

}  // namespace translate
