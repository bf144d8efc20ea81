// Our own messages on the console, in the form compilers and editors read
// ("FILE:LINE: error: what happened; what to do"), and the outcome of the run they leave behind.
#include <string>

#include "fileio/fileio.h"
#include "platform/platform.h"

namespace {

bool INCOMPLETE = false;  // the translation written is known not to be complete

// True when WHERE names a source line, "NAME:LINE": a name, a colon and the line's digits.
bool is_place(const std::string& where) {
  const std::size_t colon = where.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == where.size()) {
    return false;
  }
  for (std::size_t k = colon + 1; k < where.size(); ++k) {
    if (where[k] < '0' || where[k] > '9') {
      return false;
    }
  }
  return true;
}

// One record, however long the names in it make it: a message is never split. A message about
// a source line leads with the place and its kind, so that an editor can go to the line; any
// other names the program.
void say(const std::string& where, const char* kind, const std::string& what) {
  if (is_place(where)) {
    FPUTTEXT(ERRUNIT, where + ": " + kind + ": " + what);
  } else {
    FPUTTEXT(ERRUNIT, "f77ify: " + (where.empty() ? "" : where + ": ") + what);
  }
}

}  // namespace

void REPORT(const std::string& where, const std::string& what) {
  say(where, "warning", what);
}

void REPORTERROR(const std::string& where, const std::string& what) {
  say(where, "error", what);
}

void REFUSE(const std::string& where, const std::string& what) {
  REPORTERROR(where, what);
  platform::quit(platform::EXITSTOP);
}

void UNDONE(const std::string& where, const std::string& what) {
  REPORTERROR(where, what);
  INCOMPLETE = true;
}

void RUNAGAIN() {
  INCOMPLETE = false;
}

int RUNSTATUS() {
  return INCOMPLETE ? platform::EXITUNDONE : platform::EXITOK;
}
