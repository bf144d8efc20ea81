      subroutine part
#include part.inc
#include "shared.inc"
      end
