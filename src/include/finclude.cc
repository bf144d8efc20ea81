// The include stack and the #INCLUDE directive: where the next source line comes from.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "fileio/fileio.h"
#include "include/include.h"
#include "text/text.h"
#include "text/wordscan.h"

namespace {

std::array<int, MAXINCL + 1> SLOTS{};   // unit numbers of the open sources; slot 1: main input
int DEPTH = 0;                          // units on the stack, also the number of the top slot
std::vector<std::string> INCLUDED;      // every file read through an include, each once, in order
std::vector<std::string> MISSED;        // INCLUDE files that could not be opened, each once
std::string MAINNAME;                   // the main input's name, for messages
std::array<int, MAXINCL + 1> FILEOF{};  // for each slot, its file: 0 main input, K INCLUDED[K-1]
std::string MAINPATH;                   // the main input's name as opened; "" for standard input

// The files the run writes, which are never a source: the translation and the dependency file.
struct Written {
  int unit;
  const char* what;  // "output file", for messages
};
std::array<Written, MAXWRITTEN> WRITTEN{};
int NWRITTEN = 0;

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

// The name a directive gives, from position P of LINE on: between the double quotes or angle
// brackets that follow the keyword, as the C preprocessor writes it; otherwise the next word
// exactly as written, case kept. A quote or bracket that is not closed on the line is part of
// the word. At the end of the line the name is the lone NEWLINE that names no file.
std::string name_of(const Str& line, int p) {
  int q = p;
  while (q <= MAXSTR && line[q] == BLANK) {
    ++q;
  }
  if (q <= MAXSTR && (line[q] == DQUOTE || line[q] == '<')) {
    const unsigned char closer = line[q] == DQUOTE ? DQUOTE : '>';
    int end = q + 1;
    while (end <= MAXSTR && line[end] != closer && line[end] != NEWLINE && line[end] != EOS) {
      ++end;
    }
    if (end <= MAXSTR && line[end] == closer) {
      return std::string(line.begin() + q + 1, line.begin() + end);
    }
  }
  Str word;
  GETWORD(word, line, p);
  return reinterpret_cast<const char*>(TEXT(word));
}

// NAME as a message shows it: a directive without a name has the line end for its name, and
// the message stays one line.
std::string shown(const char* name) {
  std::string text;
  for (const char* c = name; *c != '\0' && *c != '\n'; ++c) {
    text += *c;
  }
  return text;
}

// Makes UNIT, opened for NAME, the top of the stack. A file the run writes is never read as a
// source: read from the output, every line would write another, and the run would never end;
// either file would be replaced by a run that read it.
void push(int unit, const char* name) {
  for (int k = 0; k < NWRITTEN; ++k) {
    if (FSAMEU(unit, WRITTEN[k].unit)) {
      REFUSE(INCLWHERE(), "cannot include " + shown(name) + ": it is the " + WRITTEN[k].what +
                              "; name another " + WRITTEN[k].what);
    }
  }
  ++DEPTH;
  SLOTS[DEPTH] = unit;
  const auto known = std::find(INCLUDED.begin(), INCLUDED.end(), name);
  FILEOF[DEPTH] = static_cast<int>(known - INCLUDED.begin()) + 1;
  if (known == INCLUDED.end()) {
    INCLUDED.emplace_back(name);
  }
}

}  // namespace

bool ISDIRECTIVE(const Str& line) {
  int p = 1;
  return is_directive(line, p);
}

void INCLINIT(int unit) {
  DEPTH = 1;
  SLOTS[1] = unit;
  FILEOF[1] = 0;
  MAINNAME = FNAME(unit);
  MAINPATH = unit == STDIN ? "" : MAINNAME;
  INCLUDED.clear();
  MISSED.clear();
  NWRITTEN = 0;
}

const std::string& INCLNAME() {
  return FILEOF[DEPTH] == 0 ? MAINPATH : INCLUDED[FILEOF[DEPTH] - 1];
}

void INCLOUT(int unit, const char* what) {
  if (NWRITTEN < MAXWRITTEN) {
    WRITTEN[NWRITTEN++] = {unit, what};
  }
}

void INCLROOM(const char* name) {
  if (DEPTH >= MAXINCL) {
    REFUSE(INCLWHERE(), "cannot include " + shown(name) + ": more than " + std::to_string(MAXINCL) +
                            " files would be open at once; check for a file that includes itself");
  }
}

void PUSHINCL(int unit, const char* name) {
  INCLROOM(name);
  push(unit, name);
}

int INCLTOP() {
  return SLOTS[DEPTH];
}

const std::vector<std::string>& INCLFILES() {
  return INCLUDED;
}

void INCLMISSING(const char* name) {
  if (std::find(MISSED.begin(), MISSED.end(), name) == MISSED.end()) {
    MISSED.emplace_back(name);
  }
}

const std::vector<std::string>& INCLMISSED() {
  return MISSED;
}

Place INCLPLACE() {
  return {FILEOF[DEPTH], FLINENO(SLOTS[DEPTH])};
}

const std::string& INCLNAME(int file) {
  return file == 0 ? MAINNAME : INCLUDED[static_cast<std::size_t>(file) - 1];
}

std::string PLACETEXT(const Place& place) {
  return INCLNAME(place.file) + ":" + std::to_string(place.line);
}

std::string INCLWHERE() {
  return PLACETEXT(INCLPLACE());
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
    const std::string name = name_of(line, p);
    INCLROOM(name.c_str());
    std::string path;
    const int unit = INCLOPEN(name, path);
    if (unit != -1) {
      push(unit, path.c_str());
      continue;
    }
    FPUTSTR(ERRUNIT, "include failure, file = ");
    FPUTSTR(ERRUNIT, name.c_str());
    FPUTC(ERRUNIT, NEWLINE);
    const std::string shown_name = shown(name.c_str());
    UNDONE(INCLWHERE(),
           (shown_name.empty() ? "the #INCLUDE line names no file"
                               : "cannot open " + shown_name + " for reading" + INCLLOOKED(name)) +
               "; the line is written through, so the translation is incomplete");
    return true;  // the directive line goes on as an ordinary line
  }
}
