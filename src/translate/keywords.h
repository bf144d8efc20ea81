// The statement keywords: the one table that says which first words have a routine of their own,
// read both by DISPATCH and by the fast path when it decides which lines it may settle alone.
#pragma once

#include <array>
#include <cstdint>

#include "text/buffer.h"
#include "text/wordscan.h"
#include "translate/blockstack.h"
#include "translate/condfollow.h"
#include "translate/stmtwords.h"
#include "translate/translator.h"

namespace translate {

// What a statement needs beyond its cleaning, decided from its first two words.
enum class Need {
  kNothing,   // no routine: it is written as it is, and the fast path may write it
  kRoutine,   // its routine, given the line cleaned into LINE
  kLineLoop,  // its routine, given the line read by the line loop (RAWLINE is set too)
};

// One statement with a routine of its own. A new statement is one row and its routine, its
// word a row of STMTWORDS.
struct Keyword {
  const char* word;   // the first word, upper case, as STMTWORDS spells it
  void (*routine)();  // takes the line, LINE, WORD and SCANPOS set as DISPATCH leaves them
  // What a line with this first word needs, given its second word, the N characters at W (N is
  // 0 when there is none), and the whole statement, the TEXTLEN characters at TEXT. Anything
  // but kNothing keeps the line from the fast path's writing.
  Need (*need)(const unsigned char* w, int n, const unsigned char* text, int textlen);
  int len;        // characters of WORD
  bool glued;     // the word may run on into what follows it (DOWHILE(X), IF(X))
  bool extended;  // a word of the extended dialect alone: without it the line has no keyword
  Kw id;          // the word's row of STMTWORDS
};

// The row of the first word W, its characters taken from STMTWORDS.
constexpr Keyword keyword_row(Kw w, void (*routine)(),
                              Need (*need)(const unsigned char*, int, const unsigned char*, int),
                              bool glued, bool extended) {
  return {WORDTEXT(w), routine, need, WORDLENGTH(w), glued, extended, w};
}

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

// A logical IF may end with an EXIT or a CYCLE, and a name after it.
inline Need if_need(const unsigned char* /*w*/, int /*n*/, const unsigned char* text, int len) {
  return EXTOPT && ENDSWITHJUMP(text, len) ? Need::kRoutine : Need::kNothing;
}

// Rows that begin with the same letter stand together.
inline constexpr Keyword KEYWORDS[] = {
    keyword_row(Kw::kDo, DOSTMT, do_need, false, false),
    keyword_row(Kw::kDoWhile, DOSTMT, dowhile_need, true, false),
    keyword_row(Kw::kEnd, ENDSTMT, end_need, false, false),
    keyword_row(Kw::kEndDo, ENDDOSTMT, enddo_need, false, false),
    keyword_row(Kw::kExit, JUMPSTMT, jump_need, false, true),
    keyword_row(Kw::kInclude, INCLSTMT, include_need, false, false),
    keyword_row(Kw::kIf, IFSTMT, if_need, true, true),
    keyword_row(Kw::kCycle, JUMPSTMT, jump_need, false, true),
};
inline constexpr int KEYWORDROWS = sizeof KEYWORDS / sizeof KEYWORDS[0];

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
  for (int i = KEYWORDROWS - 1; i >= 0; --i) {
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
inline constexpr KwRows KEYWORDLEADS = kwrows(false);
inline constexpr KwRows EXTKEYWORDLEADS = kwrows(true);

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

// True when some keyword (of the extended dialect too, when EXT says it is on) begins with A, B.
inline bool BEGINSKEYWORD(unsigned char a, unsigned char b, bool ext = EXTOPT) {
  const KwRows& rows = ext ? EXTKEYWORDLEADS : KEYWORDLEADS;
  return ((rows.second[a][b / 64] >> (b % 64)) & 1) != 0;
}

// The characters of each keyword as one word of bytes, the first in the lowest, and the mask of
// its bytes: a keyword is compared with one test.
struct KwChars {
  wordscan::Word chars;
  wordscan::Word mask;
};
constexpr std::array<KwChars, KEYWORDROWS> kwchars() {
  std::array<KwChars, KEYWORDROWS> r{};
  for (int i = 0; i < KEYWORDROWS; ++i) {
    for (int c = 0; c < KEYWORDS[i].len; ++c) {
      r[i].chars |= wordscan::Word{static_cast<unsigned char>(KEYWORDS[i].word[c])} << (8 * c);
      r[i].mask |= wordscan::Word{0xFF} << (8 * c);
    }
  }
  return r;
}
inline constexpr std::array<KwChars, KEYWORDROWS> KEYWORDCHARS = kwchars();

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
  return n >= KEYWORDS[i].len &&
         ((wordscan::load(text) ^ KEYWORDCHARS[i].chars) & KEYWORDCHARS[i].mask) == 0;
}

// The keyword the N characters of TEXT begin with as a whole word (followed by a blank or by
// the end of the N; a glued one followed by anything), or nullptr. The extended dialect's own
// words count only when it is on. A word's characters from TEXT on are loaded.
inline const Keyword* KEYWORD(const unsigned char* text, int n) {
  if (n == 0) {
    return nullptr;
  }
  const KwRows& rows = EXTOPT ? EXTKEYWORDLEADS : KEYWORDLEADS;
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

}  // namespace translate
