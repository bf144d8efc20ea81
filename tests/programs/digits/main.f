c     Games with decimal digits: digital roots, palindromes, numbers
c     equal to the sum of the cubes of their digits, and the first range
c     that holds a given number of happy numbers.
      program digits
      integer n, m, s, d, root, rev, lo, hi, found, want, iter
      integer dsum, dcube
c     digital roots and reversals of a few numbers
      do n = 1, 9999, 1234
         m = n
         do while (m .ge. 10)
            m = dsum(m)
         end do
         root = m
         rev = 0
         m = n
         do while (m .gt. 0)
            rev = 10*rev + mod(m, 10)
            m = m / 10
         end do
         write (*, '(a, i5, a, i2, a, i5)') ' n =', n, '  root', root, '  reversed', rev
      end do
c     palindromes below 200 that are also squares; a jump to the end of
c     the loop goes on with the next number
      do n = 1, 200
         rev = 0
         m = n
         do while (m .gt. 0)
            rev = 10*rev + mod(m, 10)
            m = m / 10
         end do
         if (rev .ne. n) goto 10
         do m = 1, n
            if (m*m .eq. n) write (*, '(a, i4, a, i3)') ' palindrome', n, ' = square of', m
            if (m*m .ge. n) goto 10
         end do
   10 end do
c     the numbers equal to the sum of the cubes of their digits
      do n = 100, 999
         if (dcube(n) .ne. n) goto 20
         write (*, '(a, i4)') ' sum of cubes of its digits:', n
   20 end do
c     happy numbers: the sum of the squares of the digits, repeated,
c     reaches 1.  Find the first range from 1 that holds 'want' of them:
c     while there are too few, double the range and go back into the
c     same loop to count the new numbers.
      want = 12
      lo = 1
      hi = 10
      iter = 0
      found = 0
   30 do n = lo, hi
         m = n
         do while ((m .ne. 1) .and. (m .ne. 4))    ! 4 is on the unhappy cycle
            s = 0
            do while (m .gt. 0)
               d = mod(m, 10)
               s = s + d*d
               m = m / 10
            end do
            m = s
         end do
         if (m .eq. 1) found = found + 1
      end do
      iter = iter + 1
      write (*, '(a, i2, a, i5, a, i4)') ' try', iter, ': 1 to', hi, ' holds', found
      if (found .lt. want) then
         lo = hi + 1
         hi = 2*hi
         goto 30
      end if
      end

c     the sum of the digits of n
      integer function dsum(n)
      integer n, m
      dsum = 0
      m = n
      do while (m .gt. 0)
         dsum = dsum + mod(m, 10)
         m = m / 10
      end do
      end

c     the sum of the cubes of the digits of n
      integer function dcube(n)
      integer n, m
      dcube = 0
      m = n
      do while (m .gt. 0)
         dcube = dcube + mod(m, 10)**3
         m = m / 10
      end do
      end
