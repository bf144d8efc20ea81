// The command line: splitting the command tail into arguments and choosing input and output.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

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

// The command line. Every word that is no option is a file name, wherever it stands: the input,
// then the output, "-" for standard input or output; "--" ends the options. Long options are
// exact words (--include, --extended, --line-markers, --output FILE or --output=FILE, --depfile
// FILE or --depfile=FILE, --help, --version); a word of one dash turns on the option of each
// lower-case i or e it holds; -o FILE and -d FILE name the output and the dependency file;
// -I DIR and -IDIR give the include search a folder.

// The options a command line turns on.
inline constexpr int OPTINCLUDE = 0;   // -i, --include: INCLUDE statements are expanded
inline constexpr int OPTEXTENDED = 1;  // -e, --extended: the extended dialect is read
inline constexpr int OPTMARKERS = 2;   // --line-markers
inline constexpr int OPTKINDS = 3;

// True when argument K is an option word: a word of letters, a long option, -o or -d. The file
// name an option takes, "-I" with its folder, "--", "-" and every word after "--" are none.
bool ISOPTION(int argc, const ArgTable& argv, int k);

// The folder that argument K gives the include search: the rest of "-IDIR", or the word after
// a "-I" standing alone; nullptr when argument K is no "-I".
const char* INCDIRARG(int argc, const ArgTable& argv, int k);

// True when the command line turns OPTION (one of OPTKINDS) on.
bool HASOPTION(int argc, const ArgTable& argv, int option);

// The name of the input file; nullptr when the source is standard input (no file name, or "-").
const char* INNAME(int argc, const ArgTable& argv);

// The name of the output file: the second file name, or the one -o or --output gives; nullptr
// when the translation goes to standard output.
const char* OUTNAME(int argc, const ArgTable& argv);

// The name of the file the dependency rule goes to, given by -d or --depfile; nullptr without.
const char* DEPNAME(int argc, const ArgTable& argv);

// Checks the command line, then chooses the input and output units from its file names and
// the file -o names: standard input and output when there are none, or for "-". A command line
// that cannot be followed (more than MAXNAMES file names, an output named twice, an option
// without its file, "-I" without a folder, "-d" without a named output, an unknown long option)
// and an output file that is the input file itself are refused with a message before anything
// is opened, and the run stops. A word of one dash with letters that mean nothing is reported
// with how it was read. A failed open is reported with the file's name and leaves -1 in the
// unit. Changes INUNIT and OUTUNIT.
void STDARGS(int argc, const ArgTable& argv, int& inunit, int& outunit);
