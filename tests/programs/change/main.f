C     Ways of making change: for a few amounts, counts the ways of
C     paying them with coins of 1, 2, 5, 10, 20 and 50 by trying every
C     number of each larger coin in nested loops (the ones fill up the
C     rest), and checks the count against a table built coin by coin.
      PROGRAM CHANGE
      INTEGER NAMT, MAXA
      PARAMETER (NAMT = 5, MAXA = 100)
      INTEGER AMT(NAMT), COIN(6), WAYS(0:MAXA)
      INTEGER K, A, N50, N20, N10, N5, N2, R50, R20, R10, R5, R2
      INTEGER COUNT, FEWEST, NC, LEFT, I, C
      DATA AMT /4, 10, 27, 50, 100/
      DATA COIN /1, 2, 5, 10, 20, 50/
C     the table: WAYS(A) for all amounts, adding one coin at a time
      WAYS(0) = 1                                                                        ! the empty payment
      DO A = 1, MAXA
         WAYS(A) = 0
      END DO
      DO C = 1, 6
         DO A = COIN(C), MAXA                                                            ! ways using coins 1 to C
            WAYS(A) = WAYS(A) + WAYS(A - COIN(C))
         END DO
      END DO
      DO K = 1, NAMT
         A = AMT(K)
         COUNT = 0                                                                       ! ways found so far
         FEWEST = A                                                                      ! A ones always do
         DO N50 = 0, A / 50
            R50 = A - 50*N50
            DO N20 = 0, R50 / 20
               R20 = R50 - 20*N20
               DO N10 = 0, R20 / 10
                  R10 = R20 - 10*N10
                  DO N5 = 0, R10 / 5
                     R5 = R10 - 5*N5
                     N2 = 0
                     DO WHILE (2*N2 .LE. R5)                                             ! twos, then ones
                        R2 = R5 - 2*N2
C                       R2 ones pay the rest: count the coins
                        NC = N50 + N20 + N10 + N5 + N2 + R2
                        IF (NC .LT. FEWEST) FEWEST = NC
                        COUNT = COUNT + 1
                        N2 = N2 + 1
                     END DO
                  END DO
               END DO
            END DO
         END DO
         WRITE (*, '(A, I4, A, I6, A, I3, A)') ' AMOUNT', A, ':', COUNT, ' WAYS, FEWEST', FEWEST, ' COINS'
         IF (COUNT .NE. WAYS(A)) WRITE (*, '(A, I6)') '   THE TABLE SAYS', WAYS(A)
      END DO
C     the greedy way for 88: the largest coin that fits, again and again
      LEFT = 88
      I = 6
10000 DO WHILE (LEFT .GT. 0)
         IF (COIN(I) .GT. LEFT) THEN
            I = I - 1
            GOTO 10000
         END IF
         WRITE (*, '(A, I3, A, I3)') ' PAY', COIN(I), ', LEFT', LEFT - COIN(I)
         LEFT = LEFT - COIN(I)
      END DO                                                                             ! paid in full
      END
