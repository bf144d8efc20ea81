// Tests of our own messages: their form, the stop, and the outcome they leave.
#include <cstdlib>
#include <string>

#include "fixture.h"

namespace fileio_test {
namespace {

using ::testing::ExitedWithCode;
using FileioReport = FileioTest;
using FileioReportDeathTest = FileioTest;

TEST_F(FileioReport, WritesOneLineInOneForm) {
  struct Case {
    std::string where;
    std::string what;
    std::string want;
  };
  const std::string kLong(200, 'n');
  const Case kCases[] = {
      {"", "3 file names given; name one", "f77ify: 3 file names given; name one\n"},
      {"in.f:12", "a block; close it", "f77ify: in.f:12: a block; close it\n"},
      {"out.f", "cannot open it; check", "f77ify: out.f: cannot open it; check\n"},
      // Long names make long messages; a message is one line however long.
      {kLong + ".f:1", "x", "f77ify: " + kLong + ".f:1: x\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.want.substr(0, 40));
    REPORT(c.where, c.what);
    EXPECT_EQ(console(), c.want);
    restart();
  }
}

// A message continues whatever text the console holds for its current line.
TEST_F(FileioReport, ContinuesThePendingLine) {
  FPUTSTR(ERRUNIT, "abc");
  REPORT("in.f:1", "x");
  FPUTSTR(ERRUNIT, "next\n");
  EXPECT_EQ(console(), "abcf77ify: in.f:1: x\nnext\n");
}

TEST_F(FileioReportDeathTest, TheOutcomeOfTheRun) {
  EXPECT_EXIT(std::exit(RUNSTATUS()), ExitedWithCode(0), "");
  // Plain reports leave a translation complete; one incomplete part makes it incomplete.
  EXPECT_EXIT(
      {
        REPORT("", "a");
        std::exit(RUNSTATUS());
      },
      ExitedWithCode(0), exact("f77ify: a\n"));
  EXPECT_EXIT(
      {
        UNDONE("in.f:2", "b");
        REPORT("", "c");
        std::exit(RUNSTATUS());
      },
      ExitedWithCode(2), exact("f77ify: in.f:2: b\nf77ify: c\n"));
}

TEST_F(FileioReportDeathTest, RefuseStopsWithStatusOne) {
  const std::string out = path("out.f");
  const int u = open(out, WRITE);
  ASSERT_NE(u, -1);
  EXPECT_EXIT(
      {
        FPUTSTR(u, "      X = 1\n      PARTIAL");
        REFUSE("in.f:3", "what happened; what to do");
      },
      ExitedWithCode(1), exact("f77ify: in.f:3: what happened; what to do\n"));
  // Records handed over reach the file; the partial line does not.
  EXPECT_EQ(read_file(out), "      X = 1\n");
}

}  // namespace
}  // namespace fileio_test
