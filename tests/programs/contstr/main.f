C     Character constants continued onto continuation lines.  A compiler
C     of 132 columns pads a line to column 132 before its continuation
C     goes on, so those blanks belong to the constant, and the text on
C     the continuation keeps its case, its "!" and its blanks.
      PROGRAM CONTST
      CHARACTER*300 S
      INTEGER I, N
C     Blanks, lower case and "!" on the continuation line.
      S = '[first part, then
     &  lower case! and blanks   ]'
      CALL SHOW(S)
C     Over three lines, with comment lines between them.
      S = 'one
C     this comment line is not part of the statement

     &two,
*    nor is this one
     &three!'
      CALL SHOW(S)
C     A line that ends at column 72 inside the constant.
      S = 'up to column seventy-two.....................................
     &and on'
      CALL SHOW(S)
C     A line full to column 132 inside the constant.
      S = 'a full line of 132 columns-----------------------------------------------------------------------------------------------
     &goes straight on'
      CALL SHOW(S)
C     A constant closing at column 132, on one line.
      S = 'closed at column 132===================================================================================================='
      CALL SHOW(S)
C     Doubled apostrophes on both sides of the break; code after the
C     constant closes is read as usual, its comment included.
      S = 'it''
     &''s here, isn''t it?' // ' tail'     ! a comment
      CALL SHOW(S)
C     A DO WHILE condition holding a continued constant; the one it
C     compares with starts in the same column, so has as many blanks.
      S = 'x'
      N = 0
      DO WHILE (S .NE.     'stop
     &here' .AND. N .LT. 5)
         N = N + 1
         IF (N .EQ. 3) S = 'stop
     &here'
      END DO
      WRITE (*, '(A, I3)') ' the loop ran', N
C     A DO line holding a continued constant.
      N = 0
      DO I = 1, LEN('ab
     &cd')
         N = N + 1
      END DO
      WRITE (*, '(A, I5)') ' the DO loop ran', N
      END

C     Prints the length of S up to its last non-blank character and S
C     itself to there, between brackets.
      SUBROUTINE SHOW(S)
      CHARACTER*(*) S
      INTEGER K
      K = LEN(S)
      DO WHILE (K .GT. 1 .AND. S(K:K) .EQ. ' ')
         K = K - 1
      END DO
      WRITE (*, '(I4, 3A)') K, ' <', S(1:K), '>'
      END
