// The --help and --version arguments: placeholder until the usage text is written.
#include "cmdline/usage.h"

bool USAGE() { return false; }
