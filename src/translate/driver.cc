// Placeholder while the translator is written.
#include "translate/translate.h"

int F77IFY() {
  return 0;
}
