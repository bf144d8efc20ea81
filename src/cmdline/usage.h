// The --help and --version arguments.
#pragma once

// When an argument is exactly "--help" or "--version", prints the usage text or the version on
// standard output and returns true; the run then ends with nothing opened. False otherwise.
bool USAGE();
