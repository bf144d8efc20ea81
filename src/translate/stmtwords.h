// The statement words: every word the translator reads statements by, spelled once in one table,
// and the one matcher that finds them in a statement's upper-cased text.
#pragma once

#include <cstring>

namespace translate {

// The words, one a row of STMTWORDS, in its order.
enum class Kw : unsigned char {
  kDo,
  kDoWhile,  // DO WHILE as one word
  kWhile,
  kConcurrent,
  kEnd,
  kEndDo,  // END DO as one word
  kEndIf,  // END IF as one word
  kExit,
  kCycle,
  kIf,
  kInclude,
  kContinue,
  kElse,
  kStop,
  kReturn,
};

struct StmtWord {
  const char* text;  // upper case
  int len;           // characters of TEXT
  Kw word;           // the row's own entry, checked against its place
};

inline constexpr StmtWord STMTWORDS[] = {
    {"DO", 2, Kw::kDo},                   // DO loops of every form; END DO's second word
    {"DOWHILE", 7, Kw::kDoWhile},         // DOWHILE (condition)
    {"WHILE", 5, Kw::kWhile},             // DO [label [,]] WHILE (condition)
    {"CONCURRENT", 10, Kw::kConcurrent},  // DO [label [,]] CONCURRENT, refused
    {"END", 3, Kw::kEnd},                 // END DO, and END alone
    {"ENDDO", 5, Kw::kEndDo},             // ENDDO [name]
    {"ENDIF", 5, Kw::kEndIf},             // a statement of one word
    {"EXIT", 4, Kw::kExit},               // EXIT [name], alone or in a logical IF
    {"CYCLE", 5, Kw::kCycle},             // CYCLE [name], alone or in a logical IF
    {"IF", 2, Kw::kIf},                   // a logical IF whose statement is EXIT or CYCLE
    {"INCLUDE", 7, Kw::kInclude},         // INCLUDE 'file'
    {"CONTINUE", 8, Kw::kContinue},       // a terminal statement CYCLE may jump to
    {"ELSE", 4, Kw::kElse},               // a statement of one word
    {"STOP", 4, Kw::kStop},               // a statement of one word
    {"RETURN", 6, Kw::kReturn},           // a statement of one word
};
inline constexpr int STMTWORDROWS = sizeof STMTWORDS / sizeof STMTWORDS[0];

// Every row stands at its word's place and gives its text's length.
constexpr bool rows_in_order() {
  for (int i = 0; i < STMTWORDROWS; ++i) {
    const StmtWord& r = STMTWORDS[i];
    int len = 0;
    while (r.text[len] != '\0') {
      ++len;
    }
    if (static_cast<int>(r.word) != i || len != r.len) {
      return false;
    }
  }
  return true;
}
static_assert(rows_in_order());

constexpr const StmtWord& word_row(Kw w) {
  return STMTWORDS[static_cast<int>(w)];
}

// The characters of W, and how many they are.
constexpr const char* WORDTEXT(Kw w) {
  return word_row(w).text;
}
constexpr int WORDLENGTH(Kw w) {
  return word_row(w).len;
}

// The matcher: the length of W when the N characters at T begin with it, 0 otherwise. What
// follows the word (a blank, a parenthesis, the end) is the caller's to read.
inline int WORDAT(const unsigned char* t, int n, Kw w) {
  const StmtWord& r = word_row(w);
  return n >= r.len && std::memcmp(t, r.text, static_cast<std::size_t>(r.len)) == 0 ? r.len : 0;
}

// True when the N characters at T are W and nothing else.
inline bool ISWORD(const unsigned char* t, int n, Kw w) {
  return n == WORDLENGTH(w) && WORDAT(t, n, w) != 0;
}

// True when the N characters at T (at least one) are how W begins, cut before its end: a
// keyword that a line break cut.
inline bool CUTWORD(const unsigned char* t, int n, Kw w) {
  const StmtWord& r = word_row(w);
  return n > 0 && n < r.len && std::memcmp(t, r.text, static_cast<std::size_t>(n)) == 0;
}

}  // namespace translate
