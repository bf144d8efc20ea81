// Tests of what the default dialect changes on a line: double-quoted constants, and Hollerith
// constants whose case or "!" its rules change, found as the extended dialect finds them.
#include <gtest/gtest.h>

#include <string>

#include "translate/linestate.h"

namespace {

constexpr int Q = translate::CHANGEDQUOTE;
constexpr int H = translate::CHANGEDHOLL;

TEST(DefaultChanges, FindsTheConstantsTheDefaultRulesChange) {
  struct Case {
    const char* in;  // the line as read, without its NEWLINE
    int want;
  };
  const Case kCases[] = {
      {"      x = 1", 0},
      {"      print *, \"hi\"", Q},
      {"      print *, \"HI\"", Q},  // written as it stands, but no FORTRAN 77 constant
      {"      print *, 'say \"hi\"'", 0},
      {"      x = 1 ! \"quoted\"", 0},
      {"      x = 'a' // \"b\"", Q},
      {"      s = \"it's\"", Q},
      {"   10 format(5HHELLO)", 0},
      {"   10 format(5hhello)", H},
      {"   10 format(3HA!B)", H},  // the "!" cuts it
      {"   10 format(2HAb)", H},
      {"      x = a2h", 0},  // a digit after a name begins no constant
      {"      y = '3habc'", 0},
      {"      data c /4Habcd/", H},
      {"      call f(1, 2Hab)", H},
      {"      x = 2.5", 0},
      {"      x = 3 ! 2hab", 0},
      // In the default reading an apostrophe in the constant opens one: letters after it keep
      // their case there, those before it do not.
      {"      x = 3H'ab", 0},
      {"      x = 3Ha'b", H},
      // Both on one line; a double quote in a Hollerith constant begins none.
      {"      call f(\"x\", 2hab)", Q | H},
      {"      call f(3Ha\"b)", H},
      // A comment line is the caller's to leave out; a label field is no place for a count.
      {"1     format(2Hab)", H},
      {"2HAB  x = 1", 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.in);
    Str raw{};
    SETSTR(raw, (std::string(c.in) + "\n").c_str());
    EXPECT_EQ(translate::DEFAULTCHANGES(raw), c.want);
  }
}

}  // namespace
