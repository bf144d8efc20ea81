// A run that starts again from the top: its input read again, its output written again from
// the start, and the messages it gave before not given twice.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <string>

#include "platform/platform.h"
#include "platform/streamtable.h"

namespace platform {
namespace {

bool noting = false;               // console records are noted
std::multiset<std::string> given;  // records given in the rounds before this one, not yet again
std::multiset<std::string> this_round;  // records given in this round

bool regular(const Stream& s) {
  struct stat st;
  return ::fstat(s.fd, &st) == 0 && S_ISREG(st.st_mode);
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
  given.merge(this_round);
}

bool console_repeat(const unsigned char* head, int headlen, const unsigned char* text, int len) {
  if (!noting) {
    return false;
  }
  std::string record(reinterpret_cast<const char*>(head), static_cast<std::size_t>(headlen));
  record.append(reinterpret_cast<const char*>(text), static_cast<std::size_t>(len));
  const auto it = given.find(record);
  const bool repeat = it != given.end();
  if (repeat) {
    given.erase(it);
  }
  this_round.insert(std::move(record));
  return repeat;
}

}  // namespace platform
