// Reports of the system's status codes on the console.
#include "fileio/fileio.h"
#include "platform/platform.h"

void IOERR(int status) {
  FPUTSTR(ERRUNIT, platform::status_text(status));
  FPUTC(ERRUNIT, NEWLINE);
}
