C     DEC tab format: a tab in the first six columns ends the label
C     field; a digit 1 to 9 after it marks a continuation line.  Tabs
C     elsewhere outside constants are blanks.  Loops written in tab
C     format are loops like any other.
	PROGRAM XTABS
	INTEGER I, J, K, ISUM, TABLE(3,4)
	CHARACTER*140 LONG
	ISUM = 0
	DO I = 1, 3
	   DO J = 1, 4
	      TABLE(I,J) = I *	10 + J
	      ISUM	= ISUM +	TABLE(I,J)
	   END DO
	END DO
	WRITE (*, 100) ISUM,
	1   ((TABLE(I,J), J = 1, 4), I = 1, 3)
100	FORMAT (' sum', I5, ' of', 3(/4I4))
C	a comment line may hold tabs too
	K = 1
	DO WHILE (K .LT. 100)
	   K = K * 3
	END DO
  20	IF (K .GT. 10) THEN
	   K = K - 20
	   GOTO 20
	END IF
	J = 0
	DO 30 I = 1, 10
   30	J = J + I
	WRITE (*, '(A, 2I5)') ' after the loops:', K, J
C     A continuation line in tab format that goes on a long statement
C     beyond column 72 once the tab is counted as the columns it fills.
	ISUM = TABLE(1,1) + TABLE(1,2) + TABLE(1,3) + TABLE(1,4) + TABLE(2,1)
	2 + TABLE(2,2) + TABLE(2,3) + TABLE(2,4) + TABLE(3,1) + TABLE(3,2) + TABLE(3,3)
	3 + TABLE(3,4)
	WRITE (*, '(A, I5)') ' total again:', ISUM
C     Columns count after the tab: this line ends at column 132 just
C     before its "+ 5", though it holds only 130 characters.
	ISUM = 1                                                                                                                      + 5
	WRITE (*, '(A, I5)') ' cut at column 132:', ISUM
C     A constant with a tab-format continuation: the first line's text
C     is padded to column 132 as a compiler of that width pads it.
	LONG = '[continued
	1 constant]'
	WRITE (*, '(A, I4)') ' length of the text:', INDEX(LONG, ']')
	END
