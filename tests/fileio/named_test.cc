// Tests of named files: the four open modes, their failures, closing, emptying, re-opening.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fileio/unittable.h"
#include "fixture.h"
#include "platform/platform.h"

namespace fileio_test {
namespace {

using FileioOpen = FileioTest;
using FileioClose = FileioTest;
using FileioEmpty = FileioTest;

// The whole console text of one failed open, line end included. The tests compare the complete
// console with a sum of these, so a missing, doubled or extra message shows.
const std::string kNoEnt = "fopen: No such file or directory\n";
const std::string kIllegal = "fopen: Illegal access mode\n";
const std::string kFull = "FALLOC: Exceeded open file limit\n";

// FOPEN gives the unit both as its result and in u, so both are checked. A second open of the same
// file takes a unit of its own.
TEST_F(FileioOpen, HandsOutUnitsLowestFirst) {
  const std::string name = path("in.f");
  write_file(name, "x\n");
  int u = 0;
  EXPECT_EQ(FOPEN(u, name_of(name), READ), 1);
  EXPECT_EQ(u, 1);
  EXPECT_EQ(FOPEN(u, name_of(name), READ), 2);
  EXPECT_EQ(u, 2);
  EXPECT_EQ(std::string(FNAME(1)), name);
  EXPECT_EQ(console(), "");
}

// Each case fails twice, first through FOPEN, which prints the reason, then through FTRYOPEN,
// which only returns it in status. As each failure gives its slot back, unit 1 is expected from
// the first case to the last.
TEST_F(FileioOpen, ReportsTheSystemsReasonForAFailedOpen) {
  const std::string file = path("file");
  write_file(file, "content\n");
  const std::string dir = path("dir");
  std::filesystem::create_directory(dir);
  struct Case {
    const char* what;
    std::string name;
    int mode;
    std::string message;
  };
  const Case kCases[] = {
      {"missing file, read", path("missing.f"), READ, kNoEnt},
      {"missing file, append", path("missing.f"), APPEND, kNoEnt},
      {"missing directory, write", path("nodir/x.f"), WRITE, kNoEnt},
      {"missing directory, read-write", path("nodir/x.f"), READWRITE, kNoEnt},
      {"empty name, read", "", READ, kNoEnt},
      {"empty name, append", "", APPEND, kNoEnt},
      {"directory, write", dir, WRITE, "fopen: Is a directory\n"},
      {"directory, append", dir, APPEND, "fopen: Is a directory\n"},
      {"directory, read-write", dir, READWRITE, "fopen: Is a directory\n"},
      {"file as a directory, read", file + "/x", READ, "fopen: Not a directory\n"},
      {"file as a directory, write", file + "/x", WRITE, "fopen: Not a directory\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // The console keeps growing across the cases, so each message is checked as an addition to the
    // text so far.
    const std::string before = console();
    int u = 0;
    EXPECT_EQ(FOPEN(u, name_of(c.name), c.mode), -1);
    EXPECT_EQ(u, 1);  // the slot that was taken and given back
    EXPECT_FALSE(fileio::UNITS[1].INUSE);
    EXPECT_EQ(console(), before + c.message);
    // The quiet open fails alike, says nothing, and hands the reason over.
    int status = 0;
    EXPECT_EQ(FTRYOPEN(u, c.name, c.mode, status), -1);
    EXPECT_FALSE(fileio::UNITS[1].INUSE);
    // The same text as after FOPEN: the quiet open added nothing.
    EXPECT_EQ(console(), before + c.message);
    // Rebuilds FOPEN's message from the status, which ties the number handed over to the reason
    // printed.
    EXPECT_EQ("fopen: " + std::string(platform::status_text(status)) + "\n", c.message);
  }
  int v = 0;
  // Starts at -1 so that the 0 expected below must have been stored by the successful open.
  int status = -1;
  EXPECT_EQ(FTRYOPEN(v, file, READ, status), 1);
  EXPECT_EQ(status, 0);
  FCLOSE(v);
  // The append case named this file too: unlike WRITE, APPEND does not create a missing file.
  EXPECT_FALSE(file_exists(path("missing.f")));
  EXPECT_EQ(read_file(file), "content\n");
  // The slot given back is the next one handed out.
  EXPECT_EQ(open(file, READ), 1);
}

// The open's message ends its own line, so text put on ERRUNIT afterwards begins a new one.
TEST_F(FileioOpen, LaterMessageStartsOnItsOwnLine) {
  EXPECT_EQ(open(path("missing.f"), READ), -1);
  FPUTSTR(ERRUNIT, "include failure, file = missing.f\n");
  EXPECT_EQ(console(), kNoEnt + "include failure, file = missing.f\n");
}

TEST_F(FileioOpen, RefusesIllegalModesWithoutUsingASlot) {
  const std::string name = path("new.f");
  const int kModes[] = {0, -1, -7, 1, 2, 3, -8, INT_MIN, INT_MAX};
  std::string want;
  for (const int mode : kModes) {
    SCOPED_TRACE(mode);
    int u = 0;
    EXPECT_EQ(FOPEN(u, name_of(name), mode), -1);
    // The unit number is set although the mode is refused; the slot itself stays free, so the next
    // round gets 1 again.
    EXPECT_EQ(u, 1);
    EXPECT_FALSE(fileio::UNITS[1].INUSE);
    want += kIllegal;
    EXPECT_EQ(console(), want);
  }
  EXPECT_FALSE(file_exists(name)) << "an illegal mode must not open anything";
  // Nine refusals later the first slot is still the one handed out.
  EXPECT_EQ(open(name, WRITE), 1);
}

// Fills the table first: units 1 to 4 and 8 to 30 make 4 + 23 = 27 opens. Units 5 to 7 are not
// handed out, even when nothing else is left.
TEST_F(FileioOpen, GivesOnlyTheFallocMessageWhenTheTableIsFull) {
  const std::string name = path("in.f");
  write_file(name, "x\n");
  std::vector<int> got;
  for (int k = 0; k < 27; ++k) {
    got.push_back(open(name, READ));
  }
  const std::vector<int> want = {1,  2,  3,  4,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
  EXPECT_EQ(got, want);
  const std::string made = path("made.f");
  // Mode 0 is illegal, yet a full table is reported first, so it gives the FALLOC message and not
  // the one about the access mode.
  const int kModes[] = {READ, WRITE, APPEND, READWRITE, 0, -6};
  std::string messages;
  for (const int mode : kModes) {
    SCOPED_TRACE(mode);
    int u = 0;
    EXPECT_EQ(FOPEN(u, name_of(made), mode), -1);
    // No slot was found, so u is -1 here, where an open that fails after taking a slot leaves the
    // slot's number.
    EXPECT_EQ(u, -1);
    messages += kFull;
    EXPECT_EQ(console(), messages);
  }
  // WRITE would have created the file, so its absence shows that the refusal comes before the
  // system is asked to open anything.
  EXPECT_FALSE(file_exists(made));
  // Frees a slot in the middle of the table; as the only free one it must be the next handed out.
  FCLOSE(12);
  EXPECT_EQ(open(made, WRITE), 12);
}

// The reads of the two units are interleaved, so a shared position or buffer would deliver a line
// to the wrong unit.
TEST_F(FileioOpen, ReopensAFileOpenForReading) {
  const std::string name = path("in.f");
  write_file(name, "one\ntwo\nthree\n");
  const int a = open(name, READ);
  ASSERT_EQ(a, 1);
  bool ok = false;
  EXPECT_EQ(getline(a, ok), "one\n");
  const int b = open(name, READ);
  ASSERT_EQ(b, 2);
  // Each unit reads from its own position.
  EXPECT_EQ(getline(b, ok), "one\n");
  EXPECT_EQ(getline(a, ok), "two\n");
  EXPECT_EQ(getline(b, ok), "two\n");
  EXPECT_EQ(getline(b, ok), "three\n");
  // Unit b reaches the end while a still has a line to read; the end of one must not end the
  // other.
  EXPECT_EQ(getline(b, ok), "\x1a");
  EXPECT_EQ(getline(a, ok), "three\n");
  // Lines are counted per unit: a has read three, whatever b has read in between.
  EXPECT_EQ(FLINENO(a), 3);
  EXPECT_EQ(console(), "");
}

// The system lets a directory be opened for reading, so this succeeds, while the writing modes
// fail with "Is a directory".
TEST_F(FileioOpen, OpensADirectoryForReading) {
  const std::string dir = path("dir");
  std::filesystem::create_directory(dir);
  EXPECT_EQ(open(dir, READ), 1);
  EXPECT_EQ(console(), "");
}

TEST_F(FileioOpen, TakesTheNameUpToItsEos) {
  const std::string name = path("in.f");
  write_file(name, "x\n");
  Str buf = name_of(name);
  const int eos = EOSPOS(buf);
  // Letters placed behind the EOS; if they were taken into the name, it would no longer be that of
  // the existing file.
  buf[eos + 1] = 'j';
  buf[eos + 2] = 'u';
  buf[eos + 3] = 'n';
  int u = 0;
  EXPECT_EQ(FOPEN(u, buf, READ), 1);
  EXPECT_EQ(console(), "");
}

TEST_F(FileioOpen, WriteCreatesAMissingFile) {
  const std::string name = path("new.f");
  const int u = open(name, WRITE);
  ASSERT_EQ(u, 1);
  // Checked before any record is put: the open alone creates the file.
  EXPECT_TRUE(file_exists(name));
  EXPECT_EQ(fileio::UNITS[u].MODE, WRITE);
  FPUTSTR(u, "first\nsecond\n");
  FCLOSE(u);
  EXPECT_EQ(read_file(name), "first\nsecond\n");
}

// Dropping the old content is put off until a record is written. With "x" nothing is written until
// the close, which completes the line: the old content goes and the file holds "x\n". With nothing
// put, the close writes no record and the old content stays.
TEST_F(FileioOpen, WriteKeepsOldContentUntilTheFirstRecord) {
  const std::string old = "an old line that is longer\nand another\n";
  struct Case {
    const char* what;
    int mode;
    std::string put;
    std::string want;
  };
  const Case kCases[] = {
      {"write, nothing written", WRITE, "", old},
      {"write, partial line only", WRITE, "x", "x\n"},
      {"write, one short record", WRITE, "new\n", "new\n"},
      {"write, empty record", WRITE, "\n", "\n"},
      {"read-write, nothing written", READWRITE, "", old},
      {"read-write, one short record", READWRITE, "new\n", "new\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string name = path("old.f");
    write_file(name, old);
    const int u = open(name, c.mode);
    ASSERT_EQ(u, 1);
    EXPECT_EQ(fileio::UNITS[u].MODE, c.mode);
    // Read while the unit is still open, before anything is put.
    EXPECT_EQ(read_file(name), old) << "the open alone must not empty the file";
    FPUTSTR(u, c.put.c_str());
    FCLOSE(u);
    EXPECT_EQ(read_file(name), c.want);
  }
}

// The close completes the pending "b" with a line end, so "old\n" followed by "a\nb" becomes
// "old\na\nb\n".
TEST_F(FileioOpen, AppendWritesAfterTheOldContent) {
  const std::string name = path("log.f");
  write_file(name, "old\n");
  const int u = open(name, APPEND);
  ASSERT_EQ(u, 1);
  EXPECT_EQ(fileio::UNITS[u].MODE, WRITE);  // recorded like a written unit
  FPUTSTR(u, "a\nb");
  FCLOSE(u);
  EXPECT_EQ(read_file(name), "old\na\nb\n");
  // Opening again and closing without a record changes nothing.
  const int v = open(name, APPEND);
  ASSERT_EQ(v, 1);
  FCLOSE(v);
  EXPECT_EQ(read_file(name), "old\na\nb\n");
}

TEST_F(FileioOpen, WritesToADevice) {
  // A device has no old content to drop; writing and emptying it must not fail.
  const int u = open("/dev/null", WRITE);
  ASSERT_EQ(u, 1);
  FEMPTY(u);
  FPUTSTR(u, "gone\n");
  FCLOSE(u);
  const int v = open("/dev/null", READWRITE);
  ASSERT_EQ(v, 1);
  FPUTSTR(v, "gone\n");
  FCLOSE(v);
  EXPECT_EQ(console(), "");
}

// The comparison goes by the file and not by its name: a hard link and a path with "/./" count as
// the same file. A missing file, an empty name, a free slot and a unit number out of range give
// false.
TEST_F(FileioOpen, TellsWhetherANameIsTheFileOfAUnit) {
  const std::string name = path("in.f");
  const std::string other = path("other.f");
  const std::string link = path("link.f");
  write_file(name, "x\n");
  // Has the same content as in.f, so equal content alone must not count as the same file.
  write_file(other, "x\n");
  std::filesystem::create_hard_link(name, link);
  const int u = open(name, READ);
  ASSERT_EQ(u, 1);
  struct Case {
    std::string name;
    int unit;
    bool want;
  };
  const Case kCases[] = {
      {name, u, true},  {dir_ + "/./in.f", u, true},  // another spelling of the same file
      {link, u, true},  {other, u, false},           {path("missing.f"), u, false},
      {"", u, false},   {name, 12, false},  // a unit bound to nothing
      {name, 0, false}, {name, 31, false},           {name, -1, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name + " on unit " + std::to_string(c.unit));
    EXPECT_EQ(FSAME(c.unit, name_of(c.name)), c.want);
  }
}

TEST_F(FileioClose, WritesThePendingLineAndFreesTheSlot) {
  const std::string name = path("out.f");
  const int u = open(name, WRITE);
  ASSERT_EQ(u, 1);
  FPUTSTR(u, "whole\npartial");
  FCLOSE(u);
  EXPECT_EQ(read_file(name), "whole\npartial\n");
  EXPECT_FALSE(fileio::UNITS[u].INUSE);
  // Getting unit 1 again shows that the slot was really freed.
  EXPECT_EQ(open(name, READ), 1);
  EXPECT_EQ(console(), "");
}

TEST_F(FileioClose, ClosesAReadUnitWithoutWriting) {
  const std::string name = path("in.f");
  write_file(name, "only\n");
  const int u = open(name, READ);
  ASSERT_EQ(u, 1);
  bool ok = false;
  EXPECT_EQ(getline(u, ok), "only\n");
  EXPECT_EQ(getline(u, ok), "\x1a");
  FCLOSE(u);
  EXPECT_FALSE(fileio::UNITS[u].INUSE);
  EXPECT_EQ(read_file(name), "only\n");
  EXPECT_EQ(console(), "");
  // Looks past the unit table at the process itself: a freed slot alone would not prove that the
  // descriptor was closed.
  EXPECT_EQ(fd_of(name), -1) << "the file is still open";
}

// 0 and 31 lie just outside the table and the INT limits far outside. Each call must report the
// number without touching a slot.
TEST_F(FileioClose, RefusesIllegalUnitNumbers) {
  const int kCases[] = {0, 31, -1, INT_MIN, INT_MAX};
  std::string want;
  for (const int bad : kCases) {
    SCOPED_TRACE(bad);
    FCLOSE(bad);
    want += "fclose: Illegal unit number\n";
    EXPECT_EQ(console(), want);
  }
  // One unit that was in use and one that was free, both unchanged.
  EXPECT_TRUE(fileio::UNITS[STDIN].INUSE);
  EXPECT_FALSE(fileio::UNITS[1].INUSE);
}

// These numbers are legal but their units are not open; such a close passes silently, unlike one
// with an illegal number.
TEST_F(FileioClose, PassesOverAFreeSlot) {
  FCLOSE(3);
  FCLOSE(30);
  EXPECT_EQ(console(), "");
  EXPECT_FALSE(fileio::UNITS[3].INUSE);
  EXPECT_EQ(open(path("a.f"), WRITE), 1);
}

TEST_F(FileioClose, ReportsAFailedCloseOfAReadUnit) {
  const std::string name = path("in.f");
  write_file(name, "x\n");
  const int u = open(name, READ);
  ASSERT_EQ(u, 1);
  // Take the descriptor away behind the library's back, so that its close fails.
  const int fd = fd_of(name);
  // A negative descriptor would make the close below fail and prove nothing about the library.
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::close(fd), 0);
  FCLOSE(u);
  EXPECT_EQ(console(), "fclose: Bad file descriptor\n");
  // The close has taken the descriptor whatever it reported: the slot goes with it.
  EXPECT_FALSE(fileio::UNITS[u].INUSE) << "a failed close must not keep the slot";
  EXPECT_EQ(open(name, READ), 1);
}

TEST_F(FileioClose, FreesTheSlotOfEveryFailedClose) {
  // More files than there are slots, each closed with a failure after its descriptor is gone.
  const std::string name = path("in.f");
  write_file(name, "x\n");
  // The destructor lifts the fault even when an ASSERT leaves the test early, so that later tests
  // do not inherit it.
  struct CloseFault {  // every close of a named file fails while it lives
    CloseFault() { platform::set_close_fault(EIO); }
    ~CloseFault() { platform::set_close_fault(0); }
  } fault;
  std::string want;
  // If a failed close kept its slot, the second round would already get unit 2 and stop at the
  // ASSERT.
  for (int k = 1; k <= 2 * MAXUNIT; ++k) {
    SCOPED_TRACE(k);
    const int u = open(name, READ);
    ASSERT_EQ(u, 1);
    FCLOSE(u);
    // The fault changes what is reported, not what happens: the descriptor is gone all the same.
    EXPECT_EQ(fd_of(name), -1);
    want += "fclose: " + std::string(std::strerror(EIO)) + "\n";
  }
  EXPECT_EQ(console(), want);
}

// FEMPTY drops the old content of a WRITE unit that has written no record yet; otherwise it
// changes nothing. In the case "part", the text is still in the line buffer when the file is
// emptied, so it survives and the close writes "part\n". In the case "rec\n", the record has
// already replaced the old content, and FEMPTY must not remove it.
TEST_F(FileioEmpty, EmptiesAnUnwrittenWriteFile) {
  const std::string old = "old content\n";
  struct Case {
    const char* what;
    int mode;
    std::string before;  // put before FEMPTY
    std::string after;   // put after FEMPTY
    std::string want;
  };
  const Case kCases[] = {
      {"nothing written", WRITE, "", "", ""},
      {"a partial line only", WRITE, "part", "", "part\n"},
      {"records after emptying", WRITE, "", "new\n", "new\n"},
      {"a record already written", WRITE, "rec\n", "", "rec\n"},
      {"a record, then more", WRITE, "rec\n", "more\n", "rec\nmore\n"},
      {"an appended file keeps its content", APPEND, "", "", old},
      {"an appended file with a record", APPEND, "add\n", "", old + "add\n"},
      {"a file opened for reading", READ, "", "", old},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string name = path("out.f");
    write_file(name, old);
    const int u = open(name, c.mode);
    ASSERT_EQ(u, 1);
    // For the READ case this text is empty, so nothing is put on a unit open for reading.
    FPUTSTR(u, c.before.c_str());
    FEMPTY(u);
    // Called a second time to show that repeating it makes no difference.
    FEMPTY(u);
    FPUTSTR(u, c.after.c_str());
    FCLOSE(u);
    EXPECT_EQ(read_file(name), c.want);
  }
  EXPECT_EQ(console(), "");
}

TEST_F(FileioEmpty, EmptiesAtOnce) {
  const std::string name = path("out.f");
  write_file(name, "stale\n");
  const int u = open(name, WRITE);
  ASSERT_EQ(u, 1);
  FEMPTY(u);
  // Read before any close or record, so the emptying cannot have been put off until then.
  EXPECT_EQ(read_file(name), "");
}

}  // namespace
}  // namespace fileio_test
