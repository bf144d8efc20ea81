// Statement labels of the source against the labels generated for blocks: a number that is both
// would give the compiler two statements with one label.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fileio/fileio.h"
#include "include/include.h"
#include "text/srcform.h"
#include "text/text.h"
#include "translate/translator.h"

namespace translate {
namespace {

// Only source labels from FIRSTLABEL up can clash, so only those are kept; most sources have
// none. Labels are generated one after the other from FIRSTLABEL, up to one per block: where
// each block opened is kept in four bytes, its line at the label's offset from FIRSTLABEL (in a
// deque, which grows without copying what it holds) and its file in runs, since blocks open in
// one file after another. A source that uses every label keeps 92299 of them: 361 KiB.
using Line = std::uint32_t;
constexpr Line BIGLINE = std::numeric_limits<Line>::max();  // the line is in GENBIG

std::map<int, Place> SOURCEAT;             // a source label: the first line that carries it
std::deque<Line> GENLINE;                  // label FIRSTLABEL + K: the line its block opened on
std::vector<std::pair<int, int>> GENFILE;  // from label FIRST on, blocks opened in file FILE
std::map<int, long long> GENBIG;           // lines from BIGLINE on, by label
std::set<int> TOLD;                        // the labels a clash was reported for

// Where the block that LABEL was generated for opened.
Place generated_at(int label) {
  const Line line = GENLINE[static_cast<std::size_t>(label - FIRSTLABEL)];
  const auto run = std::upper_bound(GENFILE.begin(), GENFILE.end(), std::pair{label, INT_MAX});
  return {std::prev(run)->second, line == BIGLINE ? GENBIG.at(label) : line};
}

void clash(int label, const Place& source, const Place& block) {
  if (!TOLD.insert(label).second) {
    return;
  }
  UNDONE(PLACETEXT(source),
         "label " + std::to_string(label) +
             " is used by the source and was also generated (for the block opened at " +
             PLACETEXT(block) + "); renumber the source's label below " +
             std::to_string(FIRSTLABEL));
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
  const Place here = INCLPLACE();
  SOURCEAT.emplace(label, here);
  if (static_cast<std::size_t>(label - FIRSTLABEL) < GENLINE.size()) {
    clash(label, here, generated_at(label));
  }
}

void GENLABEL(int label) {
  const Place here = INCLPLACE();
  // Labels come in order, none skipped: label FIRSTLABEL + K is the K-th, at offset K.
  GENLINE.resize(static_cast<std::size_t>(label - FIRSTLABEL) + 1, 0);
  const bool big = here.line >= BIGLINE;
  GENLINE[static_cast<std::size_t>(label - FIRSTLABEL)] =
      big ? BIGLINE : static_cast<Line>(here.line);
  if (big) {
    GENBIG[label] = here.line;
  }
  if (GENFILE.empty() || GENFILE.back().second != here.file) {
    GENFILE.emplace_back(label, here.file);
  }
  if (!SOURCEAT.empty()) {
    const auto source = SOURCEAT.find(label);
    if (source != SOURCEAT.end()) {
      clash(label, source->second, here);
    }
  }
}

}  // namespace translate
