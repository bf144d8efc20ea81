// Test support shared by the subsystems' tests: scratch files and a console bound to one of them.
#include "support/scratch.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/platform.h"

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
  // The console is normally the terminal; a file stands in for it, so what the tests see does
  // not depend on whether they run with a terminal or detached from one. The platform layer keeps
  // the pointer, so the name lives on past the fixture.
  static std::string console_path;
  console_path = console_;
  platform::set_console_path(console_path.c_str());
  IOINIT();
}

void ScratchTest::TearDown() {
  IOFINIT();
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
  write_file(console_, "");
  IOINIT();
}

}  // namespace testsupport
