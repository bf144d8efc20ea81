      PROGRAM DEMO
      INTEGER NX
      REAL LIMIT
      PARAMETER (NX = 6, LIMIT = 5.0)
      INTEGER I, J, N
      REAL T, TOTAL, XS(NX)
      DATA XS / 3.5, -1.0, 2.25, 0.0, 7.75, 1.5 /
      DO 7701 I = 2, NX
      T = XS(I)
      J = I - 1
 7702 IF(J .GE. 1) THEN
      IF (XS(J) .LE. T) GOTO 10
      XS(J+1) = XS(J)
      J = J - 1
      GOTO 7702
      END IF
   10 XS(J+1) = T
 7701 CONTINUE
      CALL SHOW(XS)
      TOTAL = 0.0
      N = 0
 7703 IF(N .LT. NX .AND.TOTAL .LE. LIMIT) THEN
      N = N + 1
      IF (XS(N) .LE. 0.0) GOTO 20 
      TOTAL = TOTAL + XS(N)
   20 GOTO 7703
      END IF
      WRITE (*, '(A, I1, A, F5.2)') 'After ', N, 
     &' values, the total is ', TOTAL
      END
      SUBROUTINE SHOW(X)
      INTEGER NX
      REAL LIMIT
      PARAMETER (NX = 6, LIMIT = 5.0)
      REAL X(NX)
      INTEGER K
      PRINT '(A)', 'Sorted, smallest first!'
      DO 7704 K = 1, NX
      PRINT '(I3, F7.2)', K, X(K)
 7704 CONTINUE
      END
