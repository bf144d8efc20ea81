// Streams over POSIX descriptors with buffers of their own: binding, reading, writing, closing.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/platform.h"
#include "platform/replacetable.h"
#include "platform/streamtable.h"

namespace platform {

std::array<Stream, MAXSTREAM + 1> streams;
std::array<bool, 3> std_missing{};

namespace {

int close_fault = 0;  // reported by every close of a named file, for tests

void reset(Stream& s) {
  s.fd = -1;
  s.owned = s.writing = s.immediate = s.truncate_due = s.at_eof = s.std_missing = s.quoted = false;
  s.replacing = -1;
  s.records = 0;
  s.beg = s.end = s.nul = 0;
  s.fill = 0;
}

void bind(int id, int fd, bool owned, bool writing, const std::string& name) {
  Stream& s = streams[id];
  reset(s);
  s.fd = fd;
  s.owned = owned;
  s.writing = writing;
  s.name = name;
  if (!s.buf) {
    s.buf = std::make_unique<unsigned char[]>(kBufSize + READSLACK);
  }
}

// Hands the pending bytes of a written stream to the system. Returns 0 or the errno.
int drain(Stream& s) {
  if (!s.writing || s.end == 0) {
    return 0;
  }
  if (s.std_missing) {
    return EBADF;
  }
  const int err = write_all(s.fd, s.buf.get(), s.end);
  s.end = 0;
  return err;
}

void drain_or_die(int id) {
  const int err = drain(streams[id]);
  if (err != 0) {
    fatal(id, "write", status_text(err));
  }
}

std::uint64_t fills = 0;  // reads that filled a buffer, of every stream

// Offset of the first NUL byte of the read buffer at or after FROM; the end of the bytes read
// when there is none.
std::size_t first_nul(const Stream& s, std::size_t from) {
  const auto* p =
      static_cast<const unsigned char*>(std::memchr(s.buf.get() + from, '\0', s.end - from));
  return p != nullptr ? static_cast<std::size_t>(p - s.buf.get()) : s.end;
}

// Reads more bytes into an empty read buffer. Returns false at end of file.
bool refill(int id) {
  Stream& s = streams[id];
  if (s.at_eof) {
    return false;
  }
  s.beg = s.end = 0;
  for (;;) {
    const ssize_t n = s.std_missing ? (errno = EBADF, -1) : ::read(s.fd, s.buf.get(), kBufSize);
    if (n > 0) {
      s.end = static_cast<std::size_t>(n);
      s.nul = first_nul(s, 0);
      s.fill = ++fills;
      return true;
    }
    if (n == 0) {
      s.at_eof = true;
      return false;
    }
    if (errno != EINTR) {
      fatal(id, "read", status_text(errno));
    }
  }
}

}  // namespace

bool valid(int id) {
  return id >= 1 && id <= MAXSTREAM;
}

int write_all(int fd, const unsigned char* p, std::size_t len) {
  while (len > 0) {
    const ssize_t n = ::write(fd, p, len);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return errno;
    }
    p += n;
    len -= static_cast<std::size_t>(n);
  }
  return 0;
}

void drain_others(int skip) {
  for (int id = 1; id <= MAXSTREAM; ++id) {
    if (id != skip && streams[id].fd >= 0) {
      static_cast<void>(drain(streams[id]));
    }
  }
}

void drain_all() {
  for (int id = 1; id <= MAXSTREAM; ++id) {
    if (streams[id].fd >= 0) {
      drain_or_die(id);
    }
  }
}

void close_all() {
  discard_outputs();
  for (int id = 1; id <= MAXSTREAM; ++id) {
    Stream& s = streams[id];
    if (s.fd >= 0 && s.owned) {
      static_cast<void>(::close(s.fd));
    }
    reset(s);
  }
}

int bind_stdin(int id) {
  if (!valid(id)) {
    return EBADF;
  }
  bind(id, 0, false, false, "standard input");
  streams[id].std_missing = std_missing[0];
  return 0;
}

int bind_stdout(int id) {
  if (!valid(id)) {
    return EBADF;
  }
  bind(id, 1, false, true, "standard output");
  streams[id].std_missing = std_missing[1];
  return 0;
}

int open_console(int id) {
  if (!valid(id)) {
    return EBADF;
  }
  // Standard error, wherever it goes: the terminal, a log file, a build tool's pipe.
  bind(id, 2, false, true, "standard error");
  streams[id].std_missing = std_missing[2];
  streams[id].immediate = true;
  return 0;
}

int open_file(int id, const char* name, Access how) {
  if (!valid(id)) {
    return EBADF;
  }
  int flags = O_CLOEXEC;
  switch (how) {
  case Access::kRead:
    flags |= O_RDONLY;
    break;
  case Access::kWrite:
    flags |= O_WRONLY | O_CREAT;
    break;
  case Access::kAppend:
    flags |= O_WRONLY | O_APPEND;
    break;
  case Access::kReadWrite:
    flags |= O_RDWR | O_CREAT;
    break;
  case Access::kReplace:
    flags |= O_WRONLY | O_CREAT;
    if (const int temp = open_replacement(name); temp >= 0) {
      bind(id, temp, true, true, name);
      streams[id].quoted = true;
      streams[id].replacing = last_replacement();
      return 0;
    }
    break;  // written directly, as kWrite does
  }
  int fd;
  do {
    fd = ::open(name, flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    return errno;
  }
  bind(id, fd, true, how != Access::kRead, name);
  streams[id].quoted = true;
  if (how != Access::kRead && how != Access::kAppend) {
    struct stat st;
    streams[id].truncate_due = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  }
  return 0;
}

int close_stream(int id) {
  if (!valid(id) || streams[id].fd < 0) {
    return 0;
  }
  Stream& s = streams[id];
  int err = 0;
  if (s.writing) {
    drain_or_die(id);
  }
  if (s.owned && ::close(s.fd) != 0) {
    err = errno;
  }
  if (s.owned && s.quoted && err == 0) {
    err = close_fault;
  }
  if (err != 0 && s.writing) {
    // Records that may not have reached the file: a write failure like any other.
    fatal(id, "write", status_text(err));
  }
  reset(s);
  return err;
}

void set_close_fault(int err) {
  close_fault = err;
}

bool is_bound(int id) {
  return valid(id) && streams[id].fd >= 0;
}

const char* stream_name(int id) {
  return is_bound(id) ? streams[id].name.c_str() : "";
}

long long records(int id) {
  return is_bound(id) ? streams[id].records : 0;
}

void set_records(int id, long long n) {
  if (is_bound(id)) {
    streams[id].records = n;
  }
}

bool read_record(int id, unsigned char* dst, int cap, int& len) {
  if (!is_bound(id) || streams[id].writing) {
    fatal(id, "read", "not open for reading");
  }
  Stream& s = streams[id];
  const std::size_t room = cap > 0 ? static_cast<std::size_t>(cap) : 0;
  std::size_t kept = 0;
  bool any = false;    // some byte of this record was seen
  bool ended = false;  // the record ended with LF
  bool cut = false;    // characters past ROOM were dropped
  for (;;) {
    if (s.beg == s.end && !refill(id)) {
      break;
    }
    any = true;
    const unsigned char* p = s.buf.get() + s.beg;
    const std::size_t avail = s.end - s.beg;
    const auto* lf = static_cast<const unsigned char*>(std::memchr(p, '\n', avail));
    const std::size_t take = lf ? static_cast<std::size_t>(lf - p) : avail;
    const std::size_t copy = take < room - kept ? take : room - kept;
    if (copy < take) {
      cut = true;
    }
    if (copy > 0) {
      // The buffer was searched for NUL bytes once, when it was filled.
      if (s.nul < s.beg) {
        s.nul = first_nul(s, s.beg);  // the one found lay among dropped characters
      }
      if (s.nul < s.beg + copy) {
        fatal(id, "read", "the line holds a NUL byte");
      }
      std::memcpy(dst + kept, p, copy);
      kept += copy;
    }
    s.beg += take;
    if (lf) {
      ++s.beg;
      ended = true;
      break;
    }
  }
  if (!any) {
    return false;
  }
  // A CR just before the LF belongs to the line end, so CRLF files read like LF files.
  if (ended && !cut && kept > 0 && dst[kept - 1] == '\r') {
    --kept;
  }
  ++s.records;
  len = static_cast<int>(kept);
  return true;
}

void write_record(int id, const unsigned char* text, int len) {
  write_record(id, text, 0, text, len);
}

void write_record(int id, const unsigned char* head, int headlen, const unsigned char* text,
                  int len) {
  if (!is_bound(id) || !streams[id].writing) {
    fatal(id, "write", "not open for writing");
  }
  Stream& s = streams[id];
  if (s.immediate && console_repeat(head, headlen, text, len)) {
    return;
  }
  if (s.truncate_due) {
    s.truncate_due = false;
    if (::ftruncate(s.fd, 0) != 0) {
      fatal(id, "write", status_text(errno));
    }
  }
  const std::size_t h = headlen > 0 ? static_cast<std::size_t>(headlen) : 0;
  const std::size_t n = len > 0 ? static_cast<std::size_t>(len) : 0;
  if (s.end + h + n + 1 > kBufSize) {
    drain_or_die(id);
  }
  if (h > 0) {
    std::memcpy(s.buf.get() + s.end, head, h);
    s.end += h;
  }
  std::memcpy(s.buf.get() + s.end, text, n);
  s.end += n;
  s.buf[s.end++] = '\n';
  ++s.records;
  if (s.immediate) {
    drain_or_die(id);
  }
}

void empty_if_unwritten(int id) {
  if (is_bound(id) && streams[id].truncate_due) {
    streams[id].truncate_due = false;
    if (::ftruncate(streams[id].fd, 0) != 0) {
      fatal(id, "write", status_text(errno));
    }
  }
}

namespace {

// The file stream ID stands for: the one it is open on, or for an output replaced whole the
// file it replaces (false when that is new: no other stream can be open on it).
bool file_of(int id, struct stat& st) {
  if (!is_bound(id)) {
    return false;
  }
  const int row = streams[id].replacing;
  if (row < 0) {
    return ::fstat(streams[id].fd, &st) == 0;
  }
  st = {};
  st.st_mode = S_IFREG;
  return replacement_file(row, st.st_dev, st.st_ino);
}

}  // namespace

bool same_file(int id, const char* name) {
  if (is_bound(id) && streams[id].replacing >= 0) {
    return replacement_names(streams[id].replacing, name);
  }
  struct stat open_st;
  struct stat named_st;
  return file_of(id, open_st) && ::stat(name, &named_st) == 0 &&
         open_st.st_dev == named_st.st_dev && open_st.st_ino == named_st.st_ino;
}

bool same_echoing_file(int a, int b) {
  struct stat sa;
  struct stat sb;
  if (!file_of(a, sa) || !file_of(b, sb)) {
    return false;
  }
  const bool echoes = S_ISREG(sa.st_mode) || S_ISFIFO(sa.st_mode) || S_ISBLK(sa.st_mode);
  return echoes && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

namespace {

// read_ahead for a stream that needs its buffer refilled or its next NUL byte found first, the
// rare case: kept out of the common one, which then makes no call.
[[gnu::noinline]] Bytes read_ahead_slow(int id) {
  if (!is_bound(id) || streams[id].writing) {
    fatal(id, "read", "not open for reading");
  }
  Stream& s = streams[id];
  if (s.beg == s.end && !refill(id)) {
    return {s.buf.get() + s.beg, 0, s.fill};
  }
  if (s.nul < s.beg) {
    s.nul = first_nul(s, s.beg);
  }
  return {s.buf.get() + s.beg, s.nul - s.beg, s.fill};
}

}  // namespace

Bytes read_ahead(int id) {
  if (!valid(id)) {
    return read_ahead_slow(id);  // which reports it
  }
  const Stream& s = streams[id];
  if (s.fd < 0 || s.writing || s.beg == s.end || s.nul < s.beg) {
    return read_ahead_slow(id);
  }
  return {s.buf.get() + s.beg, s.nul - s.beg, s.fill};
}

void read_past(int id, std::size_t n, long long records) {
  Stream& s = streams[id];
  s.beg += n;
  s.records += records;
}

unsigned char* write_room(int id, std::size_t n, std::size_t& room) {
  room = 0;
  if (!is_bound(id) || !streams[id].writing || streams[id].immediate || n > WRITEROOM) {
    return nullptr;
  }
  Stream& s = streams[id];
  if (kBufSize - s.end < n) {
    drain_or_die(id);
  }
  room = kBufSize - s.end;
  return s.buf.get() + s.end;
}

void write_done(int id, std::size_t n, long long records) {
  Stream& s = streams[id];
  if (n == 0) {
    return;
  }
  if (s.truncate_due) {
    s.truncate_due = false;
    if (::ftruncate(s.fd, 0) != 0) {
      fatal(id, "write", status_text(errno));
    }
  }
  s.end += n;
  s.records += records;
}

}  // namespace platform
