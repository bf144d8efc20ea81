// Line markers: records "# LINE "NAME"" that tell a compiler which source line the next record
// of the translation came from, so that its messages point at the source.
#include "output/linemark.h"

#include <string>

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

// The line a compiler takes the next record of UNIT for, counting from the last marker.
long long assumed_line() {
  return MARKLINE + (FLINENO(UNIT) - MARKRECS);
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

bool MARKDUE(int file, long long line) {
  return file != MARKFILE || line != assumed_line();
}

void linemark::BEFORE(int unit, bool cont) {
  if (unit != UNIT || cont || !MARKDUE(FROMFILE, FROMLINE)) {
    return;
  }
  FPUTTEXT(unit, "# " + std::to_string(FROMLINE) + " " + quoted(FROMNAME));
  MARKFILE = FROMFILE;
  MARKLINE = FROMLINE;
  MARKRECS = FLINENO(unit);
}
