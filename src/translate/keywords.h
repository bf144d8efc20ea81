// The statement keywords: the one table that says which first words have a routine of their own,
// read both by DISPATCH and by the fast path when it decides which lines it may settle alone.
#pragma once

#include <array>
#include <cstring>

#include "text/buffer.h"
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
  int len;            // characters of WORD
  void (*routine)();  // takes the line, LINE, WORD and SCANPOS set as DISPATCH leaves them
  // What a line with this first word needs, given its second word, the N characters at W (N is
  // 0 when there is none). Anything but kNothing keeps the line from the fast path's writing.
  Need (*need)(const unsigned char* w, int n);
};

inline Need do_need(const unsigned char* w, int n) {
  return DOKIND(w, n) != 0 ? Need::kRoutine : Need::kNothing;
}

inline Need end_need(const unsigned char* w, int n) {
  return ISENDDO(w, n) ? Need::kRoutine : Need::kNothing;
}

// The name is taken from the line as read, whose case the fast path does not keep.
inline Need include_need(const unsigned char* /*w*/, int /*n*/) {
  return INCOPT ? Need::kLineLoop : Need::kNothing;
}

inline constexpr Keyword KEYWORDS[] = {
    {"DO", 2, DOSTMT, do_need},
    {"END", 3, ENDSTMT, end_need},
    {"INCLUDE", 7, INCLSTMT, include_need},
};

// For each character, whether some keyword begins with it: most statements are settled by
// their first character.
inline constexpr std::array<bool, 256> KWLEAD = [] {
  std::array<bool, 256> lead{};
  for (const Keyword& k : KEYWORDS) {
    lead[static_cast<unsigned char>(k.word[0])] = true;
  }
  return lead;
}();

// The keyword the N characters of TEXT begin with as a whole word (followed by a blank or by
// the end of the N), or nullptr.
inline const Keyword* KEYWORD(const unsigned char* text, int n) {
  if (n == 0 || !KWLEAD[text[0]]) {
    return nullptr;
  }
  for (const Keyword& k : KEYWORDS) {
    if (n >= k.len && std::memcmp(text, k.word, static_cast<std::size_t>(k.len)) == 0 &&
        (n == k.len || text[k.len] == BLANK)) {
      return &k;
    }
  }
  return nullptr;
}

}  // namespace translate
