// A run that starts again from the top: its input read again, its output written again.
#include "fileio/fileio.h"
#include "fileio/unittable.h"
#include "platform/platform.h"

using fileio::UNITS;

bool FAGAINOK(int in, int out) {
  return fileio::ISUNIT(in) && fileio::ISUNIT(out) && UNITS[in].INUSE && UNITS[out].INUSE &&
         platform::can_read_again(in) && platform::can_write_again(out);
}

void FROUND() {
  platform::console_round();
}

void FAGAIN(int in, int out) {
  platform::read_again(in);
  platform::write_again(out);
  UNITS[out].COUNT = 0;
  RUNAGAIN();
  FROUND();
}
