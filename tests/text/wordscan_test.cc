// Tests of the word-at-a-time byte tests: every byte value in every position of a word, among
// neighbours that could disturb it through a carry or a borrow.
#include "text/wordscan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using wordscan::Word;

// A word of the eight bytes B, each byte K being B[K] (the character at position K).
Word word_of(const unsigned char (&b)[wordscan::WORDLEN]) {
  return wordscan::load(b);
}

// The flags a test should set: the high bit of byte K when WANT(B[K]).
template <typename Pred>
Word flags_of(const unsigned char (&b)[wordscan::WORDLEN], Pred want) {
  Word m = 0;
  for (int k = 0; k < wordscan::WORDLEN; ++k) {
    if (want(b[k])) {
      m |= Word{0x80} << (8 * k);
    }
  }
  return m;
}

// Every byte value at every position, the other positions holding FILL.
template <typename Check>
void for_each_word(Check check) {
  const unsigned char kFills[] = {0x00, 0x01, 0x27, 0x60, 0x61, 0x7A, 0x7B, 0x7F, 0x80, 0xFF};
  for (const unsigned char fill : kFills) {
    for (int pos = 0; pos < wordscan::WORDLEN; ++pos) {
      for (int v = 0; v <= 0xFF; ++v) {
        unsigned char b[wordscan::WORDLEN];
        for (unsigned char& c : b) {
          c = fill;
        }
        b[pos] = static_cast<unsigned char>(v);
        check(b);
      }
    }
  }
}

TEST(Wordscan, LoadTakesTheFirstCharacterIntoTheLowestByte) {
  const unsigned char b[wordscan::WORDLEN] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(wordscan::load(b), Word{0x0807060504030201});
  unsigned char out[wordscan::WORDLEN] = {};
  wordscan::store(out, Word{0x0807060504030201});
  for (int k = 0; k < wordscan::WORDLEN; ++k) {
    EXPECT_EQ(out[k], k + 1);
  }
}

TEST(Wordscan, EqualBytesFlagsExactlyTheMatchingBytes) {
  const unsigned char kChars[] = {0x00, '\n', ' ', '\'', '!', 0xFF};
  for (const unsigned char ch : kChars) {
    SCOPED_TRACE(static_cast<int>(ch));
    for_each_word([ch](const unsigned char(&b)[wordscan::WORDLEN]) {
      ASSERT_EQ(wordscan::equal_bytes(word_of(b), ch),
                flags_of(b, [ch](unsigned char c) { return c == ch; }));
    });
  }
}

TEST(Wordscan, LowerBytesFlagsExactlyTheLettersAToZ) {
  for_each_word([](const unsigned char(&b)[wordscan::WORDLEN]) {
    ASSERT_EQ(wordscan::lower_bytes(word_of(b)),
              flags_of(b, [](unsigned char c) { return c >= 'a' && c <= 'z'; }));
  });
}

TEST(Wordscan, FirstByteIsTheLowestFlag) {
  for (int k = 0; k < wordscan::WORDLEN; ++k) {
    SCOPED_TRACE(k);
    // The lowest flag decides, whatever flags follow it.
    const Word flag = Word{0x80} << (8 * k);
    EXPECT_EQ(wordscan::first_byte(flag), k);
    EXPECT_EQ(wordscan::first_byte(flag | (flag << 8 * (wordscan::WORDLEN - 1 - k))), k);
  }
}

TEST(Wordscan, LeadingCountsTheRunOfACharacterWithinTheLimit) {
  for (int run = 0; run <= 20; ++run) {
    for (int n = 0; n <= 24; ++n) {
      SCOPED_TRACE(std::to_string(run) + " blanks, limit " + std::to_string(n));
      // The blanks, an 'x', then more blanks that must not count.
      unsigned char text[32];
      for (int k = 0; k < 32; ++k) {
        text[k] = k == run ? 'x' : ' ';
      }
      EXPECT_EQ(wordscan::leading(text, n, ' '), run < n ? run : n);
    }
  }
}

}  // namespace
