// Shared test fixture for the file units: a scratch directory and a console bound to a file.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "fileio/fileio.h"

namespace fileio_test {

// Every test starts with IOINIT done and the console (unit 7) bound to an empty file in a
// scratch directory of its own; IOFINIT runs at the end whatever happened.
class FileioTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The full name of NAME inside the scratch directory.
  std::string path(const std::string& name) const;

  // Everything written to the console so far.
  std::string console() const;

  // FOPEN of the file named NAME (a full name) in MODE; returns the result.
  int open(const std::string& name, int mode);

  std::string dir_;
  std::string console_;
};

// Writes TEXT as the whole content of the file NAME.
void write_file(const std::string& name, const std::string& text);

// The whole content of the file NAME; empty when it does not exist.
std::string read_file(const std::string& name);

bool file_exists(const std::string& name);

// The descriptor this process holds open on the file NAME; -1 when there is none.
int fd_of(const std::string& name);

// A buffer holding NAME followed by EOS.
Str name_of(const std::string& name);

// One FGETLINE: the line's text before its EOS (NEWLINE included), and the result in OK.
std::string getline(int u, bool& ok);

// A regular expression that matches exactly TEXT and nothing around it.
std::string exact(const std::string& text);

// Binds descriptor TARGET to the file NAME (opened with FLAGS) for the object's lifetime.
class Redirect {
 public:
  Redirect(int target, const std::string& name, int flags);
  ~Redirect();
  Redirect(const Redirect&) = delete;
  Redirect& operator=(const Redirect&) = delete;

 private:
  int target_;
  int saved_;
};

}  // namespace fileio_test
