// Tests of our own messages: their form, the stop, and the outcome they leave.
#include <cstdlib>
#include <string>

#include "fixture.h"

namespace fileio_test {
namespace {

using ::testing::ExitedWithCode;
using FileioReport = FileioTest;
using FileioReportDeathTest = FileioTest;

TEST_F(FileioReport, WritesOneLineInTheFormOfItsPlace) {
  struct Case {
    bool error;
    std::string where;
    std::string what;
    std::string want;
  };
  const std::string kLong(200, 'n');
  const Case kCases[] = {
      // No place, or a file alone: the program names itself.
      {false, "", "3 file names given; name one", "f77ify: 3 file names given; name one\n"},
      {true, "", "3 file names given", "f77ify: 3 file names given\n"},
      {false, "out.f", "cannot open it; check", "f77ify: out.f: cannot open it; check\n"},
      // Digits that are no line number after a colon, or a colon with nothing before it.
      {false, "a:1b", "x", "f77ify: a:1b: x\n"},
      {false, "out.f:", "x", "f77ify: out.f:: x\n"},
      {false, ":12", "x", "f77ify: :12: x\n"},
      // A source line: the form compilers write, with the kind of message.
      {false, "in.f:12", "a block; close it", "in.f:12: warning: a block; close it\n"},
      {true, "in.f:12", "a block; close it", "in.f:12: error: a block; close it\n"},
      {true, "standard input:3", "x", "standard input:3: error: x\n"},
      {true, "c:/src/a.f:7", "x", "c:/src/a.f:7: error: x\n"},
      // Long names make long messages; a message is one line however long.
      {true, kLong + ".f:1", "x", kLong + ".f:1: error: x\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.want.substr(0, 40));
    if (c.error) {
      REPORTERROR(c.where, c.what);
    } else {
      REPORT(c.where, c.what);
    }
    EXPECT_EQ(console(), c.want);
    restart();
  }
}

// A message continues whatever text the console holds for its current line.
TEST_F(FileioReport, ContinuesThePendingLine) {
  FPUTSTR(ERRUNIT, "abc");
  REPORT("in.f:1", "x");
  FPUTSTR(ERRUNIT, "next\n");
  EXPECT_EQ(console(), "abcin.f:1: warning: x\nnext\n");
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
      ExitedWithCode(2), exact("in.f:2: error: b\nf77ify: c\n"));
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
      ExitedWithCode(1), exact("in.f:3: error: what happened; what to do\n"));
  // Records handed over reach the file; the partial line does not.
  EXPECT_EQ(read_file(out), "      X = 1\n");
}

}  // namespace
}  // namespace fileio_test
