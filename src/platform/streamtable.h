// The stream table, shared by the routines of the platform layer and by nothing else.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/platform.h"

namespace platform {

constexpr std::size_t kBufSize = std::size_t{64} * 1024;  // bytes buffered per stream

struct Stream {
  int fd = -1;                // -1: bound to nothing
  bool owned = false;         // opened here, so closed here (not the standard descriptors)
  bool writing = false;       // records go out; otherwise they come in
  bool immediate = false;     // every record reaches the system at once (the console)
  bool truncate_due = false;  // a regular file whose old content goes at the first record
  bool at_eof = false;        // the last read returned end of file
  bool std_missing = false;   // a standard stream the process started without
  bool quoted = false;        // a named file, quoted in reports
  int replacing = -1;         // the row of the output replaced whole through it; -1: none
  long long records = 0;      // records read or written, for reports
  std::string name;           // for reports
  std::unique_ptr<unsigned char[]> buf;
  std::size_t beg = 0;  // reading: first unread byte
  std::size_t end = 0;  // reading: end of the bytes read; writing: bytes pending
  std::size_t nul = 0;  // reading: the first NUL byte from where the last search began; END: none
  std::uint64_t fill = 0;  // reading: the number of the read that filled the buffer
};

extern std::array<Stream, MAXSTREAM + 1> streams;  // element 0 unused
extern std::array<bool, 3> std_missing;            // descriptors 0 to 2 closed at start

// True when ID names a slot of the stream table.
bool valid(int id);

// Writes all LEN bytes to descriptor FD, retrying after interruptions. Returns 0 or the errno.
int write_all(int fd, const unsigned char* p, std::size_t len);

// Drains every written stream except SKIP, ignoring failures: used on the way out.
void drain_others(int skip);

// Drains every written stream; a failure is fatal.
void drain_all();

// Closes every stream opened here and unbinds them all.
void close_all();

}  // namespace platform
