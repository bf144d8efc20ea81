// Choosing the input and output units from the file names on the command line.
#include <cstring>
#include <string>

#include "cmdline/cmdline.h"
#include "fileio/fileio.h"
#include "platform/platform.h"

namespace {

const char* const SYNOPSIS = "f77ify INPUT [OUTPUT] [options]";

// What the command line asks for: where each file name stands, 0 when it is not given.
struct Request {
  int names = 0;   // file names before the first option
  int out = 0;     // the argument after "-o"
  int dep = 0;     // the argument after "-d"
  int outopt = 0;  // the "-o" itself
  int depopt = 0;  // the "-d" itself
};

const char* text_of(const Arg& arg) {
  return ARGTEXT(arg);
}

bool is_word(const Arg& arg, const char* word) {
  return std::strcmp(text_of(arg), word) == 0;
}

// True when ARG gives the include search a folder: "-I" alone or "-IDIR". The letter rule of
// the other options does not read it, so a folder's letters turn no option on.
bool is_incdir(const Arg& arg) {
  return arg[1] == MINUS && arg[2] == 'I';
}

// Reads the command line as a whole; a word after the options is reported when WARN.
Request read_request(int argc, const ArgTable& argv, bool warn) {
  Request r;
  const int n = argc;
  while (r.names < n && argv[r.names + 1][1] != MINUS) {
    ++r.names;
  }
  for (int k = r.names + 1; k <= n; ++k) {
    const bool takes_file = is_word(argv[k], "-o") || is_word(argv[k], "-d");
    if (takes_file) {
      const bool out = is_word(argv[k], "-o");
      if ((out ? r.outopt : r.depopt) != 0) {
        REFUSE("", std::string(text_of(argv[k])) + " given twice; give it once");
      }
      // A word that begins with "-" is taken for a forgotten name, not for a file.
      if (k == n || argv[k + 1][1] == MINUS) {
        REFUSE("", std::string(text_of(argv[k])) + " needs a file name after it");
      }
      (out ? r.outopt : r.depopt) = k;
      (out ? r.out : r.dep) = k + 1;
      ++k;
    } else if (is_word(argv[k], "-I")) {
      // The folder may be any name but one that begins with "-", taken for a forgotten folder.
      if (k == n || argv[k + 1][1] == MINUS || argv[k + 1][1] == EOS) {
        REFUSE("", "-I needs a folder after it: -I DIR or -IDIR");
      }
      ++k;
    } else if (argv[k][1] != MINUS && warn) {
      REPORT("", "'" + std::string(text_of(argv[k])) +
                     "' after the options is not read; file names go first: " + SYNOPSIS);
    }
  }
  return r;
}

// Refuses a command line that cannot be followed, before anything is opened.
void check_request(const Request& r, const ArgTable& argv) {
  if (r.names > MAXNAMES) {
    REFUSE("",
           std::to_string(r.names) + " file names given; f77ify translates one file: " + SYNOPSIS);
  }
  if (r.names == MAXNAMES && r.out != 0) {
    REFUSE("", "two output files given, " + std::string(text_of(argv[2])) + " and -o " +
                   text_of(argv[r.out]) + "; name one");
  }
  if (r.dep != 0 && r.names < MAXNAMES && r.out == 0) {
    REFUSE("",
           "-d needs a named output file, the target of its rule; name one: "
           "f77ify INPUT -o OUTPUT -d FILE");
  }
}

}  // namespace

bool ISOPTION(int argc, const ArgTable& argv, int k) {
  // Tested first: a command line of a thousand folders need not be read once for each.
  if (k < 1 || k > argc || argv[k][1] != MINUS || is_incdir(argv[k])) {
    return false;
  }
  const Request r = read_request(argc, argv, false);
  return k != r.out && k != r.dep;
}

const char* INCDIRARG(int argc, const ArgTable& argv, int k) {
  if (k < 1 || k > argc || !is_incdir(argv[k])) {
    return nullptr;
  }
  if (argv[k][3] != EOS) {
    return text_of(argv[k]) + 2;
  }
  return k < argc ? text_of(argv[k + 1]) : nullptr;
}

int OUTARG(int argc, const ArgTable& argv) {
  const Request r = read_request(argc, argv, false);
  return r.names >= MAXNAMES ? MAXNAMES : r.out;
}

int DEPARG(int argc, const ArgTable& argv) {
  return read_request(argc, argv, false).dep;
}

void STDARGS(int argc, const ArgTable& argv, int& inunit, int& outunit) {
  if (argc < 0) {
    FPUTSTR(ERRUNIT, "***ERROR: argc < 0 in STDARGS");
    FPUTC(ERRUNIT, NEWLINE);
    platform::stop(platform::EXITSTOP);
  }
  const Request r = read_request(argc, argv, false);
  check_request(r, argv);
  static_cast<void>(read_request(argc, argv, true));  // now the words it does not read
  const int out = OUTARG(argc, argv);
  inunit = STDIN;
  outunit = STDOUT;
  if (r.names >= 1) {
    inunit = FOPEN(inunit, std::string(text_of(argv[1])), READ);
    if (inunit == -1) {
      REPORT(text_of(argv[1]), "cannot open the input file for reading; check its name");
    }
  }
  if (out != 0) {
    // Writing the input file would destroy it as it is read: refuse before it is opened.
    if (inunit != -1 && FSAME(inunit, std::string(text_of(argv[out])))) {
      REFUSE("", "output file " + std::string(text_of(argv[out])) +
                     " is the input file; name another output file");
    }
    outunit = FOPEN(outunit, std::string(text_of(argv[out])), REPLACE);
    if (outunit == -1) {
      REPORT(text_of(argv[out]),
             "cannot open the output file for writing; check its name and its folder");
    }
  }
  if (inunit == STDIN && platform::stdin_is_terminal()) {
    REPORT("", "reading the source from the terminal; end it with Ctrl-D");
  }
}
