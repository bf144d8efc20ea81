// f77ify with the line loop's fast path off, for the tests only: the end-to-end cases and the
// example programs run on it as well, so the statement routines alone must give every expected
// result, and the fast path cannot drift from them unnoticed.
#include "platform/platform.h"
#include "translate/translate.h"
#include "translate/translator.h"

int main(int argc, char** argv) {
  platform::start(argc, argv);
  translate::FASTPATH = false;
  return F77IFY();
}
