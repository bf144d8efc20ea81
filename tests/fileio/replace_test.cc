// Tests of files opened in mode REPLACE: written beside the file they replace, put in its place
// or removed at the end of the run, and removed on a signal that ends it.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "fixture.h"
#include "platform/platform.h"

namespace fileio_test {
namespace {

using FileioReplace = FileioTest;
using FileioReplaceDeathTest = FileioTest;
using ::testing::ExitedWithCode;

constexpr int kFatal = 4;

// The names in the scratch directory, the console's apart.
std::set<std::string> names_in(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name != "console") {
      names.insert(name);
    }
  }
  return names;
}

mode_t mode_of(const std::string& name) {
  struct stat st;
  return ::stat(name.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Opens NAME in mode REPLACE and writes one line to it; the unit is closed.
void write_replacing(const std::string& name, const char* line) {
  int u = 0;
  ASSERT_NE(FOPEN(u, name, REPLACE), -1);
  FPUTSTR(u, line);
  FCLOSE(u);
}

TEST_F(FileioReplace, TheOldFileStaysUntilTheRunKeepsTheNewOne) {
  const std::string out = path("out.f");
  write_file(out, "old\n");
  int u = 0;
  ASSERT_NE(FOPEN(u, name_of(out), REPLACE), -1);
  FPUTSTR(u, "new\n");
  FCLOSE(u);
  EXPECT_EQ(read_file(out), "old\n");
  EXPECT_EQ(names_in(dir_).size(), 2U) << "the new content waits in a file beside the old one";
  FREPLACE(true);
  EXPECT_EQ(read_file(out), "new\n");
  EXPECT_EQ(names_in(dir_), (std::set<std::string>{"out.f"}));
  EXPECT_EQ(console(), "");
}

TEST_F(FileioReplace, ARunThatFailsLeavesEveryFileAsItWas) {
  struct Case {
    const char* what;
    bool exists;
  };
  const Case kCases[] = {{"a file that exists keeps its content", true},
                         {"a new file is not made", false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string out = path("out.f");
    const std::string dep = path("out.d");
    if (c.exists) {
      write_file(out, "old\n");
      write_file(dep, "out.f: in.f\n");
    }
    write_replacing(out, "new\n");
    write_replacing(dep, "new rule\n");
    FREPLACE(false);
    if (c.exists) {
      EXPECT_EQ(read_file(out), "old\n");
      EXPECT_EQ(read_file(dep), "out.f: in.f\n");
      EXPECT_EQ(names_in(dir_), (std::set<std::string>{"out.d", "out.f"}));
    } else {
      EXPECT_EQ(names_in(dir_), std::set<std::string>{});
    }
    std::filesystem::remove(out);
    std::filesystem::remove(dep);
  }
}

TEST_F(FileioReplace, KeepsThePermissionBitsOfTheFileItReplaces) {
  const mode_t kModes[] = {0600, 0640, 0755, 0444 | 0200, 0666};
  for (const mode_t mode : kModes) {
    SCOPED_TRACE(mode);
    const std::string out = path("out.f");
    write_file(out, "old\n");
    ASSERT_EQ(::chmod(out.c_str(), mode), 0);
    write_replacing(out, "new\n");
    FREPLACE(true);
    EXPECT_EQ(read_file(out), "new\n");
    EXPECT_EQ(mode_of(out), mode);
  }
}

TEST_F(FileioReplace, ANewFileGetsTheBitsTheUmaskLeaves) {
  const mode_t kMasks[] = {022, 077, 002};
  for (const mode_t mask : kMasks) {
    SCOPED_TRACE(mask);
    const std::string out = path("new.f");
    const mode_t saved = ::umask(mask);
    write_replacing(out, "new\n");
    FREPLACE(true);
    ::umask(saved);
    EXPECT_EQ(mode_of(out), 0666 & ~mask);
    std::filesystem::remove(out);
  }
}

// An output that is a symbolic link is replaced at the file the link leads to; the link stays.
TEST_F(FileioReplace, ALinkIsReplacedAtItsTarget) {
  std::filesystem::create_directory(path("real"));
  const std::string target = path("real/out.f");
  write_file(target, "old\n");
  std::filesystem::create_symlink("real/out.f", path("link1"));
  std::filesystem::create_symlink("link1", path("out.f"));
  write_replacing(path("out.f"), "new\n");
  FREPLACE(true);
  EXPECT_TRUE(std::filesystem::is_symlink(path("out.f")));
  EXPECT_TRUE(std::filesystem::is_symlink(path("link1")));
  EXPECT_EQ(read_file(target), "new\n");
  EXPECT_EQ(names_in(path("real")), (std::set<std::string>{"out.f"}));
  // A link that leads nowhere yet makes its target.
  std::filesystem::create_symlink("real/made.f", path("dangling"));
  write_replacing(path("dangling"), "made\n");
  FREPLACE(true);
  EXPECT_TRUE(std::filesystem::is_symlink(path("dangling")));
  EXPECT_EQ(read_file(path("real/made.f")), "made\n");
}

// A FIFO and a device are written as they are: there is nothing to put in their place.
TEST_F(FileioReplace, AFileThatIsNoRegularFileIsWrittenDirectly) {
  const std::string fifo = path("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDWR);  // so that opening it for writing never waits
  ASSERT_GE(reader, 0);
  write_replacing(fifo, "through\n");
  char got[16] = {};
  EXPECT_EQ(::read(reader, got, sizeof got - 1), 8);
  EXPECT_EQ(std::string(got), "through\n");
  ::close(reader);
  write_replacing("/dev/null", "gone\n");
  FREPLACE(false);
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_EQ(names_in(dir_), (std::set<std::string>{"fifo"}));
}

// A name so long that no temporary name beside it fits the folder's limit of 255 bytes: the
// output is written directly, as it would be in a folder where no file can be made.
TEST_F(FileioReplace, AnOutputWithNoRoomForATemporaryIsWrittenDirectly) {
  const std::string out = path(std::string(250, 'n') + ".f");
  write_file(out, "old\n");
  write_replacing(out, "new\n");
  EXPECT_EQ(read_file(out), "new\n") << "written directly, before the run's end";
  FREPLACE(false);
  EXPECT_EQ(read_file(out), "new\n");
  EXPECT_EQ(names_in(dir_).size(), 1U);
}

TEST_F(FileioReplace, NamesTheFileItReplacesNotItsTemporary) {
  const std::string out = path("out.f");
  write_file(out, "old\n");
  int u = 0;
  ASSERT_NE(FOPEN(u, name_of(out), REPLACE), -1);
  EXPECT_TRUE(FSAME(u, name_of(out)));
  std::filesystem::create_symlink("out.f", path("link"));
  EXPECT_TRUE(FSAME(u, name_of(path("link"))));
  int v = 0;
  ASSERT_NE(FOPEN(v, name_of(out), READ), -1);
  EXPECT_TRUE(FSAMEU(u, v)) << "reading the old file would read the output";
  // A new file: the same name in the same folder, however it is written.
  int w = 0;
  ASSERT_NE(FOPEN(w, name_of(path("new.f")), REPLACE), -1);
  EXPECT_TRUE(FSAME(w, name_of(path("./new.f"))));
  EXPECT_FALSE(FSAME(w, name_of(path("other.f"))));
  EXPECT_FALSE(FSAME(w, name_of(out)));
  FCLOSE(u);
  FCLOSE(v);
  FCLOSE(w);
  FREPLACE(false);
}

// In a child: opens OUT and DEP in mode REPLACE, writes to both, and is stopped by SIG.
[[noreturn]] void stopped_while_writing(const std::string& out, const std::string& dep, int sig) {
  int u = 0;
  int v = 0;
  if (FOPEN(u, name_of(out), REPLACE) == -1 || FOPEN(v, name_of(dep), REPLACE) == -1) {
    std::_Exit(99);
  }
  FPUTSTR(u, "half a translation\n");
  FFLUSH(u);
  ::kill(::getpid(), sig);
  std::_Exit(98);  // the signal must end the process before this
}

TEST_F(FileioReplace, ASignalThatEndsTheRunRemovesTheTemporaries) {
  const int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGALRM};
  const std::string out = path("out.f");
  const std::string dep = path("out.d");
  write_file(out, "old\n");
  for (const int sig : kSignals) {
    SCOPED_TRACE(sig);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      stopped_while_writing(out, dep, sig);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), sig) << "the signal ends the process as it would have";
    EXPECT_EQ(read_file(out), "old\n");
    EXPECT_EQ(names_in(dir_), (std::set<std::string>{"out.f"}));
  }
}

// A run started to ignore a signal (nohup) goes on ignoring it.
TEST_F(FileioReplace, ASignalIgnoredAtTheStartStaysIgnored) {
  const std::string out = path("out.f");
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::signal(SIGHUP, SIG_IGN);
    int u = 0;
    if (FOPEN(u, name_of(out), REPLACE) == -1) {
      std::_Exit(99);
    }
    ::kill(::getpid(), SIGHUP);
    FPUTSTR(u, "done\n");
    FCLOSE(u);
    FREPLACE(true);
    std::_Exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(read_file(out), "done\n");
}

// In a child: writes OUT and DEP in mode REPLACE, OUT far past a file size limit of 100 bytes,
// so that a write fails part-way as on a full disk, and would keep them.
void write_past_the_limit(const std::string& out, const std::string& dep) {
  ::signal(SIGXFSZ, SIG_IGN);
  const rlimit small{100, 100};
  ::setrlimit(RLIMIT_FSIZE, &small);
  int u = 0;
  int v = 0;
  FOPEN(u, name_of(dep), REPLACE);
  FOPEN(v, name_of(out), REPLACE);
  const std::string line(70, 'x');
  for (int k = 0; k < 2000; ++k) {
    FPUTSTR(v, line.c_str());
    FPUTC(v, NEWLINE);
  }
  FCLOSE(v);
  FCLOSE(u);
  FREPLACE(true);
}

// In a child: writes DEP in mode REPLACE, whose close then fails, and would keep it.
void fail_at_close(const std::string& dep) {
  int u = 0;
  FOPEN(u, name_of(dep), REPLACE);
  FPUTSTR(u, "out.f: in.f new.inc\n");
  platform::set_close_fault(ENOSPC);
  FCLOSE(u);
  FREPLACE(true);
}

// A write that fails part-way or a failed close ends the run: the old output and its rule stay
// whole, and no temporary is left.
TEST_F(FileioReplaceDeathTest, AFailedWriteLeavesTheOldFilesWhole) {
  const std::string out = path("out.f");
  const std::string dep = path("out.d");
  write_file(out, "old\n");
  write_file(dep, "out.f: in.f\n");
  EXPECT_EXIT(write_past_the_limit(out, dep), ExitedWithCode(kFatal),
              "cannot write '" + out + "': File too large");
  EXPECT_EXIT(fail_at_close(dep), ExitedWithCode(kFatal),
              "cannot write '" + dep + "': No space left on device");
  EXPECT_EQ(read_file(out), "old\n");
  EXPECT_EQ(read_file(dep), "out.f: in.f\n");
  EXPECT_EQ(names_in(dir_), (std::set<std::string>{"out.d", "out.f"}));
}

}  // namespace
}  // namespace fileio_test
