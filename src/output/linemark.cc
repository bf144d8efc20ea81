// Line markers: records "# LINE "NAME"" that tell a compiler which source line the next record
// of the translation came from, so that its messages point at the source.
#include "output/linemark.h"

#include <array>
#include <charconv>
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

std::string_view MARKFOR(int file, const std::string& name, long long line) {
  // Asked for after every dropped line: the text is rebuilt in place, the name quoted once.
  static int quotedfile = -1;
  static std::string tail;  // the quoted name and the line feed
  static std::string text;
  if (file != quotedfile) {
    quotedfile = file;
    tail = " " + quoted(name) + "\n";
  }
  std::array<char, std::numeric_limits<long long>::digits10 + 2> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), line).ptr;
  text.assign("# ");
  text.append(digits.data(), end);
  text.append(tail);
  return text;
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
  const std::string_view text = MARKFOR(FROMFILE, FROMNAME, FROMLINE);
  FPUTTEXT(unit, std::string(text.substr(0, text.size() - 1)));
  MARKSET(FROMFILE, FROMLINE, FLINENO(unit));
}
