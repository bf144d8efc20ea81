// Continuation lines of the statements written: counted, and warned of beyond FORTRAN 77's limit.
#pragma once

#include "include/include.h"

namespace translate {

// Continuation lines. A FORTRAN 77 statement may have MAXCONTS of them; each statement written
// with more is warned of, MAXCONTWARN in a run and the rest counted at the end.
inline constexpr int MAXCONTS = 19;
inline constexpr int MAXCONTWARN = 20;

// The statement being written: where its first line stands, and the continuation lines written
// for it so far that CONTSNOW has counted.
struct StmtRun {
  Place start;
  int conts;
};
extern StmtRun STMTRUN;

// Counts the continuation lines the writer has written since the last call into STMTRUN and
// returns its count.
int CONTSNOW();

// Ends the statement being written and begins the one whose first line stands at START.
void NEWSTMT(const Place& start);

// The warning for the statement at START, written with CONTS continuation lines; beyond
// MAXCONTWARN warnings in a run, it is only counted.
void CONTWARN(const Place& start, int conts);

// Ends the last statement at the end of the input, and says how many were counted only.
void CONTSEND();

// Forgets the statements written, for a run that starts again.
void CONTSAGAIN();

}  // namespace translate
