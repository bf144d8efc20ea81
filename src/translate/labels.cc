// Statement labels of the source against the labels generated for blocks: a number that is both
// would give the compiler two statements with one label.
#include <map>
#include <set>
#include <string>

#include "fileio/fileio.h"
#include "include/include.h"
#include "text/text.h"
#include "translate/translator.h"

namespace translate {
namespace {

constexpr int LABELWIDTH = 5;  // columns 1 to 5 hold the label field

// Only labels from FIRSTLABEL up can clash, so only those are kept; most sources have none.
std::map<int, std::string> SOURCEAT;     // a source label: the first line that carries it
std::map<int, std::string> GENERATEDAT;  // a generated label: where its block opened
std::set<int> TOLD;                      // the labels a clash was reported for

void clash(int label, const std::string& source, const std::string& block) {
  if (!TOLD.insert(label).second) {
    return;
  }
  UNDONE(source, "label " + std::to_string(label) +
                     " is used by the source and was also generated (for the block opened at " +
                     block + "); renumber the source's label below " + std::to_string(FIRSTLABEL));
}

}  // namespace

int LABELOF(const unsigned char* cols) {
  Str field;
  bool blank = true;
  for (int i = 1; i <= LABELWIDTH; ++i) {
    field[i] = cols[i - 1];
    blank = blank && cols[i - 1] == BLANK;
  }
  field[LABELWIDTH + 1] = EOS;
  if (blank) {
    return 0;
  }
  const AtoiResult r = ATOI(field);
  return r.ok && r.value > 0 ? r.value : 0;
}

void SRCLABEL(int label) {
  if (label < FIRSTLABEL) {
    return;
  }
  const std::string here = INCLWHERE();
  SOURCEAT.emplace(label, here);
  const auto generated = GENERATEDAT.find(label);
  if (generated != GENERATEDAT.end()) {
    clash(label, here, generated->second);
  }
}

void GENLABEL(int label) {
  const std::string here = INCLWHERE();
  GENERATEDAT.emplace(label, here);
  const auto source = SOURCEAT.find(label);
  if (source != SOURCEAT.end()) {
    clash(label, source->second, here);
  }
}

}  // namespace translate
