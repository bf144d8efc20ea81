// Outputs replaced whole: each is written to a temporary file beside it, which takes its place
// only when the run succeeds; on any other end, and on a signal that ends the run, it goes.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "platform/replacetable.h"

namespace platform {
namespace {

constexpr int MAXLINKS = 32;  // symbolic links followed to an output's target, as the system does

// One output being written to its temporary file. The signal handler reads TEMP of every row
// whose ACTIVE is set, so a row is filled before it is set and cleared only once TEMP is gone.
struct Replacement {
  dev_t dev = 0;  // TARGET's file when it existed, else its folder's
  ino_t ino = 0;
  std::string target;  // the file it replaces: the output, or the target of its link
  std::string base;    // TARGET's last component
  volatile std::sig_atomic_t active = 0;
  bool existed = false;         // TARGET was there when the run began
  char temp[PATHCAP + 1] = {};  // the temporary file, beside the target
};

Replacement rows[MAXREPLACE];
int nrows = 0;

// The signals that end a run the user, a build tool or the system stops (a closed pipe, a timer,
// the file size limit); each removes the temporaries first.
constexpr int STOPSIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT, SIGALRM, SIGXFSZ};
bool handlers_set = false;

extern "C" void on_stop_signal(int sig) {
  // Only calls a signal handler may make: unlink, then the default action, once more.
  for (Replacement& r : rows) {
    if (r.active != 0) {
      static_cast<void>(::unlink(r.temp));
    }
  }
  static_cast<void>(::raise(sig));
}

// Sets the handlers, leaving alone a signal the run was started to ignore (nohup, a shell's
// background job).
void set_handlers() {
  if (handlers_set) {
    return;
  }
  handlers_set = true;
  for (const int sig : STOPSIGNALS) {
    struct sigaction old {};
    if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) {
      continue;
    }
    struct sigaction act {};
    act.sa_handler = on_stop_signal;
    sigemptyset(&act.sa_mask);
    // The handler runs once; the signal it raises again then takes its default action.
    act.sa_flags = SA_RESETHAND | SA_NODEFER;
    static_cast<void>(::sigaction(sig, &act, nullptr));
  }
}

// Blocks the stop signals while a temporary is made and entered, so that none is ever left.
struct SignalsHeld {
  sigset_t old;
  SignalsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (const int sig : STOPSIGNALS) {
      sigaddset(&set, sig);
    }
    static_cast<void>(::sigprocmask(SIG_BLOCK, &set, &old));
  }
  ~SignalsHeld() { static_cast<void>(::sigprocmask(SIG_SETMASK, &old, nullptr)); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;
};

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string base_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file NAME leads to through its symbolic links, even when the last one leads nowhere.
// False when there are too many links or one cannot be read.
bool follow_links(const char* name, std::string& target) {
  target = name;
  for (int hops = 0;; ++hops) {
    struct stat st;
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      return true;
    }
    if (hops == MAXLINKS) {
      return false;
    }
    char link[PATHCAP + 1];
    const ssize_t n = ::readlink(target.c_str(), link, PATHCAP);
    if (n < 0) {
      return false;
    }
    const std::string text(link, static_cast<std::size_t>(n));
    if (text[0] == '/') {
      target = text;
    } else {
      target = folder_of(target);
      target += '/';
      target += text;
    }
  }
}

// Where the names meet: the same file when both exist, else the same name in the same folder.
bool names_row(const Replacement& r, const char* name) {
  struct stat st;
  if (::stat(name, &st) == 0) {
    return r.existed && st.st_dev == r.dev && st.st_ino == r.ino;
  }
  std::string target;
  struct stat dir;
  return !r.existed && follow_links(name, target) && base_of(target) == r.base &&
         ::stat(folder_of(target).c_str(), &dir) == 0 && dir.st_dev == r.dev && dir.st_ino == r.ino;
}

// Gives the temporary file the permission bits the target has, or those a new file would get.
void set_mode(int fd, const Replacement& r, const struct stat& st) {
  if (r.existed) {
    // The owner first: a change of owner clears the set-user-ID and set-group-ID bits.
    if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) {
      static_cast<void>(::fchown(fd, st.st_uid, st.st_gid));
    }
    static_cast<void>(::fchmod(fd, st.st_mode & 07777));
    return;
  }
  const mode_t mask = ::umask(0);
  static_cast<void>(::umask(mask));
  static_cast<void>(::fchmod(fd, 0666 & ~mask));
}

}  // namespace

int open_replacement(const char* name) {
  std::string target;
  if (nrows == MAXREPLACE || !follow_links(name, target)) {
    return -1;
  }
  struct stat st;
  const bool existed = ::stat(target.c_str(), &st) == 0;
  // A device, a FIFO or a folder is written as it is; so is a file the run may not write, whose
  // open then says why.
  if (existed && (!S_ISREG(st.st_mode) || ::access(target.c_str(), W_OK) != 0)) {
    return -1;
  }
  const std::string folder = folder_of(target);
  struct stat dir;
  const std::string temp = folder + "/." + base_of(target) + ".XXXXXX";
  if (temp.size() > PATHCAP || (!existed && ::stat(folder.c_str(), &dir) != 0)) {
    return -1;
  }
  Replacement& r = rows[nrows];
  r.target = target;
  r.existed = existed;
  r.dev = existed ? st.st_dev : dir.st_dev;
  r.ino = existed ? st.st_ino : dir.st_ino;
  r.base = base_of(target);
  set_handlers();
  const SignalsHeld held;
  std::memcpy(r.temp, temp.c_str(), temp.size() + 1);
  const int fd = ::mkstemp(r.temp);
  if (fd < 0) {
    return -1;  // a folder where no file can be made: the output is written directly
  }
  r.active = 1;
  ++nrows;
  static_cast<void>(::fcntl(fd, F_SETFD, FD_CLOEXEC));
  set_mode(fd, r, st);
  return fd;
}

int last_replacement() {
  return nrows - 1;
}

bool replacement_names(int row, const char* name) {
  return row >= 0 && row < nrows && names_row(rows[row], name);
}

bool replacement_file(int row, dev_t& dev, ino_t& ino) {
  if (row < 0 || row >= nrows || !rows[row].existed) {
    return false;
  }
  dev = rows[row].dev;
  ino = rows[row].ino;
  return true;
}

void replace_outputs() {
  // The last opened first: the dependency rule goes in before the output, so that a run stopped
  // between the two leaves an output older than its rule, which a build translates again.
  for (int k = nrows - 1; k >= 0; --k) {
    Replacement& r = rows[k];
    if (r.active == 0) {
      continue;
    }
    if (::rename(r.temp, r.target.c_str()) != 0) {
      const int err = errno;
      const std::string report = "f77ify: cannot write '" + r.target + "': " + status_text(err);
      platform::report(report.c_str());
      discard_outputs();
      std::exit(EXITFATAL);
    }
    r.active = 0;
  }
  nrows = 0;
}

void discard_outputs() {
  for (int k = 0; k < nrows; ++k) {
    if (rows[k].active != 0) {
      static_cast<void>(::unlink(rows[k].temp));
      rows[k].active = 0;
    }
  }
  nrows = 0;
}

}  // namespace platform
