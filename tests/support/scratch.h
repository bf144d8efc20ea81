// Test support shared by the subsystems' tests: scratch files and a console bound to one of them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fileio/fileio.h"

namespace testsupport {

// Writes TEXT as the whole content of the file NAME.
void write_file(const std::string& name, const std::string& text);

// The whole content of the file NAME; empty when it does not exist.
std::string read_file(const std::string& name);

// A buffer holding NAME followed by EOS.
Str name_of(const std::string& name);

// Every test starts in a scratch directory of its own with IOINIT done and the console (unit 7)
// (standard error) on the empty file "console" there; IOFINIT runs and the directory is removed at
// the end, whatever happened.
class ScratchTest : public ::testing::Test {
 protected:
  // Whether the test runs with the scratch directory as its working directory, so that it can
  // name files as a user would.
  enum class Cwd { kKeep, kEnter };

  // TAG goes into the scratch directory's name, "f77ify-TAG.XXXXXX", to tell whose it is.
  explicit ScratchTest(std::string tag, Cwd cwd = Cwd::kKeep);

  void SetUp() override;
  void TearDown() override;

  // The full name of NAME inside the scratch directory.
  std::string path(const std::string& name) const;

  // Everything written to the console so far.
  std::string console() const;

  // Ends the file units and starts them again with an empty console, between cases.
  void restart();

  std::string dir_;      // the scratch directory, a full name
  std::string console_;  // the file standing in for the console, a full name

 private:
  std::string tag_;
  Cwd cwd_;
  std::filesystem::path saved_cwd_;  // the working directory to go back to, with Cwd::kEnter
  int saved_stderr_ = -1;            // the test program's own standard error, while the test runs
};

}  // namespace testsupport
