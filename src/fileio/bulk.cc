// Bulk line access: many lines read in place and many records written at once.
#include "fileio/unittable.h"
#include "platform/platform.h"

using fileio::UNITS;

// FPEEK's promise that PEEKSLACK characters past the end may be loaded holds only while the
// platform's slack is at least as large.
static_assert(PEEKSLACK <= platform::READSLACK);
static_assert(ROOMMAX <= platform::WRITEROOM);

Chars FPEEK(int u) {
  if (!fileio::ISUNIT(u)) {
    platform::fatal(u, "read", "no such unit");
  }
  const platform::Bytes b = platform::read_ahead(u);
  return {b.p, b.n, b.fill};
}

void FSKIP(int u, std::size_t n, int lines) {
  platform::read_past(u, n, lines);
}

unsigned char* FROOM(int u, std::size_t n, std::size_t& room) {
  room = 0;
  // A pending partial line (COUNT above 0) must go out first, so bulk records are refused until it
  // is completed.
  if (!fileio::ISUNIT(u) || UNITS[u].COUNT != 0 || n > ROOMMAX) {
    return nullptr;
  }
  return platform::write_room(u, n, room);
}

void FADD(int u, std::size_t n, int lines) {
  platform::write_done(u, n, lines);
}
