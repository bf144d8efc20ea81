// End-to-end runner: runs f77ify on the cases of one or more case files and compares every result.
//
// Usage: e2e_runner F77IFY CASEFILE... [-k TEXT]
//   Runs each case of each CASEFILE (only those whose title contains TEXT, with -k) and prints a
//   diff for every mismatch, then a last line "N passed, N failed". Exits 1 when a case failed,
//   a case file is malformed or a case file holds no case, 0 otherwise.
//
// Case file format. A case starts with a line "=== TITLE" and runs to the next such line. Inside a
// case, a line "--- KEY" or "--- KEY: VALUE" starts a section. Content sections take the lines
// that follow, up to the next "---" or "===" line: each line stands for its characters and a line
// feed. A content section whose key ends in "-escaped" decodes these escapes in its lines:
//   \\ backslash   \t tab   \r carriage return   \n line feed   \s blank   \xHH any byte
//   \c at the very end of a line: this line has no line feed (a file without a final line end)
// Lines of plain sections may not hold a tab, a carriage return or trailing blanks (they would be
// invisible in the case file); write them in an -escaped section. Lines that begin with "---" or
// "===" can be written only in an -escaped section (as \x2d-- or \x3d==).
//
// Set-up of the run (in the case's own fresh directory, which is also the working directory):
//   --- args: WORDS        the program's arguments: words separated by blanks; '...' holds any
//                          text but an apostrophe literally (blanks and double quotes included);
//                          '' is an empty argument. No args section: no arguments.
//   --- file: NAME         content: a file to create before the run (its directories are made)
//   --- dir: NAME          an (empty) directory to create
//   --- symlink: NAME -> TARGET
//   --- hardlink: NAME -> TARGET   (TARGET is one of the case's files)
//   --- stdin              content: standard input. No stdin section: /dev/null.
//   --- stdin: closed      the program starts with standard input closed
//   --- stdin-from: pipe   the stdin section's content comes through a pipe, not a file
//   --- stdout-into: full  standard output goes to /dev/full;  "closed": it is closed;
//                          "pipe": it is a pipe that the runner reads
//
// Expectations (the program runs detached from any terminal; the console is standard error):
//   --- stdout             content: the exact standard output. No stdout section: it must be
//                          empty (no section is needed when the output is redirected).
//   --- stdout: any        standard output is not compared.
//   --- stdout-tail        content: standard output must end with exactly this text.
//   --- console            content: the exact standard error. No console section: it must be empty.
//   --- file-out: NAME     content: the exact content of NAME after the run
//   --- file-out-tail: NAME  content: NAME after the run ends with exactly this text
//   --- file-absent: NAME  NAME must not exist after the run
//   --- status: N          the exit status; every case must give one.
// After the title line and after a section that takes no content, only blank lines and lines
// beginning with "#" may follow (they are comments); the same holds before the first case.
//
// Each run is killed after two minutes (a hang is a failure, not a measure of speed), and no
// file it writes may pass 64 MiB.
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr unsigned kRunLimitSeconds = 120;        // a run that takes longer is killed
constexpr rlim_t kFileLimitBytes = 64 << 20;      // no file the run writes may grow larger
constexpr std::size_t kKeepLimitBytes = 1 << 20;  // larger captures are not kept
constexpr std::size_t kMaxDiffCells = 4000000;    // beyond this, show the first difference only

struct FileSpec {
  std::string name;
  std::string content;
};

struct Case {
  std::string title;
  int line = 0;  // line of the "===" in the case file
  std::vector<std::string> args;
  std::vector<FileSpec> files;
  std::vector<std::string> dirs;
  std::vector<std::pair<std::string, std::string>> symlinks;   // name, target
  std::vector<std::pair<std::string, std::string>> hardlinks;  // name, target
  std::optional<std::string> stdin_text;
  bool stdin_closed = false;
  bool stdin_piped = false;  // the stdin content comes through a pipe
  std::string stdout_into;   // "", "full" or "closed"
  std::optional<std::string> want_stdout;
  bool stdout_any = false;
  std::optional<std::string> want_stdout_tail;
  std::optional<std::string> want_console;
  std::vector<FileSpec> want_files;
  std::vector<FileSpec> want_file_tails;
  std::vector<std::string> want_absent;
  std::optional<int> want_status;
};

struct ParseError {
  std::string message;
};

[[noreturn]] void parse_fail(const std::string& path, int line, const std::string& what) {
  throw ParseError{path + ":" + std::to_string(line) + ": " + what};
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

// Decodes one line of an -escaped section, line feed included unless it ends in \c.
std::string decode_line(const std::string& in, const std::string& path, int line) {
  std::string out;
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '\\') {
      out += in[i];
      continue;
    }
    if (i + 1 >= in.size()) {
      parse_fail(path, line, "lone backslash at the end of the line (write \\\\)");
    }
    const char e = in[++i];
    switch (e) {
    case '\\':
      out += '\\';
      break;
    case 't':
      out += '\t';
      break;
    case 'r':
      out += '\r';
      break;
    case 'n':
      out += '\n';
      break;
    case 's':
      out += ' ';
      break;
    case 'x': {
      const int hi = i + 1 < in.size() ? hex_digit(in[i + 1]) : -1;
      const int lo = i + 2 < in.size() ? hex_digit(in[i + 2]) : -1;
      if (hi < 0 || lo < 0) {
        parse_fail(path, line, "\\x needs two hex digits");
      }
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
      break;
    }
    case 'c':
      if (i + 1 != in.size()) {
        parse_fail(path, line, "\\c must end the line");
      }
      return out;
    default:
      parse_fail(path, line, std::string("unknown escape \\") + e);
    }
  }
  return out + '\n';
}

void check_plain_line(const std::string& text, const std::string& path, int line) {
  if (text.find('\t') != std::string::npos || text.find('\r') != std::string::npos) {
    parse_fail(path, line, "tab or carriage return in a plain section; use an -escaped section");
  }
  if (!text.empty() && text.back() == ' ') {
    parse_fail(path, line, "trailing blank in a plain section; use an -escaped section (\\s)");
  }
}

// Splits the args value: blanks separate words, '...' is literal, '' is an empty word.
std::vector<std::string> split_args(const std::string& v, const std::string& path, int line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < v.size()) {
    if (v[i] == ' ') {
      ++i;
      continue;
    }
    std::string word;
    while (i < v.size() && v[i] != ' ') {
      if (v[i] == '\'') {
        const std::size_t close = v.find('\'', i + 1);
        if (close == std::string::npos) {
          parse_fail(path, line, "unclosed apostrophe in args");
        }
        word += v.substr(i + 1, close - i - 1);
        i = close + 1;
      } else {
        word += v[i++];
      }
    }
    words.push_back(word);
  }
  return words;
}

std::vector<Case> parse_cases(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw ParseError{path + ": cannot open the case file"};
  }
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) {
    lines.push_back(l);
  }

  std::vector<Case> cases;
  std::string* content = nullptr;  // where the lines of the current content section go
  bool escaped = false;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string& text = lines[n];
    const int lineno = static_cast<int>(n) + 1;
    if (text.rfind("===", 0) == 0) {
      if (text.size() < 5 || text[3] != ' ') {
        parse_fail(path, lineno, "a case starts with \"=== TITLE\"");
      }
      if (!cases.empty() && !cases.back().want_status) {
        parse_fail(path, cases.back().line, "case without a status section");
      }
      cases.push_back(Case{});
      cases.back().title = text.substr(4);
      cases.back().line = lineno;
      content = nullptr;
      continue;
    }
    if (text.rfind("---", 0) == 0) {
      if (cases.empty()) {
        parse_fail(path, lineno, "section before the first case");
      }
      Case& c = cases.back();
      if (text.size() < 5 || text[3] != ' ') {
        parse_fail(path, lineno, "a section starts with \"--- KEY\"");
      }
      std::string key = text.substr(4);
      std::optional<std::string> value;
      const std::size_t colon = key.find(": ");
      if (colon != std::string::npos) {
        value = key.substr(colon + 2);
        key = key.substr(0, colon);
      } else if (!key.empty() && key.back() == ':') {
        value = "";
        key.pop_back();
      }
      escaped = key.size() > 8 && key.compare(key.size() - 8, 8, "-escaped") == 0;
      if (escaped) {
        key.resize(key.size() - 8);
      }
      content = nullptr;
      auto need_value = [&](bool need) {
        if (need != value.has_value()) {
          parse_fail(path, lineno, need ? "section needs a value" : "section takes no value");
        }
      };
      if (key == "args") {
        need_value(true);
        c.args = split_args(*value, path, lineno);
      } else if (key == "file") {
        need_value(true);
        c.files.push_back(FileSpec{*value, ""});
        content = &c.files.back().content;
      } else if (key == "dir") {
        need_value(true);
        c.dirs.push_back(*value);
      } else if (key == "symlink" || key == "hardlink") {
        need_value(true);
        const std::size_t arrow = value->find(" -> ");
        if (arrow == std::string::npos) {
          parse_fail(path, lineno, key + " needs NAME -> TARGET");
        }
        (key == "symlink" ? c.symlinks : c.hardlinks)
            .emplace_back(value->substr(0, arrow), value->substr(arrow + 4));
      } else if (key == "stdin" && value) {
        need_value(true);
        if (*value != "closed") {
          parse_fail(path, lineno, "stdin takes the value closed or content lines");
        }
        c.stdin_closed = true;
      } else if (key == "stdin") {
        c.stdin_text = "";
        content = &*c.stdin_text;
      } else if (key == "stdin-from") {
        need_value(true);
        if (*value != "pipe") {
          parse_fail(path, lineno, "stdin-from takes the value pipe");
        }
        c.stdin_piped = true;
      } else if (key == "stdout-into") {
        need_value(true);
        if (*value != "full" && *value != "closed" && *value != "pipe") {
          parse_fail(path, lineno, "stdout-into is full, closed or pipe");
        }
        c.stdout_into = *value;
      } else if (key == "stdout" && value) {
        need_value(true);
        if (*value != "any") {
          parse_fail(path, lineno, "stdout takes the value any or content lines");
        }
        c.stdout_any = true;
      } else if (key == "stdout") {
        c.want_stdout = "";
        content = &*c.want_stdout;
      } else if (key == "stdout-tail") {
        need_value(false);
        c.want_stdout_tail = "";
        content = &*c.want_stdout_tail;
      } else if (key == "console") {
        need_value(false);
        c.want_console = "";
        content = &*c.want_console;
      } else if (key == "file-out") {
        need_value(true);
        c.want_files.push_back(FileSpec{*value, ""});
        content = &c.want_files.back().content;
      } else if (key == "file-out-tail") {
        need_value(true);
        c.want_file_tails.push_back(FileSpec{*value, ""});
        content = &c.want_file_tails.back().content;
      } else if (key == "file-absent") {
        need_value(true);
        c.want_absent.push_back(*value);
      } else if (key == "status") {
        need_value(true);
        char* end = nullptr;
        const long s = std::strtol(value->c_str(), &end, 10);
        if (value->empty() || *end != '\0' || s < 0 || s > 255) {
          parse_fail(path, lineno, "status is a number from 0 to 255");
        }
        c.want_status = static_cast<int>(s);
      } else {
        parse_fail(path, lineno, "unknown section \"" + key + "\"");
      }
      if (escaped && content == nullptr) {
        parse_fail(path, lineno, "this section has no -escaped form");
      }
      continue;
    }
    if (content != nullptr) {
      if (escaped) {
        *content += decode_line(text, path, lineno);
      } else {
        check_plain_line(text, path, lineno);
        *content += text + '\n';
      }
    } else if (!text.empty() && text[0] != '#') {
      parse_fail(path, lineno, "text outside a content section");
    }
  }
  if (!cases.empty() && !cases.back().want_status) {
    parse_fail(path, cases.back().line, "case without a status section");
  }
  return cases;
}

// ---- running ----

std::string errno_text() {
  return std::strerror(errno);
}

void make_dirs(const std::string& path) {
  std::string part;
  std::stringstream ss(path);
  for (std::string seg; std::getline(ss, seg, '/');) {
    part += seg;
    if (!seg.empty()) {
      if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
        throw ParseError{"cannot make directory " + part + ": " + errno_text()};
      }
    }
    part += '/';
  }
}

void make_parent(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0) {
    make_dirs(path.substr(0, slash));
  }
}

void write_file(const std::string& path, const std::string& content) {
  make_parent(path);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  out.close();
  if (!out) {
    throw ParseError{"cannot write " + path};
  }
}

std::optional<std::string> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void remove_tree(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) {
    return;
  }
  if (S_ISDIR(st.st_mode)) {
    if (DIR* d = ::opendir(path.c_str())) {
      while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") {
          remove_tree(path + "/" + name);
        }
      }
      ::closedir(d);
    }
    static_cast<void>(::rmdir(path.c_str()));
  } else {
    static_cast<void>(::unlink(path.c_str()));
  }
}

struct Result {
  std::string out;
  std::string err;
  int status = -1;  // exit status, or -1 when killed by a signal
  int signal = 0;
};

// Runs PROGRAM with the case's arguments in WORK, detached from any terminal.
Result run(const std::string& program, const Case& c, const std::string& base,
           const std::string& work) {
  const std::string in_path = base + "/stdin";
  const std::string out_path = base + "/stdout";
  const std::string err_path = base + "/stderr";
  if (c.stdin_text) {
    write_file(in_path, *c.stdin_text);
  }
  std::vector<std::string> words;
  words.push_back(program);
  words.insert(words.end(), c.args.begin(), c.args.end());
  std::vector<char*> argv;
  for (std::string& w : words) {
    argv.push_back(w.data());
  }
  argv.push_back(nullptr);

  int pipe_ends[2] = {-1, -1};
  if (c.stdout_into == "pipe" && ::pipe(pipe_ends) != 0) {
    throw ParseError{"pipe: " + errno_text()};
  }
  std::fflush(stdout);
  const pid_t pid = ::fork();
  if (pid < 0) {
    throw ParseError{"fork: " + errno_text()};
  }
  if (pid == 0) {
    // The child: a session of its own, with no controlling terminal to read or write.
    static_cast<void>(::setsid());
    auto must = [](bool ok, const char* what) {
      if (!ok) {
        const std::string msg =
            std::string("e2e_runner child: ") + what + ": " + errno_text() + "\n";
        static_cast<void>(::write(2, msg.data(), msg.size()));
        ::_exit(127);
      }
    };
    const int err_fd = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    must(err_fd >= 0 && ::dup2(err_fd, 2) == 2, "stderr");
    must(::chdir(work.c_str()) == 0, "chdir");
    // The runner's own descriptors 0 and 1 are still open here, so every file opened below gets
    // a higher number; a standard stream to be closed is closed only at the end, or the next
    // open would take its number and the program would find it open.
    if (c.stdin_piped) {
      // A process of its own writes the content into the pipe, and ends.
      int ends[2];
      must(::pipe(ends) == 0, "pipe");
      const pid_t writer = ::fork();
      must(writer >= 0, "fork");
      if (writer == 0) {
        ::close(ends[0]);
        const std::string& text = c.stdin_text ? *c.stdin_text : std::string();
        std::size_t done = 0;
        while (done < text.size()) {
          const ssize_t n = ::write(ends[1], text.data() + done, text.size() - done);
          if (n <= 0) {
            ::_exit(1);
          }
          done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
      }
      ::close(ends[1]);
      must(::dup2(ends[0], 0) == 0, "stdin");
    } else if (!c.stdin_closed) {
      const int fd = ::open(c.stdin_text ? in_path.c_str() : "/dev/null", O_RDONLY);
      must(fd >= 0 && ::dup2(fd, 0) == 0, "stdin");
    }
    if (c.stdout_into == "pipe") {
      must(::dup2(pipe_ends[1], 1) == 1, "stdout");
    } else if (c.stdout_into != "closed") {
      const int fd = c.stdout_into == "full"
                         ? ::open("/dev/full", O_WRONLY)
                         : ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
      must(fd >= 0 && ::dup2(fd, 1) == 1, "stdout");
    }
    for (int fd = 3; fd < 256; ++fd) {
      ::close(fd);
    }
    if (c.stdin_closed) {
      ::close(0);
    }
    if (c.stdout_into == "closed") {
      ::close(1);
    }
    // A run that loops while writing must not fill the disk before it is killed.
    const rlimit fsize{kFileLimitBytes, kFileLimitBytes};
    must(::setrlimit(RLIMIT_FSIZE, &fsize) == 0, "setrlimit");
    ::alarm(kRunLimitSeconds);
    ::execv(program.c_str(), argv.data());
    must(false, "exec");
  }
  if (c.stdout_into == "pipe") {
    // Read to the end (the run's exit closes the pipe), keeping at most kFileLimitBytes.
    ::close(pipe_ends[1]);
    std::string text;
    char chunk[65536];
    ssize_t n;
    while ((n = ::read(pipe_ends[0], chunk, sizeof chunk)) != 0) {
      if (n < 0 && errno != EINTR) {
        break;
      }
      if (n > 0 && text.size() < kFileLimitBytes) {
        text.append(chunk, static_cast<std::size_t>(n));
      }
    }
    ::close(pipe_ends[0]);
    write_file(out_path, text);
  }
  int wstatus = 0;
  while (::waitpid(pid, &wstatus, 0) < 0) {
    if (errno != EINTR) {
      throw ParseError{"waitpid: " + errno_text()};
    }
  }
  Result r;
  r.out = read_file(out_path).value_or("");
  r.err = read_file(err_path).value_or("");
  // A runaway output is not worth keeping with the case directory.
  for (const auto& [text, where] : {std::pair{&r.out, &out_path}, std::pair{&r.err, &err_path}}) {
    if (text->size() > kKeepLimitBytes) {
      static_cast<void>(::unlink(where->c_str()));
    }
  }
  if (WIFEXITED(wstatus)) {
    r.status = WEXITSTATUS(wstatus);
  } else if (WIFSIGNALED(wstatus)) {
    r.signal = WTERMSIG(wstatus);
  }
  return r;
}

// ---- reporting ----

// One line made visible: bars around it show leading and trailing blanks; \r, \t, \\ and
// other bytes that are not printable ASCII are written as escapes.
std::string visible(const std::string& line) {
  std::string v = "|";
  for (const char ch : line) {
    const auto u = static_cast<unsigned char>(ch);
    if (ch == '\r') {
      v += "\\r";
    } else if (ch == '\t') {
      v += "\\t";
    } else if (ch == '\\') {
      v += "\\\\";
    } else if (u < 32 || u >= 127) {
      static constexpr char kHex[] = "0123456789abcdef";
      v += "\\x";
      v += kHex[u >> 4];
      v += kHex[u & 15];
    } else {
      v += ch;
    }
  }
  return v + "|";
}

// Splits TEXT into lines at each line feed; the last line, if it has no line feed, is marked.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t lf = text.find('\n', start);
    if (lf == std::string::npos) {
      lines.push_back(visible(text.substr(start)) + "  (no line end)");
      break;
    }
    lines.push_back(visible(text.substr(start, lf - start)));
    start = lf + 1;
  }
  return lines;
}

// Prints a line diff of WANT against GOT: "  " common, "- " expected only, "+ " actual only.
void print_diff(const std::string& want, const std::string& got) {
  const std::vector<std::string> a = split_lines(want);
  const std::vector<std::string> b = split_lines(got);
  if (a.empty()) {
    std::printf("      (expected nothing)\n");
  }
  if (b.empty()) {
    std::printf("      (got nothing)\n");
  }
  const std::size_t n = a.size();
  const std::size_t m = b.size();
  if ((n + 1) * (m + 1) > kMaxDiffCells) {
    std::size_t i = 0;
    while (i < n && i < m && a[i] == b[i]) {
      ++i;
    }
    std::printf("      (%zu expected lines, %zu actual; first difference at line %zu)\n", n, m,
                i + 1);
    for (std::size_t k = i; k < n && k < i + 5; ++k) {
      std::printf("    - %s\n", a[k].c_str());
    }
    for (std::size_t k = i; k < m && k < i + 5; ++k) {
      std::printf("    + %s\n", b[k].c_str());
    }
    return;
  }
  // Longest common subsequence, table of suffix lengths.
  std::vector<std::vector<unsigned>> t(n + 1, std::vector<unsigned>(m + 1, 0));
  for (std::size_t i = n; i-- > 0;) {
    for (std::size_t j = m; j-- > 0;) {
      t[i][j] = a[i] == b[j] ? t[i + 1][j + 1] + 1 : std::max(t[i + 1][j], t[i][j + 1]);
    }
  }
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && a[i] == b[j]) {
      std::printf("      %s\n", a[i].c_str());
      ++i;
      ++j;
    } else if (i < n && (j == m || t[i + 1][j] >= t[i][j + 1])) {
      std::printf("    - %s\n", a[i].c_str());
      ++i;
    } else {
      std::printf("    + %s\n", b[j].c_str());
      ++j;
    }
  }
}

bool ends_with(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Runs one case; prints what differs. Returns true when everything matched.
bool check_case(const std::string& program, const std::string& path, const Case& c,
                const std::string& base) {
  const std::string work = base + "/work";
  make_dirs(work);
  for (const std::string& d : c.dirs) {
    make_dirs(work + "/" + d);
  }
  for (const FileSpec& f : c.files) {
    write_file(work + "/" + f.name, f.content);
  }
  for (const auto& [name, target] : c.symlinks) {
    make_parent(work + "/" + name);
    if (::symlink(target.c_str(), (work + "/" + name).c_str()) != 0) {
      throw ParseError{"cannot make symlink " + name + ": " + errno_text()};
    }
  }
  for (const auto& [name, target] : c.hardlinks) {
    make_parent(work + "/" + name);
    if (::link((work + "/" + target).c_str(), (work + "/" + name).c_str()) != 0) {
      throw ParseError{"cannot make hard link " + name + ": " + errno_text()};
    }
  }
  const Result r = run(program, c, base, work);

  bool header = false;  // the case's FAIL line is printed
  auto fail = [&](const std::string& what) {
    if (!header) {
      std::printf("FAIL %s:%d: %s\n", path.c_str(), c.line, c.title.c_str());
      header = true;
    }
    std::printf("  %s\n", what.c_str());
  };
  auto compare = [&](const std::string& what, const std::string& want, const std::string& got) {
    if (want != got) {
      fail(what + " differs (- expected, + actual):");
      print_diff(want, got);
    }
  };

  if (r.signal != 0) {
    fail("killed by signal " + std::to_string(r.signal) + " (" + strsignal(r.signal) + ")");
  } else if (r.status != *c.want_status) {
    fail("exit status " + std::to_string(r.status) + ", expected " +
         std::to_string(*c.want_status));
  }
  if (c.want_stdout_tail) {
    if (!ends_with(r.out, *c.want_stdout_tail)) {
      const std::size_t keep = c.want_stdout_tail->size() + 200;
      fail("standard output does not end as expected (- expected end, + actual end):");
      print_diff(*c.want_stdout_tail,
                 r.out.size() > keep ? r.out.substr(r.out.size() - keep) : r.out);
    }
  } else if (!c.stdout_any) {
    compare("standard output", c.want_stdout.value_or(""), r.out);
  }
  compare("console (standard error)", c.want_console.value_or(""), r.err);
  for (const FileSpec& f : c.want_files) {
    const std::optional<std::string> got = read_file(work + "/" + f.name);
    if (!got) {
      fail("file " + f.name + " is missing or unreadable");
    } else {
      compare("file " + f.name, f.content, *got);
    }
  }
  for (const FileSpec& f : c.want_file_tails) {
    const std::optional<std::string> got = read_file(work + "/" + f.name);
    if (!got) {
      fail("file " + f.name + " is missing or unreadable");
    } else if (!ends_with(*got, f.content)) {
      const std::size_t keep = f.content.size() + 200;
      fail("file " + f.name + " does not end as expected (- expected end, + actual end):");
      print_diff(f.content, got->size() > keep ? got->substr(got->size() - keep) : *got);
    }
  }
  for (const std::string& name : c.want_absent) {
    struct stat st;
    if (::lstat((work + "/" + name).c_str(), &st) == 0) {
      fail("file " + name + " exists but should not");
    }
  }
  if (header) {
    std::printf("  (case directory kept: %s)\n", work.c_str());
  }
  return !header;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> case_files;
  std::string filter;
  std::string program;
  for (int k = 1; k < argc; ++k) {
    const std::string a = argv[k];
    if (a == "-k" && k + 1 < argc) {
      filter = argv[++k];
    } else if (program.empty()) {
      program = a;
    } else {
      case_files.push_back(a);
    }
  }
  if (program.empty() || case_files.empty()) {
    std::fprintf(stderr, "usage: e2e_runner F77IFY CASEFILE... [-k TEXT]\n");
    return 2;
  }
  char resolved[PATH_MAX];
  if (::realpath(program.c_str(), resolved) == nullptr) {
    std::fprintf(stderr, "e2e_runner: %s: %s\n", program.c_str(), errno_text().c_str());
    return 2;
  }
  program = resolved;

  const char* tmp = std::getenv("TMPDIR");
  std::string root_template = std::string(tmp && *tmp ? tmp : "/tmp") + "/f77ify-e2e-XXXXXX";
  if (::mkdtemp(root_template.data()) == nullptr) {
    std::fprintf(stderr, "e2e_runner: mkdtemp: %s\n", errno_text().c_str());
    return 2;
  }
  const std::string root = root_template;

  int passed = 0;
  int failed = 0;
  bool broken = false;
  int serial = 0;
  for (const std::string& path : case_files) {
    try {
      const std::vector<Case> cases = parse_cases(path);
      if (cases.empty()) {
        std::printf("ERROR %s: holds no case\n", path.c_str());
        broken = true;
      }
      for (const Case& c : cases) {
        if (!filter.empty() && c.title.find(filter) == std::string::npos) {
          continue;
        }
        const std::string base = root + "/case" + std::to_string(++serial);
        make_dirs(base);
        if (check_case(program, path, c, base)) {
          ++passed;
          remove_tree(base);
        } else {
          ++failed;
        }
      }
    } catch (const ParseError& e) {
      std::printf("ERROR %s\n", e.message.c_str());
      broken = true;
    }
  }
  if (failed == 0 && !broken) {
    remove_tree(root);
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 && !broken ? 0 : 1;
}
