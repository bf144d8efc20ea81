// The unit table, shared by the routines of the file library and by nothing else.
#pragma once

#include <array>

#include "fileio/fileio.h"

namespace fileio {

struct Unit {
  bool INUSE = false;  // the slot is allocated
  int MODE = 0;        // 0 not opened here, READ, WRITE (also for APPEND) or READWRITE
  int COUNT = 0;       // characters of the current output line held in BUF
  std::array<unsigned char, BUFSIZE + 1> BUF{};  // the current output line, from position 1
};

// Slot U is unit U; element 0 is unused.
extern std::array<Unit, MAXUNIT + 1> UNITS;

// True when U names a slot of the table.
inline bool ISUNIT(int u) {
  return u >= 1 && u <= MAXUNIT;
}

}  // namespace fileio
