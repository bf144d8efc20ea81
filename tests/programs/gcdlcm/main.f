c     Greatest common divisors and least common multiples.  The older
c     labelled loops are kept as they were written; the newer code uses
c     block loops.
      program gcdlcm
      integer igcd, i, j, l
      integer a(6), b(6), tab(4, 6)
      data a /12, 35, 1071, 270, 17, 0/
      data b /18, 64, 462, 192, 5, 9/
      do 10 i = 1, 6
         write (*, 900) a(i), b(i), igcd(a(i), b(i))
   10 continue
c     lcm(1..j) grows by the part of j that is not already a factor
      l = 1
      do 20, j = 2, 20
         l = l / igcd(l, j) * j
         write (*, 910) j, l
   20 continue
c     a table of gcd(6i, 4j), labelled inner loops in block outer loops
      do i = 1, 4
         do 30 j = 1, 6
            tab(i, j) = igcd(6*i, 4*j)
   30    continue
      end do
      do 40 i = 1, 4
   40 write (*, 920) i, (tab(i, j), j = 1, 6)
  900 format (' gcd(', i5, ',', i5, ') =', i5)
  910 format (' lcm(1..', i2, ') =', i10)
  920 format (' row', i2, ':', 6i4)
      end

c     Euclid's algorithm; gcd(0, n) is n
      integer function igcd(m, n)
      integer m, n, p, q, r
      p = abs(m)
      q = abs(n)
      do while (q .ne. 0)
         r = mod(p, q)
         p = q
         q = r
      end do
      igcd = p
      end
