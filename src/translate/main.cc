// f77ify: translates the extended fixed-form dialect into standard FORTRAN 77.
#include "platform/platform.h"
#include "translate/translate.h"

int main(int argc, char** argv) {
  platform::start(argc, argv);
  return F77IFY();
}
