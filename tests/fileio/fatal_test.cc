// Tests of the fatal read and write failures, and of unit numbers that name no slot.
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <new>
#include <string>

#include "fixture.h"
#include "platform/platform.h"

namespace fileio_test {
namespace {

using ::testing::ExitedWithCode;
using FileioDeathTest = FileioTest;
using FileioBadUnit = FileioTest;

constexpr int kFatal = 4;

// Reads every line of unit U; the death tests expect this to end the run.
void read_all(int u) {
  Str line;
  while (FGETLINE(u, line)) {
  }
}

TEST_F(FileioDeathTest, NulByteEndsTheRunNamingTheFile) {
  struct Case {
    const char* what;
    std::string file;
    int good;  // lines read before the bad one
  };
  const Case kCases[] = {
      {"third line", "ok\nsecond\nab" + std::string(1, '\0') + "cd\n", 2},
      {"first line", std::string(1, '\0') + "\n", 0},
      {"last line without LF", "a\nb\n" + std::string("x\0", 2), 2},
      {"at position 132", std::string(131, 'a') + std::string(1, '\0') + "\n", 0},
      // A NUL among the dropped characters past position 132 is no failure; a later one is.
      {"after one past position 132",
       std::string(132, 'a') + std::string(1, '\0') + "\nok\nx" + std::string(1, '\0') + "y\n", 2},
      // 32763 two-byte lines fill all but 10 bytes of the 65536 read at once, so the NUL comes
      // with the next read.
      {"in a line that two reads deliver",
       [] {
         std::string f;
         for (int i = 0; i < 32763; ++i) {
           f += "a\n";
         }
         return f + std::string(21, 'b') + std::string(1, '\0') + "\n";
       }(),
       32763},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string name = path("nul.f");
    write_file(name, c.file);
    const int u = open(name, READ);
    ASSERT_EQ(u, 1);
    const std::string n = std::to_string(c.good + 1);
    EXPECT_EXIT(
        read_all(u), ExitedWithCode(kFatal),
        exact("f77ify: cannot read '" + name + "' at line " + n + ": the line holds a NUL byte\n"));
    FCLOSE(u);
  }
  EXPECT_EQ(console(), "");
}

TEST_F(FileioDeathTest, DirectoryFailsAtItsFirstRead) {
  const std::string dir = path("dir");
  std::filesystem::create_directory(dir);
  const int u = open(dir, READ);
  ASSERT_EQ(u, 1);
  EXPECT_EXIT(read_all(u), ExitedWithCode(kFatal),
              exact("f77ify: cannot read '" + dir + "' at line 1: Is a directory\n"));
  EXPECT_EQ(console(), "");
}

TEST_F(FileioDeathTest, FullDeviceEndsTheRun) {
  const std::string report = "f77ify: cannot write '/dev/full': No space left on device\n";
  const int u = open("/dev/full", WRITE);
  ASSERT_EQ(u, 1);
  // The failure shows when the records reach the device: at the close, at the end of the run,
  // at a flush of the stream's buffer, whichever comes first.
  EXPECT_EXIT(
      {
        FPUTSTR(u, "x\n");
        FCLOSE(u);
      },
      ExitedWithCode(kFatal), exact(report));
  EXPECT_EXIT(
      {
        FPUTSTR(u, "partial");
        FCLOSE(u);
      },
      ExitedWithCode(kFatal), exact(report));
  EXPECT_EXIT(
      {
        FPUTSTR(u, "x\n");
        IOFINIT();
      },
      ExitedWithCode(kFatal), exact(report));
  EXPECT_EXIT(
      {
        for (int i = 0; i < 100000; ++i) {
          FPUTSTR(u, "a record that will never fit\n");
        }
        std::exit(0);
      },
      ExitedWithCode(kFatal), exact(report));
  EXPECT_EQ(console(), "");
}

TEST_F(FileioDeathTest, FatalErrorHandsOtherRecordsToTheirFiles) {
  const std::string keep = path("keep.f");
  const int k = open(keep, WRITE);
  ASSERT_EQ(k, 1);
  const int u = open("/dev/full", WRITE);
  ASSERT_EQ(u, 2);
  EXPECT_EXIT(
      {
        FPUTSTR(k, "kept\nmore\n");
        FPUTSTR(u, "x\n");
        FCLOSE(u);
      },
      ExitedWithCode(kFatal), "^f77ify: cannot write '/dev/full': ");
  // The run that died handed its other records to their files and reported nothing on the
  // console.
  EXPECT_EQ(read_file(keep), "kept\nmore\n");
  EXPECT_EQ(console(), "");
}

// Asks for more memory than any machine has. Under AddressSanitizer, whose allocator reports
// such a request itself instead of failing it, the program's handler of failed allocations is
// called directly.
void allocate_too_much() {
#if defined(__SANITIZE_ADDRESS__)
  std::get_new_handler()();
#else
  volatile std::size_t size = std::numeric_limits<std::size_t>::max() / 4;
  void* volatile got = ::operator new(size);
  ::operator delete(got);
#endif
}

TEST_F(FileioDeathTest, FailedAllocationEndsTheRun) {
  const std::string keep = path("keep.f");
  const int k = open(keep, WRITE);
  ASSERT_EQ(k, 1);
  EXPECT_EXIT(
      {
        platform::start(0, nullptr);
        FPUTSTR(k, "kept\n");
        allocate_too_much();
      },
      ExitedWithCode(kFatal), exact("f77ify: cannot allocate memory: out of memory\n"));
  // Records handed over before the failure reach their files, as with every fatal error.
  EXPECT_EQ(read_file(keep), "kept\n");
  EXPECT_EQ(console(), "");
}

TEST_F(FileioDeathTest, FullStandardOutputEndsTheRun) {
  EXPECT_EXIT(
      {
        const int fd = ::open("/dev/full", O_WRONLY);
        ::dup2(fd, 1);
        FPUTSTR(STDOUT, "lost\n");
        IOFINIT();
      },
      ExitedWithCode(kFatal),
      exact("f77ify: cannot write standard output: No space left on device\n"));
}

TEST_F(FileioDeathTest, ClosedStandardInputEndsTheRun) {
  EXPECT_EXIT(
      {
        ::close(0);
        read_all(STDIN);
      },
      ExitedWithCode(kFatal),
      exact("f77ify: cannot read standard input at line 1: Bad file descriptor\n"));
}

TEST_F(FileioDeathTest, FailedCloseOfAWrittenFileEndsTheRun) {
  const std::string name = path("out.f");
  const int u = open(name, WRITE);
  ASSERT_EQ(u, 1);
  const std::string report = "f77ify: cannot write '" + name + "': Bad file descriptor\n";
  // Take the descriptor away behind the library's back, so that its close fails.
  EXPECT_EXIT(
      {
        ::close(fd_of(name));
        FCLOSE(u);
      },
      ExitedWithCode(kFatal), exact(report));
  EXPECT_EXIT(
      {
        ::close(fd_of(name));
        IOFINIT();
      },
      ExitedWithCode(kFatal), exact(report));
  EXPECT_EXIT(
      {
        FPUTSTR(u, "lost\n");
        ::close(fd_of(name));
        FCLOSE(u);
      },
      ExitedWithCode(kFatal), exact(report));
  EXPECT_EQ(console(), "");
}

TEST_F(FileioDeathTest, UnboundOrWrongWayUnitsEndTheRun) {
  const std::string in = path("in.f");
  write_file(in, "x\n");
  const int r = open(in, READ);
  const int w = open(path("out.f"), WRITE);
  ASSERT_EQ(r, 1);
  ASSERT_EQ(w, 2);
  Str line;
  // A unit in the table but bound to no stream.
  EXPECT_EXIT(FGETLINE(12, line), ExitedWithCode(kFatal), "^f77ify: cannot read ");
  EXPECT_EXIT(FPUTSTR(12, "x\n"), ExitedWithCode(kFatal), "^f77ify: cannot write ");
  int a = 0;
  EXPECT_EQ(FALLOC(a), 3);  // taken but never opened
  EXPECT_EXIT(FGETLINE(3, line), ExitedWithCode(kFatal), "^f77ify: cannot read ");
  // A unit read from that was opened for writing, and the other way round.
  EXPECT_EXIT(FGETLINE(w, line), ExitedWithCode(kFatal), "^f77ify: cannot read ");
  EXPECT_EXIT(FPUTSTR(r, "x\n"), ExitedWithCode(kFatal), "^f77ify: cannot write ");
  EXPECT_EXIT(FGETLINE(STDOUT, line), ExitedWithCode(kFatal), "^f77ify: cannot read ");
  EXPECT_EXIT(FPUTSTR(STDIN, "x\n"), ExitedWithCode(kFatal), "^f77ify: cannot write ");
}

TEST_F(FileioDeathTest, NumbersOutsideTheTableEndTheRun) {
  const int kCases[] = {0, -1, 31, INT_MIN, INT_MAX};
  for (const int bad : kCases) {
    SCOPED_TRACE(bad);
    Str line;
    const std::string unit = "unit " + std::to_string(bad) + ": ";
    EXPECT_EXIT(FGETLINE(bad, line), ExitedWithCode(kFatal), "^f77ify: cannot read " + unit);
    EXPECT_EXIT(FPUTC(bad, 'x'), ExitedWithCode(kFatal), "^f77ify: cannot write " + unit);
    EXPECT_EXIT(FPUTC(bad, NEWLINE), ExitedWithCode(kFatal), "^f77ify: cannot write " + unit);
    EXPECT_EXIT(FPUTSTR(bad, "x"), ExitedWithCode(kFatal), "^f77ify: cannot write " + unit);
    EXPECT_EXIT(FPUTSTR(bad, ""), ExitedWithCode(kFatal), "^f77ify: cannot write " + unit);
  }
}

TEST_F(FileioBadUnit, RoutinesWithoutOutputIgnoreNumbersOutsideTheTable) {
  const int kCases[] = {0, -1, 31, INT_MIN, INT_MAX};
  for (const int bad : kCases) {
    SCOPED_TRACE(bad);
    FFLUSH(bad);
    FRESET(bad);
    FEMPTY(bad);
    EXPECT_EQ(std::string(FNAME(bad)), "");
    EXPECT_EQ(FLINENO(bad), 0);
  }
  EXPECT_EQ(console(), "");
}

}  // namespace
}  // namespace fileio_test
