// Statement labels of the source against the labels generated for blocks: a number that is both
// would give the compiler two statements with one label.
#include <deque>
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

// Only source labels from FIRSTLABEL up can clash, so only those are kept; most sources have
// none. Labels are generated one after the other from FIRSTLABEL, one for many blocks: each is
// kept at its offset from FIRSTLABEL, without a search or an allocation of its own, in a deque,
// which grows without copying what it holds (a source may use every label).
std::map<int, Place> SOURCEAT;  // a source label: the first line that carries it
std::deque<Place> GENERATED;    // label FIRSTLABEL + K: where its block opened
std::set<int> TOLD;             // the labels a clash was reported for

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
  const auto k = static_cast<std::size_t>(label - FIRSTLABEL);
  if (k < GENERATED.size()) {
    clash(label, here, GENERATED[k]);
  }
}

void GENLABEL(int label) {
  const Place here = INCLPLACE();
  // Labels come in order, none skipped: label FIRSTLABEL + K is the K-th, at offset K.
  GENERATED.resize(static_cast<std::size_t>(label - FIRSTLABEL) + 1, here);
  GENERATED[static_cast<std::size_t>(label - FIRSTLABEL)] = here;
  if (!SOURCEAT.empty()) {
    const auto source = SOURCEAT.find(label);
    if (source != SOURCEAT.end()) {
      clash(label, source->second, here);
    }
  }
}

}  // namespace translate
