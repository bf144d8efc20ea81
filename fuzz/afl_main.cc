// The fuzz target for AFL++: judges one input and aborts on a finding, so the fuzzer sees a crash.
//
// Usage: f77ify_fuzz [FILE]   (the input is FILE, or standard input without one)
// The working directory is made once, before the fork server starts, in $TMPDIR (or /tmp); every
// run of the fork server reuses it. Run outside the fuzzer, the program removes it at the end.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "harness.h"

namespace {

constexpr unsigned kRunSeconds = 10;  // the fuzzer's own time limit is shorter

std::string read_all(std::istream& in) {
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = fuzz::make_scratch_dir("f77ify-fuzz");
  if (dir.empty()) {
    return 2;
  }
#ifdef __AFL_HAVE_MANUAL_CONTROL
  __AFL_INIT();
#endif
  std::string input;
  if (argc > 1) {
    std::ifstream in(argv[1], std::ios::binary);
    input = read_all(in);
  } else {
    input = read_all(std::cin);
  }
  const std::string why = fuzz::run_case(input, dir, "", kRunSeconds);
  if (std::getenv("__AFL_SHM_ID") == nullptr) {
    // Not under the fuzzer: the directory is this run's alone.
    fuzz::remove_dir(dir);
  }
  if (!why.empty()) {
    std::fprintf(stderr, "f77ify_fuzz: %s\n", why.c_str());
    std::abort();
  }
  return 0;
}
