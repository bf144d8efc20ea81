// Fixed-form output: the FORTRAN 77 line writer and the apostrophe-aware search.
#pragma once

#include <cstddef>
#include <string>

#include "text/buffer.h"
#include "text/srcform.h"

// Appends TEXT (up to its EOS) to the one pending output line. Each NEWLINE completes the line,
// which is written to UNIT laid out in fixed form: columns 1 to 6 as received, the statement
// text from column 7, continued on lines beginning "     &" so that no line passes column 72
// and no character constant is split on a short line. An empty line writes nothing.
void FPUT77(int unit, const Str& text);
void FPUT77(int unit, const char* text);
void FPUT77(int unit, const unsigned char* text);

// Writes the complete line of LEN characters from LINE on (none of them a NEWLINE) exactly as
// FPUT77 given the line and a NEWLINE would; with nothing pending, straight from LINE.
void FPUT77LINE(int unit, const unsigned char* line, int len);

// A line laid out in memory by FPUT77LAYOUT: its characters, records (each ends in a NEWLINE) and
// the continuation lines its layout adds.
struct Laid {
  std::size_t bytes;
  int records;
  int conts;
};

// The most characters FPUT77LAYOUT puts for a line of LEN characters. Each record but the first
// adds its NEWLINE and the continuation prefix (STMTCOL characters); a record cut short before a
// constant is followed by a full one, so two records take more than a line's STMTWIDTH
// characters, and the first may take none.
constexpr std::size_t FPUT77MOST(int len) {
  const auto n = static_cast<std::size_t>(len);
  const std::size_t records = 2 * (n / STMTWIDTH) + 4;
  return n + 1 + STMTCOL * (records - 1);
}

// Lays out the complete line of LEN characters from LINE on (none of them a NEWLINE, LEN > 0)
// at TO, as FPUT77LINE writes it on a unit with nothing pending and line markers off, without
// counting its continuation lines: the caller does. TO has room for FPUT77MOST(LEN) characters.
Laid FPUT77LAYOUT(const unsigned char* line, int len, unsigned char* to);

// Appends the N characters of TEXT, none of them a NEWLINE or an EOS, to the pending line.
void FPUT77(int unit, const unsigned char* text, int n);

// The continuation lines written so far: lines whose column 6 marks a continuation, as they
// were given, and the lines the layout continues a statement on.
long long FPUT77CONTS();

// True when no output line is pending: the last text given to FPUT77 ended with a NEWLINE.
bool FPUT77IDLE();

// Drops the pending output line, if any: for a run that starts again from the top.
void FPUT77DROP();

// Line markers. Once on, a record "# LINE "NAME"" goes before each statement laid out on UNIT
// whose source line is not the one a compiler, counting records from the last marker, takes it
// for; never before a continuation line. Off, nothing of them is written or counted. Turned on
// again (for a run that starts again), it counts from the start as at the first time.
void MARKSON(int unit);

// True when line markers are on.
bool MARKING();

// The source line the statements laid out next come from: line LINE of FILE, a number that
// names the file, whose name is NAME (read only when FILE changes).
void MARKFROM(int file, const std::string& name, long long line);

// True when a statement from line LINE of FILE laid out next would need a marker before it;
// UNWRITTEN records have been put in place on the unit and are not handed over yet.
bool MARKDUE(int file, long long line, long long unwritten);

// For a writer that puts records in place. The marker record of line LINE of FILE, called NAME,
// line feed included, takes MARKFIXED(FILE, NAME) + MARKDIGITS(LINE) characters; MARKPUT writes
// it at TO and returns its length. MARKSET notes that the marker of line LINE of FILE was
// written, and that the unit then held RECORDS records.
std::size_t MARKFIXED(int file, const std::string& name);
inline std::size_t MARKDIGITS(long long line) {
  constexpr std::size_t MOST = 19;  // digits of the largest long long
  std::size_t digits = 1;
  long long power = 10;
  while (line >= power) {
    ++digits;
    if (digits == MOST) {
      break;  // no larger power of ten is a long long
    }
    power *= 10;
  }
  return digits;
}
std::size_t MARKPUT(unsigned char* to, int file, const std::string& name, long long line);
void MARKSET(int file, long long line, long long records);

// Position (1-based) of the first occurrence of PATTERN in the first LEN characters of S that
// begins outside an apostrophe-delimited constant; 0 when there is none.
int QINDEX(const unsigned char* s, int len, const unsigned char* pattern, int patlen);
