// Tests of bulk line access and whole records: what FPEEK shows, what FSKIP and FADD count, when
// FROOM refuses, and FPUTREC against the character-by-character routines.
#include <algorithm>
#include <string>

#include "fileio/unittable.h"
#include "fixture.h"

namespace fileio_test {
namespace {

using FileioBulk = FileioTest;

std::string peeked(int u) {
  const Chars c = FPEEK(u);
  return std::string(reinterpret_cast<const char*>(c.p), c.n);
}

TEST_F(FileioBulk, PeekShowsTheFileAsItIsAndSkipCountsLines) {
  const std::string name = path("in.f");
  write_file(name, "one  \r\ntwo\nthree");
  const int u = open(name, READ);
  ASSERT_GT(u, 0);
  EXPECT_EQ(peeked(u), "one  \r\ntwo\nthree");  // no CR removed, no blank trimmed
  FSKIP(u, 7, 1);
  EXPECT_EQ(FLINENO(u), 1);
  EXPECT_EQ(peeked(u), "two\nthree");
  // The line routines go on where the bulk reader stopped.
  bool ok = false;
  EXPECT_EQ(getline(u, ok), "two\n");
  EXPECT_EQ(FLINENO(u), 2);
  EXPECT_EQ(peeked(u), "three");
  EXPECT_EQ(getline(u, ok), "three\n");
  EXPECT_EQ(FPEEK(u).n, 0u);  // end of file
  EXPECT_EQ(getline(u, ok), "\x1a");
  EXPECT_FALSE(ok);
}

TEST_F(FileioBulk, PeekStopsBeforeANulByte) {
  const std::string name = path("in.f");
  write_file(name, std::string("ab\nc\0d\ne\n", 9));
  const int u = open(name, READ);
  ASSERT_GT(u, 0);
  EXPECT_EQ(peeked(u), "ab\nc");
  FSKIP(u, 3, 1);
  EXPECT_EQ(peeked(u), "c");  // the NUL still comes next: FGETLINE reports it
}

TEST_F(FileioBulk, PeekRefillsAnEmptyBufferOnly) {
  // A file larger than any buffer: after the bytes shown are skipped, the next look refills.
  std::string file;
  while (file.size() < 300000) {
    file += "      X = 1\n";
  }
  const std::string name = path("in.f");
  write_file(name, file);
  const int u = open(name, READ);
  ASSERT_GT(u, 0);
  std::string seen;
  int lines = 0;
  for (Chars c = FPEEK(u); c.n > 0; c = FPEEK(u)) {
    seen.append(reinterpret_cast<const char*>(c.p), c.n);
    lines += static_cast<int>(std::count(c.p, c.p + c.n, '\n'));
    FSKIP(u, c.n, 0);
  }
  EXPECT_EQ(seen, file);
  EXPECT_EQ(lines, 25000);
}

TEST_F(FileioBulk, RoomIsRefusedWhileALineIsPending) {
  const std::string name = path("out.f");
  const int u = open(name, WRITE);
  ASSERT_GT(u, 0);
  std::size_t room = 0;
  FPUTC(u, 'a');
  EXPECT_EQ(FROOM(u, 100, room), nullptr);
  FPUTC(u, NEWLINE);
  unsigned char* p = FROOM(u, 100, room);
  ASSERT_NE(p, nullptr);
  EXPECT_GE(room, 100u);
  EXPECT_EQ(FROOM(u, ROOMMAX + 1, room), nullptr);
  EXPECT_EQ(FROOM(ERRUNIT, 10, room), nullptr);  // the console takes records one by one
}

TEST_F(FileioBulk, AddedRecordsFollowTheOthersAndReplaceTheOldContent) {
  const std::string name = path("out.f");
  write_file(name, "old content\n");
  const int u = open(name, WRITE);
  ASSERT_GT(u, 0);
  std::size_t room = 0;
  unsigned char* p = FROOM(u, 10, room);
  ASSERT_NE(p, nullptr);
  FADD(u, 0, 0);  // nothing handed over: the old content stays until a record comes
  EXPECT_EQ(read_file(name), "old content\n");
  FPUTSTR(u, "first\n");
  p = FROOM(u, 10, room);
  ASSERT_NE(p, nullptr);
  const std::string more = "two\nthree\n";
  std::copy(more.begin(), more.end(), p);
  FADD(u, more.size(), 2);
  FPUTSTR(u, "last\n");
  FCLOSE(u);
  EXPECT_EQ(read_file(name), "first\ntwo\nthree\nlast\n");
}

TEST_F(FileioBulk, WholeRecordsAreTheRecordsOfTheirCharacters) {
  struct Case {
    const char* what;
    std::string pending;  // put before, with FPUTSTR
    std::string head;
    std::string text;
  };
  const Case kCases[] = {
      {"head and text", "", "     &", "X = 1"},
      {"no head", "", "", "      CALL F"},
      {"empty record", "", "", ""},
      {"after a partial line", "ab", "cd", "ef"},
      {"131 characters", "", std::string(6, ' '), std::string(125, 'q')},
      {"132 characters: one more empty record", "", std::string(6, ' '), std::string(126, 'q')},
      {"140 characters: split at 132", "", std::string(6, ' '), std::string(134, 'q')},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string whole = path("whole.f");
    const std::string each = path("each.f");
    write_file(whole, "");
    write_file(each, "");
    const int w = open(whole, WRITE);
    const int e = open(each, WRITE);
    ASSERT_GT(w, 0);
    ASSERT_GT(e, 0);
    FPUTSTR(w, c.pending.c_str());
    FPUTSTR(e, c.pending.c_str());
    FPUTREC(w, reinterpret_cast<const unsigned char*>(c.head.data()),
            static_cast<int>(c.head.size()), reinterpret_cast<const unsigned char*>(c.text.data()),
            static_cast<int>(c.text.size()));
    for (const char ch : c.head + c.text + "\n") {
      FPUTC(e, static_cast<unsigned char>(ch));
    }
    FCLOSE(w);
    FCLOSE(e);
    EXPECT_EQ(read_file(whole), read_file(each));
  }
}

}  // namespace
}  // namespace fileio_test
