// Shared test fixture for the file units: scratch files, console capture, redirections.
#include "fixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/platform.h"

namespace fileio_test {

void FileioTest::SetUp() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "f77ify-fileio.XXXXXX").string();
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr) << std::strerror(errno);
  dir_ = tmpl;
  console_ = path("console");
  write_file(console_, "");
  // The console is normally the terminal; a file stands in for it, so what the tests see does
  // not depend on whether they run with a terminal or detached from one.
  static std::string console_path;
  console_path = console_;
  platform::set_console_path(console_path.c_str());
  IOINIT();
}

void FileioTest::TearDown() {
  IOFINIT();
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

std::string FileioTest::path(const std::string& name) const {
  return dir_ + "/" + name;
}

std::string FileioTest::console() const {
  return read_file(console_);
}

int FileioTest::open(const std::string& name, int mode) {
  int u = 0;
  return FOPEN(u, name_of(name), mode);
}

void write_file(const std::string& name, const std::string& text) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out << text;
}

std::string read_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool file_exists(const std::string& name) {
  struct stat st;
  return ::stat(name.c_str(), &st) == 0;
}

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

Str name_of(const std::string& name) {
  Str s{};
  SETSTR(s, name.c_str());
  return s;
}

std::string getline(int u, bool& ok) {
  Str line;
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
    if (c != '\0' && std::strchr(".[]()*+?{}|^$\\", c) != nullptr) {
      re += '\\';
    }
    re += c;
  }
  return re + "$";
}

Redirect::Redirect(int target, const std::string& name, int flags) : target_(target) {
  std::fflush(nullptr);
  saved_ = ::dup(target);
  const int fd = ::open(name.c_str(), flags, 0644);
  if (fd >= 0 && fd != target) {
    ::dup2(fd, target);
    ::close(fd);
  }
}

Redirect::~Redirect() {
  std::fflush(nullptr);
  if (saved_ >= 0) {
    ::dup2(saved_, target_);
    ::close(saved_);
  } else {
    ::close(target_);
  }
}

}  // namespace fileio_test
