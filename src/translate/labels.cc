// Statement labels of the source against the labels generated for blocks: a number that is both
// would give the compiler two statements with one label.
#include "translate/labels.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "fileio/fileio.h"
#include "include/include.h"
#include "text/srcform.h"
#include "text/text.h"
#include "translate/linestate.h"

namespace translate {
namespace {

// Only labels from FIRSTLABEL up can clash, and a clash needs only the second sighting of a
// label, as a source label and as a generated one: the place of the first and the current
// place. So each label keeps where it was first seen (eight bytes, in blocks of ROWS labels made
// as labels in them are noted: 721 KiB when a run sees every label) and three bits: seen, first
// seen in the source, clash reported.
constexpr std::size_t NLABELS = MAXLABEL - FIRSTLABEL + 1;
constexpr std::size_t ROWS = 1024;  // labels in one block of places
constexpr std::size_t NBLOCKS = (NLABELS + ROWS - 1) / ROWS;
using Line = std::uint32_t;
constexpr Line BIGLINE = std::numeric_limits<Line>::max();  // the line is in FIRSTBIG

struct Seen {
  int file;   // as in Place
  Line line;  // BIGLINE: the line is in FIRSTBIG
};

// By label offset K: where it was first seen, once SEEN, in row K % ROWS of block K / ROWS.
std::array<std::unique_ptr<Seen[]>, NBLOCKS> FIRSTAT;
std::bitset<NLABELS> SEEN;          // the label was noted
std::bitset<NLABELS> BYSOURCE;      // it was first seen in the source, not generated
std::bitset<NLABELS> TOLD;          // a clash was reported for it
std::map<int, long long> FIRSTBIG;  // lines from BIGLINE on, by label
std::bitset<NLABELS> INSOURCE;      // the source used it, in this round or one before
std::bitset<NLABELS> SKIPPED;       // never generated: the source used it in a round before
bool ROUNDS = false;                // a clash starts the run again instead of being reported
bool AGAIN = false;                 // this round met a clash, and the run starts again

void clash(int label, const Place& source, const Place& block) {
  UNDONE(PLACETEXT(source),
         "label " + std::to_string(label) +
             " is used by the source and was also generated (for the block opened at " +
             PLACETEXT(block) + "); renumber the source's label below " +
             std::to_string(FIRSTLABEL));
}

// Notes LABEL, seen at the current line in the source (SOURCE) or generated for the block
// opened there, and reports the clash when the label was first seen the other way.
void sighting(int label, bool source) {
  const auto k = static_cast<std::size_t>(label - FIRSTLABEL);
  if (source) {
    INSOURCE[k] = true;
  }
  const Place here = LINEPLACE();
  if (!SEEN[k]) {
    std::unique_ptr<Seen[]>& block = FIRSTAT[k / ROWS];
    if (!block) {
      block = std::make_unique_for_overwrite<Seen[]>(ROWS);
    }
    const bool big = here.line >= BIGLINE;
    block[k % ROWS] = {here.file, big ? BIGLINE : static_cast<Line>(here.line)};
    if (big) {
      FIRSTBIG[label] = here.line;
    }
    SEEN[k] = true;
    BYSOURCE[k] = source;
    return;
  }
  if (BYSOURCE[k] == source || TOLD[k]) {
    return;
  }
  TOLD[k] = true;
  if (ROUNDS) {
    AGAIN = true;  // the next round will not generate this label, nor any other the source used
    return;
  }
  const Seen& first = FIRSTAT[k / ROWS][k % ROWS];
  const Place then{first.file, first.line == BIGLINE ? FIRSTBIG.at(label) : first.line};
  if (source) {
    clash(label, here, then);
  } else {
    clash(label, then, here);
  }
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

void LABELROUNDS(bool on) {
  ROUNDS = on;
}

bool LABELSAGAIN() {
  if (!AGAIN) {
    return false;
  }
  AGAIN = false;
  SKIPPED |= INSOURCE;
  SEEN.reset();
  BYSOURCE.reset();
  TOLD.reset();
  FIRSTBIG.clear();
  return true;
}

int FREELABEL(int label) {
  while (label >= FIRSTLABEL && label <= MAXLABEL &&
         SKIPPED[static_cast<std::size_t>(label - FIRSTLABEL)]) {
    ++label;
  }
  return label;
}

void SRCLABEL(int label) {
  if (label >= FIRSTLABEL && label <= MAXLABEL) {
    sighting(label, true);
  }
}

void GENLABEL(int label) {
  if (label >= FIRSTLABEL && label <= MAXLABEL) {
    sighting(label, false);
  }
}

}  // namespace translate
