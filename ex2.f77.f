      PROGRAM EX2
      S = 0
      K = 0
 7701 IF(K .LT. 3) THEN
      K = K + 1
   10 S = S +K
      GOTO 7701
      END IF
      PRINT *, S
      END
