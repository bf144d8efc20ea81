// Test fixture for the file units: the shared scratch fixture, descriptors and redirections.
#include "fixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace fileio_test {

int FileioTest::open(const std::string& name, int mode) {
  int u = 0;
  return FOPEN(u, name_of(name), mode);
}

bool file_exists(const std::string& name) {
  struct stat st;
  return ::stat(name.c_str(), &st) == 0;
}

// Follows the links in /proc/self/fd, which name resolved absolute paths, so NAME is made
// canonical first; that call throws when the file is missing.
int fd_of(const std::string& name) {
  const auto want = std::filesystem::canonical(name);
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    const auto target = std::filesystem::read_symlink(entry.path(), ec);
    if (!ec && target == want) {
      return std::stoi(entry.path().filename().string());
    }
  }
  return -1;
}

std::string getline(int u, bool& ok) {
  Str line;
  // A filler other than EOS, so that a line left without one ends in "<no EOS>" and fails the
  // comparison.
  line.fill('#');
  ok = FGETLINE(u, line);
  std::string out;
  for (int i = 1; i <= MAXSTR; ++i) {
    if (line[i] == EOS) {
      return out;
    }
    out += static_cast<char>(line[i]);
  }
  return out + "<no EOS>";
}

std::string exact(const std::string& text) {
  std::string re = "^";
  for (const char c : text) {
    // strchr also finds the terminating NUL, so a NUL in TEXT is kept from being escaped.
    if (c != '\0' && std::strchr(".[]()*+?{}|^$\\", c) != nullptr) {
      re += '\\';
    }
    re += c;
  }
  return re + "$";
}

Redirect::Redirect(int target, const std::string& name, int flags) : target_(target) {
  // Text still buffered belongs to the old target and must go out before the switch.
  std::fflush(nullptr);
  saved_ = ::dup(target);
  const int fd = ::open(name.c_str(), flags, 0644);
  // With TARGET closed beforehand, open may return TARGET itself; closing it would undo the
  // redirection.
  if (fd >= 0 && fd != target) {
    ::dup2(fd, target);
    ::close(fd);
  }
}

Redirect::~Redirect() {
  std::fflush(nullptr);
  // A negative saved_ means dup failed, so there is nothing to restore.
  if (saved_ >= 0) {
    ::dup2(saved_, target_);
    ::close(saved_);
  } else {
    ::close(target_);
  }
}

}  // namespace fileio_test
