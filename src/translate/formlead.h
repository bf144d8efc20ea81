// Which statements may begin a form the routines translate, read from their first characters
// before their continuation lines are read, and which are one, read whole.
#pragma once

#include <array>

#include "text/buffer.h"
#include "translate/blockstack.h"
#include "translate/stmtwords.h"
#include "translate/translator.h"

namespace translate {

// True when the initial line of a statement, whose upper-cased text is the N characters at T
// from its first character that is no blank and whose label is LABEL, may begin a block form
// once its continuation lines are read: a keyword of ours, a keyword cut at the line's end, a
// construct name that a DO may follow, or, in the extended dialect, the terminal statement of
// an open loop. Such a statement that goes on is read whole before it is classified. A word's
// characters after T may be loaded.
bool MAYBEGINFORM(const unsigned char* t, int n, int label);

// The keywords a form of the routines may begin with (in the extended dialect; the default one
// reads DO and END of them).
inline constexpr Kw FORMKEYWORDS[] = {Kw::kDo, Kw::kEnd, Kw::kExit, Kw::kCycle, Kw::kIf};

// What the first character of a statement says of whether it may begin a form: NONE never
// (digits, signs), KEYWORD when it is the first letter of one of FORMKEYWORDS (and the second
// character is that keyword's or a blank), NAME when only a construct name (extended dialect)
// may stand there.
enum FormLead : unsigned char { kLeadNone, kLeadKeyword, kLeadName };
inline constexpr std::array<unsigned char, 256> FORMLEADS = [] {
  std::array<unsigned char, 256> t{};
  for (int c = 'A'; c <= 'Z'; ++c) {
    t[c] = kLeadName;
  }
  for (int c = 'a'; c <= 'z'; ++c) {
    t[c] = kLeadName;
  }
  for (const Kw w : FORMKEYWORDS) {
    t[static_cast<unsigned char>(WORDTEXT(w)[0])] = kLeadKeyword;
  }
  return t;
}();

// The longest construct name looked for alone on a line, the DO after it on a further line.
inline constexpr int ONEWORDMAX = 32;

// The statements of one word, which are no construct name.
inline constexpr Kw ONEWORDSTMTS[] = {Kw::kEnd,   Kw::kElse,   Kw::kStop,
                                      Kw::kEndIf, Kw::kReturn, Kw::kContinue};

// True when the N characters at T are a statement of one word (ONEWORDSTMTS).
inline bool ONEWORDSTMT(const unsigned char* t, int n) {
  for (const Kw w : ONEWORDSTMTS) {
    if (ISWORD(t, n, w)) {
      return true;
    }
  }
  return false;
}

// True when the text, the N characters at T, is a construct name whose DO may follow on a
// further line: a word alone (at most ONEWORDMAX characters, nothing after it), or a name and
// its colon, with a D after them or nothing, and the blanks before an in-line comment cut off.
bool MAYBENAMEDDO(const unsigned char* t, int n);

// True when a statement that begins with EN, the N characters at T, may be an END DO once its
// further lines are read: END, ENDD, ENDDO or END D... (END IF, END SUBROUTINE and the like
// are settled on their line). The fast path asks it first, so the D of DO is a character test.
inline bool MAYBEENDDO(const unsigned char* t, int n) {
  int p = 2;
  if (p < n && t[p] == 'D') {
    ++p;  // the D of END
  }
  while (p < n && t[p] == BLANK) {
    ++p;
  }
  return p == n || t[p] == 'D';
}

// The first two characters A, B of a statement as one value.
constexpr unsigned CHARPAIR(unsigned char a, unsigned char b) {
  return static_cast<unsigned>(a) << 8 | b;
}

// The first two characters of the word W as one value.
constexpr unsigned WORDPAIR(Kw w) {
  return CHARPAIR(static_cast<unsigned char>(WORDTEXT(w)[0]),
                  static_cast<unsigned char>(WORDTEXT(w)[1]));
}

// The part of QUICKMAYBEGINFORM that the first two characters settle, for a statement whose
// first two characters begin some keyword of the extended dialect's table (so the first is D,
// E, I or C and the second no blank), its text the N characters at T (N at least 2; a word's
// characters after them may be loaded): the first two characters of a keyword that may begin a
// form, one of FORMKEYWORDS. The fast path asks it with its keyword test, so the two take one
// data-dependent branch between them. The pairs are tested with no branch between them: which
// one a statement begins with follows no pattern a branch predictor could learn. Only END needs
// more than a look.
inline bool QUICKKEYWORDFORM(const unsigned char* t, int n) {
  // FORMKEYWORDS, each with its own rule.
  constexpr unsigned kDo = WORDPAIR(Kw::kDo);
  constexpr unsigned kEn = WORDPAIR(Kw::kEnd);
  constexpr unsigned kEx = WORDPAIR(Kw::kExit);
  constexpr unsigned kCy = WORDPAIR(Kw::kCycle);
  constexpr unsigned kIf = WORDPAIR(Kw::kIf);
  static_assert(std::size(FORMKEYWORDS) == 5);
  const unsigned two = CHARPAIR(t[0], t[1]);
  const unsigned char c = t[2];
  // DO alone, or before a blank or WHILE; a DO glued to more is read by the name tests.
  const bool loop = (two == kDo) & ((n == 2) | (c == BLANK) | (c == 'W'));
  const bool pair = loop | (two == kEx) | (two == kCy) | (two == kIf);
  return pair || (two == kEn && MAYBEENDDO(t, n));
}

// The same part for any other statement, the N characters at T (a word's characters after T may
// be loaded): the first letter of one of FORMKEYWORDS alone or before a blank, a keyword cut
// after its first letter.
inline bool QUICKKEYWORDCUT(const unsigned char* t, int n) {
  return ((n < 2) | (t[1] == BLANK)) & (FORMLEADS[t[0]] == kLeadKeyword);
}

// A test that MAYBEGINFORM passes in the extended dialect, made from the first characters, for
// the fast path to ask before anything else: false settles most statements. KEYWORD: what
// QUICKKEYWORDFORM or QUICKKEYWORDCUT says of the statement; then the last character of a construct
// name as MAYBENAMEDDO reads it, or a label that may end a loop. (The default dialect's test, the
// first two characters of DO or END or a D or E before a blank, the fast path makes with its
// keyword test.) WORDOF() gives the length of the text's one word when nothing but blanks follows
// it (a word longer than ONEWORDMAX may be given as 0), 0 when it holds more; it is asked only
// here, of few statements. COLONS: the line holds a colon followed by a blank or a D (NEXTMARK's
// marks). The fast path asks it of every statement it takes, so the keywords' letters are
// character tests here rather than matches against the word table, which would cost it on
// every line.
template <class WordOf>
[[gnu::always_inline]] inline bool QUICKMAYBEGINFORM(const unsigned char* t, int n, int label,
                                                     const WordOf& wordof, bool colons,
                                                     bool keyword) {
  if ((label != 0 && label == ENDLABEL) || keyword) {
    return true;
  }
  if (n == 0 || FORMLEADS[t[0]] == kLeadNone) {
    return false;
  }
  // MAYBENAMEDDO itself is asked by MAYBEGINFORM, once the next line may continue the statement.
  if (const int word = wordof(); word > 0) {
    return word <= ONEWORDMAX && !ONEWORDSTMT(t, word);
  }
  // Words with a blank between them are a construct name only before its colon. COLONS counts
  // the colons followed by a blank or a D; one that ends the text is read here.
  if (!colons && t[n - 1] != ':') {
    return false;
  }
  int e = n;
  while (e > 1 && t[e - 1] == BLANK) {
    --e;  // the blanks before an in-line comment cut off
  }
  return t[e - 1] == ':' || t[e - 1] == 'D' || (e < n && MAYBENAMEDDO(t, n));
}

// True when the whole statement, T and N as for MAYBEGINFORM, is one of the forms the routines
// translate (and not a statement written as it stands).
bool ISFORM(const unsigned char* t, int n, int label);

}  // namespace translate
