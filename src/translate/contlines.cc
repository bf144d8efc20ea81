// Continuation lines per statement: a warning for each statement written with more of them than
// a FORTRAN 77 compiler takes.
#include <string>

#include "fileio/fileio.h"
#include "include/include.h"
#include "output/output.h"
#include "translate/contcount.h"

namespace translate {

StmtRun STMTRUN{Place{0, 1}, 0};

namespace {

long long WRITERSEEN = 0;  // the writer's continuation lines already counted into STMTRUN
int WARNED = 0;            // statements warned of by their line
int UNNAMED = 0;           // statements beyond MAXCONTWARN, counted only

}  // namespace

int CONTSNOW() {
  const long long written = FPUT77CONTS();
  STMTRUN.conts += static_cast<int>(written - WRITERSEEN);
  WRITERSEEN = written;
  return STMTRUN.conts;
}

void NEWSTMT(const Place& start) {
  if (CONTSNOW() > MAXCONTS) {
    CONTWARN(STMTRUN.start, STMTRUN.conts);
  }
  STMTRUN = StmtRun{start, 0};
}

void CONTWARN(const Place& start, int conts) {
  if (WARNED >= MAXCONTWARN) {
    ++UNNAMED;
    return;
  }
  ++WARNED;
  REPORT(PLACETEXT(start), "the statement is written with " + std::to_string(conts) +
                               " continuation lines; FORTRAN 77 allows " +
                               std::to_string(MAXCONTS) + ", and f2c refuses more: split it");
}

void CONTSAGAIN() {
  STMTRUN = StmtRun{Place{0, 1}, 0};
  WRITERSEEN = FPUT77CONTS();
  WARNED = 0;
  UNNAMED = 0;
}

void CONTSEND() {
  NEWSTMT(Place{0, 0});
  if (UNNAMED > 0) {
    REPORT("", "warning: " + std::to_string(UNNAMED) + " more statement" +
                   (UNNAMED == 1 ? " is" : "s are") + " written with more than " +
                   std::to_string(MAXCONTS) + " continuation lines");
  }
}

}  // namespace translate
