*     The Josephus problem with a queue: n people stand in a circle and
*     every k-th one leaves.  Prints the order in which they leave and
*     the survivor, for a few circles.
      PROGRAM JOSEPH
      INTEGER NCASE
      PARAMETER (NCASE = 4)
      INTEGER NS(NCASE), KS(NCASE), ORDER(20)
      INTEGER C, I, J, NOUT, QGET
#INCLUDE queue.inc
      DATA NS /7, 10, 16, 5/
      DATA KS /3, 2, 5, 1/
      DO C = 1, NCASE
         CALL QINIT
         DO I = 1, NS(C)
            CALL QPUT(I)
         END DO
         NOUT = 0
         DO WHILE (QLEN .GT. 1)
*           the first k-1 go round to the back, the k-th leaves
            DO J = 1, KS(C) - 1
               CALL QPUT(QGET())
            END DO
            NOUT = NOUT + 1
            ORDER(NOUT) = QGET()
         END DO
         WRITE (*, '(A, I3, A, I2, A, 16I3)') ' N=', NS(C), ' K=', KS(C),
     &         ' OUT:', (ORDER(I), I = 1, NOUT)
         WRITE (*, '(A, I3)') '   SURVIVOR:', QGET()
      END DO
*     one more than the buffer holds
      CALL QINIT
      DO I = 1, QMAX + 1
         CALL QPUT(I)
      END DO
      WRITE (*, '(A, I3)') ' HELD:', QLEN
      END

#INCLUDE qops.f
