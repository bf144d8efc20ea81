c     Integer square roots by two methods, bisection and Newton's, which
c     must agree; then the perfect squares and the numbers whose square
c     root is the same as that of their neighbour.
      program isqrt
      integer nval
      parameter (nval = 10)
      integer vals(nval), k, n, lo, hi, mid, x, y, iters, last, same
      data vals /0, 1, 2, 3, 15, 16, 17, 99, 10000, 1000001/
      do k = 1, nval
         n = vals(k)
c        bisection keeps lo*lo .le. n .lt. hi*hi
         lo = 0
         hi = n + 1
         do while (hi - lo
     &             .gt. 1)               ! stop when the bracket is tight
            mid = (lo + hi) / 2
            if (mid .le. n / mid) then
               lo = mid
            else
               hi = mid
            end if
         end do
c        Newton's steps only go down once x is above the root
         x = n
         y = (x + 1) / 2
         iters = 0
         do while (
c           nothing is left to do once a step no longer decreases x
     &      (y .lt. x)
     &      .and. (x .gt. 1)             ! n = 0 and n = 1 need no step
     &      )
            x = y
            y = (x + n / x) / 2
            iters = iters + 1
         end do
         if (x .ne. lo) then
            write (*, '(a, i8)') ' methods disagree for', n
         else
            write (*, '(a, i8, a, i5, a, i3, a)') ' isqrt(', n, ') =', x,
     &            '  (', iters, ' newton steps)'
         end if
      end do
c     perfect squares below 200 found by walking the roots upwards
      last = -1
      same = 0
      n = 0
      x = 0
      do while
     &   ((n .lt. 200)
     &  .and. (same .lt. 1000))
         do while ((x + 1) * (x + 1) .le. n)
            x = x + 1
         end do
         if (x .ne. last) then
            write (*, '(a, i4, a, i3)') ' first number with root', x, ':', n
            last = x
         else
            same = same + 1
         end if
         n = n + 1
      end do
      write (*, '(a, i4)') ' numbers sharing a root with the one before:', same
      end
