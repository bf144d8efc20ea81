c     Binary search in a sorted table of keys with their names: looks up
c     a few keys, reports where missing ones would go, and then inserts
c     them so that the table stays sorted.
      program bsrch
      integer nmax
      parameter (nmax = 20)
      integer key(nmax), n, want(6), k, lo, hi, mid, pos, i
      character*8 name(nmax), wname(6)
      logical found
      data n /8/
      data key  /3, 8, 15, 21, 34, 55, 89, 144, 12*0/
      data name /'three', 'eight', 'fifteen', 'twenty1', 'thirty4', 'fifty5', 'eighty9',
     &           'gross', 12*' '/
      data want  /21, 1, 100, 144, 56, 3/
      data wname /'?', 'one', 'hundred', '?', 'fifty6', '?'/
      do k = 1, 6
c        halve [lo, hi] until the key is found or the range is empty
         lo = 1
         hi = n
         found = .false.
         do while ((.not. found) .and.
*           an empty range means it's not there (and can't be)
     &             ((lo .le. hi) .and.

C           hi drops to 0 when the key is below the first one's
     &              (hi .ge. 1)))
            mid = (lo + hi) / 2
            if (key(mid) .eq. want(k)) then
               found = .true.
            else if (key(mid) .lt. want(k)) then
               lo = mid + 1
            else
               hi = mid - 1
            end if
         end do
         if (found) then
            write (*, '(a, i4, a, i3, 2a)') ' key', want(k), ' at', mid, ': ', name(mid)
         else
c           not there: it belongs at lo; move the tail up by one
            pos = lo
            write (*, '(a, i4, a, i3)') ' key', want(k), ' missing, goes to', pos
            i = n
            do while (i .ge. pos)
               key(i + 1) = key(i)
               name(i + 1) = name(i)
               i = i - 1
            end do
            key(pos) = want(k)
            name(pos) = wname(k)
            n = n + 1
         end if
      end do
      write (*, '(a, i3, a)') ' table of', n, ' keys:'
      write (*, '(1x, i5, 1x, a)') (key(i), name(i), i = 1, n)
      end
