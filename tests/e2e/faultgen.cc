// Writes the end-to-end fault cases whose inputs are too big to keep in a case file, then runs
// the end-to-end runner on them.
//
// Usage: e2e_faultgen CASEFILE RUNNER F77IFY
//   Writes the generated cases to CASEFILE and replaces itself by "RUNNER F77IFY CASEFILE".
//
// The expected texts are built here from the translation rules (columns, generated labels from
// 7701, lines cut after column 132), not from any run of the program.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr int kFirstLabel = 7701;  // the first generated label
constexpr int kLastLabel = 99999;  // the last label that fits in columns 1 to 5
constexpr int kMaxOpen = 16;       // blocks open at once
constexpr int kMaxRecord = 132;    // input lines are cut after this column
constexpr int kStmtWidth = 66;     // statement text on one line, columns 7 to 72
constexpr long kTenMegabytes = 10L * 1024 * 1024;
constexpr int kMaxStatement = 1000000;  // characters of one statement held at most
constexpr int kMaxArgument = 4096;      // characters of one argument taken at most
const std::string kStmt(6, ' ');        // columns 1 to 6 of a statement without a label
const std::string kCont = "     &";     // columns 1 to 6 of a continuation line

// A label right-aligned in columns 1 to 5, with column 6 blank.
std::string label_field(int label) {
  // LABEL may have at most five digits: a sixth would make the subtraction below wrap round, as
  // both operands are unsigned. 7701 gives " 7701 ", six characters in all, so the statement text
  // after it starts in column 7.
  std::string digits = std::to_string(label);
  return std::string(5 - digits.size(), ' ') + digits + " ";
}

// Writes the runner's case file format line by line and checks nothing. A caller gives title()
// first, then each section() followed by its content through line(), and status() last, since the
// runner refuses a case without a status.
class CaseFile {
 public:
  explicit CaseFile(const std::string& path) : out_(path, std::ios::binary) {}
  // Flushes first, so that a write error still hidden in the buffer shows. A stream that has
  // failed stays failed, so one call at the end covers every write before it.
  bool ok() { return static_cast<bool>(out_.flush()); }
  void title(const std::string& t) { out_ << "=== " << t << "\n"; }
  void comment(const std::string& c) { out_ << "# " << c << "\n"; }
  void section(const std::string& key) { out_ << "--- " << key << "\n"; }
  // TEXT goes out unescaped: in a plain section the runner refuses tabs and trailing blanks, and
  // it takes a line that begins with "---" or "===" as the start of something new.
  void line(const std::string& l) { out_ << l << "\n"; }
  void status(int s) { out_ << "--- status: " << s << "\n\n"; }

 private:
  std::ofstream out_;
};

// Writes TEXT, lines each ended by a line feed, as the lines of a content section.
void out_text(CaseFile& f, const std::string& text) {
  // Text after the last line feed would be dropped, so a caller must end its last line with one.
  std::size_t from = 0;
  for (std::size_t nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', from)) {
    f.line(text.substr(from, nl - from));
    from = nl + 1;
  }
}

void ten_megabyte_line(CaseFile& f) {
  f.title("a line of 10 MB is cut after column 132 and the next line is read");
  f.comment("the 132 characters kept: 6 blanks, \"x = \" and 122 letters");
  f.section("args: in.f");
  f.section("file: in.f");
  const std::string head = kStmt + "x = ";
  // The head's 10 characters count towards the total, so the line is exactly 10 MB long without
  // its line feed.
  f.line(head + std::string(static_cast<std::size_t>(kTenMegabytes) - head.size(), 'a'));
  f.line(kStmt + "end");
  f.section("stdout");
  // Text from column 7: "X = " and 122 letters, 126 characters; 66 on the first line.
  const std::size_t letters = kMaxRecord - head.size();
  // "X = " takes 4 of the 66 columns, which leaves 62 letters on the first line and 122 - 62 = 60
  // on the continuation line.
  const std::size_t first = kStmtWidth - 4;
  f.line(kStmt + "X = " + std::string(first, 'A'));
  f.line(kCont + std::string(letters - first, 'A'));
  f.line(kStmt + "END");
  f.status(0);

  f.title("a line of 10 MB without a line end on standard input: its comment is cut off");
  f.section("stdin-escaped");
  // The "\c" makes the runner leave out the line feed, so the input ends in the middle of the
  // comment. It is an escape, hence the -escaped section.
  f.line(kStmt + "y = 1 ! " + std::string(static_cast<std::size_t>(kTenMegabytes), 'z') + "\\c");
  f.section("stdout-escaped");
  // Written as \s because the runner refuses a trailing blank in a plain section.
  f.line(kStmt + "Y = 1\\s");  // the blank before the "!" stays
  f.status(0);
}

void many_lines(CaseFile& f) {
  constexpr int kLines = 200000;
  f.title("a file of 200,000 lines is translated whole");
  f.comment("every fourth line is a comment line; the others are statements");
  f.section("args: in.f out.f");
  f.section("file: in.f");
  for (int n = 1; n <= kLines; ++n) {
    f.line(n % 4 == 0 ? "c     line " + std::to_string(n) : kStmt + "i = " + std::to_string(n));
  }
  f.section("file-out: out.f");
  for (int n = 1; n <= kLines; ++n) {
    // The 50,000 comment lines leave nothing in the output, so 150,000 statements are expected,
    // with their numbers unchanged.
    if (n % 4 != 0) {
      f.line(kStmt + "I = " + std::to_string(n));
    }
  }
  f.status(0);

  f.title("a stop at line 200,000 names that line and keeps every line before it");
  constexpr int kPlain = kLines - (kMaxOpen + 1);
  f.section("args: in.f");
  f.section("file: in.f");
  for (int n = 1; n <= kPlain; ++n) {
    f.line(kStmt + "k = k + 1");
  }
  // Runs to kMaxOpen inclusive, 17 openings, while the expected output below has only 16: the one
  // that stops the run is not written.
  for (int n = 0; n <= kMaxOpen; ++n) {
    f.line(kStmt + "do while (k .gt. 0)");
  }
  f.section("stdout");
  for (int n = 1; n <= kPlain; ++n) {
    f.line(kStmt + "K = K + 1");
  }
  for (int n = 0; n < kMaxOpen; ++n) {
    // Each open DO WHILE takes the next label, here 7701 to 7716, and carries it on its IF line.
    f.line(label_field(kFirstLabel + n) + "IF(K .GT. 0) THEN");
  }
  f.section("console");
  f.line("in.f:200000: error: more than 16 DO blocks open at once; close some before opening more");
  f.status(1);
}

void deep_nesting(CaseFile& f) {
  constexpr int kBlocks = 100000;
  f.title("100,000 nested DO blocks: the 17th stops the run, the 16 before it are written");
  f.section("args: in.f");
  f.section("file: in.f");
  for (int n = 0; n < kBlocks; ++n) {
    f.line(kStmt + "do i = 1, n");
  }
  for (int n = 0; n < kBlocks; ++n) {
    f.line(kStmt + "end do");
  }
  f.section("stdout");
  for (int n = 0; n < kMaxOpen; ++n) {
    f.line(kStmt + "DO " + std::to_string(kFirstLabel + n) + " I = 1, N");
  }
  f.section("console");
  f.line("in.f:17: error: more than 16 DO blocks open at once; close some before opening more");
  f.status(1);
}

void label_limit(CaseFile& f) {
  // 99999 - 7701 + 1 = 92,299 blocks use up the labels exactly. Each block is closed before the
  // next one opens, so the limit of 16 open blocks does not come into play.
  constexpr int kBlocks = kLastLabel - kFirstLabel + 1;  // every label that fits
  f.title("a DO WHILE that needs a label past 99999 stops the run after 92,299 blocks");
  f.section("args: in.f");
  f.section("file: in.f");
  for (int n = 0; n < kBlocks; ++n) {
    f.line(kStmt + "do i = 1, 2");
    f.line(kStmt + "end do");
  }
  f.line(kStmt + "do while (.true.)");
  f.line(kStmt + "end do");
  f.section("stdout");
  for (int label = kFirstLabel; label <= kLastLabel; ++label) {
    f.line(kStmt + "DO " + std::to_string(label) + " I = 1, 2");
    f.line(label_field(label) + "CONTINUE");
  }
  f.section("console");
  f.line("in.f:" + std::to_string(2 * kBlocks + 1) +
         ": error: generated label would pass 99999; split the source into smaller files");
  f.status(1);
}

void long_statements(CaseFile& f) {
  // Each line of the condition gives its 120 letters from column 7.
  constexpr int kPerLine = 120;
  const std::string letters(kPerLine, 'x');
  const std::string upper(kPerLine, 'X');

  // The DO WHILE line itself has room for 116 of them before column 132.
  const std::string opening = kStmt + "do while (";
  // The opening is 16 characters long, so 132 - 16 = 116 letters fit. One more would be cut off
  // and the expected text would no longer match.
  const std::size_t first = kMaxRecord - opening.size();

  f.title("a DO WHILE condition of 995,996 characters is one statement of 15,091 lines");
  // 116 + 8,299 * 120 = 995,996 characters of condition. With "IF(" and ") THEN" the statement has
  // 996,005, still below kMaxStatement; the title's figures depend on this count.
  constexpr int kLines = 8300;
  f.section("args: in.f");
  f.section("file: in.f");
  f.line(opening + letters.substr(0, first));
  for (int n = 1; n < kLines; ++n) {
    // These lines have no continuation mark; the parenthesis left open on the first line is what
    // carries the condition on. The last line closes it in column 127, before the cut.
    f.line(kStmt + letters + (n == kLines - 1 ? ")" : ""));
  }
  f.line(kStmt + "end do");
  f.section("stdout");
  std::string text = "IF(" + upper.substr(0, first);
  for (int n = 1; n < kLines; ++n) {
    text += upper;
  }
  text += ") THEN";
  for (std::size_t at = 0; at < text.size(); at += kStmtWidth) {
    // Only the first piece carries the label, which the GOTO below jumps back to; the others get
    // the continuation mark in column 6.
    f.line((at == 0 ? label_field(kFirstLabel) : kCont) + text.substr(at, kStmtWidth));
  }
  f.line(kStmt + "GOTO " + std::to_string(kFirstLabel));
  f.line(kStmt + "END IF");
  // Every line after the first is a continuation line, more than FORTRAN 77 takes.
  const std::size_t conts = (text.size() + kStmtWidth - 1) / kStmtWidth - 1;
  f.section("console");
  f.line("in.f:1: warning: the statement is written with " + std::to_string(conts) +
         " continuation lines; FORTRAN 77 allows 19, and f2c refuses more: split it");
  f.status(0);

  f.title("twenty statements with more than 19 continuation lines are named, the rest counted");
  constexpr int kStatements = 22;
  // One more than the 19 allowed, so each statement just earns the warning.
  constexpr int kConts = 20;
  std::string source;
  std::string translation;
  for (int s = 0; s < kStatements; ++s) {
    source += kStmt + "call f(1,\n";
    translation += kStmt + "CALL F(1,\n";
    for (int c = 1; c <= kConts; ++c) {
      const std::string rest = c == kConts ? "1)\n" : "1,\n";
      source += kCont + rest;
      translation += kCont + rest;
    }
  }
  f.section("stdin");
  out_text(f, source);
  f.section("stdout");
  out_text(f, translation);
  f.section("console");
  for (int s = 0; s < 20; ++s) {
    f.line("standard input:" + std::to_string(1 + s * (kConts + 1)) +
           ": warning: the statement is written with 20 continuation lines; FORTRAN 77 allows "
           "19, and f2c refuses more: split it");
  }
  // 22 statements less the 20 named leave 2; a change to kStatements must change this number too.
  f.line("f77ify: warning: 2 more statements are written with more than 19 continuation lines");
  f.status(0);

  f.title("a DO WHILE condition that passes 1,000,000 characters stops the run");
  f.comment("the lines before it are kept; the statement under way is not written");
  // 1,000,000 / 120 gives 8,333, and 100 lines more make 8,433. Together they hold 116 + 8,432 *
  // 120 = 1,011,956 letters, safely past the limit, and the parenthesis is never closed.
  const int beyond = kMaxStatement / kPerLine + 100;
  f.section("args: in.f");
  f.section("file: in.f");
  f.line(kStmt + "k = 1");
  f.line(opening + letters.substr(0, first));
  for (int n = 1; n < beyond; ++n) {
    f.line(kStmt + letters);
  }
  f.section("stdout");
  f.line(kStmt + "K = 1");
  f.section("console");
  f.line("f77ify: a statement longer than " + std::to_string(kMaxStatement) +
         " characters cannot be laid out");
  f.status(1);
}

// A relative path of about LEN characters: folders of 200 letters, then the file NAME.
std::string long_path(std::size_t len, const std::string& name) {
  std::string path;
  // Adds a folder only while the folder, its slash and NAME still fit; the letters "f" then fill
  // up to exactly LEN. For 4,000 and ".f" that is 19 folders and 179 letters. The last part thus
  // never has more than 200 letters before NAME. LEN must not be less than the length of NAME.
  while (path.size() + 201 + name.size() <= len) {
    path += std::string(200, 'd') + "/";
  }
  return path + std::string(len - path.size() - name.size(), 'f') + name;
}

void long_arguments(CaseFile& f) {
  const std::string in = long_path(4000, ".f");
  // The runner puts its own case directory in front of this path when it creates the file, so the
  // length must leave room for that below the system's path limit, 4,096 bytes on Linux.
  const std::string out = long_path(4040, ".o");
  f.title("file names of 4,000 characters and more are taken");
  f.section("args: " + in + " " + out);
  f.section("file: " + in);
  f.line(kStmt + "x = 1");
  f.section("file: " + out);  // makes the output's folders
  // The file-out section compares the whole file, so this old content must be gone after the run.
  f.line("old");
  f.section("file-out: " + out);
  f.line(kStmt + "X = 1");
  f.status(0);

  // One character past the limit. The case has no stdout section, so the runner also requires
  // standard output to be empty.
  const std::string too_long(kMaxArgument + 1, 'o');
  f.title("an argument of 4,097 characters is refused, and no file is opened");
  f.section("args: in.f " + too_long);
  f.section("file: in.f");
  f.line(kStmt + "x = 1");
  f.section("console");
  f.line("f77ify: an argument longer than " + std::to_string(kMaxArgument) +
         " characters; use shorter file names");
  f.status(1);
}

void many_folders(CaseFile& f) {
  constexpr int kFolders = 1000;
  std::string folders;
  std::string looked = " in the current folder";
  for (int k = 1; k <= kFolders; ++k) {
    const std::string folder = "f" + std::to_string(k);
    // Odd folders are joined to the option, "-If1", and even ones stand apart, "-I f2". The last,
    // f1000, is of the second form.
    folders += k % 2 == 0 ? " -I " + folder : " -I" + folder;
    looked += ", " + folder;
  }
  f.title("1,000 -I folders in both forms: each is searched in order, the last one too");
  f.section("args: in.f -o out.f -d out.d" + folders);
  f.section("file: in.f");
  f.line("#include \"last.h\"");
  f.line("#include \"first.h\"");
  f.section("file: f1000/last.h");
  // Only f1000 holds last.h, so the search must go through all the folders before it. first.h is
  // in both f1 and f2 with different values, and the expected "K = 1" shows that the earlier
  // folder wins.
  f.line(kStmt + "l = 1000");
  f.section("file: f1/first.h");
  f.line(kStmt + "k = 1");
  f.section("file: f2/first.h");
  f.line(kStmt + "k = 2");
  f.section("file-out: out.f");
  f.line(kStmt + "L = 1000");
  f.line(kStmt + "K = 1");
  f.section("file-out: out.d");
  f.line("out.f: in.f \\");
  f.line(" f1000/last.h \\");
  f.line(" f1/first.h");
  // Each header is also a target without prerequisites, which keeps make from stopping when a
  // header has been deleted.
  f.line("f1000/last.h:");
  f.line("f1/first.h:");
  f.status(0);

  f.title("a name none of 1,000 -I folders holds: the message names them all");
  f.section("args: in.f" + folders);
  f.section("file: in.f");
  f.line("#include \"gone.h\"");
  f.section("stdout");
  f.line("#INCLUDE \"GONE.H\"");
  f.section("console");
  f.line("fopen: No such file or directory");
  f.line("include failure, file = gone.h");
  // The folders are listed in search order after the current one: " in the current folder, f1, f2"
  // and so on to f1000.
  f.line("in.f:1: error: cannot open gone.h for reading" + looked +
         "; the line is written through, so the translation is incomplete");
  f.status(2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: e2e_faultgen CASEFILE RUNNER F77IFY\n");
    return 2;
  }
  {
    // The inner block closes the case file before the exec, which would run no destructors.
    CaseFile f(argv[1]);
    f.comment("Written by e2e_faultgen: fault cases with generated inputs.");
    f.line("");
    ten_megabyte_line(f);
    many_lines(f);
    deep_nesting(f);
    label_limit(f);
    long_statements(f);
    long_arguments(f);
    many_folders(f);
    if (!f.ok()) {
      std::fprintf(stderr, "e2e_faultgen: cannot write %s\n", argv[1]);
      return 2;
    }
  }
  // The runner takes the program first and the case files after it, so the order differs from this
  // program's own arguments. Its exit status becomes the status of this process.
  char* runner_argv[] = {argv[2], argv[3], argv[1], nullptr};
  ::execv(argv[2], runner_argv);
  // Reached only when execv fails, since on success it does not return.
  std::perror("e2e_faultgen: exec");
  return 2;
}
