// A run that starts again from the top: its input read again, its output written again from
// the start, and the messages it gave before not given twice.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

#include "platform/platform.h"
#include "platform/streamtable.h"

namespace platform {
namespace {

// The console records of the rounds so far, each kept as a 64-bit hash of its text, so that a
// run with many messages keeps eight bytes for each.
bool noting = false;               // console records are noted
std::vector<std::uint64_t> given;  // every record given in the rounds before, sorted
std::vector<bool> matched;         // GIVEN[K] came again in this round
std::vector<std::uint64_t> newly;  // records given in this round

bool regular(const Stream& s) {
  struct stat st;
  return ::fstat(s.fd, &st) == 0 && S_ISREG(st.st_mode);
}

// FNV-1a over the bytes of P, N of them, from HASH on.
std::uint64_t hashed(std::uint64_t hash, const unsigned char* p, int n) {
  for (int k = 0; k < n; ++k) {
    hash = (hash ^ p[k]) * 0x100000001b3ULL;
  }
  return hash;
}

}  // namespace

bool can_read_again(int id) {
  return is_bound(id) && !streams[id].writing && !streams[id].std_missing && regular(streams[id]) &&
         ::lseek(streams[id].fd, 0, SEEK_CUR) >= 0;
}

bool can_write_again(int id) {
  return is_bound(id) && streams[id].writing && !streams[id].immediate &&
         !streams[id].std_missing && regular(streams[id]);
}

void read_again(int id) {
  Stream& s = streams[id];
  if (::lseek(s.fd, 0, SEEK_SET) != 0) {
    fatal(id, "read", status_text(errno));
  }
  s.beg = s.end = s.nul = 0;
  s.at_eof = false;
  s.records = 0;
}

void write_again(int id) {
  Stream& s = streams[id];
  s.end = 0;  // the records not handed over yet belong to the round given up
  if (::ftruncate(s.fd, 0) != 0 || ::lseek(s.fd, 0, SEEK_SET) != 0) {
    fatal(id, "write", status_text(errno));
  }
  s.truncate_due = false;
  s.records = 0;
}

void console_round() {
  noting = true;
  given.insert(given.end(), newly.begin(), newly.end());
  std::sort(given.begin(), given.end());
  newly.clear();
  matched.assign(given.size(), false);
}

bool console_repeat(const unsigned char* head, int headlen, const unsigned char* text, int len) {
  if (!noting) {
    return false;
  }
  const std::uint64_t hash = hashed(hashed(0xcbf29ce484222325ULL, head, headlen), text, len);
  // The first copy of it not matched yet in this round, among the equal ones.
  auto it = std::lower_bound(given.begin(), given.end(), hash);
  while (it != given.end() && *it == hash) {
    const auto k = static_cast<std::size_t>(it - given.begin());
    if (!matched[k]) {
      matched[k] = true;
      return true;
    }
    ++it;
  }
  newly.push_back(hash);
  return false;
}

}  // namespace platform
