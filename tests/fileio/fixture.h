// Test fixture for the file units: the shared scratch fixture, descriptors and redirections.
#pragma once

#include <string>

#include "fileio/fileio.h"
#include "support/scratch.h"

namespace fileio_test {

using testsupport::name_of;
using testsupport::read_file;
using testsupport::write_file;

// The scratch directory and console of every test, with a shorthand for FOPEN by full name.
class FileioTest : public testsupport::ScratchTest {
 protected:
  FileioTest() : ScratchTest("fileio") {}

  // FOPEN of the file named NAME (a full name) in MODE; returns the result.
  int open(const std::string& name, int mode);
};

bool file_exists(const std::string& name);

// The descriptor this process holds open on the file NAME; -1 when there is none.
int fd_of(const std::string& name);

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
