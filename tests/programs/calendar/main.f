c     Calendar sums: weekdays of some dates, the leap years of a
c     century, a month laid out as a table, every Friday the 13th of a
c     year, and, from a few start dates, the next fixed holiday that
c     falls on a working day.
      program calndr
      integer y, m, d, dow, mlen, k, n, i, col
      integer sy(4), sm(4), sd(4), row(7)
      character*3 dname(0:6)
      character*9 mname(12)
      data dname /'Sun', 'Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat'/
      data mname /'January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September',
     &            'October', 'November', 'December'/
      data sy /1999, 2000, 2023, 2024/
      data sm /12, 2, 7, 11/
      data sd /24, 28, 15, 2/
      write (*, '(a, 3x, a)') ' 1969-07-20 was a', dname(dow(1969, 7, 20))
      write (*, '(a, 3x, a)') ' 2000-01-01 was a', dname(dow(2000, 1, 1))
c     leap years from 1890 to 2010
      n = 0
      do 10 y = 1890, 2010, 2
         if (mlen(y, 2) .eq. 29) then
            n = n + 1
            row(mod(n - 1, 7) + 1) = y
            if (mod(n, 7) .eq. 0) write (*, '(a, 7i5)') ' leap:', row
         end if
   10 continue
      if (mod(n, 7) .ne. 0) write (*, '(a, 7i5)') ' leap:', (row(i), i = 1, mod(n, 7))
c     February 2024 as a table, weeks starting on Sunday
      write (*, '(1x, a, i5)') mname(2), 2024
      write (*, '(1x, 7(1x, a3))') dname
      col = dow(2024, 2, 1)
      do i = 1, col
         row(i) = 0
      end do
      do d = 1, mlen(2024, 2)
         col = col + 1
         row(col) = d
         if (col .eq. 7 .or. d .eq. mlen(2024, 2)) then
            write (*, '(1x, 7i4)') (row(i), i = 1, col)
            col = 0
         end if
      end do
c     the Fridays the 13th of 2026
      do m = 1, 12
         if (dow(2026, m, 13) .eq. 5) write (*, '(2a, i5)') ' Friday 13 ', mname(m), 2026
      end do
c     from each start date, walk on a day at a time until a fixed holiday
c     (new year, may day, the fourteenth of july, the fifteenth of
c     august, all saints, armistice, christmas and boxing day) is not on
c     a saturday or a sunday
      do k = 1, 4
         y = sy(k)
         m = sm(k)
         d = sd(k)
         n = 0
         do while (.not. (((m .eq. 1 .and. d .eq. 1) .or. (m .eq. 5 .and. d .eq. 1)
     1                     .or. (m .eq. 7 .and. d .eq. 14) .or. (m .eq. 11 .and. d .eq. 11)
     1                     .or. (m .eq. 8 .and. d .eq. 15) .or. (m .eq. 11 .and. d .eq. 1)
     2                     .or. (m .eq. 12 .and. (d .eq. 25 .or. d .eq. 26)))
     3                    .and. (dow(y, m, d) .ne. 0) .and. (dow(y, m, d) .ne. 6)))
            n = n + 1
            d = d + 1
            if (d .gt. mlen(y, m)) then
               d = 1
               m = m + 1
               if (m .gt. 12) then
                  m = 1
                  y = y + 1
               end if
            end if
         end do
         write (*, '(a, i5, 2i3, a, i5, 2i3, 1x, a, a, i4, a)') ' from', sy(k), sm(k), sd(k), ': ', y, m, d,
     &         dname(dow(y, m, d)), ', after', n, ' days'
      end do
      end

c     day of the week, 0 for Sunday, of a Gregorian date
      integer function dow(yy, mm, dd)
      integer yy, mm, dd, y, t(12)
      data t /0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4/
      y = yy
      if (mm .lt. 3) y = y - 1
      dow = mod(y + y/4 - y/100 + y/400 + t(mm) + dd, 7)
      end

c     number of days in a month
      integer function mlen(y, m)
      integer y, m, days(12)
      data days /31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31/
      mlen = days(m)
      if (m .eq. 2 .and. (mod(y, 4) .eq. 0 .and. (mod(y, 100) .ne. 0 .or. mod(y, 400) .eq. 0))) mlen = 29
      end
