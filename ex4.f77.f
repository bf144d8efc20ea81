      PROGRAM EX4
      K = 0
 7701 CONTINUE
      K = K + 1
      IF (K .GE. 3) GOTO 7702
   10 CONTINUE
      GOTO 7701
 7702 CONTINUE
      PRINT *, K
      END
