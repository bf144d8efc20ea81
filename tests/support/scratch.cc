// Test support shared by the subsystems' tests: scratch files and a console bound to one of them.
#include "support/scratch.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

namespace testsupport {

void write_file(const std::string& name, const std::string& text) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out << text;
}

std::string read_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Str name_of(const std::string& name) {
  Str s{};
  SETSTR(s, name.c_str());
  return s;
}

ScratchTest::ScratchTest(std::string tag, Cwd cwd) : tag_(std::move(tag)), cwd_(cwd) {}

void ScratchTest::SetUp() {
  std::string tmpl =
      (std::filesystem::temp_directory_path() / ("f77ify-" + tag_ + ".XXXXXX")).string();
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr) << std::strerror(errno);
  dir_ = tmpl;
  if (cwd_ == Cwd::kEnter) {
    saved_cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  console_ = path("console");
  write_file(console_, "");
  // The console is standard error; a file takes its place for the test, so what the tests see
  // does not depend on where the test program's standard error goes.
  saved_stderr_ = ::dup(2);
  const int fd = ::open(console_.c_str(), O_WRONLY | O_TRUNC);
  ASSERT_GE(fd, 0) << std::strerror(errno);
  ASSERT_EQ(::dup2(fd, 2), 2) << std::strerror(errno);
  ::close(fd);
  IOINIT();
}

void ScratchTest::TearDown() {
  IOFINIT();
  if (saved_stderr_ >= 0) {
    ::dup2(saved_stderr_, 2);
    ::close(saved_stderr_);
    saved_stderr_ = -1;
  }
  if (!saved_cwd_.empty()) {
    std::filesystem::current_path(saved_cwd_);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

std::string ScratchTest::path(const std::string& name) const {
  return dir_ + "/" + name;
}

std::string ScratchTest::console() const {
  return read_file(console_);
}

void ScratchTest::restart() {
  IOFINIT();
  // Standard error stays open on the file, at its end: emptying it starts the writes over.
  if (::ftruncate(2, 0) != 0 || ::lseek(2, 0, SEEK_SET) != 0) {
    ADD_FAILURE() << "cannot empty the console: " << std::strerror(errno);
  }
  IOINIT();
}

}  // namespace testsupport
