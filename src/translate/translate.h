// The translator: one whole run from the command line to the end of the input.
#pragma once

// Translates the input chosen by the command line into FORTRAN 77 and returns the exit status.
int F77IFY();
