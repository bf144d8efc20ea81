// The --help and --version arguments.
#pragma once

// When an argument is exactly "--help" or "--version" (the first such argument decides), prints
// the usage text or the version on standard output and returns true; the run then ends with
// nothing else opened. Call before IOINIT: it binds standard output itself and closes it. A failed
// write is fatal. False, with nothing done, otherwise.
bool USAGE();
