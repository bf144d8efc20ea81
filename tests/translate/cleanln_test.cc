// Tests of the line clean-up shared by the line loop and the gathering of DO WHILE conditions.
#include <gtest/gtest.h>

#include <string>

#include "translate/translator.h"

namespace {

struct Case {
  const char* in;    // the line as read, without its NEWLINE
  const char* want;  // the line after the cut, without its NEWLINE
};

struct Raised {
  const char* in;    // the line as read, without its NEWLINE
  const char* want;  // the cleaned line, without its NEWLINE
};

Str line_of(const std::string& text) {
  Str s{};
  SETSTR(s, (text + "\n").c_str());
  return s;
}

std::string text_of(const Str& s) {
  std::string t;
  for (int i = 1; i <= MAXSTR && s[i] != NEWLINE && s[i] != EOS; ++i) {
    t += static_cast<char>(s[i]);
  }
  return t;
}

TEST(Cleanln, CutsAtTheFirstBangOutsideApostrophes) {
  const Case kCases[] = {
      {"      x = 1", "      x = 1"},
      {"      x = 1 ! count", "      x = 1 "},
      {"      x = 1! count", "      x = 1"},
      {"      s = 'a!b' ! c", "      s = 'a!b' "},
      {"      s = 'it''s!' ! c", "      s = 'it''s!' "},
      {"      s = \"a!b\"", "      s = \"a"},
      {"      s = 'open ! never closed", "      s = 'open ! never closed"},
      {"   10 ! only a label before it", "   10 "},
      {"   10! in column 6", "   10"},
      // A line that held only the comment, indented or not, becomes empty.
      {"!", ""},
      {" !", ""},
      {"     !x = 1", ""},
      {"      ! remark", ""},
      {"         ! remark", ""},
      {"", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.in);
    Str line = line_of(c.in);
    Str raised;
    const int len = translate::CLEANLN(raised, line);
    EXPECT_EQ(text_of(line), c.want);
    EXPECT_EQ(len, static_cast<int>(std::string(c.want).size()));
    EXPECT_EQ(line[len + 1], NEWLINE);
    EXPECT_EQ(line[len + 2], EOS);
    EXPECT_EQ(raised[len + 1], NEWLINE);
    EXPECT_EQ(raised[len + 2], EOS);
  }
}

TEST(Cleanln, RaisesLettersOutsideApostrophesInPlaceOrIntoAnotherBuffer) {
  const Raised kCases[] = {
      {"      x = 1", "      X = 1"},
      {"      s = 'a!b' ! c", "      S = 'a!b' "},
      {"      s = 'it''s' // t", "      S = 'it''s' // T"},
      {"      s = 'open ! never closed", "      S = 'open ! never closed"},
      {"      s = \"a!b\"", "      S = \"A"},
      {"c     comment lines are cleaned too", "C     COMMENT LINES ARE CLEANED TOO"},
      {"      x = '\xe9' // \xe9", "      X = '\xe9' // \xe9"},
      {"", ""},
  };
  for (const Raised& c : kCases) {
    SCOPED_TRACE(c.in);
    Str line = line_of(c.in);
    Str raised;
    translate::CLEANLN(raised, line);
    EXPECT_EQ(text_of(raised), c.want);
    translate::CLEANLN(line, line);
    EXPECT_EQ(text_of(line), c.want);
  }
}

TEST(Iscmt, KnowsCommentLinesByColumnOne) {
  EXPECT_TRUE(translate::ISCMT(line_of("C     note")));
  EXPECT_TRUE(translate::ISCMT(line_of("*")));
  EXPECT_TRUE(translate::ISCMT(line_of("c     as read or raised")));
  EXPECT_FALSE(translate::ISCMT(line_of(" C    not in column 1")));
  EXPECT_FALSE(translate::ISCMT(line_of("!     an in-line comment")));
  EXPECT_FALSE(translate::ISCMT(line_of("      CALL X")));
  EXPECT_FALSE(translate::ISCMT(line_of("")));
}

}  // namespace
