c     demo.f -- a small program in the extended dialect: it sorts six
c     measurements, then adds the positive ones until a limit is passed.
c     Translate it with:  f77ify demo.f -i
      program demo
      include 'demo.inc'
      integer i, j, n
      real t, total, xs(nx)
      data xs / 3.5, -1.0, 2.25, 0.0, 7.75, 1.5 /

*     insertion sort, smallest first
      do i = 2, nx
         t = xs(i)
         j = i - 1
         do while (j .ge. 1)        ! no .AND. here: xs(0) does not exist
            if (xs(j) .le. t) goto 10
            xs(j+1) = xs(j)
            j = j - 1
         end do
   10    xs(j+1) = t
      end do
      call show(xs)

*     add up the positive values until the total passes the limit
      total = 0.0
      n = 0
      do while (n .lt. nx .and.
     &          total .le. limit)
         n = n + 1
         if (xs(n) .le. 0.0) goto 20 ! skip it, like CYCLE
         total = total + xs(n)
   20 end do
      write (*, '(A, I1, A, F5.2)') 'After ', n, ' values, the total is ', total
      end

      subroutine show(x)
#include demo.inc
      real x(nx)
      integer k
      print '(A)', 'Sorted, smallest first!'
      do k = 1, nx
         print '(I3, F7.2)', k, x(k)
      end do
      end
