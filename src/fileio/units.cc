// The unit table: start and end of the library, allocation and release of slots.
#include "fileio/unittable.h"
#include "platform/platform.h"

static_assert(MAXUNIT <= platform::MAXSTREAM, "every unit needs a stream of its own");

namespace fileio {
std::array<Unit, MAXUNIT + 1> UNITS;
}  // namespace fileio

using fileio::UNITS;

void IOINIT() {
  FHASHLINES(false);
  for (int u = 1; u <= MAXUNIT; ++u) {
    FRESET(u);
    UNITS[u].INUSE = false;
    UNITS[u].MODE = 0;
  }
  UNITS[STDIN] = {true, READ, 0, {}};
  UNITS[STDOUT] = {true, WRITE, 0, {}};
  UNITS[ERRUNIT] = {true, WRITE, 0, {}};
  platform::bind_stdin(STDIN);
  // The console does not exist yet, so failures here go straight to standard error.
  int status = platform::bind_stdout(STDOUT);
  if (status == 0) {
    status = platform::open_console(ERRUNIT);
  }
  if (status != 0) {
    platform::report(platform::status_text(status));
  }
}

void IOFINIT() {
  for (int u = 1; u <= MAXUNIT; ++u) {
    if (!UNITS[u].INUSE) {
      continue;
    }
    if (UNITS[u].MODE != READ) {
      FFLUSH(u);
    }
    // A failed close of a unit that was only read loses nothing; written units die there.
    static_cast<void>(platform::close_stream(u));
    UNITS[u].INUSE = false;
    UNITS[u].MODE = 0;
  }
}

int FALLOC(int& u) {
  u = 1;
  while (u <= MAXUNIT && UNITS[u].INUSE) {
    ++u;
  }
  if (u > MAXUNIT) {
    u = -1;
    FPUTSTR(ERRUNIT, "FALLOC: Exceeded open file limit");
    FPUTC(ERRUNIT, NEWLINE);
  } else {
    UNITS[u].INUSE = true;
  }
  return u;
}

void FDEALLOC(int u) {
  if (!fileio::ISUNIT(u)) {
    FPUTSTR(ERRUNIT, "FDEALLOC: Illegal unit number");
    FPUTC(ERRUNIT, NEWLINE);
    return;
  }
  UNITS[u].INUSE = false;
}
