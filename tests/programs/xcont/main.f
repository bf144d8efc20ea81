C     Extended-dialect statements spread over continuation lines: a
C     logical IF whose condition goes on to the next line before its
C     EXIT or CYCLE, named loops whose DO statement is continued, and a
C     DOWHILE condition over two lines.
      program xcont
      integer i, j, k, n, isum
      isum = 0
      outer: do i = 1,
     &              20
         if ((mod(i, 3) .eq. 0) .or.
     &       (mod(i, 5) .eq. 0)) cycle outer
         if (i .gt.
     &       14) exit
         isum = isum + i
      end do outer
      write (*, '(A, 2I5)') ' continued IF:', i, isum
      k = 0
      n = 1
      dowhile (n .lt. 200 .and.
     &         k .lt. 50)
         n = n * 2
         k = k + 1
      enddo
      write (*, '(A, 2I5)') ' continued DOWHILE:', n, k
      isum = 0
      do i = 1, 4
         j = 0
         do
            j = j + 1
            if (j .gt. i .or.
     &          j .gt. 3)
     &         exit
            isum = isum + j
         end do
      enddo
      write (*, '(A, I5)') ' continued EXIT:', isum
      end
