      subroutine part
#include part.inc
      end
