// Line markers: records "# LINE "NAME"" that tell a compiler which source line the next record
// of the translation came from, so that its messages point at the source.
#include "output/linemark.h"

#include <charconv>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "fileio/fileio.h"
#include "output/output.h"

namespace linemark {

bool ON = false;

}  // namespace linemark

namespace {

int UNIT = -1;           // the unit the translation goes to
int FROMFILE = -1;       // the file the statements written next come from
std::string FROMNAME;    // its name
long long FROMLINE = 0;  // and their line
int MARKFILE = -1;       // the file the last marker named; -1 before the first marker
long long MARKLINE = 0;  // the line it named
long long MARKRECS = 0;  // records on UNIT after the marker

constexpr std::string_view MARKHEAD = "# ";  // begins every marker
constexpr std::size_t LINEDIGITS = std::numeric_limits<long long>::digits10 + 1;  // most digits
int QUOTEDFILE = -1;  // the file whose name TAIL holds
std::string TAIL;     // a blank, the quoted name and the line feed that end its markers

// The line a compiler takes the next record of UNIT for, counting from the last marker, with
// UNWRITTEN records put in place after those handed over.
long long assumed_line(long long unwritten) {
  return MARKLINE + (FLINENO(UNIT) + unwritten - MARKRECS);
}

// NAME between double quotes, a backslash before each double quote and backslash in it, as
// compilers read a name in a marker.
std::string quoted(const std::string& name) {
  std::string text = "\"";
  for (const char ch : name) {
    if (ch == '"' || ch == '\\') {
      text += '\\';
    }
    text += ch;
  }
  return text + "\"";
}

}  // namespace

void MARKSON(int unit) {
  linemark::ON = true;
  UNIT = unit;
  FROMFILE = -1;
  FROMNAME.clear();
  FROMLINE = 0;
  MARKFILE = -1;
  MARKLINE = 0;
  MARKRECS = 0;
  QUOTEDFILE = -1;  // the files may be numbered anew
}

bool MARKING() {
  return linemark::ON;
}

void MARKFROM(int file, const std::string& name, long long line) {
  if (file != FROMFILE) {
    FROMFILE = file;
    FROMNAME = name;
  }
  FROMLINE = line;
}

bool MARKDUE(int file, long long line, long long unwritten) {
  return file != MARKFILE || line != assumed_line(unwritten);
}

std::size_t MARKFIXED(int file, const std::string& name) {
  if (file != QUOTEDFILE) {
    QUOTEDFILE = file;
    TAIL = " " + quoted(name) + "\n";
  }
  return MARKHEAD.size() + TAIL.size();
}

std::size_t MARKPUT(unsigned char* to, int file, const std::string& name, long long line) {
  MARKFIXED(file, name);  // the name quoted
  std::memcpy(to, MARKHEAD.data(), MARKHEAD.size());
  char* digits = reinterpret_cast<char*>(to) + MARKHEAD.size();
  char* end = std::to_chars(digits, digits + LINEDIGITS, line).ptr;
  TAIL.copy(end, TAIL.size());  // no terminator: the record goes on after it
  return static_cast<std::size_t>(end - reinterpret_cast<char*>(to)) + TAIL.size();
}

void MARKSET(int file, long long line, long long records) {
  MARKFILE = file;
  MARKLINE = line;
  MARKRECS = records;
}

void linemark::BEFORE(int unit, bool cont) {
  if (unit != UNIT || cont || !MARKDUE(FROMFILE, FROMLINE, 0)) {
    return;
  }
  static std::string text;  // kept from marker to marker, so that none allocates
  text.resize(MARKFIXED(FROMFILE, FROMNAME) + MARKDIGITS(FROMLINE));
  const std::size_t n =
      MARKPUT(reinterpret_cast<unsigned char*>(text.data()), FROMFILE, FROMNAME, FROMLINE);
  text.resize(n - 1);  // the record without its line feed
  FPUTTEXT(unit, text);
  MARKSET(FROMFILE, FROMLINE, FLINENO(unit));
}
