// The command line: splitting the command tail into arguments and choosing input and output.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "text/buffer.h"

inline constexpr int MAXARGLEN = 4096;  // longest argument: a file name or a folder
inline constexpr int MAXNAMES = 2;      // file names before the options: input, output

// One argument: its characters from position 1, then EOS, as in a character buffer.
using Arg = std::array<unsigned char, MAXARGLEN + 2>;

// The argument table: slot K (1 to ARGC) holds argument K; slot 0 is unused. It grows to hold
// every argument the system passes.
using ArgTable = std::vector<Arg>;

// The text of ARG up to its EOS.
inline const char* ARGTEXT(const Arg& arg) {
  return reinterpret_cast<const char*>(&arg[1]);
}

// Rebuilds the command tail from the process's arguments and splits it into ARGV, setting ARGC.
// An argument longer than MAXARGLEN characters is refused with a message on the console and
// the run stops. Changes ARGC and ARGV.
void GETARGS(int& argc, ArgTable& argv);

// Splits the command tail TAIL into ARGV, sized to hold every argument, and returns the count;
// each is stored cut to MAXARGLEN characters. LONGEST is set to the length of the longest
// argument found. Changes ARGV and LONGEST.
int SPLITARGS(const std::string& tail, ArgTable& argv, std::size_t& longest);

// True when argument K is an option of letters: it begins with "-". The word after "-o" or
// "-d" is the file name they take, which never begins with "-"; "-I" with its folder, in one
// word or two, is no option of letters.
bool ISOPTION(int argc, const ArgTable& argv, int k);

// The folder that argument K gives the include search: the rest of "-IDIR", or the word after
// a "-I" standing alone; nullptr when argument K is no "-I".
const char* INCDIRARG(int argc, const ArgTable& argv, int k);

// The argument that names the output file: the second file name, or the one after "-o"; 0 when
// the translation goes to standard output.
int OUTARG(int argc, const ArgTable& argv);

// The argument after "-d", naming the file the dependency rule goes to; 0 without "-d".
int DEPARG(int argc, const ArgTable& argv);

// Checks the command line, then chooses the input and output units from the file names before
// the first option and the one after "-o": standard input and output when there are none. A
// command line that cannot be followed (more than MAXNAMES file names, an output named twice,
// "-o" or "-d" without a file, "-I" without a folder, "-d" without a named output) and an output
// file that is the input file itself are refused with a message before anything is opened, and the
// run stops. A word after the options that is no option is reported and otherwise ignored. A failed
// open is reported with the file's name and leaves -1 in the unit. Changes INUNIT and OUTUNIT.
void STDARGS(int argc, const ArgTable& argv, int& inunit, int& outunit);
