c     Collatz sequences: the number of 3n+1 steps that bring each of the
c     numbers 1 to 30 down to 1, the highest value met on the way, and
c     the start that takes longest.
      program collat
      integer n, m, steps, peak, best, bestn
      best = 0
      bestn = 0
      write (*, '(a)') '    n  steps   peak'
      do n = 1, 30
         m = n
         steps = 0
         peak = n
c        a halving step cannot raise the peak: it goes straight back
c        to the test
    5    do while (m .ne. 1)
            steps = steps + 1
            if (mod(m, 2) .eq. 0) then
               m = m / 2
               goto 5
            end if
            m = 3*m + 1
            peak = max(peak, m)
         end do
         write (*, '(i5, i7, i7)') n, steps, peak
         if (steps .gt. best) then          ! keep the first of equals
            best = steps
            bestn = n
         end if
      end do
      write (*, '(a, i3, a, i4, a)') ' longest: n =', bestn, ' (', best, ' steps)'
      end
