// Splitting the command tail into the argument table.
#include <algorithm>
#include <string>

#include "cmdline/cmdline.h"
#include "fileio/fileio.h"
#include "platform/platform.h"

namespace {

// Stores the characters from FROM to TO - 1 of TAIL as argument COUNT, the next slot of the
// table, at most MAXARGLEN of them. Raises LONGEST to the argument's length.
void store(ArgTable& argv, int count, const std::string& tail, std::size_t from, std::size_t to,
           std::size_t& longest) {
  longest = std::max(longest, to - from);
  argv.resize(static_cast<std::size_t>(count) + 1);
  int j = 1;
  for (std::size_t p = from; p < to && j <= MAXARGLEN; ++p) {
    argv[count][j++] = static_cast<unsigned char>(tail[p]);
  }
  argv[count][j] = EOS;
}

const std::string TOOLONG =
    "an argument longer than " + std::to_string(MAXARGLEN) + " characters; use shorter file names";

}  // namespace

int SPLITARGS(const std::string& tail, ArgTable& argv, std::size_t& longest) {
  int count = 0;
  longest = 0;
  argv.resize(1);
  std::size_t p = 0;
  const std::size_t n = tail.size();
  while (p < n) {
    if (tail[p] == DQUOTE) {
      ++count;
      ++p;
      const std::size_t from = p;
      while (p < n && tail[p] != DQUOTE) {
        ++p;
      }
      store(argv, count, tail, from, p, longest);
      ++p;  // past the closing quote
    } else if (tail[p] == BLANK) {
      ++p;
    } else {
      ++count;
      const std::size_t from = p;
      while (p < n && tail[p] != BLANK) {
        ++p;
      }
      store(argv, count, tail, from, p, longest);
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
    if (word.size() > static_cast<std::size_t>(MAXARGLEN)) {
      REFUSE("", TOOLONG);
    }
    if (k > 1) {
      text += ' ';
    }
    if (word.empty() || word.find(' ') != std::string::npos) {
      text += '"' + word + '"';
    } else {
      text += word;
    }
  }
  // A word that starts with a double quote but holds none at its end opens a quoted argument
  // that takes the words after it in: the split may give more or longer arguments than given.
  std::size_t longest = 0;
  argc = SPLITARGS(text, argv, longest);
  if (longest > static_cast<std::size_t>(MAXARGLEN)) {
    REFUSE("", TOOLONG);
  }
}
