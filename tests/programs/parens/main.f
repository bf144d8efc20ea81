c     Checks the parentheses of a few expressions: the deepest nesting,
c     whether they balance, and the text of the first group.  The scans
c     stop on quoted parentheses, so the loop conditions hold them too.
      program parens
      integer n
      parameter (n = 40)
      character*(n) expr(6)
      character*(n + 1) buf
      integer k, i, j, depth, maxd, first, last
      logical ok
      data expr /'(a+b)*(c-d)', '((x))', '(()', 'f(g(h(1)))', 'no parens!',
     &           ')('/
      do k = 1, 6
         buf = expr(k)   
c        the deepest nesting, and whether the depth ever goes negative
         depth = 0      
         maxd = 0
         ok = .true.
         do i = 1, n
            if (buf(i:i) .eq. '(') then
               depth = depth + 1
               maxd = max(maxd, depth)
            else if (buf(i:i) .eq. ')') then
               depth = depth - 1
               if (depth .lt. 0) ok = .false.
            end if
         end do
         ok = ok .and. (depth .eq. 0)
c        the first '(' : a sentinel in the extra column ends the search
         buf(n+1:n+1) = '('
         i = 1
         do while (buf(i:i) .ne. '(')
            i = i + 1
         end do
         first = i
c        its group ends at the matching ')' or at the end of the text
         depth = 1
         j = first + 1
         do while ((depth .gt. 0) .and. (j .le. n))
            if (buf(j:j) .eq. '(') depth = depth + 1
            if (buf(j:j) .eq. ')') depth = depth - 1
            j = j + 1
         end do
         last = j - 1
         write (*, '(a, i2, 2a)') ' expression', k, ': ', expr(k)
         if (first .gt. n) then
            write (*, '(a)') '   no ''('' at all'
         else
            write (*, '(a, i2, a, l2, 3a)') '   depth', maxd, ', balanced', ok,
     &            ', first group ', buf(first:last)
         end if
c        the text before the first ')' or '!', unless it is empty
         buf(n+1:n+1) = ')'
         i = 1
         do while ((buf(i:i) .ne. ')') .and.
     &             (buf(i:i) .ne. '!'))          ! a mark ends the text too
            i = i + 1
         end do
         if (i .gt. 1) write (*, '(3a)') '   before '')'' or ''!'': [', buf(1:i-1), ']'
      end do
      end
