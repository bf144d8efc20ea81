C     Leaving and continuing loops: EXIT and CYCLE, alone and as the
C     statement of a logical IF, in unlabelled, labelled and DO WHILE
C     loops, named loops left from an inner loop, and loops with no
C     loop control at all.  Each part prints what it computed.
      PROGRAM XEXIT
      INTEGER I, J, K, N, NP, P(20), ISUM

C     Primes by trial division: CYCLE a named outer loop from an inner
C     one as soon as a divisor is found; EXIT it when the table is full.
      NP = 0
      search: DO N = 2, 1000
         trial: DO I = 1, NP
            IF (P(I) * P(I) .GT. N) EXIT trial
            IF (MOD(N, P(I)) .EQ. 0) CYCLE search
         END DO trial
         NP = NP + 1
         P(NP) = N
         IF (NP .EQ. 20) EXIT search
      ENDDO search
      WRITE (*, '(A, I5)') ' primes found, up to', N
      WRITE (*, '(10I4)') (P(I), I = 1, NP)

C     A DO with no loop control, left by EXIT from a block IF; a named
C     one with CYCLE back to its top.
      K = 1
      DO
         K = K * 2
         IF (K .GT. 500) THEN
            EXIT
         END IF
      END DO
      N = 0
      ISUM = 0
      count: do
         N = N + 1
         if (N .gt. 10) exit count
         if (mod(N, 3) .eq. 0) cycle count
         ISUM = ISUM + N
      end do count
      WRITE (*, '(A, 3I6)') ' endless loops:', K, N, ISUM

C     CYCLE and EXIT in labelled loops: the labelled DO's terminal
C     CONTINUE is where CYCLE goes; an EXIT leaves both loops of a
C     shared terminal statement only from the outer one.
      ISUM = 0
      DO 10 I = 1, 10
         IF (MOD(I, 2) .EQ. 0) CYCLE
         IF (I .GT. 7) EXIT
         ISUM = ISUM + I
   10 CONTINUE
      K = 0
      DO 20 I = 1, 5
         DO 30 J = 1, 5
            IF (J .GT. I) EXIT
            K = K + 1
   30    CONTINUE
   20 END DO
      WRITE (*, '(A, 2I6)') ' labelled loops:', ISUM, K

C     EXIT and CYCLE in DO WHILE loops, named and labelled.
      I = 0
      ISUM = 0
      walk: DO WHILE (I .LT. 100)
         I = I + 1
         IF (MOD(I, 5) .NE. 0) CYCLE walk
         ISUM = ISUM + I
         IF (ISUM .GT. 100) EXIT walk
      END DO walk
      J = 0
      N = 0
      DO 40 WHILE (.TRUE.)
         J = J + 1
         IF (J .EQ. 3) CYCLE
         IF (J .GT. 6) EXIT
         N = N + J
   40 CONTINUE
      WRITE (*, '(A, 4I6)') ' while loops:', I, ISUM, J, N

C     EXIT of an outer named loop from a loop nested three deep.
      K = 0
      outer: DO I = 1, 9
         DO J = 1, 9
            DO N = 1, 9
               K = K + 1
               IF (I * J * N .EQ. 12) EXIT outer
            END DO
         END DO
      END DO outer
      WRITE (*, '(A, 4I4)') ' found 12:', I, J, N, K
      END
