// The fuzzing harness: lays one fuzz input out as files and streams and judges one run.
#include "harness.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/platform.h"
#include "translate/translate.h"

// Sanitizer findings end the run with SIGABRT, so they never pass for the translator's own
// exit statuses (1 is both a stop and the sanitizers' default exit status).
extern "C" const char* __asan_default_options() {
  return "abort_on_error=1:detect_leaks=1:allocator_may_return_null=0";
}
extern "C" const char* __ubsan_default_options() {
  return "abort_on_error=1:halt_on_error=1:print_stacktrace=1";
}

namespace fuzz {
namespace {

constexpr const char* kIncludeNames[] = {"a.f", "b.f", "c.f", "d.f"};
constexpr const char* kOptionWords[] = {"-i", "-xi", "-list", "-I"};
constexpr int kTooManyArgs = 11;  // one more than the command line takes

enum Fault {
  kNone = 0,
  kOutputFull = 1,     // the output is /dev/full
  kIncludeDir = 2,     // d.f is a directory
  kStdinClosed = 3,    // standard input is closed
  kStdoutClosed = 4,   // standard output is closed
  kOutputNoDir = 5,    // the output file lies in a missing directory
  kTooMany = 6,        // eleven arguments
  kOutputIsInput = 7,  // the output file is the input file
};

struct Layout {
  unsigned mode = 0;
  std::vector<std::string> files;  // the main source, then a.f to d.f as far as present
};

Layout split(const std::string& input) {
  Layout l;
  if (input.empty()) {
    l.files.emplace_back();
    return l;
  }
  l.mode = static_cast<unsigned char>(input[0]);
  const std::size_t seplen = std::strlen(SEPARATOR);
  std::size_t from = 1;
  while (l.files.size() < 1 + std::size(kIncludeNames)) {
    const std::size_t at = input.find(SEPARATOR, from);
    if (at == std::string::npos) {
      l.files.push_back(input.substr(from));
      break;
    }
    l.files.push_back(input.substr(from, at - from));
    from = at + seplen;
  }
  return l;
}

// Removes every entry of DIR, and the entries of its subdirectories (one level deep).
void clear_dir(const std::string& dir) {
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) {
    return;
  }
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") {
      continue;
    }
    const std::string path = dir + "/" + name;
    if (::unlink(path.c_str()) != 0) {
      clear_dir(path);
      static_cast<void>(::rmdir(path.c_str()));
    }
  }
  ::closedir(d);
}

bool write_file(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  return static_cast<bool>(out.flush());
}

// Puts the file PATH (or nothing, when PATH is null) on descriptor FD.
void redirect(int fd, const char* path, int flags) {
  if (path == nullptr) {
    ::close(fd);
    return;
  }
  const int got = ::open(path, flags, 0666);
  if (got >= 0 && got != fd) {
    ::dup2(got, fd);
    ::close(got);
  }
}

// The child: sets up the streams and the command line, then runs the translator. Never returns.
[[noreturn]] void run_child(const Layout& l, const std::string& dir, const std::string& stderr_path,
                            unsigned timeout) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // no run outlives the harness that judges it
  ::alarm(timeout);
  if (::chdir(dir.c_str()) != 0) {
    std::_Exit(99);
  }
  if (!stderr_path.empty()) {
    redirect(2, stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
  }
  const unsigned fault = (l.mode >> 3) & 7U;
  const bool from_stdin = (l.mode & 2U) != 0;
  const bool named_output = (l.mode & 4U) != 0 || fault == kOutputNoDir || fault == kOutputIsInput;
  std::vector<std::string> args = {"f77ify"};
  const std::string input_name = from_stdin ? "/dev/stdin" : "m.f";
  if (!from_stdin || named_output) {
    args.push_back(input_name);
  }
  if (named_output) {
    switch (fault) {
    case kOutputFull:
      args.emplace_back("/dev/full");
      break;
    case kOutputNoDir:
      args.emplace_back("no/o.f");
      break;
    case kOutputIsInput:
      args.push_back(input_name);
      break;
    default:
      args.emplace_back("o.f");
      break;
    }
  }
  if ((l.mode & 1U) != 0) {
    args.emplace_back(kOptionWords[(l.mode >> 6) & 3U]);
  }
  while (fault == kTooMany && args.size() < kTooManyArgs + 1) {
    args.emplace_back("-z");
  }
  std::vector<char*> argv;
  for (std::string& a : args) {
    argv.push_back(a.data());
  }
  argv.push_back(nullptr);

  redirect(0, fault == kStdinClosed ? nullptr : (from_stdin ? "m.f" : "/dev/null"), O_RDONLY);
  if (fault == kStdoutClosed) {
    redirect(1, nullptr, 0);
  } else if (fault == kOutputFull && !named_output) {
    redirect(1, "/dev/full", O_WRONLY);
  } else {
    redirect(1, "o.out", O_WRONLY | O_CREAT | O_TRUNC);
  }
  platform::start(static_cast<int>(args.size()), argv.data());
  platform::set_console_path("/dev/null");  // console text is no finding; keep stderr for reports
  std::exit(F77IFY());
}

// "" when every record of the file PATH (when it exists) fits in MAXCOLS columns.
std::string check_records(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return "";
  }
  std::string line;
  long n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (line.size() > static_cast<std::size_t>(MAXCOLS)) {
      return "record " + std::to_string(n) + " of " + path + " holds " +
             std::to_string(line.size()) + " characters";
    }
  }
  return "";
}

}  // namespace

std::string run_case(const std::string& input, const std::string& dir,
                     const std::string& stderr_path, unsigned timeout) {
  const Layout l = split(input);
  clear_dir(dir);
  const unsigned fault = (l.mode >> 3) & 7U;
  for (std::size_t k = 0; k < l.files.size(); ++k) {
    const std::string name = k == 0 ? "m.f" : kIncludeNames[k - 1];
    if (fault == kIncludeDir && name == "d.f") {
      continue;
    }
    if (!write_file(dir + "/" + name, l.files[k])) {
      return "";  // no room for the input: nothing to judge
    }
  }
  if (fault == kIncludeDir) {
    ::mkdir((dir + "/d.f").c_str(), 0777);
  }
  const pid_t pid = ::fork();
  if (pid < 0) {
    return "";  // the machine is out of processes: no finding of the translator's
  }
  if (pid == 0) {
    run_child(l, dir, stderr_path, timeout);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      return "";
    }
  }
  if (WIFSIGNALED(status)) {
    const int sig = WTERMSIG(status);
    if (sig == SIGALRM) {
      return "no end after " + std::to_string(timeout) + " seconds";
    }
    return std::string("killed by signal ") + std::to_string(sig) + " (" + strsignal(sig) + ")";
  }
  const int code = WEXITSTATUS(status);
  if (code != platform::EXITOK && code != platform::EXITSTOP && code != platform::EXITFATAL) {
    return "exit status " + std::to_string(code);
  }
  if (code == platform::EXITOK) {
    for (const char* out : {"/o.f", "/o.out"}) {
      const std::string why = check_records(dir + out);
      if (!why.empty()) {
        return why;
      }
    }
  }
  return "";
}

void remove_dir(const std::string& dir) {
  clear_dir(dir);
  static_cast<void>(::rmdir(dir.c_str()));
}

}  // namespace fuzz
