!     stack operations; an overflow or an underflow sets serr and is
!     reported once per expression

      subroutine push(v)
      integer v
        #include stack.inc
      if (sp .ge. smax) then
         if (.not. serr) write (*, '(a)') '   stack overflow!'
         serr = .true.
      else
         sp = sp + 1
         stk(sp) = v
      end if
      end

      integer function pop()
        #include stack.inc
      if (sp .le. 0) then
         if (.not. serr) write (*, '(a)') '   stack underflow!'
         serr = .true.
         pop = 0
      else
         pop = stk(sp)
         sp = sp - 1
      end if
      end
