// Tests of the unit table: allocation, release, the standard units, the console, IOFINIT, IOERR.
#include <fcntl.h>

#include <cerrno>
#include <string>
#include <vector>

#include "fileio/unittable.h"
#include "fixture.h"
#include "platform/platform.h"

namespace fileio_test {
namespace {

using FileioUnits = FileioTest;

// The text ends in a line end, so each failed FALLOC completes one console line; tests expect two
// failures as kFull + kFull, or put pending text in front of it.
const std::string kFull = "FALLOC: Exceeded open file limit\n";

// The units that successive allocations hand out right after IOINIT: 5, 6 and 7 are taken.
std::vector<int> free_units() {
  // Skipping the three standard units leaves 1 to 4 and then 8 up to MAXUNIT.
  std::vector<int> units;
  for (int u = 1; u <= MAXUNIT; ++u) {
    if (u != STDIN && u != STDOUT && u != ERRUNIT) {
      units.push_back(u);
    }
  }
  return units;
}

TEST_F(FileioUnits, AllocatesLowestFreeSlotFirst) {
  const std::vector<int> want = free_units();
  // Other tests fill the table with a literal 27 calls, so a change of MAXUNIT or of the standard
  // units shows up here first.
  ASSERT_EQ(want.size(), 27u);
  // No unit is released in the loop, so each search has to pass all the slots taken before it;
  // after 4 the next answer is 8.
  for (const int w : want) {
    int u = 999;  // the search starts from 1 whatever the variable held
    EXPECT_EQ(FALLOC(u), w);
    EXPECT_EQ(u, w);
  }
  EXPECT_EQ(console(), "");
}

TEST_F(FileioUnits, ReportsAFullTable) {
  // These calls use up every free slot, so the next FALLOC must fail and give -1 both as its
  // result and in the variable.
  for (int k = 0; k < 27; ++k) {
    int u = 0;
    FALLOC(u);
  }
  int u = 0;
  EXPECT_EQ(FALLOC(u), -1);
  EXPECT_EQ(u, -1);
  EXPECT_EQ(console(), kFull);
  // A released slot is the one handed out next.
  FDEALLOC(12);
  EXPECT_EQ(FALLOC(u), 12);
  EXPECT_EQ(u, 12);
  EXPECT_EQ(FALLOC(u), -1);
  EXPECT_EQ(console(), kFull + kFull);
}

TEST_F(FileioUnits, RefusesIllegalNumbersInFdealloc) {
  // 0 and 31 lie just outside the legal range of 1 to 30. The smallest int is written as a
  // difference because 2147483648 does not fit an int.
  const int kCases[] = {0, 31, -1, 1000, -2147483647 - 1, 2147483647};
  std::string want;
  for (const int bad : kCases) {
    SCOPED_TRACE(bad);
    FDEALLOC(bad);
    // The console keeps the earlier messages, so the expected text grows by one line with each
    // case.
    want += "FDEALLOC: Illegal unit number\n";
    EXPECT_EQ(console(), want);
  }
  // Nothing changed: the standard units are still taken and 1 is still free.
  int u = 0;
  EXPECT_EQ(FALLOC(u), 1);
  EXPECT_TRUE(fileio::UNITS[STDIN].INUSE);
  EXPECT_TRUE(fileio::UNITS[STDOUT].INUSE);
  EXPECT_TRUE(fileio::UNITS[ERRUNIT].INUSE);
}

TEST_F(FileioUnits, FreesSlotsQuietly) {
  int u = 0;
  EXPECT_EQ(FALLOC(u), 1);
  FDEALLOC(1);
  FDEALLOC(1);  // already free: still no message
  FDEALLOC(2);  // never taken
  EXPECT_EQ(console(), "");
  EXPECT_EQ(FALLOC(u), 1);
  EXPECT_EQ(FALLOC(u), 2);
}

TEST_F(FileioUnits, HandsOutAFreedStandardUnit) {
  int u = 0;
  // Units 1 to 4 must be taken first, or the search would stop at one of them before it reached
  // the freed STDIN. The other two standard units stay taken, so 8 follows.
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(FALLOC(u), k);
  }
  FDEALLOC(STDIN);
  EXPECT_EQ(FALLOC(u), STDIN);
  EXPECT_EQ(FALLOC(u), 8);
}

TEST_F(FileioUnits, MessageContinuesThePendingConsoleLine) {
  for (int k = 0; k < 27; ++k) {
    int u = 0;
    FALLOC(u);
  }
  FPUTSTR(ERRUNIT, "abc");
  EXPECT_EQ(console(), "");  // nothing reaches the console before its line ends
  int u = 0;
  FALLOC(u);
  EXPECT_EQ(console(), "abc" + kFull);
  // The table's message ended the line that began with "abc", so "xy" starts a new one.
  FPUTSTR(ERRUNIT, "xy");
  FDEALLOC(0);
  EXPECT_EQ(console(), "abc" + kFull + "xyFDEALLOC: Illegal unit number\n");
}

TEST_F(FileioUnits, ConsoleRecordsAppearAsTheirLinesEnd) {
  FPUTSTR(ERRUNIT, "first");
  EXPECT_EQ(console(), "");
  FPUTC(ERRUNIT, NEWLINE);
  EXPECT_EQ(console(), "first\n");
  FPUTSTR(ERRUNIT, "second\nthi");
  EXPECT_EQ(console(), "first\nsecond\n");
  // FFLUSH ends a partial line as well as writing it: the held "thi" comes out as "thi\n".
  FFLUSH(ERRUNIT);
  EXPECT_EQ(console(), "first\nsecond\nthi\n");
}

TEST_F(FileioUnits, IoerrCompletesTheConsoleLine) {
  FPUTSTR(ERRUNIT, "fopen: ");
  IOERR(ENOENT);
  EXPECT_EQ(console(), "fopen: No such file or directory\n");
  // Without a prefix the text stands alone.
  IOERR(EISDIR);
  EXPECT_EQ(console(), "fopen: No such file or directory\nIs a directory\n");
}

TEST_F(FileioUnits, StatusTextsFitEightyCharacters) {
  // The last two numbers are no ordinary error codes; they too must give a text that is not empty
  // and stays within the limit.
  const int kCases[] = {ENOENT, EACCES, ENOSPC, EISDIR, 9999, -5};
  for (const int status : kCases) {
    SCOPED_TRACE(status);
    const std::string text = platform::status_text(status);
    EXPECT_FALSE(text.empty());
    EXPECT_LE(text.size(), 80u);
  }
}

TEST_F(FileioUnits, IofinitWritesPendingLinesOfWrittenUnitsOnly) {
  const std::string in = path("in.f");
  const std::string out = path("out.f");
  const std::string rw = path("rw.f");
  write_file(in, "line\n");
  const int r = open(in, READ);
  const int w = open(out, WRITE);
  const int b = open(rw, READWRITE);
  // A failed open would give -1, and the writes below need real units, so the test stops here in
  // that case.
  ASSERT_GT(r, 0);
  ASSERT_GT(w, 0);
  ASSERT_GT(b, 0);
  FPUTSTR(w, "hello");
  FPUTSTR(b, "world");
  FPUTSTR(ERRUNIT, "tail");
  IOFINIT();
  EXPECT_EQ(read_file(in), "line\n");
  EXPECT_EQ(read_file(out), "hello\n");
  EXPECT_EQ(read_file(rw), "world\n");
  EXPECT_EQ(console(), "tail\n");
  // IOFINIT releases the standard units too, so no slot is exempt from this check.
  for (int u = 1; u <= MAXUNIT; ++u) {
    EXPECT_FALSE(fileio::UNITS[u].INUSE) << u;
    EXPECT_EQ(fileio::UNITS[u].MODE, 0) << u;
  }
}

TEST_F(FileioUnits, IoinitBindsTheStandardUnits) {
  EXPECT_EQ(fileio::UNITS[STDIN].MODE, READ);
  EXPECT_EQ(fileio::UNITS[STDOUT].MODE, WRITE);
  EXPECT_EQ(fileio::UNITS[ERRUNIT].MODE, WRITE);
  for (int u = 1; u <= MAXUNIT; ++u) {
    EXPECT_EQ(fileio::UNITS[u].COUNT, 0) << u;
    EXPECT_EQ(fileio::UNITS[u].INUSE, u == STDIN || u == STDOUT || u == ERRUNIT) << u;
  }
  EXPECT_EQ(std::string(FNAME(STDIN)), "standard input");
}

// Wherever standard error goes, the console follows it.
TEST_F(FileioUnits, ConsoleIsStandardError) {
  // The units are shut down first so that the IOINIT below binds the console anew, while
  // descriptor 2 leads to the file.
  IOFINIT();
  const std::string err = path("stderr");
  {
    Redirect to(2, err, O_WRONLY | O_CREAT | O_TRUNC);
    IOINIT();
    FPUTSTR(ERRUNIT, "to standard error\npending");
    // This must run inside the block, while the redirection is alive, since it is what writes the
    // unfinished "pending" with its line end.
    IOFINIT();
  }
  EXPECT_EQ(read_file(err), "to standard error\npending\n");
  EXPECT_EQ(console(), "");
}

TEST_F(FileioUnits, ReadsStandardInput) {
  const std::string in = path("stdin");
  write_file(in, "first  \nsecond");
  Redirect from(0, in, O_RDONLY);
  bool ok = false;
  // Blanks at the end of a line are dropped, so "first  " comes back as "first\n"; the last line
  // gains the line end it lacks in the file.
  EXPECT_EQ(getline(STDIN, ok), "first\n");
  EXPECT_TRUE(ok);
  EXPECT_EQ(getline(STDIN, ok), "second\n");
  EXPECT_TRUE(ok);
  EXPECT_EQ(FLINENO(STDIN), 2);
  // At the end of input the line holds the single character 0x1a and ok turns false.
  EXPECT_EQ(getline(STDIN, ok), "\x1a");
  EXPECT_FALSE(ok);
  IOFINIT();
}

TEST_F(FileioUnits, WritesStandardOutput) {
  const std::string out = path("stdout");
  {
    Redirect to(1, out, O_WRONLY | O_CREAT | O_TRUNC);
    // The empty second line must survive as a record of its own, and "rest" stays pending until
    // IOFINIT ends it.
    FPUTSTR(STDOUT, "one\n\nthree\nrest");
    IOFINIT();
  }
  EXPECT_EQ(read_file(out), "one\n\nthree\nrest\n");
}

}  // namespace
}  // namespace fileio_test
