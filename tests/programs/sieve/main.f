      PROGRAM SIEVE
*     Sieve of Eratosthenes: the primes up to 200, ten to a line, then
*     the twin primes among them.
      INTEGER N
      PARAMETER (N = 200)
      LOGICAL ISPRIM(N)
      INTEGER I, J, K, CNT, NTWIN, ROW(10)
      ISPRIM(1) = .FALSE.
      DO I = 2, N
         ISPRIM(I) = .TRUE.
      END DO
*     Cross out the multiples of every prime up to the square root.
      I = 2
      DO WHILE ((I*I) .LE. N)
         J = I
         I = I + 1
         IF (.NOT. ISPRIM(J)) GOTO 20     ! already crossed out
         DO K = J*J, N, J
            ISPRIM(K) = .FALSE.
         END DO
   20 END DO
*     Print them, skipping composites with a jump to the END DO.
      CNT = 0
      K = 0
      DO I = 1, N
         IF (.NOT. ISPRIM(I)) GOTO 30
         K = K + 1
         ROW(K) = I
         CNT = CNT + 1
         IF (K .EQ. 10) THEN
            WRITE (*, '(10I5)') (ROW(J), J = 1, K)
            K = 0
         END IF
   30 END DO
      IF (K .GT. 0) WRITE (*, '(10I5)') (ROW(J), J = 1, K)
      WRITE (*, '(A, I4)') ' PRIMES FOUND:', CNT
      NTWIN = 0
      DO I = 3, N - 2, 2
         IF (ISPRIM(I) .AND. ISPRIM(I + 2)) THEN
            NTWIN = NTWIN + 1
            WRITE (*, '(A, I4, A, I4, A)') ' (', I, ',', I + 2, ')'
         END IF
      END DO
      WRITE (*, '(A, I4)') ' TWIN PAIRS:', NTWIN
      END
