// Splitting the command tail into the argument table.
#include <string>

#include "cmdline/cmdline.h"
#include "fileio/fileio.h"
#include "platform/platform.h"

namespace {

using Tail = std::array<unsigned char, TAILLEN + 1>;

[[noreturn]] void refuse(const char* message) {
  FPUTSTR(ERRUNIT, message);
  FPUTC(ERRUNIT, NEWLINE);
  platform::quit(platform::EXITSTOP);
}

// Stores the characters from FROM to TO - 1 of TAIL as argument COUNT, when the table holds it.
void store(ArgTable& argv, int count, const Tail& tail, int from, int to) {
  if (count > MAXARGS) {
    return;
  }
  int j = 1;
  for (int p = from; p < to; ++p) {
    argv[count][j++] = tail[p];
  }
  argv[count][j] = EOS;
}

}  // namespace

int SPLITARGS(const Tail& tail, ArgTable& argv) {
  int count = 0;
  int p = 1;
  while (p < TAILLEN) {
    if (tail[p] == DQUOTE) {
      ++count;
      ++p;
      const int from = p;
      while (p < TAILLEN && tail[p] != DQUOTE) {
        ++p;
      }
      store(argv, count, tail, from, p);
      ++p;  // past the closing quote
    } else if (tail[p] == BLANK) {
      ++p;
    } else {
      ++count;
      const int from = p;
      while (p <= TAILLEN && tail[p] != BLANK) {
        ++p;
      }
      store(argv, count, tail, from, p);
    }
  }
  return count;
}

void GETARGS(int& argc, ArgTable& argv) {
  // The system hands the arguments over already split: the tail is rebuilt from them, quoting
  // each one that is empty or holds a blank, so the splitting gives them back.
  std::string text;
  for (int k = 1; k <= platform::argcount(); ++k) {
    const std::string word = platform::argword(k);
    if (k > 1) {
      text += ' ';
    }
    if (word.empty() || word.find(' ') != std::string::npos) {
      text += '"' + word + '"';
    } else {
      text += word;
    }
  }
  if (text.size() > static_cast<std::size_t>(TAILLEN)) {
    refuse("f77ify: command line longer than 127 characters; use shorter file names");
  }
  // Position TAILLEN never starts an argument, so a one-character last argument there would be
  // lost without a trace: such a tail is refused, never silently cut.
  if (text.size() == static_cast<std::size_t>(TAILLEN) && text[TAILLEN - 2] == ' ') {
    refuse(
        "f77ify: the last argument starts in column 127 of the command line, where none can "
        "start; use shorter file names");
  }
  Tail tail;
  tail.fill(BLANK);
  for (std::size_t i = 0; i < text.size(); ++i) {
    tail[i + 1] = static_cast<unsigned char>(text[i]);
  }
  argc = SPLITARGS(tail, argv);
  if (argc > MAXARGS || platform::argcount() > MAXARGS) {
    refuse("f77ify: more than 10 arguments; give an input file, an output file and options");
  }
}
