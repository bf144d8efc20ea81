// The fuzzing harness: one fuzz input becomes a directory of source files, a command line and a
// set of standard streams, and one whole run of the translator in a child process.
//
// Input layout: byte 0 is the mode byte; the rest is split at every SEPARATOR into the main
// source, then a.f, b.f, c.f and d.f (missing pieces: no such file); a sixth piece holds further
// arguments, one a line, of which only those that begin with "-" and hold no "/" are taken
// (a line "-o" or "-d" is followed by the file name o.f or o.d). The mode byte:
//   bit 0     an include option is given (bits 6-7 choose its spelling: -i, -xi, -list, -I);
//             without it, bits 6-7 choose other words: none, -e, "-o o.f", "-d o.d"
//   bit 1     the main source is standard input; otherwise it is the file m.f named first
//   bit 2     the output goes to a file named second (o.f); otherwise to standard output
//   bits 3-5  a fault: 0 none, 1 the output is /dev/full, 2 d.f is a directory, 3 standard
//             input is closed, 4 standard output is closed, 5 the output file lies in a
//             directory that does not exist, 6 eleven arguments, 7 the output file is m.f
// An input whose files could bring in more than MAXLINES lines by including one another is not
// run. A run is fine when it ends with status 0, 1, 2 or 4 within the time limit, writes no more
// than MAXPERLINE bytes of output per line it can read and, after status 0 or 2, every record of
// the translation fits in 72 columns (the texts of --help and --version excepted, and with the
// extended dialect the preprocessor lines, written as read). Anything else is a finding.
#pragma once

#include <cstddef>
#include <string>

namespace fuzz {

inline constexpr char SEPARATOR[] = "\n%%\n";            // ends one source file and starts the next
inline constexpr int MAXCOLS = 72;                       // longest record of a translation
inline constexpr std::size_t MAXEXTRA = 12;              // further arguments taken from the input
inline constexpr unsigned long MAXFILE = 256UL << 20;    // largest file a run may write, in bytes
inline constexpr unsigned long long MAXLINES = 1000000;  // lines a run may read at most
inline constexpr unsigned long long MAXPERLINE = 256;    // output bytes one line read can give
// The most the translator may add to a run's peak memory, in KiB: the program alone starts at
// about 1.6 MiB, so a whole run stays under 4 MiB. Ordinary builds measure resident memory.
// Under AddressSanitizer, whose redzones, shadow memory and quarantine make up most of what is
// resident, the bytes the program holds on the heap are measured instead (the translator keeps
// all its growing tables there), against the same limit.
#if defined(__SANITIZE_ADDRESS__)
#define F77IFY_FUZZ_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define F77IFY_FUZZ_ASAN 1
#endif
#endif
inline constexpr long MAXGROWTH = 2400;
#ifdef F77IFY_FUZZ_ASAN
inline constexpr char MEMORYKIND[] = "peak heap memory";
#else
inline constexpr char MEMORYKIND[] = "peak resident memory";
#endif

// Runs the translator on INPUT in DIR, an existing directory whose entries the harness owns and
// replaces. When STDERR_PATH is not empty the run's standard error goes to that file (which must
// lie outside DIR). The run is killed after TIMEOUT seconds. Returns "" for a fine run, otherwise
// a description of the finding; a run the machine could not make (no room for its files, no
// process) is one too, so that no test passes on a run that never happened.
std::string run_case(const std::string& input, const std::string& dir,
                     const std::string& stderr_path, unsigned timeout);

// Makes a new directory named PREFIX and six random characters in $TMPDIR (or /tmp) and returns
// its name; "" after reporting the failure on standard error.
std::string make_scratch_dir(const char* prefix);

// Removes DIR and the entries run_case put in it.
void remove_dir(const std::string& dir);

}  // namespace fuzz
