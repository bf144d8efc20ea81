C     EXIT and CYCLE after a logical IF whose condition goes on over
C     continuation lines, where the line before the last one ends inside
C     two or more parentheses, so the last line begins inside them.
      program xnest
      integer i, n, isum
      n = 0
      do
         n = n + 1
         if (n .gt. 2 .and. (mod(n, 7) .eq. 0 .or.
     &       n .gt. 30)) exit
      end do
      write (*, '(A, I5)') ' first multiple of 7 past 2:', n
      isum = 0
      scan: do i = 1, 30
         if ((mod(i, 2) .eq. 0 .and.
     &        (mod(i, 3) .eq. 0 .or.
     &         mod(i, 5) .eq. 0))) cycle scan
         isum = isum + i
      end do scan
      write (*, '(A, I5)') ' sum without the even multiples of 3 or 5:',
     &   isum
      end
