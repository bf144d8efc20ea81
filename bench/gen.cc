// f77gen: writes deterministic, realistic extended-dialect Fortran source for the speed benchmark.
//
// Usage: f77gen [-s SEED] [-o FILE] MEGABYTES
//
// Writes at least MEGABYTES x 1,000,000 bytes (finishing the program unit under way, so a few
// kilobytes more) to FILE or standard output. The same seed and size always give the same bytes:
// the generator uses its own random number generator and no library distribution.
//
// The source stays within what the translator accepts, so that the whole file translates with
// exit status 0 and no diagnostic: lines of at most 132 columns, at most a few blocks open at a
// time (never more than 16), every DO WHILE and unlabelled DO closed by END DO, and a bounded
// number of generated labels (each DO WHILE without a label of its own and each unlabelled DO
// takes one, and they run from 7701 to 99999). Statement labels of the source stay below 7700.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace {

inline constexpr int kMaxCols = 132;              // the translator cuts input lines after this
inline constexpr int kMaxOpenBlocks = 16;         // its stack of DO WHILE and unlabelled DO blocks
inline constexpr long kMaxGenLabels = 90000;      // 7701 + 90000 stays below 99999
inline constexpr long kGenLabelsPerMB = 600;      // spread of generated labels over the file
inline constexpr int kMaxUserLabel = 7690;        // source labels stay below the generated ones
inline constexpr int kMaxDepth = 6;               // nesting of loops and IF blocks
inline constexpr std::size_t kFlushAt = 1 << 20;  // bytes collected before a write

// splitmix64: small, fast and the same on every platform.
struct Rng {
  std::uint64_t state;
};

std::uint64_t next(Rng& r) {
  std::uint64_t z = (r.state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// A number from 0 to N - 1.
int below(Rng& r, int n) {
  return static_cast<int>(((next(r) >> 32) * static_cast<std::uint64_t>(n)) >> 32);
}

bool chance(Rng& r, int percent) {
  return below(r, 100) < percent;
}

template <std::size_t N>
const char* pick(Rng& r, const char* const (&list)[N]) {
  return list[below(r, static_cast<int>(N))];
}

// How the letters of one program unit are written.
enum class Case { kLower, kUpper, kCapital, kMixed };

struct Gen {
  Rng rng;
  std::FILE* out;
  std::string buf;                     // lines not yet written
  std::uint64_t flushed;               // bytes already written
  std::uint64_t lines;                 // lines generated
  long gen_labels;                     // generated labels the translator will hand out
  int open_blocks;                     // DO WHILE and unlabelled DO blocks open now
  int next_label;                      // next statement label of the current program unit
  Case style;                          // letter case of the current program unit
  int units;                           // program units written
  bool in_program;                     // the current program unit is a main program
  std::vector<const char*> loop_vars;  // variables of the enclosing DO loops
};

std::uint64_t written(const Gen& g) {
  return g.flushed + g.buf.size();
}

void flush(Gen& g) {
  if (!g.buf.empty() && std::fwrite(g.buf.data(), 1, g.buf.size(), g.out) != g.buf.size()) {
    std::perror("f77gen: write");
    std::exit(1);
  }
  g.flushed += g.buf.size();
  g.buf.clear();
}

// Appends one line; a line over the column limit would be cut by the translator, so it is a bug.
void put_line(Gen& g, std::string_view s) {
  if (s.size() > kMaxCols) {
    std::fprintf(stderr, "f77gen: internal error: line of %zu columns\n", s.size());
    std::exit(2);
  }
  g.buf.append(s);
  g.buf.push_back('\n');
  ++g.lines;
  if (g.buf.size() >= kFlushAt) {
    flush(g);
  }
}

char upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
bool is_letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Applies the unit's letter case to S (written in lower case) outside apostrophe-quoted text.
std::string cased(Gen& g, std::string_view s) {
  std::string t(s);
  if (g.style == Case::kLower) {
    return t;
  }
  bool quoted = false;
  bool word_start = true;
  int word_mode = 0;  // kMixed: 0 lower, 1 upper, 2 capital
  for (char& c : t) {
    if (c == '\'') {
      quoted = !quoted;
      word_start = true;
      continue;
    }
    if (quoted) {
      continue;
    }
    if (!is_letter(c)) {
      word_start = true;
      continue;
    }
    if (word_start && g.style == Case::kMixed) {
      word_mode = below(g.rng, 3);
    }
    switch (g.style) {
    case Case::kUpper:
      c = upper(c);
      break;
    case Case::kCapital:
      if (word_start) {
        c = upper(c);
      }
      break;
    case Case::kMixed:
      if (word_mode == 1 || (word_mode == 2 && word_start)) {
        c = upper(c);
      }
      break;
    case Case::kLower:
      break;
    }
    word_start = false;
  }
  return t;
}

// ---- Vocabulary -------------------------------------------------------------------------------

const char* const kScalars[] = {"x",    "y",     "z",    "tol",   "alpha", "beta", "sum",
                                "temp", "xnew",  "xold", "dx",    "eps",   "rate", "flux",
                                "rho",  "theta", "err",  "resid", "scale", "t0",   "dt"};
const char* const kInts[] = {"n", "m", "nmax", "ierr", "count", "iter", "kmax", "lda", "nx"};
const char* const kIndex[] = {"i", "j", "k", "l", "ii", "jj", "kk", "ip"};
const char* const kArrays[] = {"a", "b", "work", "vec", "coef", "buf", "w", "q"};
const char* const kMatrices[] = {"c", "grid"};
const char* const kStrings[] = {"name", "line", "msg", "title", "label", "word", "key"};
const char* const kFuncs1[] = {"sqrt", "abs", "exp", "dble", "sin", "log"};
const char* const kFuncs2[] = {"max", "min", "mod", "sign", "atan2"};
const char* const kCallees[] = {"report", "logmsg", "setup",  "solve", "update", "scatter",
                                "gather", "trace",  "putstr", "check", "dump",   "assemble"};
const char* const kUnitNames[] = {"solv",  "mesh", "flux", "rdinp", "wrout", "assm", "bound",
                                  "relax", "intg", "dump", "parse", "sortq", "fft",  "bsplin"};
const char* const kRel[] = {".lt.", ".le.", ".gt.", ".ge.", ".eq.", ".ne."};
const char* const kOps[] = {" + ", " - ", " * ", " / ", "*", "+", "-"};
const char* const kNumbers[] = {"1",     "2",      "10",      "1.0d0",  "0.5d0",     "2.0",
                                "1.5e3", "1.0e-6", "100",     "0.25d0", "3.14159d0", "(-1)",
                                "1e-12", "64",     "0.001d0", "2.5e-3", "1000"};

// Texts of character constants, written as they appear between the apostrophes: doubled
// apostrophes and exclamation marks inside them are part of the constant.
const char* const kPhrases[] = {"can''t open file!",
                                "done!",
                                "result = ",
                                "it''s over",
                                "warning: don''t stop!",
                                "Hello, World!",
                                "x!y",
                                "!!",
                                "value of ''n'' is",
                                "matrix is singular!",
                                "O''Brien",
                                "end of data",
                                "100% done!",
                                "Bang! bang!",
                                "(not) converged",
                                "iteration",
                                "Residual norm:",
                                "''quoted'' and !bang",
                                " ",
                                "ERROR: bad input ! check unit 5",
                                "don''t",
                                "a''b''c",
                                "end do",
                                "do while",
                                "C not a comment",
                                "* not a comment either",
                                "Step size too small!"};

// Free text of comments; apostrophes here need not be balanced.
const char* const kRemarks[] = {"compute the residual",
                                "don't change this! it's tuned",
                                "check for convergence",
                                "update the boundary values",
                                "TODO: vectorise",
                                "see the note above",
                                "loop over rows, then columns",
                                "it's faster this way",
                                "scale by the step size (dt)",
                                "Gauss-Seidel sweep",
                                "'quoted' remark",
                                "keep in sync with the caller's layout",
                                "bounds are inclusive!",
                                "Newton step",
                                "do while (x) -- not code",
                                "end do",
                                "*** important ***",
                                "Fixed 1987-03-14 by J. O'Neil"};

// ---- Pieces of statements ---------------------------------------------------------------------

// Joins PIECES in order. Unlike the operands of "+" or of a call, the elements of a braced list
// are evaluated left to right, so the random choices made while building them always come in
// the same order, whatever the compiler.
std::string cat(std::initializer_list<std::string_view> pieces) {
  std::string s;
  for (std::string_view p : pieces) {
    s += p;
  }
  return s;
}

std::string quote(Gen& g) {
  std::string s(1, '\'');
  s += pick(g.rng, kPhrases);
  s += '\'';
  return s;
}

std::string term(Gen& g) {
  switch (below(g.rng, 6)) {
  case 0:
  case 1:
    return pick(g.rng, kScalars);
  case 2:
    return cat({pick(g.rng, kArrays), "(", pick(g.rng, kIndex), ")"});
  case 3:
    return cat({pick(g.rng, kMatrices), "(", pick(g.rng, kIndex), ", ", pick(g.rng, kIndex), ")"});
  case 4:
    return pick(g.rng, kNumbers);
  default:
    if (chance(g.rng, 50)) {
      return cat({pick(g.rng, kFuncs1), "(", pick(g.rng, kScalars), ")"});
    }
    return cat(
        {pick(g.rng, kFuncs2), "(", pick(g.rng, kScalars), ", ", pick(g.rng, kScalars), ")"});
  }
}

std::string expr(Gen& g, int terms) {
  std::string s = term(g);
  for (int t = 1; t < terms; ++t) {
    s += pick(g.rng, kOps);
    s += term(g);
  }
  return s;
}

// One comparison; string comparisons quote text without parentheses, so that parenthesis
// counting in a DO WHILE condition stays right.
std::string relation(Gen& g) {
  switch (below(g.rng, 5)) {
  case 0:
    return cat({pick(g.rng, kStrings), "(", pick(g.rng, kIndex), ":", pick(g.rng, kIndex), ") ",
                chance(g.rng, 50) ? ".ne. " : ".eq. ", chance(g.rng, 50) ? "' '" : "'!'"});
  case 1:
    return cat({pick(g.rng, kIndex), " ", pick(g.rng, kRel), " ", pick(g.rng, kInts)});
  case 2:
    return std::string(pick(g.rng, kStrings)) + " .ne. 'don''t'";
  default:
    return cat({term(g), " ", pick(g.rng, kRel), " ", term(g)});
  }
}

std::string condition(Gen& g, int clauses) {
  std::string s = relation(g);
  for (int c = 1; c < clauses; ++c) {
    s += chance(g.rng, 60) ? " .and. " : " .or. ";
    if (chance(g.rng, 40)) {
      s += '(';
      s += relation(g);
      s += ')';
    } else {
      s += relation(g);
    }
  }
  return s;
}

// A condition of at most CLAUSES comparisons and at most ROOM characters.
std::string condition_within(Gen& g, int clauses, std::size_t room) {
  for (;;) {
    std::string s = condition(g, clauses);
    if (s.size() <= room) {
      return s;
    }
    if (clauses > 1) {
      --clauses;
    }
  }
}

std::string indent(int depth) {
  return std::string(6 + 2 * depth, ' ');
}

// The label field of a source line: right-aligned mostly, sometimes left-aligned.
std::string label_field(Gen& g, int label) {
  std::string digits = std::to_string(label);
  std::string field = chance(g.rng, 85) ? std::string(5 - digits.size(), ' ') + digits
                                        : digits + std::string(5 - digits.size(), ' ');
  return field + " ";
}

int new_label(Gen& g) {
  int label = g.next_label;
  g.next_label += 10;
  return label;
}

bool labels_left(const Gen& g, int n) {
  return g.next_label + 10 * (n - 1) <= kMaxUserLabel;
}

// Appends "  ! remark" to LINE when it fits and the dice say so.
void maybe_remark(Gen& g, std::string& line, int percent) {
  if (!chance(g.rng, percent)) {
    return;
  }
  std::string remark = cat({std::string(below(g.rng, 3) + 1, ' '), "! ", pick(g.rng, kRemarks)});
  if (line.size() + remark.size() <= kMaxCols) {
    line += remark;
  }
}

// A statement line from column 7 (indented by DEPTH), letters in the unit's case.
void stmt(Gen& g, int depth, std::string_view text, int remark_percent = 12) {
  std::string line = indent(depth) + cased(g, text);
  maybe_remark(g, line, remark_percent);
  put_line(g, line);
}

void labelled(Gen& g, int depth, int label, std::string_view text, int remark_percent = 8) {
  std::string line = cat({label_field(g, label), std::string(2 * depth, ' '), cased(g, text)});
  maybe_remark(g, line, remark_percent);
  put_line(g, line);
}

void comment_lines(Gen& g, int depth) {
  int n = 1 + below(g.rng, 3);
  for (int c = 0; c < n; ++c) {
    std::string remark = pick(g.rng, kRemarks);
    switch (below(g.rng, 6)) {
    case 0:
      put_line(g, "C     " + remark);
      break;
    case 1:
      put_line(g, "c     " + remark);
      break;
    case 2:
      put_line(g, "*     " + remark);
      break;
    case 3:
      put_line(g, "! " + remark);
      break;
    case 4:
      put_line(g, indent(depth) + "! " + remark);
      break;
    default:
      put_line(g, "C" + std::string(kMaxCols - 1, '-'));
      break;
    }
  }
}

void assignment(Gen& g, int depth) {
  std::string lhs = chance(g.rng, 50) ? std::string(pick(g.rng, kScalars))
                                      : cat({pick(g.rng, kArrays), "(", pick(g.rng, kIndex), ")"});
  stmt(g, depth, lhs + " = " + expr(g, 1 + below(g.rng, 4)));
}

void string_stmt(Gen& g, int depth) {
  switch (below(g.rng, 4)) {
  case 0:
    stmt(g, depth,
         cat({"call ", pick(g.rng, kCallees), "(", quote(g), ", ", pick(g.rng, kInts), ")"}));
    break;
  case 1:
    stmt(g, depth, cat({"write (*, *) ", quote(g), ", ", pick(g.rng, kScalars)}));
    break;
  case 2:
    stmt(g, depth, cat({pick(g.rng, kStrings), " = ", quote(g)}));
    break;
  default:
    stmt(g, depth, cat({"print *, ", quote(g), ", ", quote(g)}));
    break;
  }
}

// A statement that runs to between 90 and 132 columns.
void long_stmt(Gen& g, int depth) {
  std::size_t target = 90 + static_cast<std::size_t>(below(g.rng, kMaxCols - 90 + 1));
  std::size_t room = target - indent(depth).size();
  std::string text;
  if (chance(g.rng, 50)) {
    text = std::string("call ") + pick(g.rng, kCallees) + "(";
    bool first = true;
    for (;;) {
      std::string arg = chance(g.rng, 30) ? quote(g) : term(g);
      std::string piece = (first ? "" : ", ") + arg;
      if (text.size() + piece.size() + 1 > room) {
        break;
      }
      text += piece;
      first = false;
    }
    if (first) {
      text += pick(g.rng, kInts);
    }
    text += ")";
  } else {
    text = cat({pick(g.rng, kScalars), " = ", term(g)});
    for (;;) {
      std::string piece = cat({pick(g.rng, kOps), term(g)});
      if (text.size() + piece.size() > room) {
        break;
      }
      text += piece;
    }
  }
  stmt(g, depth, text, 0);
}

// A statement continued over two or three lines, with a mark in column 6.
void continued_stmt(Gen& g, int depth) {
  static const char kMarks[] = {'&', '+', '1', '*', '$'};
  int parts = 2 + below(g.rng, 2);
  std::string first = cat({"call ", pick(g.rng, kCallees), "(", term(g), ", ", quote(g), ","});
  stmt(g, depth, first, 0);
  char mark = kMarks[below(g.rng, sizeof kMarks)];
  for (int p = 1; p < parts; ++p) {
    std::string text = p + 1 < parts ? cat({term(g), ", ", quote(g), ","}) : term(g) + ")";
    std::string line =
        "     " + std::string(1, mark) + std::string(2 * depth + 4, ' ') + cased(g, text);
    maybe_remark(g, line, 10);
    put_line(g, line);
  }
}

void if_one_line(Gen& g, int depth) {
  std::string then;
  switch (below(g.rng, 3)) {
  case 0:
    then = cat({pick(g.rng, kScalars), " = ", expr(g, 2)});
    break;
  case 1:
    then = cat({"call ", pick(g.rng, kCallees), "(", quote(g), ", ierr)"});
    break;
  default:
    then = g.in_program ? "stop" : "return";
    break;
  }
  std::size_t room = kMaxCols - indent(depth).size() - then.size() - 6;
  stmt(g, depth, "if (" + condition_within(g, 1 + below(g.rng, 2), room) + ") " + then);
}

// A forward jump over a few statements to a labelled CONTINUE.
void jump(Gen& g, int depth) {
  if (!labels_left(g, 1)) {
    assignment(g, depth);
    return;
  }
  int label = new_label(g);
  std::size_t room = kMaxCols - indent(depth).size() - 16;
  stmt(g, depth, "if (" + condition_within(g, 1, room) + ") go to " + std::to_string(label));
  int n = 1 + below(g.rng, 3);
  for (int s = 0; s < n; ++s) {
    assignment(g, depth);
  }
  labelled(g, depth, label, "continue");
}

void formatted_write(Gen& g, int depth) {
  if (!labels_left(g, 1)) {
    string_stmt(g, depth);
    return;
  }
  int label = new_label(g);
  stmt(g, depth,
       cat({"write (6, ", std::to_string(label), ") ", pick(g.rng, kScalars), ", ",
            pick(g.rng, kInts)}));
  labelled(g, depth, label, cat({"format (1x, ", quote(g), ", f12.5, ", quote(g), ", i6)"}));
}

void body(Gen& g, int depth, int items);

void block_if(Gen& g, int depth) {
  std::size_t room = kMaxCols - indent(depth).size() - 20;
  stmt(g, depth, "if (" + condition_within(g, 1 + below(g.rng, 3), room) + ") then");
  body(g, depth + 1, 1 + below(g.rng, 5));
  if (chance(g.rng, 25)) {
    stmt(g, depth, "else if (" + condition_within(g, 1 + below(g.rng, 2), room) + ") then");
    body(g, depth + 1, 1 + below(g.rng, 4));
  }
  if (chance(g.rng, 40)) {
    stmt(g, depth, "else");
    body(g, depth + 1, 1 + below(g.rng, 4));
  }
  stmt(g, depth, chance(g.rng, 70) ? "end if" : "endif");
}

// The lines "do while (" ... ")" of a DO WHILE, the condition on one line or spread over
// several, each further line a continuation line. FIRST (label field and indentation) is what
// stands before "do while".
void do_while_lines(Gen& g, const std::string& first) {
  std::string head = first + cased(g, "do while (");
  if (chance(g.rng, 70)) {
    std::size_t room = kMaxCols - head.size() - 1;
    std::string line = head + cased(g, condition_within(g, 1 + below(g.rng, 3), room) + ")");
    maybe_remark(g, line, 15);
    put_line(g, line);
    return;
  }
  // Split at the logical operators; each continuation line adds one clause.
  int clauses = 2 + below(g.rng, 2);
  std::string line = head + cased(g, cat({"(", relation(g), ")"}));
  std::string pad = "     &" + std::string(head.size() - 6, ' ');
  for (int c = 1; c < clauses; ++c) {
    line += cased(g, chance(g.rng, 60) ? " .and." : " .or.");
    put_line(g, line);
    line = pad + cased(g, cat({"(", relation(g), ")"}));
  }
  line += ")";
  maybe_remark(g, line, 15);
  put_line(g, line);
}

void end_do(Gen& g, int depth) {
  static const char* const kEnd[] = {"end do", "end do", "end  do", "end do"};
  stmt(g, depth, pick(g.rng, kEnd), 5);
}

bool in_use(const Gen& g, const char* var) {
  for (const char* v : g.loop_vars) {
    if (std::strcmp(v, var) == 0) {
      return true;
    }
  }
  return false;
}

void loop(Gen& g, int depth) {
  // Generated labels are spread evenly over the file and never pass the limit.
  long allowed = 100 + static_cast<long>(written(g) * kGenLabelsPerMB / 1000000);
  bool may_generate =
      g.gen_labels < allowed && g.gen_labels < kMaxGenLabels && g.open_blocks < kMaxOpenBlocks;
  bool may_label = labels_left(g, 1);
  int kind = below(g.rng, 100);
  int which;  // 0 labelled DO, 1 DO WHILE with a label, 2 unlabelled DO, 3 DO WHILE
  if (kind < 45) {
    which = 0;
  } else if (kind < 72) {
    which = 1;
  } else if (kind < 88) {
    which = 2;
  } else {
    which = 3;
  }
  if (which >= 2 && !may_generate) {
    which -= 2;
  }
  if (which <= 1 && !may_label) {
    which += 2;
    if (!may_generate) {
      assignment(g, depth);
      return;
    }
  }
  if (which == 1 && g.open_blocks >= kMaxOpenBlocks) {
    which = 0;
  }
  // A DO variable is never the variable of an enclosing DO loop.
  const char* var = pick(g.rng, kIndex);
  while (in_use(g, var)) {
    var = pick(g.rng, kIndex);
  }
  std::string range = cat({var, " = ", chance(g.rng, 70) ? "1" : pick(g.rng, kInts), ", ",
                           pick(g.rng, kInts), chance(g.rng, 20) ? ", 2" : ""});
  int items = 1 + below(g.rng, 7 - depth);
  switch (which) {
  case 0: {
    int label = new_label(g);
    stmt(g, depth, "do " + std::to_string(label) + (chance(g.rng, 10) ? ", " : " ") + range);
    g.loop_vars.push_back(var);
    body(g, depth + 1, items);
    g.loop_vars.pop_back();
    labelled(g, depth, label, chance(g.rng, 85) ? "continue" : "x = x + 1.0d0");
    break;
  }
  case 1: {
    int label = new_label(g);
    ++g.open_blocks;
    do_while_lines(g, label_field(g, label) + std::string(2 * depth, ' '));
    body(g, depth + 1, items);
    end_do(g, depth);
    --g.open_blocks;
    break;
  }
  case 2:
    ++g.gen_labels;
    ++g.open_blocks;
    stmt(g, depth, (chance(g.rng, 10) ? "do   " : "do ") + range);
    g.loop_vars.push_back(var);
    body(g, depth + 1, items);
    g.loop_vars.pop_back();
    end_do(g, depth);
    --g.open_blocks;
    break;
  default:
    ++g.gen_labels;
    ++g.open_blocks;
    do_while_lines(g, indent(depth));
    body(g, depth + 1, items);
    end_do(g, depth);
    --g.open_blocks;
    break;
  }
}

void item(Gen& g, int depth) {
  int r = below(g.rng, 100);
  if (depth < kMaxDepth && r < 9) {
    loop(g, depth);
  } else if (depth < kMaxDepth && r < 13) {
    block_if(g, depth);
  } else if (r < 17) {
    comment_lines(g, depth);
  } else if (r < 20) {
    put_line(g, "");
  } else if (r < 25) {
    long_stmt(g, depth);
  } else if (r < 29) {
    continued_stmt(g, depth);
  } else if (r < 39) {
    string_stmt(g, depth);
  } else if (r < 42) {
    jump(g, depth);
  } else if (r < 44) {
    formatted_write(g, depth);
  } else if (r < 50) {
    if_one_line(g, depth);
  } else {
    assignment(g, depth);
  }
}

void body(Gen& g, int depth, int items) {
  for (int i = 0; i < items; ++i) {
    item(g, depth);
  }
}

void declarations(Gen& g) {
  if (chance(g.rng, 60)) {
    stmt(g, 0, "implicit none", 0);
  }
  stmt(g, 0, "integer i, j, k, l, ii, jj, kk, ip, n, m, nmax, ierr, count, iter, kmax, lda, nx");
  stmt(g, 0, "double precision x, y, z, tol, alpha, beta, sum, temp, xnew, xold, dx, eps, rate", 0);
  stmt(g, 0, "double precision flux, rho, theta, err, resid, scale, t0, dt", 0);
  stmt(g, 0, "double precision a(100), b(100), c(100, 100), work(512), vec(64), grid(10, 10)", 0);
  stmt(g, 0, "double precision coef(8), buf(256), w(100), q(100)", 0);
  stmt(g, 0, "character*80 name, line, msg, title, label, word, key");
  if (chance(g.rng, 50)) {
    stmt(g, 0, "data title /'it''s a title!'/");
  }
}

void program_unit(Gen& g) {
  g.next_label = 10;
  int style = below(g.rng, 100);
  g.style = style < 45   ? Case::kLower
            : style < 70 ? Case::kUpper
            : style < 85 ? Case::kCapital
                         : Case::kMixed;
  std::string name = std::string(pick(g.rng, kUnitNames)) + std::to_string(g.units);
  ++g.units;

  put_line(g, "C" + std::string(71, '='));
  put_line(g, "C     " + name + " -- " + pick(g.rng, kRemarks));
  if (chance(g.rng, 50)) {
    put_line(g, "c     " + std::string(pick(g.rng, kRemarks)));
  }
  put_line(g, "*");
  int kind = g.units == 1 ? 0 : 1 + below(g.rng, 9);  // one main program, first
  g.in_program = kind == 0;
  if (kind == 0) {
    stmt(g, 0, "program " + name, 0);
  } else if (kind < 3) {
    stmt(g, 0, "double precision function " + name + "(x, n)", 0);
  } else {
    stmt(g, 0, "subroutine " + name + "(a, b, c, n, m, ierr)", 0);
  }
  declarations(g);
  put_line(g, "");
  body(g, 0, 15 + below(g.rng, 60));
  if (kind == 0) {
    stmt(g, 0, "stop", 0);
  } else {
    if (kind < 3) {
      stmt(g, 0, name + " = x", 0);
    }
    stmt(g, 0, "return", 0);
  }
  stmt(g, 0, "end", 0);
  for (int b = below(g.rng, 3); b > 0; --b) {
    put_line(g, "");
  }
}

[[noreturn]] void usage() {
  std::fprintf(stderr, "usage: f77gen [-s SEED] [-o FILE] MEGABYTES\n");
  std::exit(2);
}

bool parse_number(const char* s, std::uint64_t& value) {
  if (*s == '\0') {
    return false;
  }
  char* end = nullptr;
  unsigned long long v = std::strtoull(s, &end, 10);
  if (*end != '\0' || *s == '-') {
    return false;
  }
  value = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t seed = 1;
  std::uint64_t megabytes = 0;
  const char* path = nullptr;
  bool have_size = false;
  for (int a = 1; a < argc; ++a) {
    if (std::strcmp(argv[a], "-s") == 0 && a + 1 < argc) {
      if (!parse_number(argv[++a], seed)) {
        usage();
      }
    } else if (std::strcmp(argv[a], "-o") == 0 && a + 1 < argc) {
      path = argv[++a];
    } else if (!have_size && parse_number(argv[a], megabytes)) {
      have_size = true;
    } else {
      usage();
    }
  }
  if (!have_size) {
    usage();
  }

  Gen g{};
  g.rng.state = seed;
  g.out = stdout;
  if (path != nullptr) {
    g.out = std::fopen(path, "wb");
    if (g.out == nullptr) {
      std::perror(path);
      return 1;
    }
  }
  g.buf.reserve(kFlushAt + 4 * kMaxCols);
  const std::uint64_t target = megabytes * 1000000;
  while (written(g) < target) {
    program_unit(g);
  }
  flush(g);
  if (std::fflush(g.out) != 0 || (path != nullptr && std::fclose(g.out) != 0)) {
    std::perror("f77gen: close");
    return 1;
  }
  std::fprintf(stderr, "f77gen: %llu bytes, %llu lines, %d program units, %ld generated labels\n",
               static_cast<unsigned long long>(g.flushed), static_cast<unsigned long long>(g.lines),
               g.units, g.gen_labels);
  return 0;
}
