C     Loops in the wider dialect that real compilers accept: one-word
C     ENDDO, DOWHILE in its three spellings, DO label WHILE, labelled
C     DO loops closed by "label END DO" and "label ENDDO", several DO
C     loops sharing one terminal statement, and a variable that is
C     named ENDDO.  Each part prints what it computed.
      program xloops
      integer i, j, k, n, isum, enddo, tri(5)
      character*10 word

C     One-word ENDDO, also in upper and mixed case.
      isum = 0
      do i = 1, 5
         do j = 1, i
            isum = isum + j
         enddo
         tri(i) = isum
      EndDo
      write (*, '(A, 5I4)') ' enddo:', tri

C     DOWHILE (c), DO WHILE(c) and DOWHILE(c); the last ends with a
C     trailing comment after the condition's parenthesis.
      n = 27
      k = 0
      dowhile (n .ne. 1)
         if (mod(n, 2) .eq. 0) then
            n = n / 2
         else
            n = 3 * n + 1
         end if
         k = k + 1
      enddo
      write (*, '(A, I4)') ' collatz steps of 27:', k
      i = 1
      DO WHILE(i .lt. 1000)
         i = i * 3
      END DO
      j = 0
      dowhile(j*j .lt. i)   ! the first square at least i
         j = j + 1
      end do
      write (*, '(A, 2I6)') ' powers and roots:', i, j

C     DO label WHILE, with and without the comma; the terminal
C     statements are CONTINUE, an assignment and "label ENDDO".
      i = 0
      isum = 0
      do 10 while (i .lt. 10)
         i = i + 1
         isum = isum + i
   10 continue
      j = 0
      do 20, while (j .lt. 4)
         j = j + 1
   20 isum = isum + 100
      k = 0
      do 30 while (k .lt. 3)
         k = k + 1
   30 enddo
      write (*, '(A, 3I6)') ' labelled while:', i, isum, k

C     Labelled DO closed by "label END DO" and "label ENDDO"; nested
C     loops sharing a terminal CONTINUE and an action statement.
      isum = 0
      do 40 i = 1, 3
         do 50 j = 1, 4
            isum = isum + i * j
   50    end do
   40 enddo
      do 60 i = 1, 2
         do 60 j = 1, 3
            do 60 k = 1, 4
               isum = isum + 1
   60 continue
      n = 0
      do 70 i = 1, 5
         do 70, j = 1, i
   70 n = n + j
      write (*, '(A, 2I6)') ' labelled do:', isum, n

C     A variable named ENDDO is no end of a block.
      enddo = 7
      word = 'enddo'
      do i = 1, 2
         enddo = enddo * 2
      end do
      write (*, '(A, I4, 1X, A)') ' the variable:', enddo, word
      end
