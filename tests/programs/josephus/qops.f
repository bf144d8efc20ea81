*     Operations on the ring buffer.  QPUT and QGET report an overflow
*     or an empty queue and leave the buffer as it was.

      SUBROUTINE QINIT
#Include queue.inc
      QHEAD = 1
      QLEN = 0
      END

      SUBROUTINE QPUT(V)
      INTEGER V
#INCLUDE queue.inc
      IF (QLEN .EQ. QMAX) THEN
         WRITE (*, '(A)') ' queue full!'
      ELSE
         QBUF(MOD(QHEAD + QLEN - 1, QMAX) + 1) = V
         QLEN = QLEN + 1
      END IF
      END

      INTEGER FUNCTION QGET()
#INCLUDE queue.inc
      IF (QLEN .EQ. 0) THEN
         WRITE (*, '(A)') ' queue empty!'
         QGET = 0
      ELSE
         QGET = QBUF(QHEAD)
         QHEAD = MOD(QHEAD, QMAX) + 1
         QLEN = QLEN - 1
      END IF
      END
