// File units: the unit table, line input, record output, named files and I/O status reports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "text/buffer.h"
#include "text/srcform.h"

inline constexpr int MAXUNIT = 30;  // unit numbers are 1 to MAXUNIT
inline constexpr int STDIN = 5;     // the process's standard input
inline constexpr int STDOUT = 6;    // the process's standard output
inline constexpr int ERRUNIT = 7;   // the console

// Open modes.
inline constexpr int READ = -2;       // existing file, read
inline constexpr int WRITE = -3;      // create or replace, write
inline constexpr int APPEND = -4;     // existing file, write after its end
inline constexpr int READWRITE = -5;  // open or create without plain-line records
inline constexpr int REPLACE = -6;    // as WRITE, but replaced whole when the run succeeds

inline constexpr int MAXREC = LINECOLS;  // longest record written, longest line returned
inline constexpr int BUFSIZE = 256;      // size of each unit's line buffer

// Starts the library: empties the table and binds units 5, 6 and 7. Call before anything else.
void IOINIT();

// Writes out every unit's pending partial line (units not opened for reading) and closes every
// unit in use, in ascending order. Close failures of units that were only read are ignored.
void IOFINIT();

// Allocates the lowest free slot and returns its number, also left in U; -1 after reporting
// "FALLOC: Exceeded open file limit" when none is free. Changes U.
int FALLOC(int& u);

// Frees slot U; reports "FDEALLOC: Illegal unit number" for a number outside 1 to MAXUNIT.
void FDEALLOC(int u);

// Reads the next line of unit U into LINE: at most MAXREC characters without trailing blanks,
// then NEWLINE, EOS (at most MAXHASHLINE for a line that begins with "#", after FHASHLINES).
// At end of file LINE holds EOFCH, EOS and the result is false. A read failure is fatal.
// Changes LINE.
bool FGETLINE(int u, Str& line);

inline constexpr int MAXHASHLINE = MAXSTR - 2;  // longest "#" line kept: it fits with NEWLINE, EOS

// With WHOLE, FGETLINE reads a line that begins with "#" up to MAXHASHLINE characters instead of
// MAXREC, for a dialect that writes preprocessor lines through as they stand, which a cut would
// break. IOINIT turns it off.
void FHASHLINES(bool whole);

// Puts CH on unit U's current line; NEWLINE, or the MAXREC-th character, completes a record.
void FPUTC(int u, unsigned char ch);

// Puts each character of S before its EOS on unit U, as FPUTC does.
void FPUTSTR(int u, const Str& s);
void FPUTSTR(int u, const char* s);
void FPUTSTR(int u, const unsigned char* s);

// Puts the first N characters of S on unit U, as FPUTC does; S needs no EOS.
void FPUTSTR(int u, const unsigned char* s, int n);

// Bulk line access, for a scan that takes many short lines in place and writes many records at
// once; the lines and records are the ones FGETLINE and FPUTSTR would read and write.
struct Chars {
  const unsigned char* p;  // the first character not read yet
  std::size_t n;           // characters from P on
  std::uint64_t fill;      // names the buffer's fill: another fill of any unit has another
};
inline constexpr std::size_t PEEKSLACK = 64;  // characters after FPEEK's that may be loaded
inline constexpr std::size_t ROOMMAX = 4096;  // the most room FROOM can be asked for

// The characters of unit U, open for reading, buffered and not read yet, each line ended by LF
// as in the file (no CR removed, no blank trimmed, no line cut); the last may be incomplete.
// Stops before a NUL byte. N is 0 at end of file and when a NUL byte comes next. Valid until the
// next read of U; the PEEKSLACK characters after them may be loaded but mean nothing.
Chars FPEEK(int u);

// Marks the first N characters that FPEEK gave as read; they held LINES whole lines.
void FSKIP(int u, std::size_t n, int lines);

// Room for at least N characters (N at most ROOMMAX) of whole records at the end of unit U's
// output, each ended by LF; ROOM is set to the characters that may be written. nullptr when U
// holds a partial line or cannot take records in bulk (the console). Changes ROOM.
unsigned char* FROOM(int u, std::size_t n, std::size_t& room);

// Hands the first N characters written into FROOM's room over as LINES records.
void FADD(int u, std::size_t n, int lines);

// Puts the HEADLEN characters of HEAD, then the LEN characters of TEXT, on unit U and completes
// the record, as FPUTSTR would with a NEWLINE after them; neither holds a NEWLINE. A line that
// nothing is pending on goes out in one piece, without a search or a copy.
void FPUTREC(int u, const unsigned char* head, int headlen, const unsigned char* text, int len);

// Completes unit U's pending partial line, if any, with LINE (no NEWLINE in it) and writes the
// whole as one record, whatever its length: for text that is not Fortran, such as a message or
// a dependency rule, which must not be split.
void FPUTTEXT(int u, const std::string& line);

// Writes unit U's pending partial line as a record; nothing when none is pending.
void FFLUSH(int u);

// Discards unit U's pending partial line.
void FRESET(int u);

// Opens the file named by NAME (up to its EOS) in MODE on a newly allocated unit and returns
// the unit, also left in U. Returns -1 after reporting the reason on the console. Changes U.
int FOPEN(int& u, const Str& name, int mode);
int FOPEN(int& u, const std::string& name, int mode);

// Ends the files opened in mode REPLACE, once their units are closed: when KEEP, each takes the
// place of the file it replaces (a failure is fatal); otherwise they go, and the files they
// were to replace stay exactly as they were.
void FREPLACE(bool keep);

// Opens NAME as FOPEN does, for a search that tries several names: a file that cannot be
// opened is not reported: -1 is returned with the system's reason in STATUS. STATUS is 0 when
// the failure was reported after all (no free unit, an illegal mode). Changes U and STATUS.
int FTRYOPEN(int& u, const std::string& name, int mode, int& status);

// Writes out unit U's pending line unless it was opened for reading, closes it and frees it.
// A failure is reported on the console ("fclose: ..."), and the unit is free all the same, as
// its descriptor is gone; writing failures are fatal.
void FCLOSE(int u);

// True when NAME names the file that is open on unit U.
bool FSAME(int u, const Str& name);
bool FSAME(int u, const std::string& name);

// True when units U1 and U2 are bound to one and the same file that gives back what is written
// to it (a regular file, a pipe or FIFO), so that reading one would read the other's output.
bool FSAMEU(int u1, int u2);

// Empties the file of unit U, opened in mode WRITE, when no record has been written to it yet.
void FEMPTY(int u);

// The name of the file unit U is bound to, as it was opened ("standard input" for unit 5).
const char* FNAME(int u);

// Number of lines read from unit U so far, for messages that point at a line.
long long FLINENO(int u);

// Completes the console's current line with the system's text for STATUS.
void IOERR(int status);

// Our own messages, each one line on the console. WHERE names a source line as "NAME:LINE",
// a file, or nothing (empty); WHAT says what happened and, after a semicolon, what to do. About a
// source line a message reads "NAME:LINE: warning: WHAT" (or "error:"), as compilers write
// them; otherwise "f77ify: WHERE: WHAT", or "f77ify: WHAT" when WHERE is empty. REPORT gives a
// warning: the run goes on and its outcome is unchanged.
void REPORT(const std::string& where, const std::string& what);

// Reports as REPORT does, as an error; the caller settles what becomes of the run.
void REPORTERROR(const std::string& where, const std::string& what);

// Reports an error as REPORTERROR does, then stops the run (exit status 1); pending partial
// lines are lost.
[[noreturn]] void REFUSE(const std::string& where, const std::string& what);

// Reports an error as REPORTERROR does and marks the translation incomplete: the run goes on,
// and ends with exit status 2.
void UNDONE(const std::string& where, const std::string& what);

// Forgets that the translation was marked incomplete, for a run that starts again.
void RUNAGAIN();

// A run that starts again from the top. True when unit IN is a regular file that can be read
// again from its first line and unit OUT a named output that can be written again from empty.
bool FAGAINOK(int in, int out);

// Starts a round of such a run: from now on each console message is noted, and one that an
// earlier round gave is not given again (once for each time it was given).
void FROUND();

// Starts the run again from the top: unit IN is read again from its first line, unit OUT is
// emptied and written again (its pending line dropped), the translation is no longer marked
// incomplete, and a new round starts as FROUND starts one. A failure is fatal.
void FAGAIN(int in, int out);

// The exit status of a run that reached its end: 2 when something marked it incomplete, else 0.
int RUNSTATUS();
