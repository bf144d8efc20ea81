// Tests of the include stack: the #INCLUDE directive, nesting, its limit and PUSHINCL.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "fileio/fileio.h"
#include "include/include.h"
#include "platform/platform.h"
#include "support/scratch.h"

namespace {

using testsupport::name_of;
using testsupport::read_file;
using testsupport::ScratchTest;
using testsupport::write_file;

using Lines = std::vector<std::string>;
using Files = std::vector<std::pair<std::string, std::string>>;  // name, content

constexpr int MAXLINES = 1000;  // a runaway reader stops here instead of looping for ever

const std::string kNoFile = "fopen: No such file or directory\n";

std::string limit_message(const std::string& where, const std::string& name) {
  return where + ": error: cannot include " + name +
         ": more than 10 files would be open at once; check for a file that includes itself\n";
}

// The text of LINE before its NEWLINE; "<no NEWLINE>" is appended when the line does not end
// with NEWLINE and EOS.
std::string text_of(const Str& line) {
  std::string out;
  for (int i = 1; i <= MAXSTR; ++i) {
    if (line[i] == NEWLINE && i < MAXSTR && line[i + 1] == EOS) {
      return out;
    }
    if (line[i] == EOS) {
      break;
    }
    out += static_cast<char>(line[i]);
  }
  return out + "<no NEWLINE>";
}

int open(const std::string& name) {
  int u = 0;
  const int result = FOPEN(u, name_of(name), READ);
  EXPECT_NE(result, -1) << read_file("console");
  return result;
}

// Writes TEXT to the file NAME, making its folders first.
void write_in_folders(const std::string& name, const std::string& text) {
  const std::filesystem::path folder = std::filesystem::path(name).parent_path();
  if (!folder.empty()) {
    std::filesystem::create_directories(folder);
  }
  write_file(name, text);
}

// Writes FILES, opens MAIN_TEXT as the main input MAIN and starts the stack on it, with
// FOLDERS for the search.
void start_at(const std::string& main, const std::string& main_text, const Files& files,
              const Lines& folders) {
  for (const auto& [name, text] : files) {
    write_in_folders(name, text);
  }
  write_in_folders(main, main_text);
  INCLINIT(open(main));
  INCLNODIRS();
  for (const std::string& dir : folders) {
    INCLDIR(dir);
  }
}

// The same for the main input "main.f", without folders.
void start(const std::string& main_text, const Files& files) {
  start_at("main.f", main_text, files, {});
}

// Every line FINCLUDE hands out until it answers false.
Lines read_all() {
  Lines lines;
  Str line;
  while (static_cast<int>(lines.size()) < MAXLINES && FINCLUDE(line)) {
    lines.push_back(text_of(line));
  }
  EXPECT_EQ(line[1], EOFCH);
  EXPECT_EQ(line[2], EOS);
  return lines;
}

// One FINCLUDE, which must hand out a line.
std::string next() {
  Str line;
  EXPECT_TRUE(FINCLUDE(line));
  return text_of(line);
}

const std::string kSub = "S1\nS2\n";  // the usual included file: two lines

struct Case {
  const char* what;
  std::string main;     // the main input
  Files files;          // the other files
  Lines want;           // the lines handed out, without their NEWLINE
  std::string console;  // everything written on the console
};

void check(const Case& c) {
  start(c.main, c.files);
  EXPECT_EQ(read_all(), c.want);
  EXPECT_EQ(read_file("console"), c.console);
}

// Every test runs in a scratch directory of its own, which is also the working directory so that
// directives name files as a user would, with the file units started and the console bound to a
// file there.
class IncludeTest : public ScratchTest {
 protected:
  IncludeTest() : ScratchTest("include", Cwd::kEnter) {}

  // Checks each of CASES, with the file units started afresh after each.
  void check_each(std::span<const Case> cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      check(c);
      restart();
    }
  }
};

using IncludeDeathTest = IncludeTest;

TEST_F(IncludeTest, RecognisesTheDirective) {
  const Case kCases[] = {
      {"upper case", "A\n#INCLUDE sub.f\nB\n", {{"sub.f", kSub}}, {"A", "S1", "S2", "B"}, ""},
      {"lower case", "A\n#include sub.f\nB\n", {{"sub.f", kSub}}, {"A", "S1", "S2", "B"}, ""},
      {"mixed case after blanks",
       "A\n      #InClUdE sub.f\nB\n",
       {{"sub.f", kSub}},
       {"A", "S1", "S2", "B"},
       ""},
      {"several blanks before the name",
       "#INCLUDE     sub.f\n",
       {{"sub.f", kSub}},
       {"S1", "S2"},
       ""},
      {"the name keeps its case", "#include Sub.F\n", {{"Sub.F", "CASED\n"}}, {"CASED"}, ""},
      {"words after the name are ignored",
       "#INCLUDE sub.f and more words\nB\n",
       {{"sub.f", kSub}},
       {"S1", "S2", "B"},
       ""},
      {"apostrophes around the name are part of it",
       "#INCLUDE 'q.f'\n",
       {{"'q.f'", "QUOTED\n"}, {"q.f", "BARE\n"}},
       {"QUOTED"},
       ""},
      // The C preprocessor's forms, in any case: the name stands between the delimiters.
      {"double quotes around the name delimit it",
       "#INCLUDE \"q.f\"\n",
       {{"\"q.f\"", "QUOTED\n"}, {"q.f", "BARE\n"}},
       {"BARE"},
       ""},
      {"angle brackets around the name delimit it",
       "  #include   <q.f> more words\n",
       {{"<q.f>", "BRACKETED\n"}, {"q.f", "BARE\n"}},
       {"BARE"},
       ""},
      {"a delimited name may hold blanks",
       "#include \"my q.f\"\n",
       {{"my q.f", "BLANKS\n"}, {"\"my", "WORD\n"}},
       {"BLANKS"},
       ""},
      {"text glued to the closing quote is ignored",
       "#include \"q.f\"x\n",
       {{"q.f", "BARE\n"}},
       {"BARE"},
       ""},
      {"a quote not closed on the line is part of the word",
       "#include \"q.f\n",
       {{"\"q.f", "OPEN\n"}, {"q.f", "BARE\n"}},
       {"OPEN"},
       ""},
      {"a bracket not closed on the line is part of the word",
       "#include <q.f x\n",
       {{"<q.f", "OPEN\n"}, {"q.f x", "BLANKS\n"}},
       {"OPEN"},
       ""},
      {"the directive as the first line",
       "#INCLUDE sub.f\nB\n",
       {{"sub.f", kSub}},
       {"S1", "S2", "B"},
       ""},
  };
  check_each(kCases);
}

TEST_F(IncludeTest, HandsOutLinesThatAreNoDirective) {
  const Files sub = {{"sub.f", kSub}};
  const Case kCases[] = {
      {"text glued to the keyword", "#INCLUDEsub.f\n", sub, {"#INCLUDEsub.f"}, ""},
      {"a comma glued to the keyword", "#INCLUDE,sub.f\n", sub, {"#INCLUDE,sub.f"}, ""},
      {"a TAB after the keyword", "#INCLUDE\tsub.f\n", sub, {"#INCLUDE\tsub.f"}, ""},
      {"a TAB before the keyword", "\t#INCLUDE sub.f\n", sub, {"\t#INCLUDE sub.f"}, ""},
      {"a shorter keyword", "#INCLUD sub.f\n", sub, {"#INCLUD sub.f"}, ""},
      {"a longer keyword", "#INCLUDES sub.f\n", sub, {"#INCLUDES sub.f"}, ""},
      {"the keyword as the second word", "X #INCLUDE sub.f\n", sub, {"X #INCLUDE sub.f"}, ""},
      {"the keyword without its #", "INCLUDE sub.f\n", sub, {"INCLUDE sub.f"}, ""},
      {"an empty line and a blank line", "\n     \nA\n", sub, {"", "", "A"}, ""},
  };
  check_each(kCases);
}

TEST_F(IncludeTest, ReadsIncludedFilesToTheirEnd) {
  const Case kCases[] = {
      {"an empty included file", "A\n#INCLUDE empty.f\nB\n", {{"empty.f", ""}}, {"A", "B"}, ""},
      {"the directive as the last line",
       "A\n#INCLUDE sub.f\n",
       {{"sub.f", kSub}},
       {"A", "S1", "S2"},
       ""},
      {"the directive as the last line, without a line end",
       "A\n#INCLUDE sub.f",
       {{"sub.f", kSub}},
       {"A", "S1", "S2"},
       ""},
      {"an included file whose last line has no line end",
       "A\n#INCLUDE sub.f\nB\n",
       {{"sub.f", "S1\nS2"}},
       {"A", "S1", "S2", "B"},
       ""},
      {"the same file twice in a row",
       "A\n#INCLUDE sub.f\n#INCLUDE sub.f\nB\n",
       {{"sub.f", kSub}},
       {"A", "S1", "S2", "S1", "S2", "B"},
       ""},
      {"an included file that includes another",
       "A\n#INCLUDE outer.f\nB\n",
       {{"outer.f", "O1\n#include inner.f\nO2\n"}, {"inner.f", "I1\n"}},
       {"A", "O1", "I1", "O2", "B"},
       ""},
      {"two directives in a row in an included file, the first at its end",
       "#INCLUDE outer.f\nB\n",
       {{"outer.f", "#include inner.f\n"}, {"inner.f", "#include sub.f\n"}, {"sub.f", kSub}},
       {"S1", "S2", "B"},
       ""},
  };
  check_each(kCases);
}

// Our line after the report of a directive at WHERE whose file NAME cannot be opened.
std::string undone(const std::string& where, const std::string& name) {
  return where + ": error: " +
         (name.empty() ? "the #INCLUDE line names no file"
                       : "cannot open " + name + " for reading") +
         "; the line is written through, so the translation is incomplete\n";
}

TEST_F(IncludeTest, HandsBackADirectiveWhoseFileCannotBeOpened) {
  const Case kCases[] = {
      {"a missing file: two console lines, the directive handed back",
       "A\n#INCLUDE nofile.f\nB\n",
       {},
       {"A", "#INCLUDE nofile.f", "B"},
       kNoFile + "include failure, file = nofile.f\n" + undone("main.f:2", "nofile.f")},
      {"the name as written in the report",
       "  #include NoFile.F extra\n",
       {},
       {"  #include NoFile.F extra"},
       kNoFile + "include failure, file = NoFile.F\n" + undone("main.f:1", "NoFile.F")},
      // The name is the lone NEWLINE at the end of the line: the report line ends after the
      // text and an empty line follows.
      {"a directive without a name",
       "#INCLUDE\nB\n",
       {},
       {"#INCLUDE", "B"},
       kNoFile + "include failure, file = \n\n" + undone("main.f:1", "")},
      {"a directive without a name, with blanks after it",
       "#include   \n",
       {},
       {"#include"},
       kNoFile + "include failure, file = \n\n" + undone("main.f:1", "")},
      {"an empty name between quotes",
       "#include \"\"\n",
       {},
       {"#include \"\""},
       kNoFile + "include failure, file = \n" + undone("main.f:1", "")},
      {"a missing file named in an included file",
       "A\n#INCLUDE sub.f\nB\n",
       {{"sub.f", "S1\n#INCLUDE nofile.f\nS3\n"}},
       {"A", "S1", "#INCLUDE nofile.f", "S3", "B"},
       kNoFile + "include failure, file = nofile.f\n" + undone("sub.f:2", "nofile.f")},
  };
  check_each(kCases);
}

// The search for a name: as given, then the including file's folder, then each folder given.
TEST_F(IncludeTest, SearchesTheFoldersInOrder) {
  struct SearchCase {
    const char* what;
    std::string main;     // the main input's name
    std::string text;     // its lines
    Lines folders;        // given with INCLDIR, in order
    Files files;          // the other files
    Lines want;           // the lines handed out
    Lines opened;         // INCLFILES afterwards: each name as opened
    std::string console;  // everything written on the console
  };
  const std::string inc = "#include \"a.h\"\n";
  const SearchCase kCases[] = {
      {"the current folder first",
       "src/m.f",
       inc,
       {"i1"},
       {{"a.h", "CWD\n"}, {"src/a.h", "OWN\n"}, {"i1/a.h", "I1\n"}},
       {"CWD"},
       {"a.h"},
       ""},
      {"then the including file's folder",
       "src/m.f",
       inc,
       {"i1"},
       {{"src/a.h", "OWN\n"}, {"i1/a.h", "I1\n"}},
       {"OWN"},
       {"src/a.h"},
       ""},
      {"then the folders in the order given",
       "src/m.f",
       inc,
       {"i1", "i2/"},
       {{"i1/a.h", "I1\n"}, {"i2/a.h", "I2\n"}},
       {"I1"},
       {"i1/a.h"},
       ""},
      {"a folder given with its slash",
       "src/m.f",
       inc,
       {"i1", "i2/"},
       {{"i2/a.h", "I2\n"}},
       {"I2"},
       {"i2/a.h"},
       ""},
      {"a name with folders of its own in a folder given",
       "m.f",
       "#include <sub/a.h>\n",
       {"i1"},
       {{"i1/sub/a.h", "SUB\n"}},
       {"SUB"},
       {"i1/sub/a.h"},
       ""},
      // An included file's folder is where its own includes are looked for next.
      {"nested: each file's own folder, then the folders given",
       "m.f",
       "#include \"b.h\"\nM\n",
       {"i1", "i2"},
       {{"i1/b.h", "#include \"c.h\"\nB\n"}, {"i1/c.h", "C1\n"}, {"i2/c.h", "C2\n"}},
       {"C1", "B", "M"},
       {"i1/b.h", "i1/c.h"},
       ""},
      {"nested through the folders given",
       "m.f",
       "#include <b.h>\n",
       {"i1", "i2"},
       {{"i2/b.h", "#include <c.h>\n"}, {"i1/c.h", "C1\n"}},
       {"C1"},
       {"i2/b.h", "i1/c.h"},
       ""},
      {"a missing file: every folder is named",
       "src/m.f",
       inc,
       {"i1", "i2"},
       {},
       {"#include \"a.h\""},
       {},
       kNoFile + "include failure, file = a.h\n" +
           "src/m.f:1: error: cannot open a.h for reading in the current folder, src, i1, i2; "
           "the line is written through, so the translation is incomplete\n"},
      {"a folder named twice is named once",
       "m.f",
       inc,
       {"i1", "i1"},
       {},
       {"#include \"a.h\""},
       {},
       kNoFile + "include failure, file = a.h\n" +
           "m.f:1: error: cannot open a.h for reading in the current folder, i1; "
           "the line is written through, so the translation is incomplete\n"},
  };
  for (const SearchCase& c : kCases) {
    SCOPED_TRACE(c.what);
    start_at(c.main, c.text, c.files, c.folders);
    EXPECT_EQ(read_all(), c.want);
    EXPECT_EQ(INCLFILES(), c.opened);
    EXPECT_EQ(read_file("console"), c.console);
    for (const auto& [name, text] : c.files) {
      std::remove(name.c_str());
    }
    restart();
  }
}

// An absolute name is opened as given, and nowhere else.
TEST_F(IncludeTest, OpensAnAbsoluteNameOnlyAsGiven) {
  char* cwd = ::getcwd(nullptr, 0);
  ASSERT_NE(cwd, nullptr);
  const std::string here = cwd;
  std::free(cwd);
  write_in_folders("i1/" + here.substr(1) + "/b.h", "FOLDER\n");  // a search would find it
  start_at("m.f", "#include \"" + here + "/a.h\"\n#include \"" + here + "/b.h\"\n",
           {{"a.h", "A\n"}}, {"i1"});
  EXPECT_EQ(read_all(), (Lines{"A", "#include \"" + here + "/b.h\""}));
  EXPECT_EQ(read_file("console"), kNoFile + "include failure, file = " + here + "/b.h\n" +
                                      undone("m.f:2", here + "/b.h"));
}

// Without a free unit the open fails in the unit table, which reports it, and the directive is
// handed back.
TEST_F(IncludeTest, ReportsAFullUnitTable) {
  start("#INCLUDE sub.f\nB\n", {{"sub.f", kSub}});
  write_file("dummy.f", "");
  // Units 5, 6 and 7 and the main input are in use: take all the others.
  for (int k = 1; k <= MAXUNIT - 4; ++k) {
    open("dummy.f");
  }
  ASSERT_EQ(console(), "");
  EXPECT_EQ(next(), "#INCLUDE sub.f");
  EXPECT_EQ(next(), "B");
  EXPECT_EQ(console(), "FALLOC: Exceeded open file limit\ninclude failure, file = sub.f\n" +
                           undone("main.f:1", "sub.f"));
}

// The files read through the directive are listed once each, in the order first opened; a file
// that could not be opened is not listed.
TEST_F(IncludeTest, ListsTheFilesItRead) {
  start("#INCLUDE b.f\n#INCLUDE a.f\n#INCLUDE missing.f\n#INCLUDE b.f\n",
        {{"a.f", "A\n#INCLUDE c.f\n"}, {"b.f", "B\n"}, {"c.f", "C\n"}});
  EXPECT_EQ(read_all(), (Lines{"B", "A", "C", "#INCLUDE missing.f", "B"}));
  EXPECT_EQ(INCLFILES(), (std::vector<std::string>{"b.f", "a.f", "c.f"}));
}

// Each included file is closed at its end: far more includes than units in a row all work.
TEST_F(IncludeTest, ClosesEachIncludedFileAtItsEnd) {
  std::string main_text;
  Lines want;
  for (int k = 0; k < 3 * MAXUNIT; ++k) {
    main_text += "#INCLUDE sub.f\n";
    want.push_back("S1");
    want.push_back("S2");
  }
  start(main_text, {{"sub.f", kSub}});
  EXPECT_EQ(read_all(), want);
  EXPECT_EQ(console(), "");
}

// A close that fails has still taken the descriptor, so its unit is free again: every include
// works however many closes fail.
TEST_F(IncludeTest, IncludesOnWhenEveryCloseFails) {
  struct CloseFault {  // every close of a named file fails while it lives
    CloseFault() { platform::set_close_fault(EIO); }
    ~CloseFault() { platform::set_close_fault(0); }
  } fault;
  std::string main_text;
  Lines want;
  std::string report;
  for (int k = 0; k < 40; ++k) {
    main_text += "#INCLUDE sub.f\n";
    want.push_back("S1");
    want.push_back("S2");
    report += "fclose: " + std::string(std::strerror(EIO)) + "\n";
  }
  start(main_text, {{"sub.f", kSub}});
  EXPECT_EQ(read_all(), want);
  EXPECT_EQ(console(), report);
}

// Each file of the nest is "fK.f": a line before its directive, the directive, a line after.
Files nest(int depth) {
  Files files;
  for (int k = 1; k < depth; ++k) {
    files.emplace_back("f" + std::to_string(k) + ".f", "F" + std::to_string(k) + "-1\n#INCLUDE f" +
                                                           std::to_string(k + 1) + ".f\nF" +
                                                           std::to_string(k) + "-2\n");
  }
  files.emplace_back("f" + std::to_string(depth) + ".f",
                     "F" + std::to_string(depth) + "-1\nF" + std::to_string(depth) + "-2\n");
  return files;
}

TEST_F(IncludeTest, NineNestedDirectivesWork) {
  start("M1\n#INCLUDE f1.f\nM2\n", nest(9));
  const Lines want = {"M1",   "F1-1", "F2-1", "F3-1", "F4-1", "F5-1", "F6-1",
                      "F7-1", "F8-1", "F9-1", "F9-2", "F8-2", "F7-2", "F6-2",
                      "F5-2", "F4-2", "F3-2", "F2-2", "F1-2", "M2"};
  EXPECT_EQ(read_all(), want);
  EXPECT_EQ(console(), "");
}

TEST_F(IncludeTest, TellsWhereTheLastLineWasRead) {
  start("M1\n#INCLUDE sub.f\nM3\n", {{"sub.f", kSub}});
  EXPECT_EQ(next(), "M1");
  EXPECT_EQ(INCLWHERE(), "main.f:1");
  EXPECT_EQ(next(), "S1");
  EXPECT_EQ(next(), "S2");
  EXPECT_EQ(INCLWHERE(), "sub.f:2");
  EXPECT_EQ(next(), "M3");
  EXPECT_EQ(INCLWHERE(), "main.f:3");
}

TEST_F(IncludeTest, CountsLinesPastTheLargest32BitNumber) {
  struct Case {
    long long before;  // lines counted before the first line is read
    const char* want;
  };
  const Case kCases[] = {
      {2147483646LL, "main.f:2147483647"},
      {2147483647LL, "main.f:2147483648"},
      {2147483647LL + 20, "main.f:2147483668"},
      {4294967295LL, "main.f:4294967296"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.want);
    start("M1\n", {});
    platform::set_records(INCLTOP(), c.before);
    EXPECT_EQ(next(), "M1");
    EXPECT_EQ(INCLWHERE(), c.want);
    restart();
  }
}

// The output may be a character device that a directive also names: what is written there never
// comes back as input, so it is read like any other file.
TEST_F(IncludeTest, ReadsADeviceThatIsAlsoTheOutput) {
  start("A\n#include /dev/null\nB\n", {});
  int out = 0;
  ASSERT_NE(FOPEN(out, name_of("/dev/null"), WRITE), -1);
  INCLOUT(out, "output file");
  EXPECT_EQ(read_all(), (Lines{"A", "B"}));
  EXPECT_EQ(console(), "");
}

TEST_F(IncludeTest, PushedUnitIsReadNextThenTheOneBelow) {
  start("M1\nM2\n", {{"sub.f", kSub}});
  EXPECT_EQ(next(), "M1");
  PUSHINCL(open("sub.f"), "sub.f");
  EXPECT_EQ(read_all(), (Lines{"S1", "S2", "M2"}));
  EXPECT_EQ(console(), "");
}

// In the child of a death test: hands out lines until the run stops, keeping each in the file
// "seen" as it comes, so the parent can check what came before the stop.
void read_until_stopped() {
  std::ofstream seen("seen", std::ios::binary | std::ios::trunc);
  Str line;
  for (int n = 0; n < MAXLINES && FINCLUDE(line); ++n) {
    seen << text_of(line) << '\n' << std::flush;
  }
}

TEST_F(IncludeDeathTest, TheTenthNestedDirectiveStopsTheRun) {
  Files files = nest(9);
  // f9.f includes a tenth file, which does not exist: an open attempted before the check would
  // put its own report on the console.
  files.back().second = "F9-1\n#INCLUDE f10.f\nF9-2\n";
  start("M1\n#INCLUDE f1.f\nM2\n", files);
  EXPECT_EXIT(read_until_stopped(), ::testing::ExitedWithCode(1),
              ::testing::StrEq(limit_message("f9.f:2", "f10.f")));
  EXPECT_EQ(console(), "");
  EXPECT_EQ(read_file("seen"), "M1\nF1-1\nF2-1\nF3-1\nF4-1\nF5-1\nF6-1\nF7-1\nF8-1\nF9-1\n");
}

TEST_F(IncludeDeathTest, TheTenthNestedDirectiveStopsEvenWhenItsFileExists) {
  Files files = nest(10);
  start("M1\n#INCLUDE f1.f\nM2\n", files);
  EXPECT_EXIT(read_until_stopped(), ::testing::ExitedWithCode(1),
              ::testing::StrEq(limit_message("f9.f:2", "f10.f")));
  EXPECT_EQ(console(), "");
}

TEST_F(IncludeDeathTest, AFileThatIncludesItselfStopsAtTheLimit) {
  start("#INCLUDE self.f\n", {{"self.f", "S\n#INCLUDE self.f\n"}});
  EXPECT_EXIT(read_until_stopped(), ::testing::ExitedWithCode(1),
              ::testing::StrEq(limit_message("self.f:2", "self.f")));
  EXPECT_EQ(console(), "");
  EXPECT_EQ(read_file("seen"), "S\nS\nS\nS\nS\nS\nS\nS\nS\n");
}

std::string output_message(const std::string& name) {
  return "main.f:1: error: cannot include " + name +
         ": it is the output file; name another output file\n";
}

// In the child of a death test: makes standard output a pipe, the output of the translation, and
// reads the source. A run that read its own output would wait for ever; the alarm ends it.
void read_with_output_to_pipe() {
  int ends[2];
  if (::pipe(ends) != 0 || ::dup2(ends[1], 1) != 1) {
    std::_Exit(99);
  }
  INCLOUT(STDOUT, "output file");
  ::alarm(10);
  read_until_stopped();
}

// In the child of a death test: opens the FIFO NAME as the output of the translation and reads
// the source. The FIFO is held open for reading too, so that opening it never waits.
void read_with_output_to_fifo(const char* name) {
  if (::open(name, O_RDWR) < 0) {
    std::_Exit(99);
  }
  int out = 0;
  if (FOPEN(out, name_of(name), WRITE) == -1) {
    std::_Exit(98);
  }
  INCLOUT(out, "output file");
  ::alarm(10);
  read_until_stopped();
}

TEST_F(IncludeDeathTest, RefusesTheOutputPipeAsASource) {
  start("#include /dev/stdout\nB\n", {});
  EXPECT_EXIT(read_with_output_to_pipe(), ::testing::ExitedWithCode(1),
              ::testing::StrEq(output_message("/dev/stdout")));
  EXPECT_EQ(console(), "");
  EXPECT_EQ(read_file("seen"), "");
}

TEST_F(IncludeDeathTest, RefusesTheOutputFifoAsASource) {
  ASSERT_EQ(::mkfifo("out.fifo", 0666), 0) << std::strerror(errno);
  start("#include out.fifo\nB\n", {});
  EXPECT_EXIT(read_with_output_to_fifo("out.fifo"), ::testing::ExitedWithCode(1),
              ::testing::StrEq(output_message("out.fifo")));
  EXPECT_EQ(console(), "");
}

// Pushes "pK.f" for K = 1 to N, reading the first line of each after its push, as the INCLUDE
// statement does.
void push_files(int n) {
  for (int k = 1; k <= n; ++k) {
    const std::string name = "p" + std::to_string(k) + ".f";
    write_file(name, "P" + std::to_string(k) + "\n");
    int u = 0;
    ASSERT_NE(FOPEN(u, name_of(name), READ), -1);
    PUSHINCL(u, name.c_str());
    Str line;
    ASSERT_TRUE(FINCLUDE(line));
    ASSERT_EQ(text_of(line), "P" + std::to_string(k));
  }
}

TEST_F(IncludeDeathTest, PushOntoAFullStackStopsTheRun) {
  start("M\n", {});
  EXPECT_EQ(next(), "M");
  push_files(9);
  write_file("p10.f", "P10\n");
  const int u = open("p10.f");
  EXPECT_EXIT(PUSHINCL(u, "p10.f"), ::testing::ExitedWithCode(1),
              ::testing::StrEq(limit_message("p9.f:1", "p10.f")));
  EXPECT_EQ(console(), "");
}

TEST_F(IncludeDeathTest, RoomForOneMoreIsRefusedOnAFullStackOnly) {
  start("M\n", {});
  EXPECT_EQ(next(), "M");
  push_files(8);
  INCLROOM("p9.f");  // nine units: there is room for the tenth
  EXPECT_EQ(console(), "");
  int u = 0;
  write_file("p9.f", "P9\n");
  ASSERT_NE(FOPEN(u, name_of("p9.f"), READ), -1);
  PUSHINCL(u, "p9.f");
  EXPECT_EQ(next(), "P9");
  EXPECT_EXIT(INCLROOM("p10.f"), ::testing::ExitedWithCode(1),
              ::testing::StrEq(limit_message("p9.f:1", "p10.f")));
  EXPECT_EQ(console(), "");
}

}  // namespace
