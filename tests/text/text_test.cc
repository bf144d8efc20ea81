// Tests of the string and character utilities: case, comparison, word scanning, number conversion.
#include "text/text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// A buffer whose every position holds FILL, so a routine that forgets to write a position shows.
Str filled(unsigned char fill) {
  Str s;
  s.fill(fill);
  return s;
}

// A buffer holding the bytes of TEXT (which may contain EOS) from position 1, then EOS, with
// the rest of the buffer holding FILL.
Str buffer_of(const std::string& text, unsigned char fill = 'q') {
  Str s = filled(fill);
  for (std::size_t i = 0; i < text.size(); ++i) {
    s[i + 1] = static_cast<unsigned char>(text[i]);
  }
  if (text.size() < MAXSTR) {
    s[text.size() + 1] = EOS;
  }
  return s;
}

// Positions 1 to N of S, EOS included where it stands.
std::string raw(const Str& s, int n) {
  std::string out;
  for (int i = 1; i <= n; ++i) {
    out += static_cast<char>(s[i]);
  }
  return out;
}

TEST(Upperc, RaisesOnlyTheLettersAToZ) {
  struct Case {
    unsigned char in;
    unsigned char want;
  };
  const Case kCases[] = {
      {'a', 'A'},         {'m', 'M'}, {'z', 'Z'},  // the whole lower-case range
      {'A', 'A'},         {'Z', 'Z'},              // already upper case
      {'`', '`'},         {'{', '{'},              // the codes just outside 'a' to 'z'
      {'@', '@'},         {'[', '['},              // the codes just outside 'A' to 'Z'
      {'0', '0'},         {'9', '9'}, {' ', ' '},   {'\'', '\''}, {'*', '*'},   {EOS, EOS},
      {NEWLINE, NEWLINE}, {128, 128}, {0xE1, 0xE1}, {0xC1, 0xC1}, {0xFF, 0xFF},  // codes above 127
                                                                                 // are never
                                                                                 // letters
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.in));
    EXPECT_EQ(UPPERC(c.in), c.want);
  }
}

TEST(Isletter, AcceptsExactlyTheAsciiLetters) {
  struct Case {
    unsigned char in;
    bool want;
  };
  const Case kCases[] = {
      {'A', true},  {'Z', true},  {'a', true},   {'z', true},   {'q', true},   {'Q', true},
      {'@', false}, {'[', false}, {'`', false},  {'{', false},  {'0', false},  {' ', false},
      {EOS, false}, {'_', false}, {0xC1, false}, {0xE1, false}, {0xFF, false}, {128, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.in));
    EXPECT_EQ(ISLETTER(c.in), c.want);
  }
}

TEST(Upper, RaisesLettersOutsideApostrophesOnly) {
  struct Case {
    std::string in;
    std::string want;
  };
  const Case kCases[] = {
      {"", ""},
      {"abc", "ABC"},
      {"Mixed 123 !@#", "MIXED 123 !@#"},
      {"      x = 'abc' + y", "      X = 'abc' + Y"},
      // A doubled apostrophe closes and reopens the constant: all of it keeps its case.
      {"print *, 'it''s ok', z", "PRINT *, 'it''s ok', Z"},
      {"a = 'don''t'", "A = 'don''t'"},
      // An unclosed apostrophe protects the rest of the text.
      {"call f('unclosed text", "CALL F('unclosed text"},
      {"a 'b' c 'd e", "A 'b' C 'd e"},
      {"'", "'"},
      {"''x", "''X"},
      {"x'", "X'"},
      // Double quotes do not protect, neither alone nor inside apostrophes.
      {"say \"hi\" now", "SAY \"HI\" NOW"},
      {"a'b\"c'd", "A'b\"c'D"},
      {"\"a'b\"c", "\"A'b\"c"},
      // Hollerith constants are raised like everything else.
      {"12hhello", "12HHELLO"},
      // Codes above 127 pass unchanged, inside and outside quotes.
      {"\xe9t\xe9 '\xe9t\xe9'", "\xe9T\xe9 '\xe9t\xe9'"},
      {"tab\there", "TAB\tHERE"},
      // Long runs on both sides of a constant, and a constant of 50 characters.
      {std::string(70, 'q') + "'q'" + std::string(40, 'q'),
       std::string(70, 'Q') + "'q'" + std::string(40, 'Q')},
      {"x'" + std::string(50, 'a') + "'y", "X'" + std::string(50, 'a') + "'Y"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.in);
    const Str s = buffer_of(c.in);
    Str r = filled('#');
    UPPER(r, s);
    const int eos = static_cast<int>(c.in.size()) + 1;
    EXPECT_EQ(raw(r, eos), c.want + '\0') << "EOS must stay at position " << eos;
    // The result may be the input buffer itself.
    Str same = s;
    UPPER(same, same);
    EXPECT_EQ(raw(same, eos), c.want + '\0');
  }
}

TEST(Upper, QuotedTextKeepsItsCaseWhereverItStartsAndEnds) {
  // Constants of every length from 0 to 20 at every offset from 0 to 20, closed or not, so
  // that their apostrophes and the EOS fall in every position of the eight-character words.
  for (std::size_t offset = 0; offset <= 20; ++offset) {
    for (std::size_t len = 0; len <= 20; ++len) {
      SCOPED_TRACE("offset " + std::to_string(offset) + ", length " + std::to_string(len));
      const std::string constant = "'" + std::string(len, 'b') + "'";
      const std::string closed = std::string(offset, 'a') + constant + "cc";
      const std::string closed_want = std::string(offset, 'A') + constant + "CC";
      const std::string unclosed = std::string(offset, 'a') + "'" + std::string(len, 'b');
      for (const auto& [in, want] :
           {std::pair{closed, closed_want},
            std::pair{unclosed, std::string(offset, 'A') + "'" + std::string(len, 'b')}}) {
        Str r = filled('#');
        UPPER(r, buffer_of(in));
        const int eos = static_cast<int>(in.size()) + 1;
        EXPECT_EQ(raw(r, eos), want + '\0');
      }
    }
  }
}

TEST(Upper, HandlesTextFillingTheWholeBuffer) {
  // 255 characters and the EOS in the last position.
  const std::string lower(MAXSTR - 1, 'x');
  Str s = buffer_of(lower);
  UPPER(s, s);
  EXPECT_EQ(raw(s, MAXSTR), std::string(MAXSTR - 1, 'X') + '\0');

  // An apostrophe in position 255 opens a constant that the EOS in position 256 ends.
  Str q = buffer_of(std::string(MAXSTR - 2, 'y') + "'");
  UPPER(q, q);
  EXPECT_EQ(raw(q, MAXSTR), std::string(MAXSTR - 2, 'Y') + "'" + '\0');
}

TEST(Equal, ComparesTextsExactlyUpToTheirEos) {
  struct Case {
    std::string a;
    std::string b;
    bool want;
  };
  const Case kCases[] = {
      {"", "", true},
      {"DO", "DO", true},
      {"END DO", "END DO", true},
      {"abc", "ABC", false},  // case counts
      {"ab", "abc", false},   // a prefix is not equal
      {"abc", "ab", false},
      {"", "a", false},
      {"a", "", false},
      {"abc", "abd", false},
      {"xbc", "abc", false},
      {"a b", "a  b", false},
      {"\xe9", "\xc9", false},
      // Characters after the EOS of both texts are never looked at.
      {"AB\0X"s, "AB\0Y"s, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.a + " | " + c.b);
    EXPECT_EQ(EQUAL(buffer_of(c.a, 'p'), buffer_of(c.b, 'r')), c.want);
  }
}

TEST(Equal, ComparesFullLengthTexts) {
  const std::string word(MAXSTR - 1, 'W');
  EXPECT_TRUE(EQUAL(buffer_of(word), buffer_of(word)));
  std::string other = word;
  other.back() = 'V';
  EXPECT_FALSE(EQUAL(buffer_of(word), buffer_of(other)));
  EXPECT_FALSE(EQUAL(buffer_of(word), buffer_of(word.substr(1))));
}

// One call of GETWORD: the word it should deliver and where the scan position should be after.
struct Step {
  std::string word;
  int p;
};

// Runs GETWORD on LINE from position START once per step and checks each word and position.
void walk(const Str& line, int start, const std::vector<Step>& steps) {
  int p = start;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    SCOPED_TRACE("call " + std::to_string(k + 1));
    Str w = filled('#');
    GETWORD(w, line, p);
    const int len = static_cast<int>(steps[k].word.size());
    EXPECT_EQ(raw(w, len + 1), steps[k].word + '\0');
    EXPECT_EQ(p, steps[k].p);
  }
}

TEST(Getword, WalksALineWordByWord) {
  struct Case {
    std::string line;  // the line, its NEWLINE included; EOS follows
    int start;
    std::vector<Step> steps;
  };
  const Case kCases[] = {
      {"      DO 10 I=1,N\n", 1, {{"DO", 9}, {"10", 12}, {"I=1,N", 18}, {"\n", 18}, {"\n", 18}}},
      // Only blanks before the NEWLINE: the end at once, and again.
      {"   \n", 1, {{"\n", 4}, {"\n", 4}}},
      {"\n", 1, {{"\n", 1}, {"\n", 1}}},
      // A tab is a word character, not a separator.
      {"a\tb c\n", 1, {{"a\tb", 4}, {"c", 6}, {"\n", 6}}},
      {"\tx\n", 1, {{"\tx", 3}, {"\n", 3}}},
      // Punctuation belongs to the word it touches.
      {"x(1)=y+2 end\n", 1, {{"x(1)=y+2", 9}, {"end", 13}, {"\n", 13}}},
      {"IF(A.GT.B)THEN\n", 1, {{"IF(A.GT.B)THEN", 15}}},
      // Starting on a blank skips it and every following blank.
      {"ab   cd\n", 3, {{"cd", 8}, {"\n", 8}}},
      // Starting inside a word takes the rest of it.
      {"abcdef\n", 3, {{"cdef", 7}}},
      // Starting on the NEWLINE.
      {"ab\n", 3, {{"\n", 3}}},
      // EOS is an ordinary word character.
      {"a\0b c\n"s, 1, {{"a\0b"s, 4}, {"c", 6}, {"\n", 6}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    walk(buffer_of(c.line), c.start, c.steps);
  }
}

TEST(Getword, FindsWordsOfEveryLengthAfterAnyNumberOfBlanks) {
  // Blanks and word lengths from 0 and 1 to 20, the word ended by a blank or by the NEWLINE,
  // so that each end falls in every position of the eight-character steps.
  for (int blanks = 0; blanks <= 20; ++blanks) {
    for (int len = 1; len <= 20; ++len) {
      SCOPED_TRACE(std::to_string(blanks) + " blanks, " + std::to_string(len) + " characters");
      const std::string word(static_cast<std::size_t>(len), 'w');
      const std::string lead(static_cast<std::size_t>(blanks), ' ');
      const int end = 1 + blanks + len;  // the column just after the word
      walk(buffer_of(lead + word + "\n"), 1, {{word, end}, {"\n", end}});
      walk(buffer_of(lead + word + " x\n"), 1, {{word, end}, {"x", end + 2}, {"\n", end + 2}});
    }
  }
}

TEST(Getword, KeepsAWordOf255CharactersWhole) {
  const std::string word(MAXSTR - 1, 'K');
  walk(buffer_of(word + "\n"), 1, {{word, MAXSTR}, {"\n", MAXSTR}});
}

TEST(Getword, CutsA256CharacterWordAndReturnsTheRestNext) {
  // 256 letters fill the buffer: there is no room for a NEWLINE or an EOS, so the buffer's end
  // is the line's end.
  Str line = filled('L');
  line[MAXSTR] = 'Z';
  walk(line, 1,
       {{std::string(MAXSTR - 1, 'L'), MAXSTR},
        {"Z", MAXSTR + 1},
        {"\n", MAXSTR + 1},
        {"\n", MAXSTR + 1}});
}

TEST(Getword, TakesTheBufferEndAsTheLineEndWithoutNewline) {
  // "ab cd" and blanks to the end of the buffer: no NEWLINE, no EOS.
  Str line = filled(BLANK);
  line[1] = 'a';
  line[2] = 'b';
  line[4] = 'c';
  line[5] = 'd';
  walk(line, 1, {{"ab", 3}, {"cd", 6}, {"\n", MAXSTR + 1}, {"\n", MAXSTR + 1}});

  // A word that runs into the buffer's end.
  Str tail = filled(BLANK);
  tail[MAXSTR - 1] = 'x';
  tail[MAXSTR] = 'y';
  walk(tail, 1, {{"xy", MAXSTR + 1}, {"\n", MAXSTR + 1}});

  // A blank first, then 255 letters up to the buffer's end.
  Str full = filled('m');
  full[1] = BLANK;
  walk(full, 1, {{std::string(MAXSTR - 1, 'm'), MAXSTR + 1}, {"\n", MAXSTR + 1}});
}

TEST(Itoa, WritesDecimalTextWithoutBlanks) {
  struct Case {
    int n;
    std::string want;
  };
  const Case kCases[] = {
      {0, "0"},
      {1, "1"},
      {-1, "-1"},
      {9, "9"},
      {10, "10"},
      {-45, "-45"},
      {100, "100"},
      {7701, "7701"},
      {99999, "99999"},
      {999999999, "999999999"},
      {1000000000, "1000000000"},
      {INT_MAX, "2147483647"},
      {-999999999, "-999999999"},
      // A sign and ten digits do not fit the ten-character field.
      {-1000000000, "**********"},
      {-1000000001, "**********"},
      {INT_MIN, "**********"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.n);
    Str r = filled(BLANK);
    ITOA(r, c.n);
    EXPECT_EQ(raw(r, static_cast<int>(c.want.size()) + 1), c.want + '\0');
  }
}

TEST(Atoi, ConvertsTheTenCharacterField) {
  struct Case {
    std::string in;
    int want;
  };
  const Case kCases[] = {
      {"", 0},
      {"          ", 0},
      {"  100", 100},                // a five-column label field
      {"1 0", 10},                   // a blank between digits joins them
      {"1 2 3 4 5 6 7 8 9", 12345},  // blanks count towards the ten characters
      {"12345678901", 1234567890},   // only ten characters are read
      {"1234567890x", 1234567890},   // so the eleventh may be anything
      {"00042", 42},
      {"0000000000", 0},
      {"-45", -45},
      {"+7", 7},
      {"-0", 0},
      {"- 4 5", -45},
      {"  -  12", -12},
      {"2147483647", INT_MAX},
      {"-2147483648", -214748364},  // the eleventh character is not read
      {"   9999999999", 9999999},
      // A comma ends the field; what follows is never looked at.
      {"12,34", 12},
      {"12345,6789", 12345},
      {",99", 0},
      {"7,x", 7},
      {"5,-", 5},
      {"1,1.5", 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE("\"" + c.in + "\"");
    const AtoiResult got = ATOI(buffer_of(c.in, '9'));
    EXPECT_TRUE(got.ok);
    EXPECT_EQ(got.value, c.want);
  }
}

TEST(Atoi, StopsAtTheEos) {
  // The digits after the EOS are not part of the text.
  EXPECT_EQ(ATOI(buffer_of("12\0"
                           "34"s))
                .value,
            12);
  EXPECT_TRUE(ATOI(buffer_of("12\0"
                             "34"s))
                  .ok);
  EXPECT_TRUE(ATOI(buffer_of("12\0"
                             "xx"s))
                  .ok);
}

TEST(Atoi, ReportsConversionErrors) {
  const std::string kCases[] = {
      "abc",        "1a",
      "a,1",  // the bad character stands before the comma
      "\t1",  // a tab is not a blank
      "1.5",  // no decimal point
      "1-",   // a sign after a digit
      "1 -",        "12+",
      "--1",  // a second sign
      "+-1",        "- -1",
      "123456789x",  // the tenth character is still in the field
      "9999999999",  // ten nines: outside the 32-bit range
      "2147483648", "3000000000", "\xb5",
  };
  for (const std::string& in : kCases) {
    SCOPED_TRACE("\"" + in + "\"");
    EXPECT_FALSE(ATOI(buffer_of(in)).ok);
  }
}

}  // namespace
