// --help and --version, run as a user runs them: the built program, detached from any terminal.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kVersion = "f77ify " F77IFY_VERSION "\n";
const std::string kNoSpace = "f77ify: cannot write standard output: No space left on device\n";
const std::string kBadFd = "f77ify: cannot write standard output: Bad file descriptor\n";

std::string read_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_file(const std::string& name, const std::string& text) {
  std::ofstream out(name, std::ios::binary);
  out << text;
}

// The names in directory DIR.
std::set<std::string> listing(const std::string& dir) {
  std::set<std::string> names;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") {
        names.insert(name);
      }
    }
    ::closedir(d);
  }
  return names;
}

// Where standard output of the program goes.
enum class Out { kFile, kFull, kClosed };

struct Result {
  int status = -1;  // exit status, -1 when it did not exit normally
  std::string out;  // standard output (kFile only)
  std::string err;  // standard error, which is also the console here
};

// A scratch directory holding "in.f", in which each run starts.
class UsageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/usage_test.XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    base_ = pattern;
    dir_ = base_ + "/run";
    ASSERT_EQ(::mkdir(dir_.c_str(), 0777), 0);
    write_file(dir_ + "/in.f", "      x = 1\n");
  }

  void TearDown() override {
    const std::string cmd = "rm -rf '" + base_ + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }

  // Runs the program with ARGS in the scratch directory, standard input holding INPUT, in a
  // session of its own, detached from any terminal; its console is its standard error.
  Result run(const std::vector<std::string>& args, const std::string& input, Out out = Out::kFile) {
    const std::string in_name = base_ + "/stdin";
    const std::string out_name = base_ + "/stdout";
    const std::string err_name = base_ + "/stderr";
    write_file(in_name, input);
    std::vector<char*> argv;
    std::string prog = F77IFY_PATH;
    argv.push_back(prog.data());
    std::vector<std::string> words = args;
    for (std::string& w : words) {
      argv.push_back(w.data());
    }
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::setsid();
      if (::chdir(dir_.c_str()) != 0) {
        ::_exit(127);
      }
      const int in = ::open(in_name.c_str(), O_RDONLY);
      const int err = ::open(err_name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
      ::dup2(in, 0);
      ::dup2(err, 2);
      if (out == Out::kClosed) {
        ::close(1);
      } else {
        const char* name = out == Out::kFull ? "/dev/full" : out_name.c_str();
        ::dup2(::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0666), 1);
      }
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    Result r;
    int wstatus = 0;
    if (pid > 0 && ::waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus)) {
      r.status = WEXITSTATUS(wstatus);
    }
    r.out = out == Out::kFile ? read_file(out_name) : "";
    r.err = read_file(err_name);
    return r;
  }

  std::string base_;
  std::string dir_;
};

std::string join(const std::vector<std::string>& args) {
  std::string s;
  for (const std::string& a : args) {
    s += "[" + a + "] ";
  }
  return s;
}

TEST_F(UsageTest, HelpIsShortAndComplete) {
  const Result r = run({"--help"}, "");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const std::string& h = r.out;
  ASSERT_FALSE(h.empty());
  EXPECT_EQ(h.rfind("Usage: f77ify [options] [INPUT [OUTPUT]] [options]\n", 0), 0u) << h;
  EXPECT_EQ(h.back(), '\n');
  // What a user needs to start: the options, both flags, the exit statuses and the manual.
  for (const char* must :
       {" -i ",           " -e ",           " -o OUTPUT ",     " -d DEPFILE ",
        " -I DIR ",       "--line-markers", "--help",          "--version",
        "--include",      "--extended",     "--output=OUTPUT", "--depfile=DEPFILE",
        " -- ",           "\"-\"",          "INCLUDE",         "#INCLUDE",
        "Exit status: 0", " 1 stopped",     " 2 translated",   "4 a\nread or write failed",
        "standard error", "man f77ify"}) {
    EXPECT_NE(h.find(must), std::string::npos) << "missing: " << must;
  }
  // Short: fits on one screen of an 80-column terminal.
  std::istringstream lines(h);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    ++count;
    EXPECT_LE(line.size(), 79u) << line;
  }
  EXPECT_LE(count, 24);
}

TEST_F(UsageTest, VersionIsTheProjectVersion) {
  const Result r = run({"--version"}, "");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, kVersion);
  EXPECT_TRUE(testing::internal::RE::FullMatch(F77IFY_VERSION, "[0-9]+\\.[0-9]+\\.[0-9]+"));
}

// Either argument acts wherever it stands, before the command line is checked and before any
// file is opened: no "fopen:" report for a missing input, no output file created, no refusal
// of a command line that is too long or has too many arguments.
TEST_F(UsageTest, ActsBeforeAnythingElse) {
  const std::string help = run({"--help"}, "").out;
  ASSERT_FALSE(help.empty());
  const std::string long_name(130, 'n');
  struct Case {
    std::vector<std::string> args;
    bool help;  // true: the usage text, false: the version
  };
  const Case kCases[] = {
      {{"in.f", "out.f", "--help"}, true},
      {{"in.f", "out.f", "-i", "--version"}, false},
      {{"missing.f", "--help"}, true},
      {{"in.f", "in.f", "--version"}, false},
      {{"-i", "in.f", "--help"}, true},
      {{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "--help"}, true},
      {{long_name, "--version"}, false},
      {{"\"unclosed", "--help"}, true},
      {{"--version", "--help"}, false},  // the first one decides
      {{"--help", "--version"}, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(join(c.args));
    const Result r = run(c.args, "      y = 2\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, c.help ? help : kVersion);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(listing(dir_), std::set<std::string>{"in.f"});
    EXPECT_EQ(read_file(dir_ + "/in.f"), "      x = 1\n");
  }
}

// Only the exact words count. A word of one dash is one of letters: it switches INCLUDE
// expansion on when it holds a lower-case i, and letters that mean nothing are said. Any other
// word of two dashes is refused.
TEST_F(UsageTest, OtherWordsAreOrdinaryOptions) {
  write_file(dir_ + "/inc.f", "      z = 3\n");
  const std::string src = "      include 'inc.f'\n";
  const std::string expanded = "      Z = 3\n";
  const std::string kept = "      INCLUDE 'inc.f'\n";
  const std::string letters =
      "; only the letters i and e mean something after one dash (see --help)\n";
  const std::string unknown =
      "; the long options are --help, --version, --include, --extended, --line-markers, "
      "--output FILE, --depfile FILE\n";
  struct Case {
    std::vector<std::string> args;
    const std::string* want;  // nullptr: refused, status 1
    std::string err;
  };
  const Case kCases[] = {
      {{"-help"}, &kept, "f77ify: -help is read as -e" + letters},
      {{"-h"}, &kept, ""},
      {{"-version"}, &expanded, "f77ify: -version is read as -ie" + letters},
      {{"--HELP"}, nullptr, "f77ify: unknown option --HELP" + unknown},
      {{"--help=1"}, nullptr, "f77ify: --help takes no value; write --help alone\n"},
      {{"---help"}, nullptr, "f77ify: unknown option ---help" + unknown},
      {{"--version "}, nullptr, "f77ify: unknown option --version " + unknown},
      {{"--Version"}, nullptr, "f77ify: unknown option --Version" + unknown},
      {{"--versions"}, nullptr, "f77ify: unknown option --versions" + unknown},
      {{"--he", "-i"}, nullptr, "f77ify: unknown option --he" + unknown},
      // After "--" the words are file names.
      {{"-i", "--", "--help"},
       nullptr,
       "fopen: No such file or directory\n"
       "f77ify: --help: cannot open the input file for reading; "
       "check its name\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(join(c.args));
    const Result r = run(c.args, src);
    EXPECT_EQ(r.status, c.want != nullptr ? 0 : 1);
    EXPECT_EQ(r.out, c.want != nullptr ? *c.want : "");
    EXPECT_EQ(r.err, c.err);
  }
}

TEST_F(UsageTest, WriteFailureIsFatal) {
  struct Case {
    const char* arg;
    Out out;
    const std::string* err;
  };
  const Case kCases[] = {
      {"--help", Out::kFull, &kNoSpace},
      {"--version", Out::kFull, &kNoSpace},
      {"--help", Out::kClosed, &kBadFd},
      {"--version", Out::kClosed, &kBadFd},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.arg) + (c.out == Out::kFull ? " >/dev/full" : " >&-"));
    const Result r = run({c.arg}, "", c.out);
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(r.err, *c.err);
  }
}

}  // namespace
