!     A calculator for integer expressions in reverse Polish notation:
!     numbers are pushed, an operator pops two operands and pushes the
!     result.  Each expression is one line; a word it does not know
!     stops that line.
      program rpn
      integer nexpr, w
      parameter (nexpr = 7, w = 50)
      character*(w) expr(nexpr)
      character*(w + 1) buf
      integer k, i, j, a, b, v, pop
      logical bad
#include stack.inc
      data expr /'3 4 + 2 *', '100 7 / 100 7 mod +', '2 3 4 5 6 7 8 9 10 + + +',
     &           '1 +', '5 1 2 + 4 * + 3 -', '12 neg 3 max 2 swap -', '9 dup * dup *'/
      do k = 1, nexpr
         buf = expr(k)
         sp = 0
         serr = .false.
         bad = .false.
         write (*, '(2a)') ' expression: ', expr(k)
         i = 1
         do while ((i .le. w) .and. (.not. bad))
            if (buf(i:i) .eq. ' ') then
               i = i + 1
            else
!              the word is buf(i:j); the blank in the last column ends it
               j = i
               do while (buf(j+1:j+1) .ne. ' ')
                  j = j + 1
               end do
               if (index('0123456789', buf(i:i)) .gt. 0) then
                  v = 0
                  do a = i, j
                     v = 10*v + index('0123456789', buf(a:a)) - 1
                  end do
                  call push(v)
               else if (buf(i:j) .eq. 'dup') then
                  v = pop()
                  call push(v)
                  call push(v)
               else if (buf(i:j) .eq. 'neg') then
                  call push(-pop())
               else if (buf(i:j) .eq. 'swap') then
                  b = pop()
                  a = pop()
                  call push(b)
                  call push(a)
               else
!                 a binary operator: b is the top, a the one below
                  b = pop()
                  a = pop()
                  if (buf(i:j) .eq. '+') then
                     call push(a + b)
                  else if (buf(i:j) .eq. '-') then
                     call push(a - b)
                  else if (buf(i:j) .eq. '*') then
                     call push(a * b)
                  else if (buf(i:j) .eq. '/' .and. b .ne. 0) then
                     call push(a / b)
                  else if (buf(i:j) .eq. 'mod' .and. b .ne. 0) then
                     call push(mod(a, b))
                  else if (buf(i:j) .eq. 'max') then
                     call push(max(a, b))
                  else
                     write (*, '(3a)') '   can''t do ''', buf(i:j), ''''
                     bad = .true.
                  end if
               end if
               i = j + 1
            end if
         end do
         if (serr .or. bad) then
            write (*, '(a)') '   no result'
         else if (sp .ne. 1) then
            write (*, '(a, i2, a)') '   ', sp, ' values left on the stack!'
         else
            write (*, '(a, i10)') '   result', stk(1)
         end if
      end do
      end

#include stackops.f
