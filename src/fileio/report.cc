// Our own messages on the console, "f77ify: WHERE: what happened; what to do", and the outcome
// of the run they leave behind.
#include <string>

#include "fileio/fileio.h"
#include "platform/platform.h"

namespace {

bool INCOMPLETE = false;  // the translation written is known not to be complete

}  // namespace

void REPORT(const std::string& where, const std::string& what) {
  // One record, however long the names in it make it: a message is never split.
  FPUTTEXT(ERRUNIT, "f77ify: " + (where.empty() ? "" : where + ": ") + what);
}

void REFUSE(const std::string& where, const std::string& what) {
  REPORT(where, what);
  platform::quit(platform::EXITSTOP);
}

void UNDONE(const std::string& where, const std::string& what) {
  REPORT(where, what);
  INCOMPLETE = true;
}

int RUNSTATUS() {
  return INCOMPLETE ? platform::EXITUNDONE : platform::EXITOK;
}
