// Character buffers: the one string representation every subsystem shares.
#pragma once

#include <array>
#include <cstring>

// Special characters of the library's strings.
inline constexpr unsigned char EOS = 0;          // ends every text
inline constexpr unsigned char NEWLINE = 10;     // ends every line, just before its EOS
inline constexpr unsigned char EOFCH = 26;       // position 1 of a line buffer after end of file
inline constexpr unsigned char BLANK = 32;       // separates words
inline constexpr unsigned char DQUOTE = 34;      // quotes a command-line argument
inline constexpr unsigned char APOSTROPHE = 39;  // delimits character constants
inline constexpr unsigned char MINUS = 45;       // starts a command-line option

// Length of every line, word and argument buffer.
inline constexpr int MAXSTR = 256;

// A fixed-length character buffer. Element 0 is unused, so an index is the column the rules
// speak of: 1 is the first character, 0 means none. Its text ends at the first EOS.
using Str = std::array<unsigned char, MAXSTR + 1>;

// Copies TEXT up to its EOS into DST from position 1, followed by EOS. A text too long for the
// buffer is cut so that the EOS still fits. Positions after the EOS are left as they were.
// Changes DST.
constexpr void SETSTR(Str& dst, const unsigned char* text) {
  int i = 1;
  while (i < MAXSTR && text[i - 1] != EOS) {
    dst[i] = text[i - 1];
    ++i;
  }
  dst[i] = EOS;
}
inline void SETSTR(Str& dst, const char* text) {
  SETSTR(dst, reinterpret_cast<const unsigned char*>(text));
}

// A buffer holding TEXT, for keyword constants and test data.
constexpr Str MKSTR(const char* text) {
  Str s{};
  int i = 1;
  // The loop stops at TEXT's terminator before it can read past it; cppcheck's value flow
  // takes the bound MAXSTR alone as the index TEXT may reach.
  // cppcheck-suppress arrayIndexOutOfBoundsCond
  while (i < MAXSTR && text[i - 1] != '\0') {
    // cppcheck-suppress arrayIndexOutOfBoundsCond
    s[i] = static_cast<unsigned char>(text[i - 1]);
    ++i;
  }
  s[i] = EOS;
  return s;
}

// The text of S from position 1, for routines that walk characters up to an EOS.
inline const unsigned char* TEXT(const Str& s) {
  return &s[1];
}

// Position of the first EOS of S; MAXSTR + 1 when S holds none.
inline int EOSPOS(const Str& s) {
  for (int i = 1; i <= MAXSTR; ++i) {
    if (s[i] == EOS) {
      return i;
    }
  }
  return MAXSTR + 1;
}

// EOSPOS by a search that suits a long text, such as a line: a word is settled by the plain loop.
inline int LONGEOSPOS(const Str& s) {
  const void* eos = std::memchr(&s[1], EOS, MAXSTR);
  return eos != nullptr ? static_cast<int>(static_cast<const unsigned char*>(eos) - &s[0])
                        : MAXSTR + 1;
}
