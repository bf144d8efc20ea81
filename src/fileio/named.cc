// Opening and closing named files on units.
#include <string>

#include "fileio/unittable.h"
#include "platform/platform.h"

using fileio::UNITS;

namespace {

// The platform's way of opening a file for each legal mode code.
bool access_for(int mode, platform::Access& how) {
  switch (mode) {
  case READ:
    how = platform::Access::kRead;
    return true;
  case WRITE:
    how = platform::Access::kWrite;
    return true;
  case APPEND:
    how = platform::Access::kAppend;
    return true;
  case READWRITE:
    how = platform::Access::kReadWrite;
    return true;
  case REPLACE:
    how = platform::Access::kReplace;
    return true;
  default:
    return false;
  }
}

}  // namespace

namespace {

// The text of NAME before its EOS, for the system.
std::string name_text(const Str& name) {
  // Str text starts at index 1, so the position of EOS less one is the length: EOS at 4 gives 3
  // characters.
  return std::string(reinterpret_cast<const char*>(TEXT(name)),
                     static_cast<std::size_t>(EOSPOS(name) - 1));
}

}  // namespace

int FOPEN(int& u, const Str& name, int mode) {
  return FOPEN(u, name_text(name), mode);
}

int FOPEN(int& u, const std::string& name, int mode) {
  int status = 0;
  const int result = FTRYOPEN(u, name, mode, status);
  // A result of -1 with status 0 means FTRYOPEN or FALLOC has already put its message on the
  // console, so nothing more is printed.
  if (result == -1 && status != 0) {
    FPUTSTR(ERRUNIT, "fopen: ");
    IOERR(status);
  }
  return result;
}

int FTRYOPEN(int& u, const std::string& name, int mode, int& status) {
  status = 0;
  const int result = FALLOC(u);
  if (result == -1) {
    return -1;
  }
  platform::Access how{};
  if (!access_for(mode, how)) {
    // FALLOC has marked the slot in use, so each failure from here on must free it or the table
    // would slowly fill. U keeps the freed number; only the result of -1 tells of the failure.
    FDEALLOC(u);
    FPUTSTR(ERRUNIT, "fopen: Illegal access mode");
    FPUTC(ERRUNIT, NEWLINE);
    return -1;
  }
  status = platform::open_file(u, name.c_str(), how);
  if (status != 0) {
    FDEALLOC(u);
    return -1;
  }
  // The table holds just READ, WRITE or READWRITE, since appending and replacing differ from WRITE
  // in how the platform opens the file.
  UNITS[u].MODE = mode == APPEND || mode == REPLACE ? WRITE : mode;
  // FDEALLOC clears only INUSE, so a count left by the slot's last user would put old characters
  // in front of the first record.
  FRESET(u);
  return u;
}

void FCLOSE(int u) {
  if (!fileio::ISUNIT(u)) {
    FPUTSTR(ERRUNIT, "fclose: Illegal unit number");
    FPUTC(ERRUNIT, NEWLINE);
    return;
  }
  // Pending characters exist only in the unit's buffer, so they must be written before the stream
  // closes.
  if (UNITS[u].MODE != READ) {
    FFLUSH(u);
  }
  // Whatever the close reports, the descriptor is gone: the slot goes with it.
  const int status = platform::close_stream(u);
  FDEALLOC(u);
  if (status != 0) {
    FPUTSTR(ERRUNIT, "fclose: ");
    IOERR(status);
  }
}

void FREPLACE(bool keep) {
  if (keep) {
    platform::replace_outputs();
  } else {
    platform::discard_outputs();
  }
}

void FEMPTY(int u) {
  // MODE outlives FDEALLOC, so INUSE is tested too: a closed unit may still say WRITE.
  if (fileio::ISUNIT(u) && UNITS[u].INUSE && UNITS[u].MODE == WRITE) {
    platform::empty_if_unwritten(u);
  }
}

bool FSAMEU(int u1, int u2) {
  return fileio::ISUNIT(u1) && fileio::ISUNIT(u2) && platform::same_echoing_file(u1, u2);
}

bool FSAME(int u, const Str& name) {
  return FSAME(u, name_text(name));
}

bool FSAME(int u, const std::string& name) {
  return fileio::ISUNIT(u) && platform::same_file(u, name.c_str());
}
