// The statement keywords: the one table that says which first words have a routine of their own,
// read both by DISPATCH and by the fast path when it decides which lines it may settle alone.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "text/buffer.h"
#include "text/srcform.h"
#include "text/wordscan.h"
#include "translate/translator.h"

namespace translate {

// What a statement needs beyond its cleaning, decided from its first two words.
enum class Need {
  kNothing,   // no routine: it is written as it is, and the fast path may write it
  kRoutine,   // its routine, given the line cleaned into LINE
  kLineLoop,  // its routine, given the line read by the line loop (RAWLINE is set too)
};

// One statement with a routine of its own. A new statement is one row and its routine.
struct Keyword {
  const char* word;   // the first word, upper case
  void (*routine)();  // takes the line, LINE, WORD and SCANPOS set as DISPATCH leaves them
  // What a line with this first word needs, given its second word, the N characters at W (N is
  // 0 when there is none), and the whole statement, the TEXTLEN characters at TEXT. Anything
  // but kNothing keeps the line from the fast path's writing.
  Need (*need)(const unsigned char* w, int n, const unsigned char* text, int textlen);
  int len;        // characters of WORD
  bool glued;     // the word may run on into what follows it (DOWHILE(X), IF(X))
  bool extended;  // a word of the extended dialect alone: without it the line has no keyword
};

inline Need do_need(const unsigned char* w, int n, const unsigned char* /*text*/, int /*len*/) {
  return EXTOPT || DOKIND(w, n) != 0 ? Need::kRoutine : Need::kNothing;
}

inline Need end_need(const unsigned char* w, int n, const unsigned char* /*text*/, int /*len*/) {
  return ISENDDO(w, n) ? Need::kRoutine : Need::kNothing;
}

// The name is taken from the line as read, whose case the fast path does not keep.
inline Need include_need(const unsigned char* /*w*/, int /*n*/, const unsigned char* /*text*/,
                         int /*len*/) {
  return INCOPT ? Need::kLineLoop : Need::kNothing;
}

// The extended dialect's words; without it their routines give a hint while it is due.
inline Need enddo_need(const unsigned char* /*w*/, int /*n*/, const unsigned char* /*text*/,
                       int /*len*/) {
  return EXTOPT || HINTDUE[HINTENDDO] ? Need::kRoutine : Need::kNothing;
}

inline Need dowhile_need(const unsigned char* /*w*/, int /*n*/, const unsigned char* /*text*/,
                         int /*len*/) {
  return EXTOPT || HINTDUE[HINTDOWHILE] ? Need::kRoutine : Need::kNothing;
}

inline Need jump_need(const unsigned char* /*w*/, int /*n*/, const unsigned char* /*text*/,
                      int /*len*/) {
  return EXTOPT ? Need::kRoutine : Need::kNothing;
}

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
  return (n == 4 && std::memcmp(text + b, "EXIT", 4) == 0) ||
         (n == 5 && std::memcmp(text + b, "CYCLE", 5) == 0);
}

// True when the LEN characters at TEXT end with EXIT or CYCLE, or with one of them and a name.
inline bool ENDSJUMP(const unsigned char* text, int len) {
  int b = 0;
  return jump_word_before(text, len, b) || jump_word_before(text, b, b);
}

// Reads the N characters at TEXT from position K on as a condition's text, counting from the
// state in C. Returns the position of the parenthesis at which the condition closes; -1 when
// the line ends first, C then holding what is still open.
inline int cond_close(const unsigned char* text, int n, int k, IfCond& c) {
  return PARENEND(text, n, k, c.depth, c.quoted);
}

// IFLINE for the first line of a statement, whose condition state is reset: a logical IF's
// condition is followed to this line's end.
inline void if_first_line(const unsigned char* text, int n) {
  int k = 0;
  while (k < n && text[k] == BLANK) {
    ++k;  // the line loop keeps the blanks before the statement
  }
  if (n - k < 3 || text[k] != 'I' || text[k + 1] != 'F') {
    return;
  }
  k += 2;
  while (k < n && text[k] == BLANK) {
    ++k;
  }
  if (k < n && text[k] == '(' && cond_close(text, n, k, IFCOND) >= 0) {
    IFCOND.quoted = false;
  }
}

// IFLINE for a continuation line.
inline bool if_continued(const unsigned char* text, int n) {
  if (IFCOND.depth == 0) {
    return false;
  }
  const int m = cond_close(text, n, 0, IFCOND);
  if (m < 0 || !ENDSJUMP(text + m + 1, n - m - 1)) {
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
inline bool IFLINE(const unsigned char* text, int n, bool cont, bool last) {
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

// A logical IF may end with an EXIT or a CYCLE, and a name after it.
inline Need if_need(const unsigned char* /*w*/, int /*n*/, const unsigned char* text, int len) {
  return EXTOPT && ENDSJUMP(text, len) ? Need::kRoutine : Need::kNothing;
}

// Rows that begin with the same letter stand together.
inline constexpr Keyword KEYWORDS[] = {
    {"DO", DOSTMT, do_need, 2, false, false},
    {"DOWHILE", DOSTMT, dowhile_need, 7, true, false},
    {"END", ENDSTMT, end_need, 3, false, false},
    {"ENDDO", ENDDOSTMT, enddo_need, 5, false, false},
    {"EXIT", JUMPSTMT, jump_need, 4, false, true},
    {"INCLUDE", INCLSTMT, include_need, 7, false, false},
    {"IF", IFSTMT, if_need, 2, true, true},
    {"CYCLE", JUMPSTMT, jump_need, 5, false, true},
};
inline constexpr int KWROWS = sizeof KEYWORDS / sizeof KEYWORDS[0];

// For each character, the rows of the keywords that begin with it: FIRST to LAST - 1 (none when
// FIRST is LAST), and the characters that follow it in them, one bit each in SECOND; with ALL
// those of the extended dialect's own words too. Most statements are settled by their first two
// characters.
struct KwRows {
  std::array<unsigned char, 256> first;
  std::array<unsigned char, 256> last;
  std::array<std::array<std::uint64_t, 4>, 256> second;
};
constexpr KwRows kwrows(bool all) {
  KwRows r{};
  for (int i = KWROWS - 1; i >= 0; --i) {
    const auto c = static_cast<unsigned char>(KEYWORDS[i].word[0]);
    const auto d = static_cast<unsigned char>(KEYWORDS[i].word[1]);
    if (all || !KEYWORDS[i].extended) {
      r.last[c] = r.last[c] == 0 ? static_cast<unsigned char>(i + 1) : r.last[c];
      r.first[c] = static_cast<unsigned char>(i);
      r.second[c][d / 64] |= std::uint64_t{1} << (d % 64);
    }
  }
  return r;
}
inline constexpr KwRows KWLEAD = kwrows(false);
inline constexpr KwRows KWLEADX = kwrows(true);

// Every keyword has a second character.
constexpr bool two_or_more() {
  for (const Keyword& k : KEYWORDS) {
    if (k.len < 2) {
      return false;
    }
  }
  return true;
}
static_assert(two_or_more());

// True when some keyword (of the extended dialect too, when it is on) begins with A, B.
inline bool KWBEGINS(unsigned char a, unsigned char b) {
  const KwRows& rows = EXTOPT ? KWLEADX : KWLEAD;
  return ((rows.second[a][b / 64] >> (b % 64)) & 1) != 0;
}

// The characters of each keyword as one word of bytes, the first in the lowest, and the mask of
// its bytes: a keyword is compared with one test.
struct KwChars {
  wordscan::Word chars;
  wordscan::Word mask;
};
constexpr std::array<KwChars, KWROWS> kwchars() {
  std::array<KwChars, KWROWS> r{};
  for (int i = 0; i < KWROWS; ++i) {
    for (int c = 0; c < KEYWORDS[i].len; ++c) {
      r[i].chars |= wordscan::Word{static_cast<unsigned char>(KEYWORDS[i].word[c])} << (8 * c);
      r[i].mask |= wordscan::Word{0xFF} << (8 * c);
    }
  }
  return r;
}
inline constexpr std::array<KwChars, KWROWS> KWCHARS = kwchars();

// Every keyword fits in a word.
constexpr bool fits_a_word() {
  for (const Keyword& k : KEYWORDS) {
    if (k.len > wordscan::WORDLEN) {
      return false;
    }
  }
  return true;
}
static_assert(fits_a_word());

// True when the N characters of TEXT begin with the keyword of row I. A word's characters from
// TEXT on are loaded.
inline bool begins_with(const unsigned char* text, int n, int i) {
  return n >= KEYWORDS[i].len && ((wordscan::load(text) ^ KWCHARS[i].chars) & KWCHARS[i].mask) == 0;
}

// The keyword the N characters of TEXT begin with as a whole word (followed by a blank or by
// the end of the N; a glued one followed by anything), or nullptr. The extended dialect's own
// words count only when it is on. A word's characters from TEXT on are loaded.
inline const Keyword* KEYWORD(const unsigned char* text, int n) {
  if (n == 0) {
    return nullptr;
  }
  const KwRows& rows = EXTOPT ? KWLEADX : KWLEAD;
  for (int i = rows.first[text[0]]; i < rows.last[text[0]]; ++i) {
    const Keyword& k = KEYWORDS[i];
    if ((EXTOPT || !k.extended) && begins_with(text, n, i) &&
        (n == k.len || text[k.len] == BLANK || k.glued)) {
      return &k;
    }
  }
  return nullptr;
}

// What a statement needs, read from its whole upper-cased text, the N characters at TEXT from
// its first character that is no blank (a word's characters after them may be loaded).
inline Need STMTNEED(const unsigned char* text, int n) {
  const Keyword* k = KEYWORD(text, n);
  if (k == nullptr) {
    return Need::kNothing;
  }
  int next = k->len;
  while (next < n && text[next] == BLANK) {
    ++next;
  }
  int end = next;
  while (end < n && text[end] != BLANK) {
    ++end;
  }
  return k->need(text + next, end - next, text, n);
}

// True when the initial line of a statement, whose upper-cased text is the N characters at T
// from its first character that is no blank and whose label is LABEL, may begin a block form
// once its continuation lines are read: a keyword of ours, a keyword cut at the line's end, a
// construct name that a DO may follow, or, in the extended dialect, the terminal statement of
// an open loop. Such a statement that goes on is read whole before it is classified. A word's
// characters after T may be loaded.
bool MAYBEGINFORM(const unsigned char* t, int n, int label);

// What the first character of a statement says of whether it may begin a form: NONE never
// (digits, signs), KEYWORD when the second character is that of a keyword or a blank, NAME when
// only a construct name (extended dialect) may stand there. With KEYWORD the second character
// is the one in FORMSECOND (or EXTSECOND, in the extended dialect only).
enum FormLead : unsigned char { kLeadNone, kLeadKeyword, kLeadName };
inline constexpr std::array<unsigned char, 256> FORMLEADS = [] {
  std::array<unsigned char, 256> t{};
  for (int c = 'A'; c <= 'Z'; ++c) {
    t[c] = kLeadName;
  }
  for (int c = 'a'; c <= 'z'; ++c) {
    t[c] = kLeadName;
  }
  for (const unsigned char c : {'D', 'E', 'C', 'I'}) {
    t[c] = kLeadKeyword;
  }
  return t;
}();

// The longest construct name looked for alone on a line, the DO after it on a further line.
inline constexpr int ONEWORDMAX = 32;

// True when the N characters at T are a statement of one word, which is no construct name:
// CONTINUE, RETURN, ELSE, STOP, ENDIF or END.
inline bool ONEWORDSTMT(const unsigned char* t, int n) {
  const auto is = [&](const char* w) {
    return std::memcmp(t, w, static_cast<std::size_t>(n)) == 0;
  };
  switch (n) {
  case 3:
    return is("END");
  case 4:
    return is("ELSE") || is("STOP");
  case 5:
    return is("ENDIF");
  case 6:
    return is("RETURN");
  case 8:
    return is("CONTINUE");
  default:
    return false;
  }
}

// True when the text, the N characters at T, is a construct name whose DO may follow on a
// further line: a word alone (at most ONEWORDMAX characters, nothing after it), or a name and
// its colon, with a D after them or nothing, and the blanks before an in-line comment cut off.
bool NAMELEAD(const unsigned char* t, int n);

// True when a statement that begins with EN, the N characters at T, may be an END DO once its
// further lines are read: END, ENDD, ENDDO or END D... (END IF, END SUBROUTINE and the like
// are settled on their line).
inline bool ENDMAYLEAD(const unsigned char* t, int n) {
  int p = 2;
  if (p < n && t[p] == 'D') {
    ++p;  // the D of END
  }
  while (p < n && t[p] == BLANK) {
    ++p;
  }
  return p == n || t[p] == 'D';
}

// A test that MAYBEGINFORM passes, made from the first characters, for the fast path to ask
// before anything else: false settles most statements. The first two characters, or the first
// and a blank, of a keyword (DO, END, ENDDO; with the extended dialect also EXIT, CYCLE, IF), the
// last character of a construct name as NAMELEAD reads it, or a label that may end a loop.
// ONEWORD: the text holds no blank.
[[gnu::always_inline]] inline bool MAYLEADFORM(const unsigned char* t, int n, int label,
                                               bool oneword) {
  const unsigned char a = n > 0 ? t[0] : BLANK;
  const unsigned char b = n > 1 ? t[1] : BLANK;
  if (!EXTOPT) {
    return (a == 'D' && (b == 'O' || b == BLANK)) ||
           (a == 'E' && ((b == 'N' && ENDMAYLEAD(t, n)) || b == BLANK));
  }
  if (label != 0 && label == ENDLABEL) {
    return true;
  }
  const unsigned char lead = FORMLEADS[a];
  const unsigned char c = n > 2 ? t[2] : BLANK;
  if (lead == kLeadKeyword && (b == BLANK || (a == 'D' && b == 'O' && (c == BLANK || c == 'W')) ||
                               (a == 'E' && ((b == 'N' && ENDMAYLEAD(t, n)) || b == 'X')) ||
                               (a == 'C' && b == 'Y') || (a == 'I' && b == 'F'))) {
    return true;
  }
  if (lead == kLeadNone) {
    return false;
  }
  // NAMELEAD itself is asked by MAYBEGINFORM, once the next line may continue the statement.
  if (oneword) {
    return n <= ONEWORDMAX && !ONEWORDSTMT(t, n);
  }
  int e = n;
  while (e > 1 && t[e - 1] == BLANK) {
    --e;  // the blanks before an in-line comment cut off
  }
  return t[e - 1] == ':' || t[e - 1] == 'D' || (e < n && NAMELEAD(t, n));
}

// True when the whole statement, T and N as for MAYBEGINFORM, is one of the forms the routines
// translate (and not a statement written as it stands).
bool ISFORM(const unsigned char* t, int n, int label);

}  // namespace translate
