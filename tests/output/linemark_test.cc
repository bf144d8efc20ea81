// Tests of the line markers' records: their text and length, as a writer puts them in place.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "output/output.h"

namespace {

TEST(Linemark, DigitsOfALineNumber) {
  struct Case {
    long long line;
    std::size_t want;
  };
  const Case kCases[] = {
      {1, 1},
      {9, 1},
      {10, 2},
      {99, 2},
      {100, 3},
      {2147483647, 10},
      {999999999999999999LL, 18},
      {1000000000000000000LL, 19},
      {LLONG_MAX, 19},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(MARKDIGITS(c.line), c.want);
  }
}

// The record names the file as compilers read a name: between double quotes, with a backslash
// before a double quote or a backslash of its own. Its length is the one the writer made room
// for, whatever the file and however long the number.
TEST(Linemark, RecordTextAndLength) {
  struct Case {
    int file;
    std::string name;
    long long line;
    std::string want;
  };
  const Case kCases[] = {
      {0, "a.f", 1, "# 1 \"a.f\"\n"},
      {0, "a.f", 12345, "# 12345 \"a.f\"\n"},
      {1, "sub/inc.f", 7, "# 7 \"sub/inc.f\"\n"},
      {2, "q\"x.f", 3, "# 3 \"q\\\"x.f\"\n"},
      {3, "c:\\src\\a.f", 40, "# 40 \"c:\\\\src\\\\a.f\"\n"},
      {4, "standard input", LLONG_MAX, "# 9223372036854775807 \"standard input\"\n"},
      // The same file again after another: its name is quoted anew.
      {1, "sub/inc.f", 8, "# 8 \"sub/inc.f\"\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.want);
    const std::size_t room = MARKFIXED(c.file, c.name) + MARKDIGITS(c.line);
    std::string buffer(room + 8, '@');  // what follows the record stays as it was
    const std::size_t n =
        MARKPUT(reinterpret_cast<unsigned char*>(buffer.data()), c.file, c.name, c.line);
    EXPECT_EQ(n, room);
    EXPECT_EQ(buffer.substr(0, n), c.want);
    EXPECT_EQ(buffer.substr(n), std::string(8, '@'));
  }
}

}  // namespace
