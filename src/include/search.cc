// The search for an include file: the name as given, the including file's folder, each -I folder.
#include <string>
#include <vector>

#include "fileio/fileio.h"
#include "include/include.h"

namespace {

std::vector<std::string> FOLDERS;  // the folders given to the search, in the order given

bool is_absolute(const std::string& name) {
  return !name.empty() && name[0] == '/';
}

// The folder part of PATH, as written: "" for a name in the current folder.
std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    return "";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string joined(const std::string& folder, const std::string& name) {
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The folders the search looks in after the current one, each once: the folder of the file
// being read, then the folders given. None for an absolute name, and none for an empty one,
// which would name a folder itself.
std::vector<std::string> folders_for(const std::string& name) {
  std::vector<std::string> folders;
  if (is_absolute(name) || name.empty()) {
    return folders;
  }
  const std::string own = folder_of(INCLNAME());
  if (!own.empty()) {
    folders.push_back(own);
  }
  for (const std::string& dir : FOLDERS) {
    bool known = false;
    for (const std::string& f : folders) {
      known = known || f == dir;
    }
    if (!known) {
      folders.push_back(dir);
    }
  }
  return folders;
}

}  // namespace

void INCLDIR(const std::string& dir) {
  FOLDERS.push_back(dir);
}

void INCLNODIRS() {
  FOLDERS.clear();
}

int INCLOPEN(const std::string& name, std::string& path) {
  path = name;
  int unit = 0;
  int first = 0;  // why the name as given did not open
  if (FTRYOPEN(unit, name, READ, first) != -1) {
    return unit;
  }
  if (first == 0) {
    return -1;  // no unit was free, and that has been said: no other name would open either
  }
  for (const std::string& folder : folders_for(name)) {
    int status = 0;
    const std::string candidate = joined(folder, name);
    if (FTRYOPEN(unit, candidate, READ, status) != -1) {
      path = candidate;
      return unit;
    }
  }
  FPUTSTR(ERRUNIT, "fopen: ");
  IOERR(first);
  return -1;
}

std::string INCLLOOKED(const std::string& name) {
  const std::vector<std::string> folders = folders_for(name);
  if (folders.empty()) {
    return "";
  }
  std::string text = " in the current folder";
  for (const std::string& folder : folders) {
    text += ", " + folder;
  }
  return text;
}
