// The include stack: the source files the next input line comes from, and the #INCLUDE directive.
#pragma once

#include <string>
#include <vector>

#include "text/buffer.h"

inline constexpr int MAXINCL = 10;  // units on the stack at once: the main input and nine more

// The directive, recognised as the first word of a line in any case.
inline constexpr Str DIRECTIVE = MKSTR("#INCLUDE");

// True when the first word of LINE, in any case, is the directive.
bool ISDIRECTIVE(const Str& line);

// Empties the stack and makes UNIT, the main input, its only entry; no file is named as
// written.
void INCLINIT(int unit);

// Adds DIR to the end of the folders an include name that is not absolute is looked for in,
// after the current folder and the folder of the file that names it.
void INCLDIR(const std::string& dir);

// Forgets every folder INCLDIR gave.
void INCLNODIRS();

// Opens the include file NAME for reading, trying in order: NAME as given (relative to the
// current folder); then, when NAME is not absolute, NAME in the folder of the file being read
// and in each folder INCLDIR gave. Returns the unit of the first that opens, PATH set to the
// name it opened; -1 when none opens, after the system's reason for NAME as given on the
// console ("fopen: ..."). Changes PATH.
int INCLOPEN(const std::string& name, std::string& path);

// The folders the search for NAME looks in, for a message that it opened in none of them:
// " in the current folder, F1, F2", or "" when it looks in the current folder only.
std::string INCLLOOKED(const std::string& name);

// The name of the file the next source line comes from, as it was opened; "" for standard
// input.
const std::string& INCLNAME();

inline constexpr int MAXWRITTEN = 2;  // files a run writes: the translation, the dependency file

// Names UNIT as a file the run writes, WHAT in messages ("output file"): a source that turns
// out to be that same file is refused with a message, and the run stops, since reading the
// output would never end and either file would be replaced by what was made of it. Up to
// MAXWRITTEN units are named; a later one is not checked.
void INCLOUT(int unit, const char* what);

// Makes sure the stack can take one more file, before that file is opened: when it is full, a
// message naming NAME and the limit goes to the console and the run stops.
void INCLROOM(const char* name);

// Makes UNIT, already open for reading, the top of the stack. A push onto a full stack is
// refused as INCLROOM refuses it.
void PUSHINCL(int unit, const char* name);

// Reads the next source line into LINE (text, NEWLINE, EOS), acting on #INCLUDE lines and
// closing each included file at its end. Returns false only when the main input is exhausted.
// Changes LINE.
bool FINCLUDE(Str& line);

// The unit the next source line comes from: the top of the stack.
int INCLTOP();

// The names of the files read through an include so far, as they were opened, each once, in
// the order they were first opened.
const std::vector<std::string>& INCLFILES();

// Notes NAME, an INCLUDE file that could not be opened, as one a dependency rule still names:
// once it is made, the source is translated again. Each name is noted once.
void INCLMISSING(const char* name);

// The names noted by INCLMISSING, each once, in the order first noted.
const std::vector<std::string>& INCLMISSED();

// A line of a source file, kept cheaply for a message that may come later: the file as an
// index into the sources read so far (0: the main input), and the line number.
struct Place {
  int file;
  long long line;
};

// Where the line last read stands.
Place INCLPLACE();

// The name of FILE, as a Place numbers it, as it was opened.
const std::string& INCLNAME(int file);

// PLACE as "NAME:LINE", as messages show it.
std::string PLACETEXT(const Place& place);

// Where the line last read stands, as "NAME:LINE", for messages that point at the source.
std::string INCLWHERE();
