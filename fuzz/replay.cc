// Replays fuzz inputs: runs the translator on each and reports every finding with its stderr.
//
// Usage: f77ify_fuzz_replay PATH...
//   Each PATH is an input file or a directory whose regular files are inputs (not recursive).
//   Prints one line per finding, with the run's standard error below it, and a last line
//   "N inputs, N findings". Exits 1 when there was a finding or no input at all, 0 otherwise.
#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "harness.h"

namespace {

constexpr unsigned kRunSeconds = 60;  // far beyond any input kept here; a hang is a finding

bool is_regular(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The inputs named by PATH, sorted, so that reports come in a stable order.
std::vector<std::string> inputs_of(const std::string& path) {
  std::vector<std::string> found;
  if (is_regular(path)) {
    found.push_back(path);
    return found;
  }
  DIR* d = ::opendir(path.c_str());
  if (d == nullptr) {
    std::cerr << "f77ify_fuzz_replay: cannot read " << path << "\n";
    return found;
  }
  while (const dirent* e = ::readdir(d)) {
    const std::string file = path + "/" + e->d_name;
    if (e->d_name[0] != '.' && is_regular(file)) {
      found.push_back(file);
    }
  }
  ::closedir(d);
  std::sort(found.begin(), found.end());
  return found;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
  const std::string base = fuzz::make_scratch_dir("f77ify-replay");
  if (base.empty()) {
    return 1;
  }
  const std::string dir = base + "/run";
  const std::string err = base + "/stderr";
  ::mkdir(dir.c_str(), 0777);
  int runs = 0;
  int findings = 0;
  for (int k = 1; k < argc; ++k) {
    for (const std::string& path : inputs_of(argv[k])) {
      ++runs;
      const std::string why = fuzz::run_case(read_file(path), dir, err, kRunSeconds);
      if (!why.empty()) {
        ++findings;
        std::cout << "FINDING " << path << ": " << why << "\n" << read_file(err) << "\n";
      }
    }
  }
  fuzz::remove_dir(dir);
  ::unlink(err.c_str());
  ::rmdir(base.c_str());
  std::cout << runs << " inputs, " << findings << " findings\n";
  return runs == 0 || findings > 0 ? 1 : 0;
}
