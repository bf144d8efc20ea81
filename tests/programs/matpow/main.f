c     Powers of a small integer matrix: multiplies until an entry passes
c     the limit, printing every power, its trace and its largest entry.
      program matpow
      include 'dims.inc'
      integer a(n, n), p(n, n), t(n, n)
      integer i, j, k, s, step, maxent, trace
      data a /1, 1, 0,
     &        1, 0, 1,
     &        0, 1, 2/
c     p starts as the identity
      do i = 1, n
         do j = 1, n
            p(i, j) = 0
         end do
         p(i, i) = 1
      end do
      step = 0
      do while (maxent(p) .lt. limit)
c        t = p * a, then p = t
         do i = 1, n
            do j = 1, n
               s = 0
               do k = 1, n
                  s = s + p(i, k) * a(k, j)
               end do
               t(i, j) = s
            end do
         end do
         do j = 1, n
            do i = 1, n
               p(i, j) = t(i, j)
            end do
         end do
         step = step + 1
         trace = 0
         do i = 1, n
            trace = trace + p(i, i)
         end do
         write (*, '(a, i3, a, i7, a, i7)') ' power', step, '  trace', trace,
     &         '  largest', maxent(p)
         do i = 1, n
            write (*, '(3x, 3i8)') (p(i, j), j = 1, n)
         end do
      end do
      end

c     the largest entry of an n by n matrix
      integer function maxent(m)
      include 'dims.inc'
      integer m(n, n), i, j
      maxent = m(1, 1)
      do j = 1, n
         do i = 1, n
            if (m(i, j) .gt. maxent) maxent = m(i, j)
         end do
      end do
      end
