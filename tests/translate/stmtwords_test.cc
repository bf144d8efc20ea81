// Tests of the statement words' matcher and of the first-word rows that take their words from it.
#include "translate/stmtwords.h"

#include <gtest/gtest.h>

#include <cstring>

#include "translate/keywords.h"

namespace {

using translate::Kw;

const unsigned char* bytes(const char* s) {
  return reinterpret_cast<const unsigned char*>(s);
}
int length(const char* s) {
  return static_cast<int>(std::strlen(s));
}

struct Case {
  const char* text;
  Kw word;
  int at;    // what WORDAT answers
  bool is;   // what ISWORD answers
  bool cut;  // what CUTWORD answers
};

TEST(StmtWords, MatchAWordAtTheStartAsAWholeAndAsCutByALineBreak) {
  const Case kCases[] = {
      {"DO", Kw::kDo, 2, true, false},
      {"DO I = 1, 3", Kw::kDo, 2, false, false},
      {"D", Kw::kDo, 0, false, true},
      {"", Kw::kDo, 0, false, false},
      {"DOWHILE(K)", Kw::kDoWhile, 7, false, false},
      {"DOWHIL", Kw::kDoWhile, 0, false, true},
      {"DOWHILX", Kw::kDoWhile, 0, false, false},
      {"ENDDO OUTER", Kw::kEndDo, 5, false, false},
      {"ENDDO", Kw::kEnd, 3, false, false},
      {"END", Kw::kEndDo, 0, false, true},
      {"EXIT", Kw::kExit, 4, true, false},
      {"EXITS", Kw::kExit, 4, false, false},
      {"CYCL", Kw::kCycle, 0, false, true},
      {"IF(X) EXIT", Kw::kIf, 2, false, false},
      {"CONTINUE", Kw::kContinue, 8, true, false},
      {"CONCURRENT (I=1:3)", Kw::kConcurrent, 10, false, false},
      {"continue", Kw::kContinue, 0, false, false},  // the text is upper-cased before it is read
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(translate::WORDAT(bytes(c.text), length(c.text), c.word), c.at);
    EXPECT_EQ(translate::ISWORD(bytes(c.text), length(c.text), c.word), c.is);
    EXPECT_EQ(translate::CUTWORD(bytes(c.text), length(c.text), c.word), c.cut);
  }
}

TEST(StmtWords, ReadOnlyTheCharactersTheyAreGiven) {
  // "DO" in a longer buffer, given as its first character alone.
  EXPECT_EQ(translate::WORDAT(bytes("DO"), 1, Kw::kDo), 0);
  EXPECT_FALSE(translate::ISWORD(bytes("EXIT"), 3, Kw::kExit));
}

TEST(StmtWords, EveryFirstWordRowSpellsItsWordAsTheTableDoes) {
  for (const translate::Keyword& k : translate::KEYWORDS) {
    SCOPED_TRACE(k.word);
    EXPECT_STREQ(k.word, translate::WORDTEXT(k.id));
    EXPECT_EQ(k.len, translate::WORDLENGTH(k.id));
  }
}

}  // namespace
