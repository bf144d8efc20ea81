c     Run-length coding: a run of two or more equal characters becomes
c     its length and the character, a lone character stays as it is; a
c     digit in the text is escaped with '!' (so '!' itself is too).
c     Every text is coded, decoded again and compared.
      program rle
      integer ntext, w
      parameter (ntext = 5, w = 40)
      character*(w) text(ntext), dec
      character*(2*w) enc
      integer k, nenc, ndec, tlen
      data text /'aaabccddddde', 'wow!!! it''''s 100%',
     &           '''''''quoted''''''', 'abc', 'zzzzzzzzzzzz(((!)))'/
      do k = 1, ntext
c        the length of the text without its trailing blanks
         tlen = w
         do while (tlen .gt. 0 .and. text(k)(tlen:tlen) .eq. ' ')
            tlen = tlen - 1
         end do
         call encode(text(k), tlen, enc, nenc)
         call decode(enc, nenc, dec, ndec)
         write (*, '(a, i1, 4a)') ' text ', k, ': ', text(k)(1:tlen), ' -> ', enc(1:nenc)
         if (dec(1:ndec) .ne. text(k)(1:tlen)) then
            write (*, '(a)') '   decoded wrongly!'
         else
            write (*, '(a, i3, a, i3, a)') '   decoded again;', nenc, ' characters for', tlen,
     &            ' (''!'' escapes counted)'
         end if
      end do
      end

c     codes s(1:n) into t(1:m); a run longer than nine is written as
c     several runs
      subroutine encode(s, n, t, m)
      character*(*) s, t
      integer n, m, i, j, run
      m = 0
      i = 1
      do while (i .le. n)
         j = i
         do while ((j .lt. n) .and. (s(j+1:j+1) .eq. s(i:i)) .and. (j - i .lt. 8))
            j = j + 1
         end do
         run = j - i + 1
         if (run .gt. 1) then
            m = m + 1
            t(m:m) = char(ichar('0') + run)
         end if
         if (index('0123456789!', s(i:i)) .gt. 0) then
            m = m + 1
            t(m:m) = '!'
         end if
         m = m + 1
         t(m:m) = s(i:i)
         i = j + 1
      end do
      end

c     decodes t(1:m) into s(1:n)
      subroutine decode(t, m, s, n)
      character*(*) t, s
      integer m, n, i, run, r
      n = 0
      i = 1
      do while (i .le. m)
         run = 1
         if (t(i:i) .ge. '2' .and. t(i:i) .le. '9') then
            run = ichar(t(i:i)) - ichar('0')
            i = i + 1
         end if
         if (t(i:i) .eq. '!') i = i + 1
         do r = 1, run
            n = n + 1
            s(n:n) = t(i:i)
         end do
         i = i + 1
      end do
      end
