// The --help and --version arguments: the usage text and the version on standard output.
#include "cmdline/usage.h"

#include <cstring>

#include "fileio/fileio.h"
#include "platform/platform.h"

#ifndef F77IFY_VERSION
#error "F77IFY_VERSION must be defined by the build"
#endif

namespace {

const char* const HELPTEXT[] = {
    "Usage: f77ify [options] [INPUT [OUTPUT]] [options]",
    "       f77ify --help | --version",
    "",
    "Translates extended fixed-form Fortran (DO WHILE, DO ... END DO, INCLUDE,",
    "#INCLUDE, \"!\" comments, lower case, 132 columns) into standard FORTRAN 77.",
    "",
    "  INPUT OUTPUT    source and translation, wherever they stand among the",
    "                  options; none or \"-\": standard input, standard output",
    "  -i, --include   expand INCLUDE 'name' statements; #INCLUDE lines always are",
    "  -e, --extended  also read ENDDO, DOWHILE, named and labelled loops, DO",
    "                  alone, EXIT, CYCLE, tab format, \"text\", nHtext, # lines",
    "  -o OUTPUT       the file to write (also --output OUTPUT, --output=OUTPUT)",
    "  -d DEPFILE      write a make rule: OUTPUT depends on INPUT and its includes",
    "                  (also --depfile DEPFILE, --depfile=DEPFILE)",
    "  -I DIR          look for includes as named, beside the includer, then in DIR",
    "  --line-markers  add # N \"FILE\" lines so compiler messages name source lines",
    "  --help          print this text and exit; --version: the version; -- ends",
    "                  the options. A word of one dash turns -i on for each i in",
    "                  it, -e for each e. Quote names with blanks.",
    "Messages go to standard error. Exit status: 0 translated, 1 stopped on an",
    "input or usage error, 2 translated but incomplete (a block left open, a",
    "#INCLUDE file missing, a label clash, an EXIT or CYCLE left as it was), 4 a",
    "read or write failed. Manual: man f77ify (in the source tree: man -l",
    "docs/f77ify.1).",
};

const char* const VERSIONTEXT[] = {"f77ify " F77IFY_VERSION};

// Writes LINES to standard output and closes it. Nothing else is open yet, so the stream is
// bound here; a failed write or close is fatal there (exit status 4).
template <std::size_t N>
void print(const char* const (&lines)[N]) {
  platform::bind_stdout(STDOUT);
  for (const char* line : lines) {
    platform::write_record(STDOUT, reinterpret_cast<const unsigned char*>(line),
                           static_cast<int>(std::strlen(line)));
  }
  static_cast<void>(platform::close_stream(STDOUT));
}

}  // namespace

bool USAGE() {
  // Only an argument exactly equal to one of the two counts; the first one found decides.
  // After "--" every word is a file name.
  for (int k = 1; k <= platform::argcount(); ++k) {
    const char* arg = platform::argword(k);
    if (std::strcmp(arg, "--") == 0) {
      return false;
    }
    if (std::strcmp(arg, "--help") == 0) {
      print(HELPTEXT);
      return true;
    }
    if (std::strcmp(arg, "--version") == 0) {
      print(VERSIONTEXT);
      return true;
    }
  }
  return false;
}
