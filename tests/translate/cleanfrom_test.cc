// Tests of the cleaning of lines that begin or end inside a constant, and of the extended
// dialect's constants and tabs.
#include <gtest/gtest.h>

#include <string>

#include "translate/linestate.h"
#include "translate/translator.h"

namespace {

using translate::QState;
using translate::Quote;

struct Case {
  const char* in;    // the line as read, without its NEWLINE
  int from;          // the column the cleaning starts in
  QState start;      // the state it starts in
  const char* want;  // LINE from column FROM on, without its NEWLINE
  Quote end;         // the state at the end of the line
  int left;          // the Hollerith characters still to come at the end
};

Str line_of(const std::string& text) {
  Str s{};
  SETSTR(s, (text + "\n").c_str());
  return s;
}

std::string cleaned_from(int from) {
  std::string t;
  for (int i = from; i <= MAXSTR && translate::LINE[i] != NEWLINE; ++i) {
    t += static_cast<char>(translate::LINE[i]);
  }
  return t;
}

void check(const Case& c) {
  SCOPED_TRACE(c.in);
  const Str raw = line_of(c.in);
  const int len = translate::CLEANFROM(raw, c.from, c.start);
  EXPECT_EQ(cleaned_from(c.from), c.want);
  EXPECT_EQ(len, c.from - 1 + static_cast<int>(std::string(c.want).size()));
  EXPECT_EQ(translate::ENDQ.kind, c.end);
  if (c.end == Quote::kHollerith) {
    EXPECT_EQ(translate::ENDQ.left, c.left);
  }
}

constexpr QState kOut{Quote::kOut, 0};
constexpr QState kApos{Quote::kApos, 0};

TEST(Cleanfrom, ApostropheConstantsAsTheLineLoopCleansThem) {
  translate::EXTOPT = false;
  const Case kCases[] = {
      {"      x = 'Ab' ! c", 1, kOut, "      X = 'Ab' ", Quote::kOut, 0},
      {"      x = 'Ab!", 1, kOut, "      X = 'Ab!", Quote::kApos, 0},
      {"      x = 'it''", 1, kOut, "      X = 'it''", Quote::kApos, 0},
      {"   ! only a comment", 1, kOut, "", Quote::kOut, 0},
      // A continuation that goes on inside the constant: case and "!" kept until it closes.
      {"     &de F!' // y ! c", 7, kApos, "de F!' // Y ", Quote::kOut, 0},
      {"     &  still open", 7, kApos, "  still open", Quote::kApos, 0},
      // Without the extended dialect double quotes and Hollerith text are ordinary.
      {"      s = \"ab\" // 2hcd", 1, kOut, "      S = \"AB\" // 2HCD", Quote::kOut, 0},
  };
  for (const Case& c : kCases) {
    check(c);
  }
}

TEST(Cleanfrom, ExtendedDialectConstantsAndTabs) {
  translate::EXTOPT = true;
  const Case kCases[] = {
      {"      s = \"it's\" ! c", 1, kOut, "      S = 'it''s' ", Quote::kOut, 0},
      {"      s = \"say \"\"hi\"\"\"", 1, kOut, "      S = 'say \"hi\"'", Quote::kOut, 0},
      {"      s = \"open", 1, kOut, "      S = 'open", Quote::kDquote, 0},
      {"     &more\" // x", 7, QState{Quote::kDquote, 0}, "more' // X", Quote::kOut, 0},
      {"   10 format (1x, 5hAb!cd)", 1, kOut, "   10 FORMAT (1X, 5HAb!cd)", Quote::kOut, 0},
      {"      data a /2*2hxy/", 1, kOut, "      DATA A /2*2Hxy/", Quote::kOut, 0},
      {"      x = 3ha", 1, kOut, "      X = 3Ha", Quote::kHollerith, 2},
      {"     &bc, y", 7, QState{Quote::kHollerith, 2}, "bc, Y", Quote::kOut, 0},
      // No Hollerith constant: a blank before the H, a count after a letter or a digit.
      {"      x = 5 habc", 1, kOut, "      X = 5 HABC", Quote::kOut, 0},
      {"      x = a2hbc + 12", 1, kOut, "      X = A2HBC + 12", Quote::kOut, 0},
      // Tabs outside constants become blanks; inside they stay.
      {"      x =\t'a\tb'\t! c", 1, kOut, "      X = 'a\tb' ", Quote::kOut, 0},
  };
  for (const Case& c : kCases) {
    check(c);
  }
  translate::EXTOPT = false;
}

}  // namespace
