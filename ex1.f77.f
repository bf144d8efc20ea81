      PROGRAM EX1
      S = 0
      DO 7701 I = 1, 3
      S = S + I
 7701 CONTINUE
      PRINT *, S
      END
