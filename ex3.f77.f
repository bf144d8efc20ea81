      PROGRAM EX3
      N = 0
      DO 7701 I = 1, 3
      DO 7702 J = 1, 3
      IF (J .EQ. 2) GOTO 7703
      N = N + 1
 7702 CONTINUE
 7701 CONTINUE
 7703 CONTINUE
      PRINT *, N
      END
