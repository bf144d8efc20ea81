      PROGRAM SP1
      INTEGER I, J, K, N
      N = 0
      K = 0
      DO 7701 I= 1, 4
      DO 7702 J = 1, 3
      IF (J .EQ. 3) GOTO 7702
      IF (I .EQ. 3) GOTO 7703
      N = N + 10*I + J
 7702 CONTINUE
 7701 CONTINUE
 7703 CONTINUE
 7704 CONTINUE
      K = K + 1
      IF (K .LT. 2) GOTO 7704
      IF (K .GE. 4) GOTO 7705
      N = N + 100
   20 CONTINUE
      GOTO 7704
 7705 CONTINUE
 7706 IF(K .LT. 7) THEN
      K = K + 1
   30 N = N +K
      GOTO 7706
      END IF
      PRINT *, N, K
      END
