// The dependency rule for make and ninja: the output file depends on the input and on every
// file that was read through an include.
#include <string>
#include <vector>

#include "fileio/fileio.h"
#include "include/include.h"
#include "translate/translator.h"

namespace translate {
namespace {

// NAME as make reads a word of a rule: a blank or "#" would end it and "$" would expand.
std::string escaped(const std::string& name) {
  std::string text;
  for (const char c : name) {
    if (c == ' ' || c == '\t' || c == '#') {
      text += '\\';
    } else if (c == '$') {
      text += '$';
    }
    text += c;
  }
  return text;
}

}  // namespace

void DEPRULE(int unit, const std::string& target, const std::string& input) {
  std::vector<std::string> lines;
  lines.push_back(escaped(target) + ":");
  if (!input.empty()) {
    lines.back() += " " + escaped(input);
  }
  // The files read through an include, then the INCLUDE files that could not be found: once
  // one is made, the output is older than it and is made again.
  std::vector<std::string> prerequisites = INCLFILES();
  for (const std::string& name : INCLMISSED()) {
    prerequisites.push_back(name);
  }
  for (const std::string& name : prerequisites) {
    lines.back() += " \\";
    lines.push_back(" " + escaped(name));
  }
  // An empty rule for each of them: when one is deleted (or is not there yet), make rebuilds
  // instead of failing.
  for (const std::string& name : prerequisites) {
    lines.push_back(escaped(name) + ":");
  }
  for (const std::string& line : lines) {
    FPUTTEXT(unit, line);
  }
  FCLOSE(unit);
}

}  // namespace translate
