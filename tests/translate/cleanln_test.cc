// Tests of the line clean-up shared by the line loop and the gathering of DO WHILE conditions.
#include <gtest/gtest.h>

#include <string>

#include "translate/linestate.h"

namespace {

struct Case {
  const char* in;      // the line as read, without its NEWLINE
  const char* cut;     // the line as read after the cut, without its NEWLINE
  const char* raised;  // the cleaned line, without its NEWLINE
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

TEST(Cleanln, CutsAtTheFirstBangOutsideApostrophesAndRaisesTheRestOutsideThem) {
  const Case kCases[] = {
      {"      x = 1", "      x = 1", "      X = 1"},
      {"      x = 1 ! count", "      x = 1 ", "      X = 1 "},
      {"      x = 1! count", "      x = 1", "      X = 1"},
      {"      s = 'a!b' ! c", "      s = 'a!b' ", "      S = 'a!b' "},
      {"      s = 'it''s!' ! c", "      s = 'it''s!' ", "      S = 'it''s!' "},
      {"      s = 'it''s' // t", "      s = 'it''s' // t", "      S = 'it''s' // T"},
      {"      s = \"a!b\"", "      s = \"a", "      S = \"A"},
      {"      s = 'open ! never closed", "      s = 'open ! never closed",
       "      S = 'open ! never closed"},
      {"   10 ! only a label before it", "   10 ", "   10 "},
      {"   10! in column 6", "   10", "   10"},
      {"c     comment lines are cleaned too", "c     comment lines are cleaned too",
       "C     COMMENT LINES ARE CLEANED TOO"},
      {"      x = '\xe9' // \xe9", "      x = '\xe9' // \xe9", "      X = '\xe9' // \xe9"},
      // A line that held only the comment, indented or not, becomes empty.
      {"!", "", ""},
      {" !", "", ""},
      {"     !x = 1", "", ""},
      {"      ! remark", "", ""},
      {"         ! remark", "", ""},
      {"", "", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.in);
    Str line = line_of(c.in);
    Str raised;
    const int len = translate::CLEANLN(raised, line);
    EXPECT_EQ(text_of(line), c.cut);
    EXPECT_EQ(text_of(raised), c.raised);
    EXPECT_EQ(len, static_cast<int>(std::string(c.cut).size()));
    EXPECT_EQ(line[len + 1], NEWLINE);
    EXPECT_EQ(line[len + 2], EOS);
    EXPECT_EQ(raised[len + 1], NEWLINE);
    EXPECT_EQ(raised[len + 2], EOS);
    // In place, as the gathering of a condition cleans its lines.
    Str same = line_of(c.in);
    EXPECT_EQ(translate::CLEANLN(same, same), len);
    EXPECT_EQ(text_of(same), c.raised);
  }
}

TEST(MarkedComment, KnowsCommentLinesByColumnOne) {
  EXPECT_TRUE(translate::MARKEDCOMMENT(line_of("C     note")));
  EXPECT_TRUE(translate::MARKEDCOMMENT(line_of("*")));
  EXPECT_TRUE(translate::MARKEDCOMMENT(line_of("c     as read or raised")));
  EXPECT_FALSE(translate::MARKEDCOMMENT(line_of(" C    not in column 1")));
  EXPECT_FALSE(translate::MARKEDCOMMENT(line_of("!     an in-line comment")));
  EXPECT_FALSE(translate::MARKEDCOMMENT(line_of("      CALL X")));
  EXPECT_FALSE(translate::MARKEDCOMMENT(line_of("")));
}

}  // namespace
