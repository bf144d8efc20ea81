// The command line: splitting the command tail into arguments and choosing input and output.
#pragma once

#include <array>

#include "text/buffer.h"

inline constexpr int MAXARGS = 10;   // slots of the argument table
inline constexpr int TAILLEN = 127;  // longest command tail

// The argument table: slot K (1 to MAXARGS) holds argument K, EOS-terminated.
using ArgTable = std::array<Str, MAXARGS + 1>;

// Rebuilds the command tail from the process's arguments and splits it into ARGV, setting ARGC.
// A tail longer than TAILLEN characters, or more than MAXARGS arguments, is refused with a
// message on the console and the run stops. Changes ARGC and ARGV.
void GETARGS(int& argc, ArgTable& argv);

// Splits the command tail TAIL (TAILLEN characters, blank-padded) into ARGV and returns the count.
// Changes ARGV.
int SPLITARGS(const std::array<unsigned char, TAILLEN + 1>& tail, ArgTable& argv);

// Chooses the input and output units from the file names before the first option: standard
// input and output when there are none. A failed open leaves -1 in the unit. An output file that
// is the input file itself is refused with a message and the run stops. Changes INUNIT, OUTUNIT.
void STDARGS(int argc, const ArgTable& argv, int& inunit, int& outunit);
