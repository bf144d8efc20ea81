// Tests of the choice of input and output units from the file names on the command line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cmdline/cmdline.h"
#include "fileio/fileio.h"
#include "support/scratch.h"

namespace {

using testsupport::read_file;
using testsupport::ScratchTest;
using testsupport::write_file;

using Words = std::vector<std::string>;

const std::string kNoFile = "fopen: No such file or directory\n";

bool exists(const std::string& name) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(name, ec));
}

// An argument table holding WORDS in slots 1 on, as GETARGS leaves it.
ArgTable table_of(const Words& words) {
  ArgTable argv;
  for (Str& slot : argv) {
    slot.fill(BLANK);
  }
  for (std::size_t k = 0; k < words.size() && k < MAXARGS; ++k) {
    SETSTR(argv[k + 1], words[k].c_str());
  }
  return argv;
}

// The next line of unit U without its NEWLINE, or "<end>".
std::string line_of(int u) {
  Str line;
  if (!FGETLINE(u, line)) {
    return "<end>";
  }
  return std::string(reinterpret_cast<const char*>(TEXT(line)),
                     static_cast<std::size_t>(EOSPOS(line) - 2));
}

// Every test runs in a scratch directory that is also the working directory, with "in.f" in it
// and the file units started, the console bound to a file there.
class StdargsTest : public ScratchTest {
 protected:
  StdargsTest() : ScratchTest("stdargs", Cwd::kEnter) {}

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ScratchTest::SetUp());
    write_file("in.f", "      X = 1\n");
  }
};

using StdargsDeathTest = StdargsTest;

TEST_F(StdargsTest, WithoutFileNamesUsesTheStandardUnits) {
  const std::vector<Words> kCases = {
      {},
      {"-i"},
      {"-x"},
      // An option first: the words after it are no file names.
      {"-i", "in.f", "out.f"},
      {"-", "in.f"},
  };
  for (const Words& words : kCases) {
    SCOPED_TRACE(words.empty() ? "(none)" : words[0]);
    const ArgTable argv = table_of(words);
    const ArgTable before = argv;
    int in = 0;
    int out = 0;
    STDARGS(static_cast<int>(words.size()), argv, in, out);
    EXPECT_EQ(in, STDIN);
    EXPECT_EQ(out, STDOUT);
    EXPECT_TRUE(argv == before);
    EXPECT_FALSE(exists("out.f"));
  }
  EXPECT_EQ(console(), "");
}

TEST_F(StdargsTest, OneFileNameIsTheInput) {
  write_file("my file.f", "      Y = 2\n");
  struct Case {
    Words words;
    std::string first_line;  // of the input file
  };
  const Case kCases[] = {
      {{"in.f"}, "      X = 1"},
      {{"in.f", "-i"}, "      X = 1"},
      // An option ends the file names: out.f is not one.
      {{"in.f", "-x", "out.f"}, "      X = 1"},
      // A name with blanks, as the splitting leaves it without its quotes.
      {{"my file.f"}, "      Y = 2"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.words[0]);
    int in = 0;
    int out = 0;
    STDARGS(static_cast<int>(c.words.size()), table_of(c.words), in, out);
    ASSERT_NE(in, -1);
    EXPECT_NE(in, STDIN);
    EXPECT_EQ(out, STDOUT);
    EXPECT_EQ(line_of(in), c.first_line);
    EXPECT_FALSE(exists("out.f"));
    EXPECT_EQ(console(), "");
    restart();
  }
}

TEST_F(StdargsTest, TwoFileNamesAreTheInputAndTheOutput) {
  const std::vector<Words> kCases = {
      {"in.f", "out.f"},
      {"in.f", "out.f", "-i"},
      // A third file name is ignored.
      {"in.f", "out.f", "third.f"},
  };
  for (const Words& words : kCases) {
    SCOPED_TRACE(std::to_string(words.size()) + " words");
    int in = 0;
    int out = 0;
    STDARGS(static_cast<int>(words.size()), table_of(words), in, out);
    ASSERT_NE(in, -1);
    ASSERT_NE(out, -1);
    EXPECT_NE(in, out);
    EXPECT_EQ(line_of(in), "      X = 1");
    FPUTSTR(out, "      Z = 3\n");
    FCLOSE(out);
    EXPECT_EQ(read_file("out.f"), "      Z = 3\n");
    EXPECT_EQ(read_file("in.f"), "      X = 1\n");
    EXPECT_FALSE(exists("third.f"));
    EXPECT_EQ(console(), "");
    std::filesystem::remove("out.f");
    restart();
  }
}

// A failed open is reported by FOPEN and leaves -1; the output is still opened after a failed
// input.
TEST_F(StdargsTest, AFailedOpenLeavesMinusOne) {
  struct Case {
    Words words;
    bool in_ok;
    bool out_ok;  // the output unit is a named file that was opened
    std::string console;
  };
  const Case kCases[] = {
      {{"missing.f"}, false, false, kNoFile},
      {{""}, false, false, kNoFile},
      {{"", "out.f"}, false, true, kNoFile},
      {{"missing.f", "out.f"}, false, true, kNoFile},
      {{"in.f", "nodir/out.f"}, true, false, kNoFile},
      {{"missing.f", "nodir/out.f"}, false, false, kNoFile + kNoFile},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.words[0] + " " + (c.words.size() > 1 ? c.words[1] : ""));
    int in = 0;
    int out = 0;
    STDARGS(static_cast<int>(c.words.size()), table_of(c.words), in, out);
    if (c.in_ok) {
      EXPECT_EQ(line_of(in), "      X = 1");
    } else {
      EXPECT_EQ(in, -1);
    }
    if (c.words.size() < 2) {
      EXPECT_EQ(out, STDOUT);
    } else if (c.out_ok) {
      ASSERT_NE(out, -1);
      EXPECT_NE(out, STDOUT);
      FPUTSTR(out, "      Z = 3\n");
      FCLOSE(out);
      EXPECT_EQ(read_file("out.f"), "      Z = 3\n");
    } else {
      EXPECT_EQ(out, -1);
    }
    EXPECT_EQ(console(), c.console);
    std::filesystem::remove("out.f");
    restart();
  }
}

TEST_F(StdargsDeathTest, RefusesAnOutputFileThatIsTheInputFile) {
  std::filesystem::create_directory("sub");
  std::filesystem::create_symlink("in.f", "link.f");
  std::filesystem::create_hard_link("in.f", "hard.f");
  const std::string abs = dir_ + "/in.f";
  const std::vector<Words> kCases = {
      {"in.f", "in.f"},   {"in.f", "./in.f"}, {"in.f", "sub/../in.f"},
      {"in.f", abs},      {abs, "in.f"},      {"in.f", "link.f"},
      {"link.f", "in.f"}, {"in.f", "hard.f"}, {"in.f", "in.f", "-i"},
  };
  for (const Words& words : kCases) {
    SCOPED_TRACE(words[0] + " " + words[1]);
    EXPECT_EXIT(
        {
          int in = 0;
          int out = 0;
          STDARGS(static_cast<int>(words.size()), table_of(words), in, out);
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(console(),
              "f77ify: output file " + words[1] + " is the input file; name another output file\n");
    EXPECT_EQ(read_file("in.f"), "      X = 1\n");
    restart();
  }
}

// A file of the same content elsewhere is another file.
TEST_F(StdargsTest, AcceptsACopyOfTheInputAsOutput) {
  std::filesystem::copy_file("in.f", "copy.f");
  int in = 0;
  int out = 0;
  STDARGS(2, table_of({"in.f", "copy.f"}), in, out);
  ASSERT_NE(in, -1);
  ASSERT_NE(out, -1);
  FPUTSTR(out, "      Z = 3\n");
  FCLOSE(out);
  EXPECT_EQ(read_file("copy.f"), "      Z = 3\n");
  EXPECT_EQ(read_file("in.f"), "      X = 1\n");
  EXPECT_EQ(console(), "");
}

// A negative count stops the run: the message, then a carriage return, a line feed and a blank
// straight to standard output.
TEST_F(StdargsDeathTest, ANegativeCountStopsTheRun) {
  EXPECT_EXIT(
      {
        const int fd = ::open("stdout", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 1);
        int in = 0;
        int out = 0;
        STDARGS(-1, table_of({"in.f"}), in, out);
      },
      ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(console(), "***ERROR: argc < 0 in STDARGS\n");
  EXPECT_EQ(read_file("stdout"), "\r\n ");
}

}  // namespace
