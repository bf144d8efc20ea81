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
  const std::vector<std::string>& included = INCLFILES();
  for (const std::string& name : included) {
    lines.back() += " \\";
    lines.push_back(" " + escaped(name));
  }
  // An empty rule for each included file: when one is deleted, make rebuilds instead of failing.
  for (const std::string& name : included) {
    lines.push_back(escaped(name) + ":");
  }
  for (const std::string& line : lines) {
    FPUTTEXT(unit, line);
  }
  FCLOSE(unit);
}

}  // namespace translate
