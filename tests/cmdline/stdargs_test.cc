// Tests of the choice of input and output units from the file names on the command line.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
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
const std::string kSynopsis = "f77ify INPUT [OUTPUT] [options]";
const std::string kLongOptions =
    "--help, --version, --include, --extended, --line-markers, --output FILE, --depfile FILE";

// Our line after a failed open of the input or the output file NAME (an empty name is left out).
std::string no_input(const std::string& name) {
  return "f77ify: " + (name.empty() ? "" : name + ": ") +
         "cannot open the input file for reading; check its name\n";
}
std::string no_output(const std::string& name) {
  return "f77ify: " + name +
         ": cannot open the output file for writing; check its name and its folder\n";
}

// The warning for WORD, standing after the options.
// The warning for a word of one dash WORD, read as READ.
std::string read_as(const std::string& word, const std::string& read) {
  return "f77ify: " + word + " is read as " + read +
         "; only the letters i and e mean something after one dash (see --help)\n";
}

bool exists(const std::string& name) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(name, ec));
}

// An argument table holding WORDS in slots 1 on, as GETARGS leaves it.
ArgTable table_of(const Words& words) {
  ArgTable argv(words.size() + 1);
  for (Arg& slot : argv) {
    slot.fill(BLANK);
  }
  for (std::size_t k = 0; k < words.size(); ++k) {
    Arg& slot = argv[k + 1];
    const std::size_t n = std::min<std::size_t>(words[k].size(), MAXARGLEN);
    std::copy_n(words[k].begin(), n, slot.begin() + 1);
    slot[n + 1] = EOS;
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
    // Standard input is no terminal here, wherever the tests run.
    saved_stdin_ = ::dup(0);
    const int fd = ::open("/dev/null", O_RDONLY);
    ASSERT_EQ(::dup2(fd, 0), 0);
    ::close(fd);
  }

  void TearDown() override {
    ::dup2(saved_stdin_, 0);
    ::close(saved_stdin_);
    ScratchTest::TearDown();
  }

  int saved_stdin_ = -1;
};

using StdargsDeathTest = StdargsTest;

// A command line and what it must leave on the console.
struct ConsoleCase {
  Words words;
  std::string console;
};

TEST_F(StdargsTest, WithoutFileNamesUsesTheStandardUnits) {
  const ConsoleCase kCases[] = {
      {{}, ""},
      {{"-i"}, ""},
      {{"-ie"}, ""},
      // Letters that mean nothing beside i or e are said, with how the word was read; a word
      // without i or e turns nothing on, and nothing is said.
      {{"-x"}, ""},
      {{"-verbose"}, read_as("-verbose", "-e")},
      {{"-xi", "-list"}, read_as("-xi", "-i") + read_as("-list", "-i")},
      // "-" stands for standard input, and as the output for standard output.
      {{"-"}, ""},
      {{"-", "-"}, ""},
      {{"-o", "-", "-"}, ""},
      {{"-i", "--", "-"}, ""},
      {{"--"}, ""},
  };
  for (const ConsoleCase& c : kCases) {
    SCOPED_TRACE(c.words.empty() ? "(none)" : c.words[0]);
    const ArgTable argv = table_of(c.words);
    const ArgTable before = argv;
    int in = 0;
    int out = 0;
    STDARGS(static_cast<int>(c.words.size()), argv, in, out);
    EXPECT_EQ(in, STDIN);
    EXPECT_EQ(out, STDOUT);
    EXPECT_TRUE(argv == before);
    EXPECT_FALSE(exists("out.f"));
    EXPECT_FALSE(exists("in.f") && read_file("in.f") != "      X = 1\n");
    EXPECT_EQ(console(), c.console);
    restart();
  }
}

// A source read from a terminal is announced, so that a run waiting for it is not taken for a
// hung one; nothing is said for a named input or for a terminal that is not standard input.
TEST_F(StdargsTest, TellsWhenTheSourceIsReadFromTheTerminal) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0) {
    GTEST_SKIP() << "no pseudo-terminal to stand for the terminal: " << std::strerror(errno);
  }
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  ASSERT_EQ(::dup2(slave, 0), 0);
  const ConsoleCase kCases[] = {
      {{}, "f77ify: reading the source from the terminal; end it with Ctrl-D\n"},
      {{"-i"}, "f77ify: reading the source from the terminal; end it with Ctrl-D\n"},
      {{"in.f"}, ""},
  };
  for (const ConsoleCase& c : kCases) {
    SCOPED_TRACE(c.words.empty() ? "(none)" : c.words[0]);
    int in = 0;
    int out = 0;
    STDARGS(static_cast<int>(c.words.size()), table_of(c.words), in, out);
    EXPECT_EQ(console(), c.console);
    restart();
  }
  ::close(slave);
  ::close(master);
}

TEST_F(StdargsTest, OneFileNameIsTheInput) {
  write_file("my file.f", "      Y = 2\n");
  struct Case {
    Words words;
    std::string first_line;  // of the input file
    std::string console;
  };
  const Case kCases[] = {
      {{"in.f"}, "      X = 1", ""},
      {{"in.f", "-i"}, "      X = 1", ""},
      // A file name counts wherever it stands.
      {{"-i", "in.f"}, "      X = 1", ""},
      {{"-i", "-e", "in.f", "--line-markers"}, "      X = 1", ""},
      {{"-xi", "in.f"}, "      X = 1", read_as("-xi", "-i")},
      {{"--", "in.f"}, "      X = 1", ""},
      // "-" as the output is standard output.
      {{"in.f", "-"}, "      X = 1", ""},
      {{"in.f", "--output=-"}, "      X = 1", ""},
      // A name with blanks, as the splitting leaves it without its quotes.
      {{"my file.f"}, "      Y = 2", ""},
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
    EXPECT_EQ(console(), c.console);
    restart();
  }
}

TEST_F(StdargsTest, TwoFileNamesAreTheInputAndTheOutput) {
  const std::vector<Words> kCases = {
      {"in.f", "out.f"},
      {"in.f", "out.f", "-i"},
      // File names anywhere among the options.
      {"-i", "in.f", "out.f"},
      {"in.f", "-i", "out.f"},
      {"-e", "--", "in.f", "out.f"},
      // -o names the output wherever it stands among the options.
      {"in.f", "-o", "out.f"},
      {"in.f", "-i", "-o", "out.f"},
      {"in.f", "-o", "out.f", "-i"},
      {"in.f", "out.f", "-d", "out.d"},
      {"in.f", "-d", "out.d", "-o", "out.f"},
      {"-o", "out.f", "in.f"},
      {"in.f", "--output", "out.f"},
      {"--output=out.f", "--depfile=out.d", "in.f"},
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
    FREPLACE(true);
    EXPECT_EQ(read_file("out.f"), "      Z = 3\n");
    EXPECT_EQ(read_file("in.f"), "      X = 1\n");
    EXPECT_FALSE(exists("out.d")) << "the dependency file is the driver's";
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
      {{"missing.f"}, false, false, kNoFile + no_input("missing.f")},
      {{""}, false, false, kNoFile + no_input("")},
      {{"", "out.f"}, false, true, kNoFile + no_input("")},
      {{"missing.f", "out.f"}, false, true, kNoFile + no_input("missing.f")},
      {{"in.f", "nodir/out.f"}, true, false, kNoFile + no_output("nodir/out.f")},
      {{"missing.f", "nodir/out.f"},
       false,
       false,
       kNoFile + no_input("missing.f") + kNoFile + no_output("nodir/out.f")},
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
      FREPLACE(true);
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
        ::testing::ExitedWithCode(1),
        ::testing::StrEq("f77ify: output file " + words[1] +
                         " is the input file; name another output file\n"));
    EXPECT_EQ(console(), "");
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
  FREPLACE(true);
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
      ::testing::ExitedWithCode(1), ::testing::StrEq("***ERROR: argc < 0 in STDARGS\n"));
  EXPECT_EQ(console(), "");
  EXPECT_EQ(read_file("stdout"), "\r\n ");
}

// A command line that cannot be followed is refused before any file is opened or written.
TEST_F(StdargsDeathTest, RefusesACommandLineItCannotFollow) {
  struct Case {
    Words words;
    std::string message;
  };
  const Case kCases[] = {
      {{"in.f", "out.f", "third.f"},
       "3 file names given; f77ify translates one file: " + kSynopsis},
      {{"a.f", "b.f", "c.f", "d.f", "-i"},
       "4 file names given; f77ify translates one file: " + kSynopsis},
      {{"in.f", "out.f", "-o", "other.f"},
       "two output files given, out.f and -o other.f; name one"},
      {{"in.f", "-o"}, "-o needs a file name after it"},
      {{"in.f", "-o", "-i"}, "-o needs a file name after it"},
      {{"in.f", "out.f", "-d", "-x.d"}, "-d needs a file name after it"},
      {{"in.f", "-o", "out.f", "-o", "other.f"}, "-o given twice; give it once"},
      {{"in.f", "out.f", "-d"}, "-d needs a file name after it"},
      {{"in.f", "out.f", "-d", "a.d", "-d", "b.d"}, "-d given twice; give it once"},
      {{"in.f", "-d", "out.d"},
       "-d needs a named output file, the target of its rule; name one: "
       "f77ify INPUT -o OUTPUT -d FILE"},
      {{"-d", "out.d"},
       "-d needs a named output file, the target of its rule; name one: "
       "f77ify INPUT -o OUTPUT -d FILE"},
      {{"in.f", "out.f", "-I"}, "-I needs a folder after it: -I DIR or -IDIR"},
      {{"in.f", "out.f", "-I", "-i"}, "-I needs a folder after it: -I DIR or -IDIR"},
      {{"in.f", "out.f", "-I", ""}, "-I needs a folder after it: -I DIR or -IDIR"},
      {{"in.f", "out.f", "-Iinc", "-I", "-Isrc"}, "-I needs a folder after it: -I DIR or -IDIR"},
      // File names anywhere: a third is refused wherever it stands.
      {{"-i", "in.f", "out.f", "third.f"},
       "3 file names given; f77ify translates one file: " + kSynopsis},
      {{"in.f", "--", "out.f", "-third.f"},
       "3 file names given; f77ify translates one file: " + kSynopsis},
      {{"in.f", "out.f", "--output=other.f"},
       "two output files given, out.f and -o other.f; name one"},
      {{"in.f", "-", "-d", "out.d"},
       "-d needs a named output file, the target of its rule; name one: "
       "f77ify INPUT -o OUTPUT -d FILE"},
      // Long options: exact words, a file after those that take one.
      {{"in.f", "--bogus"}, "unknown option --bogus; the long options are " + kLongOptions},
      {{"in.f", "--verbose=2"}, "unknown option --verbose; the long options are " + kLongOptions},
      {{"in.f", "--Include"}, "unknown option --Include; the long options are " + kLongOptions},
      {{"in.f", "--include=yes"}, "--include takes no value; write --include alone"},
      {{"in.f", "--output"}, "--output needs a file name after it"},
      {{"in.f", "--output="}, "--output needs a file name after it"},
      {{"in.f", "--output", "-i"}, "--output needs a file name after it"},
      // "-" is standard output for -o alone: the rule needs a file.
      {{"in.f", "-o", "out.f", "-d", "-"}, "-d needs a file name after it"},
      {{"in.f", "-o", "out.f", "--depfile=-"}, "--depfile needs a file name after it"},
      {{"in.f", "--depfile=x.d", "-o", "out.f", "-d", "b.d"}, "-d given twice; give it once"},
      {{"in.f", "-o", "out.f", "--output", "other.f"}, "--output given twice; give it once"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.message);
    EXPECT_EXIT(
        {
          int in = 0;
          int out = 0;
          STDARGS(static_cast<int>(c.words.size()), table_of(c.words), in, out);
        },
        ::testing::ExitedWithCode(1), ::testing::StrEq("f77ify: " + c.message + "\n"));
    for (const char* name : {"out.f", "third.f", "other.f", "out.d", "a.d", "b.d"}) {
      EXPECT_FALSE(exists(name)) << name;
    }
  }
}

// Which argument is what: the input, the output, the dependency file, the options.
TEST(Cmdline, TellsTheRoleOfEachArgument) {
  struct Case {
    Words words;
    const char* in;       // INNAME, "" for none
    const char* out;      // OUTNAME, "" for none
    const char* dep;      // DEPNAME, "" for none
    std::string options;  // one letter per argument: o an option, - anything else
    std::string on;       // the options turned on: i include, e extended, m markers
    Words folders;        // what INCDIRARG gives, argument by argument, where it gives any
  };
  const Case kCases[] = {
      {{}, "", "", "", "", "", {}},
      {{"in.f"}, "in.f", "", "", "-", "", {}},
      {{"in.f", "out.f", "-i"}, "in.f", "out.f", "", "--o", "i", {}},
      {{"in.f", "-o", "x.f", "-i"}, "in.f", "x.f", "", "-o-o", "i", {}},
      {{"in.f", "-d", "i.d", "-o", "out.f"}, "in.f", "out.f", "i.d", "-o-o-", "", {}},
      {{"in.f", "out.f", "-d", "in.d"}, "in.f", "out.f", "in.d", "--o-", "", {}},
      // File names stand anywhere among the options.
      {{"-i", "in.f"}, "in.f", "", "", "o-", "i", {}},
      {{"-ie", "in.f", "-o", "x.f"}, "in.f", "x.f", "", "o-o-", "ie", {}},
      {{"in.f", "-x", "out.f"}, "in.f", "out.f", "", "-o-", "", {}},
      // -o and -d are words of their own; a longer option is one of letters.
      {{"in.f", "-od", "x"}, "in.f", "x", "", "-o-", "", {}},
      // "-" is standard input or output; after "--" every word is a file name.
      {{"-", "out.f"}, "", "out.f", "", "--", "", {}},
      {{"in.f", "-"}, "in.f", "", "", "--", "", {}},
      {{"-o", "-", "in.f"}, "in.f", "", "", "o--", "", {}},
      {{"-e", "--", "-i", "--help"}, "-i", "--help", "", "o---", "e", {}},
      {{"--", "-Iinc"}, "-Iinc", "", "", "--", "", {}},
      // Long options.
      {{"--include", "--extended", "in.f"}, "in.f", "", "", "oo-", "ie", {}},
      {{"--line-markers", "in.f"}, "in.f", "", "", "o-", "m", {}},
      {{"in.f", "--output", "x.f", "--depfile", "x.d"}, "in.f", "x.f", "x.d", "-o-o-", "", {}},
      {{"in.f", "--output=x.f", "--depfile=x.d"}, "in.f", "x.f", "x.d", "-oo", "", {}},
      // A long option's letters turn no letter on.
      {{"--line-markers"}, "", "", "", "o", "m", {}},
      // -I takes the rest of its word or the next word as a folder; neither is an option.
      {{"in.f", "-Iinc", "-i"}, "in.f", "", "", "--o", "i", {"inc"}},
      {{"in.f", "-I", "i", "-xi", "-Ixi"}, "in.f", "", "", "---o-", "i", {"i", "xi"}},
      {{"in.f", "out.f", "-I", "a b", "-Ic", "-I", "d"},
       "in.f",
       "out.f",
       "",
       "-------",
       "",
       {"a b", "c", "d"}},
      {{"in.f", "-o", "x.f", "-I/abs/inc", "-d", "x.d"},
       "in.f",
       "x.f",
       "x.d",
       "-o--o-",
       "",
       {"/abs/inc"}},
  };
  auto text = [](const char* name) { return std::string(name != nullptr ? name : ""); };
  for (const Case& c : kCases) {
    std::string trace;
    for (const std::string& w : c.words) {
      trace += " [" + w + "]";
    }
    SCOPED_TRACE(trace);
    const ArgTable argv = table_of(c.words);
    const int argc = static_cast<int>(c.words.size());
    EXPECT_EQ(text(INNAME(argc, argv)), c.in);
    EXPECT_EQ(text(OUTNAME(argc, argv)), c.out);
    EXPECT_EQ(text(DEPNAME(argc, argv)), c.dep);
    std::string options;
    for (int k = 1; k <= argc; ++k) {
      options += ISOPTION(argc, argv, k) ? 'o' : '-';
    }
    EXPECT_EQ(options, c.options);
    std::string on;
    on += HASOPTION(argc, argv, OPTINCLUDE) ? "i" : "";
    on += HASOPTION(argc, argv, OPTEXTENDED) ? "e" : "";
    on += HASOPTION(argc, argv, OPTMARKERS) ? "m" : "";
    EXPECT_EQ(on, c.on);
    Words folders;
    for (int k = 1; k <= argc; ++k) {
      if (const char* dir = INCDIRARG(argc, argv, k)) {
        folders.emplace_back(dir);
      }
    }
    EXPECT_EQ(folders, c.folders);
  }
}

}  // namespace
