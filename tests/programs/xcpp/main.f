C     Preprocessor lines ("#" in column 1) are passed through as they
C     are, so that the C preprocessor still chooses the code after the
C     translation.  Between them, ordinary extended-dialect code.
#define NMAX 6
#define SQUARES
      program xcpp
      integer i, isum, v(NMAX)
      do i = 1, NMAX
#ifdef SQUARES
         v(i) = i * i
#else
         v(i) = i
#endif
      enddo
      isum = 0
#  if NMAX > 4
      do i = 1, NMAX
         isum = isum + v(i)
      end do
#  else
      isum = -1
#  endif
      write (*, '(A, I5)') ' sum of the table:', isum
#undef SQUARES
#ifndef SQUARES
      write (*, '(A, 6I4)') ' the table:', v
#endif
      end
