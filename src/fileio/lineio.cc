// Line input and record output over the unit table.
#include <cstring>
#include <string>

#include "fileio/unittable.h"
#include "platform/platform.h"

using fileio::UNITS;

namespace {

// A unit number outside the table is never used as an index: the run ends instead.
void check_unit(int u, const char* what) {
  if (!fileio::ISUNIT(u)) {
    platform::fatal(u, what, "no such unit");
  }
}

bool WHOLEHASH = false;  // lines that begin with "#" read up to MAXHASHLINE characters

void put_record(int u, int len) {
  platform::write_record(u, &UNITS[u].BUF[1], len);
  UNITS[u].COUNT = 0;
}

}  // namespace

void FHASHLINES(bool whole) {
  WHOLEHASH = whole;
}

bool FGETLINE(int u, Str& line) {
  check_unit(u, "read");
  int len = 0;
  // The first character is looked at before the line is read: a longer cut of any other line
  // would keep characters that are dropped now, a NUL byte among them fatal.
  int cap = MAXREC;
  if (WHOLEHASH) {
    const Chars next = FPEEK(u);
    if (next.n > 0 && next.p[0] == '#') {
      cap = MAXHASHLINE;
    }
  }
  if (!platform::read_record(u, &line[1], cap, len)) {
    line[1] = EOFCH;
    line[2] = EOS;
    return false;
  }
  len = TRIMLEN(&line[1], len);
  line[len + 1] = NEWLINE;
  line[len + 2] = EOS;
  return true;
}

void FPUTC(int u, unsigned char ch) {
  check_unit(u, "write");
  fileio::Unit& unit = UNITS[u];
  ++unit.COUNT;
  if (ch == NEWLINE) {
    put_record(u, unit.COUNT - 1);
  } else if (unit.COUNT == MAXREC) {
    unit.BUF[MAXREC] = ch;
    put_record(u, MAXREC);
  } else {
    unit.BUF[unit.COUNT] = ch;
  }
}

void FPUTSTR(int u, const unsigned char* s, int n) {
  check_unit(u, "write");
  fileio::Unit& unit = UNITS[u];
  const unsigned char* end = s + (n > 0 ? n : 0);
  // Whole runs of characters are taken at once; a NEWLINE or a full record hands the line over
  // exactly as putting the characters one by one would. A run that completes the record goes
  // out straight after the characters held, without a copy into the line buffer.
  while (s < end) {
    const std::size_t room = static_cast<std::size_t>(MAXREC - unit.COUNT);
    const std::size_t left = static_cast<std::size_t>(end - s);
    const std::size_t limit = left < room ? left : room;
    const auto* nl = static_cast<const unsigned char*>(std::memchr(s, NEWLINE, limit));
    const std::size_t run = nl ? static_cast<std::size_t>(nl - s) : limit;
    if (nl || run == room) {
      platform::write_record(u, &unit.BUF[1], unit.COUNT, s, static_cast<int>(run));
      unit.COUNT = 0;
      s += nl ? run + 1 : run;
    } else {
      std::memcpy(&unit.BUF[unit.COUNT + 1], s, run);
      unit.COUNT += static_cast<int>(run);
      s += run;
    }
  }
}

void FPUTREC(int u, const unsigned char* head, int headlen, const unsigned char* text, int len) {
  check_unit(u, "write");
  if (UNITS[u].COUNT == 0 && headlen >= 0 && len >= 0 && headlen + len < MAXREC) {
    platform::write_record(u, head, headlen, text, len);
    return;
  }
  FPUTSTR(u, head, headlen);
  FPUTSTR(u, text, len);
  FPUTC(u, NEWLINE);
}

void FPUTSTR(int u, const unsigned char* s) {
  FPUTSTR(u, s, static_cast<int>(std::strlen(reinterpret_cast<const char*>(s))));
}

void FPUTSTR(int u, const Str& s) {
  FPUTSTR(u, TEXT(s));
}

void FPUTSTR(int u, const char* s) {
  FPUTSTR(u, reinterpret_cast<const unsigned char*>(s));
}

void FPUTTEXT(int u, const std::string& line) {
  check_unit(u, "write");
  platform::write_record(u, &UNITS[u].BUF[1], UNITS[u].COUNT,
                         reinterpret_cast<const unsigned char*>(line.data()),
                         static_cast<int>(line.size()));
  UNITS[u].COUNT = 0;
}

void FFLUSH(int u) {
  if (fileio::ISUNIT(u) && UNITS[u].COUNT > 0) {
    put_record(u, UNITS[u].COUNT);
  }
}

const char* FNAME(int u) {
  return platform::stream_name(u);
}

long long FLINENO(int u) {
  return platform::records(u);
}

void FRESET(int u) {
  if (fileio::ISUNIT(u)) {
    UNITS[u].COUNT = 0;
  }
}
