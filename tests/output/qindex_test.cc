// Tests of the apostrophe-aware search: a pattern is found only outside character constants.
#include <gtest/gtest.h>

#include <string>

#include "output/output.h"

using namespace std::string_literals;

namespace {

int qindex(const std::string& s, const std::string& pattern) {
  return QINDEX(reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()),
                reinterpret_cast<const unsigned char*>(pattern.data()),
                static_cast<int>(pattern.size()));
}

TEST(Qindex, FindsAnInLineCommentOutsideConstants) {
  struct Case {
    std::string s;
    int want;
  };
  const Case kCases[] = {
      // "!" inside the constant at 13, the comment at 17.
      {"      S = 'A!B' ! note\n", 17},
      {"      X = 1\n", 0},
      {"! all comment\n", 1},
      {"!", 1},
      // The last character of the string, with nothing after it.
      {"      X = 1 !", 13},
      {"      X = 1 !\n", 13},
      // A doubled apostrophe keeps the constant open: the "!" at 17 is inside, the one at 20
      // follows the closing apostrophe.
      {"      S = 'IT''S!' ! c\n", 20},
      {"      S = 'IT''S!'\n", 0},
      // Two apostrophes outside a constant are an empty constant.
      {"''!", 3},
      // Everything after an apostrophe that never closes is inside.
      {"      S = 'ABC ! D\n", 0},
      {"      S = 'A' // 'B ! C\n", 0},
      // Only the apostrophe delimits constants.
      {"      S = \"A!B\"\n", 13},
      {"      S = 'A' // \"!\"\n", 19},
      // The first of several comments outside constants.
      {"  'x'!a!b\n", 6},
      {"", 0},
      // The whole length counts: an EOS inside the string does not end it.
      {"AB\0!"s, 4},
      {"'\0'!"s, 4},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.s);
    EXPECT_EQ(qindex(c.s, "!"), c.want);
  }
}

TEST(Qindex, MatchesLongerPatternsOutsideConstants) {
  struct Case {
    std::string s;
    std::string pattern;
    int want;
  };
  const Case kCases[] = {
      {"X'AB'CD", "CD", 6},
      {"'CD'CD", "CD", 5},
      {"'CD'", "CD", 0},
      // A match may run on into a constant: only where it begins counts.
      {"AB'C'", "B'", 2},
      // A pattern that begins with an apostrophe is never found.
      {"X'A'", "'A", 0},
      {"'A'", "'", 0},
      // Trailing blanks of the pattern count.
      {"A!B! C", "! ", 4},
      {"A!B!", "! ", 0},
      // The pattern must fit in the string.
      {"AB!", "!X", 0},
      {"A", "AB", 0},
      {"AB", "AB", 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.s + " / " + c.pattern);
    EXPECT_EQ(qindex(c.s, c.pattern), c.want);
  }
}

}  // namespace
