// Tests of line input and record output: line cutting, trailing blanks, line ends, splitting.
#include <string>
#include <vector>

#include "fileio/unittable.h"
#include "fixture.h"

namespace fileio_test {
namespace {

// Reading tests: a file written and read back, line by line.
class FileioGetline : public FileioTest {
 protected:
  // Writes FILE as in.f, opens it for reading and checks that LINES come first, each as FGETLINE
  // delivers it; returns the unit (1), or -1 when it did not open as the first one.
  int read_back(const std::string& file, const std::vector<std::string>& lines) {
    write_file(path("in.f"), file);
    const int u = open(path("in.f"), READ);
    EXPECT_EQ(u, 1);
    if (u != 1) {
      return -1;
    }
    bool ok = false;
    for (const std::string& want : lines) {
      EXPECT_EQ(getline(u, ok), want);
      EXPECT_TRUE(ok);
    }
    return u;
  }
};
using FileioPut = FileioTest;

// LEN characters that change from one position to the next, so a misplaced cut shows.
std::string letters(int len, int from = 0) {
  std::string s;
  for (int i = 0; i < len; ++i) {
    s += static_cast<char>('a' + (from + i) % 26);
  }
  return s;
}

TEST_F(FileioGetline, CutsLinesAndDropsTrailingBlanks) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> lines;  // each line as FGETLINE delivers it, before its EOS
  };
  const std::string k127 = letters(127);
  const std::string k132 = letters(132);
  const Case kCases[] = {
      {"three letters, three blanks", "abc   \n", {"abc\n"}},
      {"empty line and blank line", "\n     \n", {"\n", "\n"}},
      {"tabs are not blanks", "a\tb\t\n \t \n", {"a\tb\t\n", " \t\n"}},
      {"leading blanks stay", "   x\n", {"   x\n"}},
      {"132 characters", k132 + "\n", {k132 + "\n"}},
      {"133 characters", letters(133) + "\n", {k132 + "\n"}},
      {"140 characters", letters(140) + "\nnext\n", {k132 + "\n", "next\n"}},
      {"blanks in 128 to 132, letters after", k127 + "     " + "zzzzzzzz\n", {k127 + "\n"}},
      {"blank in 132 only", letters(131) + " " + "q\n", {letters(131) + "\n"}},
      {"blanks beyond 132 only", k132 + "   \n", {k132 + "\n"}},
      {"a very long line", letters(70000) + "\nafter\n", {k132 + "\n", "after\n"}},
      {"CRLF", "one\r\ntwo  \r\n\r\n", {"one\n", "two\n", "\n"}},
      {"a CR before the CR of CRLF stays", "x\r\r\n", {"x\r\n"}},
      {"CR elsewhere stays", "a\rb\n", {"a\rb\n"}},
      {"CRLF after 131 characters", letters(131) + "\r\n", {letters(131) + "\n"}},
      {"CRLF after 132 characters", k132 + "\r\nz\n", {k132 + "\n", "z\n"}},
      {"last line without LF", "one\ntwo", {"one\n", "two\n"}},
      {"last line of blanks without LF", "one\n   ", {"one\n", "\n"}},
      {"last line a CR without LF", "one\r", {"one\r\n"}},
      {"empty file", "", {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string name = path("in.f");
    const int u = read_back(c.file, c.lines);
    ASSERT_EQ(u, 1);
    bool ok = false;
    EXPECT_EQ(FLINENO(u), static_cast<int>(c.lines.size()));
    // After the last line: EOFCH, EOS and false, as often as it is asked.
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(getline(u, ok), "\x1a");
      EXPECT_FALSE(ok);
    }
    EXPECT_EQ(FLINENO(u), static_cast<int>(c.lines.size()));
    FCLOSE(u);
    EXPECT_EQ(read_file(name), c.file) << "reading changed the file";
  }
  EXPECT_EQ(console(), "");
}

// With FHASHLINES a line that begins with "#" is read up to MAXHASHLINE characters; every other
// line is cut as always, and without it so is a "#" line.
TEST_F(FileioGetline, ReadsLinesThatBeginWithAHashWholeWhenAsked) {
  struct Case {
    const char* what;
    bool whole;
    std::string file;
    std::vector<std::string> lines;
  };
  const std::string hash200 = "#" + letters(199);
  const std::string k132 = letters(132);
  const Case kCases[] = {
      {"a # line of 200 characters", true, hash200 + "\n", {hash200 + "\n"}},
      {"the same, not asked", false, hash200 + "\n", {hash200.substr(0, 132) + "\n"}},
      {"another line of 200 characters", true, letters(200) + "\n", {k132 + "\n"}},
      {"a # line past the longest",
       true,
       "#" + letters(400) + "\nz\n",
       {"#" + letters(MAXHASHLINE - 1) + "\n", "z\n"}},
      {"blanks after 132 are dropped at the end only",
       true,
       "#" + letters(140) + "   x    \n",
       {"#" + letters(140) + "   x\n"}},
      {"CRLF after a long # line",
       true,
       hash200 + "\r\n" + letters(140) + "\r\n",
       {hash200 + "\n", k132 + "\n"}},
      {"a # after blanks is no # line",
       true,
       " " + hash200 + "\n",
       {(" " + hash200).substr(0, 132) + "\n"}},
      {"a last # line without LF", true, hash200, {hash200 + "\n"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    FHASHLINES(c.whole);
    const int u = read_back(c.file, c.lines);
    ASSERT_EQ(u, 1);
    bool ok = false;
    EXPECT_EQ(getline(u, ok), "\x1a");
    EXPECT_FALSE(ok);
    FCLOSE(u);
  }
  FHASHLINES(false);
  EXPECT_EQ(console(), "");
}

TEST_F(FileioGetline, TakesACrlfSplitBetweenTwoReads) {
  // The system reads a file in large blocks; put a CR at the end of the first block and its LF
  // at the start of the next, for every block size that is a power of two from 512 up.
  std::string file;
  std::vector<std::string> want;
  for (std::size_t block = 512; block <= (1u << 20); block *= 2) {
    while (file.size() + 16 <= block - 7) {
      file += "12345678901234\r\n";
      want.push_back("12345678901234\n");
    }
    const std::string fill(block - 7 - file.size(), 'f');
    file += fill + "\n";
    want.push_back(fill + "\n");
    file += "abcde\r\n";  // the CR is the last byte of the block
    ASSERT_EQ(file[block - 1], '\r');
    want.push_back("abcde\n");
  }
  const std::string name = path("blocks.f");
  write_file(name, file);
  const int u = open(name, READ);
  ASSERT_GT(u, 0);
  bool ok = false;
  for (std::size_t k = 0; k < want.size(); ++k) {
    const std::string got = getline(u, ok);
    if (got != want[k]) {
      ADD_FAILURE() << "line " << k + 1 << ": got \"" << got << "\", want \"" << want[k] << "\"";
      break;
    }
  }
  EXPECT_EQ(getline(u, ok), "\x1a");
  EXPECT_FALSE(ok);
}

// A run of characters handed to the output routines, and what the file holds afterwards.
struct PutCase {
  const char* what;
  std::string text;
  std::string records;  // the records the text completes, in the file once it is closed
  int pending;          // characters left in the unit's line buffer
};

const std::vector<PutCase>& put_cases() {
  static const std::vector<PutCase> kCases = {
      {"nothing", "", "", 0},
      {"NEWLINE on an empty line", "\n", "\n", 0},
      {"131 characters and NEWLINE", letters(131) + "\n", letters(131) + "\n", 0},
      {"132 characters and NEWLINE", letters(132) + "\n", letters(132) + "\n\n", 0},
      {"133 characters and NEWLINE", letters(133) + "\n",
       letters(132) + "\n" + letters(1, 132) + "\n", 0},
      {"132 characters", letters(132), letters(132) + "\n", 0},
      {"two letters, NEWLINE, two letters", "ab\ncd", "ab\n", 2},
      {"300 characters", letters(300), letters(132) + "\n" + letters(132, 132) + "\n", 36},
      {"264 characters and NEWLINE", letters(264) + "\n",
       letters(132) + "\n" + letters(132, 132) + "\n\n", 0},
      {"several NEWLINEs", "a\n\nb\n", "a\n\nb\n", 0},
      {"blanks are kept", "  x  \n", "  x  \n", 0},
  };
  return kCases;
}

TEST_F(FileioPut, SplitsRecordsAt132Characters) {
  for (const PutCase& c : put_cases()) {
    SCOPED_TRACE(c.what);
    const std::string name = path("out.f");
    // Whole string at once.
    {
      SCOPED_TRACE("FPUTSTR");
      write_file(name, "");
      const int u = open(name, WRITE);
      ASSERT_EQ(u, 1);
      FPUTSTR(u, c.text.c_str());
      EXPECT_EQ(fileio::UNITS[u].COUNT, c.pending);
      FCLOSE(u);
      const std::string tail = c.pending > 0 ? c.text.substr(c.text.size() - c.pending) + "\n" : "";
      EXPECT_EQ(read_file(name), c.records + tail);
    }
    // One character at a time.
    {
      SCOPED_TRACE("FPUTC");
      write_file(name, "");
      const int u = open(name, WRITE);
      ASSERT_EQ(u, 1);
      for (const char ch : c.text) {
        FPUTC(u, static_cast<unsigned char>(ch));
      }
      EXPECT_EQ(fileio::UNITS[u].COUNT, c.pending);
      FCLOSE(u);
      const std::string tail = c.pending > 0 ? c.text.substr(c.text.size() - c.pending) + "\n" : "";
      EXPECT_EQ(read_file(name), c.records + tail);
    }
    // Two strings, split at every position: the second starts with characters pending.
    for (std::size_t cut = 1; cut < c.text.size(); ++cut) {
      SCOPED_TRACE("FPUTSTR in two pieces cut at " + std::to_string(cut));
      write_file(name, "");
      const int u = open(name, WRITE);
      ASSERT_EQ(u, 1);
      FPUTSTR(u, c.text.substr(0, cut).c_str());
      FPUTSTR(u, c.text.substr(cut).c_str());
      EXPECT_EQ(fileio::UNITS[u].COUNT, c.pending);
      FCLOSE(u);
      const std::string tail = c.pending > 0 ? c.text.substr(c.text.size() - c.pending) + "\n" : "";
      if (read_file(name) != c.records + tail) {
        ADD_FAILURE() << "wrong records";
        break;
      }
    }
  }
}

TEST_F(FileioPut, WritesEosLikeAnyCharacter) {
  const std::string name = path("out.f");
  const int u = open(name, WRITE);
  ASSERT_GT(u, 0);
  FPUTC(u, 'a');
  FPUTC(u, EOS);
  FPUTC(u, 'b');
  FPUTC(u, NEWLINE);
  FCLOSE(u);
  EXPECT_EQ(read_file(name), std::string("a\0b\n", 4));
}

TEST_F(FileioPut, PutsCountedRunsWithoutEos) {
  const std::string name = path("out.f");
  const int u = open(name, WRITE);
  ASSERT_GT(u, 0);
  const unsigned char bytes[] = {'a', 'b', EOS, 'c', NEWLINE, 'd', 'X'};
  FPUTSTR(u, bytes, 6);  // the EOS is a character like any other here
  EXPECT_EQ(fileio::UNITS[u].COUNT, 1);
  FPUTSTR(u, bytes, 0);
  FPUTSTR(u, bytes, -3);
  EXPECT_EQ(fileio::UNITS[u].COUNT, 1);
  const std::string run = letters(131) + "\n" + letters(5);
  FPUTSTR(u, reinterpret_cast<const unsigned char*>(run.data()), static_cast<int>(run.size()));
  FCLOSE(u);
  // The pending "d" and 131 letters make a full record; the NEWLINE after it is an empty one.
  EXPECT_EQ(read_file(name),
            std::string("ab\0c\n", 5) + "d" + letters(131) + "\n" + "\n" + letters(5) + "\n");
}

TEST_F(FileioPut, PutsStringsFromEveryKindOfBuffer) {
  const std::string name = path("out.f");
  const int u = open(name, WRITE);
  ASSERT_GT(u, 0);
  Str s = name_of("from Str");
  s[10] = 'X';  // after the EOS: never written
  FPUTSTR(u, s);
  FPUTC(u, NEWLINE);
  const unsigned char bytes[] = {'u', 'c', '\n', 0, 'X'};
  FPUTSTR(u, bytes);
  FPUTSTR(u, "");  // an empty string changes nothing
  FPUTSTR(u, Str{});
  EXPECT_EQ(fileio::UNITS[u].COUNT, 0);
  FCLOSE(u);
  EXPECT_EQ(read_file(name), "from Str\nuc\n");
}

TEST_F(FileioPut, FlushesAndResetsPartialLines) {
  const std::string name = path("out.f");
  const int u = open(name, WRITE);
  ASSERT_GT(u, 0);
  FFLUSH(u);  // nothing pending: no record
  FPUTSTR(u, "dropped");
  FRESET(u);
  FFLUSH(u);  // thrown away: still no record
  EXPECT_EQ(fileio::UNITS[u].COUNT, 0);
  FPUTSTR(u, "partial");
  FFLUSH(u);
  EXPECT_EQ(fileio::UNITS[u].COUNT, 0);
  FPUTSTR(u, "more\n");
  FFLUSH(u);
  FCLOSE(u);
  EXPECT_EQ(read_file(name), "partial\nmore\n");
}

TEST_F(FileioPut, KeepsOnePartialLinePerUnit) {
  const std::string a = path("a.f");
  const std::string b = path("b.f");
  const int ua = open(a, WRITE);
  const int ub = open(b, WRITE);
  ASSERT_EQ(ua, 1);
  ASSERT_EQ(ub, 2);
  FPUTSTR(ua, "aaa");
  FPUTSTR(ERRUNIT, "ccc");
  FPUTSTR(ub, "bbb");
  FPUTSTR(ERRUNIT, "C\n");
  FPUTSTR(ub, "B\n");
  FPUTSTR(ua, "A\n");
  FCLOSE(ua);
  FCLOSE(ub);
  EXPECT_EQ(read_file(a), "aaaA\n");
  EXPECT_EQ(read_file(b), "bbbB\n");
  EXPECT_EQ(console(), "cccC\n");
}

TEST_F(FileioPut, BuffersRecordsOfNamedFiles) {
  // Records of a file reach the system in blocks, not one by one: after a hundred short
  // records nothing has been written yet; all of them arrive at the close.
  const std::string name = path("out.f");
  const int u = open(name, WRITE);
  ASSERT_GT(u, 0);
  std::string want;
  for (int k = 0; k < 100; ++k) {
    FPUTSTR(u, "record\n");
    want += "record\n";
  }
  EXPECT_EQ(read_file(name), "");
  FCLOSE(u);
  EXPECT_EQ(read_file(name), want);
}

TEST_F(FileioPut, WritesRecordsLargerThanTheStreamBuffer) {
  // Two megabytes of records pass through the stream's buffer many times over.
  const std::string name = path("big.f");
  const int u = open(name, WRITE);
  ASSERT_GT(u, 0);
  std::string want;
  const std::string rec = letters(132);
  for (int k = 0; k < 16000; ++k) {
    FPUTSTR(u, rec.c_str());
    want += rec + "\n";
  }
  FCLOSE(u);
  EXPECT_EQ(read_file(name), want);
}

}  // namespace
}  // namespace fileio_test
