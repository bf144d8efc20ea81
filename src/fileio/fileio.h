// File units: the unit table, line input, record output, named files and I/O status reports.
#pragma once

#include "text/buffer.h"

inline constexpr int MAXUNIT = 30;  // unit numbers are 1 to MAXUNIT
inline constexpr int STDIN = 5;     // the process's standard input
inline constexpr int STDOUT = 6;    // the process's standard output
inline constexpr int ERRUNIT = 7;   // the console

// Open modes.
inline constexpr int READ = -2;       // existing file, read
inline constexpr int WRITE = -3;      // create or replace, write
inline constexpr int APPEND = -4;     // existing file, write after its end
inline constexpr int READWRITE = -5;  // open or create without plain-line records

inline constexpr int MAXREC = 132;   // longest record written, longest line returned
inline constexpr int BUFSIZE = 256;  // size of each unit's line buffer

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
// then NEWLINE, EOS. At end of file LINE holds EOFCH, EOS and the result is false. A read
// failure is fatal. Changes LINE.
bool FGETLINE(int u, Str& line);

// Puts CH on unit U's current line; NEWLINE, or the MAXREC-th character, completes a record.
void FPUTC(int u, unsigned char ch);

// Puts each character of S before its EOS on unit U, as FPUTC does.
void FPUTSTR(int u, const Str& s);
void FPUTSTR(int u, const char* s);
void FPUTSTR(int u, const unsigned char* s);

// Puts the first N characters of S on unit U, as FPUTC does; S needs no EOS.
void FPUTSTR(int u, const unsigned char* s, int n);

// Writes unit U's pending partial line as a record; nothing when none is pending.
void FFLUSH(int u);

// Discards unit U's pending partial line.
void FRESET(int u);

// Opens the file named by NAME (up to its EOS) in MODE on a newly allocated unit and returns
// the unit, also left in U. Returns -1 after reporting the reason on the console. Changes U.
int FOPEN(int& u, const Str& name, int mode);

// Writes out unit U's pending line unless it was opened for reading, closes it and frees it.
// A failure is reported on the console ("fclose: ..."); writing failures are fatal.
void FCLOSE(int u);

// True when NAME names the file that is open on unit U.
bool FSAME(int u, const Str& name);

// True when units U1 and U2 are bound to one and the same regular file.
bool FSAMEU(int u1, int u2);

// Empties the file of unit U, opened in mode WRITE, when no record has been written to it yet.
void FEMPTY(int u);

// The name of the file unit U is bound to, as it was opened ("standard input" for unit 5).
const char* FNAME(int u);

// Number of lines read from unit U so far, for messages that point at a line.
int FLINENO(int u);

// Completes the console's current line with the system's text for STATUS.
void IOERR(int status);
