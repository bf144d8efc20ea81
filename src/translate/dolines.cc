// The lines of a DO statement written as they come, those with no text left out.
#include "translate/dolines.h"

#include "text/srcform.h"
#include "translate/linestate.h"

namespace translate {
namespace {

bool OPEN = false;  // the lines being taken continue a DO statement already written

}  // namespace

void OPENDOLINES() {
  // A constant that goes on is followed by the routine itself; most DO statements end on their
  // line, which the buffer tells at once.
  if (ENDQ.kind != Quote::kOut || !NEXTMAYGOON()) {
    return;
  }
  OPEN = true;
  if (NEXTHELD() != nullptr) {
    return;  // a line held back already keeps the fast path from the next line
  }
  const Place at = LINEPLACE();
  Str next{};
  if (NEXTLINE(next)) {
    UNREAD(next, LINEPLACE());
  }
  SETLINEPLACE(at);
}

bool DOLINESOPEN() {
  return OPEN;
}

bool TEXTLESSDOLINE(const Str& raw, int len) {
  if (ISCOMMENTLINE(raw)) {
    return false;  // taken as always: it writes nothing
  }
  if (!CONTLINE(raw)) {
    OPEN = false;  // a statement begins
    return false;
  }
  for (int c = 1; c < CONTCOL; ++c) {
    if (LINE[c] != BLANK) {
      return false;
    }
  }
  for (int c = STMTCOL; c <= len; ++c) {
    if (LINE[c] != BLANK) {
      return false;
    }
  }
  return true;
}

void DOLINESAGAIN() {
  OPEN = false;
}

}  // namespace translate
