// The include stack and the #INCLUDE directive: where the next source line comes from.
#include <array>
#include <string>

#include "fileio/fileio.h"
#include "include/include.h"
#include "platform/platform.h"
#include "text/text.h"
#include "text/wordscan.h"

namespace {

std::array<int, MAXINCL + 1> SLOTS{};  // unit numbers of the open sources; slot 1: main input
int DEPTH = 0;                         // units on the stack, also the number of the top slot
int OUTPUT = -1;                       // the unit the translation goes to; never a source

// True when the first word of LINE is the directive, in any case. Leaves P after that word.
bool is_directive(const Str& line, int& p) {
  p = 1 + wordscan::leading(&line[1], MAXSTR, BLANK);
  if (p > MAXSTR || line[p] != '#') {
    return false;  // most lines: no word starting with '#' can be the directive
  }
  Str word;
  GETWORD(word, line, p);
  UPPER(word, word);
  return EQUAL(word, DIRECTIVE);
}

// Reports on the console that NAME cannot be included, and why, and stops the run.
[[noreturn]] void refuse(const char* name, const char* why) {
  FPUTSTR(ERRUNIT, "f77ify: ");
  FPUTSTR(ERRUNIT, INCLWHERE().c_str());
  FPUTSTR(ERRUNIT, ": cannot include ");
  // A directive without a name has the line end for its name; the message stays one line.
  for (const char* c = name; *c != '\0' && *c != '\n'; ++c) {
    FPUTC(ERRUNIT, static_cast<unsigned char>(*c));
  }
  FPUTSTR(ERRUNIT, ": ");
  FPUTSTR(ERRUNIT, why);
  FPUTC(ERRUNIT, NEWLINE);
  platform::quit(platform::EXITSTOP);
}

// Makes UNIT, opened for NAME, the top of the stack. The output file is never read as a source:
// every line read from it would write another, and the run would never end.
void push(int unit, const char* name) {
  if (FSAMEU(unit, OUTPUT)) {
    refuse(name, "it is the output file; name another output file");
  }
  ++DEPTH;
  SLOTS[DEPTH] = unit;
}

}  // namespace

void INCLINIT(int unit) {
  DEPTH = 1;
  SLOTS[1] = unit;
}

void INCLOUT(int unit) {
  OUTPUT = unit;
}

void INCLROOM(const char* name) {
  if (DEPTH >= MAXINCL) {
    refuse(name, "more than 10 files would be open at once; check for a file that includes itself");
  }
}

void PUSHINCL(int unit, const char* name) {
  INCLROOM(name);
  push(unit, name);
}

int INCLTOP() {
  return SLOTS[DEPTH];
}

std::string INCLWHERE() {
  const int unit = SLOTS[DEPTH];
  return std::string(FNAME(unit)) + ":" + std::to_string(FLINENO(unit));
}

bool FINCLUDE(Str& line) {
  for (;;) {
    if (!FGETLINE(SLOTS[DEPTH], line)) {
      if (DEPTH == 1) {
        return false;  // the main input stays open until the run ends
      }
      FCLOSE(SLOTS[DEPTH]);
      --DEPTH;
      continue;  // go on in the including file, after its directive
    }
    int p = 1;
    if (!is_directive(line, p)) {
      return true;
    }
    // The name is the next word exactly as written: case kept, quotes not removed.
    Str name;
    GETWORD(name, line, p);
    INCLROOM(reinterpret_cast<const char*>(TEXT(name)));
    int unit = 0;
    if (FOPEN(unit, name, READ) != -1) {
      push(unit, reinterpret_cast<const char*>(TEXT(name)));
      continue;
    }
    FPUTSTR(ERRUNIT, "include failure, file = ");
    FPUTSTR(ERRUNIT, name);
    FPUTC(ERRUNIT, NEWLINE);
    return true;  // the directive line goes on as an ordinary line
  }
}
