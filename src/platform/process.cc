// The process: its arguments, the standard descriptors at start, status texts, and the exits.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "platform/platform.h"
#include "platform/streamtable.h"

namespace platform {
namespace {

int arg_count = 0;
char** arg_words = nullptr;

}  // namespace

void start(int argc, char** argv) {
  arg_count = argc > 0 ? argc - 1 : 0;
  arg_words = argv;
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      std_missing[fd] = true;
      // Opened in ascending order, each takes the lowest free descriptor: this one.
      static_cast<void>(::open("/dev/null", O_RDWR));
    }
  }
  std::set_new_handler(out_of_memory);
}

void out_of_memory() {
  static constexpr char kReport[] = "f77ify: cannot allocate memory: out of memory\n";
  static_cast<void>(
      write_all(2, reinterpret_cast<const unsigned char*>(kReport), sizeof kReport - 1));
  drain_others(0);
  close_all();
  std::exit(EXITFATAL);
}

int argcount() {
  return arg_count;
}

const char* argword(int k) {
  return (k >= 1 && k <= arg_count) ? arg_words[k] : "";
}

bool stdin_is_terminal() {
  return ::isatty(0) == 1;
}

const char* status_text(int status) {
  static char text[STATUSLEN + 1];
  std::strncpy(text, std::strerror(status), STATUSLEN);
  text[STATUSLEN] = '\0';
  return text;
}

void report(const char* line) {
  std::string text = line;
  text += '\n';
  static_cast<void>(write_all(2, reinterpret_cast<const unsigned char*>(text.data()), text.size()));
}

namespace {

// Writes the one-line report "f77ify: cannot WHAT WHO: REASON" on standard error, hands the
// buffered records of every stream but SKIP to the system, closes everything and exits.
[[noreturn]] void die(const std::string& who, int skip, const char* what, const char* reason) {
  std::string report = "f77ify: cannot ";
  report += what;
  report += ' ';
  report += who;
  report += ": ";
  report += reason;
  report += '\n';
  static_cast<void>(
      write_all(2, reinterpret_cast<const unsigned char*>(report.data()), report.size()));
  drain_others(skip);
  close_all();
  std::exit(EXITFATAL);
}

}  // namespace

void fatal(int id, const char* what, const char* reason) {
  std::string who;
  if (valid(id) && streams[id].fd >= 0) {
    const Stream& s = streams[id];
    who = s.quoted ? "'" + s.name + "'" : s.name;
    if (std::strcmp(what, "read") == 0) {
      who += " at line " + std::to_string(s.records + 1);
    }
  } else {
    // Any number, 0 included, that names no bound stream.
    who = "unit " + std::to_string(id);
  }
  die(who, id, what, reason);
}

void stop(int status) {
  drain_all();
  static constexpr unsigned char kStopText[] = {'\r', '\n', ' '};
  const int err = std_missing[1] ? EBADF : write_all(1, kStopText, sizeof kStopText);
  if (err != 0) {
    die("standard output", 0, "write", status_text(err));
  }
  close_all();
  std::exit(status);
}

void quit(int status) {
  drain_all();
  close_all();
  std::exit(status);
}

}  // namespace platform
