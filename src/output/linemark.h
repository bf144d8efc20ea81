// Line markers, shared by the line writer and the marker records' own routines.
#pragma once

namespace linemark {

extern bool ON;  // markers are written before statements that need them

// Before the first record of a statement laid out on UNIT: writes the marker that the statement
// needs, unless CONT (the record is a continuation line, which no marker may precede).
void BEFORE(int unit, bool cont);

}  // namespace linemark
