// The one reader of a logical IF whose statement is EXIT or CYCLE: the IF routine and the
// statement reader both ask it, so such a statement is read alike whether its lines were
// read whole first or not.
#pragma once

namespace translate {

// Reads the N upper-cased characters at T, a statement from its first word on, as a logical IF
// whose statement is EXIT or CYCLE, with a name after it or none. The statement ends at the N
// or at a NEWLINE before them, so that a line is read without its length. Returns the position
// of that EXIT or CYCLE, -1 when the statement is no such IF.
int READIFJUMP(const unsigned char* t, int n);

}  // namespace translate
