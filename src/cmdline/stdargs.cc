// Choosing the input and output units from the file names on the command line.
#include "cmdline/cmdline.h"
#include "fileio/fileio.h"
#include "platform/platform.h"

void STDARGS(int argc, const ArgTable& argv, int& inunit, int& outunit) {
  if (argc < 0) {
    FPUTSTR(ERRUNIT, "***ERROR: argc < 0 in STDARGS");
    FPUTC(ERRUNIT, NEWLINE);
    platform::stop(platform::EXITSTOP);
  }
  // File names count only before the first option.
  int names = 0;
  while (names < argc && names < MAXARGS && argv[names + 1][1] != MINUS) {
    ++names;
  }
  inunit = STDIN;
  outunit = STDOUT;
  if (names >= 1) {
    inunit = FOPEN(inunit, argv[1], READ);
  }
  if (names >= 2) {
    // Writing the input file would destroy it as it is read: refuse before it is opened.
    if (inunit != -1 && FSAME(inunit, argv[2])) {
      FPUTSTR(ERRUNIT, "f77ify: output file ");
      FPUTSTR(ERRUNIT, argv[2]);
      FPUTSTR(ERRUNIT, " is the input file; name another output file");
      FPUTC(ERRUNIT, NEWLINE);
      platform::quit(platform::EXITSTOP);
    }
    outunit = FOPEN(outunit, argv[2], WRITE);
  }
}
