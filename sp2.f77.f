      PROGRAM SP2
      INTEGER I, K, N
      N = 0
      K = 0
      DO 7701 I = 1, 3
      N = N + I
 7701 CONTINUE
 7702 IF(K .LT. 4) THEN
      K = K + 1
      GOTO 7702
      END IF
      DO 7703 I = 1,
     &2
      N = N + 1
 7703 CONTINUE
      IF (N .GT. 0) CALL SHOW(N,
     &K)
      PRINT *, N, K
      END
      SUBROUTINE SHOW(N, K)
      INTEGER N, K
      PRINT *, N + K
      END
