c     A small scanner for lines of an expression language: it splits
c     each line into names, numbers, quoted strings and operators, and
c     stops at a "!" that starts a remark.  The test for a character of
c     a name is one long condition over several lines.
      program lexer
      integer nlines, width
      parameter (nlines = 5, width = 60)
      character*(width) src(nlines)
      character*(width + 1) buf
      character*1 c
      character*8 kind
      integer k, i, j, ntok
      data src /'x1 = alpha*(beta+12) - gamma_2',
     &          'msg = ''it''''s (not) done!'' ! the remark',
     &          'Total$ = Sum(A, 3.25) / n',
     &          '   ! nothing but a remark',
     &          'a(i) = b(i)**2 + ''!'' + ''('''/
      do k = 1, nlines
         buf = src(k)
         write (*, '(a, i1, 2a)') ' line ', k, ': ', src(k)
         ntok = 0
         i = 1
         do while (i .le. width)
            c = buf(i:i)
            j = i
            if (c .eq. ' ') then
               kind = ' '
            else if (c .eq. '!') then
c              a remark: the rest of the line is skipped
               kind = 'remark'
               j = width
            else if ((c .ge. 'a' .and. c .le. 'z') .or. (c .ge. 'A' .and. c .le. 'Z')) then
               kind = 'name'
               c = buf(j+1:j+1)
               do while ((j .lt. width) .and.
     &                   ((c .ge. 'a' .and. c .le. 'z') .or. (c .ge. 'A' .and. c .le. 'Z')    ! letters of both cases,
     &                    .or. (c .ge. '0' .and. c .le. '9')                                 ! digits
c                         and the two marks that count as letters here
     &                    .or. (c .eq. '_') .or. (c .eq. '$')))
                  j = j + 1
                  c = buf(j+1:j+1)
               end do
            else if ((c .ge. '0' .and. c .le. '9') .or. c .eq. '.') then
               kind = 'number'
               c = buf(j+1:j+1)
               do while ((c .ge. '0' .and. c .le. '9') .or. c .eq. '.')
                  j = j + 1
                  c = buf(j+1:j+1)
               end do
            else if (c .eq. '''') then
c              a string runs to the next single apostrophe; a doubled one
c              stays inside it
               kind = 'string'
               j = i + 1
               do while (j .lt. width .and. (buf(j:j) .ne. '''' .or. buf(j+1:j+1) .eq. ''''))
                  if (buf(j:j) .eq. '''') j = j + 1
                  j = j + 1
               end do
            else if (c .eq. '*' .and. buf(i+1:i+1) .eq. '*') then
               kind = 'power'
               j = i + 1
            else
               kind = 'operator'
            end if
            if (kind .ne. ' ') then
               ntok = ntok + 1
               write (*, '(4x, a8, 3a)') kind, '[', buf(i:j), ']'
            end if
            i = j + 1
         end do
         write (*, '(a, i3)') '    tokens:', ntok
      end do
      end
