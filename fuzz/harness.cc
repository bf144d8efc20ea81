// The fuzzing harness: lays one fuzz input out as files and streams and judges one run.
#include "harness.h"

#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/platform.h"
#include "translate/translate.h"
#include "translate/translator.h"

// Sanitizer findings end the run with SIGABRT, so they never pass for the translator's own
// exit statuses (1 is both a stop and the sanitizers' default exit status).
extern "C" const char* __asan_default_options() {
  return "abort_on_error=1:detect_leaks=1:allocator_may_return_null=0";
}
extern "C" const char* __ubsan_default_options() {
  return "abort_on_error=1:halt_on_error=1:print_stacktrace=1";
}

#ifdef F77IFY_FUZZ_ASAN
// The AddressSanitizer allocator's own account of the bytes the program holds, and its hooks.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*on_malloc)(const volatile void*,
                                                                           std::size_t),
                                                         void (*on_free)(const volatile void*));
#endif

namespace fuzz {
namespace {

constexpr const char* kIncludeNames[] = {"a.f", "b.f", "c.f", "d.f"};
constexpr const char* kOptionWords[] = {"-i", "-xi", "-list", "-I"};
// Without an include option, bits 6-7 of the mode byte choose one of these (after none).
constexpr const char* kOtherWords[][2] = {{"-e", nullptr}, {"-o", "o.f"}, {"-d", "o.d"}};
constexpr int kTooManyArgs = 11;                 // one more than the command line takes
constexpr const char* kConsole = "console.txt";  // where a run's console text goes
// What a run leaves behind, compared between the run with the fast path and the one without.
constexpr const char* kResults[] = {"o.f", "o.out", "o.d", "m.f", "console.txt"};
constexpr const char* kMemory = "memory.txt";  // written by a run whose memory grew too much
constexpr int kOverMemory = 97;                // the exit status of such a run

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
  std::vector<std::string> extra;  // further arguments, each an option
};

// The lines of TEXT that begin with "-" and hold no "/", at most MAXEXTRA of them; "-o" and "-d"
// take the fixed file names o.f and o.d after them. So no argument of the fuzzer's can name a
// file to write outside the run's directory.
std::vector<std::string> options_of(const std::string& text) {
  std::vector<std::string> words;
  std::size_t from = 0;
  while (from < text.size() && words.size() < MAXEXTRA) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) {
      end = text.size();
    }
    const std::string word = text.substr(from, end - from);
    if (!word.empty() && word[0] == '-' && word.find('\0') == std::string::npos &&
        word.find('/') == std::string::npos) {
      words.push_back(word);
      if (word == "-o" || word == "-d") {
        words.emplace_back(word == "-o" ? "o.f" : "o.d");
      }
    }
    from = end + 1;
  }
  return words;
}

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
      return l;
    }
    l.files.push_back(input.substr(from, at - from));
    from = at + seplen;
  }
  l.extra = options_of(input.substr(from));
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

long memory_at_start = 0;  // KiB in use just before the translator starts

#ifdef F77IFY_FUZZ_ASAN
// Under AddressSanitizer resident memory is mostly the sanitizer's: redzones, shadow memory and
// a quarantine that keeps every freed block for a while. So the growth measured is that of the
// bytes the program itself holds, the most of them at any time, as the allocator counts them.
std::size_t heap_peak = 0;

void note_heap(const volatile void* /*block*/, std::size_t /*size*/) {
  heap_peak = std::max(heap_peak, __sanitizer_get_current_allocated_bytes());
}

void ignore_free(const volatile void* /*block*/) {}

long start_kib() {
  heap_peak = __sanitizer_get_current_allocated_bytes();
  __sanitizer_install_malloc_and_free_hooks(note_heap, ignore_free);
  return static_cast<long>(heap_peak / 1024);
}

long peak_kib() {
  return static_cast<long>(std::max(heap_peak, __sanitizer_get_current_allocated_bytes()) / 1024);
}
#else
// Resident memory of this process now, in KiB; 0 when it cannot be read.
long resident_kib() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// The peak resident memory of this process, in KiB: the high-water mark, which start_kib set
// to the memory in use then; 0 when it cannot be read.
long peak_kib() {
  std::ifstream status("/proc/self/status");
  std::string word;
  long kib = 0;
  while (status >> word) {
    if (word == "VmHWM:") {
      status >> kib;
      return kib;
    }
  }
  return 0;
}

// The resident memory now, in KiB. The harness's free heap pages are handed back first, or the
// translator would reuse them unseen; the high-water mark, which a forked process takes over
// from its parent, is then reset to the memory in use now.
long start_kib() {
#ifdef __GLIBC__
  ::malloc_trim(0);
#endif
  std::ofstream("/proc/self/clear_refs") << "5";
  return resident_kib();
}
#endif

// At the run's exit: when its peak memory grew by more than MAXGROWTH while the translator
// ran, says by how much in kMemory and ends with kOverMemory instead.
void check_memory() {
  const long growth = peak_kib() - memory_at_start;
  if (growth > MAXGROWTH) {
    const std::string why = std::string(MEMORYKIND) + " grew by " + std::to_string(growth) +
                            " KiB, more than " + std::to_string(MAXGROWTH) + " KiB";
    std::ofstream(kMemory) << why;
    std::_Exit(kOverMemory);
  }
}

// Notes the memory in use now and checks the peak when the run exits.
void watch_memory() {
  memory_at_start = start_kib();
  if (peak_kib() > memory_at_start + MAXGROWTH) {
    // The high-water mark could not be reset (an old kernel): no figure rather than a wrong one.
    return;
  }
  std::atexit(check_memory);
}

// The child: sets up the streams and the command line, then runs the translator. Never returns.
[[noreturn]] void run_child(const Layout& l, const std::string& dir, const std::string& stderr_path,
                            unsigned timeout, bool fast) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // no run outlives the harness that judges it
  ::alarm(timeout);
  // A writer that runs away is killed by SIGXFSZ, a finding, long before it fills the disk.
  const rlimit fsize{MAXFILE, MAXFILE};
  ::setrlimit(RLIMIT_FSIZE, &fsize);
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
  const unsigned choice = (l.mode >> 6) & 3U;
  if ((l.mode & 1U) != 0) {
    args.emplace_back(kOptionWords[choice]);
  } else if (choice != 0) {
    for (const char* word : kOtherWords[choice - 1]) {
      if (word != nullptr) {
        args.emplace_back(word);
      }
    }
  }
  args.insert(args.end(), l.extra.begin(), l.extra.end());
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
  // The console is standard error; its text is compared between the two runs of an input,
  // in the standard error file when there is one and in the console file otherwise.
  static_cast<void>(::close(::open(kConsole, O_WRONLY | O_CREAT | O_TRUNC, 0666)));
  if (stderr_path.empty()) {
    redirect(2, kConsole, O_WRONLY | O_TRUNC);
  }
  translate::FASTPATH = fast;
  watch_memory();
  std::exit(F77IFY());
}

// "" when every record of the file PATH (when it exists) fits in MAXCOLS columns; with
// CPPLINES, records that begin with "#" (preprocessor lines, written as read) are not counted.
std::string check_records(const std::string& path, bool cpplines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return "";
  }
  std::string line;
  long n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (line.size() > static_cast<std::size_t>(MAXCOLS) && !(cpplines && line[0] == '#')) {
      return "record " + std::to_string(n) + " of " + path + " holds " +
             std::to_string(line.size()) + " characters";
    }
  }
  return "";
}

// How many lines a run can read at most: the lines of the main source and, for every line that
// names one of the files (the only way to include one), all the lines that file can bring in,
// nine levels deep at the most. A line that names a device or an output file has no bound.
// Saturates at MAXLINES + 1.
unsigned long long lines_bound(const Layout& l) {
  constexpr int kDepth = 10;  // files open at once
  const unsigned long long cap = MAXLINES + 1;
  const std::size_t n = l.files.size();
  const std::vector<std::string> names = {"m.f", "a.f", "b.f", "c.f", "d.f"};
  // bound[k]: the lines file k can bring in with DEPTH - 1 more levels below it.
  std::vector<unsigned long long> below(n, 0);
  for (int depth = 1; depth <= kDepth; ++depth) {
    std::vector<unsigned long long> bound(n, 0);
    for (std::size_t k = 0; k < n; ++k) {
      unsigned long long total = 0;
      std::size_t from = 0;
      const std::string& text = l.files[k];
      while (from <= text.size() && total < cap) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) {
          end = text.size();
        }
        const std::string line = text.substr(from, end - from);
        unsigned long long most = 0;
        // Devices and the run's own output files can be read without end.
        for (const char* endless : {"/dev/", "/proc/", "o.f", "o.out", "o.d"}) {
          if (line.find(endless) != std::string::npos) {
            most = cap;
          }
        }
        for (std::size_t j = 0; j < n && depth > 1; ++j) {
          if (line.find(names[j]) != std::string::npos) {
            most = std::max(most, below[j]);
          }
        }
        total = std::min(cap, total + 1 + most);
        from = end + 1;
      }
      bound[k] = total;
    }
    below = bound;
  }
  return below.empty() ? 0 : below[0];
}

long long file_size(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : 0;
}

// Lays the files of L out in DIR and runs the translator on them in a child process, with or
// without the fast path. Returns "" when the run was made; otherwise what kept the machine from
// making it (no room for the files, no process), and STATUS is then unset.
std::string run_once(const Layout& l, const std::string& dir, const std::string& stderr_path,
                     unsigned timeout, bool fast, int& status) {
  clear_dir(dir);
  const unsigned fault = (l.mode >> 3) & 7U;
  for (std::size_t k = 0; k < l.files.size(); ++k) {
    const std::string name = k == 0 ? "m.f" : kIncludeNames[k - 1];
    if (fault == kIncludeDir && name == "d.f") {
      continue;
    }
    if (!write_file(dir + "/" + name, l.files[k])) {
      return "cannot write " + dir + "/" + name;
    }
  }
  if (fault == kIncludeDir) {
    ::mkdir((dir + "/d.f").c_str(), 0777);
  }
  std::fflush(nullptr);  // the child must not write out the harness's own buffered text
  const pid_t pid = ::fork();
  if (pid < 0) {
    return std::string("cannot start a process: ") + std::strerror(errno);
  }
  if (pid == 0) {
    run_child(l, dir, stderr_path, timeout, fast);
  }
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      return std::string("cannot wait for the run: ") + std::strerror(errno);
    }
  }
  return "";
}

// The content of the file PATH; "(none)" when there is no such file.
std::string content_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return "(none)";
  }
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Everything a finished run leaves: its status, its files, its standard error.
std::string outcome(int status, const std::string& dir, const std::string& stderr_path) {
  std::string all = "status " + std::to_string(status) + "\n";
  for (const char* name : kResults) {
    all += std::string(name) + ":\n" + content_of(dir + "/" + name) + "\n";
  }
  if (!stderr_path.empty()) {
    all += "stderr:\n" + content_of(stderr_path);
  }
  return all;
}

}  // namespace

std::string run_case(const std::string& input, const std::string& dir,
                     const std::string& stderr_path, unsigned timeout) {
  const Layout l = split(input);
  // Nested files that include one another many times can ask for more lines than any run could
  // write in time; such an input is no test of the translator and is not run.
  const unsigned long long most = lines_bound(l);
  if (most > MAXLINES) {
    return "";
  }
  // A run the machine could not make is reported, so that no test passes on a run that never
  // happened.
  int status = 0;
  std::string unmade = run_once(l, dir, stderr_path, timeout, true, status);
  if (!unmade.empty()) {
    return "the run could not be made: " + unmade;
  }
  if (WIFSIGNALED(status)) {
    const int sig = WTERMSIG(status);
    if (sig == SIGALRM) {
      return "no end after " + std::to_string(timeout) + " seconds";
    }
    return std::string("killed by signal ") + std::to_string(sig) + " (" + strsignal(sig) + ")";
  }
  const int code = WEXITSTATUS(status);
  if (code == kOverMemory) {
    return content_of(dir + "/" + kMemory);
  }
  if (code != platform::EXITOK && code != platform::EXITSTOP && code != platform::EXITUNDONE &&
      code != platform::EXITFATAL) {
    return "exit status " + std::to_string(code);
  }
  // The translation fits in 72 columns; the texts of --help and --version are no translation.
  const bool usage = std::any_of(l.extra.begin(), l.extra.end(), [](const std::string& a) {
    return a == "--help" || a == "--version";
  });
  // The extended dialect writes preprocessor lines as they were read.
  const bool extended = ((l.mode & 1U) == 0 && ((l.mode >> 6) & 3U) == 1) ||
                        std::any_of(l.extra.begin(), l.extra.end(), [](const std::string& a) {
                          return a.size() > 1 && a[0] == '-' && a.find('e') != std::string::npos;
                        });
  for (const char* out : {"/o.f", "/o.out"}) {
    const long long size = file_size(dir + out);
    if (!usage && static_cast<unsigned long long>(size) > most * MAXPERLINE + MAXPERLINE) {
      return out + 1 + std::string(" holds ") + std::to_string(size) + " bytes from at most " +
             std::to_string(most) + " lines read";
    }
    if ((code == platform::EXITOK || code == platform::EXITUNDONE) && !usage) {
      const std::string why = check_records(dir + out, extended);
      if (!why.empty()) {
        return why;
      }
    }
  }
  // The fast path must change nothing: the run without it leaves exactly the same.
  const std::string fast = outcome(status, dir, stderr_path);
  unmade = run_once(l, dir, stderr_path, timeout, false, status);
  if (!unmade.empty()) {
    return "the run without the fast path could not be made: " + unmade;
  }
  const std::string slow = outcome(status, dir, stderr_path);
  if (fast != slow) {
    // From a little before the first difference, which may lie deep in a long output.
    const std::size_t n = std::min(fast.size(), slow.size());
    std::size_t at = 0;
    while (at < n && fast[at] == slow[at]) {
      ++at;
    }
    const std::size_t from = at > 500 ? at - 500 : 0;
    return "the run without the fast path differs from character " + std::to_string(at) +
           " on:\n--- with it\n" + fast.substr(from, 2000) + "\n--- without it\n" +
           slow.substr(from, 2000);
  }
  return "";
}

std::string make_scratch_dir(const char* prefix) {
  const char* tmp = std::getenv("TMPDIR");
  std::string dir =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
  if (::mkdtemp(dir.data()) == nullptr) {
    std::perror(prefix);
    return "";
  }
  return dir;
}

void remove_dir(const std::string& dir) {
  clear_dir(dir);
  static_cast<void>(::rmdir(dir.c_str()));
}

}  // namespace fuzz
