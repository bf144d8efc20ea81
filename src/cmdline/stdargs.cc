// Choosing the input and output units from the file names on the command line.
#include <cstring>
#include <string>
#include <vector>

#include "cmdline/cmdline.h"
#include "fileio/fileio.h"
#include "platform/platform.h"

namespace {

const char* const SYNOPSIS = "f77ify INPUT [OUTPUT] [options]";

// What a long option gives besides the options of OPTKINDS.
constexpr int USAGEOPT = -1;   // --help and --version, acted on before anything else
constexpr int OUTPUTOPT = -2;  // names the output file
constexpr int DEPOPT = -3;     // names the dependency file

// The long options, exact words. One that takes a file takes it as the next word or after "=".
struct LongOption {
  const char* name;
  int option;  // one of OPTKINDS, or USAGEOPT, OUTPUTOPT, DEPOPT
  bool file;   // it takes a file name
};
const LongOption LONGOPTIONS[] = {
    {"--help", USAGEOPT, false},           {"--version", USAGEOPT, false},
    {"--include", OPTINCLUDE, false},      {"--extended", OPTEXTENDED, false},
    {"--line-markers", OPTMARKERS, false}, {"--output", OUTPUTOPT, true},
    {"--depfile", DEPOPT, true},
};

// The letters of a word of one dash that turn an option on.
struct Letter {
  unsigned char letter;
  int option;
};
const Letter LETTERS[] = {{'i', OPTINCLUDE}, {'e', OPTEXTENDED}};

// What each argument is.
enum class Role : unsigned char {
  kName,    // a file name ("-" stands for the standard unit)
  kOption,  // an option word: letters, a long option, -o or -d
  kValue,   // the file name or folder an option word before it takes
  kFolder,  // -I with its folder, or alone before it
  kEnd,     // "--", after which every word is a file name
};

// What the command line asks for, read whole.
struct Request {
  std::vector<Role> roles;    // ROLES[K] for argument K (ROLES[0] unused)
  std::vector<int> names;     // the arguments that are file names, in order
  const char* out = nullptr;  // the output named by -o or --output
  const char* dep = nullptr;  // the file named by -d or --depfile
  bool on[OPTKINDS] = {};     // the options turned on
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

// True when NAME stands for a standard unit.
bool is_dash(const char* name) {
  return std::strcmp(name, "-") == 0;
}

// The long options, as a refusal lists them.
std::string long_options() {
  std::string list;
  for (const LongOption& o : LONGOPTIONS) {
    if (!list.empty()) {
      list += ", ";
    }
    list += o.name;
    if (o.file) {
      list += " FILE";
    }
  }
  return list;
}

// The long option named by WORD up to its "=" (or its end); nullptr when there is none.
const LongOption* long_option(const char* word, std::size_t len) {
  for (const LongOption& o : LONGOPTIONS) {
    if (std::strlen(o.name) == len && std::strncmp(o.name, word, len) == 0) {
      return &o;
    }
  }
  return nullptr;
}

// Notes that the option word NAME gives the file FILE to the output or the dependency file
// SLOT; "-" is standard output when DASH. Changes SLOT.
void take_file(const char*& slot, const char* name, const char* file, bool dash) {
  if (slot != nullptr) {
    REFUSE("", std::string(name) + " given twice; give it once");
  }
  // A word that begins with "-" is taken for a forgotten name, not for a file; "-" alone is
  // standard output.
  if (file == nullptr || file[0] == EOS || (file[0] == MINUS && !(dash && is_dash(file)))) {
    REFUSE("", std::string(name) + " needs a file name after it");
  }
  slot = file;
}

// Reads the word of one dash ARG (not -I, -o or -d) by the letter rule; when WARN and it holds
// letters that mean nothing beside those that do, says how it was read. Changes R.
void read_letters(const Arg& arg, bool warn, Request& r) {
  std::string read = "-";
  bool other = false;
  for (int c = 2; arg[c] != EOS; ++c) {
    bool meant = false;
    for (const Letter& l : LETTERS) {
      meant = meant || arg[c] == l.letter;
    }
    other = other || !meant;
  }
  for (const Letter& l : LETTERS) {
    if (std::strchr(text_of(arg) + 1, l.letter) != nullptr) {
      r.on[l.option] = true;
      read += static_cast<char>(l.letter);
    }
  }
  // A word without those letters turns nothing on, as it never did.
  if (warn && other && read.size() > 1) {
    REPORT("", std::string(text_of(arg)) + " is read as " + read +
                   "; only the letters i and e mean something after one dash (see --help)");
  }
}

// Reads the long option ARG, argument K: its value from the word itself after "=", or from
// the next word, which K then moves past. Changes R and K.
void read_long(int argc, const ArgTable& argv, int& k, Request& r) {
  const char* word = text_of(argv[k]);
  const char* eq = std::strchr(word, '=');
  const std::size_t len = eq != nullptr ? static_cast<std::size_t>(eq - word) : std::strlen(word);
  const LongOption* o = long_option(word, len);
  if (o == nullptr) {
    REFUSE("",
           "unknown option " + std::string(word, len) + "; the long options are " + long_options());
  }
  if (!o->file) {
    if (eq != nullptr) {
      REFUSE("", std::string(o->name) + " takes no value; write " + o->name + " alone");
    }
    if (o->option >= 0) {
      r.on[o->option] = true;
    }
    return;
  }
  const char* file = eq != nullptr ? eq + 1 : (k < argc ? text_of(argv[k + 1]) : nullptr);
  if (eq == nullptr && k < argc) {
    r.roles[static_cast<std::size_t>(++k)] = Role::kValue;
  }
  const bool out = o->option == OUTPUTOPT;
  take_file(out ? r.out : r.dep, o->name, file, out);
}

// Reads the command line as a whole; a word of letters that mean nothing is reported when
// WARN. A word that cannot be followed is refused, and the run stops.
Request read_request(int argc, const ArgTable& argv, bool warn) {
  Request r;
  r.roles.assign(static_cast<std::size_t>(argc) + 1, Role::kName);
  bool options = true;  // "--" not met yet
  for (int k = 1; k <= argc; ++k) {
    const Arg& arg = argv[k];
    const auto role = static_cast<std::size_t>(k);
    if (!options || arg[1] != MINUS || arg[2] == EOS) {
      r.names.push_back(k);  // a name, "-" or one after "--"
    } else if (is_word(arg, "--")) {
      r.roles[role] = Role::kEnd;
      options = false;
    } else if (arg[2] == MINUS) {
      r.roles[role] = Role::kOption;
      read_long(argc, argv, k, r);
    } else if (is_word(arg, "-o") || is_word(arg, "-d")) {
      r.roles[role] = Role::kOption;
      const char* file = k < argc ? text_of(argv[k + 1]) : nullptr;
      if (k < argc) {
        r.roles[static_cast<std::size_t>(k) + 1] = Role::kValue;
      }
      const bool out = is_word(arg, "-o");
      take_file(out ? r.out : r.dep, text_of(arg), file, out);
      ++k;
    } else if (is_incdir(arg)) {
      r.roles[role] = Role::kFolder;
      if (arg[3] == EOS) {
        // The folder may be any name but one that begins with "-", taken for a forgotten
        // folder.
        if (k == argc || argv[k + 1][1] == MINUS || argv[k + 1][1] == EOS) {
          REFUSE("", "-I needs a folder after it: -I DIR or -IDIR");
        }
        r.roles[static_cast<std::size_t>(++k)] = Role::kFolder;
      }
    } else {
      r.roles[role] = Role::kOption;
      read_letters(arg, warn, r);
    }
  }
  return r;
}

// The name of the output file: the second file name, or the one -o or --output gives;
// nullptr for standard output.
const char* out_name(const Request& r, const ArgTable& argv) {
  const char* name = r.names.size() >= MAXNAMES ? text_of(argv[r.names[1]]) : r.out;
  return name != nullptr && !is_dash(name) ? name : nullptr;
}

// Refuses a command line that cannot be followed, before anything is opened.
void check_request(const Request& r, const ArgTable& argv) {
  if (r.names.size() > MAXNAMES) {
    REFUSE("", std::to_string(r.names.size()) +
                   " file names given; f77ify translates one file: " + SYNOPSIS);
  }
  if (r.names.size() == MAXNAMES && r.out != nullptr) {
    REFUSE("", "two output files given, " + std::string(text_of(argv[r.names[1]])) + " and -o " +
                   r.out + "; name one");
  }
  if (r.dep != nullptr && out_name(r, argv) == nullptr) {
    REFUSE("",
           "-d needs a named output file, the target of its rule; name one: "
           "f77ify INPUT -o OUTPUT -d FILE");
  }
}

}  // namespace

bool ISOPTION(int argc, const ArgTable& argv, int k) {
  // Tested first: a command line of a thousand folders need not be read once for each.
  if (k < 1 || k > argc || argv[k][1] != MINUS || argv[k][2] == EOS || is_incdir(argv[k])) {
    return false;
  }
  return read_request(argc, argv, false).roles[static_cast<std::size_t>(k)] == Role::kOption;
}

const char* INCDIRARG(int argc, const ArgTable& argv, int k) {
  if (k < 1 || k > argc || !is_incdir(argv[k])) {
    return nullptr;
  }
  // After "--" a word is a file name, whatever it looks like.
  for (int j = 1; j < k; ++j) {
    if (is_word(argv[j], "--")) {
      return nullptr;
    }
  }
  if (argv[k][3] != EOS) {
    return text_of(argv[k]) + 2;
  }
  return k < argc ? text_of(argv[k + 1]) : nullptr;
}

bool HASOPTION(int argc, const ArgTable& argv, int option) {
  return option >= 0 && option < OPTKINDS && read_request(argc, argv, false).on[option];
}

const char* INNAME(int argc, const ArgTable& argv) {
  const Request r = read_request(argc, argv, false);
  const char* name = r.names.empty() ? nullptr : text_of(argv[r.names[0]]);
  return name != nullptr && !is_dash(name) ? name : nullptr;
}

const char* OUTNAME(int argc, const ArgTable& argv) {
  return out_name(read_request(argc, argv, false), argv);
}

const char* DEPNAME(int argc, const ArgTable& argv) {
  return read_request(argc, argv, false).dep;
}

void STDARGS(int argc, const ArgTable& argv, int& inunit, int& outunit) {
  if (argc < 0) {
    FPUTSTR(ERRUNIT, "***ERROR: argc < 0 in STDARGS");
    FPUTC(ERRUNIT, NEWLINE);
    platform::stop(platform::EXITSTOP);
  }
  const Request r = read_request(argc, argv, true);
  check_request(r, argv);
  const char* in = INNAME(argc, argv);
  const char* out = out_name(r, argv);
  inunit = STDIN;
  outunit = STDOUT;
  if (in != nullptr) {
    inunit = FOPEN(inunit, std::string(in), READ);
    if (inunit == -1) {
      REPORT(in, "cannot open the input file for reading; check its name");
    }
  }
  if (out != nullptr) {
    // Writing the input file would destroy it as it is read: refuse before it is opened.
    if (inunit != -1 && FSAME(inunit, std::string(out))) {
      REFUSE("",
             "output file " + std::string(out) + " is the input file; name another output file");
    }
    outunit = FOPEN(outunit, std::string(out), REPLACE);
    if (outunit == -1) {
      REPORT(out, "cannot open the output file for writing; check its name and its folder");
    }
  }
  if (inunit == STDIN && platform::stdin_is_terminal()) {
    REPORT("", "reading the source from the terminal; end it with Ctrl-D");
  }
}
