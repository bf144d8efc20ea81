      PROGRAM BUBBLE
C     Bubble sort of a table that grows: the first eight entries are
C     sorted, then four more arrive and the same loop, entered again by
C     a jump to its label, sorts the whole table.
      INTEGER N
      PARAMETER (N = 12)
      INTEGER A(N), I, NOW, LAST, TMP, PASSES, SWAPS
      LOGICAL SWAPPD
      DATA A /42, 7, 19, 3, 88, 23, 7, 61, 1, 50, 12, 30/
      NOW = 8
      LAST = NOW
      PASSES = 0
      SWAPS = 0
      SWAPPD = .TRUE.
100   DO WHILE (SWAPPD)
         SWAPPD = .FALSE.
         PASSES = PASSES + 1
         DO I = 1, LAST - 1
            IF (A(I) .GT. A(I+1)) THEN
               TMP = A(I)
               A(I) = A(I+1)
               A(I+1) = TMP
               SWAPS = SWAPS + 1
               SWAPPD = .TRUE.
            END IF
         END DO
C        the largest entry has sunk to position LAST
         LAST = LAST - 1
      END DO
      WRITE (*, '(A, I3, A, I3, A, I3, A)') ' SORTED', NOW, ' ENTRIES IN',
     &      PASSES, ' PASSES WITH', SWAPS, ' SWAPS:'
      WRITE (*, '(1X, 12I4)') (A(I), I = 1, NOW)
      IF (NOW .LT. N) THEN
         NOW = N
         LAST = N
         SWAPPD = .TRUE.
         GOTO 100
      END IF
      END
